/*
 * Looks up UTF-16 table texts through Qt's translate, which wants its source as UTF-8; an empty
 * text skips the lookup and comes back empty.
 */
#include "editor/TranslatedText.h"

#include "core/LayoutKinds.h"

#include <QCoreApplication>

QString TranslatedText(const char* context, std::u16string_view text)
{
    const QString source = QStringView(text).toString();
    if (source.isEmpty())
        return source;
    return QCoreApplication::translate(context, source.toUtf8().constData());
}

QString TranslatedLayoutName(std::int32_t layout)
{
    return TranslatedText(kLayoutNameContext, LayoutDisplayName(layout));
}
