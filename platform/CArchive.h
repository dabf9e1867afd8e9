// CArchive: the host's archive stream over a byte buffer, storing or loading.
//
// Byte encodings, exactly those of the host's class library:
//
//   int32, colour   4 bytes, little-endian.
//   count           n < 0xFFFF:                 2 bytes n
//                   n < 0xFFFFFFFF:             FF FF, then 4 bytes n
//                   otherwise:                  FF FF, FF FF FF FF, then 8 bytes n
//   string (16-bit) FF, FE FF (the 16-bit tag, 0xFFFE little-endian), then the
//                   length in characters:
//                     len < 0xFF:               1 byte
//                     len < 0xFFFE:             FF, then 2 bytes
//                     len < 0xFFFFFFFF:         FF, FF FF, then 4 bytes
//                   then the UTF-16LE code units. "" is FF FE FF 00.
//   string (8-bit)  accepted when loading: no tag, the length (< FF as 1 byte,
//                   or FF + 2 bytes < 0xFFFF, or FF FF FF + 4 bytes) counts
//                   bytes of Windows-1252 text.
//
// Every read past the end of the data, and every count or length that the
// bytes left could not possibly hold, raises CArchiveException; nothing is
// allocated for such a count.
#pragma once

#include "CString.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <vector>

class CStringArray;

// The archive's error. It is the one exception that crosses the plug-in
// boundary: Serialize lets it pass to the host.
class PLATFORM_API CArchiveException : public std::exception {
public:
    enum Cause { none, genericException, readOnly, endOfFile, writeOnly, badIndex, badClass, badSchema };
    // m_offset of an error that is not tied to a place in the data.
    static constexpr std::size_t kNoOffset = std::size_t(-1);

    // offset: where in the archive's data the item that could not be read
    // begins, counted in bytes from the start.
    explicit CArchiveException(Cause cause, std::size_t offset = kNoOffset);
    // The cause, and " at byte N" when the offset is known.
    const char* what() const noexcept override;

    Cause m_cause;
    std::size_t m_offset;

private:
    char m_message[64];  // fixed, so that copying the error cannot fail
};

class PLATFORM_API CArchive {
public:
    enum Mode { store = 0, load = 1 };

    // Storing appends to the buffer; loading reads it from the start. The
    // buffer must outlive the archive.
    CArchive(std::vector<std::uint8_t>& buffer, Mode mode);
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsStoring() const { return m_mode == store; }
    bool IsLoading() const { return m_mode == load; }

    void Write(const void* data, std::size_t size);
    // Storing: makes room for size more bytes at once, so that writing
    // them in pieces does not move the data again and again.
    void Reserve(std::size_t size);
    // Reads exactly size bytes or raises endOfFile.
    void Read(void* data, std::size_t size);
    std::size_t BytesLeft() const;
    // Loading: bytes read so far, the offset of the next item.
    std::size_t Position() const { return m_position; }

    void WriteCount(std::uint64_t count);
    std::uint64_t ReadCount();
    // Reads a count of elements that each take at least minBytesPerElement
    // bytes in the archive; a count the bytes left cannot hold raises
    // endOfFile before anyone allocates for it.
    std::uint64_t ReadCount(std::size_t minBytesPerElement);

    CArchive& operator<<(std::int32_t value);
    CArchive& operator<<(std::uint32_t value);
    CArchive& operator<<(const CString& text);
    CArchive& operator>>(std::int32_t& value);
    CArchive& operator>>(std::uint32_t& value);
    CArchive& operator>>(CString& text);

    // The class library's serialisation of a string list: count, then each text.
    void SerializeStrings(CStringArray& list);

    // Direct access to the data, for a record written or read in one go
    // with the encoders of ArchiveBytes.h. Storing: appends size bytes to be
    // filled in and returns the first. Loading: the bytes not read yet, and
    // Skip to move past those the caller has read.
    std::uint8_t* AppendSpace(std::size_t size);
    const std::uint8_t* ReadPosition() const;
    const std::uint8_t* ReadEnd() const;
    void Skip(std::size_t size);

private:
    std::vector<std::uint8_t>& m_buffer;
    std::size_t m_position = 0;
    Mode m_mode;
};
