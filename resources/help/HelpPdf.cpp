// Build-time tool: turns the user guide (Markdown) into the help document
// quiltane.pdf that the property sheet's Help opens.
// Usage: quiltane_help_pdf GUIDE.md OUT.pdf
#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>

#include <cstdio>

namespace {
// Notes about the build machine's environment are not for the build log.
void KeepSeriousMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "quiltane_help_pdf: %s\n", qPrintable(message));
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
    {
        QPdfWriter writer(&out);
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
        document.setMarkdown(markdown);
        document.print(&writer);
    }
    if (!out.commit()) {
        std::fprintf(stderr, "quiltane_help_pdf: %s: %s\n", argv[2], qPrintable(out.errorString()));
        return 1;
    }
    return 0;
}
