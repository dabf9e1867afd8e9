#include "platform/CString.h"
#include "platform/HugePages.h"

#include <QString>

#include <cstdint>
#include <cstring>

namespace {
bool IsSpace(char16_t ch)
{
    return ch == u' ' || ch == u'\t' || ch == u'\r' || ch == u'\n' || ch == u'\v' || ch == u'\f';
}
}

CString::CString(const char16_t* text)
{
    if (text)
        m_text = text;
}

CString::CString(const char16_t* text, int length)
{
    if (text && length > 0)
        m_text.assign(text, std::size_t(length));
}

CString CString::FromUtf8(std::string_view utf8)
{
    return FromQString(QString::fromUtf8(utf8.data(), qsizetype(utf8.size())));
}

CString CString::FromQString(const QString& text)
{
    return CString(std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size())));
}

std::string CString::ToUtf8() const
{
    // Straight into the result, sized by a first pass: page texts run to
    // hundreds of megabytes, and each copy through other string types costs
    // as much as the conversion. A lone surrogate becomes "?", as Qt writes it.
    const std::u16string& text = m_text;
    const std::size_t length = text.size();
    const auto isHigh = [](char16_t ch) { return ch >= 0xD800 && ch < 0xDC00; };
    const auto isLow = [](char16_t ch) { return ch >= 0xDC00 && ch < 0xE000; };
    // Page texts are mostly ASCII: four code units are looked at at once and
    // taken as they are when none of them is above 0x7F.
    const auto asciiFour = [&text](std::size_t i) {
        std::uint64_t four;
        std::memcpy(&four, text.data() + i, sizeof four);
        return (four & 0xFF80FF80FF80FF80u) == 0;
    };
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < length; ++i) {
        if (i + 4 <= length && asciiFour(i)) {
            bytes += 4;
            i += 3;
            continue;
        }
        const char16_t ch = text[i];
        if (ch < 0x80)
            bytes += 1;
        else if (ch < 0x800)
            bytes += 2;
        else if (isHigh(ch) && i + 1 < length && isLow(text[i + 1])) {
            bytes += 4;
            ++i;
        } else if (isHigh(ch) || isLow(ch))
            bytes += 1;
        else
            bytes += 3;
    }
    std::string out;
    out.reserve(bytes);
    PreferHugePages(out.data(), out.capacity());
    out.resize(bytes);
    char* put = out.data();
    for (std::size_t i = 0; i < length; ++i) {
        if (i + 4 <= length && asciiFour(i)) {
            put[0] = char(text[i]);
            put[1] = char(text[i + 1]);
            put[2] = char(text[i + 2]);
            put[3] = char(text[i + 3]);
            put += 4;
            i += 3;
            continue;
        }
        const char32_t ch = text[i];
        if (ch < 0x80) {
            *put++ = char(ch);
        } else if (ch < 0x800) {
            *put++ = char(0xC0 | (ch >> 6));
            *put++ = char(0x80 | (ch & 0x3F));
        } else if (isHigh(char16_t(ch)) && i + 1 < length && isLow(text[i + 1])) {
            const char32_t point = 0x10000 + ((ch - 0xD800) << 10) + (char32_t(text[++i]) - 0xDC00);
            *put++ = char(0xF0 | (point >> 18));
            *put++ = char(0x80 | ((point >> 12) & 0x3F));
            *put++ = char(0x80 | ((point >> 6) & 0x3F));
            *put++ = char(0x80 | (point & 0x3F));
        } else if (isHigh(char16_t(ch)) || isLow(char16_t(ch))) {
            *put++ = '?';
        } else {
            *put++ = char(0xE0 | (ch >> 12));
            *put++ = char(0x80 | ((ch >> 6) & 0x3F));
            *put++ = char(0x80 | (ch & 0x3F));
        }
    }
    return out;
}

QString CString::ToQString() const
{
    return QString::fromUtf16(m_text.data(), qsizetype(m_text.size()));
}

CString& CString::operator=(const char16_t* text)
{
    if (text)
        m_text = text;
    else
        m_text.clear();
    return *this;
}

CString& CString::operator+=(const char16_t* text)
{
    if (text)
        m_text += text;
    return *this;
}

int CString::Find(char16_t ch, int start) const
{
    if (start < 0)
        start = 0;
    const auto pos = m_text.find(ch, std::size_t(start));
    return pos == std::u16string::npos ? -1 : int(pos);
}

int CString::Find(std::u16string_view text, int start) const
{
    if (start < 0)
        start = 0;
    if (std::size_t(start) > m_text.size())
        return -1;
    const auto pos = m_text.find(text, std::size_t(start));
    return pos == std::u16string::npos ? -1 : int(pos);
}

int CString::ReverseFind(char16_t ch) const
{
    const auto pos = m_text.rfind(ch);
    return pos == std::u16string::npos ? -1 : int(pos);
}

CString CString::Left(int count) const
{
    if (count <= 0)
        return {};
    return CString(m_text.substr(0, std::size_t(count)));
}

CString CString::Mid(int first) const
{
    if (first < 0)
        first = 0;
    if (std::size_t(first) >= m_text.size())
        return {};
    return CString(m_text.substr(std::size_t(first)));
}

CString CString::Mid(int first, int count) const
{
    if (first < 0)
        first = 0;
    if (count <= 0 || std::size_t(first) >= m_text.size())
        return {};
    return CString(m_text.substr(std::size_t(first), std::size_t(count)));
}

CString CString::Right(int count) const
{
    if (count <= 0)
        return {};
    if (std::size_t(count) >= m_text.size())
        return *this;
    return CString(m_text.substr(m_text.size() - std::size_t(count)));
}

CString& CString::MakeLower()
{
    *this = FromQString(ToQString().toLower());
    return *this;
}

CString& CString::MakeUpper()
{
    *this = FromQString(ToQString().toUpper());
    return *this;
}

CString& CString::TrimLeft()
{
    std::size_t first = 0;
    while (first < m_text.size() && IsSpace(m_text[first]))
        ++first;
    m_text.erase(0, first);
    return *this;
}

CString& CString::TrimRight()
{
    std::size_t end = m_text.size();
    while (end > 0 && IsSpace(m_text[end - 1]))
        --end;
    m_text.erase(end);
    return *this;
}

CString& CString::Trim()
{
    TrimRight();
    return TrimLeft();
}

int CString::Replace(std::u16string_view from, std::u16string_view to)
{
    if (from.empty())
        return 0;
    int replaced = 0;
    std::u16string result;
    std::size_t start = 0;
    for (;;) {
        const auto pos = m_text.find(from, start);
        if (pos == std::u16string::npos)
            break;
        result.append(m_text, start, pos - start);
        result.append(to);
        start = pos + from.size();
        ++replaced;
    }
    if (replaced) {
        result.append(m_text, start, std::u16string::npos);
        m_text = std::move(result);
    }
    return replaced;
}

int CString::CompareNoCase(const CString& other) const
{
    return ToQString().compare(other.ToQString(), Qt::CaseInsensitive);
}
