// Refusing an output that is the command's own input: written whole over
// the input, the output would destroy it (an export over its project). Two
// names are the same file when they lead to the same device and inode, so
// a link, a second hard link or another spelling of the path is caught.
#pragma once

#include <QString>

// Both paths name one existing file.
bool IsSameFile(const QString& first, const QString& second);

// Throws DriverError before anything is written when output is input.
void RefuseOutputOverInput(const QString& output, const QString& input);
