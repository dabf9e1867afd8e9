// Plain-text views of a parsed site structure, for printing it.
#pragma once

#include "core/SiteStructure.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

// The first item below root, depth-first in document order, whose "name"
// value equals name without regard to case (an item without one matches
// an empty name); null when none.
const CSiteItem* FindSiteItemByName(const CSiteItem& root, std::u16string_view name);

// One item as a line, without indentation and without a line end: the type,
// then for each key in ascending order of 16-bit code units a space and
// key="value", keys and values written as stored (no escaping). UTF-8.
std::string SiteItemLine(const CSiteItem& item);

// The whole tree, UTF-8: the root's line first, unindented even when its
// type is empty (so an empty or tag-less text gives "\n"); then every item
// below it depth-first in document order, indented two spaces per level (the
// root's children by two). Past kDeepestIndentedLevel the indentation stops
// growing and the line starts with its level in brackets instead ("[65] "
// after 128 spaces), so the text grows in proportion to the tree however
// deep it is. Every line, the last included, ends with "\n".
inline constexpr std::size_t kDeepestIndentedLevel = 64;
std::string SiteTreeText(const CSiteItem& root);

// The same text as SiteTreeText, handed to write piece by piece while the
// tree is walked, so that memory stays in proportion to the tree.
void WriteSiteTree(const CSiteItem& root, const std::function<void(std::string_view)>& write);
