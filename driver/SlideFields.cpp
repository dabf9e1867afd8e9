/*
 * Reads and writes the values of a decoded record by field name and converts between plug-in
 * objects and such values. The typed accessors find a field's position through Index or
 * ObjectField and then take the one type they expect from it. ValuesOf and ObjectFromValues are
 * the two ends: one stores an object into values, the other loads values into a new object.
 */
#include "driver/SlideFields.h"

#include "core/LayoutKinds.h"
#include "driver/DriverError.h"
#include "driver/Session.h"

#include <array>

namespace {
// The record name of each SlideField, in the enum's order.
constexpr std::array<std::string_view, 9> kSlideFieldNames = {
    "m_Layout", "m_Columns", "m_Rows", "m_Spacing", "m_Title", "m_Description", "m_Url", "m_Target", "m_Images"};
// Catches a SlideField without a name as long as Images stays the last enumerator. It cannot see
// names in the wrong order.
static_assert(kSlideFieldNames.size() == std::size_t(SlideField::Images) + 1);

// Positions are looked up by name, so the record's items may change places without a change here.
std::size_t Index(SlideField field)
{
    const int index = RecordItemIndex(kSlideRecordItems, kSlideFieldNames[std::size_t(field)]);
    if (index < 0)
        throw DriverError(std::string("the slide record has no ") + std::string(kSlideFieldNames[std::size_t(field)]));
    return std::size_t(index);
}
}

std::int32_t SlideNumber(const SlideValues& slide, SlideField field)
{
    // std::get throws std::bad_variant_access when the field holds another type, so field must be
    // one of the numbers.
    return std::int32_t(std::get<std::int64_t>(slide.fields[Index(field)]));
}

void SetSlideNumber(SlideValues& slide, SlideField field, std::int32_t value)
{
    // The cast matters: SlideNumber reads the std::int64_t alternative back.
    slide.fields[Index(field)] = std::int64_t(value);
}

const CString& SlideText(const SlideValues& slide, SlideField field)
{
    return std::get<CString>(slide.fields[Index(field)]);
}

void SetSlideText(SlideValues& slide, SlideField field, const CString& value)
{
    slide.fields[Index(field)] = value;
}

std::vector<CString>& SlideImages(SlideValues& slide)
{
    return std::get<std::vector<CString>>(slide.fields[Index(SlideField::Images)]);
}

const std::vector<CString>& SlideImages(const SlideValues& slide)
{
    return std::get<std::vector<CString>>(slide.fields[Index(SlideField::Images)]);
}

namespace {
// The item called name; the later of two items with one name is the one
// loading keeps.
const RecordField& ObjectField(const ObjectValues& values, std::string_view name)
{
    // The loop runs to the end without a break, so that a later item replaces an earlier one of
    // the same name.
    int kept = -1;
    for (std::size_t i = 0; i < kObjectRecordItems.size(); ++i)
        if (kObjectRecordItems[i].name == name)
            kept = int(i);
    if (kept < 0)
        throw DriverError("the object record has no " + std::string(name));
    return values.fields[std::size_t(kept)];
}
}

std::int32_t ObjectNumber(const ObjectValues& values, std::string_view name)
{
    // Narrowing keeps the low 32 bits: a stored 4294967295 comes back as -1, and a cast to
    // COLORREF restores it.
    return std::int32_t(std::get<std::int64_t>(ObjectField(values, name)));
}

const CString& ObjectText(const ObjectValues& values, std::string_view name)
{
    return std::get<CString>(ObjectField(values, name));
}

ObjectValues ValuesOf(CCorvaneExtension& object, const std::string& where)
{
    try {
        return DecodeRecord(StoreRecord(object));
    } catch (const RecordError& error) {
        // Turns the codec's error into the driver's own type and names the object concerned.
        throw DriverError(where + ": the plug-in stored a record the driver cannot read: " + error.what());
    }
}

ExtensionObject ObjectFromValues(const Plugin& plugin, const ObjectValues& values, const std::string& where)
{
    return LoadRecordIntoNewObject(plugin, EncodeRecord(values), where);
}

std::string LayoutNameText(std::int32_t layout)
{
    if (!IsKnownLayout(layout))
        return "layout " + std::to_string(layout);
    return CString(std::u16string(LayoutDisplayName(layout))).ToUtf8();
}

std::int64_t SlideCapacity(const SlideValues& slide)
{
    return LayoutImageCapacity(SlideNumber(slide, SlideField::Layout), SlideNumber(slide, SlideField::Columns),
                               SlideNumber(slide, SlideField::Rows));
}
