/*
 * Maps a stored text to the paragraphs a document makes of it, and maps edited paragraphs back.
 * The constructor predicts the paragraphs and records where each of their characters starts in the
 * stored text; SetLoaded checks the prediction, and TextFor uses the recorded starts to copy the
 * unchanged ends from the stored text.
 */
#include "editor/KeptText.h"

#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

namespace {
constexpr char16_t kParagraphBreak = u'\u2029';
constexpr char16_t kLineSeparator = u'\u2028';

// The characters a text document starts a new paragraph at.
bool BreaksParagraph(char16_t ch)
{
    return ch == u'\n' || ch == u'\r' || ch == kParagraphBreak || ch == u'\uFDD0' || ch == u'\uFDD1';
}
}

QString ParagraphsOf(const QTextDocument& document)
{
    QString text;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block != document.begin())
            text.append(QChar(kParagraphBreak));
        text.append(block.text());
    }
    return text;
}

CKeptText::CKeptText(const CString& stored) : m_stored(stored.ToQString())
{
    m_loaded.reserve(m_stored.size());
    m_starts.reserve(std::size_t(m_stored.size()));
    for (qsizetype i = 0; i < m_stored.size(); ++i) {
        const char16_t ch = m_stored[i].unicode();
        // Recorded before a CR LF is skipped, so the break points at its CR: "a\r\nb" gives the
        // starts 0, 1 and 3.
        m_starts.push_back(i);
        if (!BreaksParagraph(ch)) {
            m_loaded.append(QChar(ch));
            continue;
        }
        // CR LF is one break.
        if (ch == u'\r' && i + 1 < m_stored.size() && m_stored[i + 1] == u'\n')
            ++i;
        m_loaded.append(QChar(kParagraphBreak));
    }
}

QString CKeptText::TextForDocument() const
{
    return m_stored;
}

void CKeptText::SetLoaded(const QString& paragraphs)
{
    if (paragraphs == m_loaded)
        return;
    m_loaded = paragraphs;
    m_mapped = false;
}

CString CKeptText::TextFor(const QString& paragraphs) const
{
    if (paragraphs == m_loaded)
        return CString::FromQString(m_stored);
    qsizetype prefix = 0;
    qsizetype suffix = 0;
    // Without a valid map both counts stay 0 and the whole text is built from the paragraphs.
    if (m_mapped) {
        const qsizetype shorter = std::min(paragraphs.size(), m_loaded.size());
        while (prefix < shorter && paragraphs[prefix] == m_loaded[prefix])
            ++prefix;
        // The suffix may use only what the prefix left, or a repeated letter would count twice:
        // "aa" changed to "aaa" has prefix 2 and suffix 0.
        while (suffix < shorter - prefix &&
               paragraphs[paragraphs.size() - 1 - suffix] == m_loaded[m_loaded.size() - 1 - suffix])
            ++suffix;
    }
    const auto storedStart = [this](qsizetype loadedIndex) {
        return loadedIndex < qsizetype(m_starts.size()) ? m_starts[std::size_t(loadedIndex)] : m_stored.size();
    };
    // For stored "a\nb\r\nc" with b changed to x, prefix and suffix are both 2: "a\n", then "x",
    // then "\r\nc" from stored index 3.
    QString text = m_stored.left(storedStart(prefix));
    for (qsizetype i = prefix; i < paragraphs.size() - suffix; ++i) {
        const char16_t ch = paragraphs[i].unicode();
        if (ch == kParagraphBreak || ch == kLineSeparator)
            text.append(QStringLiteral("\r\n"));
        else
            text.append(QChar(ch));
    }
    if (suffix > 0)
        text.append(m_stored.mid(storedStart(m_loaded.size() - suffix)));
    return CString::FromQString(text);
}
