// The font-name list: which families it keeps, how it names and orders them,
// and the combo box filled from the installed fonts.
#include "editor/FontCombo.h"
#include "editor/FontList.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <gtest/gtest.h>

namespace {
// A family that passes each of the list's conditions. The source member is left at its default,
// which is not an alias, so a test that wants an alias has to spell out all five values.
FontFamilyInfo Outline(const char* family)
{
    return {QString::fromUtf8(family), FontOutline::Scalable, FontCharacterSet::Text, FontVisibility::Public};
}
}

TEST(EditorFontList, KeepsScalableTextFamiliesOnly)
{
    // Each family between the two outline ones fails on exactly one property: bitmap only, symbol
    // characters, or private. The last one differs from a kept family in being an alias, so
    // dropping any single condition from the list would let one of them through.
    const std::vector<FontFamilyInfo> families = {
        Outline("Serif One"),
        {QStringLiteral("Fixed Bitmap"), FontOutline::BitmapOnly, FontCharacterSet::Text, FontVisibility::Public},
        {QStringLiteral("Dingbats"), FontOutline::Scalable, FontCharacterSet::Symbol, FontVisibility::Public},
        {QStringLiteral(".System UI"), FontOutline::Scalable, FontCharacterSet::Text, FontVisibility::Private},
        Outline("Sans Two"),
        {QStringLiteral("Sans Serif"), FontOutline::Scalable, FontCharacterSet::Text, FontVisibility::Public,
         FontSource::Alias},
    };
    EXPECT_EQ(BuildFontList(families), QStringList({QStringLiteral("Sans Two"), QStringLiteral("Serif One")}));
}

TEST(EditorFontList, ASymbolFamilyIsOneThatClaimsSymbolsOrDrawsNoLettersItClaims)
{
    using W = QFontDatabase::WritingSystem;
    // The flag in each claim tells whether the face really draws letters of that writing system,
    // as opposed to merely claiming it.
    struct Case {
        const char* what;
        std::vector<WritingSystemClaim> claims;
        FontCharacterSet expected;
    };
    // A Symbol claim outweighs a drawn Latin one. Without a Symbol claim, one script that is
    // really drawn is enough for text, and the Any entry does not count as a script even when its
    // flag is true.
    const Case cases[] = {
        {"a Latin face", {{W::Latin, true}, {W::Greek, true}}, FontCharacterSet::Text},
        // A dingbat face whose outline file maps the Latin codes to its pictures.
        {"Latin claimed beside symbols", {{W::Latin, true}, {W::Symbol, false}}, FontCharacterSet::Symbol},
        {"symbols only", {{W::Symbol, false}}, FontCharacterSet::Symbol},
        {"Latin claimed, no letters drawn", {{W::Latin, false}}, FontCharacterSet::Symbol},
        {"one script of several drawn", {{W::Latin, false}, {W::Arabic, true}}, FontCharacterSet::Text},
        {"a face of another script", {{W::Devanagari, true}}, FontCharacterSet::Text},
        {"no writing system", {}, FontCharacterSet::Symbol},
        {"only 'any'", {{W::Any, true}}, FontCharacterSet::Symbol},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CharacterSetOf(c.claims), c.expected) << c.what;
}

TEST(EditorFontList, ListsEachFaceOnceSortedWithoutRegardToCase)
{
    const std::vector<FontFamilyInfo> families = {
        Outline("zeta"), Outline("Beta"), Outline("alpha"), Outline("Courier [Adobe]"), Outline("Courier [Bitstream]"),
        Outline("Beta"), Outline("ALPHA"), Outline("Gamma"),
    };
    // Eight families become five. The second Beta is a plain repeat, ALPHA equals the earlier
    // alpha without regard to case, and the two Courier families become the same face once the
    // foundry is cut off.
    EXPECT_EQ(BuildFontList(families), QStringList({QStringLiteral("alpha"), QStringLiteral("Beta"),
                                           QStringLiteral("Courier"), QStringLiteral("Gamma"), QStringLiteral("zeta")}));
}

TEST(EditorFontList, FaceNameDropsOnlyAFoundrySuffix)
{
    EXPECT_EQ(FontFaceName(QStringLiteral("Courier [Adobe]")), QStringLiteral("Courier"));
    EXPECT_EQ(FontFaceName(QStringLiteral("Courier")), QStringLiteral("Courier"));
    // An opening bracket without a closing one at the end is part of the name, and so is a bracket
    // with no name in front of it, since cutting that would leave an empty face.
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
            // Strictly less, not less or equal: this checks the order and also that no two
            // neighbours differ in case alone.
            EXPECT_LT(combo.itemText(i - 1).compare(name, Qt::CaseInsensitive), 0);
        }
        const QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(name);
        EXPECT_FALSE(systems.contains(QFontDatabase::Symbol));
        // A real face: the font database finds the face of that name itself
        // (perhaps with its foundry after it), not another one.
        EXPECT_TRUE(QFontInfo(QFont(name)).family().startsWith(name, Qt::CaseInsensitive));
        EXPECT_TRUE(QFontDatabase::isSmoothlyScalable(name));
        QFont described;
        // The item data holds the font's description as QFont writes it, so it must parse back and
        // name the same family as the visible text.
        ASSERT_TRUE(described.fromString(combo.itemData(i).toString()));
        EXPECT_EQ(described.family(), name);
    }
}

TEST(EditorFontCombo, LeavesOutTheFontConfigurationsAliasesAndSymbolFaces)
{
    CFontCombo combo;
    // The font database offers the aliases as families of their own.
    for (const char* alias : {"Sans Serif", "Serif", "Monospace"}) {
        // MatchFixedString compares the whole text without regard to case, so "Serif" does not hit
        // "DejaVu Serif".
        EXPECT_EQ(combo.findText(QString::fromLatin1(alias), Qt::MatchFixedString), -1) << alias;
    }
    // Symbol and dingbat faces, where the machine has them installed.
    for (const QString& family : QFontDatabase::families()) {
        if (QFontDatabase::writingSystems(family).contains(QFontDatabase::Symbol)) {
            // The box shows face names without a foundry, so the suffix has to go before the
            // search. Looking for the full family name could find nothing even if the face were
            // wrongly listed.
            EXPECT_EQ(combo.findText(FontFaceName(family), Qt::MatchFixedString), -1) << family.toStdString();
        }
    }
}

TEST(EditorFontCombo, AStoredFaceThatIsNotInstalledIsShownMarkedWithNothingSelected)
{
    CFontCombo combo;
    ASSERT_GE(combo.findText(QStringLiteral("DejaVu Sans")), 0);
    struct Case {
        QString stored;
        QString selected;  // empty: nothing
        QString shown;     // the box's placeholder
    };
    // The second case finds its face in another case and shows the installed spelling. "DejaVu
    // Sans Rounded" begins with an installed name, which must not count as a match. The spaces
    // around " Trailing " are kept, hence two of them before the bracket.
    const Case cases[] = {
        {QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVu Sans"), QString()},
        {QStringLiteral("dejavu sans mono"), QStringLiteral("DejaVu Sans Mono"), QString()},
        {QStringLiteral("Comic Sans MS"), QString(), QStringLiteral("Comic Sans MS (not installed)")},
        {QStringLiteral("DejaVu Sans Rounded"), QString(), QStringLiteral("DejaVu Sans Rounded (not installed)")},
        {QStringLiteral(" Trailing "), QString(), QStringLiteral(" Trailing  (not installed)")},
    };
    for (const Case& c : cases) {
        // One box serves all the cases, so each call must also clear what the one before it left:
        // the third case has to drop the selection made by the second.
        combo.ShowStoredFace(c.stored);
        EXPECT_EQ(combo.currentText(), c.selected) << c.stored.toStdString();
        // The text alone can't tell an unselected box from a selected empty item, so the index is
        // checked as well.
        EXPECT_EQ(combo.currentIndex() < 0, c.selected.isEmpty()) << c.stored.toStdString();
        EXPECT_EQ(combo.placeholderText(), c.shown) << c.stored.toStdString();
    }
    // Then an installed face again: the mark goes.
    combo.ShowStoredFace(QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(combo.currentText(), "DejaVu Serif");
    EXPECT_TRUE(combo.placeholderText().isEmpty());
}
