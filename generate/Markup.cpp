#include "generate/Markup.h"

#include "core/CorvaneExtension.h"
#include "core/LayoutKinds.h"
#include "generate/ImageLocation.h"
#include "generate/PublishFolders.h"
#include "generate/ValueFormat.h"

#include <algorithm>

namespace {
void AppendEncoded(std::u16string& out, std::u16string_view text)
{
    for (char16_t ch : text) {
        switch (ch) {
        case u' ': out += u"%20"; break;
        case u'"': out += u"%22"; break;
        case u'\'': out += u"%27"; break;
        case u'(': out += u"%28"; break;
        case u')': out += u"%29"; break;
        default: out += ch;
        }
    }
}

// A generous guess of the output size, so the text grows at most once or
// twice instead of many times.
std::size_t EstimatedLength(const CCorvaneExtension& object)
{
    std::size_t length = 256;
    for (const CLayoutItem& slide : object.m_Slides) {
        length += 320 + std::size_t(slide.m_Title.GetLength() + slide.m_Description.GetLength() +
                                    slide.m_Url.GetLength() + slide.m_Target.GetLength() +
                                    object.m_ButtonText.GetLength());
        const std::size_t shown = std::size_t(std::clamp<std::int64_t>(
            LayoutImageCapacity(slide.m_Layout, slide.m_Columns, slide.m_Rows), 0, slide.m_Images.GetSize()));
        for (std::size_t i = 0; i < shown; ++i)
            length += 128 + std::size_t(object.m_SharedFolder.GetLength() + slide.m_Images[int(i)].GetLength());
    }
    return length;
}

void AppendSlide(std::u16string& out, CCorvaneExtension& object, const CLayoutItem& slide, int position)
{
    out += u"<div class=\"slide slide--layout-";
    AppendInt(out, position);
    out += u"\" data-layout=\"layout";
    AppendInt(out, LayoutAnimationStyle(slide.m_Layout));
    out += u"\">\r\n";

    out += u"<div class=\"slide-imgwrap\">\r\n";
    const std::int64_t shown = std::min<std::int64_t>(
        LayoutImageCapacity(slide.m_Layout, slide.m_Columns, slide.m_Rows), slide.m_Images.GetSize());
    for (int i = 0; i < shown; ++i) {
        out += u"<div class=\"slide__img\"><div class=\"slide__img-inner\" style=\"background-image: url(";
        AppendImageAddress(out, object, slide.m_Images[i].Str());
        out += u");\"></div></div>\r\n";
    }
    out += u"</div>\r\n";

    out += u"<div class=\"slide__title\">\r\n";
    out += u"<div class=\"slide__title-main\">";
    out += slide.m_Title.Str();
    out += u"</div>\r\n";
    out += u"<div class=\"slide__title-sub\">";
    out += slide.m_Description.Str();
    out += u"</div>\r\n";
    if (!object.m_ButtonText.IsEmpty()) {
        out += u"<br><a class=\"button\" href=\"";
        out += LinkAddress(object, slide.m_Url).Str();
        out += u"\" target=\"";
        out += slide.m_Target.Str();
        out += u"\">";
        out += object.m_ButtonText.Str();
        out += u"</a>\r\n";
    }
    out += u"</div>\r\n";
    out += u"</div>\r\n";
}
}

void AppendImageAddress(std::u16string& out, CCorvaneExtension& object, std::u16string_view entry)
{
    const std::u16string_view location = ImageLocation(entry);
    if (IsWebAddress(location)) {
        AppendEncoded(out, location);
        return;
    }
    const std::u16string_view name = BareFileName(location);
    AppendEncoded(out, object.m_SharedFolder.Str());
    const CString subFolder = PublishSubFolder(object.m_PublishFolders, name);
    if (!subFolder.IsEmpty()) {
        AppendEncoded(out, subFolder.Str());
        out += u'/';
    }
    AppendEncoded(out, name);
}

CString LinkAddress(CCorvaneExtension& object, const CString& url)
{
    CString address = url;
    const int scheme = address.Find(std::u16string_view(u"file://"));
    const int lastBackslash = address.ReverseFind(u'\\');
    if (scheme < 0 || lastBackslash <= scheme)
        return address;
    const CString folders = address.Mid(scheme, lastBackslash - scheme + 1);
    CString local = u"./";
    const CString subFolder = object.GetPublishSubFolder(address);
    if (!subFolder.IsEmpty())
        local += subFolder + u"/";
    address.Replace(folders.Str(), local.Str());
    return address;
}

CString CCorvaneExtension::GetHtml(LPCTSTR)
{
    std::u16string out;
    out.reserve(EstimatedLength(*this));
    out += u"<div id=\"$ID$\" class=\"slideshow\">\r\n";
    for (int i = 0; i < m_Slides.GetSize(); ++i)
        AppendSlide(out, *this, m_Slides[i], i);
    out += u"<div class=\"controls\">\r\n";
    out += u"<a class=\"prev\"></a>\r\n";
    out += u"<a class=\"next\"></a>\r\n";
    out += u"</div>\r\n";
    out += u"</div>\r\n";
    return CString(std::move(out));
}
