#include "driver/ValueCheck.h"

#include "core/LayoutKinds.h"
#include "core/ObjectRecord.h"
#include "driver/SlideFields.h"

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
            if (setting.name != item.name || setting.item != &item - kObjectRecordItems.data() + 2 ||
                setting.effect.empty())
                continue;
            const std::int64_t value = ObjectNumber(values, setting.name);
            if (value < setting.lowest || value > setting.highest)
                lines.push_back(Line(std::string(setting.name), value, setting.effect));
        }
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
