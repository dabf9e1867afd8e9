// Warnings on standard error: "quiltane: warning: " and one line.
#pragma once

#include <string>

void Warn(const std::string& line);

// "slide 3, image 2" (numbered from 1), with "object N, " in front when the
// page holds more than one object.
std::string ImagePlace(std::size_t object, std::size_t objectCount, std::size_t slide, std::size_t image);
