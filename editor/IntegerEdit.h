// An integer edit with spin arrows beside it. The edit takes any text (the
// page checks it when its data are saved); the arrows, the Up and Down keys
// and the wheel step the edit's value inside the spin range only, by the
// rule of SpinStep. Values are written as plain decimal integers.
#pragma once

#include <QAbstractSpinBox>

#include <cstdint>
#include <optional>

class CIntegerEdit : public QAbstractSpinBox {
    Q_OBJECT
public:
    explicit CIntegerEdit(QWidget* parent = nullptr);

    void SetSpinRange(std::int32_t low, std::int32_t high);
    std::int32_t SpinLow() const { return m_low; }
    std::int32_t SpinHigh() const { return m_high; }

    QString Text() const;
    void SetText(const QString& text);
    // The integer the edit holds, or none.
    std::optional<std::int32_t> Value() const;

    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& position) const override;
    void fixup(QString& input) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    StepEnabled stepEnabled() const override;

private:
    std::int32_t m_low = 0;
    std::int32_t m_high = 0;
};
