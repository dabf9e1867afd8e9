#include "editor/PictureCount.h"

PictureCountNote PictureCountNoteFor(int listed, int shown)
{
    const QString noun = shown == 1 ? QStringLiteral("picture") : QStringLiteral("pictures");
    return {QStringLiteral("%1 of %2 %3").arg(listed).arg(shown).arg(noun), listed != shown};
}
