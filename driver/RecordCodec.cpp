/*
 * Converts between record bytes and values by walking kObjectRecordItems and, for each slide,
 * kSlideRecordItems. The order of the tables is the order of the bytes, so ReadField, WriteField
 * and the skipping walk in ForEachSlideImage must treat every encoding alike. DecodeRecord builds
 * all values, ForEachSlideImage passes over the same bytes with one string in memory at a time,
 * and DecodeRecordId stops after the first item. Archive errors leave the readers as RecordError.
 */
#include "driver/RecordCodec.h"

#include "core/LayoutItem.h"
#include "platform/ArchiveBytes.h"
#include "platform/CArchive.h"

#include <string>

namespace {
RecordField ReadField(CArchive& ar, RecordEncoding encoding)
{
    switch (encoding) {
    case RecordEncoding::Int32: {
        std::int32_t value = 0;
        ar >> value;
        return std::int64_t(value);
    }
    case RecordEncoding::Colour: {
        // Read unsigned so that the 64-bit value stays positive: FFFFFFFF becomes 4294967295, not
        // -1.
        std::uint32_t value = 0;
        ar >> value;
        return std::int64_t(value);
    }
    case RecordEncoding::String: {
        CString text;
        ar >> text;
        return text;
    }
    case RecordEncoding::StringList: {
        // The whole list is allocated from the count, before any of its strings is read.
        std::vector<CString> list(std::size_t(ar.ReadCount(kMinStringBytes)));
        for (CString& text : list)
            ar >> text;
        return list;
    }
    // The callers walk the slides themselves, because these lie beside the fields; the item's own
    // field stays monostate.
    case RecordEncoding::SlideList: break;
    }
    return std::monostate{};
}

// The field must hold the alternative that belongs to encoding, otherwise std::get throws
// std::bad_variant_access. Numbers must fit 32 bits, since the casts keep only the low 32:
// 4294967296 would be stored as 0.
void WriteField(CArchive& ar, RecordEncoding encoding, const RecordField& field)
{
    switch (encoding) {
    case RecordEncoding::Int32: ar << std::int32_t(std::get<std::int64_t>(field)); break;
    case RecordEncoding::Colour: ar << std::uint32_t(std::get<std::int64_t>(field)); break;
    case RecordEncoding::String: ar << std::get<CString>(field); break;
    case RecordEncoding::StringList: {
        const auto& list = std::get<std::vector<CString>>(field);
        ar.WriteCount(list.size());
        for (const CString& text : list)
            ar << text;
        break;
    }
    case RecordEncoding::SlideList: break;
    }
}

SlideValues ReadSlide(CArchive& ar)
{
    SlideValues slide;
    for (std::size_t i = 0; i < kSlideRecordItems.size(); ++i)
        slide.fields[i] = ReadField(ar, kSlideRecordItems[i].encoding);
    return slide;
}
}

ObjectValues DecodeRecord(const std::vector<std::uint8_t>& bytes)
{
    std::vector<std::uint8_t> data = bytes;  // the archive reads from a mutable buffer
    CArchive ar(data, CArchive::load);
    ObjectValues values;
    try {
        std::int32_t version = 0;
        ar >> version;  // not checked, as the plug-in does not check it
        for (std::size_t i = 0; i < kObjectRecordItems.size(); ++i) {
            if (kObjectRecordItems[i].encoding != RecordEncoding::SlideList) {
                values.fields[i] = ReadField(ar, kObjectRecordItems[i].encoding);
                continue;
            }
            values.slides.resize(std::size_t(ar.ReadCount(kMinSlideRecordBytes)));
            for (SlideValues& slide : values.slides)
                slide = ReadSlide(ar);
        }
    } catch (const CArchiveException& error) {
        throw RecordError(std::string("damaged record: ") + error.what());
    }
    // Every item of the table has been read by now, so bytes left over mean that the record and
    // the table disagree.
    if (ar.BytesLeft())
        throw RecordError("damaged record: " + std::to_string(ar.BytesLeft()) + " bytes after its end");
    // A name the record holds twice keeps its later value in the plug-in,
    // which then stores that value in both places: so do the values here.
    for (std::size_t i = 0; i < kObjectRecordItems.size(); ++i)
        for (std::size_t later = i + 1; later < kObjectRecordItems.size(); ++later)
            if (kObjectRecordItems[later].name == kObjectRecordItems[i].name)
                values.fields[i] = values.fields[later];
    return values;
}

void ForEachImageEntry(const std::vector<std::uint8_t>& bytes, const std::function<void(const CString&)>& visit)
{
    ForEachSlideImage(bytes, [&visit](std::size_t, const CString& entry) { visit(entry); });
}

// Damage shows only when the walk reaches it, so visit may already have received entries when
// RecordError is thrown. A caller that collects entries must drop them in that case.
void ForEachSlideImage(const std::vector<std::uint8_t>& bytes,
                       const std::function<void(std::size_t slide, const CString&)>& visit)
{
    std::size_t slide = 0;
    ArchiveReader in(bytes.data(), bytes.data() + bytes.size());
    CString text;  // one buffer for every string read
    // Moves past one item. Strings vary in length, so even unwanted ones have to be read to find
    // where the next item starts. The next read overwrites text, so visit has to copy what it
    // wants to keep.
    const auto skip = [&](RecordEncoding encoding, bool images) {
        switch (encoding) {
        case RecordEncoding::Int32:
        // Both kinds take up the same 32 bits, and the value is dropped, so its sign does not
        // matter.
        case RecordEncoding::Colour: in.UInt32(); break;
        case RecordEncoding::String: in.String(text); break;
        case RecordEncoding::StringList:
            for (std::uint64_t n = in.Count(kMinStringBytes); n > 0; --n) {
                in.String(text);
                if (images)
                    visit(slide, text);
            }
            break;
        case RecordEncoding::SlideList: break;
        }
    };
    try {
        in.Int32();  // the version
        for (const RecordItem& item : kObjectRecordItems) {
            if (item.encoding != RecordEncoding::SlideList) {
                skip(item.encoding, false);
                continue;
            }
            // The slide number grows with each slide, not with each image: if slide 0 has no
            // images and slide 1 has two, visit gets 1 and 1.
            for (std::uint64_t n = in.Count(kMinSlideRecordBytes); n > 0; --n, ++slide)
                for (const RecordItem& slideItem : kSlideRecordItems)
                    skip(slideItem.encoding, slideItem.name == "m_Images");
        }
    } catch (const CArchiveException& error) {
        throw RecordError(std::string("damaged record: ") + error.what());
    }
    if (in.BytesLeft())
        throw RecordError("damaged record: " + std::to_string(in.BytesLeft()) + " bytes after its end");
}

std::int32_t DecodeRecordId(const std::vector<std::uint8_t>& bytes)
{
    // Reading two integers finds the id only while m_ID is the table's first item; changing that
    // order stops the build here.
    static_assert(kObjectRecordItems[0].name == "m_ID" && kObjectRecordItems[0].encoding == RecordEncoding::Int32);
    ArchiveReader in(bytes.data(), bytes.data() + bytes.size());
    try {
        in.Int32();  // the version
        // Nothing after the id is looked at, so a returned id does not mean that the rest of the
        // record can be decoded.
        return in.Int32();
    } catch (const CArchiveException& error) {
        throw RecordError(std::string("damaged record: ") + error.what());
    }
}

// Mirrors DecodeRecord, except that the version is always kRecordVersion, since the values do not
// keep the one that was read. An item whose name occurs twice is written from both its fields.
// DecodeRecord later gives both the second one's value, so a change made to the first field alone
// is lost.
std::vector<std::uint8_t> EncodeRecord(const ObjectValues& values)
{
    std::vector<std::uint8_t> bytes;
    CArchive ar(bytes, CArchive::store);
    ar << std::int32_t(kRecordVersion);
    for (std::size_t i = 0; i < kObjectRecordItems.size(); ++i) {
        if (kObjectRecordItems[i].encoding != RecordEncoding::SlideList) {
            WriteField(ar, kObjectRecordItems[i].encoding, values.fields[i]);
            continue;
        }
        // The count comes from the slides themselves; the field at i is not used for this item.
        ar.WriteCount(values.slides.size());
        for (const SlideValues& slide : values.slides)
            for (std::size_t j = 0; j < kSlideRecordItems.size(); ++j)
                WriteField(ar, kSlideRecordItems[j].encoding, slide.fields[j]);
    }
    return bytes;
}

SlideValues DefaultSlideValues()
{
    SlideValues slide;
    for (std::size_t i = 0; i < kSlideRecordItems.size(); ++i) {
        // Each field needs the alternative of its encoding even when empty, because WriteField
        // cannot store a monostate in its place.
        switch (kSlideRecordItems[i].encoding) {
        case RecordEncoding::Int32:
        case RecordEncoding::Colour: slide.fields[i] = std::int64_t(0); break;
        case RecordEncoding::String: slide.fields[i] = CString(); break;
        case RecordEncoding::StringList: slide.fields[i] = std::vector<CString>(); break;
        case RecordEncoding::SlideList: break;
        }
    }
    // These three replace the zeros set above. The names must stay in the table: RecordItemIndex
    // gives -1 for an unknown one, which as std::size_t lies far outside the array.
    slide.fields[std::size_t(RecordItemIndex(kSlideRecordItems, "m_Columns"))] = std::int64_t(kDefaultSlideColumns);
    slide.fields[std::size_t(RecordItemIndex(kSlideRecordItems, "m_Rows"))] = std::int64_t(kDefaultSlideRows);
    slide.fields[std::size_t(RecordItemIndex(kSlideRecordItems, "m_Spacing"))] = std::int64_t(kDefaultSlideSpacing);
    return slide;
}
