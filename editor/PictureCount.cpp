/*
 * Formats both counts; the noun follows shown, so 0 listed and 1 shown gives "0 of 1 picture" and
 * differs.
 */
#include "editor/PictureCount.h"
#include <QCoreApplication>

PictureCountNote PictureCountNoteFor(int listed, int shown)
{
    const QString noun = shown == 1 ? QCoreApplication::translate("PictureCount", "picture") : QCoreApplication::translate("PictureCount", "pictures");
    return {QCoreApplication::translate("PictureCount", "%1 of %2 %3").arg(listed).arg(shown).arg(noun), listed != shown};
}
