// Storing what `quiltane edit` changed. The project is read without a lock
// when the sheet opens, since the sheet may stay open for hours; on OK the
// project is locked and compared with what was read, so that a change
// another command stored meanwhile is not silently written over. Edits that
// cannot be stored (a changed project the user will not overwrite, a full
// disk) are kept in a recovery file: a project like the one opened, with
// the edited object in it.
#pragma once

#include "driver/ProjectFile.h"

#include <QString>

#include <string>

class EditSave {
public:
    enum class Result {
        Stored,
        ChangedOnDisk,  // the project is not the one the sheet opened; nothing written
        Failed,         // it could not be written; reason says why
    };
    struct Attempt {
        Result result = Result::Failed;
        std::string reason;
    };

    EditSave(QString path, std::size_t index, Project loaded);

    // The project's path, for messages.
    std::string Path() const;

    // Stores edited as the object index. Unless overwrite is set, only into
    // the project the sheet opened; with it, into the project as it is now
    // (its other objects and this object's place kept), or as it was opened
    // when it can no longer be read.
    Attempt Store(const ProjectObject& edited, bool overwrite);

    // Writes the project as opened, with edited as the object index, into a
    // new file beside it ("p.qtn.recovered", "p.qtn.recovered-2", ...) or,
    // when that cannot be written, into the temporary folder. Returns its
    // path; throws DriverError with both reasons when neither works.
    QString WriteRecovery(const ProjectObject& edited) const;

private:
    Project WithEdit(Project project, const ProjectObject& edited) const;

    QString m_path;
    std::size_t m_index;
    Project m_loaded;
    std::vector<std::uint8_t> m_loadedBytes;
};
