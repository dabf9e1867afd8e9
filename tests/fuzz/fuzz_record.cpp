// An object's archive record as the host hands it over: loading it through
// Serialize either works or raises the archive's error, never anything
// worse; and the driver's own decoding of records agrees with Serialize on
// every input: both take it or both refuse it, and what they make of it is
// stored back as the same bytes.
#include "FuzzSupport.h"

#include "core/CorvaneExtension.h"
#include "driver/RecordCodec.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdint>
#include <optional>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    SetUpPluginOnce();
    std::vector<std::uint8_t> bytes(data, data + size);

    CCorvaneExtension object;
    bool loaded = false;
    {
        CArchive ar(bytes, CArchive::load);
        try {
            object.Serialize(ar);
            loaded = ar.BytesLeft() == 0;
        } catch (const CArchiveException&) {
        }
    }
    std::optional<ObjectValues> decoded;
    try {
        decoded = DecodeRecord(bytes);
    } catch (const RecordError&) {
    }
    FUZZ_REQUIRE(loaded == decoded.has_value());
    if (!loaded)
        return 0;

    std::vector<std::uint8_t> stored;
    CArchive ar(stored, CArchive::store);
    object.Serialize(ar);
    const std::vector<std::uint8_t> encoded = EncodeRecord(*decoded);
    if (stored != encoded) {
        const auto [at, ignored] = std::mismatch(stored.begin(), stored.end(), encoded.begin(), encoded.end());
        std::fprintf(stderr, "stored %zu bytes, encoded %zu, first difference at byte %zu\n", stored.size(),
                     encoded.size(), std::size_t(at - stored.begin()));
        for (std::size_t i = std::size_t(at - stored.begin()) & ~std::size_t(7), n = 0; n < 16; ++n, ++i)
            std::fprintf(stderr, "%zu: %02x %02x\n", i, i < stored.size() ? stored[i] : 0, i < encoded.size() ? encoded[i] : 0);
    }
    FUZZ_REQUIRE(stored == encoded);
    return 0;
}
