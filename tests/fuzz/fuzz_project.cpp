// The driver's project file: any bytes are either refused with a reason
// or read as a page whose encoding gives back exactly those bytes.
#include "FuzzSupport.h"

#include "driver/ProjectFile.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::uint8_t> bytes(data, data + size);
    try {
        const Project project = DecodeProject(bytes);
        FUZZ_REQUIRE(EncodeProject(project) == bytes);
    } catch (const ProjectFormatError&) {
    }
    return 0;
}
