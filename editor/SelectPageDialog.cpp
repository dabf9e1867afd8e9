#include "editor/SelectPageDialog.h"

#include "editor/DialogGeometryKeeper.h"
#include "editor/DialogUnits.h"
#include "editor/OkCancelButtons.h"
#include "editor/PageTreeItems.h"
#include "editor/TreeIcons.h"
#include "platform/HostApplication.h"

#include <QDialogButtonBox>
#include <QLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QTreeWidget>

#include <array>

namespace {
const CString kSettingsSection = u"Settings";
const CString kLastExpandedEntry = u"LastExpanded";

// The dialog's arrangement in dialog units.
constexpr QSize kDialogUnits(300, 254);
constexpr QRect kTreeUnits(7, 8, 285, 221);
// OK and Cancel side by side: the box keeps them at least at these sizes,
// as far apart, ending where Cancel ends.
constexpr QRect kOkUnits(187, 234, 50, 14);
constexpr QRect kCancelUnits(242, 234, 50, 14);

QRect ToPixels(const QRect& units, const DialogBaseUnits& base)
{
    return QRect(DialogUnitsToPixelsX(units.x(), base), DialogUnitsToPixelsY(units.y(), base),
                 DialogUnitsToPixelsX(units.width(), base), DialogUnitsToPixelsY(units.height(), base));
}
}

CSelectPageDialog::CSelectPageDialog(CSiteStructure* site, const CString& currentPageName, QWidget* parent)
    : CResizableDialog(parent), m_PageTree(site)
{
    setWindowTitle(tr("Select Page"));
    const DialogBaseUnits base = BaseUnitsOf(fontMetrics());
    resize(DialogUnitsToPixels(kDialogUnits, base));

    m_Tree = new QTreeWidget(this);
    m_Tree->setGeometry(ToPixels(kTreeUnits, base));
    m_Tree->setHeaderHidden(true);
    m_Tree->setRootIsDecorated(true);
    m_Tree->setSelectionMode(QAbstractItemView::SingleSelection);
    const OkCancelButtons buttons = MakeOkCancelButtons(this, tr("OK"), tr("Cancel"));
    m_Buttons = buttons.box;
    m_Ok = buttons.ok;
    m_Cancel = buttons.cancel;
    const QRect okPixels = ToPixels(kOkUnits, base);
    const QRect cancelPixels = ToPixels(kCancelUnits, base);
    m_Ok->setMinimumSize(okPixels.size());
    m_Cancel->setMinimumSize(cancelPixels.size());
    m_Buttons->layout()->setSpacing(cancelPixels.x() - (okPixels.x() + okPixels.width()));
    // The box takes the size its buttons ask for, in the corner where they end.
    const QPoint buttonsEnd(cancelPixels.x() + cancelPixels.width(), cancelPixels.y() + cancelPixels.height());
    const QSize buttonsSize = m_Buttons->sizeHint();
    m_Buttons->setGeometry(QRect(buttonsEnd - QPoint(buttonsSize.width(), buttonsSize.height()), buttonsSize));

    // The icon size follows the screen's resolution in device pixels; the
    // tree measures in device-independent ones.
    const double ratio = devicePixelRatioF();
    const int pixels = TreeIconPixelsForDpi(logicalDpiY() * ratio);
    m_Tree->setIconSize(QSize(pixels, pixels) / ratio);

    connect(m_Tree, &QTreeWidget::itemSelectionChanged, this, &CSelectPageDialog::OnSelectionChanged);
    // A double-click anywhere in the tree, also on empty space, acts as OK
    // on the selected item (the press before it has already selected).
    m_Tree->viewport()->installEventFilter(this);
    connect(m_Buttons, &QDialogButtonBox::accepted, this, &CSelectPageDialog::OnOk);
    connect(m_Buttons, &QDialogButtonBox::rejected, this, &CSelectPageDialog::reject);

    FillTree();
    m_Items[CPageTree::kRoot]->setExpanded(true);
    const int selected = m_PageTree.InitialSelection(currentPageName);
    m_LastExpanded = GetProfileString(kSettingsSection, kLastExpandedEntry, CString());
    const int expanded = m_PageTree.InitialExpansion(currentPageName, m_LastExpanded);
    if (selected >= 0) {
        m_Tree->setCurrentItem(m_Items[std::size_t(selected)]);
        m_ShowAtOpening = m_Items[std::size_t(selected)];
    } else if (expanded >= 0) {
        m_Items[std::size_t(expanded)]->setExpanded(true);
        m_ShowAtOpening = m_Items[std::size_t(expanded)];
    }
    // The folders above the item shown are opened here, not by the scrolling
    // when the dialog is shown: only the user's expansions are remembered.
    if (m_ShowAtOpening) {
        for (QTreeWidgetItem* above = m_ShowAtOpening->parent(); above; above = above->parent())
            above->setExpanded(true);
    }
    connect(m_Tree, &QTreeWidget::itemExpanded, this, &CSelectPageDialog::OnItemExpanded);

    SetupLayout(true, true, Qt::WindowMaximizeButtonHint);
    new CDialogGeometryKeeper(this, kSelectPagePlacement);
}

CSelectPageDialog::~CSelectPageDialog()
{
    m_ShowAtOpening = nullptr;
    m_Items.clear();
    ClearPageTree(*m_Tree);
}

CSiteItem* CSelectPageDialog::GetSelectedItem() const
{
    return result() == QDialog::Accepted ? m_Result : nullptr;
}

std::vector<CResizableDialog::LayoutDeclaration> CSelectPageDialog::DeclaredLayout() const
{
    return {
        {m_Tree, MoveRight | MoveBottom},
        {m_Buttons, MoveLeft | MoveTop},
    };
}

bool CSelectPageDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_Tree->viewport() && event->type() == QEvent::MouseButtonDblClick)
        OnOk();
    return CResizableDialog::eventFilter(watched, event);
}

void CSelectPageDialog::done(int result)
{
    // Once per closing, however many folders were opened: writing the
    // profile on every expansion made expanding a large site take seconds.
    if (m_LastExpandedChanged) {
        m_LastExpandedChanged = false;
        WriteProfileString(kSettingsSection, kLastExpandedEntry, m_LastExpanded);
    }
    CResizableDialog::done(result);
}

void CSelectPageDialog::showEvent(QShowEvent* event)
{
    CResizableDialog::showEvent(event);
    // Scrolling needs the tree's final size, known once it is shown.
    if (m_ShowAtOpening && !event->spontaneous()) {
        m_Tree->scrollToItem(m_ShowAtOpening);
        m_ShowAtOpening = nullptr;
    }
}

void CSelectPageDialog::FillTree()
{
    for (int i = 0; i < kTreeIconCount; ++i)
        m_Icons[std::size_t(i)] = MakeTreeIcon(TreeIcon(i));
    // Built apart and handed to the tree whole: the view takes it in once.
    m_Items = MakePageTreeItems(m_PageTree, &m_Icons);
    m_Tree->addTopLevelItem(m_Items[CPageTree::kRoot]);
}

int CSelectPageDialog::SelectedNode() const
{
    const QList<QTreeWidgetItem*> selected = m_Tree->selectedItems();
    return selected.isEmpty() ? -1 : selected.first()->data(0, kPageTreeNodeRole).toInt();
}

void CSelectPageDialog::OnSelectionChanged()
{
    switch (m_PageTree.OnSelectionChanged(SelectedNode())) {
    case OkButtonChange::Enable:
        m_Ok->setEnabled(true);
        break;
    case OkButtonChange::Disable:
        m_Ok->setEnabled(false);
        break;
    case OkButtonChange::Keep:
        break;
    }
}

void CSelectPageDialog::OnOk()
{
    CSiteItem* item = m_PageTree.AcceptedItem(SelectedNode());
    if (!item)
        return;
    m_Result = item;
    accept();
}

void CSelectPageDialog::OnItemExpanded(QTreeWidgetItem* item)
{
    if (!m_PageTree.CanBeLastExpanded(item->data(0, kPageTreeNodeRole).toInt()))
        return;
    m_LastExpanded = CString::FromQString(item->text(0));
    m_LastExpandedChanged = true;
}
