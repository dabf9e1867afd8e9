// What `quiltane edit` does when the sheet's OK is pressed: it stores the
// object through EditSave while the sheet is still open, so that a failure
// can keep the sheet open, and asks before it writes over a project that
// changed meanwhile. The property sheet finds it through the application
// property it names (kStoreEditsHostProperty).
#pragma once

#include "driver/EditSave.h"

#include <QObject>

#include <optional>
#include <vector>

class CCorvaneExtension;

class EditStoreHost : public QObject {
    Q_OBJECT
public:
    // before: the object's record when the sheet opened.
    EditStoreHost(EditSave& save, CCorvaneExtension& object, std::vector<std::uint8_t> before,
                  QObject* parent = nullptr);

    // Called by the sheet after it wrote the object: true when the sheet may
    // close (stored, nothing changed, or the user declined to overwrite).
    Q_INVOKABLE bool StoreEdits();

    // After the sheet closed: edits that were not stored go into a recovery
    // file, and the DriverError thrown then says why and where they are.
    void Finish() const;

private:
    bool TryToStore();
    // Keeps the edits aside, tells the user why they were not stored, and
    // keeps the sheet open.
    bool Refuse(const std::string& reason);

    EditSave& m_save;
    CCorvaneExtension& m_object;
    std::vector<std::uint8_t> m_stored;  // the record the project holds now
    bool m_unstored = false;  // the last OK did not store the edits
    std::optional<ProjectObject> m_pending;  // those edits, to keep aside
    std::string m_whyPending;
};
