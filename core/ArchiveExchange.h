// One Serialize for both directions, and a record in one go. A record's
// items are listed once, in a function over an "items" object; the same
// list sizes the record (SizeItems), writes it (WriteItems) and reads it
// back into the same variables (ReadItems). Storing reserves the whole
// record's space in the archive at once and writes it there a run at a
// time; loading reads through a pointer with every field checked against
// the end of the data, then moves the archive past what it read.
#pragma once

#include "platform/ArchiveBytes.h"
#include "platform/CArchive.h"
#include "platform/CString.h"
#include "platform/CStringArray.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace archive_exchange_detail {
// Asks the processor for the cache lines of [data, data + bytes), at most
// the first maxLines: a long text is read in order, which the processor
// foresees by itself.
inline void Prefetch(const void* data, std::size_t bytes, std::size_t maxLines = 4)
{
    constexpr std::size_t kLine = 64;
    const auto* first = static_cast<const char*>(data);
    const std::size_t span = std::min(bytes, kLine * maxLines);
    for (std::size_t offset = 0; offset < span; offset += kLine)
        __builtin_prefetch(first + offset);
    __builtin_prefetch(first + span - (span ? 1 : 0));
    // GCC takes a function whose only effect is the hint for one without
    // effects and drops the calls to it; an empty volatile statement is an
    // effect it keeps.
    asm volatile("");
}
}

// Storing a list of records reads each record's texts and string lists from
// blocks of their own all over the heap; waiting for each block in turn
// costs more than copying it. These items objects only ask for the blocks
// records further down the list will need: PrefetchLists for the storage of
// a record's string lists, PrefetchTexts for its texts' characters (which
// needs the lists' storage at hand, so it runs closer to the write).
class PrefetchLists {
public:
    // Every line of a list of up to 32 texts: the last line of a list left
    // out is waited for as long as a list not asked for at all.
    static constexpr std::size_t kListLines = 17;
    void Int32(const std::int32_t&) {}
    void Colour(const std::uint32_t&) {}
    void Text(const CString&) {}
    void Texts(const CStringArray& list)
    {
        if (!list.IsEmpty())
            archive_exchange_detail::Prefetch(&list.GetAt(0), std::size_t(list.GetSize()) * sizeof(CString),
                                              kListLines);
    }
};

class PrefetchTexts {
public:
    void Int32(const std::int32_t&) {}
    void Colour(const std::uint32_t&) {}
    void Text(const CString& text) { Fetch(text); }
    void Texts(const CStringArray& list)
    {
        for (const CString& text : list)
            Fetch(text);
    }

private:
    static void Fetch(const CString& text)
    {
        const std::u16string& units = text.Str();
        archive_exchange_detail::Prefetch(units.data(), units.size() * sizeof(char16_t));
    }
};

namespace archive_exchange_detail {
// Records ahead of the one being visited that the prefetchers look at.
inline constexpr int kTextsAhead = 4;
inline constexpr int kListsAhead = 8;

// Visits every record of list with items, the prefetchers running ahead.
template <typename List, typename Exchange, typename Items>
void VisitRecords(List& list, Exchange& exchange, Items& items, bool prefetchTexts)
{
    PrefetchLists lists;
    PrefetchTexts texts;
    const int count = list.GetSize();
    for (int i = 0; i < count; ++i) {
        if (i + kListsAhead < count)
            exchange(lists, list[i + kListsAhead]);
        if (prefetchTexts && i + kTextsAhead < count)
            exchange(texts, list[i + kTextsAhead]);
        exchange(items, list[i]);
    }
}
}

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
    // Sizing needs the texts' lengths only, not their characters.
    template <typename List, typename Exchange> void Records(List& list, std::size_t, Exchange&& exchange)
    {
        m_size.Count(std::uint64_t(list.GetSize()));
        archive_exchange_detail::VisitRecords(list, exchange, *this, false);
    }
    std::size_t Bytes() const { return m_size.Bytes(); }

private:
    ArchiveSize m_size;
};

// Writes items straight into the archive's memory, which grows by a run at
// a time up to the size measured before: appending clears a run, and the
// run is filled while it is still in the processor's cache (clearing the
// whole record first and then filling it text by text costs twice; going
// through a buffer of our own costs a second copy).
class WriteItems {
public:
    WriteItems(CArchive& ar, std::size_t bytes) : m_ar(ar), m_left(bytes), m_out(nullptr) {}
    WriteItems(const WriteItems&) = delete;
    WriteItems& operator=(const WriteItems&) = delete;

    void Int32(const std::int32_t& value)
    {
        Room(4);
        m_out.Int32(value);
    }
    void Colour(const std::uint32_t& value)
    {
        Room(4);
        m_out.UInt32(value);
    }
    void Text(const CString& text)
    {
        const std::u16string& units = text.Str();
        Room(archive_bytes::StringBytes(units.size()));
        m_out.StringHeader(units.size());
        m_out.Units(units.data(), units.size());
    }
    void Texts(const CStringArray& list)
    {
        Room(archive_bytes::CountBytes(std::uint64_t(list.GetSize())));
        m_out.Count(std::uint64_t(list.GetSize()));
        for (const CString& text : list)
            Text(text);
    }
    template <typename List, typename Exchange> void Records(List& list, std::size_t, Exchange&& exchange)
    {
        Room(archive_bytes::CountBytes(std::uint64_t(list.GetSize())));
        m_out.Count(std::uint64_t(list.GetSize()));
        archive_exchange_detail::VisitRecords(list, exchange, *this, true);
    }

    // Appends the part of the measured size not written yet; false when the
    // items written took more or less than measured.
    bool Finish()
    {
        const bool exact = m_left == 0 && m_out.End() == m_end;
        if (m_left)
            m_ar.AppendSpace(m_left);
        m_left = 0;
        return exact;
    }

private:
    static constexpr std::size_t kRunBytes = 16 * 1024;

    // Makes the next bytes bytes part of the archive, a run or more at a
    // time; items that would not fit the measured size throw.
    void Room(std::size_t bytes)
    {
        if (std::size_t(m_end - m_out.End()) >= bytes)
            return;
        const std::size_t have = std::size_t(m_end - m_out.End());
        const std::size_t more = std::min(m_left, std::max(kRunBytes, bytes - have));
        if (have + more < bytes)
            throw CArchiveException(CArchiveException::genericException);
        std::uint8_t* run = m_ar.AppendSpace(more);
        // Appending may have moved the archive's memory: the bytes not
        // filled yet lie just before the new run.
        m_out = ArchiveWriter(run - have);
        m_end = run + more;
        m_left -= more;
    }

    CArchive& m_ar;
    std::size_t m_left;  // bytes of the measured size not appended yet
    ArchiveWriter m_out;
    std::uint8_t* m_end = nullptr;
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
        ar.Reserve(size.Bytes());
        WriteItems write(ar, size.Bytes());
        exchange(write);
        // The two passes list the same items; a difference is a fault here.
        if (!write.Finish())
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
