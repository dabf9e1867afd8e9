// One Serialize for both directions, and a record in one go. A record's
// items are listed once, in a function over an "items" object; the same
// list sizes the record (SizeItems), writes it (WriteItems) and reads it
// back into the same variables (ReadItems). Storing takes the whole
// record's space from the archive at once and fills it; loading reads
// through a pointer with every field checked against the end of the data,
// then moves the archive past what it read.
#pragma once

#include "platform/ArchiveBytes.h"
#include "platform/CArchive.h"
#include "platform/CString.h"
#include "platform/CStringArray.h"

#include <cstdint>
#include <limits>

class SizeItems {
public:
    void Int32(const std::int32_t&) { m_size.Int32(); }
    void Colour(const std::uint32_t&) { m_size.Int32(); }
    void Text(const CString& text) { m_size.String(text); }
    void Texts(const CStringArray& list)
    {
        m_size.Count(std::uint64_t(list.GetSize()));
        for (const CString& text : list)
            m_size.String(text);
    }
    // A list of records: its count, then each record through exchange.
    template <typename List, typename Exchange> void Records(List& list, std::size_t, Exchange&& exchange)
    {
        m_size.Count(std::uint64_t(list.GetSize()));
        for (auto& record : list)
            exchange(*this, record);
    }
    std::size_t Bytes() const { return m_size.Bytes(); }

private:
    ArchiveSize m_size;
};

class WriteItems {
public:
    explicit WriteItems(std::uint8_t* out) : m_out(out) {}
    void Int32(const std::int32_t& value) { m_out.Int32(value); }
    void Colour(const std::uint32_t& value) { m_out.UInt32(value); }
    void Text(const CString& text) { m_out.String(text); }
    void Texts(const CStringArray& list)
    {
        m_out.Count(std::uint64_t(list.GetSize()));
        for (const CString& text : list)
            m_out.String(text);
    }
    template <typename List, typename Exchange> void Records(List& list, std::size_t, Exchange&& exchange)
    {
        m_out.Count(std::uint64_t(list.GetSize()));
        for (auto& record : list)
            exchange(*this, record);
    }
    std::uint8_t* End() const { return m_out.End(); }

private:
    ArchiveWriter m_out;
};

class ReadItems {
public:
    ReadItems(const std::uint8_t* data, const std::uint8_t* end, std::size_t dataOffset)
        : m_in(data, end, dataOffset)
    {
    }
    void Int32(std::int32_t& value) { value = m_in.Int32(); }
    void Colour(std::uint32_t& value) { value = m_in.UInt32(); }
    void Text(CString& text) { m_in.String(text); }
    // Every string takes at least one byte.
    void Texts(CStringArray& list)
    {
        list.SetSize(Count(1));
        for (int i = 0; i < list.GetSize(); ++i)
            m_in.String(list.ElementAt(i));
    }
    // A damaged record can claim any count: one the bytes left cannot hold
    // (each record taking at least minBytes) raises the archive's error
    // before anything is allocated for it.
    template <typename List, typename Exchange> void Records(List& list, std::size_t minBytes, Exchange&& exchange)
    {
        list.SetSize(Count(minBytes));
        for (auto& record : list)
            exchange(*this, record);
    }
    const std::uint8_t* Position() const { return m_in.Position(); }

private:
    int Count(std::size_t minBytes)
    {
        const std::size_t offset = m_in.Offset();
        const std::uint64_t count = m_in.Count(minBytes);
        if (count > std::uint64_t(std::numeric_limits<int>::max()))
            throw CArchiveException(CArchiveException::endOfFile, offset);
        return int(count);
    }

    ArchiveReader m_in;
};

// Stores or loads the record whose items exchange lists, given any of the
// three items objects. Loading moves the archive past the bytes read, also
// when an error ends it part-way.
template <typename Exchange> void SerializeRecord(CArchive& ar, Exchange&& exchange)
{
    if (ar.IsStoring()) {
        SizeItems size;
        exchange(size);
        std::uint8_t* start = ar.AppendSpace(size.Bytes());
        WriteItems write(start);
        exchange(write);
        // The two passes list the same items; a difference is a fault here.
        if (write.End() != start + size.Bytes())
            throw CArchiveException(CArchiveException::genericException);
        return;
    }
    const std::uint8_t* start = ar.ReadPosition();
    ReadItems read(start, ar.ReadEnd(), ar.Position());
    try {
        exchange(read);
    } catch (...) {
        ar.Skip(std::size_t(read.Position() - start));
        throw;
    }
    ar.Skip(std::size_t(read.Position() - start));
}
