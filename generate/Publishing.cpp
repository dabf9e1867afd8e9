#include "generate/Publishing.h"

#include "core/CorvaneExtension.h"
#include "core/HostBoundary.h"
#include "generate/HeadScript.h"
#include "core/ImageLocation.h"
#include "generate/PublishFolders.h"
#include "platform/FileReplace.h"
#include "platform/Resources.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {
std::filesystem::path FsPath(const CString& path)
{
    return std::filesystem::path(path.ToUtf8());
}

// One copy CopyFiles makes: a distinct source (and with it its target), at
// the place of the last entry that names it. A later copy of the same file
// to the same place would only repeat it, and among different sources for
// one target the order of their last entries decides which one stays, as it
// would if every entry were copied.
struct ImageCopy {
    std::u16string source;
    std::u16string target;
    std::size_t lastEntry = 0;
};

using LocationIndex = std::unordered_map<std::u16string, std::size_t, LocationHash, LocationEqual>;
constexpr std::size_t kNoCopy = std::size_t(-1);  // a web address: its folder is made, nothing is copied

// Creates each folder path once per publishing call.
class FolderMaker {
public:
    void Create(const std::u16string& path)
    {
        if (m_Created.insert(path).second)
            CreateFolderPath(CString(path));
    }

private:
    std::unordered_set<std::u16string> m_Created;
};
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
    return ReplaceFileWithCopy(target.ToUtf8(), source.ToUtf8(), FileKind::PublishedCopy).empty();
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
    const std::string_view bytes(reinterpret_cast<const char*>(content.data()), content.size());
    return ReplaceFileWith(target.ToUtf8(), bytes, FileKind::PublishedCopy).empty();
}

CString PrepareImagesFolder(CStringArray& publishFolders, const CString& base, const CString& path)
{
    const CString subFolder = PublishSubFolder(publishFolders, path.Str());
    CreateFolderPath(base + subFolder);
    return subFolder.IsEmpty() ? CString() : subFolder + CString(std::u16string(1, kPathSeparator));
}

void PublishFiles(CCorvaneExtension& object, LPCTSTR publishFolder)
{
    // Publishing never stops part-way: an image or a script that fails in
    // any way is skipped and the next one is tried.
    GuardHostCall([&] {
        const CString folder(publishFolder);
        const std::u16string root = (object.m_RootFolder.IsEmpty() ? folder : object.m_RootFolder).Str();
        PublishSubFolderTable subFolders(object.m_PublishFolders);
        FolderMaker folders;

        std::vector<ImageCopy> copies;
        LocationIndex copyOf;
        std::size_t entryNumber = 0;
        for (const CLayoutItem& slide : object.m_Slides) {
            for (const CString& entry : slide.m_Images) {
                const std::size_t number = entryNumber++;
                GuardHostCall([&] {
                    const std::u16string_view source = ImageLocation(entry.Str());
                    // A NUL would end the path early and copy another file.
                    if (Holds(source, u'\0'))
                        return;
                    if (const auto known = copyOf.find(source); known != copyOf.end()) {
                        if (known->second != kNoCopy)
                            copies[known->second].lastEntry = number;
                        return;
                    }
                    const std::u16string_view sub = subFolders.Find(source);
                    std::u16string target = root;
                    target += sub;
                    folders.Create(target);
                    // On this platform a web address reads as a relative path
                    // that might exist; it is an address, never a file to copy.
                    if (IsWebAddress(source)) {
                        copyOf.emplace(source, kNoCopy);
                        return;
                    }
                    if (!sub.empty())
                        target += kPathSeparator;
                    target += BareFileName(source);
                    copies.push_back({std::u16string(source), std::move(target), number});
                    copyOf.emplace(source, copies.size() - 1);
                });
            }
        }
        std::sort(copies.begin(), copies.end(),
                  [](const ImageCopy& a, const ImageCopy& b) { return a.lastEntry < b.lastEntry; });
        for (const ImageCopy& copy : copies)
            GuardHostCall([&] { CopyFileReplacing(CString(copy.source), CString(copy.target)); });

        const CString scriptFolder =
            folder + PrepareImagesFolder(object.m_PublishFolders, folder, CString(kScriptProbeName));
        for (std::u16string_view script : kCarriedScripts)
            GuardHostCall([&] { WriteCarriedScript(script, scriptFolder); });
    });
}
