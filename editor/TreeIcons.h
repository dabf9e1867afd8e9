// The page picker's tree icons, drawn by code at each size the tree uses.
#pragma once

#include <QIcon>
#include <QPixmap>

#include <iterator>

// Indexes into the picker's icon list.
enum class TreeIcon { House = 0, Page = 1, Folder = 2 };
inline constexpr int kTreeIconCount = 3;

// Every icon is drawn at each of these pixel sizes, smallest first.
inline constexpr int kTreeIconPixels[] = {16, 24, 32};
static_assert(std::size(kTreeIconPixels) == 3, "one size for each resolution band of TreeIconPixelsForDpi");

// Icon size for a screen of dotsPerInch: 16 up to 96, 24 below 192, 32 from 192.
int TreeIconPixelsForDpi(double dotsPerInch);

// icon drawn into a transparent square of pixels × pixels.
QPixmap DrawTreeIcon(TreeIcon icon, int pixels);
// icon at every size of kTreeIconPixels, the same in normal and selected state.
QIcon MakeTreeIcon(TreeIcon icon);
