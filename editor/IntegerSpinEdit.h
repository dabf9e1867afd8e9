// An integer edit with spin arrows, as an edit and its up-down buddy: the
// edit takes any text (integers are checked when the dialog reads it), the
// arrows and the up and down keys step a position that follows the edit's
// value, and only that position is kept within the range.
#pragma once

#include <QAbstractSpinBox>

class CIntegerSpinEdit : public QAbstractSpinBox {
    Q_OBJECT
public:
    explicit CIntegerSpinEdit(QWidget* parent = nullptr);

    void SetRange(int minimum, int maximum);
    int GetPosition() const { return m_Position; }
    void SetText(const QString& text);   // as typed; the position follows it
    void stepBy(int steps) override;

signals:
    void TextChanged(const QString& text);

protected:
    StepEnabled stepEnabled() const override;

private:
    void FollowText(const QString& text);

    int m_Minimum = 0;
    int m_Maximum = 100;
    int m_Position = 0;
};
