// An object's record as JSON: exact key set, faithful texts, and input
// errors that name the key and change nothing.
#include "driver/ObjectJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {
// Gives each number and colour its own position in the record as value, so that two fields mixed
// up by the code under test show as a difference. The tests rely on these values: m_ID is 0,
// m_Interval 1 and m_PrevAlignV 38.
ObjectValues Base()
{
    ObjectValues values;
    for (std::size_t i = 0; i < kObjectRecordItems.size(); ++i) {
        switch (kObjectRecordItems[i].encoding) {
        case RecordEncoding::Int32:
        case RecordEncoding::Colour: values.fields[i] = std::int64_t(i); break;
        case RecordEncoding::String: values.fields[i] = CString(u"text"); break;
        case RecordEncoding::StringList: values.fields[i] = std::vector<CString>{}; break;
        // Slides are kept in values.slides and not in the field itself, so this item is left as it
        // was constructed.
        case RecordEncoding::SlideList: break;
        }
    }
    // Both m_NavSize items hold the same value, as in every stored record.
    const std::size_t navSize = std::size_t(RecordItemIndex(kObjectRecordItems, "m_NavSize"));
    // JSON has room for one m_NavSize only, and reading it sets both items. With two different
    // values, an object could not come back equal from export and import.
    values.fields[navSize + 1] = values.fields[navSize];
    values.slides.assign(2, DefaultSlideValues());
    return values;
}

// Finds a field by its saved name, which must be one of the record's names, as the index is used
// without a test. For m_NavSize it gives the first of the two items.
RecordField& Field(ObjectValues& values, std::string_view name)
{
    return values.fields[std::size_t(RecordItemIndex(kObjectRecordItems, name))];
}

RecordField& SlideField(SlideValues& slide, std::string_view name)
{
    return slide.fields[std::size_t(RecordItemIndex(kSlideRecordItems, name))];
}

bool Equal(const ObjectValues& a, const ObjectValues& b)
{
    // The slide counts are compared first, so that the loop can use an index of a in b.
    if (a.fields != b.fields || a.slides.size() != b.slides.size())
        return false;
    for (std::size_t i = 0; i < a.slides.size(); ++i)
        if (a.slides[i].fields != b.slides[i].fields)
            return false;
    return true;
}

TEST(DriverObjectJson, ExportHasEverySavedNameOnceInRecordOrder)
{
    ObjectValues values = Base();
    const std::size_t navSize = std::size_t(RecordItemIndex(kObjectRecordItems, "m_NavSize"));
    // Only the second item changes; the first keeps its position as value, so the exported number
    // shows which of the two was taken.
    values.fields[navSize + 1] = std::int64_t(29);
    const std::string json = ObjectToJson(values);
    const QJsonObject object = QJsonDocument::fromJson(QByteArray::fromStdString(json)).object();
    EXPECT_EQ(object.size(), 38);  // 39 items, m_NavSize twice
    // The start and the end are compared as text, because a parsed QJsonObject no longer tells in
    // which order the keys were written.
    EXPECT_TRUE(json.starts_with("{\n  \"m_ID\": 0,\n  \"m_Interval\": 1,\n")) << json;
    EXPECT_TRUE(json.ends_with("  \"m_PrevAlignV\": 38\n}\n")) << json;
    // The later m_NavSize is the value the object keeps.
    EXPECT_EQ(object.value("m_NavSize").toInt(), 29);
    EXPECT_EQ(object.value("m_Slides").toArray().at(0).toObject().keys().size(), 9);
}

TEST(DriverObjectJson, TextsSurviveExportAndImport)
{
    ObjectValues values = Base();
    SlideField(values.slides[0], "m_Title") = CString(u"Καλημέρα \U0001F600 \"quoted\" back\\slash\r\n\t\x01");
    // A lone surrogate has no UTF-8 form; the JSON escape carries it.
    SlideField(values.slides[1], "m_Images") = std::vector<CString>{CString(u"a|b"), CString(std::u16string(1, u'\xD800'))};
    // The highest colour and the lowest 32-bit integer: a colour read as a signed number, or a
    // number that lost its sign, would not come back equal.
    Field(values, "m_BorderColor") = std::int64_t(4294967295);
    Field(values, "m_ID") = std::int64_t(-2147483648LL);

    ObjectValues back = Base();
    // Without slides of its own, the target can only get the two slides from the JSON.
    back.slides.clear();
    ApplyJson(QByteArray::fromStdString(ObjectToJson(values)), back);
    EXPECT_TRUE(Equal(back, values));
}

TEST(DriverObjectJson, KeysLeftOutKeepTheirValues)
{
    ObjectValues values = Base();
    // A given m_Slides replaces the whole list: the two slides of Base become one, and the keys
    // left out of that slide take the values of a new slide, not those of the slide that stood
    // there before.
    ApplyJson(R"({"m_Padding": 3, "m_Slides": [{"m_Title": "only"}]})", values);

    ObjectValues expected = Base();
    Field(expected, "m_Padding") = std::int64_t(3);
    expected.slides.assign(1, DefaultSlideValues());
    SlideField(expected.slides[0], "m_Title") = CString(u"only");
    EXPECT_TRUE(Equal(values, expected));

    ObjectValues untouched = Base();
    // An empty object is valid input and leaves everything alone, the slides included.
    ApplyJson("{}", untouched);
    EXPECT_TRUE(Equal(untouched, Base()));
}

TEST(DriverObjectJson, SettingNavSizeSetsBothItsItems)
{
    ObjectValues values = Base();
    ApplyJson(R"({"m_NavSize": 48})", values);
    // The two items lie next to each other in the record, so the second is found at the first
    // one's index plus 1.
    const int first = RecordItemIndex(kObjectRecordItems, "m_NavSize");
    EXPECT_EQ(std::get<std::int64_t>(values.fields[std::size_t(first)]), 48);
    EXPECT_EQ(std::get<std::int64_t>(values.fields[std::size_t(first) + 1]), 48);
}

TEST(DriverObjectJson, BadInputNamesTheKeyAndChangesNothing)
{
    struct Case {
        const char* json;
        const char* message;
    };
    // In the first case a good key stands before the bad one. m_Padding would become 1, which in
    // Base is the value of m_Interval alone, so a value written before the error was found would
    // show in the comparison below. The range cases lie one step outside: 2147483648 is the
    // highest integer plus 1.
    const Case cases[] = {
        {R"({"m_Padding": 1, "m_Colour": 1})", "m_Colour: unknown key"},
        {R"({"m_Slides": [{"m_Layout": 1, "m_Kind": 2}]})", "m_Slides[0].m_Kind: unknown key"},
        {R"({"m_Interval": "3"})", "m_Interval: expected an integer, got a string"},
        {R"({"m_Interval": 2.5})", "m_Interval: expected an integer, got 2.5"},
        {R"({"m_Interval": 2147483648})", "m_Interval: 2147483648 is outside -2147483648 to 2147483647"},
        {R"({"m_Interval": -2147483649})", "m_Interval: -2147483649 is outside -2147483648 to 2147483647"},
        {R"({"m_TextColor": -1})", "m_TextColor: -1 is outside 0 to 4294967295"},
        {R"({"m_TextColor": 4294967296})", "m_TextColor: 4294967296 is outside 0 to 4294967295"},
        {R"({"m_FontFamily": null})", "m_FontFamily: expected a string, got null"},
        {R"({"m_StringList": ["a", 1]})", "m_StringList[1]: expected a string, got a number"},
        {R"({"m_Slides": {}})", "m_Slides: expected an array of slides, got an object"},
        {R"({"m_Slides": [{}, 3]})", "m_Slides[1]: expected an object, got a number"},
        {R"({"m_Slides": [{"m_Images": "a.jpg"}]})", "m_Slides[0].m_Images: expected an array of strings, got a string"},
        {R"([1, 2])", "expected a JSON object of the object's fields"},
        {"{\n  \"m_Padding\": 1,\n  oops\n}", "bad JSON at line 3, column 4: unterminated object"},
    };
    for (const Case& c : cases) {
        ObjectValues values = Base();
        try {
            ApplyJson(c.json, values);
            // Reached only if nothing was thrown. It records the failure and goes on, so that the
            // remaining cases still run.
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const JsonInputError& error) {
            EXPECT_STREQ(error.what(), c.message) << c.json;
        }
        // Compared after the exception, since the caller's object must be whole again or never
        // touched.
        EXPECT_TRUE(Equal(values, Base())) << c.json;
    }
}
}
