/*
 * Checks a key object that keeps named text values in sections of a settings file. The tests open
 * a key on a section, write through it, and read back through a key or through a separate
 * QSettings on the same store. A read is given a limit in bytes, reports whether the value was
 * read, missing or too long, and changes the caller's string only when it succeeds. Inner blocks
 * end a writer's life before the next reader starts. The last tests cover stores that cannot be
 * opened, where the key stays closed and the file keeps its bytes.
 */
#include "editor/RegistryKey.h"

#include "editor_user_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <ostream>
#include <string>

namespace {
using ReadResult = CRegistryKey::ReadResult;

class RegistryKeyTest : public UserStoreTest {
protected:
    // Key and profile names are fixed, so the tests differ only in the section; an empty section
    // is expected to be refused.
    bool Open(CRegistryKey& key, const CString& section) { return key.Create(kRegistryKey, kProfile, section); }
};

TEST_F(RegistryKeyTest, KeepsTheSectionAsAGroupOfTheProfileFile)
{
    {
        CRegistryKey key;
        ASSERT_TRUE(Open(key, u"URL_History"));
        EXPECT_TRUE(key.SetValue(u"URL_History0", u"http://a.example/|"));
        EXPECT_TRUE(key.Flush());
    }
    // Reading with plain QSettings pins the layout in the file: the section is the group and the
    // value name is the key inside it.
    QSettings store = Store();
    EXPECT_EQ(store.value("URL_History/URL_History0").toString(), QStringLiteral("http://a.example/|"));
    EXPECT_TRUE(QFile::exists(StoreFile()));
}

struct StoredText {
    const char* name;
    std::u16string text;
    // GoogleTest finds this by argument lookup and prints the case name in failure messages
    // instead of the raw bytes.
    friend void PrintTo(const StoredText& c, std::ostream* os) { *os << c.name; }
};

class RegistryKeyRoundTrip : public RegistryKeyTest, public ::testing::WithParamInterface<StoredText> {};

// Characters that the settings file format gives a meaning of its own.
TEST_P(RegistryKeyRoundTrip, ReadsBackWhatWasWritten)
{
    {
        CRegistryKey key;
        ASSERT_TRUE(Open(key, u"URL_History"));
        key.SetValue(u"URL_History0", GetParam().text);
    }
    // A second key object, opened after the first is gone, so the text cannot come from state kept
    // in the writer.
    CRegistryKey key;
    ASSERT_TRUE(Open(key, u"URL_History"));
    CString value;
    // Read is also expected for the empty text: a stored empty value differs from a missing one.
    ASSERT_EQ(key.QueryValue(u"URL_History0", value, 260), ReadResult::Read);
    EXPECT_EQ(value.Str(), GetParam().text);
}

// In an INI file an unquoted comma separates list items, a semicolon starts a comment, a backslash
// starts an escape and outer blanks are trimmed. The last character of NotLatin needs a surrogate
// pair. The names become part of the test names, so they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(Texts, RegistryKeyRoundTrip,
                         ::testing::Values(StoredText{"Plain", u"http://a.example/x?y=1|"},
                                           StoredText{"Comma", u"http://a.example/a,b, c|"},
                                           StoredText{"Quotes", u"\"quoted\" 'and' |data"},
                                           StoredText{"SemicolonHash", u"a;b #c|"},
                                           StoredText{"Backslash", u"C:\\dir\\file|"},
                                           StoredText{"Blanks", u"  a  |  "},
                                           StoredText{"NotLatin", u"http://b\u00fccher.example/\u65e5\u672c|\U0001F600"},
                                           StoredText{"Empty", u""}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BudgetCase {
    const char* name;
    int length;
    ReadResult result;
    friend void PrintTo(const BudgetCase& c, std::ostream* os) { *os << c.name; }
};

class RegistryKeyBudget : public RegistryKeyTest, public ::testing::WithParamInterface<BudgetCase> {};

// 260 bytes hold 129 UTF-16 characters and the terminator.
TEST_P(RegistryKeyBudget, ReadsOnlyWhatFitsAndLeavesTheBufferAloneOtherwise)
{
    CRegistryKey key;
    ASSERT_TRUE(Open(key, u"S"));
    const CString stored(std::u16string(std::size_t(GetParam().length), u'x'));
    key.SetValue(u"V", stored);
    // A marker text: a failed read that emptied the string or stored a shortened value would show
    // up against it.
    CString value = u"before";
    ASSERT_EQ(key.QueryValue(u"V", value, 260), GetParam().result);
    EXPECT_EQ(value, GetParam().result == ReadResult::Read ? stored : CString(u"before"));
}

// With the terminator, 129 characters take 130 x 2 = 260 bytes and just fit; 130 characters take
// 262 and do not.
INSTANTIATE_TEST_SUITE_P(Lengths, RegistryKeyBudget,
                         ::testing::Values(BudgetCase{"Fits", 129, ReadResult::Read},
                                           BudgetCase{"OneOver", 130, ReadResult::TooLong},
                                           BudgetCase{"FarOver", 5000, ReadResult::TooLong}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RegistryKeyTest, SurrogatePairsCountAsTwoCharacters)
{
    CRegistryKey key;
    ASSERT_TRUE(Open(key, u"S"));
    // 127 letters and one pair make 129 units, exactly the limit. Counting the pair as one
    // character would make Over 129 long and wrongly let it pass.
    std::u16string text(127, u'x');
    text += u"\U0001F600";  // 129 code units
    key.SetValue(u"Fits", text);
    key.SetValue(u"Over", text + u"y");
    CString value;
    EXPECT_EQ(key.QueryValue(u"Fits", value, 260), ReadResult::Read);
    EXPECT_EQ(key.QueryValue(u"Over", value, 260), ReadResult::TooLong);
}

TEST_F(RegistryKeyTest, MissingValuesAndClosedKeysReadNothing)
{
    CRegistryKey key;
    CString value = u"before";
    // A key that was never opened reports a missing value and refuses the write.
    EXPECT_EQ(key.QueryValue(u"V", value, 260), ReadResult::Missing);
    EXPECT_FALSE(key.SetValue(u"V", u"x"));
    ASSERT_TRUE(Open(key, u"S"));
    EXPECT_EQ(key.QueryValue(u"V", value, 260), ReadResult::Missing);
    key.Close();
    EXPECT_FALSE(key.IsOpen());
    EXPECT_EQ(value, u"before");
}

TEST_F(RegistryKeyTest, ReopeningReplacesTheKeyAndAFailedOpenKeepsIt)
{
    {
        // The block ends the QSettings object, which writes its values out before the key opens
        // the store.
        QSettings store = Store();
        store.setValue("First/V", "first");
        store.setValue("Second/V", "second");
    }
    CRegistryKey key;
    ASSERT_TRUE(Open(key, u"First"));
    // Opened again without Close. Both sections hold a V with different text, so the value read
    // tells which section is in use.
    ASSERT_TRUE(Open(key, u"Second"));
    CString value;
    ASSERT_EQ(key.QueryValue(u"V", value, 260), ReadResult::Read);
    EXPECT_EQ(value, u"second");

    // First an empty key name, then an empty section. Both are refused, and the reads below must
    // still come from Second.
    EXPECT_FALSE(key.Create(CString(), kProfile, u"First"));
    EXPECT_FALSE(Open(key, CString()));
    ASSERT_EQ(key.QueryValue(u"V", value, 260), ReadResult::Read);
    EXPECT_EQ(value, u"second");
}

TEST_F(RegistryKeyTest, AStoreThatCannotBeWrittenDoesNotOpen)
{
    // A file where the store's folder should be: nothing can be created below it.
    const QString blocked = m_StoreDir.filePath("blocked");
    QFile file(blocked);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // Must come before Open, which would otherwise use the fixture's usual folder.
    SetProfileFolder(blocked);
    CRegistryKey key;
    EXPECT_FALSE(Open(key, u"URL_History"));
    EXPECT_FALSE(key.IsOpen());
}

// The settings reader drops what it cannot parse and would write the rest
// back: a damaged store is left alone rather than cut down.
TEST_F(RegistryKeyTest, ADamagedStoreIsNotOpenedAndStaysAsItWas)
{
    // The second header lacks its closing bracket while the first group is well formed, so the
    // file is only partly damaged.
    const QByteArray damaged = "[Settings]\nLastExpanded=Docs\n[URL_History\nURL_History0=http://a.example/|\n";
    // QFile does not create missing folders.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(StoreFile()).path()));
    QFile file(StoreFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(damaged);
    file.close();
    {
        CRegistryKey key;
        EXPECT_FALSE(Open(key, u"URL_History"));
        // A write after the failed open must not reach the file either. The block ends the key
        // before the bytes are compared.
        key.SetValue(u"URL_History0", u"http://b.example/|");
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), damaged);
}
}
