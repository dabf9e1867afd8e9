/*
 * Carries the sheet's edits to the project when OK is pressed, and to a recovery file when that
 * did not work out. StoreEdits calls TryToStore and turns what it throws into a refusal, which
 * keeps the sheet open for another try. Edits left over wait in m_pending, with m_unstored and
 * m_whyPending, until Finish runs after the sheet has closed.
 */
#include "driver/EditStoreHost.h"

#include "core/CorvaneExtension.h"
#include "driver/DriverError.h"
#include "driver/FileIo.h"
#include "driver/Session.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <utility>

EditStoreHost::EditStoreHost(EditSave& save, CCorvaneExtension& object, std::vector<std::uint8_t> before,
                             QObject* parent)
    : QObject(parent), m_save(save), m_object(object), m_stored(std::move(before))
{
}

bool EditStoreHost::StoreEdits()
{
    // Nothing may pass back through the sheet: the plug-in would swallow it
    // and the command would end as if all was well.
    std::string reason;
    try {
        return TryToStore();
    } catch (const std::bad_alloc&) {
        reason = "out of memory";
    } catch (const std::exception& error) {
        reason = error.what();
    }
    // The exception may have come before TryToStore set m_pending, so the record is made again
    // here; that can throw as well, for instance when memory is still short.
    try {
        m_pending = MakeProjectObject(m_object, RECT{});
    } catch (...) {
        // Without a record there is nothing to keep; Finish still fails.
        m_pending.reset();
    }
    m_unstored = true;
    return Refuse(reason);
}

bool EditStoreHost::Refuse(const std::string& reason)
{
    m_whyPending = m_save.Path() + ": the edits were not stored (" + reason + ")";
    QMessageBox::warning(QApplication::activeModalWidget(), QStringLiteral("Quiltane"),
                         QStringLiteral("Your edits could not be saved:\n%1\n\n"
                                        "Press OK to try again, or Cancel to close the sheet; your edits are then "
                                        "kept in a recovery file.")
                             .arg(QString::fromStdString(reason)));
    return false;
}

bool EditStoreHost::TryToStore()
{
    const std::vector<std::uint8_t> record = StoreRecord(m_object);
    // OK without a change leaves the file as untouched as Cancel does.
    if (record == m_stored) {
        // Clears what an earlier failed OK left: if the user then undid the edits, nothing remains
        // for Finish to recover.
        m_pending.reset();
        m_unstored = false;
        return true;
    }
    // The empty rectangle never reaches the file, because EditSave puts the project's own in its
    // place.
    const ProjectObject edited = MakeProjectObject(m_object, RECT{});
    QWidget* sheet = QApplication::activeModalWidget();
    const QString project = QString::fromStdString(m_save.Path());
    EditSave::Attempt attempt = m_save.Store(edited, false);
    if (attempt.result == EditSave::Result::ChangedOnDisk) {
        // Cancel is the default: writing over another's change takes a choice.
        QMessageBox question(QMessageBox::Question, QStringLiteral("Quiltane"),
                             QStringLiteral("%1 was changed by another program while this sheet was open.\n\n"
                                            "Overwrite this object in it with your edits, or cancel and keep your "
                                            "edits in a recovery file?")
                                 .arg(project),
                             QMessageBox::Save | QMessageBox::Cancel, sheet);
        question.button(QMessageBox::Save)->setText(QStringLiteral("&Overwrite"));
        question.setDefaultButton(QMessageBox::Cancel);
        // Closing the box with Escape counts as Cancel too; only the Overwrite button goes on.
        if (question.exec() != QMessageBox::Save) {
            m_pending = edited;
            m_unstored = true;
            m_whyPending = m_save.Path() + ": changed by another command while the sheet was open, so the edits "
                                           "were not stored";
            // True although nothing was stored: the user has decided, so the sheet may close and
            // Finish writes the recovery file.
            return true;
        }
        // This reads the project again under a new lock, so changes stored while the question was
        // open are kept as well.
        attempt = m_save.Store(edited, true);
    }
    if (attempt.result == EditSave::Result::Stored) {
        // The next OK is compared with this record, not with the one from when the sheet opened.
        m_stored = record;
        m_pending.reset();
        m_unstored = false;
        return true;
    }
    m_pending = edited;
    m_unstored = true;
    return Refuse(attempt.reason);
}

void EditStoreHost::Finish() const
{
    if (!m_unstored)
        return;
    if (!m_pending)
        throw DriverError(m_whyPending);
    QString recovery;
    try {
        recovery = m_save.WriteRecovery(*m_pending);
    } catch (const DriverError& error) {
        throw DriverError(m_whyPending + "; " + error.what());
    }
    // Thrown even though the recovery file was written, because the project itself still lacks the
    // edits.
    throw DriverError(m_whyPending + "; they are kept in " + DisplayPath(recovery));
}
