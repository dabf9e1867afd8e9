#include "platform/CArchive.h"

#include "platform/CStringArray.h"

#include <cstring>
#include <limits>

namespace {
// Windows-1252 code points of bytes 0x80 to 0x9F; the five bytes the code page
// leaves undefined map to the C1 control of the same value, as the system's
// conversion does. Every other byte is its own code point.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char16_t FromCp1252(std::uint8_t byte)
{
    return byte >= 0x80 && byte < 0xA0 ? kCp1252High[byte - 0x80] : char16_t(byte);
}

template <typename T> void PutLittleEndian(CArchive& ar, T value)
{
    std::uint8_t bytes[sizeof(T)];
    for (std::size_t i = 0; i < sizeof(T); ++i)
        bytes[i] = std::uint8_t(std::uint64_t(value) >> (8 * i));
    ar.Write(bytes, sizeof(T));
}

template <typename T> T GetLittleEndian(CArchive& ar)
{
    std::uint8_t bytes[sizeof(T)];
    ar.Read(bytes, sizeof(T));
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
        value |= std::uint64_t(bytes[i]) << (8 * i);
    return T(value);
}
}

const char* CArchiveException::what() const noexcept
{
    switch (m_cause) {
    case endOfFile: return "unexpected end of archive data";
    case readOnly: return "archive is not storing";
    case writeOnly: return "archive is not loading";
    case badIndex: return "bad index in archive";
    case badClass: return "bad class in archive";
    case badSchema: return "bad schema in archive";
    default: return "archive error";
    }
}

CArchive::CArchive(std::vector<std::uint8_t>& buffer, Mode mode) : m_buffer(buffer), m_mode(mode) {}

void CArchive::Write(const void* data, std::size_t size)
{
    if (!IsStoring())
        throw CArchiveException(CArchiveException::readOnly);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    m_buffer.insert(m_buffer.end(), bytes, bytes + size);
}

void CArchive::Read(void* data, std::size_t size)
{
    if (!IsLoading())
        throw CArchiveException(CArchiveException::writeOnly);
    if (size > BytesLeft())
        throw CArchiveException(CArchiveException::endOfFile);
    if (size)
        std::memcpy(data, m_buffer.data() + m_position, size);
    m_position += size;
}

std::size_t CArchive::BytesLeft() const
{
    return IsLoading() ? m_buffer.size() - m_position : 0;
}

void CArchive::WriteCount(std::uint64_t count)
{
    if (count < 0xFFFF) {
        PutLittleEndian<std::uint16_t>(*this, std::uint16_t(count));
        return;
    }
    PutLittleEndian<std::uint16_t>(*this, 0xFFFF);
    if (count < 0xFFFFFFFFu) {
        PutLittleEndian<std::uint32_t>(*this, std::uint32_t(count));
        return;
    }
    PutLittleEndian<std::uint32_t>(*this, 0xFFFFFFFFu);
    PutLittleEndian<std::uint64_t>(*this, count);
}

std::uint64_t CArchive::ReadCount()
{
    const auto word = GetLittleEndian<std::uint16_t>(*this);
    if (word != 0xFFFF)
        return word;
    const auto dword = GetLittleEndian<std::uint32_t>(*this);
    if (dword != 0xFFFFFFFFu)
        return dword;
    return GetLittleEndian<std::uint64_t>(*this);
}

std::uint64_t CArchive::ReadCount(std::size_t minBytesPerElement)
{
    const std::uint64_t count = ReadCount();
    if (minBytesPerElement && count > BytesLeft() / minBytesPerElement)
        throw CArchiveException(CArchiveException::endOfFile);
    return count;
}

CArchive& CArchive::operator<<(std::int32_t value)
{
    PutLittleEndian<std::uint32_t>(*this, std::uint32_t(value));
    return *this;
}

CArchive& CArchive::operator<<(std::uint32_t value)
{
    PutLittleEndian<std::uint32_t>(*this, value);
    return *this;
}

CArchive& CArchive::operator>>(std::int32_t& value)
{
    value = std::int32_t(GetLittleEndian<std::uint32_t>(*this));
    return *this;
}

CArchive& CArchive::operator>>(std::uint32_t& value)
{
    value = GetLittleEndian<std::uint32_t>(*this);
    return *this;
}

CArchive& CArchive::operator<<(const CString& text)
{
    const std::uint64_t length = std::uint64_t(text.GetLength());
    PutLittleEndian<std::uint8_t>(*this, 0xFF);
    PutLittleEndian<std::uint16_t>(*this, 0xFFFE);  // the 16-bit character tag
    if (length < 0xFF) {
        PutLittleEndian<std::uint8_t>(*this, std::uint8_t(length));
    } else if (length < 0xFFFE) {
        PutLittleEndian<std::uint8_t>(*this, 0xFF);
        PutLittleEndian<std::uint16_t>(*this, std::uint16_t(length));
    } else if (length < 0xFFFFFFFFu) {
        PutLittleEndian<std::uint8_t>(*this, 0xFF);
        PutLittleEndian<std::uint16_t>(*this, 0xFFFF);
        PutLittleEndian<std::uint32_t>(*this, std::uint32_t(length));
    } else {
        PutLittleEndian<std::uint8_t>(*this, 0xFF);
        PutLittleEndian<std::uint16_t>(*this, 0xFFFF);
        PutLittleEndian<std::uint32_t>(*this, 0xFFFFFFFFu);
        PutLittleEndian<std::uint64_t>(*this, length);
    }
    // The code units go straight into the buffer, low byte first.
    const std::size_t start = m_buffer.size();
    m_buffer.resize(start + std::size_t(length) * 2);
    std::uint8_t* out = m_buffer.data() + start;
    for (const char16_t unit : text.Str()) {
        *out++ = std::uint8_t(unit & 0xFF);
        *out++ = std::uint8_t(unit >> 8);
    }
    return *this;
}

CArchive& CArchive::operator>>(CString& text)
{
    std::size_t charSize = 1;
    std::uint64_t length = GetLittleEndian<std::uint8_t>(*this);
    if (length == 0xFF) {
        std::uint16_t word = GetLittleEndian<std::uint16_t>(*this);
        if (word == 0xFFFE) {
            charSize = 2;
            length = GetLittleEndian<std::uint8_t>(*this);
            if (length == 0xFF)
                word = GetLittleEndian<std::uint16_t>(*this);
        }
        if (length == 0xFF) {
            length = word;
            if (word == 0xFFFF) {
                const auto dword = GetLittleEndian<std::uint32_t>(*this);
                length = dword != 0xFFFFFFFFu ? dword : GetLittleEndian<std::uint64_t>(*this);
            }
        }
    }
    if (length > BytesLeft() / charSize)
        throw CArchiveException(CArchiveException::endOfFile);

    const std::size_t bytes = std::size_t(length) * charSize;
    const std::uint8_t* data = m_buffer.data() + m_position;
    std::u16string units(std::size_t(length), u'\0');
    for (std::size_t i = 0; i < length; ++i)
        units[i] = charSize == 2 ? char16_t(data[2 * i] | (data[2 * i + 1] << 8)) : FromCp1252(data[i]);
    m_position += bytes;
    text = CString(std::move(units));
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
    const std::uint64_t count = ReadCount(1);  // every string takes at least one byte
    if (count > std::uint64_t(std::numeric_limits<int>::max()))
        throw CArchiveException(CArchiveException::endOfFile);
    list.SetSize(int(count));
    for (int i = 0; i < list.GetSize(); ++i)
        *this >> list.ElementAt(i);
}
