/*
 * Compares what two paths lead to on disk, not their spelling, to stop a command before it
 * overwrites its input.
 */
#include "driver/SameFile.h"

#include "driver/DriverError.h"
#include "driver/FileIo.h"

#include <QFile>

#include <sys/stat.h>

bool IsSameFile(const QString& first, const QString& second)
{
    struct stat one {};
    struct stat other {};
    // A path that cannot be looked up counts as different, so an output that does not exist yet is
    // accepted.
    if (::stat(QFile::encodeName(first).constData(), &one) != 0 ||
        ::stat(QFile::encodeName(second).constData(), &other) != 0)
        return false;
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

void RefuseOutputOverInput(const QString& output, const QString& input)
{
    if (IsSameFile(output, input))
        throw DriverError(DisplayPath(output) + ": is the input " + DisplayPath(input) +
                          " itself; writing it would destroy the input (choose another output)");
}
