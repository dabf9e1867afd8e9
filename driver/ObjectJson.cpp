/*
 * Turns an object's values into JSON text and JSON text back into values. Both directions are
 * driven by the tables kObjectRecordItems and kSlideRecordItems, where entry i gives the name and
 * encoding of fields[i], so a table and its field array must stay in step. Writing builds the text
 * by hand in table order. Reading lets Qt parse the text, then checks each key's type and range
 * and names the full path of a bad one. Slides are kept apart from the other fields and have their
 * own functions on both sides.
 */
#include "driver/ObjectJson.h"

#include "driver/JsonDuplicates.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <cmath>
#include <cstdio>
#include <limits>

namespace {
// ----------------------------------------------------------------- writing

void AppendJsonString(std::string& out, const std::u16string& text)
{
    out += '"';
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        char escape[8];
        // Inside the switch, continue moves on to the next character of the loop, so only
        // characters without a short escape get past it.
        switch (c) {
        case u'"': out += "\\\""; continue;
        case u'\\': out += "\\\\"; continue;
        case u'\b': out += "\\b"; continue;
        case u'\f': out += "\\f"; continue;
        case u'\n': out += "\\n"; continue;
        case u'\r': out += "\\r"; continue;
        case u'\t': out += "\\t"; continue;
        default: break;
        }
        const bool high = c >= 0xD800 && c <= 0xDBFF;
        const bool low = c >= 0xDC00 && c <= 0xDFFF;
        // A surrogate pair is converted as one character, since neither half has a UTF-8 form
        // alone: D83D followed by DE00 becomes one four-byte sequence. The extra step of i skips
        // the second half.
        if (high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            out += CString(std::u16string(text.substr(i, 2))).ToUtf8();
            ++i;
        } else if (c < 0x20 || high || low) {
            // A lone surrogate has no UTF-8 form; the escape keeps it exactly.
            std::snprintf(escape, sizeof escape, "\\u%04X", unsigned(c));
            out += escape;
        } else {
            out += CString(std::u16string(1, c)).ToUtf8();
        }
    }
    out += '"';
}

void AppendIndent(std::string& out, int level)
{
    out.append(std::size_t(level) * 2, ' ');
}

// level is the depth of the line on which the list opens: entries go one level deeper and the
// closing bracket returns to level.
void AppendStringList(std::string& out, const std::vector<CString>& list, int level)
{
    if (list.empty()) {
        out += "[]";
        return;
    }
    out += "[\n";
    for (std::size_t i = 0; i < list.size(); ++i) {
        AppendIndent(out, level + 1);
        AppendJsonString(out, list[i].Str());
        out += i + 1 < list.size() ? ",\n" : "\n";
    }
    AppendIndent(out, level);
    out += ']';
}

// Writes whichever type the field holds. The slide list is not among them; ObjectToJson sends it
// to AppendSlides.
void AppendField(std::string& out, const RecordField& field, int level)
{
    if (const auto* number = std::get_if<std::int64_t>(&field))
        out += std::to_string(*number);
    else if (const auto* text = std::get_if<CString>(&field))
        AppendJsonString(out, text->Str());
    else if (const auto* list = std::get_if<std::vector<CString>>(&field))
        AppendStringList(out, *list, level);
}

// The value kept for a name that the record holds twice is the later one,
// as loading keeps the later one.
template <std::size_t N>
const RecordField& KeptField(const std::array<RecordItem, N>& table, const std::array<RecordField, N>& fields,
                             std::size_t index)
{
    // If a name stands at entries 4 and 5, asking for entry 4 returns fields[5].
    std::size_t kept = index;
    for (std::size_t i = index + 1; i < N; ++i)
        if (table[i].name == table[index].name)
            kept = i;
    return fields[kept];
}

// Unlike ObjectToJson, this writes every table entry, so a slide item's name must occur once in
// the table; a repeated key would be refused when the text is read back. Names are written without
// escaping and so must not need any.
void AppendSlide(std::string& out, const SlideValues& slide, int level)
{
    out += "{\n";
    for (std::size_t i = 0; i < kSlideRecordItems.size(); ++i) {
        AppendIndent(out, level + 1);
        out += '"';
        out += kSlideRecordItems[i].name;
        out += "\": ";
        AppendField(out, slide.fields[i], level + 1);
        out += i + 1 < kSlideRecordItems.size() ? ",\n" : "\n";
    }
    AppendIndent(out, level);
    out += '}';
}

// Called with level 1, this puts each slide's braces at 4 spaces, its keys at 6 and the entries of
// its string lists at 8.
void AppendSlides(std::string& out, const std::vector<SlideValues>& slides, int level)
{
    if (slides.empty()) {
        out += "[]";
        return;
    }
    out += "[\n";
    for (std::size_t i = 0; i < slides.size(); ++i) {
        AppendIndent(out, level + 1);
        AppendSlide(out, slides[i], level + 1);
        out += i + 1 < slides.size() ? ",\n" : "\n";
    }
    AppendIndent(out, level);
    out += ']';
}

// ----------------------------------------------------------------- reading

std::string TypeName(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Null: return "null";
    case QJsonValue::Bool: return "true or false";
    case QJsonValue::Double: return "a number";
    case QJsonValue::String: return "a string";
    case QJsonValue::Array: return "an array";
    case QJsonValue::Object: return "an object";
    default: return "nothing";
    }
}

[[noreturn]] void WrongType(const std::string& key, const char* expected, const QJsonValue& value)
{
    throw JsonInputError(key + ": expected " + expected + ", got " + TypeName(value));
}

// Accepts a number by its value, not its spelling: 3.0 and 3e0 pass, 2.5 does not. JSON numbers
// arrive as doubles, which hold the 32-bit limits used here exactly. The range test must come
// before the cast, because converting a double that does not fit the integer type is undefined.
std::int64_t ReadInteger(const std::string& key, const QJsonValue& value, std::int64_t low, std::int64_t high)
{
    if (!value.isDouble())
        WrongType(key, "an integer", value);
    const double number = value.toDouble();
    if (std::trunc(number) != number)
        throw JsonInputError(key + ": expected an integer, got " + QString::number(number, 'g', 17).toStdString());
    if (number < double(low) || number > double(high))
        throw JsonInputError(key + ": " + QString::number(number, 'g', 17).toStdString() + " is outside " +
                             std::to_string(low) + " to " + std::to_string(high));
    return std::int64_t(number);
}

CString ReadString(const std::string& key, const QJsonValue& value)
{
    if (!value.isString())
        WrongType(key, "a string", value);
    return CString::FromQString(value.toString());
}

std::vector<CString> ReadStringList(const std::string& key, const QJsonValue& value)
{
    if (!value.isArray())
        WrongType(key, "an array of strings", value);
    const QJsonArray array = value.toArray();
    std::vector<CString> list;
    list.reserve(std::size_t(array.size()));
    // The index becomes part of the key, so an error names the very entry, such as key[2] for the
    // third.
    for (qsizetype i = 0; i < array.size(); ++i)
        list.push_back(ReadString(key + "[" + std::to_string(i) + "]", array.at(i)));
    return list;
}

RecordField ReadField(const std::string& key, RecordEncoding encoding, const QJsonValue& value)
{
    switch (encoding) {
    case RecordEncoding::Int32:
        return ReadInteger(key, value, std::numeric_limits<std::int32_t>::min(),
                           std::numeric_limits<std::int32_t>::max());
    case RecordEncoding::Colour: return ReadInteger(key, value, 0, std::numeric_limits<std::uint32_t>::max());
    case RecordEncoding::String: return ReadString(key, value);
    case RecordEncoding::StringList: return ReadStringList(key, value);
    // ApplyJson hands m_Slides to ReadSlides before it tries SetFields, so the slide list is not
    // read here.
    case RecordEncoding::SlideList: break;
    }
    return std::monostate{};
}

// Sets every item of the table called key (m_NavSize is two items).
template <std::size_t N>
bool SetFields(const std::array<RecordItem, N>& table, std::array<RecordField, N>& fields, const QString& key,
               const std::string& shownKey, const QJsonValue& value)
{
    // key is matched against the table, while shownKey serves only the messages: for a slide they
    // may be m_Title and m_Slides[2].m_Title. The loop does not stop at the first match, so every
    // entry of that name gets the value. A false result means that the key is unknown.
    bool found = false;
    const std::string name = key.toStdString();
    for (std::size_t i = 0; i < N; ++i) {
        if (table[i].name != name)
            continue;
        fields[i] = ReadField(shownKey, table[i].encoding, value);
        found = true;
    }
    return found;
}

[[noreturn]] void UnknownKey(const std::string& shownKey)
{
    throw JsonInputError(shownKey + ": unknown key");
}

SlideValues ReadSlide(const std::string& key, const QJsonValue& value)
{
    if (!value.isObject())
        WrongType(key, "an object", value);
    SlideValues slide = DefaultSlideValues();
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string shownKey = key + "." + it.key().toStdString();
        if (!SetFields(kSlideRecordItems, slide.fields, it.key(), shownKey, it.value()))
            UnknownKey(shownKey);
    }
    return slide;
}

std::vector<SlideValues> ReadSlides(const std::string& key, const QJsonValue& value)
{
    if (!value.isArray())
        WrongType(key, "an array of slides", value);
    const QJsonArray array = value.toArray();
    std::vector<SlideValues> slides;
    slides.reserve(std::size_t(array.size()));
    for (qsizetype i = 0; i < array.size(); ++i)
        slides.push_back(ReadSlide(key + "[" + std::to_string(i) + "]", array.at(i)));
    return slides;
}

// Line and column (from 1) of a byte offset, for parse errors.
std::string Position(const QByteArray& text, qsizetype offset)
{
    int line = 1;
    int column = 1;
    for (qsizetype i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else if ((text[i] & 0xC0) != 0x80) {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}
}

std::string ObjectToJson(const ObjectValues& values)
{
    std::string out = "{\n";
    bool first = true;
    for (std::size_t i = 0; i < kObjectRecordItems.size(); ++i) {
        const RecordItem& item = kObjectRecordItems[i];
        // RecordItemIndex finds a name's first entry, so a later entry of the same name is passed
        // over here, and KeptField supplies its value at the first one.
        if (RecordItemIndex(kObjectRecordItems, item.name) != int(i))
            continue;  // a name given twice is written once
        // The comma goes before each key but the first. Entries can be skipped, so the index
        // cannot tell which written key is the last.
        if (!first)
            out += ",\n";
        first = false;
        AppendIndent(out, 1);
        out += '"';
        out += item.name;
        out += "\": ";
        if (item.encoding == RecordEncoding::SlideList)
            AppendSlides(out, values.slides, 1);
        else
            AppendField(out, KeptField(kObjectRecordItems, values.fields, i), 1);
    }
    out += "\n}\n";
    return out;
}

void ApplyJson(const QByteArray& json, ObjectValues& values)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        throw JsonInputError("bad JSON at " + Position(json, parseError.offset) + ": " +
                             parseError.errorString().toStdString());
    if (!document.isObject())
        throw JsonInputError("expected a JSON object of the object's fields");
    // Must follow the parse, as FirstDuplicateKey needs text that parses, and must use the raw
    // text, as the parsed object no longer shows that a key was repeated.
    if (const std::optional<std::string> key = FirstDuplicateKey(json))
        throw JsonInputError(*key + ": given twice");

    // All changes go into a copy. A bad key found halfway throws out of the loop below and leaves
    // the caller's values as they were.
    ObjectValues result = values;
    const QJsonObject object = document.object();
    // The index is used below without a check, so m_Slides has to stay in kObjectRecordItems.
    const int slidesIndex = RecordItemIndex(kObjectRecordItems, "m_Slides");
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string key = it.key().toStdString();
        if (key == kObjectRecordItems[std::size_t(slidesIndex)].name)
            result.slides = ReadSlides(key, it.value());
        else if (!SetFields(kObjectRecordItems, result.fields, it.key(), key, it.value()))
            UnknownKey(key);
    }
    values = std::move(result);
}
