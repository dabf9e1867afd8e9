/*
 * Converts the host's filter list into Qt's form and measures a selection against the size of the
 * host's result buffer.
 */
#include "editor/ImageFileSelection.h"

#include <QFileInfo>

QStringList QtNameFilters(std::u16string_view filterList)
{
    const QStringList fields = QStringView(filterList).toString().split(u'|');
    QStringList filters;
    // Fields are taken in pairs; the empty name after the closing "||" ends the loop, as does a
    // name without patterns.
    for (qsizetype i = 0; i + 1 < fields.size() && !fields[i].isEmpty(); i += 2) {
        QStringList patterns = fields[i + 1].split(u';', Qt::SkipEmptyParts);
        for (QString& pattern : patterns)
            if (pattern == u"*.*")
                pattern = QStringLiteral("*");
        filters.append(fields[i] + QStringLiteral(" (") + patterns.join(u' ') + u')');
    }
    return filters;
}

qsizetype SelectedNamesLength(const QStringList& paths)
{
    if (paths.isEmpty())
        return 1;
    if (paths.size() == 1)
        return paths.first().size() + 2;
    const QString folder = QFileInfo(paths.first()).path();
    qsizetype length = folder.size() + 1;
    for (const QString& path : paths) {
        const QFileInfo info(path);
        // For "/p/a.png" and "/p/b.png" the folder takes 3 and each name 6; with the final
        // terminator the sum is 16.
        length += (info.path() == folder ? info.fileName().size() : path.size()) + 1;
    }
    return length + 1;
}

bool SelectedNamesFit(const QStringList& paths)
{
    return SelectedNamesLength(paths) <= kSelectedNamesBufferLength;
}
