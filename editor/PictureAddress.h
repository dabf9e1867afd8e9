// The check of a web address the user adds as a picture: it is stored as
// typed, so it must already be a whole http or https address.
#pragma once

#include <QString>

// Empty when typed may be stored; otherwise why not, for the user.
QString PictureAddressProblem(const QString& typed);
