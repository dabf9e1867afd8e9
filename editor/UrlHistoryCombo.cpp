#include "editor/UrlHistoryCombo.h"

CUrlHistoryCombo::CUrlHistoryCombo(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    // The list changes only through the history; what is typed stays as
    // typed (no completion from earlier addresses while typing).
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
}

void CUrlHistoryCombo::LoadHistory(const CString& section)
{
    m_History.Load(section);
    ShowEntries();
}

int CUrlHistoryCombo::AddToHistory(const CString* text)
{
    const int index = m_History.Add(text, CString::FromQString(currentText()));
    if (index >= 0)
        ShowEntries();
    return index;
}

void CUrlHistoryCombo::SaveHistory()
{
    m_History.Save();
}

void CUrlHistoryCombo::ShowEntries()
{
    const QString typed = currentText();
    clear();
    for (const CUrlHistoryEntry& entry : m_History.Entries())
        addItem(entry.m_Display.ToQString(), entry.m_Data.ToQString());
    setEditText(typed);
}
