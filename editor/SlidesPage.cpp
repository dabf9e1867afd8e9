#include "editor/SlidesPage.h"

#include "editor/LayoutDialog.h"
#include "editor/RowListView.h"

#include <QEvent>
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
    setWindowTitle(QStringLiteral("Images"));

    auto* frame = new QGroupBox;
    auto* row = new QHBoxLayout(frame);
    m_SlideList = new QTreeWidget;
    m_SlideList->setObjectName(QStringLiteral("slideList"));
    QStringList headings;
    for (std::u16string_view heading : kSlideColumnHeadings)
        headings.append(QStringView(heading).toString());
    ConfigureRowList(*m_SlideList, headings);
    // Only the layout name is shown; the title and description are held.
    m_SlideList->header()->setSectionResizeMode(SlideColumnLayout, QHeaderView::Stretch);
    m_SlideList->setColumnHidden(SlideColumnTitle, true);
    m_SlideList->setColumnHidden(SlideColumnDescription, true);
    m_SlideList->viewport()->installEventFilter(this);
    row->addWidget(m_SlideList, 1);

    auto* buttons = new QVBoxLayout;
    QPushButton* add = AddRowButton(buttons, QStringLiteral("&Add..."), "addSlideButton");
    QPushButton* edit = AddRowButton(buttons, QStringLiteral("&Edit..."), "editSlideButton");
    QPushButton* remove = AddRowButton(buttons, QStringLiteral("&Remove"), "removeSlideButton");
    QPushButton* removeAll = AddRowButton(buttons, QStringLiteral("Re&move All"), "removeAllSlidesButton");
    buttons->addSpacing(add->sizeHint().height() * 2);
    QPushButton* moveUp = AddRowButton(buttons, QStringLiteral("Move &Up"), "moveSlideUpButton");
    QPushButton* moveDown = AddRowButton(buttons, QStringLiteral("Move &Down"), "moveSlideDownButton");
    buttons->addStretch(1);
    row->addLayout(buttons);

    auto* page = new QVBoxLayout(this);
    page->addWidget(frame);

    connect(add, &QPushButton::clicked, this, &CQuiltanePage1::AddSlide);
    connect(edit, &QPushButton::clicked, this, &CQuiltanePage1::EditSlide);
    connect(remove, &QPushButton::clicked, this, &CQuiltanePage1::RemoveSlides);
    connect(removeAll, &QPushButton::clicked, this, &CQuiltanePage1::RemoveAllSlides);
    connect(moveUp, &QPushButton::clicked, this, [this] { MoveSlide(MoveDirection::Up); });
    connect(moveDown, &QPushButton::clicked, this, [this] { MoveSlide(MoveDirection::Down); });
}

bool CQuiltanePage1::Confirm()
{
    if (m_RowsBuilt) {
        TakeSelection(*m_SlideList, m_Rows);
        StoreSlideRows(m_Rows, m_Slides);
    }
    return true;
}

CLayoutList CQuiltanePage1::CurrentSlides() const
{
    CLayoutList slides;
    if (m_RowsBuilt)
        StoreSlideRows(m_Rows, slides);
    else
        slides.Copy(m_Slides);
    return slides;
}

void CQuiltanePage1::showEvent(QShowEvent* event)
{
    if (!m_RowsBuilt) {
        m_Rows = SlideRowsFromList(m_Slides);
        m_RowsBuilt = true;
        ShowSlideRows(-1);
    }
    QWidget::showEvent(event);
}

bool CQuiltanePage1::eventFilter(QObject* watched, QEvent* event)
{
    // A double-click anywhere in the list, empty space included, is "&Edit...".
    if (watched == m_SlideList->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        EditSlide();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

std::optional<CSlideEditorValues> CQuiltanePage1::RunSlideEditor(const CSlideEditorValues& values)
{
    CLayoutDialog dialog(m_SiteStructure, values, this);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.GetValues();
}

void CQuiltanePage1::AddSlide()
{
    const std::optional<CSlideEditorValues> edited = RunSlideEditor(SlideEditorValuesForNewSlide());
    if (!edited)
        return;
    TakeSelection(*m_SlideList, m_Rows);
    m_Rows.Append(SlideFromEditorValues(*edited));
    ShowSlideRows(CurrentRow(*m_SlideList));
}

void CQuiltanePage1::EditSlide()
{
    TakeSelection(*m_SlideList, m_Rows);
    const int row = m_Rows.GetFirstSelected();
    if (row < 0)
        return;
    const std::optional<CSlideEditorValues> edited = RunSlideEditor(CSlideEditorValues::FromSlide(m_Rows.GetRow(row)));
    if (!edited)
        return;
    edited->StoreInto(m_Rows.GetRow(row));
    ShowSlideRows(CurrentRow(*m_SlideList));
}

void CQuiltanePage1::RemoveSlides()
{
    TakeSelection(*m_SlideList, m_Rows);
    m_Rows.RemoveSelected();
    ShowSlideRows(-1);
}

void CQuiltanePage1::RemoveAllSlides()
{
    m_Rows.RemoveAll();
    ShowSlideRows(-1);
}

void CQuiltanePage1::MoveSlide(MoveDirection direction)
{
    TakeSelection(*m_SlideList, m_Rows);
    const int moved = m_Rows.MoveFirstSelected(direction);
    if (moved >= 0)
        ShowSlideRows(moved);
}

void CQuiltanePage1::ShowSlideRows(int currentRow)
{
    ShowRows(*m_SlideList, m_Rows, SlideRowQTexts, currentRow);
    emit SlidesEdited();
}
