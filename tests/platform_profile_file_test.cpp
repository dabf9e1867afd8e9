// The host's profile file is read only within bounds: a file larger than
// 1 MiB, or no regular file, is neither parsed nor written, and says so.
#include "editor/UrlHistory.h"
#include "editor_user_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include <ostream>
#include <string>

namespace {
class ProfileFileTest : public UserStoreTest {
protected:
    void WriteStoreFile(const QByteArray& bytes)
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(StoreFile()).path()));
        QFile file(StoreFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    QByteArray ReadStoreFile() const
    {
        QFile file(StoreFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

// A profile of exactly size bytes: a filler value, then the stored values,
// as the settings writer lays them out (so that rewriting keeps the size).
QByteArray ProfileOfSize(qsizetype size)
{
    const QByteArray values = "\n\n[Settings]\nLastExpanded=Docs\n\n[URL_History]\nURL_History0=http://a.example/|\n";
    QByteArray bytes = "[Padding]\nFill=";
    bytes += QByteArray(size - bytes.size() - values.size(), 'x');
    return bytes + values;
}

struct SizeCase {
    const char* name;
    qsizetype size;
    bool read;
    friend void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }
};

class ProfileFileSize : public ProfileFileTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(ProfileFileSize, IsReadUpToOneMebibyteAndLeftAloneAbove)
{
    const QByteArray stored = ProfileOfSize(GetParam().size);
    WriteStoreFile(stored);
    ::testing::internal::CaptureStderr();
    const CString lastExpanded = GetProfileString(u"Settings", u"LastExpanded", u"(none)");
    // As long as the old value: the file keeps its size.
    const bool written = WriteProfileString(u"Settings", u"LastExpanded", u"Blog");
    CUrlHistory history;
    const bool loaded = history.Load(u"URL_History");
    const std::size_t entriesLoaded = history.Entries().size();
    const bool saved = history.Add(nullptr, u"http://b.example/") >= 0 && history.Save();
    const std::string errors = ::testing::internal::GetCapturedStderr();

    if (GetParam().read) {
        EXPECT_EQ(lastExpanded, u"Docs");
        EXPECT_TRUE(written);
        EXPECT_TRUE(loaded);
        EXPECT_EQ(entriesLoaded, 1u);
        EXPECT_TRUE(saved);
        EXPECT_EQ(errors, "");
        return;
    }
    EXPECT_EQ(lastExpanded, u"(none)");
    EXPECT_FALSE(written);
    EXPECT_FALSE(loaded);
    EXPECT_EQ(entriesLoaded, 0u);
    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadStoreFile(), stored);
    // One warning, naming the file, however often it is opened.
    EXPECT_NE(errors.find("quiltane: warning: the settings file " + StoreFile().toStdString()), std::string::npos)
        << errors;
    EXPECT_NE(errors.find("more than 1048576"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("warning", errors.find("warning") + 1), std::string::npos) << errors;
}

INSTANTIATE_TEST_SUITE_P(Sizes, ProfileFileSize,
                         ::testing::Values(SizeCase{"Small", 200, true}, SizeCase{"OneMebibyte", 1 << 20, true},
                                           SizeCase{"OneByteMore", (1 << 20) + 1, false},
                                           SizeCase{"Large", 8 << 20, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProfileFileTest, APipeInThePlaceOfTheFileIsNotRead)
{
    // Reading a pipe would wait for a writer that never comes.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(StoreFile()).path()));
    ASSERT_EQ(::mkfifo(QFile::encodeName(StoreFile()).constData(), 0600), 0);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(GetProfileString(u"Settings", u"LastExpanded", u"(none)"), u"(none)");
    EXPECT_FALSE(WriteProfileString(u"Settings", u"LastExpanded", u"Blog"));
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("is no regular file"), std::string::npos) << errors;
    EXPECT_FALSE(QFileInfo(StoreFile()).isFile());
}

TEST_F(ProfileFileTest, TheFileIsWhereTheSettingsOfTheUserScopeLive)
{
    SetProfileFolder(QString());
    const QSettings native(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("QuiltaneTests"),
                           QStringLiteral("Where"));
    EXPECT_EQ(ProfileFilePath(u"QuiltaneTests", u"Where"), native.fileName());
    SetProfileFolder(m_StoreDir.path());
    EXPECT_EQ(ProfileFilePath(kRegistryKey, kProfile), StoreFile());
}
}
