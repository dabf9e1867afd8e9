#include "generate/Publishing.h"

#include "core/CorvaneExtension.h"
#include "core/HostBoundary.h"
#include "generate/HeadScript.h"
#include "generate/ImageLocation.h"
#include "generate/PublishFolders.h"
#include "platform/Resources.h"

#include <QFile>

#include <filesystem>
#include <system_error>

namespace {
std::filesystem::path FsPath(const CString& path)
{
    return std::filesystem::path(path.ToUtf8());
}
}

void CreateFolderPath(const CString& path)
{
    std::error_code ignored;
    const std::u16string& text = path.Str();
    for (std::size_t i = 1; i < text.size(); ++i)
        if (text[i] == kPathSeparator)
            std::filesystem::create_directory(FsPath(CString(text.substr(0, i))), ignored);
    std::filesystem::create_directory(FsPath(path), ignored);
}

bool CopyFileReplacing(const CString& source, const CString& target)
{
    // The library copy works in the kernel where it can and refuses to copy
    // a file onto itself, which would otherwise empty it.
    std::error_code error;
    return std::filesystem::copy_file(FsPath(source), FsPath(target),
                                      std::filesystem::copy_options::overwrite_existing, error) &&
           !error;
}

bool WriteCarriedScript(std::u16string_view fileName, const CString& folder)
{
    const std::u16string name(fileName);
    const auto content = FindNamedResource(u"JS", name.c_str());
    if (content.empty())
        return true;

    // Only the file name is lower-cased: on a case-sensitive file system the
    // folders must stay as the host named them.
    CString target{name};
    target.MakeLower();
    // An empty folder is the current one, as for the images, not the root.
    if (!folder.IsEmpty()) {
        std::u16string folderText = folder.Str();
        while (!folderText.empty() && folderText.back() == kPathSeparator)
            folderText.pop_back();
        target = CString(folderText + kPathSeparator) + target;
    }

    QFile file(target.ToQString());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const auto size = qint64(content.size());
    const bool written = file.write(reinterpret_cast<const char*>(content.data()), size) == size && file.flush();
    file.close();
    return written && file.error() == QFileDevice::NoError;
}

CString CCorvaneExtension::PrepareImagesFolder(const CString& base, const CString& path)
{
    const CString subFolder = GetPublishSubFolder(path);
    CreateFolderPath(base + subFolder);
    return subFolder.IsEmpty() ? CString() : subFolder + CString(std::u16string(1, kPathSeparator));
}

int CCorvaneExtension::CopyFiles(LPCTSTR publishFolder, LPCTSTR)
{
    // Publishing never stops part-way: an image or a script that fails in
    // any way is skipped and the next one is tried.
    GuardHostCall([&] {
        const CString folder(publishFolder);
        const CString root = GetPublishRoot(folder);
        for (const CLayoutItem& slide : m_Slides) {
            for (const CString& entry : slide.m_Images) {
                GuardHostCall([&] {
                    const CString source{ImageLocation(entry.Str())};
                    const CString target =
                        root + PrepareImagesFolder(root, source) + CString(BareFileName(source.Str()));
                    // On this platform a web address reads as a relative path
                    // that might exist; it is an address, never a file to copy.
                    if (!IsWebAddress(source.Str()))
                        CopyFileReplacing(source, target);
                });
            }
        }

        const CString scriptFolder = folder + PrepareImagesFolder(folder, CString(kScriptProbeName));
        for (std::u16string_view script : kCarriedScripts)
            GuardHostCall([&] { WriteCarriedScript(script, scriptFolder); });
    });
    return 1;
}
