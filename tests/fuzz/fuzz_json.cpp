// JSON imported into a new object: any text is either refused, leaving the
// values as they were, or gives values whose record the plug-in loads whole.
#include "FuzzSupport.h"

#include "core/CorvaneExtension.h"
#include "driver/ObjectJson.h"
#include "driver/RecordCodec.h"
#include "driver/Session.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {
std::vector<std::uint8_t> NewObjectRecord()
{
    CCorvaneExtension object;
    return StoreRecord(object);
}
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    SetUpPluginOnce();
    static const std::vector<std::uint8_t> fresh = NewObjectRecord();
    ObjectValues values = DecodeRecord(fresh);
    try {
        ApplyJson(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), values);
    } catch (const JsonInputError&) {
        FUZZ_REQUIRE(EncodeRecord(values) == fresh);
        return 0;
    }
    std::vector<std::uint8_t> record = EncodeRecord(values);
    CCorvaneExtension object;
    CArchive ar(record, CArchive::load);
    object.Serialize(ar);  // the archive's error would end the run: the record must load
    FUZZ_REQUIRE(ar.BytesLeft() == 0);
    return 0;
}
