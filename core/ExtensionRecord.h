// The object's archive record: items 1 to 40, in the order of
// core/ObjectRecord.h, stored or loaded in one go.
#pragma once

#include "platform/CArchive.h"

class CCorvaneExtension;

// Stores or loads object's record (as ar says). Loading ignores the
// version and keeps the second of the two m_NavSize values; every value is
// stored as read. Lets the archive's error pass, having moved the archive
// past what was read.
void SerializeExtension(CArchive& ar, CCorvaneExtension& object);
