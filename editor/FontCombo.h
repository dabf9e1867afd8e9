// Drop-down list of installed scalable, non-symbol font families, each once,
// sorted without regard to case; item data: the font description (QFont::toString()).
#pragma once

#include <QComboBox>

class CFontCombo : public QComboBox {
    Q_OBJECT
public:
    explicit CFontCombo(QWidget* parent = nullptr);  // filled here
};
