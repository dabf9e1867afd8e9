/*
 * Keeps a bounded position beside a free text. Each text change, typed or set, passes through
 * FollowText before TextChanged is sent, so listeners find the position already updated.
 */
#include "editor/IntegerSpinEdit.h"

#include "editor/SlideEditorValues.h"

#include <QLineEdit>

#include <algorithm>

CIntegerSpinEdit::CIntegerSpinEdit(QWidget* parent) : QAbstractSpinBox(parent)
{
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    setAccelerated(false);
    connect(lineEdit(), &QLineEdit::textChanged, this, [this](const QString& text) {
        FollowText(text);
        emit TextChanged(text);
    });
}

void CIntegerSpinEdit::SetRange(int minimum, int maximum)
{
    m_Minimum = minimum;
    // Keeps the bounds in order for std::clamp: a range of 5 to 3 becomes 5 to 5.
    m_Maximum = std::max(minimum, maximum);
    m_Position = std::clamp(m_Position, m_Minimum, m_Maximum);
}

void CIntegerSpinEdit::SetText(const QString& text)
{
    lineEdit()->setText(text);
}

void CIntegerSpinEdit::stepBy(int steps)
{
    // Added in 64 bits, so a large step cannot overflow before it is clamped.
    const qint64 next = qint64(m_Position) + steps;
    m_Position = int(std::clamp<qint64>(next, m_Minimum, m_Maximum));
    lineEdit()->setText(QString::number(m_Position));
    lineEdit()->selectAll();
}

QAbstractSpinBox::StepEnabled CIntegerSpinEdit::stepEnabled() const
{
    return isReadOnly() ? StepNone : (StepUpEnabled | StepDownEnabled);
}

void CIntegerSpinEdit::FollowText(const QString& text)
{
    // Text that does not parse leaves the position alone. With the range 0 to 100, typing 150 sets
    // the position to 100 and keeps the text.
    if (const auto value = ParseIntegerField(CString::FromQString(text)))
        m_Position = std::clamp(*value, m_Minimum, m_Maximum);
}
