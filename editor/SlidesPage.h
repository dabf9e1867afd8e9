// The sheet's slides page "Images" (stand-in: lists the slides' layout
// names, read only, until the real page lands).
#pragma once

#include "core/LayoutItem.h"
#include "core/SiteStructure.h"

#include <QWidget>

class QListWidget;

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

protected:
    void showEvent(QShowEvent* event) override;

private:
    QListWidget* m_list = nullptr;
    bool m_rowsBuilt = false;
};
