// The font-name list: which families it keeps, how it names and orders them,
// and the combo box filled from the installed fonts.
#include "editor/FontCombo.h"
#include "editor/FontList.h"

#include <QFont>
#include <QFontDatabase>
#include <gtest/gtest.h>

namespace {
FontFamilyInfo Outline(const char* family)
{
    return {QString::fromUtf8(family), FontOutline::Scalable, FontCharacterSet::Text, FontVisibility::Public};
}
}

TEST(EditorFontList, KeepsScalableTextFamiliesOnly)
{
    const std::vector<FontFamilyInfo> families = {
        Outline("Serif One"),
        {QStringLiteral("Fixed Bitmap"), FontOutline::BitmapOnly, FontCharacterSet::Text, FontVisibility::Public},
        {QStringLiteral("Dingbats"), FontOutline::Scalable, FontCharacterSet::Symbol, FontVisibility::Public},
        {QStringLiteral(".System UI"), FontOutline::Scalable, FontCharacterSet::Text, FontVisibility::Private},
        Outline("Sans Two"),
    };
    EXPECT_EQ(BuildFontList(families), QStringList({QStringLiteral("Sans Two"), QStringLiteral("Serif One")}));
}

TEST(EditorFontList, ListsEachFaceOnceSortedWithoutRegardToCase)
{
    const std::vector<FontFamilyInfo> families = {
        Outline("zeta"), Outline("Beta"), Outline("alpha"), Outline("Courier [Adobe]"), Outline("Courier [Bitstream]"),
        Outline("Beta"), Outline("ALPHA"), Outline("Gamma"),
    };
    EXPECT_EQ(BuildFontList(families), QStringList({QStringLiteral("alpha"), QStringLiteral("Beta"),
                                           QStringLiteral("Courier"), QStringLiteral("Gamma"), QStringLiteral("zeta")}));
}

TEST(EditorFontList, FaceNameDropsOnlyAFoundrySuffix)
{
    EXPECT_EQ(FontFaceName(QStringLiteral("Courier [Adobe]")), QStringLiteral("Courier"));
    EXPECT_EQ(FontFaceName(QStringLiteral("Courier")), QStringLiteral("Courier"));
    EXPECT_EQ(FontFaceName(QStringLiteral("Odd [Name")), QStringLiteral("Odd [Name"));
    EXPECT_EQ(FontFaceName(QStringLiteral("[Bracketed]")), QStringLiteral("[Bracketed]"));
}

TEST(EditorFontCombo, OffersTheInstalledFacesOnceInOrderWithTheirDescriptions)
{
    CFontCombo combo;
    EXPECT_FALSE(combo.isEditable());
    // The test machine has the DejaVu families installed.
    ASSERT_GT(combo.count(), 0);
    EXPECT_GE(combo.findText(QStringLiteral("DejaVu Sans")), 0);
    for (int i = 0; i < combo.count(); ++i) {
        const QString name = combo.itemText(i);
        SCOPED_TRACE(name.toStdString());
        if (i > 0) {
            EXPECT_LT(combo.itemText(i - 1).compare(name, Qt::CaseInsensitive), 0);
        }
        const QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(name);
        EXPECT_FALSE(systems.contains(QFontDatabase::Symbol) && !systems.contains(QFontDatabase::Latin));
        EXPECT_TRUE(QFontDatabase::isSmoothlyScalable(name));
        QFont described;
        ASSERT_TRUE(described.fromString(combo.itemData(i).toString()));
        EXPECT_EQ(described.family(), name);
    }
}
