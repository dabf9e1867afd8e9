// The address history of the link editor: earlier web addresses, oldest
// first, kept in one section of the per-user store as values named
// {section}0, {section}1, ... (the pattern "%s%d"), each "display|data".
#pragma once

#include "editor/RegistryKey.h"
#include "platform/CString.h"

#include <cstddef>
#include <vector>

struct CUrlHistoryEntry {
    CString m_Display;  // the address shown in the list
    CString m_Data;     // empty for addresses the editor adds
    friend bool operator==(const CUrlHistoryEntry&, const CUrlHistoryEntry&) = default;
};

class CUrlHistory {
public:
    static constexpr std::size_t kMaxEntries = 16;
    // A stored value is read into this many bytes: 129 characters and the terminator.
    static constexpr std::size_t kValueReadBytes = 260;

    // Opens the section's key and reads its values from index 0 up to the
    // first missing or empty one, or until 16 entries are read. A value too
    // long for the read buffer, and a repeat of an earlier address in any
    // letter case, are passed over and the values after them still load. Returns false when the key
    // cannot be opened: the history is then empty and nothing is saved.
    bool Load(const CString& section);

    // Adds the first "|"-field of text, or with no text currentText, with
    // white space trimmed; returns its index, or -1 when it is not kept.
    // A new address goes at the end (the oldest leaves when 16 are kept)
    // with the text's second "|"-field as its data; one already there in
    // any letter case keeps its place, and takes the data of a given text.
    // Saves the history.
    int Add(const CString* text, const CString& currentText);

    // Writes every entry to the store; values with higher indexes stay,
    // except those from index 16 up, which go. A store that cannot be
    // written is reported on standard error; false then, and when the key
    // is not open.
    bool Save();

    const std::vector<CUrlHistoryEntry>& Entries() const { return m_Entries; }

    // Whether a trimmed address may enter the history: not empty, not
    // exactly "http://", and without "./" (a page of the project),
    // "file://", "mailto://" or "smartlink://". Letter case counts.
    static bool IsKept(const CString& address);

private:
    int Find(const CString& display) const;

    CRegistryKey m_Key;
    CString m_Section;
    std::vector<CUrlHistoryEntry> m_Entries;
};
