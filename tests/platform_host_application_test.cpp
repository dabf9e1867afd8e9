// The host's per-user profile: values round-trip, and a settings file that
// cannot be read is never written back without its unreadable lines.
#include "editor_user_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
using HostProfileTest = UserStoreTest;

TEST_F(HostProfileTest, StoredValuesComeBackAndMissingOnesGiveTheDefault)
{
    // Nothing is stored yet, so the caller's default comes back; the same default after the write
    // shows that a stored value wins over it.
    EXPECT_EQ(GetProfileString(u"Settings", u"LastExpanded", u"(none)"), u"(none)");
    ASSERT_TRUE(WriteProfileString(u"Settings", u"LastExpanded", u"Docs"));
    EXPECT_EQ(GetProfileString(u"Settings", u"LastExpanded", u"(none)"), u"Docs");
}

TEST_F(HostProfileTest, ADamagedSettingsFileIsLeftAsItWas)
{
    // The section header lacks its closing bracket, so the whole file counts as damaged, even for
    // a write to another section.
    const QByteArray damaged = "[URL_History\nURL_History0=http://a.example/|\n";
    // QFile::open creates no missing folders.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(StoreFile()).path()));
    QFile file(StoreFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(damaged);
    // Closing flushes the buffered bytes before the store reads them, and lets the same QFile be
    // opened again below.
    file.close();

    EXPECT_FALSE(WriteProfileString(u"Settings", u"LastExpanded", u"Docs"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), damaged);
}

TEST_F(HostProfileTest, WithoutHostNamesThereIsNoStore)
{
    // With both names empty, a write reports failure and a read falls back to the default.
    SetHostApplicationNames(CString(), CString());
    EXPECT_FALSE(WriteProfileString(u"Settings", u"LastExpanded", u"Docs"));
    EXPECT_EQ(GetProfileString(u"Settings", u"LastExpanded", u"(none)"), u"(none)");
}
}
