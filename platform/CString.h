// CString: a text of 16-bit characters (UTF-16 code units) held by value.
#pragma once

#include "PlatformApi.h"

#include <string>
#include <string_view>

class QString;

class PLATFORM_API CString {
public:
    CString() = default;
    CString(const char16_t* text);             // null reads as empty
    CString(const char16_t* text, int length);
    CString(std::u16string text) : m_text(std::move(text)) {}
    CString(std::u16string_view text) : m_text(text) {}

    // 8-bit text is taken as UTF-8 (our sources and the driver's input).
    static CString FromUtf8(std::string_view utf8);
    static CString FromQString(const QString& text);
    std::string ToUtf8() const;
    // The same with every marker in the text (when marker is not empty)
    // written as replacement, made in one pass into one buffer with room for
    // spare more bytes: a page text of a hundred megabytes is not converted
    // and then copied again. A lone surrogate becomes "?", as Qt writes it.
    std::string ToUtf8Replacing(std::u16string_view marker, std::string_view replacement, std::size_t spare) const;
    QString ToQString() const;

    int GetLength() const { return int(m_text.size()); }
    bool IsEmpty() const { return m_text.empty(); }
    void Empty() { m_text.clear(); }
    char16_t GetAt(int index) const { return m_text[std::size_t(index)]; }
    char16_t operator[](int index) const { return GetAt(index); }

    // Zero-terminated view, valid until the string changes.
    operator LPCTSTR() const { return m_text.c_str(); }
    const std::u16string& Str() const { return m_text; }
    std::u16string& Str() { return m_text; }

    CString& operator=(const char16_t* text);
    CString& operator+=(const CString& text) { m_text += text.m_text; return *this; }
    CString& operator+=(const char16_t* text);
    CString& operator+=(char16_t ch) { m_text += ch; return *this; }
    void Append(std::u16string_view text) { m_text.append(text); }
    void Preallocate(int length) { m_text.reserve(std::size_t(length < 0 ? 0 : length)); }

    // Searches return -1 when nothing is found.
    int Find(char16_t ch, int start = 0) const;
    int Find(std::u16string_view text, int start = 0) const;
    int ReverseFind(char16_t ch) const;
    CString Left(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Right(int count) const;

    // Lower and upper case of the Unicode letters (not locale dependent).
    CString& MakeLower();
    CString& MakeUpper();
    CString& Trim();       // white space at both ends
    CString& TrimLeft();
    CString& TrimRight();
    int Replace(std::u16string_view from, std::u16string_view to); // returns the number replaced
    int CompareNoCase(const CString& other) const;                 // <0, 0, >0

    friend bool operator==(const CString& a, const CString& b) { return a.m_text == b.m_text; }
    friend bool operator==(const CString& a, const char16_t* b) { return a.m_text == (b ? b : u""); }
    friend auto operator<=>(const CString& a, const CString& b) { return a.m_text <=> b.m_text; }
    friend CString operator+(CString a, const CString& b) { a += b; return a; }
    friend CString operator+(CString a, const char16_t* b) { a += b; return a; }
    friend CString operator+(const char16_t* a, const CString& b) { CString r(a); r += b; return r; }

private:
    std::u16string m_text;
};
