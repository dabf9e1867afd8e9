/*
 * Converts projects to and from their byte layout and reads and writes them as files.
 * EncodeProject and DecodeProject must agree on the order and width of every field; numbers are 32
 * bits, lowest byte first. Decoding goes through Reader, which checks each length before touching
 * the bytes, and reports faults as ProjectFormatError. ReadProjectFile adds the file's name to
 * such an error. Both file functions first clear away temporaries left by an interrupted write.
 */
#include "driver/ProjectFile.h"

#include "driver/DriverError.h"
#include "driver/FileIo.h"
#include "driver/MessageLine.h"
#include "platform/FileReplace.h"

#include <QFile>

#include <cstring>
#include <string>

namespace {
// id, left, top, right, bottom, record length: the fixed part of an object.
constexpr std::size_t kObjectHeaderBytes = 6 * 4;

// The shifts fix the byte order whatever the machine's own: 0x01020304 is stored as 04 03 02 01.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(std::uint8_t(value >> (8 * i)));
}

// Walks forward through bytes it does not own, so they must outlive it. m_position never passes
// the end, because each read calls Need before advancing; Left can therefore subtract without
// wrapping.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    std::size_t Position() const { return m_position; }
    std::size_t Left() const { return m_bytes.size() - m_position; }

    std::uint32_t U32(const char* what)
    {
        Need(4, what);
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value |= std::uint32_t(m_bytes[m_position + std::size_t(i)]) << (8 * i);
        m_position += 4;
        return value;
    }

    std::vector<std::uint8_t> Bytes(std::size_t count, const char* what)
    {
        Need(count, what);
        // A copy, so a record stays valid after the file's bytes are gone.
        std::vector<std::uint8_t> out(m_bytes.begin() + std::ptrdiff_t(m_position),
                                      m_bytes.begin() + std::ptrdiff_t(m_position + count));
        m_position += count;
        return out;
    }

private:
    void Need(std::size_t count, const char* what) const
    {
        // Compared with what is left rather than by adding count to the position, a sum that a
        // huge count could wrap.
        if (count > Left())
            throw ProjectFormatError(std::string("truncated: ") + what + " at byte " + std::to_string(m_position) +
                                     " needs " + std::to_string(count) + " bytes, " + std::to_string(Left()) +
                                     " left");
    }

    std::span<const std::uint8_t> m_bytes;
    std::size_t m_position = 0;
};

// A command killed while it replaced the project leaves its temporary file
// beside it; the next command on the project clears it away and says so.
void RemoveLeftovers(const QString& path)
{
    for (const std::string& leftover : RemoveLeftoverTemporaries(QFile::encodeName(path).toStdString()))
        PrintWarning(leftover + ": removed, left behind by an interrupted write");
}
}

std::vector<std::uint8_t> EncodeProject(const Project& project)
{
    // The magic, then four bytes each for version and object count. A single object with a 10-byte
    // record makes 16 + 24 + 10 = 50 bytes.
    std::size_t size = sizeof kProjectMagic + 8;
    for (const ProjectObject& object : project.objects)
        size += kObjectHeaderBytes + object.record.size();
    std::vector<std::uint8_t> out;
    out.reserve(size);
    out.assign(std::begin(kProjectMagic), std::end(kProjectMagic));
    PutU32(out, kProjectVersion);
    PutU32(out, std::uint32_t(project.objects.size()));
    for (const ProjectObject& object : project.objects) {
        // Negative ids and edges keep their bits: -1 is stored as 0xFFFFFFFF, and the cast back in
        // DecodeProject gives -1 again.
        PutU32(out, std::uint32_t(object.id));
        PutU32(out, std::uint32_t(object.rect.left));
        PutU32(out, std::uint32_t(object.rect.top));
        PutU32(out, std::uint32_t(object.rect.right));
        PutU32(out, std::uint32_t(object.rect.bottom));
        PutU32(out, std::uint32_t(object.record.size()));
        out.insert(out.end(), object.record.begin(), object.record.end());
    }
    return out;
}

Project DecodeProject(std::span<const std::uint8_t> bytes)
{
    // Has to come first: comparing zero bytes with the magic would succeed below and report a
    // truncated header instead.
    if (bytes.empty())
        throw ProjectFormatError("empty file, not a Quiltane project");
    // The size is tested first so that memcmp never reads past a short file.
    if (bytes.size() < sizeof kProjectMagic ||
        std::memcmp(bytes.data(), kProjectMagic, sizeof kProjectMagic) != 0) {
        // A file cut inside the magic itself is a project cut short.
        if (bytes.size() < sizeof kProjectMagic &&
            std::memcmp(bytes.data(), kProjectMagic, bytes.size()) == 0)
            throw ProjectFormatError("truncated: the file ends inside its header");
        throw ProjectFormatError("not a Quiltane project (wrong magic)");
    }
    Reader reader(bytes);
    reader.Bytes(sizeof kProjectMagic, "the magic");
    const std::uint32_t version = reader.U32("the version");
    if (version != kProjectVersion)
        throw ProjectFormatError("unsupported project version " + std::to_string(version) +
                                 " (this driver reads version " + std::to_string(kProjectVersion) + ")");
    const std::uint32_t count = reader.U32("the object count");
    // A project that is to be read back must hold at least one object.
    if (count == 0)
        throw ProjectFormatError("damaged: the page holds no objects");
    // Bounds the count before the resize below, so a damaged file cannot demand a vast allocation.
    // With 100 bytes left, 100 / 24 allows 4 objects and a count of 5 is refused. Dividing avoids
    // an overflowing product. Passing is necessary but not sufficient, as the records need room
    // too.
    if (count > reader.Left() / kObjectHeaderBytes)
        throw ProjectFormatError("truncated or damaged: an object count of " + std::to_string(count) +
                                 " needs at least " + std::to_string(std::uint64_t(count) * kObjectHeaderBytes) +
                                 " bytes after the header, " + std::to_string(reader.Left()) + " left");

    Project project;
    project.objects.resize(count);
    for (ProjectObject& object : project.objects) {
        // Ids and rectangles are taken as they stand, even with crossed edges; RectProblem in
        // driver/Placement.cpp is what judges a rectangle.
        object.id = std::int32_t(reader.U32("an object's id"));
        object.rect.left = std::int32_t(reader.U32("an object's rectangle"));
        object.rect.top = std::int32_t(reader.U32("an object's rectangle"));
        object.rect.right = std::int32_t(reader.U32("an object's rectangle"));
        object.rect.bottom = std::int32_t(reader.U32("an object's rectangle"));
        const std::uint32_t length = reader.U32("an object's record length");
        // The length comes from the file, and Bytes checks it against what is left before it
        // allocates.
        object.record = reader.Bytes(length, "an object's record");
    }
    if (reader.Left())
        throw ProjectFormatError("damaged: " + std::to_string(reader.Left()) +
                                 " unexpected bytes after the last object");
    return project;
}

Project ReadProjectFile(const QString& path)
{
    RemoveLeftovers(path);
    const QByteArray bytes = ReadWholeFile(path, kProjectFileLimit);
    // Only layout errors are reworded here; whatever ReadWholeFile throws passes through. The
    // decoder sees a view of bytes, which stays alive until the records have been copied out.
    try {
        return DecodeProject(std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())));
    } catch (const ProjectFormatError& error) {
        throw DriverError(DisplayPath(path) + ": " + error.what());
    }
}

void WriteProjectFile(const QString& path, const Project& project)
{
    RemoveLeftovers(path);
    // Encoded in full before the project file is replaced, so a failure here leaves it untouched.
    const std::vector<std::uint8_t> bytes = EncodeProject(project);
    WriteFileAtomically(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}
