// Every slot of the extension object, in one place: the constant answers
// and plain stores here, the page code from generate/, the property sheet
// from editor/, the record, the defaults and the placeholder from the
// model (core/).
#include "core/CorvaneExtension.h"

#include "core/ExtensionRecord.h"
#include "core/HostBoundary.h"
#include "core/Placeholder.h"
#include "editor/PropertySheet.h"
#include "generate/HeadScript.h"
#include "generate/Markup.h"
#include "generate/PublishFolders.h"
#include "generate/Publishing.h"
#include "generate/Stylesheet.h"

CCorvaneExtension::CCorvaneExtension()
{
    SetDefaults();
    LoadLogo();
}

CCorvaneExtension::~CCorvaneExtension() = default;

int CCorvaneExtension::GetVersion() { return 9; }

void CCorvaneExtension::Draw(HDC dc, const RECT& rect)
{
    DrawPlaceholder(dc, rect, *this);
}

// Nothing may leave through the boundary: a failure inside the sheet (in
// practice, running out of memory) ends it with the object as it was.
void CCorvaneExtension::Properties(HWND parent)
{
    GuardHostCall([&] { RunPropertySheet(*this, parent); });
}

CString CCorvaneExtension::GetHtml(LPCTSTR)
{
    return GuardHostCall([&] { return m_PageTexts.Markup(*this, [&] { return SlideshowMarkup(*this); }); },
                         CString());
}

CString CCorvaneExtension::GetHeaderHtml()
{
    return HeadScriptElements(m_PublishFolders);
}

int CCorvaneExtension::CopyFiles(LPCTSTR publishFolder, LPCTSTR)
{
    PublishFiles(*this, publishFolder);
    return 1;
}

void CCorvaneExtension::Move(const RECT& rect) { m_Rect = rect; }

void CCorvaneExtension::Serialize(CArchive& ar)
{
    GuardArchiveCall([&] { SerializeExtension(ar, *this); });
}

int CCorvaneExtension::UseDIV() { return 1; }

void CCorvaneExtension::GetMinimumSize(int& width, int& height)
{
    width = 10;
    height = 10;
}

CString CCorvaneExtension::GetBkColor() { return {}; }
CString CCorvaneExtension::GetBkImage() { return {}; }
CString CCorvaneExtension::GetUniqueName() { return {}; }
void CCorvaneExtension::IncludeFonts(CStringArray&) {}

void CCorvaneExtension::SetSiteStructure(LPCTSTR text)
{
    const bool parsed = GuardHostCall([&] { m_SiteStructure.Parse(CString(text)); return true; }, false);
    if (!parsed)
        m_SiteStructure.Clear();  // no pages rather than part of them
}

void CCorvaneExtension::SetID(int id) { m_ID = id; }
int CCorvaneExtension::IncludePngFix() { return 0; }
int CCorvaneExtension::GetURLCount() { return 0; }
CString CCorvaneExtension::GetURL(int) { return {}; }
void CCorvaneExtension::SetURL(int, LPCTSTR) {}
CString CCorvaneExtension::GetTheme() { return {}; }

// Image entries are numbered over all slides in show order: slide 0's
// entries first, then slide 1's, and so on.
int CCorvaneExtension::GetAssetCount()
{
    int count = 0;
    for (const CLayoutItem& slide : m_Slides)
        count += slide.m_Images.GetSize();
    return count;
}

CString CCorvaneExtension::GetAssetFileName(int index)
{
    return GuardHostCall(
        [&]() -> CString {
            if (index < 0)
                return {};
            for (const CLayoutItem& slide : m_Slides) {
                if (index < slide.m_Images.GetSize())
                    return slide.m_Images[index];
                index -= slide.m_Images.GetSize();
            }
            return {};
        },
        CString());
}

void CCorvaneExtension::SetAssetFileName(int index, LPCTSTR entry)
{
    GuardHostCall([&] {
        if (index < 0)
            return;
        for (CLayoutItem& slide : m_Slides) {
            if (index < slide.m_Images.GetSize()) {
                slide.m_Images[index] = CString(entry);
                return;
            }
            index -= slide.m_Images.GetSize();
        }
    });
}

CString CCorvaneExtension::GetDocumentReadyScript()
{
    return DocumentReadyScript(m_Interval);
}

void CCorvaneExtension::IncludeResource(CStringArray& resources)
{
    IncludeJQuery(resources);
}

CString CCorvaneExtension::GetStartofPageHTML() { return {}; }

void CCorvaneExtension::SetPublishFolders(CStringArray& folders)
{
    GuardHostCall([&] { m_PublishFolders.Copy(folders); });
}

void CCorvaneExtension::SetStyleSheet(LPCTSTR) {}

void CCorvaneExtension::SetRootFolder(LPCTSTR folder)
{
    GuardHostCall([&] { m_RootFolder = folder; });
}

void CCorvaneExtension::SetSharedFolder(LPCTSTR folder)
{
    GuardHostCall([&] { m_SharedFolder = folder; });
}

CString CCorvaneExtension::GetBeginOfBodyHTML() { return {}; }
CString CCorvaneExtension::GetEndOfBodyHTML() { return {}; }

CString CCorvaneExtension::GetCSS()
{
    return GuardHostCall(
        [&] {
            return m_PageTexts.Stylesheet(*this, [&] {
                std::u16string css;
                AppendStylesheet(css, *this);
                return CString(std::move(css));
            });
        },
        CString());
}

void CCorvaneExtension::SetUniqueName(LPCTSTR) {}
int CCorvaneExtension::GetDisplayMode() { return 3; }

// Helpers of the plug-in's own, over the publish folder rules.
CString CCorvaneExtension::GetPublishSubFolder(const CString& path)
{
    return PublishSubFolder(m_PublishFolders, path.Str());
}

CString CCorvaneExtension::GetPublishRoot(const CString& folder) const
{
    return m_RootFolder.IsEmpty() ? folder : m_RootFolder;
}

CString CCorvaneExtension::GetSharedFolder() const
{
    return m_SharedFolder;
}

CString CCorvaneExtension::PrepareImagesFolder(const CString& base, const CString& path)
{
    return ::PrepareImagesFolder(m_PublishFolders, base, path);
}
