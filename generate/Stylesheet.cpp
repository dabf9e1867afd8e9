#include "generate/Stylesheet.h"

#include "core/CorvaneExtension.h"
#include "generate/StylesheetBase.h"
#include "generate/StylesheetLayouts.h"
#include "generate/StylesheetNavigation.h"
#include "generate/TextBuffer.h"

namespace {
// Upper bounds of the two fixed sections apart from the user's font name,
// so that the text is allocated once.
constexpr std::size_t kBaseLength = 5000;
constexpr std::size_t kNavigationLength = 3200;
}

void AppendStylesheet(std::u16string& out, const CCorvaneExtension& object)
{
    ReserveText(out, out.size() + kBaseLength + std::size_t(object.m_FontFamily.GetLength()) + kNavigationLength +
                EstimatedSlideRulesLength(object));
    AppendBaseRules(out, object);
    AppendSlideRules(out, object);
    AppendNavigationRules(out, object);
}
