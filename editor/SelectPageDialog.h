// "Select Page": picks a page of the host project from its site structure.
#pragma once

#include "core/SiteStructure.h"
#include "editor/PageTree.h"
#include "editor/ResizableDialog.h"
#include "editor/TreeIcons.h"
#include "platform/CString.h"

#include <QIcon>

#include <array>
#include <vector>

class QDialogButtonBox;
class QPushButton;
class QShowEvent;
class QTreeWidget;
class QTreeWidgetItem;

class CSelectPageDialog : public CResizableDialog {
    Q_OBJECT
public:
    // site may be null (an empty tree with only "Web Site").
    CSelectPageDialog(CSiteStructure* site, const CString& currentPageName, QWidget* parent = nullptr);
    // Takes the tree down without recursion, however deep the site.
    ~CSelectPageDialog() override;
    // After exec() returned QDialog::Accepted: the chosen item (a page, never a folder); else null.
    CSiteItem* GetSelectedItem() const;
    // Closing, by any way, stores the folder (or root) the user expanded last.
    void done(int result) override;

protected:
    std::vector<LayoutDeclaration> DeclaredLayout() const override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillTree();
    int SelectedNode() const;
    void OnSelectionChanged();
    void OnOk();
    void OnItemExpanded(QTreeWidgetItem* item);

    CPageTree m_PageTree;
    QTreeWidget* m_Tree = nullptr;
    QDialogButtonBox* m_Buttons = nullptr;  // OK and Cancel
    QPushButton* m_Ok = nullptr;
    QPushButton* m_Cancel = nullptr;
    std::array<QIcon, kTreeIconCount> m_Icons;  // shown by the items, which the destructor takes down first
    std::vector<QTreeWidgetItem*> m_Items;      // by node index
    QTreeWidgetItem* m_ShowAtOpening = nullptr;  // scrolled into view when first shown
    CString m_LastExpanded;                      // as read at opening, then as the user expands
    bool m_LastExpandedChanged = false;
    CSiteItem* m_Result = nullptr;
};
