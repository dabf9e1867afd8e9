// An object's archive record as values, item by item after the record table
// (core/ObjectRecord.h): decoded from the bytes Serialize stores, and encoded
// back into bytes that Serialize loads. The driver never reads the object's
// fields; it only reads and writes its record.
#pragma once

#include "core/ObjectRecord.h"
#include "platform/CString.h"

#include <array>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <variant>
#include <vector>

// One item: an int32 or a colour (0 to 4294967295) as a 64-bit integer, a
// string, or a string list. The slide list item holds monostate; its slides
// are kept beside the items.
using RecordField = std::variant<std::monostate, std::int64_t, CString, std::vector<CString>>;

struct SlideValues {
    std::array<RecordField, kSlideRecordItems.size()> fields;
};

struct ObjectValues {
    std::array<RecordField, kObjectRecordItems.size()> fields;
    std::vector<SlideValues> slides;
};

// A record that cannot be decoded; the text says why.
class RecordError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Decodes a whole record; throws RecordError when it is damaged, cut short,
// or followed by more bytes.
ObjectValues DecodeRecord(const std::vector<std::uint8_t>& bytes);

// Every image entry of a record, slide by slide in list order, handed to
// visit as it is read (the text is valid during the call only). Reads
// nothing else into memory; throws RecordError where DecodeRecord would.
void ForEachImageEntry(const std::vector<std::uint8_t>& bytes, const std::function<void(const CString&)>& visit);

// The same walk, handing visit each entry's slide (from 0) as well.
void ForEachSlideImage(const std::vector<std::uint8_t>& bytes,
                       const std::function<void(std::size_t slide, const CString&)>& visit);

// The object's id (m_ID, the first item after the version) in a record,
// read without decoding the rest; throws RecordError when it is cut short.
std::int32_t DecodeRecordId(const std::vector<std::uint8_t>& bytes);

// The record bytes of values, with the version number 100 first.
std::vector<std::uint8_t> EncodeRecord(const ObjectValues& values);

// A slide as the plug-in creates one: layout 0, 3 columns, 3 rows, spacing
// 10, empty texts and no images.
SlideValues DefaultSlideValues();

// Index of the first item of the table called name, or -1.
template <std::size_t N> int RecordItemIndex(const std::array<RecordItem, N>& table, std::string_view name)
{
    for (std::size_t i = 0; i < N; ++i)
        if (table[i].name == name)
            return int(i);
    return -1;
}
