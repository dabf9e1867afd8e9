// An object's record as JSON: every saved field under its own name, in
// record order (m_NavSize once), m_Slides as an array of slide objects and
// the string lists as arrays of strings; colours as integers 0..4294967295.
#pragma once

#include "driver/RecordCodec.h"

#include <QByteArray>

#include <stdexcept>
#include <string>

// JSON that cannot be applied; the text names the key and the reason.
class JsonInputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Every key, two-space indented, UTF-8, ending with a line break.
std::string ObjectToJson(const ObjectValues& values);

// Overlays the keys of json on values: a key that is absent keeps its
// value; m_Slides, when present, replaces all slides, each built from
// DefaultSlideValues() and its own keys. Checks the whole text before
// changing anything: on error values is left as it was.
void ApplyJson(const QByteArray& json, ObjectValues& values);
