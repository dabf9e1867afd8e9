// The host interface of the Quiltane plug-in.
//
// A host loads the library (quiltane.ucvx), calls the five C functions below,
// and drives each slideshow through the virtual operations of
// CCorvaneExtension, whose slot order is fixed by the host and must never
// change. Rules that hold for every call:
//
//  - Threads: the plug-in starts no threads and takes no locks. Every call
//    runs to completion on the thread that makes it, and calls into the
//    library come from one thread at a time: a host must not call one
//    object, or two objects, from two threads at once. Properties needs the
//    thread that runs the QApplication; the other slots may come from any
//    thread (the command-line host calls CopyFiles on a worker thread while
//    its main thread only watches the files arrive).
//  - Texts: LPCTSTR arguments are zero-terminated 16-bit texts owned by the
//    host and read only during the call. CString results are returned by
//    value and belong to the host.
//  - Lists: CStringArray arguments are the host's, passed by reference; the
//    object copies what it keeps.
//  - The painter, rectangle, parent window and archive passed in are the
//    host's and used only during the call; the object keeps no reference to
//    any of them. The text buffers of the C exports are the caller's.
//  - Windows: the plug-in shows its dialogs in the host's own Qt widget
//    application (QApplication, on the thread that runs it). A parent
//    window handle (HWND) is a QWidget of the host's own process, alive for
//    the call, or null for none; the dialog then opens as a window of its
//    own. Without a QApplication the plug-in shows nothing.
//  - Objects: CreateExtensionObject's object belongs to the host until it
//    passes it to DeleteExtensionObject (never to delete: the library frees
//    what it allocated).
//  - Errors: no operation reports an error. The only exception that leaves
//    the library is CArchiveException, raised by the host's archive and
//    passed through Serialize (which also reports running out of memory
//    that way). Elsewhere a failed allocation ends the operation with its
//    empty answer: an empty text, no change, or null.
#pragma once

#include "LayoutItem.h"
#include "PageTextCache.h"
#include "SiteStructure.h"
#include "StyleSettings.h"
#include "platform/CArchive.h"
#include "platform/CImageList.h"
#include "platform/CString.h"
#include "platform/CStringArray.h"
#include "platform/PlatformApi.h"

#include <cstdint>

class QUILTANE_EXPORT CCorvaneExtension {
public:
    // Default style and the seven sample slides; loads the logo.
    CCorvaneExtension();

    // Slot 0. Destroys the object and everything it owns.
    virtual ~CCorvaneExtension();

    // Slot 1. Always 9.
    virtual int GetVersion();
    // Slot 2. Paints the design-time placeholder into rect; leaves the
    // painter's font, pen and background mode as they were.
    virtual void Draw(HDC dc, const RECT& rect);
    // Slot 3. Runs the modal property sheet "Quiltane" over parent (a
    // QWidget of the host, or null) and returns when it is closed. Only OK
    // writes the edited slides and style fields into the object; Cancel,
    // Escape and the close box leave it exactly as it was. Does nothing
    // unless a QApplication is running.
    virtual void Properties(HWND parent);
    // Slot 4. The slideshow markup; the argument is not used.
    virtual CString GetHtml(LPCTSTR unused);
    // Slot 5. The script elements for the page head.
    virtual CString GetHeaderHtml();
    // Slot 6. Copies the images and writes the carried scripts below
    // publishFolder (ends with a separator); always returns 1. Reads the
    // folders given by SetPublishFolders and SetRootFolder, so those come
    // first. Any thread, as long as no other call runs meanwhile.
    virtual int CopyFiles(LPCTSTR publishFolder, LPCTSTR unused);
    // Slot 7. Stores rect in m_Rect.
    virtual void Move(const RECT& rect);
    // Slot 8. Stores or loads the object's record (see CorvaneExtension.cpp
    // and docs/). Lets the archive's CArchiveException pass to the caller.
    virtual void Serialize(CArchive& ar);
    // Slot 9. Always 1.
    virtual int UseDIV();
    // Slot 10. Sets both to 10.
    virtual void GetMinimumSize(int& width, int& height);
    // Slot 11. Empty text.
    virtual CString GetBkColor();
    // Slot 12. Empty text.
    virtual CString GetBkImage();
    // Slot 13. Empty text.
    virtual CString GetUniqueName();
    // Slot 14. No effect; the list is left as it is.
    virtual void IncludeFonts(CStringArray& fonts);
    // Slot 15. Replaces the site structure by the parse of text.
    virtual void SetSiteStructure(LPCTSTR text);
    // Slot 16. Stores id in m_ID.
    virtual void SetID(int id);
    // Slot 17. Always 0.
    virtual int IncludePngFix();
    // Slot 18. Always 0.
    virtual int GetURLCount();
    // Slot 19. Empty text for every index.
    virtual CString GetURL(int index);
    // Slot 20. No effect.
    virtual void SetURL(int index, LPCTSTR url);
    // Slot 21. Empty text.
    virtual CString GetTheme();
    // Slot 22. Number of image entries over all slides.
    virtual int GetAssetCount();
    // Slot 23. Entry at a running index over all slides, or an empty text.
    virtual CString GetAssetFileName(int index);
    // Slot 24. Replaces the entry at a running index; out of range: no change.
    virtual void SetAssetFileName(int index, LPCTSTR entry);
    // Slot 25. Start-up statements for the page's document-ready code.
    virtual CString GetDocumentReadyScript();
    // Slot 26. Appends "jquery-1.12.4.min.js" to resources when absent.
    virtual void IncludeResource(CStringArray& resources);
    // Slot 27. Empty text.
    virtual CString GetStartofPageHTML();
    // Slot 28. Replaces m_PublishFolders by a copy of folders.
    virtual void SetPublishFolders(CStringArray& folders);
    // Slot 29. No effect.
    virtual void SetStyleSheet(LPCTSTR styleSheet);
    // Slot 30. Stores the publish root for images.
    virtual void SetRootFolder(LPCTSTR folder);
    // Slot 31. Stores the address prefix from a page to the publish root.
    virtual void SetSharedFolder(LPCTSTR folder);
    // Slot 32. Empty text.
    virtual CString GetBeginOfBodyHTML();
    // Slot 33. Empty text.
    virtual CString GetEndOfBodyHTML();
    // Slot 34. The slideshow's stylesheet.
    virtual CString GetCSS();
    // Slot 35. No effect.
    virtual void SetUniqueName(LPCTSTR name);
    // Slot 36. Always 3.
    virtual int GetDisplayMode();

    // Used inside the plug-in only.
    CString GetPublishSubFolder(const CString& path);  // lower-cases m_PublishFolders in place
    CString GetPublishRoot(const CString& folder) const;
    CString GetSharedFolder() const;
    CString PrepareImagesFolder(const CString& base, const CString& path);

    // Design-time data, the host's id and the slides.
    int m_LogoWidth = 0;
    int m_LogoHeight = 0;
    CImageList m_LogoImages;
    CStringArray m_StringList;
    RECT m_Rect;
    std::int32_t m_ID = 0;
    CLayoutList m_Slides;
    std::int32_t m_Reserved = 0;
    // The style settings, one member per row of core/StyleSettings.h
    // (defaults in SetDefaults).
    QUILTANE_STYLE_SETTINGS(QUILTANE_DECLARE_SETTING)
    // The host's publishing context and site.
    CStringArray m_PublishFolders;
    CString m_RootFolder;
    CString m_SharedFolder;
    CSiteStructure m_SiteStructure;

protected:
    void SetDefaults();
    void LoadLogo();

private:
    // The last stylesheet and markup of a small show, for GetCSS and GetHtml.
    PageTextCache m_PageTexts;
};

// The five exports, by their plain C names.
extern "C" {
// A new 16x16 toolbar bitmap owned by the caller (free with DeleteObject), or null.
QUILTANE_EXPORT HBITMAP GetToolbarBitmap();
// Copies "Quiltane": at most capacity-1 characters and a terminator (nothing
// for capacity 0); returns the text length, or capacity when smaller.
QUILTANE_EXPORT UINT GetToolbarText(LPTSTR buffer, UINT capacity);
// A new object owned by the caller until DeleteExtensionObject; null when it
// cannot be allocated.
QUILTANE_EXPORT CCorvaneExtension* CreateExtensionObject();
// Destroys an object made by CreateExtensionObject; null is ignored.
QUILTANE_EXPORT void DeleteExtensionObject(CCorvaneExtension* object);
// Copies the one-line description by the same rule as GetToolbarText.
QUILTANE_EXPORT UINT GetDescription(LPTSTR buffer, UINT capacity);
}

// Pointer types of the exports, for hosts that look them up at run time.
using GetToolbarBitmapFn = HBITMAP (*)();
using GetToolbarTextFn = UINT (*)(LPTSTR, UINT);
using CreateExtensionObjectFn = CCorvaneExtension* (*)();
using DeleteExtensionObjectFn = void (*)(CCorvaneExtension*);
using GetDescriptionFn = UINT (*)(LPTSTR, UINT);
