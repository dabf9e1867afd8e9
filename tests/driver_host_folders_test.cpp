#include "driver/HostFolders.h"
#include "generate/PublishFolders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
std::string Utf8(std::u16string_view text)
{
    return CString(text).ToUtf8();
}
}

// The driver reads the host's folder list on its own; each case also holds
// the plug-in's rule to the same answer, so that a fault in either shows.
TEST(DriverHostFolders, SubFolderByExtension)
{
    const struct {
        std::vector<const char16_t*> folders;
        const char16_t* path;
        const char* expected;
    } cases[] = {
        {{u"jpg|images"}, u"C:\\Pictures\\beach.JPG", "images"},
        {{u"JPG|Images"}, u"beach.jpg", "images"},
        {{u"jpg|images"}, u"/home/u/Pictures/beach.jpg", "images"},
        {{u"jpg|a", u"png|b", u"jpg|c"}, u"x.jpg", "c"},  // the last match wins
        {{u"jpg"}, u"x.jpg", ""},                          // no "|": no folder
        {{u"jpg|a|ignored"}, u"x.jpg", "a"},
        {{u"jpg|a"}, u"folder.jpg/picture", ""},  // the dot is not in the last component
        {{u"jpg|a"}, u"C:\\dir.jpg\\picture", ""},
        {{u"jpg|a"}, u"picture", ""},
        {{u"|a"}, u"picture.", "a"},  // an empty extension matches an empty entry
        {{u"jpeg|a"}, u"x.tar.jpeg", "a"},
        {{u"ΦΩΤΟ|Εικόνες"}, u"x.φωτο", "εικόνες"},
        {{}, u"x.jpg", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(c.path));
        CStringArray folders;
        for (const char16_t* entry : c.folders)
            folders.Add(entry);
        EXPECT_EQ(Utf8(HostSubFolders(folders).Find(c.path)), c.expected);
        EXPECT_EQ(PublishSubFolder(folders, c.path).ToUtf8(), c.expected) << "the plug-in's rule";
    }
}
