// The slides page "Images" of the property sheet: the slides in show order,
// added, edited, removed and reordered through the slide editor. The rows
// are the page's state while the sheet is open; m_Slides is rewritten from
// them only when the sheet is confirmed.
#pragma once

#include "core/LayoutItem.h"
#include "editor/SlideEditorValues.h"
#include "editor/SlideRows.h"

#include <QWidget>

#include <optional>

class CSiteStructure;
class CThumbnailCache;
class QUndoStack;
class CRowListEditor;

class CQuiltanePage1 : public QWidget {
    Q_OBJECT
public:
    explicit CQuiltanePage1(QWidget* parent = nullptr);
    CLayoutList m_Slides;                          // working list: set by the sheet before the page is shown
    CSiteStructure* m_SiteStructure = nullptr;     // handed to every slide editor
    // The page builds its rows from m_Slides itself when first shown (showEvent), once.
    // The sheet's OK: rebuilds m_Slides from the rows (only if the rows were built; a page
    // never shown keeps m_Slides as copied in). Returns false to keep the sheet open.
    bool Confirm();
    // Every change of the rows becomes a step on stack (the sheet's).
    void SetUndoStack(QUndoStack* stack) { m_Undo = stack; }
    // The slides as the rows hold them now, one by one, without confirming
    // or copying anything.
    int CurrentSlideCount() const;
    const CLayoutItem& CurrentSlide(int index) const;

signals:
    // A slide was added, edited, removed or moved.
    void SlidesEdited();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The slide editor on values, asked through the editor's questions.
    std::optional<CSlideEditorValues> RunSlideEditor(const CSlideEditorValues& values);
    void AddSlide();
    void EditSlide();
    void RemoveSlides();
    void RemoveAllSlides();
    void MoveSlide(MoveDirection direction);
    void MoveSelectedSlides(MoveDirection direction);
    void DragSlides(int beforeRow);
    // The list filled from the rows; ShowSlideRows also tells the sheet
    // that the slides changed.
    void FillSlideList(int currentRow);
    void ShowSlideRows(int currentRow);
    void ShowSlideThumbnail(const QString& path);
    void NoteChange(const QString& text, const CSlideRows& before);

    CRowListEditor* m_SlideList = nullptr;
    CSlideRows m_Rows;
    bool m_RowsBuilt = false;
    CThumbnailCache* m_Thumbnails = nullptr;  // shared with the slide editors
    QUndoStack* m_Undo = nullptr;
};
