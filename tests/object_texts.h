// What the plug-in keeps and writes of an object, for tests that must see
// both unchanged: its archive record and its four page texts.
#pragma once

#include "core/CorvaneExtension.h"
#include "platform/CArchive.h"

#include <cstdint>
#include <string>
#include <vector>

inline std::vector<std::uint8_t> Record(CCorvaneExtension& object)
{
    std::vector<std::uint8_t> bytes;
    CArchive ar(bytes, CArchive::store);
    object.Serialize(ar);
    return bytes;
}

inline std::vector<std::string> PageTexts(CCorvaneExtension& object)
{
    return {object.GetHeaderHtml().ToUtf8(), object.GetCSS().ToUtf8(), object.GetHtml(u"").ToUtf8(),
            object.GetDocumentReadyScript().ToUtf8()};
}
