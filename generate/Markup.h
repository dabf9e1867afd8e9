// The slideshow markup: the container, one element per slide with its
// images and caption, and the two arrow links.
#pragma once

#include "platform/CString.h"

#include <string_view>

class CCorvaneExtension;

// The whole markup (GetHtml): the container, every slide, the arrows.
CString SlideshowMarkup(CCorvaneExtension& object);

// The address of an image entry as it goes inside url( ): a web address as
// it is; any other location as its bare file name behind the shared folder
// and the publish sub-folder, where publishing puts the file. Space, double
// quote, apostrophe and parentheses are percent-encoded, since they would
// end the unquoted url( ) or the style attribute.
CString ImageAddress(CCorvaneExtension& object, std::u16string_view entry);

// The button's address: a "file://" link to a local Windows path becomes
// "./" plus the publish sub-folder of the linked file; any other is as stored.
CString LinkAddress(CCorvaneExtension& object, const CString& url);
