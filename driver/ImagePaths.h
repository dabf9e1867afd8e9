// Image entries as the editor stores them: a local location is a full path;
// and what a local file holds, judged by its first bytes as a browser would.
#pragma once

#include "platform/CString.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// entry with a relative local location made into a full path against
// baseFolder; the text after the first "|" stays. Web addresses, full paths
// and empty locations are returned as they are.
CString ResolvedImageEntry(const CString& entry, const QString& baseFolder);

// What the first bytes of a file say it is.
struct PictureContent {
    bool picture = false;       // a picture in a format we know
    bool browsersShow = false;  // common browser engines draw it in a page
    std::string_view format;    // "PNG", "HEIF", ...; empty when no picture
};

// Judges header, the first bytes of a file of fileSize bytes (at least the
// first 512, or all of a smaller file). Signatures: PNG, JPEG, GIF, WebP,
// BMP (the whole file header and a known info header, not just "BM"), ICO,
// TIFF, SVG, and the ISO base media file's ftyp box with its brands: an
// "avif" or "avis" brand is AVIF, which browsers show; the HEIF brands
// ("heic", "heix", "mif1", ...) without one are HEIF, which they do not.
PictureContent PictureContentOf(std::string_view header, std::int64_t fileSize);

// The file's content as PictureContentOf judges it; none when the file
// cannot be read.
std::optional<PictureContent> PictureContentOfFile(const QString& path);

// Advice about a local picture: "is not an image (by its content)", "is a
// HEIF picture, which common browsers do not show"; none when the file is
// a picture browsers show or cannot be read.
std::optional<std::string> PictureAdvice(const QString& path);
// The same advice from the file's content as already read.
std::optional<std::string> PictureAdvice(const QString& path, const std::optional<PictureContent>& content);
