/*
 * Passes warnings on for printing and words an image's place.
 */
#include "driver/Warning.h"

#include "driver/MessageLine.h"

void Warn(const std::string& line)
{
    PrintWarning(line);
}

std::string ImagePlace(std::size_t object, std::size_t objectCount, std::size_t slide, std::size_t image)
{
    // Only object is printed as given; slide and image are indices from 0.
    std::string place = objectCount > 1 ? "object " + std::to_string(object) + ", " : std::string();
    return place + "slide " + std::to_string(slide + 1) + ", image " + std::to_string(image + 1);
}
