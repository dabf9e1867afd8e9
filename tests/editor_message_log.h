// Answers the editor's messages for as long as it lives: each is noted (the
// window it was shown over and its text) instead of being shown.
#pragma once

#include "editor/EditorQuestions.h"

#include <QString>

#include <utility>
#include <vector>

class MessageLog : public CEditorQuestions {
public:
    MessageLog() : m_Previous(SetEditorQuestions(this)) {}
    ~MessageLog() override { SetEditorQuestions(m_Previous); }
    MessageLog(const MessageLog&) = delete;
    MessageLog& operator=(const MessageLog&) = delete;

    void ShowMessage(QWidget* over, const QString& text) override
    {
        shown.emplace_back(over, text);
        texts.push_back(text);
    }

    std::vector<std::pair<QWidget*, QString>> shown;
    std::vector<QString> texts;

private:
    CEditorQuestions* m_Previous;
};
