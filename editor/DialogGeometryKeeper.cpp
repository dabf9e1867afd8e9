/*
 * Watches the dialog through an event filter and ties its first show to Restore and each hide to
 * Store. Both use the same section and value name, so what one writes the other reads.
 */
#include "editor/DialogGeometryKeeper.h"

#include "editor/DialogPlacement.h"
#include "platform/HostApplication.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <vector>

namespace {
const CString kSettingsSection = u"Settings";
}

// The dialog is also the QObject parent and deletes the keeper, so m_Dialog stays valid for the
// keeper's life.
CDialogGeometryKeeper::CDialogGeometryKeeper(QWidget* dialog, const CString& valueName)
    : QObject(dialog), m_Dialog(dialog), m_ValueName(valueName)
{
    dialog->installEventFilter(this);
}

bool CDialogGeometryKeeper::eventFilter(QObject* watched, QEvent* event)
{
    // Only the dialog's own showing and hiding: not a minimised window's.
    if (watched == m_Dialog && !event->spontaneous()) {
        // Only the first show restores; a dialog hidden and shown again keeps the place it has.
        if (event->type() == QEvent::Show && !m_Restored) {
            m_Restored = true;
            Restore();
        } else if (event->type() == QEvent::Hide) {
            Store();
        }
    }
    return QObject::eventFilter(watched, event);
}

void CDialogGeometryKeeper::Restore()
{
    const CString stored = GetProfileString(kSettingsSection, m_ValueName, CString());
    if (stored.IsEmpty())
        return;
    const CPlacementReading reading = ReadPlacement(stored);
    if (!reading.m_Rect)
        return;
    // The screen the dialog opens on comes first: it takes a place that
    // lies on no screen any more.
    std::vector<QRect> screens;
    if (QScreen* own = m_Dialog->screen())
        screens.push_back(own->availableGeometry());
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen != m_Dialog->screen())
            screens.push_back(screen->availableGeometry());
    }
    // The explicit minimum may be unset, so the layout's own minimum counts too.
    const QSize minimum = m_Dialog->minimumSize().expandedTo(m_Dialog->minimumSizeHint());
    m_Dialog->setGeometry(FitPlacement(*reading.m_Rect, screens, minimum));
}

void CDialogGeometryKeeper::Store() const
{
    // normalGeometry is the size outside the maximised state, so a maximised dialog does not store
    // the full screen.
    WriteProfileString(kSettingsSection, m_ValueName, WritePlacement(m_Dialog->normalGeometry()));
}
