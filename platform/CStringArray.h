// CStringArray: an ordered, growable list of texts held by value.
#pragma once

#include "CString.h"

#include <vector>

// Access by index goes straight to the vector unchecked, so the caller must keep 0 <= index <
// GetSize(); RemoveAt and InsertAt accept other values. References and iterators may dangle once
// the list grows or shrinks.
class PLATFORM_API CStringArray {
public:
    int GetSize() const { return int(m_items.size()); }
    int GetCount() const { return GetSize(); }
    bool IsEmpty() const { return m_items.empty(); }
    // Growing adds empty texts at the end, shrinking drops the last ones; a negative size empties
    // the list.
    void SetSize(int size) { m_items.resize(std::size_t(size < 0 ? 0 : size)); }
    void RemoveAll() { m_items.clear(); }
    void RemoveAt(int index, int count = 1);
    void InsertAt(int index, const CString& text);
    // Returns the index of the new text, 0 in a list that was empty.
    int Add(const CString& text) { m_items.push_back(text); return GetSize() - 1; }
    void Append(const CStringArray& other);
    void Copy(const CStringArray& other) { m_items = other.m_items; }

    const CString& GetAt(int index) const { return m_items[std::size_t(index)]; }
    CString& ElementAt(int index) { return m_items[std::size_t(index)]; }
    void SetAt(int index, const CString& text) { m_items[std::size_t(index)] = text; }
    const CString& operator[](int index) const { return GetAt(index); }
    CString& operator[](int index) { return ElementAt(index); }

    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

    friend bool operator==(const CStringArray&, const CStringArray&) = default;

private:
    std::vector<CString> m_items;
};
