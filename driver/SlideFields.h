// An object's slides as the driver changes them: through the object's
// record (Serialize), field by field, never through the object's members.
#pragma once

#include "driver/Plugin.h"
#include "driver/RecordCodec.h"

#include <cstdint>
#include <string>
#include <vector>

enum class SlideField { Layout, Columns, Rows, Spacing, Title, Description, Url, Target, Images };

std::int32_t SlideNumber(const SlideValues& slide, SlideField field);
void SetSlideNumber(SlideValues& slide, SlideField field, std::int32_t value);
const CString& SlideText(const SlideValues& slide, SlideField field);
void SetSlideText(SlideValues& slide, SlideField field, const CString& value);
std::vector<CString>& SlideImages(SlideValues& slide);
const std::vector<CString>& SlideImages(const SlideValues& slide);

// The number field of the object called name.
std::int32_t ObjectNumber(const ObjectValues& values, std::string_view name);
// The text field of the object called name.
const CString& ObjectText(const ObjectValues& values, std::string_view name);

// What the object stores, as values; throws DriverError beginning with where.
ObjectValues ValuesOf(CCorvaneExtension& object, const std::string& where);

// A new object that has loaded values through Serialize.
ExtensionObject ObjectFromValues(const Plugin& plugin, const ObjectValues& values, const std::string& where);

// The display name of a layout kind, or "layout N" for a value outside the table.
std::string LayoutNameText(std::int32_t layout);

// How many images a slide of its kind shows (0 for an unknown kind).
std::int64_t SlideCapacity(const SlideValues& slide);
