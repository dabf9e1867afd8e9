// The image entries of an object's record read once for all of publishing:
// a show of many slides mostly repeats a few pictures, so each distinct
// location is kept once and every entry names it by number. The copy plan
// and the publish check both walk this instead of reading the record again
// and looking each entry's location up anew.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct RecordImages {
    struct Entry {
        std::uint32_t slide;     // from 0, in list order
        std::uint32_t image;     // from 0, within its slide
        std::uint32_t location;  // index into locations
    };
    // Each distinct location (an entry's text before its first "|"), in the
    // order of its first entry.
    std::vector<std::u16string> locations;
    // Every entry of every slide, in record order (the object's asset order).
    std::vector<Entry> entries;
};

// Reads the entries of record; throws RecordError where DecodeRecord would.
RecordImages ReadRecordImages(const std::vector<std::uint8_t>& record);
