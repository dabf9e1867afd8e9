/*
 * Stores one edited object back into its project file, or into a recovery file. Store works under
 * the project lock: it reads the file again, compares its encoding with that of the project as
 * loaded, and puts the edit into the loaded copy or, when overwriting, the current one. After a
 * successful write the loaded copy moves forward, so a later Store compares with what was just
 * written.
 */
#include "driver/EditSave.h"

#include "driver/DriverError.h"
#include "driver/FileIo.h"
#include "driver/ProjectLock.h"

#include <QDir>
#include <QFileInfo>

#include <utility>

namespace {
// Recovery names tried beside the project before the temporary folder.
constexpr int kRecoveryNames = 100;

// A name beside folder/base that is still free, or empty.
QString FreeRecoveryName(const QDir& folder, const QString& base)
{
    for (int n = 1; n <= kRecoveryNames; ++n) {
        const QString name = base + QStringLiteral(".recovered") + (n == 1 ? QString() : QStringLiteral("-%1").arg(n));
        const QString path = folder.filePath(name);
        // exists() follows links and reports a dangling one as absent; the second test still
        // counts that name as taken.
        if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
            return path;
    }
    return {};
}
}

// m_loadedBytes is encoded from the member, since the parameter is already moved from; m_loaded
// must stay declared before it.
EditSave::EditSave(QString path, std::size_t index, Project loaded)
    : m_path(std::move(path)), m_index(index), m_loaded(std::move(loaded)), m_loadedBytes(EncodeProject(m_loaded))
{
}

std::string EditSave::Path() const
{
    return DisplayPath(m_path);
}

Project EditSave::WithEdit(Project project, const ProjectObject& edited) const
{
    ProjectObject entry = edited;
    // The place comes from the project, so callers may pass an empty rectangle. at() throws for an
    // index the project lacks.
    entry.rect = project.objects.at(m_index).rect;
    project.objects[m_index] = std::move(entry);
    return project;
}

EditSave::Attempt EditSave::Store(const ProjectObject& edited, bool overwrite)
{
    try {
        const ProjectLock lock(m_path);
        Project base = m_loaded;
        bool same = false;
        try {
            Project current = ReadProjectFile(m_path);
            same = EncodeProject(current) == m_loadedBytes;
            // With fewer objects on disk than the index needs, base stays the project as loaded.
            if (overwrite && m_index < current.objects.size())
                base = std::move(current);
        } catch (const DriverError&) {
            // Gone or damaged: a change all the same.
        }
        if (!same && !overwrite)
            return {Result::ChangedOnDisk, {}};
        Project stored = WithEdit(std::move(base), edited);
        WriteProjectFile(m_path, stored);
        // Reached only after the write succeeded; a failed one leaves the old state to compare
        // with on the next try.
        m_loaded = std::move(stored);
        m_loadedBytes = EncodeProject(m_loaded);
        return {Result::Stored, {}};
    } catch (const DriverError& error) {
        return {Result::Failed, error.what()};
    }
}

QString EditSave::WriteRecovery(const ProjectObject& edited) const
{
    const std::vector<std::uint8_t> bytes = EncodeProject(WithEdit(m_loaded, edited));
    const std::string_view content(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const QFileInfo project(m_path);
    std::string reasons;
    for (const QDir& folder : {project.absoluteDir(), QDir(QDir::tempPath())}) {
        const QString path = FreeRecoveryName(folder, project.fileName());
        if (path.isEmpty()) {
            reasons += (reasons.empty() ? "" : "; ") + DisplayPath(folder.path()) + ": no free recovery name";
            continue;
        }
        try {
            WriteFileAtomically(path, content);
            return path;
        } catch (const DriverError& error) {
            reasons += (reasons.empty() ? "" : "; ") + std::string(error.what());
        }
    }
    throw DriverError(DisplayPath(m_path) + ": the edits could not be kept in a recovery file either: " + reasons);
}
