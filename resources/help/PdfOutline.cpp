/*
 * Adds bookmarks to a finished PDF as an incremental update: the original bytes stay as they are,
 * and new objects, a cross-reference section and a trailer follow them. Regular expressions find
 * the catalogue, the object count and the page list; if one of these is missing, the result is
 * empty. Each entry then becomes an object linked to its parent, neighbours and children by object
 * number.
 */
#include "PdfOutline.h"

#include <QRegularExpression>

namespace {
// A text string in UTF-16 with its byte-order mark, as hexadecimal.
QByteArray PdfText(const QString& text)
{
    // Each UTF-16 unit gives four digits, so "Hi" becomes <FEFF00480069>.
    QByteArray hex = "<FEFF";
    for (QChar c : text)
        hex += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return hex + ">";
}

int Number(const QByteArray& pdf, const char* pattern)
{
    // The first match counts. Without one the result is -1, which the caller tells apart from a
    // real number by its sign.
    const QRegularExpressionMatch match = QRegularExpression(QString::fromLatin1(pattern)).match(QString::fromLatin1(pdf));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}
}  // namespace

QByteArray AppendOutline(const QByteArray& pdf, const QList<OutlineEntry>& entries)
{
    const int root = Number(pdf, R"(/Root\s+(\d+)\s+0\s+R)");
    const int size = Number(pdf, R"(trailer\s*<<\s*/Size\s+(\d+))");
    const int info = Number(pdf, R"(/Info\s+(\d+)\s+0\s+R)");
    const qsizetype startxref = pdf.lastIndexOf("startxref");
    if (root < 0 || size < 0 || startxref < 0 || entries.isEmpty())
        return {};
    // Skips the nine letters of the keyword and takes the next line: "startxref", "1234", "%%EOF"
    // gives 1234.
    const qint64 previousXref = pdf.mid(startxref + 9).trimmed().split('\n').value(0).trimmed().toLongLong();
    const QString text = QString::fromLatin1(pdf);
    const QRegularExpressionMatch catalog =
        QRegularExpression(QStringLiteral(R"((?:^|\n)%1 0 obj\s*<<(.*?)>>\s*endobj)").arg(root),
                           QRegularExpression::DotMatchesEverythingOption)
            .match(text);
    const QRegularExpressionMatch kids =
        QRegularExpression(QStringLiteral(R"(/Type /Pages\s*/Kids\s*\[([^\]]*)\])")).match(text);
    // A catalogue that already has an outline is refused, as the key would otherwise stand in it
    // twice.
    if (!catalog.hasMatch() || !kids.hasMatch() || catalog.captured(1).contains(u"/Outlines"))
        return {};
    QList<int> pages;
    for (const QRegularExpressionMatch& page : QRegularExpression(QStringLiteral(R"((\d+)\s+0\s+R)")).globalMatch(kids.captured(1)))
        pages.append(page.captured(1).toInt());
    if (pages.isEmpty())
        return {};

    // Objects: the outline at size, the entries after it.
    const int outline = size;
    // With a size of 40 the outline is object 40, entry 0 is 41 and entry 3 is 44. For four
    // entries the new /Size is then 45, one past the last.
    const auto id = [outline](qsizetype index) { return outline + 1 + int(index); };
    QList<qsizetype> parents(entries.size(), -1);
    // Levels 1, 2, 2, 1 give parents -1, 0, 0, -1. The first entry is put at the top whatever its
    // level, so the top row is never empty.
    for (qsizetype i = 0, section = -1; i < entries.size(); ++i) {
        if (entries[i].level <= 1 || section < 0)
            section = i;
        else
            parents[i] = section;
    }
    const auto siblings = [&](qsizetype parent) {
        QList<qsizetype> found;
        for (qsizetype i = 0; i < entries.size(); ++i)
            if (parents[i] == parent)
                found.append(i);
        return found;
    };

    QByteArray update = pdf.endsWith('\n') ? QByteArray() : QByteArray("\n");
    QList<std::pair<int, qint64>> offsets;
    const auto begin = [&](int object) {
        // Offsets count from the start of the whole file, so they must be noted before the
        // object's header is appended.
        offsets.append({object, pdf.size() + update.size()});
        update += QByteArray::number(object) + " 0 obj\n<<\n";
    };
    const auto end = [&] { update += ">>\nendobj\n"; };

    const QList<qsizetype> top = siblings(-1);
    begin(outline);
    // Counts just the top entries, because sections start closed: their own counts below are
    // negative.
    update += "/Type /Outlines\n/First " + QByteArray::number(id(top.first())) + " 0 R\n/Last " +
              QByteArray::number(id(top.last())) + " 0 R\n/Count " + QByteArray::number(top.size()) + "\n";
    end();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QList<qsizetype> row = siblings(parents[i]);
        const qsizetype at = row.indexOf(i);
        const QList<qsizetype> children = siblings(i);
        // A page number beyond the list leads to the last page instead of an invalid reference.
        const int page = pages.value(std::clamp(entries[i].page, 0, int(pages.size()) - 1));
        begin(id(i));
        update += "/Title " + PdfText(entries[i].title) + "\n/Parent " +
                  QByteArray::number(parents[i] < 0 ? outline : id(parents[i])) + " 0 R\n";
        if (at > 0)
            update += "/Prev " + QByteArray::number(id(row[at - 1])) + " 0 R\n";
        if (at + 1 < row.size())
            update += "/Next " + QByteArray::number(id(row[at + 1])) + " 0 R\n";
        if (!children.isEmpty())
            update += "/First " + QByteArray::number(id(children.first())) + " 0 R\n/Last " +
                      QByteArray::number(id(children.last())) + " 0 R\n/Count -" +
                      QByteArray::number(children.size()) + "\n";
        update += "/Dest [" + QByteArray::number(page) + " 0 R /XYZ null null null]\n";
        end();
    }
    // The catalogue again, now with the outline, shown when the file opens.
    begin(root);
    // The old dictionary is repeated in full, since the new object replaces the earlier one of the
    // same number.
    update += catalog.captured(1).trimmed().toLatin1() + "\n/Outlines " + QByteArray::number(outline) +
              " 0 R\n/PageMode /UseOutlines\n";
    end();

    // Taken before the table is appended, because startxref must point at its first byte.
    const qint64 xref = pdf.size() + update.size();
    update += "xref\n0 1\n0000000000 65535 f \n";
    // Each object gets a section of its own, as the catalogue's number does not follow on from the
    // new ones. An entry is exactly 20 bytes, hence the padding to ten digits and the space before
    // the newline.
    for (const auto& [object, offset] : offsets)
        update += QByteArray::number(object) + " 1\n" + QByteArray::number(offset).rightJustified(10, '0') +
                  " 00000 n \n";
    update += "trailer\n<<\n/Size " + QByteArray::number(id(entries.size())) + "\n/Root " +
              QByteArray::number(root) + " 0 R\n";
    if (info >= 0)
        update += "/Info " + QByteArray::number(info) + " 0 R\n";
    // Links back to the earlier table, through which readers still find the unchanged objects.
    update += "/Prev " + QByteArray::number(previousXref) + "\n>>\nstartxref\n" + QByteArray::number(xref) +
              "\n%%EOF\n";
    return pdf + update;
}
