/*
 * Checks the list of earlier addresses and its copy in the user's settings. Load reads numbered
 * values of the form address, bar, data from a section; Add filters and trims an address, finds or
 * appends its entry, returns the index or -1, and saves the whole list at once. A successful Load
 * must come first for anything to reach the store. Most checks therefore look twice, at the
 * entries in memory and at the stored values or a fresh reload. The limits covered are sixteen
 * entries, 129 characters for a stored value, and one entry per address whatever its letter case.
 */
#include "editor/UrlHistory.h"

#include "editor_user_store.h"

#include <QDir>
#include <QFile>
#include <QSettings>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {
using Entries = std::vector<CUrlHistoryEntry>;

std::string Address(int i)
{
    return "http://site" + std::to_string(i) + ".example/";
}

class UrlHistoryTest : public UserStoreTest {
protected:
    // Stores the values URL_History0, URL_History1, ... as given.
    void StoreValues(const std::vector<std::u16string>& values)
    {
        QSettings store = Store();
        for (std::size_t i = 0; i < values.size(); ++i)
            store.setValue(QStringLiteral("URL_History/URL_History%1").arg(i), CString(values[i]).ToQString());
    }
    // A missing value comes back as an invalid QVariant, which lets tests tell \"never written\"
    // from \"written but empty\".
    static QVariant StoredValue(int index)
    {
        return Store().value(QStringLiteral("URL_History/URL_History%1").arg(index));
    }
    // Loads into a new object, so the result shows what the store holds and not what an earlier
    // history kept in memory.
    static Entries Reloaded()
    {
        CUrlHistory history;
        EXPECT_TRUE(history.Load(u"URL_History"));
        return history.Entries();
    }
    // Adds typed as the box's text, as the editor's OK does.
    static int AddTyped(CUrlHistory& history, const char16_t* typed) { return history.Add(nullptr, typed); }
};

// One typed text and the address expected to be kept for it; an empty optional means that Add must
// refuse it.
struct KeptCase {
    const char* name;
    const char16_t* typed;
    std::optional<std::u16string> entry;  // none: not kept
    friend void PrintTo(const KeptCase& c, std::ostream* os) { *os << c.name; }
};

class UrlHistoryKept : public UrlHistoryTest, public ::testing::WithParamInterface<KeptCase> {};

TEST_P(UrlHistoryKept, KeepsOnlyWebAddressesTrimmed)
{
    CUrlHistory history;
    ASSERT_TRUE(history.Load(u"URL_History"));
    const int index = AddTyped(history, GetParam().typed);
    // A refused text must leave no trace: no index, no entry and no stored value.
    if (!GetParam().entry) {
        EXPECT_EQ(index, -1);
        EXPECT_TRUE(history.Entries().empty());
        EXPECT_FALSE(StoredValue(0).isValid());
        return;
    }
    EXPECT_EQ(index, 0);
    EXPECT_EQ(history.Entries(), (Entries{{*GetParam().entry, CString()}}));
    EXPECT_EQ(StoredValue(0).toString(), CString(*GetParam().entry + u"|").ToQString());
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, UrlHistoryKept,
    ::testing::Values(KeptCase{"Address", u"http://a.example/x", u"http://a.example/x"},
                      KeptCase{"BlanksTrimmed", u" \t http://a.example/ \r\n", u"http://a.example/"},
                      KeptCase{"Empty", u"", std::nullopt},
                      KeptCase{"OnlyBlanks", u"   \t", std::nullopt},
                      KeptCase{"PageOfTheProject", u"./about.html", std::nullopt},
                      KeptCase{"PageLinkInside", u"http://a.example/./b", std::nullopt},
                      KeptCase{"BareScheme", u"http://", std::nullopt},
                      KeptCase{"BareSchemeWithBlanks", u"  http://  ", std::nullopt},
                      KeptCase{"BareSchemeInCapitals", u"HTTP://", u"HTTP://"},
                      KeptCase{"SchemeWithMore", u"http://x", u"http://x"},
                      KeptCase{"LocalFile", u"file:///home/a.html", std::nullopt},
                      KeptCase{"LocalFileInside", u"see file://x", std::nullopt},
                      KeptCase{"LocalFileInCapitals", u"FILE:///home/a.html", u"FILE:///home/a.html"},
                      KeptCase{"MailWithSlashes", u"mailto://a@b.example", std::nullopt},
                      KeptCase{"MailWithoutSlashes", u"mailto:a@b.example", u"mailto:a@b.example"},
                      KeptCase{"SmartLink", u"smartlink://home", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UrlHistoryTest, KeepsTheSixteenNewestAddresses)
{
    CUrlHistory history;
    ASSERT_TRUE(history.Load(u"URL_History"));
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(AddTyped(history, CString::FromUtf8(Address(i))), i);
    // The seventeenth address pushes out the oldest, number 0, and the rest move down one place;
    // the new one lands at index 15, not 16.
    EXPECT_EQ(AddTyped(history, CString::FromUtf8(Address(16))), 15);

    Entries expected;
    for (int i = 1; i <= 16; ++i)
        expected.push_back({CString::FromUtf8(Address(i)), CString()});
    EXPECT_EQ(history.Entries(), expected);
    EXPECT_EQ(Reloaded(), expected);
}

TEST_F(UrlHistoryTest, AnAddressInOtherLetterCaseKeepsItsPlaceAndSpelling)
{
    CUrlHistory history;
    ASSERT_TRUE(history.Load(u"URL_History"));
    AddTyped(history, u"http://a.example/Path");
    AddTyped(history, u"http://b.example/");
    // Trimmed and compared without regard to case, this is the first entry again, so its index 0
    // comes back and the first spelling stays.
    EXPECT_EQ(AddTyped(history, u"  HTTP://A.EXAMPLE/path "), 0);
    const Entries expected = {{u"http://a.example/Path", CString()}, {u"http://b.example/", CString()}};
    EXPECT_EQ(history.Entries(), expected);

    // A full list is not shortened by an address it already holds.
    for (int i = 0; i < 14; ++i)
        AddTyped(history, CString::FromUtf8(Address(i)));
    // Two addresses from above and fourteen new ones fill the list exactly, so one more new
    // address would push out the first entry.
    ASSERT_EQ(history.Entries().size(), 16u);
    EXPECT_EQ(AddTyped(history, u"http://B.example/"), 1);
    EXPECT_EQ(history.Entries().size(), 16u);
    EXPECT_EQ(history.Entries()[0].m_Display, u"http://a.example/Path");
}

TEST_F(UrlHistoryTest, GivenTextsBringTheirDataAndTheBoxTextKeepsIt)
{
    CUrlHistory history;
    ASSERT_TRUE(history.Load(u"URL_History"));
    // The address ends at the first bar and is trimmed; the data runs to the second bar and the
    // rest is dropped. Loading differs here: a stored \"c|x|y\" gives the data \"x|y\".
    const CString withData = u" http://a.example/ |first|ignored";
    EXPECT_EQ(history.Add(&withData, u"not used"), 0);
    EXPECT_EQ(history.Entries(), (Entries{{u"http://a.example/", u"first"}}));

    // A given text replaces the data of the entry it matches, while the address keeps its first
    // spelling.
    const CString newData = u"HTTP://a.example/|second";
    EXPECT_EQ(history.Add(&newData, CString()), 0);
    EXPECT_EQ(history.Entries(), (Entries{{u"http://a.example/", u"second"}}));

    // Typed text says nothing about data, so the matching entry keeps \"second\".
    EXPECT_EQ(AddTyped(history, u"http://a.example/"), 0);
    EXPECT_EQ(history.Entries(), (Entries{{u"http://a.example/", u"second"}}));

    // A given text without a bar does carry data, namely none, and so clears \"second\". This is
    // the difference between passing a text and passing null.
    const CString noData = u"http://a.example/";
    EXPECT_EQ(history.Add(&noData, CString()), 0);
    EXPECT_EQ(history.Entries(), (Entries{{u"http://a.example/", CString()}}));
    EXPECT_EQ(StoredValue(0).toString(), QStringLiteral("http://a.example/|"));
}

struct LoadCase {
    const char* name;
    std::vector<std::u16string> stored;
    Entries loaded;
    friend void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }
};

class UrlHistoryLoad : public UrlHistoryTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(UrlHistoryLoad, ReadsTheStoredValues)
{
    StoreValues(GetParam().stored);
    EXPECT_EQ(Reloaded(), GetParam().loaded);
}

// The limit counts the whole stored value, bar and data included: 129 characters load, 130 do not.
const std::u16string kLongest(129, u'a');
const std::u16string kTooLong(130, u'b');

INSTANTIATE_TEST_SUITE_P(
    Stores, UrlHistoryLoad,
    ::testing::Values(
        LoadCase{"DisplayAndData", {u"a|", u"b|data", u"c|x|y"}, {{u"a", u""}, {u"b", u"data"}, {u"c", u"x|y"}}},
        LoadCase{"WithoutBar", {u"a", u"b|"}, {{u"a", u""}, {u"b", u""}}},
        LoadCase{"StopsAtAnEmptyValue", {u"a|", u"", u"c|"}, {{u"a", u""}}},
        LoadCase{"Nothing", {}, {}},
        LoadCase{"LongestThatFits", {kLongest, u"c|"}, {{kLongest, u""}, {u"c", u""}}},
        LoadCase{"TooLongPassedOver", {u"a|", kTooLong, u"c|"}, {{u"a", u""}, {u"c", u""}}},
        LoadCase{"OnlyTooLong", {kTooLong}, {}},
        LoadCase{"RepeatInOtherCasePassedOver", {u"http://a/|", u"HTTP://A/|x", u"c|"}, {{u"http://a/", u""}, {u"c", u""}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UrlHistoryTest, LoadingStopsAtTheFirstMissingValue)
{
    StoreValues({u"a|", u"b|"});
    // Index 2 is left out on purpose; reading ends at that gap and does not reach index 3.
    Store().setValue("URL_History/URL_History3", "d|");
    EXPECT_EQ(Reloaded(), (Entries{{u"a", u""}, {u"b", u""}}));
}

TEST_F(UrlHistoryTest, SavingWritesEveryEntryAndLeavesHigherIndexesAlone)
{
    StoreValues({u"a", u"b|x"});
    Store().setValue("URL_History/URL_History5", "stray|");
    CUrlHistory history;
    ASSERT_TRUE(history.Load(u"URL_History"));
    AddTyped(history, u"http://c.example/");
    // Adding one address rewrites the whole list, so the untouched first value gains its bar:
    // \"a\" becomes \"a|\".
    EXPECT_EQ(StoredValue(0).toString(), QStringLiteral("a|"));
    EXPECT_EQ(StoredValue(1).toString(), QStringLiteral("b|x"));
    EXPECT_EQ(StoredValue(2).toString(), QStringLiteral("http://c.example/|"));
    EXPECT_FALSE(StoredValue(3).isValid());
    // A value behind the end of the list but below index 16 is not removed by a save.
    EXPECT_EQ(StoredValue(5).toString(), QStringLiteral("stray|"));
}

TEST_F(UrlHistoryTest, ATooLongValuePassedOverLeavesNoRepeatBehind)
{
    StoreValues({u"a|", kTooLong + u"|", u"c|", u"d|"});
    CUrlHistory history;
    ASSERT_TRUE(history.Load(u"URL_History"));
    // Skipping the too-long value leaves a, c, d at indexes 0 to 2, so \"C\" matches \"c\" at 1,
    // although \"c\" was stored at 2.
    EXPECT_EQ(AddTyped(history, u"C"), 1);
    // Saved over the old values: the too-long one is gone, and the old last
    // one stays behind the shorter list but is not read a second time.
    EXPECT_EQ(StoredValue(1).toString(), QStringLiteral("c|"));
    EXPECT_EQ(StoredValue(2).toString(), QStringLiteral("d|"));
    EXPECT_EQ(StoredValue(3).toString(), QStringLiteral("d|"));
    // The store now holds a, c, d, d; the second \"d\" is skipped as a repeat, so the leftover
    // does no harm on loading.
    EXPECT_EQ(Reloaded(), (Entries{{u"a", u""}, {u"c", u""}, {u"d", u""}}));
}

// Written back with the "|" of its empty data, it would no longer fit.
TEST_F(UrlHistoryTest, ALongestValueWithoutBarSurvivesASave)
{
    StoreValues({kLongest, u"b|"});
    CUrlHistory history;
    ASSERT_TRUE(history.Load(u"URL_History"));
    ASSERT_TRUE(history.Save());
    // With a bar this value would have 130 characters and be skipped by the next load, so it is
    // saved without one.
    EXPECT_EQ(StoredValue(0).toString(), CString(kLongest).ToQString());
    EXPECT_EQ(StoredValue(1).toString(), QStringLiteral("b|"));
    EXPECT_EQ(Reloaded(), (Entries{{kLongest, u""}, {u"b", u""}}));
}

TEST_F(UrlHistoryTest, SectionsAreKeptApart)
{
    CUrlHistory first;
    ASSERT_TRUE(first.Load(u"URL_History"));
    AddTyped(first, u"http://a.example/");
    CUrlHistory second;
    ASSERT_TRUE(second.Load(u"Other"));
    EXPECT_TRUE(second.Entries().empty());
    AddTyped(second, u"http://b.example/");
    // The section name serves twice, as the group and as the start of each value's name.
    EXPECT_EQ(Store().value("Other/Other0").toString(), QStringLiteral("http://b.example/|"));
    EXPECT_EQ(Reloaded(), (Entries{{u"http://a.example/", u""}}));
}

TEST_F(UrlHistoryTest, WithoutAStoreTheHistoryStartsEmptyAndSavesNothing)
{
    StoreValues({u"a|"});
    // Without the host's names there is no store to open. Load reports that, but the history still
    // works in memory, so the Add below returns 0.
    SetHostApplicationNames(CString(), CString());
    CUrlHistory history;
    EXPECT_FALSE(history.Load(u"URL_History"));
    EXPECT_TRUE(history.Entries().empty());
    EXPECT_EQ(AddTyped(history, u"http://b.example/"), 0);
    // The names must be back before reloading, or there would be no store to read; the old \"a|\"
    // shows that the Add wrote nothing.
    SetHostApplicationNames(kRegistryKey, kProfile);
    EXPECT_EQ(Reloaded(), (Entries{{u"a", u""}}));
}

TEST_F(UrlHistoryTest, AFailedReloadLeavesTheEarlierSectionAlone)
{
    StoreValues({u"a|", u"b|"});
    CUrlHistory history;
    ASSERT_TRUE(history.Load(u"URL_History"));
    // A failed Load must empty the list and also let go of the earlier section. Otherwise the next
    // Add would save its single entry over \"a|\" at index 0.
    EXPECT_FALSE(history.Load(CString()));
    EXPECT_TRUE(history.Entries().empty());
    AddTyped(history, u"http://c.example/");
    EXPECT_EQ(Reloaded(), (Entries{{u"a", u""}, {u"b", u""}}));
}

// The picker's profile value lives in the same file as the history.
TEST_F(UrlHistoryTest, TheProfileValueWrittenMeanwhileSurvivesASave)
{
    CUrlHistory history;
    ASSERT_TRUE(history.Load(u"URL_History"));
    // Written after the history was loaded, so a save that put back the file as it stood at
    // loading would lose this value.
    ASSERT_TRUE(WriteProfileString(u"Settings", u"LastExpanded", u"Docs"));
    AddTyped(history, u"http://a.example/");
    EXPECT_EQ(GetProfileString(u"Settings", u"LastExpanded", CString()), u"Docs");
    EXPECT_EQ(Reloaded(), (Entries{{u"http://a.example/", u""}}));
    // Reads the raw file, since the settings calls above could answer from values held in memory.
    QFile file(StoreFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray onDisk = file.readAll();
    EXPECT_TRUE(onDisk.contains("LastExpanded=Docs")) << onDisk.constData();
    EXPECT_TRUE(onDisk.contains("URL_History0=http://a.example/|")) << onDisk.constData();
}

TEST_F(UrlHistoryTest, AStoreOfAThousandValuesLoadsSixteenAndIsCutToThemOnSaving)
{
    {
        QSettings store = Store();
        for (int i = 0; i < 1000; ++i)
            store.setValue(QStringLiteral("URL_History/URL_History%1").arg(i), QString::fromStdString(Address(i) + "|"));
        // \"0999\" has a leading zero and so is not a number the history would write; the cut must
        // go by exact names and spare it, like \"Other\".
        store.setValue("URL_History/URL_History0999", "not an index of ours|");
        store.setValue("URL_History/Other", "kept|");
    }
    CUrlHistory history;
    ASSERT_TRUE(history.Load(u"URL_History"));
    Entries sixteen;
    for (int i = 0; i < 16; ++i)
        sixteen.push_back({CString::FromUtf8(Address(i)), CString()});
    EXPECT_EQ(history.Entries(), sixteen);

    // The list is full with addresses 0 to 15, so address 0 drops out and the new one takes index
    // 15.
    EXPECT_EQ(AddTyped(history, u"http://new.example/"), 15);
    sixteen.erase(sixteen.begin());
    sixteen.push_back({u"http://new.example/", CString()});
    EXPECT_EQ(Reloaded(), sixteen);
    QSettings store = Store();
    store.beginGroup("URL_History");
    QStringList expectedNames = {"Other", "URL_History0999"};
    for (int i = 0; i < 16; ++i)
        expectedNames.append(QStringLiteral("URL_History%1").arg(i));
    QStringList names = store.childKeys();
    names.sort();
    expectedNames.sort();
    // Indexes 16 to 999 are gone. Only values past the sixteen-entry limit are cut, which is why a
    // stray one at index 5 survives in the test of higher indexes.
    EXPECT_EQ(names, expectedNames);
}

TEST_F(UrlHistoryTest, ASaveThatFailsIsReported)
{
    CUrlHistory history;
    ASSERT_TRUE(history.Load(u"URL_History"));
    // A file where the store's folder was: the store cannot be written any more.
    ASSERT_TRUE(QDir(m_StoreDir.filePath("QuiltaneTests")).removeRecursively());
    // A plain file under the folder's name keeps the folder from being created again, so the
    // settings file has nowhere to go.
    QFile blocker(m_StoreDir.filePath("QuiltaneTests"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    ::testing::internal::CaptureStderr();
    // The index is still 0: Add tells where the entry stands in memory, and the failed save shows
    // only in the message on stderr.
    EXPECT_EQ(AddTyped(history, u"http://a.example/"), 0);
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("quiltane: error: the address history could not be saved to " + StoreFile().toStdString()),
              std::string::npos)
        << errors;

    ::testing::internal::CaptureStderr();
    // A history that was never loaded has no section to save to. Save returns false but stays
    // silent, unlike a write that was tried and failed.
    EXPECT_FALSE(CUrlHistory().Save());
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "a history without a store says nothing";
}
}
