#include "editor/RowListView.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPalette>
#include <QPushButton>
#include <QTreeWidget>

void ConfigureRowList(QTreeWidget& list, const QStringList& headings)
{
    list.setColumnCount(int(headings.size()));
    list.setHeaderLabels(headings);
    list.setRootIsDecorated(false);
    list.setItemsExpandable(false);
    list.setUniformRowHeights(true);
    list.setAllColumnsShowFocus(true);
    list.setSelectionBehavior(QAbstractItemView::SelectRows);
    list.setSelectionMode(QAbstractItemView::ExtendedSelection);
    list.setEditTriggers(QAbstractItemView::NoEditTriggers);
    list.setSortingEnabled(false);
    list.header()->setSectionsClickable(false);
    list.header()->setSectionsMovable(false);
    list.header()->setSortIndicatorShown(false);
    // Selected rows look the same whether or not the list has the focus.
    QPalette palette = list.palette();
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    list.setPalette(palette);
}

QPushButton* AddRowButton(QBoxLayout* column, const QString& caption, const char* objectName)
{
    auto* button = new QPushButton(caption);
    button->setObjectName(QString::fromLatin1(objectName));
    column->addWidget(button);
    return button;
}

std::vector<bool> SelectedRowFlags(const QTreeWidget& list)
{
    std::vector<bool> selected(std::size_t(list.topLevelItemCount()), false);
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        selected[std::size_t(i)] = list.topLevelItem(i)->isSelected();
    return selected;
}

void ShowRowTexts(QTreeWidget& list, const std::vector<QStringList>& texts, const std::vector<bool>& selected,
                  int currentRow)
{
    list.clear();
    QList<QTreeWidgetItem*> items;
    for (const QStringList& rowTexts : texts)
        items.append(new QTreeWidgetItem(rowTexts));
    list.addTopLevelItems(items);
    if (currentRow >= 0 && currentRow < items.size()) {
        list.selectionModel()->setCurrentIndex(list.model()->index(currentRow, 0), QItemSelectionModel::NoUpdate);
        list.scrollToItem(items[currentRow]);
    }
    for (qsizetype i = 0; i < items.size() && std::size_t(i) < selected.size(); ++i)
        items[i]->setSelected(selected[std::size_t(i)]);
}

int CurrentRow(const QTreeWidget& list)
{
    const QModelIndex current = list.currentIndex();
    return current.isValid() ? current.row() : -1;
}
