/*
 * Lets an edit hold whatever is typed while its arrows step an integer within a range. The text is
 * the only store of the value: Value parses it anew each time, and stepBy writes the new number
 * back as text. SpinStep decides both the next value and which arrows are enabled.
 */
#include "editor/IntegerEdit.h"

#include "editor/StyleValues.h"
#include "editor/WholeText.h"

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionSpinBox>

CIntegerEdit::CIntegerEdit(QWidget* parent) : QAbstractSpinBox(parent)
{
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    setKeyboardTracking(true);
    setAccelerated(false);
    KeepWholeText(*lineEdit());
}

void CIntegerEdit::SetSpinRange(std::int32_t low, std::int32_t high)
{
    m_low = low;
    m_high = high;
    // Which arrows are enabled depends on the range, so they are painted again.
    update();
}

QString CIntegerEdit::Text() const
{
    return lineEdit()->text();
}

void CIntegerEdit::SetText(const QString& text)
{
    lineEdit()->setText(text);
    update();
}

std::optional<std::int32_t> CIntegerEdit::Value() const
{
    return ParseInteger(Text());
}

void CIntegerEdit::stepBy(int steps)
{
    const std::optional<std::int32_t> current = Value();
    const std::int32_t next = SpinStep(current, m_low, m_high, steps);
    // A step that would not change the number leaves the text and the selection alone. Text that
    // is no number has no current value, so a step always replaces it.
    if (current && *current == next)
        return;
    lineEdit()->setText(QString::number(next));
    lineEdit()->selectAll();
    update();
}

// Every text is accepted: a value outside the spin range, a negative one, or
// something that is not a number at all is the page's to judge.
QValidator::State CIntegerEdit::validate(QString&, int&) const
{
    return QValidator::Acceptable;
}

void CIntegerEdit::fixup(QString&) const {}

QAbstractSpinBox::StepEnabled CIntegerEdit::stepEnabled() const
{
    const std::optional<std::int32_t> current = Value();
    // Without a number both arrows stay enabled, since either one puts a number in place of the
    // text.
    if (!current)
        return StepUpEnabled | StepDownEnabled;
    StepEnabled enabled = StepNone;
    // Trying a single step through SpinStep keeps the arrows in agreement with what stepBy would
    // do.
    if (SpinStep(current, m_low, m_high, 1) != *current)
        enabled |= StepUpEnabled;
    if (SpinStep(current, m_low, m_high, -1) != *current)
        enabled |= StepDownEnabled;
    return enabled;
}

// Room for a six-character number such as -99999 beside the arrows.
QSize CIntegerEdit::sizeHint() const
{
    // The style may still change the font until the widget is polished, so this precedes the
    // measuring.
    ensurePolished();
    const QFontMetrics metrics(font());
    const int textWidth = metrics.horizontalAdvance(QStringLiteral("-99999")) + 2;
    const int height = lineEdit()->sizeHint().height();
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_SpinBox, &option, QSize(textWidth, height), this);
}

QSize CIntegerEdit::minimumSizeHint() const
{
    return sizeHint();
}
