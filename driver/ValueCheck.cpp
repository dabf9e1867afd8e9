/*
 * Compares stored values with what a page can use and words the result as lines of text; nothing
 * is changed or refused. UnusableValues looks at numbers alone, first the object's settings and
 * then each slide. PublishAdvice passes the values through AdviceValuesOf to PageAdvice and then
 * adds what it finds out about local picture files on disk.
 */
#include "driver/ValueCheck.h"

#include "core/LayoutKinds.h"
#include "core/ObjectRecord.h"
#include "driver/ImagePaths.h"
#include "driver/SlideFields.h"
#include "core/ImageLocation.h"

#include <QFileInfo>

#include <array>
#include <limits>

namespace {
std::string Line(const std::string& key, std::int64_t value, std::string_view effect)
{
    return key + " is " + std::to_string(value) + ": " + std::string(effect);
}

// The grid and the columns and rows kinds divide the slide by its counts.
void CheckCount(std::vector<std::string>& lines, const std::string& key, std::int32_t value, bool used)
{
    // A count the layout does not use is ignored: 0 rows matter in a grid but not in a columns
    // layout.
    if (used && value < 1)
        lines.push_back(Line(key, value,
                             value == 0 ? "the slide shows no images and its stylesheet divides by 0"
                                        : "the slide shows no images and its stylesheet gets a negative size"));
}
}

std::vector<std::string> UnusableValues(const ObjectValues& values)
{
    std::vector<std::string> lines;
    // The settings' usable ranges, in record order.
    for (const RecordItem& item : kObjectRecordItems) {
        for (const StyleSetting& setting : kStyleSettings) {
            // A setting's item number is two higher than the index in kObjectRecordItems: index 5
            // belongs to item 7. Comparing the number as well as the name tells apart two items
            // with one name. A setting without an effect text has nothing to report and is
            // skipped.
            if (setting.name != item.name || setting.item != &item - kObjectRecordItems.data() + 2 ||
                setting.effect.empty())
                continue;
            const std::int64_t value = ObjectNumber(values, setting.name);
            // Both limits are themselves usable values.
            if (value < setting.lowest || value > setting.highest)
                lines.push_back(Line(std::string(setting.name), value, setting.effect));
        }
    }
    for (std::size_t i = 0; i < values.slides.size(); ++i) {
        const SlideValues& slide = values.slides[i];
        // Numbered from 0 like the record, so m_Slides[2] is the third slide; PublishAdvice counts
        // from 1.
        const std::string key = "m_Slides[" + std::to_string(i) + "].";
        const std::int32_t layout = SlideNumber(slide, SlideField::Layout);
        if (!IsKnownLayout(layout)) {
            lines.push_back(Line(key + "m_Layout", layout, "the slide shows no images and gets no layout"));
            // Which counts matter depends on the layout, so an unknown one gets this line only.
            continue;
        }
        CheckCount(lines, key + "m_Columns", SlideNumber(slide, SlideField::Columns),
                   layout == LayoutGrid || layout == LayoutColumns);
        CheckCount(lines, key + "m_Rows", SlideNumber(slide, SlideField::Rows),
                   layout == LayoutGrid || layout == LayoutRows);
    }
    return lines;
}

// Slide texts and image lists go in as stored, in slide order. A missing object field ends in the
// DriverError that ObjectField throws.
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
            // Neither an empty entry nor a web address names a local file to look at.
            if (location.empty() || IsWebAddress(location))
                continue;
            const std::string place = "slide " + std::to_string(s + 1) + ", image " + std::to_string(i + 1) + ": ";
            const QString path = CString(location).ToQString();
            // Only a file that exists is passed to PictureAdvice, so each image adds at most one
            // line.
            if (!QFileInfo(path).isFile())
                lines.push_back(place + path.toStdString() + ": no such file: the page shows no picture there");
            else if (const std::optional<std::string> advice = PictureAdvice(path))
                lines.push_back(place + *advice);
        }
    }
    return lines;
}
