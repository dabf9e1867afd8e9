// JSON readers keep the last of two equal keys without a word; the driver
// looks for such keys itself before it takes anything from the text.
#pragma once

#include <QByteArray>

#include <optional>
#include <string>

// The first key given twice in one object of json (which must parse), as
// its path: "m_Padding", "m_Slides[2].m_Title". None when every key is once.
std::optional<std::string> FirstDuplicateKey(const QByteArray& json);
