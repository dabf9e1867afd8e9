// A stored multi-line text as a text document holds it, and back, without
// rewriting what the user did not touch. The document knows paragraphs, not
// line ends: bare LF, bare CR, CR LF and U+2029 all become one paragraph
// break, and its plain text turns no-break spaces into spaces. So the text
// is taken back from the paragraphs' own characters, and only the part
// between the first and the last change is new: the stored text before and
// after it is kept exactly as it was.
#pragma once

#include "platform/CString.h"

#include <QString>
#include <vector>

class QTextDocument;

// The document's paragraphs, each exactly as held, joined by U+2029.
QString ParagraphsOf(const QTextDocument& document);

class CKeptText {
public:
    explicit CKeptText(const CString& stored = CString());

    // What to give the document's setPlainText.
    QString TextForDocument() const;
    // After loading: the paragraphs the document actually holds. Should they
    // differ from those the stored text was expected to make, only a text
    // left wholly unchanged is kept as stored.
    void SetLoaded(const QString& paragraphs);

    // The text for the document's paragraphs now: the stored text where they
    // are as loaded; a paragraph break or line separator in the changed part
    // becomes CR LF, every other character is kept as typed.
    CString TextFor(const QString& paragraphs) const;

private:
    QString m_stored;
    QString m_loaded;                // the paragraphs the stored text makes
    std::vector<qsizetype> m_starts;  // per character of m_loaded, its start in m_stored
    bool m_mapped = true;             // m_starts describes the loaded paragraphs
};
