// The driver's project file: one page holding one or more objects, each
// with its id, its rectangle on the page and its archive record. Byte
// layout in docs/project-format.md.
#pragma once

#include "platform/PlatformApi.h"

#include <QString>

#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

inline constexpr char kProjectMagic[8] = {'Q', 'T', 'N', 'P', 'R', 'O', 'J', '\x1A'};
inline constexpr std::uint32_t kProjectVersion = 1;

struct ProjectObject {
    std::int32_t id = 0;  // the object's m_ID when it was stored
    RECT rect;            // its place on the page
    std::vector<std::uint8_t> record;  // exactly what Serialize stored
};

struct Project {
    std::vector<ProjectObject> objects;
};

// A file that is not a project of this version, or is damaged.
class ProjectFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::vector<std::uint8_t> EncodeProject(const Project& project);
// Checks the whole layout (magic, version, every length against the bytes
// there are, nothing left over); throws ProjectFormatError saying what is
// wrong. Records are not decoded here.
Project DecodeProject(std::span<const std::uint8_t> bytes);

// The file at path; throws DriverError naming the file and the reason.
Project ReadProjectFile(const QString& path);
// Replaces the file at path whole, or leaves it as it was.
void WriteProjectFile(const QString& path, const Project& project);
