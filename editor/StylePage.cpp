#include "editor/StylePage.h"

#include "editor/SnapshotUndo.h"

#include "editor/ColorPicker.h"
#include "editor/ColumnAligner.h"
#include "editor/DialogUnits.h"
#include "editor/EditorQuestions.h"
#include "editor/FontCombo.h"
#include "editor/IntegerEdit.h"
#include "editor/WheelGuard.h"
#include "editor/WholeText.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace {
// Grid columns of a group: label, first box and second box of the left
// half, a gap, the same three for the right half, then a column that
// takes what width is left over.
constexpr int kGapColumn = 3;
constexpr int kTrailingColumn = 7;
int LabelColumn(StyleColumn column)
{
    return column == StyleColumn::Left ? 0 : 4;
}
int BoxColumn(StyleColumn column, StyleBox box)
{
    return LabelColumn(column) + (box == StyleBox::First ? 1 : 2);
}
}

CQuiltanePage2::CQuiltanePage2(QWidget* parent) : QWidget(parent) {}

QWidget* CQuiltanePage2::Control(int index) const
{
    return IsBuilt() ? m_controls.at(std::size_t(index)) : nullptr;
}

QSize CQuiltanePage2::sizeHint() const
{
    if (!IsBuilt())
        return m_isProbe ? QWidget::sizeHint() : UnbuiltSizes().hint;
    return m_scrollArea->widget()->sizeHint();
}

QSize CQuiltanePage2::minimumSizeHint() const
{
    if (!IsBuilt())
        return m_isProbe ? QWidget::minimumSizeHint() : UnbuiltSizes().minimum;
    // As wide as the groups with a scroll bar beside them, and tall enough
    // for the tallest group; the rest scrolls.
    const QWidget* content = m_scrollArea->widget();
    int tallest = 0;
    for (const QGroupBox* group : content->findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly))
        tallest = std::max(tallest, group->minimumSizeHint().height());
    const int scrollBar = m_scrollArea->verticalScrollBar()->sizeHint().width();
    return {content->minimumSizeHint().width() + scrollBar, tallest};
}

// Before the controls exist, the sizes they will take: measured on a page
// built for the purpose, once per font.
const CQuiltanePage2::PageSizes& CQuiltanePage2::UnbuiltSizes() const
{
    if (!m_unbuiltSizes || m_unbuiltSizesFont != font()) {
        // Shown without a window on the screen: a layout counts only the
        // controls of a shown widget.
        CQuiltanePage2 probe;
        probe.m_isProbe = true;
        probe.setAttribute(Qt::WA_DontShowOnScreen);
        probe.setFont(font());
        probe.show();
        m_unbuiltSizes = PageSizes{probe.sizeHint(), probe.minimumSizeHint()};
        m_unbuiltSizesFont = font();
    }
    return *m_unbuiltSizes;
}

void CQuiltanePage2::showEvent(QShowEvent* event)
{
    if (!IsBuilt()) {
        Build();
        Load();
        WatchEdits();
    }
    QWidget::showEvent(event);
}

namespace {
// Tells the page's FieldsEdited when control changes: typed, stepped or picked.
void WatchForEdits(CQuiltanePage2& page, StyleControlKind kind, QWidget* control)
{
    const auto edited = [&page] { emit page.FieldsEdited(); };
    switch (kind) {
    case StyleControlKind::Integer:
        if (auto* text = control->findChild<QLineEdit*>())
            QObject::connect(text, &QLineEdit::textChanged, &page, edited);
        break;
    case StyleControlKind::Text:
        QObject::connect(static_cast<QLineEdit*>(control), &QLineEdit::textChanged, &page, edited);
        break;
    case StyleControlKind::Color:
        QObject::connect(static_cast<CColorPicker*>(control), &CColorPicker::PickerCloseUp, &page, edited);
        break;
    case StyleControlKind::IndexList:
    case StyleControlKind::FontFamily:
    case StyleControlKind::FontSize:
        QObject::connect(static_cast<QComboBox*>(control), &QComboBox::activated, &page, edited);
        break;
    }
}
}

QWidget* CQuiltanePage2::MakeControl(const StyleControl& entry, QWidget* parent)
{
    QWidget* control = MakeBareControl(entry, parent);
    if (control && entry.kind != StyleControlKind::Text && entry.kind != StyleControlKind::Color)
        GuardWheel(*control);
    return control;
}

QWidget* CQuiltanePage2::MakeBareControl(const StyleControl& entry, QWidget* parent)
{
    switch (entry.kind) {
    case StyleControlKind::Integer:
        return new CIntegerEdit(parent);
    case StyleControlKind::Text: {
        auto* edit = new QLineEdit(parent);
        KeepWholeText(*edit);
        return edit;
    }
    case StyleControlKind::Color:
        return new CColorPicker(parent);
    case StyleControlKind::IndexList: {
        auto* list = new QComboBox(parent);
        for (std::u16string_view item : entry.items)
            list->addItem(TranslatedText("StyleValues", item));
        return list;
    }
    case StyleControlKind::FontFamily: {
        // The page built only to be measured does without the installed
        // fonts: the box's width is set by its length in letters below, not
        // by its items, and reading the fonts is what takes long.
        auto* list = new CFontCombo(parent, m_isProbe ? CFontCombo::Items::Empty : CFontCombo::Items::Installed);
        // Long face names are cut in the closed box only; the list shows them whole.
        list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        list->setMinimumContentsLength(14);
        list->view()->setMinimumWidth(list->view()->sizeHintForColumn(0) + 24);
        connect(list, &QComboBox::activated, this,
                [this, list, field = entry.textField](int index) {
                    m_Fields.*field = CString::FromQString(list->itemText(index));
                });
        return list;
    }
    case StyleControlKind::FontSize: {
        auto* list = new QComboBox(parent);
        for (std::int32_t size : kFontSizes)
            list->addItem(QString::number(size));
        connect(list, &QComboBox::activated, this,
                [this, field = entry.integerField](int index) {
                    m_Fields.*field = kFontSizes.at(std::size_t(index));
                });
        return list;
    }
    }
    return nullptr;
}

void CQuiltanePage2::Build()
{
    const DialogBaseUnits base = BaseUnitsOf(fontMetrics());
    // The groups scroll where the window cannot be made tall enough for
    // them (a small screen, a large font); scrolling follows the focus.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setObjectName(QStringLiteral("styleScrollArea"));
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setFocusPolicy(Qt::NoFocus);
    auto* content = new QWidget(m_scrollArea);
    content->setObjectName(QStringLiteral("styleGroups"));
    outer->addWidget(m_scrollArea);
    connect(qApp, &QApplication::focusChanged, this, [this, content](QWidget*, QWidget* now) {
        if (now && content->isAncestorOf(now))
            m_scrollArea->ensureWidgetVisible(now);
    });

    // Rows a fifth of a line apart and no margin under the group captions:
    // close enough that the five groups fit a laptop screen at 10 pt.
    const int rowGap = std::max(2, base.lineHeight / 5);
    auto* pageLayout = new QVBoxLayout(content);
    const QMargins pageMargins = pageLayout->contentsMargins();
    pageLayout->setContentsMargins(pageMargins.left(), rowGap, pageMargins.right(), 0);
    pageLayout->setSpacing(rowGap);
    std::array<QGridLayout*, kStyleGroupCaptions.size()> grids{};
    for (std::size_t g = 0; g < grids.size(); ++g) {
        auto* box = new QGroupBox(TranslatedText("StyleValues", kStyleGroupCaptions[g]), content);
        grids[g] = new QGridLayout(box);
        const QMargins margins = grids[g]->contentsMargins();
        grids[g]->setContentsMargins(margins.left(), 0, margins.right(), rowGap);
        grids[g]->setVerticalSpacing(rowGap);
        grids[g]->setColumnMinimumWidth(kGapColumn, DialogUnitsToPixelsX(8, base));
        // Nothing on this page can use more width: a wider window widens
        // the frames, not the gap between the two halves.
        grids[g]->setColumnStretch(kTrailingColumn, 1);
        pageLayout->addWidget(box);
    }
    pageLayout->addStretch(1);
    m_scrollArea->setWidget(content);

    // Widest cell of each column over all groups, so that the columns of
    // every group line up as one arrangement.
    CColumnAligner columns;

    // The controls are made after the sheet's buttons and would come last in
    // the tab order: they follow the last control before the page instead.
    QWidget* previous = previousInFocusChain();
    while (previous != this && (!(previous->focusPolicy() & Qt::TabFocus) || isAncestorOf(previous)))
        previous = previous->previousInFocusChain();
    if (previous == this)
        previous = nullptr;
    m_controls.reserve(kStyleControls.size());
    for (const StyleControl& entry : kStyleControls) {
        QGridLayout* grid = grids[std::size_t(entry.group)];
        QWidget* box = grid->parentWidget();
        QWidget* control = MakeControl(entry, box);
        const int width = std::max(DialogUnitsToPixelsX(entry.widthDialogUnits, base), control->sizeHint().width());
        control->setFixedWidth(width);
        if (entry.kind == StyleControlKind::Color)
            control->setMinimumHeight(DialogUnitsToPixelsY(12, base));

        const int column = BoxColumn(entry.column, entry.box);
        // A wide first box takes the second box's column too.
        const bool wide = entry.box == StyleBox::First && entry.widthDialogUnits > kNarrowControlDialogUnits;
        grid->addWidget(control, entry.row, column, 1, wide ? 2 : 1, Qt::AlignLeft | Qt::AlignVCenter);
        if (wide)
            columns.NoteTwoColumns(column, width);
        else
            columns.Note(column, width);

        if (!entry.label.empty()) {
            auto* label = new QLabel(TranslatedText("StyleValues", entry.label), box);
            label->setBuddy(control);
            // A label leads to its control; a colour's popup opens from the
            // control itself (Space, Alt+Down, F4), not from its label.
            if (entry.kind == StyleControlKind::Color)
                label->installEventFilter(this);
            grid->addWidget(label, entry.row, LabelColumn(entry.column));
            columns.Note(LabelColumn(entry.column), label->sizeHint().width());
        }
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
        m_controls.push_back(control);
        WatchForEdits(*this, entry.kind, control);
    }

    // Columns are spaced by their own widths rather than the grid's spacing.
    columns.ApplyTo({grids.begin(), grids.end()}, DialogUnitsToPixelsX(4, base));
    // Made while the page is being shown: shown now, so that the layouts
    // count them at once rather than after the next turn of the event loop.
    m_scrollArea->show();
    updateGeometry();
}

void CQuiltanePage2::Load()
{
    for (std::size_t i = 0; i < kStyleControls.size(); ++i) {
        const StyleControl& entry = kStyleControls[i];
        QWidget* control = m_controls[i];
        switch (entry.kind) {
        case StyleControlKind::Integer: {
            auto* edit = static_cast<CIntegerEdit*>(control);
            edit->SetText(QString::number(m_Fields.*entry.integerField));
            edit->SetSpinRange(entry.spinLow, entry.spinHigh);
            break;
        }
        case StyleControlKind::Text:
            static_cast<QLineEdit*>(control)->setText((m_Fields.*entry.textField).ToQString());
            break;
        case StyleControlKind::IndexList: {
            auto* list = static_cast<QComboBox*>(control);
            list->setCurrentIndex(ListIndexFor(m_Fields.*entry.integerField, list->count()));
            break;
        }
        case StyleControlKind::Color:
            static_cast<CColorPicker*>(control)->SetColor(m_Fields.*entry.colorField);
            break;
        case StyleControlKind::FontFamily:
            static_cast<CFontCombo*>(control)->ShowStoredFace((m_Fields.*entry.textField).ToQString());
            break;
        case StyleControlKind::FontSize:
            static_cast<QComboBox*>(control)->setCurrentIndex(FontSizeIndex(m_Fields.*entry.integerField));
            break;
        }
    }
}

bool CQuiltanePage2::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Shortcut) {
        if (auto* label = qobject_cast<QLabel*>(watched); label && label->buddy()) {
            label->buddy()->setFocus(Qt::ShortcutFocusReason);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

CStyleFields CQuiltanePage2::CurrentFields() const
{
    if (!IsBuilt())
        return m_Fields;
    CStyleFields saved = m_Fields;
    for (std::size_t i = 0; i < kStyleControls.size(); ++i) {
        const StyleControl& entry = kStyleControls[i];
        const QWidget* control = m_controls[i];
        switch (entry.kind) {
        case StyleControlKind::Integer:
            if (const std::optional<std::int32_t> value = static_cast<const CIntegerEdit*>(control)->Value())
                saved.*entry.integerField = *value;
            break;
        case StyleControlKind::Text:
            saved.*entry.textField = CString::FromQString(static_cast<const QLineEdit*>(control)->text());
            break;
        case StyleControlKind::IndexList:
            saved.*entry.integerField = static_cast<const QComboBox*>(control)->currentIndex();
            break;
        case StyleControlKind::Color:
            saved.*entry.colorField = static_cast<const CColorPicker*>(control)->GetColor();
            break;
        case StyleControlKind::FontFamily:
        case StyleControlKind::FontSize:
            break;  // written when the user picks an item
        }
    }
    return saved;
}

QWidget* CQuiltanePage2::FocusFirstInvalidField()
{
    for (std::size_t i = 0; IsBuilt() && i < kStyleControls.size(); ++i) {
        if (kStyleControls[i].kind != StyleControlKind::Integer)
            continue;
        auto* edit = static_cast<CIntegerEdit*>(m_controls[i]);
        if (edit->Value())
            continue;
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
        return edit;
    }
    return nullptr;
}

bool CQuiltanePage2::Save()
{
    if (!IsBuilt())
        return true;
    if (QWidget* invalid = FocusFirstInvalidField()) {
        EditorQuestions().ShowMessage(invalid, TranslatedText("StyleValues", kNotAnIntegerMessage));
        // The message took the focus for a while; the field gets it back.
        FocusFirstInvalidField();
        return false;
    }

    m_Fields = CurrentFields();
    return true;
}

std::optional<CStyleFields> CQuiltanePage2::ReadControls() const
{
    CStyleFields saved = m_Fields;
    for (std::size_t i = 0; i < kStyleControls.size(); ++i) {
        const StyleControl& entry = kStyleControls[i];
        QWidget* control = m_controls[i];
        switch (entry.kind) {
        case StyleControlKind::Integer: {
            const std::optional<std::int32_t> value = static_cast<CIntegerEdit*>(control)->Value();
            if (!value)
                return std::nullopt;
            saved.*entry.integerField = *value;
            break;
        }
        case StyleControlKind::Text:
            saved.*entry.textField = CString::FromQString(static_cast<QLineEdit*>(control)->text());
            break;
        case StyleControlKind::IndexList:
            saved.*entry.integerField = static_cast<QComboBox*>(control)->currentIndex();
            break;
        case StyleControlKind::Color:
            saved.*entry.colorField = static_cast<CColorPicker*>(control)->GetColor();
            break;
        case StyleControlKind::FontFamily:
        case StyleControlKind::FontSize:
            break;  // written when the user picks an item
        }
    }
    return saved;
}

// Connected after the controls' own handlers, so that the font lists have
// written their fields when a step is taken.
void CQuiltanePage2::WatchEdits()
{
    m_noted = m_Fields;
    for (std::size_t i = 0; i < kStyleControls.size(); ++i) {
        QWidget* control = m_controls[i];
        switch (kStyleControls[i].kind) {
        case StyleControlKind::Integer:
            connect(control->findChild<QLineEdit*>(), &QLineEdit::editingFinished, this, &CQuiltanePage2::NoteEdit);
            break;
        case StyleControlKind::Text:
            connect(static_cast<QLineEdit*>(control), &QLineEdit::editingFinished, this, &CQuiltanePage2::NoteEdit);
            break;
        case StyleControlKind::IndexList:
        case StyleControlKind::FontFamily:
        case StyleControlKind::FontSize:
            connect(static_cast<QComboBox*>(control), &QComboBox::activated, this, &CQuiltanePage2::NoteEdit);
            break;
        case StyleControlKind::Color:
            connect(static_cast<CColorPicker*>(control), &CColorPicker::PickerSelEndOK, this,
                    &CQuiltanePage2::NoteEdit);
            break;
        }
    }
}

CQuiltanePage2::~CQuiltanePage2()
{
    // The controls outlive this part of the page: a field that loses the
    // focus as it is taken down would still signal NoteEdit on a page that
    // is no longer one.
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
    qApp->disconnect(this);
    m_controls.clear();
}

void CQuiltanePage2::NoteEdit()
{
    if (!IsBuilt())
        return;
    const std::optional<CStyleFields> now = ReadControls();
    if (!now || *now == m_noted)
        return;
    PushSnapshot<CStyleFields>(m_Undo, tr("Style"), m_noted, *now, [this](const CStyleFields& fields) {
        m_Fields = fields;
        m_noted = fields;
        Load();
        // Colours and lists set from code tell nobody; the advice follows the step.
        emit FieldsEdited();
    });
    m_noted = *now;
}
