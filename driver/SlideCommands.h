// Commands on the slides and images of one object: slides, add-slide,
// remove-slide, move-slide, add-images, remove-images. Slides and the images
// of a slide are numbered from 1, in show order, as the editor lists them.
#pragma once

#include <cstdint>
#include <string>

struct Invocation;

int RunSlides(const Invocation& invocation);
int RunAddSlide(const Invocation& invocation);
int RunRemoveSlide(const Invocation& invocation);
int RunMoveSlide(const Invocation& invocation);
int RunAddImages(const Invocation& invocation);
int RunRemoveImages(const Invocation& invocation);

// A layout kind from its display name (any letter case) or its number 0..16;
// throws UsageError listing the names.
std::int32_t ParseLayout(const std::string& text);
