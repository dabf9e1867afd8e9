/*
 * Moves values between a caller's byte vector and program types, appending at its end when storing
 * and advancing m_position through it when loading. Counts, integers and strings go through Store
 * or Load, which lend the archive's memory to ArchiveWriter or ArchiveReader, while Write and Read
 * copy raw bytes. Writing while loading, or reading while storing, raises CArchiveException. Items
 * must be loaded in the order they were stored, since integers and counts carry no type mark.
 */
#include "platform/CArchive.h"

#include "platform/ArchiveBytes.h"
#include "platform/CStringArray.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>

namespace {
const char* CauseText(CArchiveException::Cause cause)
{
    switch (cause) {
    case CArchiveException::endOfFile: return "unexpected end of archive data";
    case CArchiveException::readOnly: return "archive is not storing";
    case CArchiveException::writeOnly: return "archive is not loading";
    case CArchiveException::badIndex: return "bad index in archive";
    case CArchiveException::badClass: return "bad class in archive";
    case CArchiveException::badSchema: return "bad schema in archive";
    default: return "archive error";
    }
}
}

CArchiveException::CArchiveException(Cause cause, std::size_t offset) : m_cause(cause), m_offset(offset)
{
    if (offset == kNoOffset)
        std::snprintf(m_message, sizeof m_message, "%s", CauseText(cause));
    else
        std::snprintf(m_message, sizeof m_message, "%s at byte %zu", CauseText(cause), offset);
}

const char* CArchiveException::what() const noexcept
{
    return m_message;
}

CArchive::CArchive(std::vector<std::uint8_t>& buffer, Mode mode) : m_buffer(buffer), m_mode(mode) {}

void CArchive::Write(const void* data, std::size_t size)
{
    if (!IsStoring())
        throw CArchiveException(CArchiveException::readOnly);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    // data must not point into m_buffer itself, because the insertion may move the vector's
    // storage.
    m_buffer.insert(m_buffer.end(), bytes, bytes + size);
}

void CArchive::Reserve(std::size_t size)
{
    if (!IsStoring())
        throw CArchiveException(CArchiveException::readOnly);
    // Grows as appending would, by doubling at least: a host that stores
    // many small records one after another must not move its data each time.
    const std::size_t needed = m_buffer.size() + size;
    // With capacity 100 and 90 bytes used, asking for 20 reserves 200, while asking for 300
    // reserves 390.
    if (needed > m_buffer.capacity())
        m_buffer.reserve(std::max(needed, 2 * m_buffer.capacity()));
}

void CArchive::Read(void* data, std::size_t size)
{
    if (!IsLoading())
        throw CArchiveException(CArchiveException::writeOnly);
    // Compared with the remainder, not added to m_position, so that a huge size cannot wrap round;
    // on failure neither data nor the position changes.
    if (size > BytesLeft())
        throw CArchiveException(CArchiveException::endOfFile, m_position);
    // An empty vector may return a null pointer, which memcpy must not be given even for zero
    // bytes.
    if (size)
        std::memcpy(data, m_buffer.data() + m_position, size);
    m_position += size;
}

std::size_t CArchive::BytesLeft() const
{
    return IsLoading() ? m_buffer.size() - m_position : 0;
}

std::uint8_t* CArchive::AppendSpace(std::size_t size)
{
    if (!IsStoring())
        throw CArchiveException(CArchiveException::readOnly);
    const std::size_t start = m_buffer.size();
    // May move the storage, so the returned pointer holds only until the buffer next grows.
    m_buffer.resize(start + size);
    return m_buffer.data() + start;
}

const std::uint8_t* CArchive::ReadPosition() const
{
    if (!IsLoading())
        throw CArchiveException(CArchiveException::writeOnly);
    return m_buffer.data() + m_position;
}

const std::uint8_t* CArchive::ReadEnd() const
{
    return m_buffer.data() + m_buffer.size();
}

void CArchive::Skip(std::size_t size)
{
    if (!IsLoading())
        throw CArchiveException(CArchiveException::writeOnly);
    if (size > BytesLeft())
        throw CArchiveException(CArchiveException::endOfFile, m_position);
    m_position += size;
}

namespace {
// Writes one item through the shared encoder, sized first.
template <typename Item> void Store(CArchive& ar, std::size_t bytes, Item&& item)
{
    // bytes must match what item writes: the writer gets no end pointer, and surplus bytes would
    // stay in the data as zeros.
    ArchiveWriter writer(ar.AppendSpace(bytes));
    item(writer);
}

// Reads one item through the shared decoder, then moves the archive past it.
template <typename Item> auto Load(CArchive& ar, Item&& item)
{
    ArchiveReader reader(ar.ReadPosition(), ar.ReadEnd(), ar.Position());
    auto value = item(reader);
    // Reached only when decoding succeeded, so an error leaves the archive at the start of the
    // item. An int32 read at position 10 moves it to 14.
    ar.Skip(std::size_t(reader.Position() - ar.ReadPosition()));
    return value;
}
}

void CArchive::WriteCount(std::uint64_t count)
{
    // 0xFFFE takes 2 bytes but 0xFFFF takes 6, as FF FF announces the wider form.
    Store(*this, archive_bytes::CountBytes(count), [count](ArchiveWriter& out) { out.Count(count); });
}

std::uint64_t CArchive::ReadCount()
{
    return Load(*this, [](ArchiveReader& in) { return in.Count(); });
}

std::uint64_t CArchive::ReadCount(std::size_t minBytesPerElement)
{
    return Load(*this, [minBytesPerElement](ArchiveReader& in) { return in.Count(minBytesPerElement); });
}

CArchive& CArchive::operator<<(std::int32_t value)
{
    Store(*this, 4, [value](ArchiveWriter& out) { out.Int32(value); });
    return *this;
}

CArchive& CArchive::operator<<(std::uint32_t value)
{
    Store(*this, 4, [value](ArchiveWriter& out) { out.UInt32(value); });
    return *this;
}

CArchive& CArchive::operator>>(std::int32_t& value)
{
    value = Load(*this, [](ArchiveReader& in) { return in.Int32(); });
    return *this;
}

CArchive& CArchive::operator>>(std::uint32_t& value)
{
    value = Load(*this, [](ArchiveReader& in) { return in.UInt32(); });
    return *this;
}

CArchive& CArchive::operator<<(const CString& text)
{
    // "abc" takes 10 bytes: 3 for the tag, 1 for the length and 6 for the code units.
    Store(*this, archive_bytes::StringBytes(text.Str().size()), [&text](ArchiveWriter& out) { out.String(text); });
    return *this;
}

CArchive& CArchive::operator>>(CString& text)
{
    // Read into a fresh text: on an error the target keeps what it held.
    CString read;
    Load(*this, [&read](ArchiveReader& in) {
        in.String(read);
        // Load hands back what item returns, which cannot be void; the text itself arrives through
        // read.
        return 0;
    });
    text = std::move(read);
    return *this;
}

void CArchive::SerializeStrings(CStringArray& list)
{
    if (IsStoring()) {
        WriteCount(std::uint64_t(list.GetSize()));
        for (const CString& text : list)
            *this << text;
        return;
    }
    // Kept before ReadCount moves the position, so that the error below points at the count.
    const std::size_t countOffset = m_position;
    const std::uint64_t count = ReadCount(1);  // every string takes at least one byte
    // SetSize is given an int: 2147483648 would not fit in the cast.
    if (count > std::uint64_t(std::numeric_limits<int>::max()))
        throw CArchiveException(CArchiveException::endOfFile, countOffset);
    list.SetSize(int(count));
    for (int i = 0; i < list.GetSize(); ++i)
        *this >> list.ElementAt(i);
}
