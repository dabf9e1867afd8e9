// The page code of a small show kept between calls, together with what it
// was made from. The host asks for the stylesheet and the markup at every
// preview and publish of a page, mostly of an object that has not changed
// since; for a few slides, making them anew costs many times what handing
// out a copy does. A kept text is handed out only while every value it is
// made from equals the value it was made with, compared in full at each
// call, so that no change (through a setter, the property sheet, a loaded
// record or a member written directly) can be missed. A long text is not
// kept: it would double the memory of a large show, and against its
// generation a copy saves little.
#pragma once

#include "core/LayoutItem.h"
#include "core/StyleSettings.h"
#include "platform/CString.h"
#include "platform/CStringArray.h"

#include <cstdint>
#include <functional>
#include <vector>

class CCorvaneExtension;

class PageTextCache {
public:
    // Texts of up to this many units are kept (a show of a few dozen slides).
    static constexpr int kLongestKept = 1 << 17;

    // The stylesheet: the kept one while the style settings and every
    // slide's layout, counts and spacing are as they were, else make's.
    CString Stylesheet(const CCorvaneExtension& object, const std::function<CString()>& make);
    // The markup: the kept one while the slides, the button text, the
    // publish folders and the shared folder are as they were, else make's.
    CString Markup(const CCorvaneExtension& object, const std::function<CString()>& make);

private:
    // The style settings, one member per row of core/StyleSettings.h.
    struct Settings {
        QUILTANE_STYLE_SETTINGS(QUILTANE_DECLARE_SETTING)
    };
    // What the stylesheet reads of a slide.
    struct SlideShape {
        std::int32_t layout, columns, rows, spacing;
        friend bool operator==(const SlideShape&, const SlideShape&) = default;
    };

    static Settings SettingsOf(const CCorvaneExtension& object);
    static bool SameSettings(const Settings& kept, const CCorvaneExtension& object);

    bool m_styleKept = false;
    CString m_style;
    Settings m_styleSettings;
    std::vector<SlideShape> m_styleSlides;

    bool m_markupKept = false;
    CString m_markup;
    std::vector<CLayoutItem> m_markupSlides;
    CString m_markupButton;
    CStringArray m_markupFolders;
    CString m_markupShared;
};
