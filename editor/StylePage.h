// The sheet's style page "Style": the object-wide settings in five groups.
// The controls are built and loaded from the working fields when the page
// is first shown; Save writes them back (the font lists write their fields
// as soon as the user picks an item).
#pragma once

#include "editor/StyleValues.h"

#include <QFont>
#include <QWidget>

#include <optional>
#include <vector>

class QScrollArea;
class QUndoStack;

class CQuiltanePage2 : public QWidget {
    Q_OBJECT
public:
    explicit CQuiltanePage2(QWidget* parent = nullptr);
    // The controls go first: a field losing the focus as the sheet closes
    // must find nothing to note.
    ~CQuiltanePage2() override;

    CStyleFields m_Fields;  // working fields: set by the sheet before the page is shown

    bool IsBuilt() const { return !m_controls.empty(); }
    // The control made for kStyleControls[index]; null before the page was shown.
    QWidget* Control(int index) const;

    // The fields as the controls show them now, without saving anything: an
    // integer edit that holds no integer gives its working field. A page
    // never shown gives its working fields.
    CStyleFields CurrentFields() const;

    // Writes every control into the working fields. The first integer edit
    // that holds no integer is reported, gets the focus, and nothing is
    // written: the result is false. A page never shown has nothing to save.
    bool Save();
    // Every change of a field (once the user is done with it) becomes a
    // step on stack: the fields before and after.
    void SetUndoStack(QUndoStack* stack) { m_Undo = stack; }
    // Gives the first integer edit that holds no integer the focus, with its
    // text selected; returns it, or null when every edit holds an integer.
    QWidget* FocusFirstInvalidField();

    // The groups' whole size, also before the controls exist, so that the
    // sheet opens large enough for them where the screen has the room.
    QSize sizeHint() const override;
    // Smaller: what does not fit then scrolls.
    QSize minimumSizeHint() const override;

signals:
    // A control's value was changed by the user (typed, stepped or picked).
    void FieldsEdited();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Build();
    void Load();
    // The controls' values over the working fields; none while an integer
    // edit holds no integer.
    std::optional<CStyleFields> ReadControls() const;
    void WatchEdits();
    void NoteEdit();
    QWidget* MakeControl(const StyleControl& entry, QWidget* parent);
    QWidget* MakeBareControl(const StyleControl& entry, QWidget* parent);

    std::vector<QWidget*> m_controls;  // by index of kStyleControls
    QUndoStack* m_Undo = nullptr;
    CStyleFields m_noted;  // the fields as of the last step
    QScrollArea* m_scrollArea = nullptr;
    struct PageSizes {
        QSize hint;
        QSize minimum;
    };
    const PageSizes& UnbuiltSizes() const;
    mutable std::optional<PageSizes> m_unbuiltSizes;
    mutable QFont m_unbuiltSizesFont;
    bool m_isProbe = false;  // the page built only to measure those sizes
};
