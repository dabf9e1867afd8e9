// Drop-down list of installed scalable, non-symbol font families, each once,
// sorted without regard to case; item data: the font description (QFont::toString()).
// A stored face that is not installed is shown in the box, marked so,
// with no item selected.
#pragma once

#include <QComboBox>

class CFontCombo : public QComboBox {
    Q_OBJECT
public:
    // Empty: no item, for a box that is only measured (its size does not
    // follow its items), sparing the slow reading of the installed fonts.
    enum class Items { Installed, Empty };

    explicit CFontCombo(QWidget* parent = nullptr, Items items = Items::Installed);

    // Selects the first face that begins with face (letter case ignored);
    // without one, the box shows face marked as not installed.
    void ShowStoredFace(const QString& face);
    // The text the box shows for a face that is not installed.
    static QString MissingFaceText(const QString& face);
};
