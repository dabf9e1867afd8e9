/*
 * Checks how CCorvaneExtension keeps its publish folder list, root folder and shared folder, and
 * how it picks a subfolder for a path from entries that join an extension and a subfolder with a
 * bar. A table feeds one parameterized test that stores a list, looks up one path and compares the
 * answer as UTF-8. The plain tests then cover state: a lookup can rewrite the stored list in lower
 * case, a new list replaces the old one, and a root folder that is set wins over the folder passed
 * in.
 */
#include "core/CorvaneExtension.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {
CStringArray List(const std::vector<const char16_t*>& items)
{
    CStringArray list;
    for (const char16_t* item : items)
        list.Add(item);
    return list;
}

std::string Utf8(const CString& text)
{
    return text.ToUtf8();
}

struct SubFolderCase {
    const char* name;
    std::vector<const char16_t*> folders;
    const char16_t* path;
    const char* expected;
    // gtest finds this function by argument-dependent lookup, so a failing case is reported by its
    // name instead of a dump of its bytes.
    friend void PrintTo(const SubFolderCase& c, std::ostream* os) { *os << c.name; }
};

class PublishSubFolderTest : public ::testing::TestWithParam<SubFolderCase> {};

TEST_P(PublishSubFolderTest, GivesTheSubFolderOfTheExtension)
{
    const SubFolderCase& c = GetParam();
    CCorvaneExtension object;
    CStringArray folders = List(c.folders);
    object.SetPublishFolders(folders);
    EXPECT_EQ(Utf8(object.GetPublishSubFolder(c.path)), c.expected);
}

// Matching ignores case and the answer comes back in lower case: the entry JPG|Images gives
// "images" for beach.jpg.
const SubFolderCase kSubFolderCases[] = {
    {"CapitalExtension", {u"jpg|images"}, u"C:\\Pictures\\beach.JPG", "images"},
    {"CapitalEntry", {u"JPG|Images"}, u"beach.jpg", "images"},
    {"ForwardSlashPath", {u"jpg|images"}, u"/home/u/Pictures/beach.jpg", "images"},
    {"LaterEntryWins", {u"jpg|first", u"png|pics", u"jpg|second"}, u"x.jpg", "second"},
    {"LaterEntryWithoutSubFolderWins", {u"jpg|first", u"jpg"}, u"x.jpg", ""},
    {"EntryWithoutBar", {u"jpg"}, u"x.jpg", ""},
    {"FieldsAfterSecondBarIgnored", {u"jpg|images|extra"}, u"x.jpg", "images"},
    {"ExtensionMustMatchWhole", {u"jpeg|images", u"jp|short"}, u"x.jpg", ""},
    {"LastDotDecides", {u"gz|archives", u"tar|tapes"}, u"a.tar.gz", "archives"},
    {"NoExtension", {u"jpg|images"}, u"beach", ""},
    {"DotInFolderOnlyBackslash", {u"photos|x"}, u"C:\\my.photos\\beach", ""},
    {"DotInFolderOnlySlash", {u"photos|x"}, u"/home/my.photos/beach", ""},
    {"EmptyList", {}, u"x.jpg", ""},
    {"NonLatin", {u"ÄBC|Übung"}, u"x.äBc", "übung"},
};

// gtest builds the test names from these texts, so each must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, PublishSubFolderTest, ::testing::ValuesIn(kSubFolderCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PublishFoldersTest, LookupLowerCasesTheStoredListOnlyWhenThePathHasAnExtension)
{
    CCorvaneExtension object;
    CStringArray folders = List({u"JPG|Images", u"Js|Scripts"});
    object.SetPublishFolders(folders);

    // README has no extension, so the list stays untouched. The later x.png matches no entry, yet
    // having an extension is enough to lower-case the whole list.
    object.GetPublishSubFolder(u"README");
    EXPECT_EQ(object.m_PublishFolders, List({u"JPG|Images", u"Js|Scripts"}));

    object.GetPublishSubFolder(u"x.png");
    EXPECT_EQ(object.m_PublishFolders, List({u"jpg|images", u"js|scripts"}));
    EXPECT_EQ(folders, List({u"JPG|Images", u"Js|Scripts"}));  // the host's list is a separate copy
}

TEST(PublishFoldersTest, SetPublishFoldersReplacesTheList)
{
    CCorvaneExtension object;
    CStringArray first = List({u"jpg|images", u"js|scripts"});
    CStringArray second = List({u"png|pics"});
    CStringArray empty;
    object.SetPublishFolders(first);
    object.SetPublishFolders(second);
    EXPECT_EQ(object.m_PublishFolders, second);
    object.SetPublishFolders(empty);
    EXPECT_TRUE(object.m_PublishFolders.IsEmpty());
}

TEST(PublishFoldersTest, PublishRootIsTheRootFolderWhenSet)
{
    CCorvaneExtension object;
    // An empty root counts as not set, so the folder passed in is returned.
    object.SetRootFolder(u"");
    EXPECT_EQ(Utf8(object.GetPublishRoot(u"/site/")), "/site/");
    object.SetRootFolder(u"C:\\Root\\");
    EXPECT_EQ(Utf8(object.GetPublishRoot(u"/site/")), "C:\\Root\\");
    EXPECT_EQ(Utf8(object.GetPublishRoot(u"")), "C:\\Root\\");
}

TEST(PublishFoldersTest, SharedFolderIsKeptAsGiven)
{
    CCorvaneExtension object;
    object.SetSharedFolder(u"../");
    EXPECT_EQ(Utf8(object.GetSharedFolder()), "../");
    // A null pointer clears the earlier "../" and reads back as empty text.
    object.SetSharedFolder(nullptr);
    EXPECT_EQ(Utf8(object.GetSharedFolder()), "");
}
}
