// The URL box of the link editor: an editable drop-down whose list is the
// address history of one section of the per-user store.
#pragma once

#include "editor/UrlHistory.h"
#include "platform/CString.h"

#include <QComboBox>

class CUrlHistoryCombo : public QComboBox {   // editable, not sorted
    Q_OBJECT
public:
    explicit CUrlHistoryCombo(QWidget* parent = nullptr);
    void LoadHistory(const CString& section);             // the slide editor passes u"URL_History"
    // Adds text's first "|"-field (with null: the box's current text); returns the
    // entry's index, or -1 when the text is not kept.
    int AddToHistory(const CString* text = nullptr);
    void SaveHistory();

private:
    // Refills the list from the history, keeping the typed text.
    void ShowEntries();

    CUrlHistory m_History;
};
