/*
 * Runs the publishing step against a temporary folder and checks which files land where, and with
 * what bytes. The fixture writes source images, adds them to slides of one extension object, calls
 * CopyFiles and lists the result; the scripts are compared with the built files on disk. Slides,
 * folder list and root folder have to be set before publishing, because CopyFiles takes only the
 * target folder and a second text from the caller. Some tests call WriteCarriedScript or
 * PrepareImagesFolder directly to check the smaller steps.
 */
#include "core/CorvaneExtension.h"
#include "core/LayoutKinds.h"
#include "generate/Publishing.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
// An unreadable file gives nullopt, which keeps it apart from an empty file, whose result is an
// empty string.
std::optional<std::string> ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& path, const std::string& content)
{
    fs::create_directories(path.parent_path());
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the caller publishes them.
    std::ofstream(path, std::ios::binary) << content;
}

// Compares two files without printing their contents.
::testing::AssertionResult SameBytes(const fs::path& actual, const fs::path& expected)
{
    const auto a = ReadFile(actual);
    const auto e = ReadFile(expected);
    // When the first file was read, the second must be the unreadable one, so the message names
    // that path.
    if (!a || !e)
        return ::testing::AssertionFailure() << "cannot read " << (a ? expected : actual);
    if (*a != *e)
        return ::testing::AssertionFailure() << actual << " (" << a->size() << " bytes) differs from " << expected
                                             << " (" << e->size() << " bytes)";
    return ::testing::AssertionSuccess();
}

// The scripts as the build produced them, before embedding.
const std::vector<std::pair<std::string, fs::path>> kCarried = {
    {"imagesloaded.pkgd.min.js", fs::path(QUILTANE_BUILD_DIR) / "runtime/imagesloaded.pkgd.min.js"},
    {"anime.min.js", fs::path(QUILTANE_BUILD_DIR) / "runtime/anime.min.js"},
    {"quiltane.js", fs::path(QUILTANE_BUILD_DIR) / "runtime/quiltane.js"},
};

// Makes a folder the working folder for one test.
class WorkingFolder {
public:
    // The old working folder is saved in the initializer, before the body switches. The destructor
    // needs it to go back, so that later tests do not resolve relative paths in a deleted folder.
    explicit WorkingFolder(const fs::path& folder) : m_previous(QDir::currentPath())
    {
        fs::create_directories(folder);
        m_changed = QDir::setCurrent(QString::fromStdString(folder.string()));
    }
    ~WorkingFolder() { QDir::setCurrent(m_previous); }
    bool Changed() const { return m_changed; }

private:
    QString m_previous;
    bool m_changed = false;
};

class PublishingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here makes gtest skip the test body, so no test writes below an invalid
        // path.
        ASSERT_TRUE(dir.isValid());
        // Each test starts from empty lists and folders, whatever the constructor of the object
        // put there.
        object.m_Slides.RemoveAll();
        object.m_PublishFolders.RemoveAll();
        object.m_RootFolder.Empty();
        object.m_SharedFolder.Empty();
    }

    fs::path At(const std::string& relative) const { return fs::path(dir.path().toStdString()) / relative; }
    // A folder as the host passes it: ending with the separator.
    CString Folder(const std::string& relative) const { return CString::FromUtf8(At(relative).string() + "/"); }
    // Writes the file and returns its absolute path, ready to be used as a slide image.
    CString Source(const std::string& relative, const std::string& content)
    {
        WriteFile(At(relative), content);
        return CString::FromUtf8(At(relative).string());
    }

    void SetFolders(const std::vector<const char16_t*>& entries)
    {
        CStringArray folders;
        for (const char16_t* entry : entries)
            folders.Add(entry);
        object.SetPublishFolders(folders);
    }

    void AddSlide(const std::vector<CString>& images, int layout = LayoutCollage)
    {
        CLayoutItem slide;
        slide.m_Layout = layout;
        for (const CString& image : images)
            slide.m_Images.Add(image);
        object.m_Slides.Add(slide);
    }

    int Publish(const std::string& site = "site") { return object.CopyFiles(Folder(site), u""); }

    // Every file below a folder, relative to it.
    std::set<std::string> Files(const std::string& relative) const
    {
        std::set<std::string> files;
        std::error_code error;
        // With the error code overload a missing folder yields an end iterator and thus an empty
        // set instead of an exception. Folders are not listed, so a test for an empty one has to
        // ask the file system itself.
        for (fs::recursive_directory_iterator it(At(relative), error), end; it != end; it.increment(error))
            if (it->is_regular_file())
                files.insert(fs::relative(it->path(), At(relative)).string());
        return files;
    }

    // Adds the names of the carried scripts behind the prefix: "scripts/" gives
    // "scripts/anime.min.js" and so on. The set is taken by value, so the caller's set stays as it
    // was.
    std::set<std::string> WithScripts(std::set<std::string> files, const std::string& prefix) const
    {
        for (const auto& [name, built] : kCarried)
            files.insert(prefix + name);
        return files;
    }

    QTemporaryDir dir;
    CCorvaneExtension object;
};

TEST_F(PublishingTest, ImagesGoToTheirSubFolderAndScriptsToThePublishFolder)
{
    SetFolders({u"jpg|images", u"js|scripts"});
    AddSlide({Source("photos/Beach.JPG", "beach")});

    EXPECT_EQ(Publish(), 1);
    EXPECT_EQ(Files("site"), WithScripts({"images/Beach.JPG"}, "scripts/"));
    EXPECT_EQ(ReadFile(At("site/images/Beach.JPG")), "beach");
    for (const auto& [name, built] : kCarried)
        EXPECT_TRUE(SameBytes(At("site/scripts/" + name), built));
}

TEST_F(PublishingTest, RootFolderTakesTheImagesButNotTheScripts)
{
    SetFolders({u"jpg|images", u"js|scripts"});
    // The root folder replaces the publish folder for images only: Beach.JPG ends up in
    // root/images, while the scripts still go to site/scripts.
    object.SetRootFolder(Folder("root"));
    AddSlide({Source("photos/Beach.JPG", "beach")});

    EXPECT_EQ(Publish(), 1);
    EXPECT_EQ(Files("root"), std::set<std::string>{"images/Beach.JPG"});
    EXPECT_EQ(Files("site"), WithScripts({}, "scripts/"));
}

TEST_F(PublishingTest, WithoutFolderListEverythingGoesStraightIn)
{
    AddSlide({Source("photos/Beach.JPG", "beach")});
    EXPECT_EQ(Publish(), 1);
    EXPECT_EQ(Files("site"), WithScripts({"Beach.JPG"}, ""));
}

TEST_F(PublishingTest, NoSlidesWritesOnlyTheScripts)
{
    SetFolders({u"jpg|images"});
    EXPECT_EQ(Publish(), 1);
    EXPECT_EQ(Files("site"), WithScripts({}, ""));
}

TEST_F(PublishingTest, EveryEntryIsCopiedAndTheLaterOfOneNameWins)
{
    SetFolders({u"jpg|images"});
    // A rhomboid shows three images; all five are published.
    AddSlide({Source("a/1.jpg", "1"), Source("a/2.jpg", "2"), Source("a/3.jpg", "3"), Source("a/4.jpg", "4"),
              Source("a/same.jpg", "first")},
             LayoutRhomboid);
    // All entries named same.jpg share one target. They are copied in slide order, so "first"
    // gives way to "second" and that to "third".
    AddSlide({Source("b/same.jpg", "second"), Source("c/same.jpg", "third")});

    EXPECT_EQ(Publish(), 1);
    EXPECT_EQ(Files("site/images"), (std::set<std::string>{"1.jpg", "2.jpg", "3.jpg", "4.jpg", "same.jpg"}));
    EXPECT_EQ(ReadFile(At("site/images/same.jpg")), "third");
}

// Pictures repeat across slides; among the entries of one file name the
// last that can be copied decides what stays, however often each repeats.
struct RepeatCase {
    const char* name;
    std::vector<const char*> sources;  // folders holding same.jpg; "missing" has none
    const char* stays;
    friend void PrintTo(const RepeatCase& c, std::ostream* os) { *os << c.name; }
};

// Joins the publishing fixture with a parameter, so the value-driven test can use the same folder
// and object.
class PublishingRepeatTest : public PublishingTest, public ::testing::WithParamInterface<RepeatCase> {};

TEST_P(PublishingRepeatTest, LastCopiableEntryOfANameStays)
{
    SetFolders({u"jpg|images"});
    // Each file holds the name of its own folder, so the bytes left in the published file tell
    // which source won.
    for (const char* folder : {"a", "b"})
        Source(std::string(folder) + "/same.jpg", folder);
    // The path is put together without Source, because Source would create the file and "missing"
    // must stay absent.
    for (const char* folder : GetParam().sources)
        AddSlide({CString::FromUtf8(At(std::string(folder) + "/same.jpg").string())});

    EXPECT_EQ(Publish(), 1);
    EXPECT_EQ(ReadFile(At("site/images/same.jpg")), GetParam().stays);
}

INSTANTIATE_TEST_SUITE_P(Cases, PublishingRepeatTest,
                         ::testing::Values(RepeatCase{"OneRepeated", {"a", "a", "a"}, "a"},
                                           RepeatCase{"FirstAgainAtTheEnd", {"a", "b", "a"}, "a"},
                                           RepeatCase{"SecondAgainAtTheEnd", {"a", "b", "b", "a", "b"}, "b"},
                                           RepeatCase{"MissingLastKeepsTheEarlier", {"a", "b", "missing"}, "b"},
                                           RepeatCase{"MissingBetween", {"b", "missing", "a", "missing"}, "a"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PublishingTest, FailedImagesAreSkipped)
{
    SetFolders({u"jpg|images", u"png|pics"});
    AddSlide({CString::FromUtf8(At("missing.jpg").string()), u"http://example.com/pic.png",
              u"HTTPS://example.com/other.png", Source("photos/good.jpg", "good")});

    // Neither the absent file nor the web addresses change the return value; the good image of the
    // same slide is still copied.
    EXPECT_EQ(Publish(), 1);
    EXPECT_EQ(Files("site"), WithScripts({"images/good.jpg"}, ""));
    EXPECT_TRUE(fs::is_directory(At("site/pics")));  // made for the web address, left empty
}

TEST_F(PublishingTest, UnwritablePublishFolderStillReportsSuccess)
{
    AddSlide({Source("photos/good.jpg", "good")});
    // Linux lets nobody create a folder below /proc, so nothing can be written there, even when
    // the tests run as root.
    EXPECT_EQ(object.CopyFiles(u"/proc/quiltane-missing/", u""), 1);
}

TEST_F(PublishingTest, ExistingFilesAreReplacedWhole)
{
    SetFolders({u"jpg|images"});
    // Far longer than "beach", so a copy that overwrites without truncating would leave a tail of
    // x behind.
    const std::string longer(20000, 'x');
    WriteFile(At("site/images/Beach.JPG"), longer);
    WriteFile(At("site/anime.min.js"), longer);
    AddSlide({Source("photos/Beach.JPG", "beach")});

    EXPECT_EQ(Publish(), 1);
    EXPECT_EQ(ReadFile(At("site/images/Beach.JPG")), "beach");
    // Index 1 is anime.min.js in kCarried and index 2 is quiltane.js, so reordering that list
    // breaks these checks.
    EXPECT_TRUE(SameBytes(At("site/anime.min.js"), kCarried[1].second));
}

TEST_F(PublishingTest, ImageAlreadyInItsPublishedPlaceIsKept)
{
    SetFolders({u"jpg|images"});
    // Source and target are the same file here. Opening the target for writing before reading the
    // source would empty it.
    AddSlide({Source("site/images/here.jpg", "precious")});
    EXPECT_EQ(Publish(), 1);
    EXPECT_EQ(ReadFile(At("site/images/here.jpg")), "precious");
}

TEST_F(PublishingTest, NoImageEntryWritesOutsideItsFolder)
{
    SetFolders({u"jpg|images"});
    // A relative entry is read from the working folder; its bare name alone
    // decides where it lands.
    WriteFile(At("work/up.jpg"), "up");
    // From work/a/b the entry ../../up.jpg means work/up.jpg. The guard has to live until
    // publishing is done, since the entry is resolved then.
    WorkingFolder working(At("work/a/b"));
    ASSERT_TRUE(working.Changed());
    Source("photos/dots.jpg", "dots");
    // The folder x must exist, or the system cannot resolve photos/x/../dots.jpg.
    fs::create_directories(At("photos/x"));
    AddSlide({u"../../up.jpg", CString::FromUtf8(At("photos/x/../dots.jpg").string()),
              Source("photos/..\\..\\back.jpg", "back")});

    EXPECT_EQ(Publish(), 1);
    EXPECT_EQ(Files("site/images"), (std::set<std::string>{"up.jpg", "dots.jpg", "back.jpg"}));
    // If the entry were simply appended to site/images/, the path site/images/../../up.jpg would
    // end exactly here.
    EXPECT_FALSE(fs::exists(At("up.jpg")));
    EXPECT_FALSE(fs::exists(At("back.jpg")));
}

TEST_F(PublishingTest, ScriptFileNameIsLowerCasedButNotItsFolder)
{
    fs::create_directories(At("Site/Scripts"));
    // Folder already ends in a separator, so this path has two; the file must still land in
    // Scripts, whose capital S is kept.
    EXPECT_TRUE(WriteCarriedScript(u"ANIME.MIN.JS", Folder("Site/Scripts") + u"/"));
    EXPECT_EQ(Files("Site"), std::set<std::string>{"Scripts/anime.min.js"});
    EXPECT_TRUE(SameBytes(At("Site/Scripts/anime.min.js"), kCarried[1].second));

    // An unknown script name counts as success and leaves no file, whereas a known script aimed at
    // a missing folder fails and does not create it.
    EXPECT_TRUE(WriteCarriedScript(u"not-carried.js", Folder("Site")));    // nothing to write
    EXPECT_FALSE(WriteCarriedScript(u"anime.min.js", Folder("missing")));  // no such folder
    EXPECT_EQ(Files("Site"), std::set<std::string>{"Scripts/anime.min.js"});
}

TEST_F(PublishingTest, EmptyScriptFolderIsTheWorkingFolder)
{
    WorkingFolder working(At("work"));
    ASSERT_TRUE(working.Changed());
    // An empty folder text leaves the bare file name, which the system resolves against the
    // working folder.
    EXPECT_TRUE(WriteCarriedScript(u"quiltane.js", u""));
    EXPECT_TRUE(SameBytes(At("work/quiltane.js"), kCarried[2].second));
}

TEST_F(PublishingTest, PrepareImagesFolderCreatesTheWholeSubFolderPath)
{
    SetFolders({u"jpg|Photos/Big"});
    // The result is only the lower-cased subfolder with a trailing slash, while the call creates
    // the complete path, including deep/er/site.
    EXPECT_EQ(object.PrepareImagesFolder(Folder("deep/er/site"), u"/x/a.JPG").ToUtf8(), "photos/big/");
    EXPECT_TRUE(fs::is_directory(At("deep/er/site/photos/big")));

    // No entry covers png, so the subfolder is empty, but the publish folder itself is still
    // created.
    EXPECT_EQ(object.PrepareImagesFolder(Folder("plain"), u"/x/a.png").ToUtf8(), "");
    EXPECT_TRUE(fs::is_directory(At("plain")));
}
}
