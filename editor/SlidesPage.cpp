/*
 * Runs the slides page around m_Rows, which the list widget merely displays. A handler first pulls
 * the widget's selection into m_Rows, copies the rows as the "before" state, changes them, refills
 * the list and then records an undo step. That order matters: the row operations act on the
 * selection flags, and NoteChange takes m_Rows as the "after" state. Thumbnails arrive separately
 * through a signal and only touch row icons. m_Slides is read when the page is first shown and
 * written again in Confirm.
 */
#include "editor/SlidesPage.h"

#include "editor/EditorQuestions.h"
#include "editor/RowListEditor.h"
#include "editor/SlideSummary.h"
#include "editor/SnapshotUndo.h"
#include "editor/ThumbnailCache.h"
#include "editor/ThumbnailRows.h"
#include "editor/TranslatedText.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
QStringList SlideRowQTexts(const CLayoutItem& slide)
{
    QStringList texts;
    for (const CString& text : SlideRowTexts(slide))
        texts.append(text.ToQString());
    return texts;
}
}  // namespace

CQuiltanePage1::CQuiltanePage1(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("slidesPage"));
    setWindowTitle(tr("Images"));

    auto* frame = new QGroupBox;
    auto* row = new QHBoxLayout(frame);
    QStringList headings;
    for (std::u16string_view heading : kSlideColumnHeadings)
        headings.append(TranslatedText("SlideRows", heading));
    m_SlideList = new CRowListEditor(headings);
    m_SlideList->setObjectName(QStringLiteral("slideListEditor"));
    QTreeWidget* list = m_SlideList->List();
    list->setObjectName(QStringLiteral("slideList"));
    // Only the layout name is shown; the title and description are held.
    list->header()->setSectionResizeMode(SlideColumnLayout, QHeaderView::Stretch);
    list->setColumnHidden(SlideColumnTitle, true);
    list->setColumnHidden(SlideColumnDescription, true);
    m_SlideList->SetButtonText(CRowListEditor::AddButton, tr("&Add..."), QStringLiteral("addSlideButton"));
    m_SlideList->SetButtonText(CRowListEditor::EditButton, tr("&Edit..."),
                               QStringLiteral("editSlideButton"));
    m_SlideList->SetButtonText(CRowListEditor::RemoveButton, tr("&Remove"),
                               QStringLiteral("removeSlideButton"));
    m_SlideList->SetButtonText(CRowListEditor::RemoveAllButton, tr("Re&move All"),
                               QStringLiteral("removeAllSlidesButton"));
    m_SlideList->SetButtonText(CRowListEditor::MoveUpButton, tr("Move &Up"),
                               QStringLiteral("moveSlideUpButton"));
    m_SlideList->SetButtonText(CRowListEditor::MoveDownButton, tr("Move &Down"),
                               QStringLiteral("moveSlideDownButton"));
    // The move buttons stand apart from the others.
    m_SlideList->AddGapAbove(CRowListEditor::MoveUpButton,
                             m_SlideList->ButtonFor(CRowListEditor::AddButton)->sizeHint().height() * 2);
    // The cache has to exist before the list is prepared with it and before any fill, because
    // FillSlideList dereferences it.
    m_Thumbnails = new CThumbnailCache(QSize(32, 32), this);
    PrepareThumbnailList(*list, *m_Thumbnails);
    connect(m_Thumbnails, &CThumbnailCache::ThumbnailReady, this, &CQuiltanePage1::ShowSlideThumbnail);
    row->addWidget(m_SlideList);

    auto* page = new QVBoxLayout(this);
    page->addWidget(frame);

    connect(m_SlideList, &CRowListEditor::addRequested, this, &CQuiltanePage1::AddSlide);
    connect(m_SlideList, &CRowListEditor::editRequested, this, &CQuiltanePage1::EditSlide);
    connect(m_SlideList, &CRowListEditor::removeRequested, this, &CQuiltanePage1::RemoveSlides);
    connect(m_SlideList, &CRowListEditor::removeAllRequested, this, &CQuiltanePage1::RemoveAllSlides);
    connect(m_SlideList, &CRowListEditor::moveFirstRequested, this, &CQuiltanePage1::MoveSlide);
    connect(m_SlideList, &CRowListEditor::moveSelectionRequested, this, &CQuiltanePage1::MoveSelectedSlides);
    connect(m_SlideList, &CRowListEditor::dragMoveRequested, this, &CQuiltanePage1::DragSlides);
}

bool CQuiltanePage1::Confirm()
{
    // Until the first show m_Rows is empty, and storing it would wipe the slides the sheet put
    // into m_Slides.
    if (m_RowsBuilt) {
        TakeSelection(*m_SlideList, m_Rows);
        StoreSlideRows(m_Rows, m_Slides);
    }
    return true;
}

int CQuiltanePage1::CurrentSlideCount() const
{
    return m_RowsBuilt ? m_Rows.GetCount() : m_Slides.GetSize();
}

const CLayoutItem& CQuiltanePage1::CurrentSlide(int index) const
{
    // The index must lie between 0 and CurrentSlideCount() - 1. Once the rows are built the
    // reference points into m_Rows, so don't hold it across an edit, move or undo.
    return m_RowsBuilt ? m_Rows.GetRow(index) : m_Slides[index];
}

void CQuiltanePage1::showEvent(QShowEvent* event)
{
    // A page can be shown many times. Rebuilding on a later show would throw away unconfirmed
    // edits, since m_Slides still has the old slides until Confirm runs.
    if (!m_RowsBuilt) {
        m_Rows = SlideRowsFromList(m_Slides);
        m_RowsBuilt = true;
        // The rows hold what was copied in: nothing changed for the sheet.
        FillSlideList(-1);
    }
    QWidget::showEvent(event);
}

std::optional<CSlideEditorValues> CQuiltanePage1::RunSlideEditor(const CSlideEditorValues& values)
{
    return EditorQuestions().EditSlide(this, m_SiteStructure, values, m_Thumbnails);
}

void CQuiltanePage1::AddSlide()
{
    const std::optional<CSlideEditorValues> edited = RunSlideEditor(SlideEditorValuesForNewSlide());
    if (!edited)
        return;
    // The selection is taken only after the editor was accepted, so cancelling leaves m_Rows
    // untouched. Append adds the new slide unselected, and the rows selected before keep their
    // flags.
    TakeSelection(*m_SlideList, m_Rows);
    const CSlideRows before = m_Rows;
    m_Rows.Append(SlideFromEditorValues(*edited));
    ShowSlideRows(m_SlideList->CurrentRow());
    NoteChange(tr("Add Slide"), before);
}

void CQuiltanePage1::EditSlide()
{
    TakeSelection(*m_SlideList, m_Rows);
    // With several rows selected only the topmost is edited. The index is used again after the
    // editor returns, so the rows must not change order while it is open.
    const int row = m_Rows.GetFirstSelected();
    if (row < 0)
        return;
    const std::optional<CSlideEditorValues> edited = RunSlideEditor(CSlideEditorValues::FromSlide(m_Rows.GetRow(row)));
    if (!edited)
        return;
    const CSlideRows before = m_Rows;
    // Writes into the existing slide in place, so the row keeps its position and selection flag.
    // The copy for undo has to be made before this.
    edited->StoreInto(m_Rows.GetRow(row));
    ShowSlideRows(m_SlideList->CurrentRow());
    NoteChange(tr("Edit Slide"), before);
}

void CQuiltanePage1::RemoveSlides()
{
    TakeSelection(*m_SlideList, m_Rows);
    const CSlideRows before = m_Rows;
    m_Rows.RemoveSelected();
    ShowSlideRows(-1);
    // With nothing selected the count stays the same, and no empty undo step is recorded.
    if (m_Rows.GetCount() != before.GetCount())
        NoteChange(tr("Remove Slides"), before);
}

void CQuiltanePage1::RemoveAllSlides()
{
    TakeSelection(*m_SlideList, m_Rows);
    const CSlideRows before = m_Rows;
    m_Rows.RemoveAll();
    ShowSlideRows(-1);
    if (before.GetCount() > 0)
        NoteChange(tr("Remove All Slides"), before);
}

void CQuiltanePage1::MoveSlide(MoveDirection direction)
{
    TakeSelection(*m_SlideList, m_Rows);
    const CSlideRows before = m_Rows;
    // With B selected in A B C, Up gives B A C and returns 0. With A selected it returns -1, and
    // neither the list nor the undo stack is touched.
    const int moved = m_Rows.MoveFirstSelected(direction);
    if (moved < 0)
        return;
    ShowSlideRows(moved);
    NoteChange(tr("Move Slide"), before);
}

void CQuiltanePage1::MoveSelectedSlides(MoveDirection direction)
{
    TakeSelection(*m_SlideList, m_Rows);
    const CSlideRows before = m_Rows;
    // With A and B selected in A B C D, Down gives C A B D and returns 1, the new row of A. If D
    // were selected too, the whole block would stay put and -1 come back.
    const int moved = m_Rows.MoveSelected(direction);
    if (moved < 0)
        return;
    ShowSlideRows(moved);
    NoteChange(tr("Move Slides"), before);
}

void CQuiltanePage1::DragSlides(int beforeRow)
{
    TakeSelection(*m_SlideList, m_Rows);
    const CSlideRows before = m_Rows;
    // beforeRow counts rows as they stood before the selected ones are taken out. With A and C
    // selected in A B C D and beforeRow 3, B and D are kept, one kept row lies before the target,
    // and the result is B A C D with 1 returned.
    const int moved = m_Rows.MoveSelectedBefore(beforeRow);
    if (moved < 0)
        return;
    ShowSlideRows(moved);
    NoteChange(tr("Move Slides"), before);
}

void CQuiltanePage1::ShowSlideRows(int currentRow)
{
    // SlidesEdited goes out once m_Rows and the list are both up to date, so a listener may read
    // CurrentSlide at once. Undo and redo come through here as well.
    FillSlideList(currentRow);
    emit SlidesEdited();
}

void CQuiltanePage1::FillSlideList(int currentRow)
{
    // Pictures and tooltips are looked up in m_Rows by row number, so the rows must already be in
    // their new order when the list is filled.
    ShowRows(*m_SlideList, m_Rows, SlideRowQTexts, currentRow,
             ThumbnailLooks(
                 *m_Thumbnails, m_Rows.GetCount(), [this](int row) { return FirstPictureOf(m_Rows.GetRow(row)); },
                 [this](int row) { return SlideToolTip(m_Rows.GetRow(row)); }));
}

// Only the rows that show path change: with many slides, pictures arrive one by one.
void CQuiltanePage1::ShowSlideThumbnail(const QString& path)
{
    // A picture that could not be read leaves its rows with the blank they
    // were shown with; setting it again costs time in the number of rows
    // for every row.
    const QIcon thumbnail = m_Thumbnails->Thumbnail(path);
    if (thumbnail.isNull())
        return;
    // Several slides may start with the same picture, so all matching rows are collected and get
    // the icon in one call. The loop stops at the shorter of m_Rows and the list, which keeps each
    // row number valid in both.
    std::vector<int> rows;
    for (int row = 0; row < m_Rows.GetCount() && row < m_SlideList->RowCount(); ++row)
        if (FirstPictureOf(m_Rows.GetRow(row)) == path)
            rows.push_back(row);
    m_SlideList->SetRowIcons(rows, thumbnail);
}

void CQuiltanePage1::NoteChange(const QString& text, const CSlideRows& before)
{
    // The step copies both states, selection flags included, so call this after m_Rows has
    // changed. Its callback restores rows without calling NoteChange, otherwise undoing would
    // itself push a step. It captures this page, so the steps must not be run after the page is
    // gone. Without a stack nothing is recorded.
    PushSnapshot<CSlideRows>(m_Undo, text, before, m_Rows, [this](const CSlideRows& rows) {
        m_Rows = rows;
        ShowSlideRows(-1);
    });
}
