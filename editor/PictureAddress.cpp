#include "editor/PictureAddress.h"

#include <QCoreApplication>
#include <QUrl>

QString PictureAddressProblem(const QString& typed)
{
    if (typed.isEmpty())
        return QCoreApplication::translate("PictureAddress", "Please enter a web address.");
    // Stored as typed, so nothing around it may be lost or added later.
    if (typed.trimmed() != typed || typed.contains(QChar(u'\n')) || typed.contains(QChar(u'\r')))
        return QCoreApplication::translate("PictureAddress", "The address may not begin or end with spaces or hold line breaks.");
    // An image entry ends at its first "|": the rest would be lost.
    if (typed.contains(QChar(u'|')))
        return QCoreApplication::translate("PictureAddress", "The address may not hold \"|\".");
    const QUrl url(typed, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != u"http" && scheme != u"https"))
        return QCoreApplication::translate("PictureAddress", "\"%1\" is not an http or https address.").arg(typed);
    if (url.host().isEmpty())
        return QCoreApplication::translate("PictureAddress", "\"%1\" names no server.").arg(typed);
    return {};
}
