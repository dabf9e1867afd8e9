// The help document's bookmarks: appended to a PDF as Qt writes it, every
// entry's object where the new cross-reference table says, each pointing at
// its page, subsections below their section; and the built guide has them.
#include "resources/help/PdfOutline.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {
QByteArray ThreePages()
{
    // The PDF goes to memory. The inner block ends the painter and the writer before the buffer is
    // read, because the cross-reference table and trailer are written only when painting ends.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        QPainter painter(&writer);
        for (int page = 0; page < 3; ++page) {
            // The writer starts on a page of its own, so a new page before the first text would
            // make four.
            if (page > 0)
                writer.newPage();
            painter.drawText(100, 100, QString::number(page));
        }
    }
    return buffer.data();
}

// The form of a PDF text string in UTF-16BE: the byte order mark FEFF, then four upper-case digits
// for each code unit, so that é adds 00E9.
QByteArray Hex(const QString& text)
{
    QByteArray hex = "<FEFF";
    for (QChar c : text)
        hex += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return hex + ">";
}

// The text of object number in pdf, found through the last cross-reference table.
QByteArray ObjectAt(const QByteArray& pdf, int number)
{
    // An update appends its own startxref, so the last one leads to the newest table; 9 is the
    // length of that word.
    const qsizetype xref = pdf.mid(pdf.lastIndexOf("startxref") + 9).trimmed().split('\n')[0].toLongLong();
    const QByteArray table = pdf.mid(xref, pdf.indexOf("trailer", xref) - xref);
    // Matches only a subsection that holds a single object, "N 1", followed by its ten-digit
    // offset. Any other object gives an empty text.
    const QRegularExpression entry(QStringLiteral("\\n%1 1\\n(\\d{10}) 00000 n").arg(number));
    const QRegularExpressionMatch match = entry.match(QString::fromLatin1(table));
    if (!match.hasMatch())
        return {};
    const qsizetype at = match.captured(1).toLongLong();
    return pdf.mid(at, pdf.indexOf("endobj", at) - at);
}

TEST(HelpPdfOutline, EntriesPointAtTheirPagesBelowTheirSections)
{
    const QByteArray pdf = ThreePages();
    // After the title come the level and the page, counted from 0: Editor, at level 2, belongs
    // below Images é and points at the third page.
    const QByteArray out = AppendOutline(pdf, {{"Opening", 1, 0}, {"Images é", 1, 1}, {"Editor", 2, 2}});
    ASSERT_FALSE(out.isEmpty());
    EXPECT_TRUE(out.startsWith(pdf));  // an update: nothing written before is changed
    // /Prev leads to the earlier table, where objects that were not rewritten are still found.
    EXPECT_TRUE(out.contains("/Prev "));

    // The number comes from the input, but ObjectAt reads the new catalog, which must keep that
    // number.
    const int root = QRegularExpression(R"(/Root (\d+) 0 R)").match(QString::fromLatin1(pdf)).captured(1).toInt();
    const QByteArray catalog = ObjectAt(out, root);
    ASSERT_TRUE(catalog.contains("/Outlines")) << catalog.toStdString();
    EXPECT_TRUE(catalog.contains("/Pages"));
    const int outlines = QRegularExpression(R"(/Outlines (\d+) 0 R)").match(QString::fromLatin1(catalog)).captured(1).toInt();
    const QByteArray top = ObjectAt(out, outlines);
    // Counts the entries visible at first: Editor is hidden below its closed section, so two of
    // three.
    EXPECT_TRUE(top.contains("/Count 2")) << top.toStdString();

    const QList<int> pages = [&] {
        QList<int> found;
        // The page objects in reading order, as the page tree lists them.
        const QString kids = QRegularExpression(R"(/Kids\s*\[([^\]]*)\])").match(QString::fromLatin1(pdf)).captured(1);
        for (const auto& m : QRegularExpression(R"((\d+) 0 R)").globalMatch(kids))
            found.append(m.captured(1).toInt());
        return found;
    }();
    ASSERT_EQ(pages.size(), 3);
    const struct {
        const char* title;
        int page;
        int parent;  // -1: the outline itself
    } expected[] = {{"Opening", 0, -1}, {"Images é", 1, -1}, {"Editor", 2, 1}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(expected[i].title);
        // Entries are numbered straight after the outline object, in the order they were given.
        const QByteArray item = ObjectAt(out, outlines + 1 + i);
        EXPECT_TRUE(item.contains("/Title " + Hex(QString::fromUtf8(expected[i].title)))) << item.toStdString();
        EXPECT_TRUE(item.contains("/Dest [" + QByteArray::number(pages[expected[i].page]) + " 0 R"));
        const int parent = expected[i].parent < 0 ? outlines : outlines + 1 + expected[i].parent;
        EXPECT_TRUE(item.contains("/Parent " + QByteArray::number(parent) + " 0 R"));
    }
    // A negative count marks a closed entry: Images é hides one child.
    EXPECT_TRUE(ObjectAt(out, outlines + 2).contains("/Count -1"));
}

TEST(HelpPdfOutline, WhatIsNoPdfOfQtsGetsNothing)
{
    EXPECT_TRUE(AppendOutline("not a pdf", {{"A", 1, 0}}).isEmpty());
    EXPECT_TRUE(AppendOutline(ThreePages(), {}).isEmpty());
}

TEST(HelpPdfOutline, TheBuiltGuideHasItsSectionsAsBookmarks)
{
    // The guide must have been built before this test runs.
    QFile guide(QStringLiteral(QUILTANE_BUILD_DIR "/quiltane.pdf"));
    ASSERT_TRUE(guide.open(QIODevice::ReadOnly));
    const QByteArray pdf = guide.readAll();
    EXPECT_TRUE(pdf.contains("/Outlines"));
    // Titles are stored as hex, so a search for the plain words would not find the bookmarks.
    for (const char* section : {"The Images page", "The slide editor", "The Style page", "Publishing"})
        EXPECT_TRUE(pdf.contains("/Title " + Hex(QString::fromLatin1(section)))) << section;
}
}  // namespace
