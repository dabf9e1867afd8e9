// A stored multi-line text through a text document: given back exactly when
// nothing changed, and with only the changed part new when something did.
#include "editor/KeptText.h"

#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace {
// One stored text, the edit made to it in the document, and the text that must come back.
struct EditCase {
    const char* name;
    std::u16string stored;
    std::function<void(QTextCursor&)> edit;  // none: left as loaded
    std::u16string expected;
    // GoogleTest finds this by argument lookup and prints the case's name in place of its raw
    // bytes.
    friend void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }
};

void TypeAtEnd(QTextCursor& cursor, const QString& text)
{
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
}

// The first seven cases make no edit and must come back character for character, though the
// document itself does not tell the kinds of break apart: "\r\n\n\r\r\n" is CR LF, LF, CR and CR
// LF. In the others, breaks outside the edited part keep their stored form, and new ones become CR
// LF.
const EditCase kCases[] = {
    {"no-break spaces untouched", u"a\u00A0b", {}, u"a\u00A0b"},
    {"bare LF untouched", u"a\nb\n", {}, u"a\nb\n"},
    {"bare CR untouched", u"a\rb", {}, u"a\rb"},
    {"line separator untouched", u"a\u2028b", {}, u"a\u2028b"},
    {"paragraph separator untouched", u"a\u2029b", {}, u"a\u2029b"},
    {"mixed breaks untouched", u"\r\n\n\r\r\n", {}, u"\r\n\n\r\r\n"},
    {"empty untouched", u"", {}, u""},
    {"typed at the end keeps the bare breaks before it", u"a\nb\rc",
     [](QTextCursor& cursor) { TypeAtEnd(cursor, QStringLiteral("d")); }, u"a\nb\rcd"},
    {"Enter typed stores CR LF", u"a\nb",
     [](QTextCursor& cursor) {
         cursor.movePosition(QTextCursor::End);
         cursor.insertBlock();
         cursor.insertText(QStringLiteral("c"));
     },
     u"a\nb\r\nc"},
    {"Shift+Enter typed stores CR LF", u"a",
     [](QTextCursor& cursor) { TypeAtEnd(cursor, QString(QChar(u'\u2028')) + u'b'); }, u"a\r\nb"},
    {"a typed no-break space is kept", u"a\u00A0b",
     [](QTextCursor& cursor) { TypeAtEnd(cursor, QString(QChar(u'\u00A0')) + u'c'); }, u"a\u00A0b\u00A0c"},
    {"a change in the middle keeps both ends", u"one\ntwo\rthree",
     [](QTextCursor& cursor) {
         // Position 5 lies between the t and the w of "two": three letters, one break and the t
         // come before it.
         cursor.setPosition(5);
         cursor.insertText(QStringLiteral("W"));
     },
     u"one\ntWwo\rthree"},
    {"deleting a bare break", u"a\nb",
     [](QTextCursor& cursor) {
         cursor.setPosition(1);
         cursor.deleteChar();
     },
     u"ab"},
    {"a CR LF is one break: deleting it takes both", u"a\r\nb",
     [](QTextCursor& cursor) {
         // The document holds the pair as a single paragraph break, so one deleted character must
         // remove both stored ones.
         cursor.setPosition(1);
         cursor.deleteChar();
     },
     u"ab"},
    {"typed into an empty text", u"",
     [](QTextCursor& cursor) { cursor.insertText(QStringLiteral("x")); }, u"x"},
    {"everything replaced", u"a\nb",
     [](QTextCursor& cursor) {
         cursor.select(QTextCursor::Document);
         cursor.insertText(QStringLiteral("new"));
     },
     u"new"},
};

class EditorKeptText : public ::testing::TestWithParam<EditCase> {};

TEST_P(EditorKeptText, GivesBackTheStoredTextWhereItWasNotEdited)
{
    const CString stored(GetParam().stored.c_str());
    CKeptText kept(stored);
    QTextDocument document;
    document.setPlainText(kept.TextForDocument());
    // Records the paragraphs as loaded, which later text is compared with. It has to come after
    // setPlainText and before the edit, or the edit would pass for the original.
    kept.SetLoaded(ParagraphsOf(document));
    if (GetParam().edit) {
        QTextCursor cursor(&document);
        GetParam().edit(cursor);
    }
    EXPECT_EQ(kept.TextFor(ParagraphsOf(document)).ToQString().toStdU16String(), GetParam().expected);
}

// GoogleTest allows no spaces or punctuation in test names, so just letters and digits are kept.
// The case names must still differ after that: "bare LF untouched" becomes bareLFuntouched.
INSTANTIATE_TEST_SUITE_P(Cases, EditorKeptText, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name;
    for (const char ch : std::string(info.param.name))
        if (std::isalnum(static_cast<unsigned char>(ch)))
            name += ch;
    return name;
});

// Should the document hold other paragraphs than expected, an unchanged
// text is still given back whole, and a changed one is taken as it reads.
TEST(EditorKeptTextLoaded, ParagraphsOtherThanExpectedKeepOnlyTheUnchangedText)
{
    CKeptText kept(CString(u"a\nb"));
    // The trailing separator gives the document one paragraph more than the stored text has.
    kept.SetLoaded(QStringLiteral("a\u2029b\u2029"));
    EXPECT_EQ(kept.TextFor(QStringLiteral("a\u2029b\u2029")), CString(u"a\nb"));
    // With a mismatch at loading there is no way to map the edit onto the stored text, so even the
    // first break, a bare LF in the stored text, comes back as CR LF.
    EXPECT_EQ(kept.TextFor(QStringLiteral("a\u2029bc\u2029")), CString(u"a\r\nbc\r\n"));
}
}
