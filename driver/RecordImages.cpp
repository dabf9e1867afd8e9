/*
 * Numbers the distinct image locations of a record in one walk, using a hash map from location to
 * index that lives only during the call.
 */
#include "driver/RecordImages.h"

#include "core/ImageLocation.h"
#include "driver/RecordCodec.h"

#include <limits>
#include <unordered_map>

RecordImages ReadRecordImages(const std::vector<std::uint8_t>& record)
{
    RecordImages images;
    std::unordered_map<std::u16string, std::uint32_t, LocationHash, LocationEqual> numberOf;
    std::size_t lastSlide = std::numeric_limits<std::size_t>::max();
    std::uint32_t image = 0;
    ForEachSlideImage(record, [&](std::size_t slide, const CString& entry) {
        // The start value of lastSlide matches no slide, so the first entry gets 0. Entries on
        // slides 0, 0, 2 get images 0, 1, 0.
        image = slide == lastSlide ? image + 1 : 0;
        lastSlide = slide;
        const std::u16string_view location = ImageLocation(entry.Str());
        auto known = numberOf.find(location);
        if (known == numberOf.end()) {
            known = numberOf.emplace(std::u16string(location), std::uint32_t(images.locations.size())).first;
            images.locations.emplace_back(location);
        }
        images.entries.push_back({std::uint32_t(slide), image, known->second});
    });
    return images;
}
