#include "editor/UrlHistory.h"

#include "platform/HostApplication.h"

#include <cstdio>
#include <string>

namespace {
// The field at index of a "|"-separated text; empty when it has fewer fields.
CString Field(const CString& text, int index)
{
    int start = 0;
    for (int i = 0; i < index; ++i) {
        const int bar = text.Find(u'|', start);
        if (bar < 0)
            return CString();
        start = bar + 1;
    }
    const int end = text.Find(u'|', start);
    return end < 0 ? text.Mid(start) : text.Mid(start, end - start);
}

// Addresses that are not web addresses of their own: page links of the
// project and local or special schemes.
constexpr const char16_t* kRefusedParts[] = {u"./", u"file://", u"mailto://", u"smartlink://"};

// A stored value: "display|data" split at the first "|"; no "|" gives empty data.
CUrlHistoryEntry ParseValue(const CString& value)
{
    const int bar = value.Find(u'|');
    if (bar < 0)
        return {value, CString()};
    return {value.Left(bar), value.Mid(bar + 1)};
}

// The name of entry index's value: "%s%d" of the section and the index.
CString ValueName(const CString& section, std::size_t index)
{
    return section + CString::FromUtf8(std::to_string(index));
}

// "display|data"; but an address read from a value without "|" that only
// just fitted the read buffer is written back as it was, without the "|"
// that would make it too long to be read again.
CString StoredValue(const CUrlHistoryEntry& entry)
{
    const CString value = entry.m_Display + u"|" + entry.m_Data;
    const bool fits = (std::size_t(value.GetLength()) + 1) * sizeof(char16_t) <= CUrlHistory::kValueReadBytes;
    return fits || !entry.m_Data.IsEmpty() ? value : entry.m_Display;
}

// The index in a value name written by ValueName for section; -1 for any other name.
long long IndexInValueName(const CString& name, const CString& section)
{
    if (name.GetLength() <= section.GetLength() || name.Left(section.GetLength()) != section)
        return -1;
    const std::u16string digits = name.Mid(section.GetLength()).Str();
    // Written indexes have no leading zeros and stay far below this many digits.
    if (digits.size() > 9 || (digits.size() > 1 && digits[0] == u'0'))
        return -1;
    long long index = 0;
    for (const char16_t digit : digits) {
        if (digit < u'0' || digit > u'9')
            return -1;
        index = index * 10 + (digit - u'0');
    }
    return index;
}
}

bool CUrlHistory::Load(const CString& section)
{
    m_Entries.clear();
    if (!m_Key.Create(GetHostRegistryKey(), GetHostProfileName(), section)) {
        // Not the key of an earlier load either: its values are not this list's.
        m_Key.Close();
        return false;
    }
    m_Section = section;
    for (std::size_t i = 0; m_Entries.size() < kMaxEntries; ++i) {
        CString value;
        const CRegistryKey::ReadResult read = m_Key.QueryValue(ValueName(section, i), value, kValueReadBytes);
        if (read == CRegistryKey::ReadResult::TooLong)
            continue;
        if (read == CRegistryKey::ReadResult::Missing || value.IsEmpty())
            break;
        CUrlHistoryEntry entry = ParseValue(value);
        // After a value was passed over, the shorter list is saved over the
        // old one and the old last value stays behind it: read once, not twice.
        if (Find(entry.m_Display) < 0)
            m_Entries.push_back(std::move(entry));
    }
    return true;
}

int CUrlHistory::Add(const CString* text, const CString& currentText)
{
    CString address = text ? Field(*text, 0) : currentText;
    address.Trim();
    if (!IsKept(address))
        return -1;
    int index = Find(address);
    if (index < 0) {
        if (m_Entries.size() >= kMaxEntries)
            m_Entries.erase(m_Entries.begin());
        m_Entries.push_back({address, text ? Field(*text, 1) : CString()});
        index = int(m_Entries.size()) - 1;
    } else if (text) {
        m_Entries[std::size_t(index)].m_Data = Field(*text, 1);
    }
    Save();
    return index;
}

bool CUrlHistory::Save()
{
    if (!m_Key.IsOpen())
        return false;
    for (std::size_t i = 0; i < m_Entries.size(); ++i)
        m_Key.SetValue(ValueName(m_Section, i), StoredValue(m_Entries[i]));
    // A store holding more values than the list keeps is cut to its length.
    for (const CString& name : m_Key.ValueNames()) {
        if (IndexInValueName(name, m_Section) >= (long long)kMaxEntries)
            m_Key.RemoveValue(name);
    }
    if (m_Key.Flush())
        return true;
    std::fprintf(stderr, "quiltane: error: the address history could not be saved to %s\n",
                 qUtf8Printable(m_Key.StoreName()));
    return false;
}

bool CUrlHistory::IsKept(const CString& address)
{
    if (address.IsEmpty() || address == u"http://")
        return false;
    for (const char16_t* part : kRefusedParts) {
        if (address.Find(part) >= 0)
            return false;
    }
    return true;
}

int CUrlHistory::Find(const CString& display) const
{
    for (std::size_t i = 0; i < m_Entries.size(); ++i) {
        if (m_Entries[i].m_Display.CompareNoCase(display) == 0)
            return int(i);
    }
    return -1;
}
