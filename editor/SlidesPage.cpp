#include "editor/SlidesPage.h"

#include <QListWidget>
#include <QVBoxLayout>

CQuiltanePage1::CQuiltanePage1(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    m_list = new QListWidget(this);
    layout->addWidget(m_list);
}

void CQuiltanePage1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_rowsBuilt)
        return;
    m_rowsBuilt = true;
    for (const CLayoutItem& slide : m_Slides)
        m_list->addItem(slide.GetLayoutName().ToQString());
}

// The rows are read only, so the list stays as it was copied in.
bool CQuiltanePage1::Confirm()
{
    return true;
}
