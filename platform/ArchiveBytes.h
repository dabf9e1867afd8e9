// The archive's byte encodings (see CArchive.h) over plain memory, inline so
// that a record is written and read without a call into the platform
// library for every field: ArchiveSize adds up what a record takes,
// ArchiveWriter fills memory sized that way, ArchiveReader reads with every
// field checked against the end of the data. CArchive's own operators use
// the same code, so there is one definition of each encoding.
#pragma once

#include "CArchive.h"
#include "CString.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace archive_bytes {
// Windows-1252 code points of bytes 0x80 to 0x9F; the five bytes the code page
// leaves undefined map to the C1 control of the same value, as the system's
// conversion does. Every other byte is its own code point.
inline constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

inline char16_t FromCp1252(std::uint8_t byte)
{
    return byte >= 0x80 && byte < 0xA0 ? kCp1252High[byte - 0x80] : char16_t(byte);
}

inline constexpr bool kLittleEndian = std::endian::native == std::endian::little;

// Bytes of a count and of a 16-bit string's header and text.
inline std::size_t CountBytes(std::uint64_t count)
{
    return count < 0xFFFF ? 2 : count < 0xFFFFFFFFu ? 6 : 14;
}

inline std::size_t StringBytes(std::size_t length)
{
    const std::size_t prefix = length < 0xFF ? 1 : length < 0xFFFE ? 3 : length < 0xFFFFFFFFu ? 7 : 15;
    return 3 + prefix + 2 * length;
}
}

// Adds up the bytes of the items given to it.
class ArchiveSize {
public:
    void Int32() { m_bytes += 4; }
    void Count(std::uint64_t count) { m_bytes += archive_bytes::CountBytes(count); }
    void String(const CString& text) { m_bytes += archive_bytes::StringBytes(text.Str().size()); }
    std::size_t Bytes() const { return m_bytes; }

private:
    std::size_t m_bytes = 0;
};

// Writes items into memory that ArchiveSize has measured; never checks room.
class ArchiveWriter {
public:
    explicit ArchiveWriter(std::uint8_t* out) : m_out(out) {}

    template <typename T> void Put(T value)
    {
        if constexpr (archive_bytes::kLittleEndian) {
            std::memcpy(m_out, &value, sizeof(T));
            m_out += sizeof(T);
        } else {
            for (std::size_t i = 0; i < sizeof(T); ++i)
                *m_out++ = std::uint8_t(std::uint64_t(value) >> (8 * i));
        }
    }

    void Int32(std::int32_t value) { Put(std::uint32_t(value)); }
    void UInt32(std::uint32_t value) { Put(value); }

    void Count(std::uint64_t count)
    {
        if (count < 0xFFFF) {
            Put(std::uint16_t(count));
            return;
        }
        Put(std::uint16_t(0xFFFF));
        if (count < 0xFFFFFFFFu) {
            Put(std::uint32_t(count));
            return;
        }
        Put(std::uint32_t(0xFFFFFFFFu));
        Put(count);
    }

    void String(const CString& text)
    {
        const std::u16string& units = text.Str();
        StringHeader(units.size());
        Units(units.data(), units.size());
    }

    // The 16-bit tag and the length in characters of a string whose code
    // units follow.
    void StringHeader(std::uint64_t length)
    {
        Put(std::uint8_t(0xFF));
        Put(std::uint16_t(0xFFFE));  // the 16-bit character tag
        if (length < 0xFF) {
            Put(std::uint8_t(length));
        } else if (length < 0xFFFE) {
            Put(std::uint8_t(0xFF));
            Put(std::uint16_t(length));
        } else if (length < 0xFFFFFFFFu) {
            Put(std::uint8_t(0xFF));
            Put(std::uint16_t(0xFFFF));
            Put(std::uint32_t(length));
        } else {
            Put(std::uint8_t(0xFF));
            Put(std::uint16_t(0xFFFF));
            Put(std::uint32_t(0xFFFFFFFFu));
            Put(length);
        }
    }

    // Code units, low byte first.
    void Units(const char16_t* units, std::size_t count)
    {
        if constexpr (archive_bytes::kLittleEndian) {
            if (count)
                std::memcpy(m_out, units, count * 2);
            m_out += count * 2;
        } else {
            for (std::size_t i = 0; i < count; ++i)
                Put(std::uint16_t(units[i]));
        }
    }

    std::uint8_t* End() const { return m_out; }

private:
    std::uint8_t* m_out;
};

// Reads items from [data, end); running past the end, or a count or length
// the bytes left could not hold, raises the archive's endOfFile with the
// offset of the item it was reading. data lies dataOffset bytes into the
// archive, so that offsets count from the archive's start.
class ArchiveReader {
public:
    ArchiveReader(const std::uint8_t* data, const std::uint8_t* end, std::size_t dataOffset = 0)
        : m_start(data), m_in(data), m_end(end), m_item(data), m_startOffset(dataOffset)
    {
    }

    std::size_t BytesLeft() const { return std::size_t(m_end - m_in); }
    const std::uint8_t* Position() const { return m_in; }
    // Offset of the next item in the archive.
    std::size_t Offset() const { return m_startOffset + std::size_t(m_in - m_start); }

    // One field; errors name the start of the item it belongs to.
    template <typename T> T Get()
    {
        Need(sizeof(T));
        T value;
        if constexpr (archive_bytes::kLittleEndian) {
            std::memcpy(&value, m_in, sizeof(T));
            m_in += sizeof(T);
        } else {
            std::uint64_t bits = 0;
            for (std::size_t i = 0; i < sizeof(T); ++i)
                bits |= std::uint64_t(*m_in++) << (8 * i);
            value = T(bits);
        }
        return value;
    }

    std::int32_t Int32()
    {
        m_item = m_in;
        return std::int32_t(Get<std::uint32_t>());
    }
    std::uint32_t UInt32()
    {
        m_item = m_in;
        return Get<std::uint32_t>();
    }

    std::uint64_t Count()
    {
        m_item = m_in;
        const auto word = Get<std::uint16_t>();
        if (word != 0xFFFF)
            return word;
        const auto dword = Get<std::uint32_t>();
        if (dword != 0xFFFFFFFFu)
            return dword;
        return Get<std::uint64_t>();
    }

    // A count of elements that each take at least minBytesPerElement bytes.
    std::uint64_t Count(std::size_t minBytesPerElement)
    {
        const std::uint64_t count = Count();
        if (minBytesPerElement && count > BytesLeft() / minBytesPerElement)
            Fail();
        return count;
    }

    // A string in the 16-bit form, or in the 8-bit form as Windows-1252.
    // The text's own storage is reused where it has room.
    void String(CString& text)
    {
        m_item = m_in;
        std::size_t charSize = 1;
        std::uint64_t length = Get<std::uint8_t>();
        if (length == 0xFF) {
            std::uint16_t word = Get<std::uint16_t>();
            if (word == 0xFFFE) {
                charSize = 2;
                length = Get<std::uint8_t>();
                if (length == 0xFF)
                    word = Get<std::uint16_t>();
            }
            if (length == 0xFF) {
                length = word;
                if (word == 0xFFFF) {
                    const auto dword = Get<std::uint32_t>();
                    length = dword != 0xFFFFFFFFu ? dword : Get<std::uint64_t>();
                }
            }
        }
        // charSize is 1 or 2: a shift, not a division for every text.
        if (length > (charSize == 2 ? BytesLeft() / 2 : BytesLeft()))
            Fail();

        std::u16string& units = text.Str();
        if (charSize == 2) {
            if constexpr (archive_bytes::kLittleEndian) {
                // The code units as they lie, without clearing the text
                // first; they lie at an even address unless an 8-bit text
                // of odd length came before.
                if (reinterpret_cast<std::uintptr_t>(m_in) % alignof(char16_t) == 0) {
                    units.assign(reinterpret_cast<const char16_t*>(m_in), std::size_t(length));
                } else {
                    units.resize(std::size_t(length));
                    if (length)
                        std::memcpy(units.data(), m_in, std::size_t(length) * 2);
                }
            } else {
                units.resize(std::size_t(length));
                for (std::size_t i = 0; i < length; ++i)
                    units[i] = char16_t(m_in[2 * i] | (m_in[2 * i + 1] << 8));
            }
        } else {
            units.resize(std::size_t(length));
            for (std::size_t i = 0; i < length; ++i)
                units[i] = archive_bytes::FromCp1252(m_in[i]);
        }
        m_in += std::size_t(length) * charSize;
    }

private:
    void Need(std::size_t bytes)
    {
        if (bytes > BytesLeft())
            Fail();
    }
    // The error names where the item being read begins.
    [[noreturn]] void Fail() const
    {
        throw CArchiveException(CArchiveException::endOfFile, m_startOffset + std::size_t(m_item - m_start));
    }

    const std::uint8_t* m_start;
    const std::uint8_t* m_in;
    const std::uint8_t* m_end;
    const std::uint8_t* m_item;  // start of the item being read
    std::size_t m_startOffset;
};
