#include "generate/Markup.h"

#include "core/CorvaneExtension.h"
#include "core/HostBoundary.h"
#include "core/LayoutKinds.h"
#include "generate/CharacterReference.h"
#include "core/ImageLocation.h"
#include "generate/PublishFolders.h"
#include "generate/TextBuffer.h"
#include "core/TextScan.h"
#include "generate/ValueFormat.h"

#include <algorithm>
#include <cstdint>

using namespace std::string_view_literals;

namespace {
// Appends text with the characters that would end an unquoted url( ) or a
// double-quoted attribute percent-encoded.
void AppendEncoded(std::u16string& out, std::u16string_view text)
{
    // Every character to encode is at most ")"; most addresses hold none.
    if (SmallestUnit(text) > u')') {
        out += text;
        return;
    }
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::u16string_view code;
        switch (text[i]) {
        case u' ': code = u"%20"sv; break;
        case u'"': code = u"%22"sv; break;
        case u'\'': code = u"%27"sv; break;
        case u'(': code = u"%28"sv; break;
        case u')': code = u"%29"sv; break;
        default: continue;
        }
        out.append(text.substr(start, i - start));
        out.append(code);
        start = i + 1;
    }
    out.append(text.substr(start));
}

// Appends a file or folder name of a picture as AppendEncoded does, and with
// the characters percent-encoded that would make the browser ask for
// another file: "#" and "?" end the path, "%" starts an escape, and an "&"
// that starts a character reference is decoded by the attribute.
void AppendEncodedName(std::u16string& out, std::u16string_view name)
{
    // Every character to encode is at most ")" or "?"; most names hold none.
    if (SmallestUnit(name) > u')' && !Holds(name, u'?')) {
        out += name;
        return;
    }
    std::size_t start = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        std::u16string_view code;
        switch (name[i]) {
        case u'#': code = u"%23"sv; break;
        case u'%': code = u"%25"sv; break;
        case u'?': code = u"%3F"sv; break;
        case u'&':
            if (!StartsCharacterReference(name, i))
                continue;
            code = u"%26"sv;
            break;
        default: continue;
        }
        AppendEncoded(out, name.substr(start, i - start));
        out.append(code);
        start = i + 1;
    }
    AppendEncoded(out, name.substr(start));
}

// The encoded text before an image's file name: the shared folder and the
// sub-folder for the file's extension. The images of a show mostly share a
// sub-folder, so the text is kept from the last image instead of being
// encoded again for each.
class ImageFolderPrefix {
public:
    ImageFolderPrefix(const CString& sharedFolder, PublishSubFolderTable& subFolders)
        : m_sharedFolder(sharedFolder.Str()), m_subFolders(subFolders)
    {
    }

    void Append(std::u16string& out, std::u16string_view name)
    {
        const std::u16string_view subFolder = m_subFolders.Find(name);
        if (!m_made || subFolder != m_subFolder) {
            m_prefix.clear();
            AppendEncoded(m_prefix, m_sharedFolder);
            if (!subFolder.empty()) {
                AppendEncodedName(m_prefix, subFolder);
                m_prefix += u'/';
            }
            m_subFolder = subFolder;
            m_made = true;
        }
        out += m_prefix;
    }

private:
    std::u16string_view m_sharedFolder;
    PublishSubFolderTable& m_subFolders;
    std::u16string_view m_subFolder;
    std::u16string m_prefix;
    bool m_made = false;
};

void AppendImageAddress(std::u16string& out, ImageFolderPrefix& folders, std::u16string_view entry)
{
    const std::u16string_view location = ImageLocation(entry);
    if (IsWebAddress(location)) {
        AppendEncoded(out, location);
        return;
    }
    const std::u16string_view name = BareFileName(location);
    folders.Append(out, name);
    AppendEncodedName(out, name);
}

void AppendLinkAddress(std::u16string& out, PublishSubFolderTable& subFolders, std::u16string_view url)
{
    // Most links hold no backslash, and without one the link is as stored.
    if (!Holds(url, u'\\')) {
        out += url;
        return;
    }
    const auto scheme = url.find(u"file://"sv);
    const auto lastBackslash = url.rfind(u'\\');
    if (scheme == std::u16string_view::npos || lastBackslash == std::u16string_view::npos || lastBackslash <= scheme) {
        out += url;
        return;
    }
    // The run from the first "file://" through the last backslash (scheme and
    // folders) becomes "./" plus the sub-folder of the linked file. It can
    // occur only once: another occurrence would start before the first
    // "file://" or end after the last backslash.
    out += url.substr(0, scheme);
    out += u"./"sv;
    const std::u16string_view subFolder = subFolders.Find(url);
    if (!subFolder.empty()) {
        out += subFolder;
        out += u'/';
    }
    out += url.substr(lastBackslash + 1);
}

std::int64_t ShownImages(const CLayoutItem& slide)
{
    return std::clamp<std::int64_t>(LayoutImageCapacity(slide.m_Layout, slide.m_Columns, slide.m_Rows), 0,
                                    slide.m_Images.GetSize());
}

// A generous guess of the output size, so the text is allocated once.
std::size_t EstimatedLength(const CCorvaneExtension& object)
{
    std::size_t length = 160;
    for (const CLayoutItem& slide : object.m_Slides) {
        length += 320 + std::size_t(slide.m_Title.GetLength()) + std::size_t(slide.m_Description.GetLength()) +
                  std::size_t(slide.m_Url.GetLength()) + std::size_t(slide.m_Target.GetLength()) +
                  std::size_t(object.m_ButtonText.GetLength());
        const std::int64_t shown = ShownImages(slide);
        for (int i = 0; i < shown; ++i)
            length += 128 + std::size_t(object.m_SharedFolder.GetLength()) +
                      3 * std::size_t(slide.m_Images[i].GetLength());  // room for encoding
    }
    return length;
}

void AppendSlide(std::u16string& out, const CCorvaneExtension& object, PublishSubFolderTable& subFolders,
                 ImageFolderPrefix& folders, const CLayoutItem& slide, int position)
{
    out += u"<div class=\"slide slide--layout-"sv;
    AppendInt(out, position);
    out += u"\" data-layout=\"layout"sv;
    AppendInt(out, LayoutAnimationStyle(slide.m_Layout));
    out += u"\">\r\n"
           u"<div class=\"slide-imgwrap\">\r\n"sv;
    const std::int64_t shown = ShownImages(slide);
    for (int i = 0; i < shown; ++i) {
        out += u"<div class=\"slide__img\"><div class=\"slide__img-inner\" style=\"background-image: url("sv;
        AppendImageAddress(out, folders, slide.m_Images[i].Str());
        out += u");\"></div></div>\r\n"sv;
    }
    out += u"</div>\r\n"
           u"<div class=\"slide__title\">\r\n"
           u"<div class=\"slide__title-main\">"sv;
    out += slide.m_Title.Str();
    out += u"</div>\r\n"
           u"<div class=\"slide__title-sub\">"sv;
    out += slide.m_Description.Str();
    out += u"</div>\r\n"sv;
    if (!object.m_ButtonText.IsEmpty()) {
        out += u"<br><a class=\"button\" href=\""sv;
        AppendLinkAddress(out, subFolders, slide.m_Url.Str());
        out += u"\" target=\""sv;
        out += slide.m_Target.Str();
        out += u"\">"sv;
        out += object.m_ButtonText.Str();
        out += u"</a>\r\n"sv;
    }
    out += u"</div>\r\n"
           u"</div>\r\n"sv;
}
}

CString ImageAddress(CCorvaneExtension& object, std::u16string_view entry)
{
    PublishSubFolderTable subFolders(object.m_PublishFolders);
    ImageFolderPrefix folders(object.m_SharedFolder, subFolders);
    std::u16string out;
    AppendImageAddress(out, folders, entry);
    return CString(std::move(out));
}

CString LinkAddress(CCorvaneExtension& object, const CString& url)
{
    PublishSubFolderTable subFolders(object.m_PublishFolders);
    std::u16string out;
    AppendLinkAddress(out, subFolders, url.Str());
    return CString(std::move(out));
}

CString SlideshowMarkup(CCorvaneExtension& object)
{
    return GuardHostCall(
        [&]() -> CString {
            // The folder list does not change while the markup is written, so one
            // table serves every image and link.
            PublishSubFolderTable subFolders(object.m_PublishFolders);
            ImageFolderPrefix folders(object.m_SharedFolder, subFolders);
            std::u16string out;
            ReserveText(out, EstimatedLength(object));
            out += u"<div id=\"$ID$\" class=\"slideshow\">\r\n"sv;
            for (int i = 0; i < object.m_Slides.GetSize(); ++i)
                AppendSlide(out, object, subFolders, folders, object.m_Slides[i], i);
            out += u"<div class=\"controls\">\r\n"
                   u"<a class=\"prev\"></a>\r\n"
                   u"<a class=\"next\"></a>\r\n"
                   u"</div>\r\n"
                   u"</div>\r\n"sv;
            return CString(std::move(out));
        },
        CString());
}
