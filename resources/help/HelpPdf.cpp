// Build-time tool: turns the user guide (Markdown) into the help document
// quiltane.pdf that the property sheet's Help opens.
// Usage: quiltane_help_pdf GUIDE.md OUT.pdf
#include "PdfOutline.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>

#include <algorithm>
#include <cstdio>

namespace {
// Notes about the build machine's environment are not for the build log.
void KeepSeriousMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "quiltane_help_pdf: %s\n", qPrintable(message));
}

// Screenshots keep their size on paper as on a 96 dpi screen, but never
// overflow the text's width.
void LimitImageWidths(QTextDocument& document)
{
    const qreal pageWidth = document.pageSize().width() - 2 * document.documentMargin();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QTextImageFormat format = fragment.charFormat().toImageFormat();
            if (!format.isValid())
                continue;
            const QImage image(QUrl(document.baseUrl().resolved(QUrl(format.name()))).toLocalFile());
            if (image.isNull()) {
                std::fprintf(stderr, "quiltane_help_pdf: the guide shows %s, which is not there\n",
                             qPrintable(format.name()));
                continue;
            }
            const qreal width = std::min<qreal>(image.width() * 0.75, pageWidth);
            format.setWidth(width);
            format.setHeight(width * image.height() / image.width());
            QTextCursor cursor(&document);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(format);
        }
    }
}
}

int main(int argc, char** argv)
{
    qInstallMessageHandler(KeepSeriousMessages);
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: quiltane_help_pdf GUIDE.md OUT.pdf\n");
        return 2;
    }
    QFile guide(QString::fromLocal8Bit(argv[1]));
    if (!guide.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "quiltane_help_pdf: %s: %s\n", argv[1], qPrintable(guide.errorString()));
        return 1;
    }
    const QString markdown = QString::fromUtf8(guide.readAll());

    // Written aside and renamed, so that a failed run leaves no half document.
    QSaveFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "quiltane_help_pdf: %s: %s\n", argv[2], qPrintable(out.errorString()));
        return 1;
    }
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    QList<OutlineEntry> outline;
    {
        QPdfWriter writer(&pdf);
        writer.setTitle(QStringLiteral("Quiltane user guide"));
        writer.setCreator(QStringLiteral("Quiltane"));
        writer.setResolution(300);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 20, 20, 20),
                                         QPageLayout::Millimeter));

        QTextDocument document;
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSize(10);
        document.setDefaultFont(font);
        document.setDefaultStyleSheet(QStringLiteral("table { border-collapse: collapse; } "
                                                     "th, td { border: 1px solid #999; padding: 3px; }"));
        // The screenshots the guide shows are found beside it, and printed at
        // the width of the text at most.
        const QString guideFolder = QFileInfo(guide.fileName()).absolutePath() + u'/';
        document.setBaseUrl(QUrl::fromLocalFile(guideFolder));
        document.setMetaInformation(QTextDocument::DocumentUrl, QUrl::fromLocalFile(guideFolder).toString());
        document.setMarkdown(markdown);
        // Laid out in pages of the paper's size (at 96 dpi, as print scales
        // it), so that the page of every heading is known.
        const QSizeF paper = writer.pageLayout().paintRectPoints().size() * (96.0 / 72.0);
        document.setPageSize(paper);
        LimitImageWidths(document);
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            const int level = block.blockFormat().headingLevel();
            // The title (level 1) names the whole document; sections and their parts are bookmarks.
            if (level < 2 || level > 3)
                continue;
            const qreal top = document.documentLayout()->blockBoundingRect(block).top();
            outline.append({block.text(), level - 1, int(top / paper.height())});
        }
        document.print(&writer);
    }
    const QByteArray withOutline = AppendOutline(pdf.data(), outline);
    if (withOutline.isEmpty()) {
        std::fprintf(stderr, "quiltane_help_pdf: the bookmarks could not be added to the document\n");
        return 1;
    }
    out.write(withOutline);
    if (!out.commit()) {
        std::fprintf(stderr, "quiltane_help_pdf: %s: %s\n", argv[2], qPrintable(out.errorString()));
        return 1;
    }
    return 0;
}
