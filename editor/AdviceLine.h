// The property sheet's advice line: the page advice (core/PageAdvice)
// for the values being edited, as one line under the pages and the whole
// list as its tooltip. The sheet only shows it; nothing is changed.
#pragma once

#include "core/LayoutItem.h"
#include "core/PageAdvice.h"

#include <QLabel>
#include <QString>

#include <functional>
#include <string>
#include <vector>

struct CStyleFields;

AdviceSlide AdviceSlideOf(const CLayoutItem& slide);
AdviceValues AdviceValuesOf(const CLayoutList& slides, const CStyleFields& fields);
// The same from count slides read by slideAt, so that a caller need not
// copy its slides into a list first.
AdviceValues AdviceValuesOf(int count, const std::function<const CLayoutItem&(int)>& slideAt,
                            const CStyleFields& fields);

// "Advice: <the one>" or "Advice (3): <the first>"; empty without advice.
QString AdviceLineText(const std::vector<std::string>& advice);

// The advice, one piece a line, as rich text (escaped); empty without
// advice. Past kAdviceToolTipLines pieces a last line says how many more
// there are: a tooltip taller than the screen shows nothing more, and
// every line costs time on large objects.
inline constexpr int kAdviceToolTipLines = 20;
QString AdviceToolTip(const std::vector<std::string>& advice);

// A one-line label that shows as much of its text as fits, ending in "…"
// when it is cut; it asks for no width of its own.
class CAdviceLabel : public QLabel {
    Q_OBJECT
public:
    explicit CAdviceLabel(QWidget* parent = nullptr);

    void SetFullText(const QString& text);
    const QString& FullText() const { return m_fullText; }

    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ShowFitting();

    QString m_fullText;
};
