/*
 * Finds the first key that is repeated within one JSON object and gives its path, such as
 * "a.b[2].c". Value passes each object or array to Object or Array, which call Value again for
 * what is inside, all moving the one position m_at forward. Setting m_found ends the loops at each
 * level. The text must be well-formed, as the scan reports no syntax errors.
 */
#include "driver/JsonDuplicates.h"

#include <QString>

#include <set>

namespace {
// Walks well-formed JSON; its parser has already limited the nesting depth.
class DuplicateScan {
public:
    // Only a reference is kept, so the text must outlive the scan.
    explicit DuplicateScan(const QByteArray& text) : m_text(text) {}

    std::optional<std::string> Run()
    {
        // The empty path keeps a leading dot off the top-level keys.
        Value("");
        return m_found;
    }

private:
    char Peek()
    {
        // Callers rely on this skip: after Peek, m_at stands on the character returned. At the end
        // of the text it gives '\0', which matches no JSON token.
        SkipSpace();
        return m_at < m_text.size() ? m_text[m_at] : '\0';
    }

    void SkipSpace()
    {
        while (m_at < m_text.size() && (m_text[m_at] == ' ' || m_text[m_at] == '\t' || m_text[m_at] == '\n' ||
                                        m_text[m_at] == '\r'))
            ++m_at;
    }

    // A string token, decoded, so that "m_\u0049D" and "m_ID" are one key.
    QString String()
    {
        SkipSpace();
        const qsizetype start = m_at;
        ++m_at;  // the opening quote
        bool escaped = false;
        while (m_at < m_text.size()) {
            const char c = m_text[m_at++];
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                break;
        }
        // m_at is now past the closing quote, so two quotes come off the length: for "ab" at 0 it
        // is 4, and mid(1, 2) gives ab.
        return Decode(m_text.mid(start + 1, m_at - start - 2));
    }

    static QString Decode(const QByteArray& raw)
    {
        if (!raw.contains('\\'))
            return QString::fromUtf8(raw);
        QString out;
        QByteArray plain;
        for (qsizetype i = 0; i < raw.size(); ++i) {
            if (raw[i] != '\\') {
                plain += raw[i];
                continue;
            }
            // Plain bytes are collected and converted as a run, because converting them one by one
            // would break characters of several bytes.
            out += QString::fromUtf8(plain);
            plain.clear();
            const char kind = ++i < raw.size() ? raw[i] : '\0';
            switch (kind) {
            case 'b': out += u'\b'; break;
            case 'f': out += u'\f'; break;
            case 'n': out += u'\n'; break;
            case 'r': out += u'\r'; break;
            case 't': out += u'\t'; break;
            case 'u':
                // One UTF-16 unit per escape; a surrogate pair written as two escapes joins up in
                // out by itself.
                out += QChar(char16_t(raw.mid(i + 1, 4).toUShort(nullptr, 16)));
                i += 4;
                break;
            // The quote, the backslash and the slash stand for themselves.
            default: out += QChar(kind); break;
            }
        }
        return out + QString::fromUtf8(plain);
    }

    void Value(const std::string& path)
    {
        // A number, true, false or null has no keys, so it is skipped up to the next delimiter.
        const char c = Peek();
        if (c == '{')
            Object(path);
        else if (c == '[')
            Array(path);
        else if (c == '"')
            String();
        else
            while (m_at < m_text.size() && !QByteArrayView(",]} \t\r\n").contains(m_text[m_at]))
                ++m_at;
    }

    void Object(const std::string& path)
    {
        ++m_at;
        // One set per object: {"a":{"x":1},"b":{"x":2}} has no duplicate, though x occurs twice.
        std::set<QString> keys;
        while (!m_found && Peek() == '"') {
            const QString key = String();
            const std::string keyPath = path.empty() ? key.toStdString() : path + "." + key.toStdString();
            if (!keys.insert(key).second) {
                m_found = keyPath;
                return;
            }
            // Called only to skip space before the colon, so that the step after it passes the
            // colon itself.
            Peek();
            ++m_at;  // ':'
            Value(keyPath);
            if (Peek() == ',')
                ++m_at;
        }
        if (Peek() == '}')
            ++m_at;
    }

    void Array(const std::string& path)
    {
        ++m_at;
        // The size test ends the loop if the text runs out, where Peek gives '\0' and never the
        // bracket.
        for (int index = 0; !m_found && Peek() != ']' && m_at < m_text.size(); ++index) {
            Value(path + "[" + std::to_string(index) + "]");
            if (Peek() == ',')
                ++m_at;
        }
        if (Peek() == ']')
            ++m_at;
    }

    const QByteArray& m_text;
    qsizetype m_at = 0;
    std::optional<std::string> m_found;
};
}

std::optional<std::string> FirstDuplicateKey(const QByteArray& json)
{
    return DuplicateScan(json).Run();
}
