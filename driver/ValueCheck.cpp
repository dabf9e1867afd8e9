#include "driver/ValueCheck.h"

#include "core/LayoutKinds.h"
#include "driver/ImagePaths.h"
#include "driver/SlideFields.h"
#include "generate/ImageLocation.h"

#include <QFileInfo>

#include <array>
#include <limits>

namespace {
constexpr std::int64_t kNoLimit = std::numeric_limits<std::int32_t>::max();

struct Range {
    std::string_view key;
    std::int64_t low;
    std::int64_t high;
    std::string_view effect;  // what the page does with a value outside low..high
};

constexpr std::array<Range, 20> kObjectRanges = {{
    {"m_Interval", 0, kNoLimit, "the page's timer gets a negative period and the slideshow changes without pause"},
    {"m_Filter", 0, 5, "the images get no filter"},
    {"m_Padding", 0, kNoLimit, "the browser drops the negative padding of the slides"},
    {"m_TextPadding", 0, kNoLimit, "the browser drops the negative padding of the caption"},
    {"m_BorderRadius", 0, kNoLimit, "the browser drops the negative radius of the images"},
    {"m_BorderWidth", 0, kNoLimit, "the browser drops the images' border"},
    {"m_TitleBackgroundAlpha", 0, 255, "the caption background shows opaque above 255 and transparent below 0"},
    {"m_TextAlign", 0, 3, "the caption is centred"},
    {"m_VerticalAlign", 0, 1, "the caption gets no place at the top or the bottom"},
    {"m_ButtonBorderRadius", 0, kNoLimit, "the browser drops the button's negative radius"},
    {"m_ButtonBorderWidth", 0, kNoLimit, "the browser drops the button's border"},
    {"m_ButtonPaddingH", 0, kNoLimit, "the browser drops the button's negative padding"},
    {"m_ButtonPaddingV", 0, kNoLimit, "the browser drops the button's negative padding"},
    {"m_NavBorderRadius", 0, kNoLimit, "the browser drops the arrows' negative radius"},
    {"m_NavBorderWidth", 0, kNoLimit, "the browser drops the arrows' border"},
    {"m_NavIconSize", 0, kNoLimit, "the browser drops the arrow icons' size"},
    {"m_NextAlignH", 0, 2, "the next arrow gets no horizontal place"},
    {"m_PrevAlignH", 0, 2, "the previous arrow gets no horizontal place"},
    {"m_NextAlignV", 0, 2, "the next arrow gets no vertical place"},
    {"m_PrevAlignV", 0, 2, "the previous arrow gets no vertical place"},
}};

std::string Line(const std::string& key, std::int64_t value, std::string_view effect)
{
    return key + " is " + std::to_string(value) + ": " + std::string(effect);
}

// The grid and the columns and rows kinds divide the slide by its counts.
void CheckCount(std::vector<std::string>& lines, const std::string& key, std::int32_t value, bool used)
{
    if (used && value < 1)
        lines.push_back(Line(key, value,
                             value == 0 ? "the slide shows no images and its stylesheet divides by 0"
                                        : "the slide shows no images and its stylesheet gets a negative size"));
}
}

std::vector<std::string> UnusableValues(const ObjectValues& values)
{
    std::vector<std::string> lines;
    for (const Range& range : kObjectRanges) {
        const std::int64_t value = ObjectNumber(values, range.key);
        if (value < range.low || value > range.high)
            lines.push_back(Line(std::string(range.key), value, range.effect));
    }
    for (std::size_t i = 0; i < values.slides.size(); ++i) {
        const SlideValues& slide = values.slides[i];
        const std::string key = "m_Slides[" + std::to_string(i) + "].";
        const std::int32_t layout = SlideNumber(slide, SlideField::Layout);
        if (!IsKnownLayout(layout)) {
            lines.push_back(Line(key + "m_Layout", layout, "the slide shows no images and gets no layout"));
            continue;
        }
        CheckCount(lines, key + "m_Columns", SlideNumber(slide, SlideField::Columns),
                   layout == LayoutGrid || layout == LayoutColumns);
        CheckCount(lines, key + "m_Rows", SlideNumber(slide, SlideField::Rows),
                   layout == LayoutGrid || layout == LayoutRows);
    }
    return lines;
}

AdviceValues AdviceValuesOf(const ObjectValues& values)
{
    AdviceValues advice;
    for (const SlideValues& slide : values.slides)
        advice.slides.push_back({SlideText(slide, SlideField::Title), SlideText(slide, SlideField::Description),
                                 SlideText(slide, SlideField::Url), SlideImages(slide)});
    advice.buttonText = ObjectText(values, "m_ButtonText");
    // Colours are stored from 0 to 4294967295; the top byte is never written out.
    advice.textColor = COLORREF(ObjectNumber(values, "m_TextColor")) & 0xFFFFFF;
    advice.stripColor = COLORREF(ObjectNumber(values, "m_TitleBackgroundColor")) & 0xFFFFFF;
    advice.stripAlpha = ObjectNumber(values, "m_TitleBackgroundAlpha");
    return advice;
}

std::vector<std::string> PublishAdvice(const ObjectValues& values)
{
    std::vector<std::string> lines = PageAdvice(AdviceValuesOf(values));
    for (std::size_t s = 0; s < values.slides.size(); ++s) {
        const std::vector<CString>& images = SlideImages(values.slides[s]);
        for (std::size_t i = 0; i < images.size(); ++i) {
            const std::u16string_view location = ImageLocation(images[i].Str());
            if (location.empty() || IsWebAddress(location))
                continue;
            const std::string place = "slide " + std::to_string(s + 1) + ", image " + std::to_string(i + 1) + ": ";
            const QString path = CString(location).ToQString();
            if (!QFileInfo(path).isFile())
                lines.push_back(place + path.toStdString() + ": no such file: the page shows no picture there");
            else if (const std::optional<std::string> advice = PictureAdvice(path))
                lines.push_back(place + *advice);
        }
    }
    return lines;
}
