// Makes a dialog reopen where it was: when it closes, its size and position
// go to the host's profile (section "Settings", under the name given); when
// it is first shown, they come back, brought within the screen they lie on
// (editor/DialogPlacement.h). Without a stored value, or with one that
// cannot be read, the dialog opens where it would anyway.
#pragma once

#include "platform/CString.h"

#include <QObject>

class QWidget;

class CDialogGeometryKeeper : public QObject {
    Q_OBJECT
public:
    // Owned by dialog, which it watches.
    CDialogGeometryKeeper(QWidget* dialog, const CString& valueName);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Restore();
    void Store() const;

    QWidget* m_Dialog;
    CString m_ValueName;
    bool m_Restored = false;
};

// The names the dialogs keep their places under.
inline constexpr const char16_t* kSheetPlacement = u"SheetPlacement";
inline constexpr const char16_t* kSlideEditorPlacement = u"SlideEditorPlacement";
inline constexpr const char16_t* kSelectPagePlacement = u"SelectPagePlacement";
