// The layout names as the editor shows them: translated in their own
// context where a translation has them, English otherwise, while the
// records and page code keep the English names.
#include "editor/TranslatedText.h"

#include "core/CorvaneExtension.h"
#include "core/LayoutKinds.h"
#include "editor/PropertySheet.h"
#include "editor/SlideRows.h"
#include "editor/SlidesPage.h"
#include "editor_user_store.h"
#include "object_texts.h"
#include "sheet_runner.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

// Runs the sheet over object; action gets it once it is shown and must close it.
void RunSheet(CCorvaneExtension& object, const std::function<void(CQuiltaneSheet&)>& action)
{
    RunSheetOver(object, action);
}

QTreeWidget* SlideList(const CQuiltaneSheet& sheet)
{
    return sheet.SlidesPage()->findChild<QTreeWidget*>("slideList");
}

using Names = std::vector<std::string>;

Names ShownNames(const QTreeWidget& list)
{
    Names names;
    for (int row = 0; row < list.topLevelItemCount(); ++row)
        names.push_back(list.topLevelItem(row)->text(SlideColumnLayout).toStdString());
    return names;
}

// Opens the slide editor on the sheet's first slide; inEditor gets the
// layout choice, then the editor and the sheet are closed with OK.
void EditFirstSlide(CQuiltaneSheet& sheet, const std::function<void(QComboBox&)>& inEditor)
{
    bool editorClosed = false;
    QTimer::singleShot(0, [&] {
        QWidget* editor = QApplication::activeModalWidget();
        if (!editor || editor == &sheet) {
            ADD_FAILURE() << "no slide editor";
            return;
        }
        auto* layouts = editor->findChild<QComboBox*>("layoutCombo");
        if (layouts)
            inEditor(*layouts);
        else
            ADD_FAILURE() << "no layout choice";
        editor->findChild<QPushButton*>("okButton")->click();
        editorClosed = !editor->isVisible();
    });
    QTreeWidget* list = SlideList(sheet);
    list->clearSelection();
    list->topLevelItem(0)->setSelected(true);
    sheet.SlidesPage()->findChild<QPushButton*>("editSlideButton")->click();
    EXPECT_TRUE(editorClosed);
    QTest::mouseClick(sheet.Buttons()->button(QDialogButtonBox::Ok), Qt::LeftButton);
}

// Slides of a few kinds, some of them named by the translation below.
void GiveSlidesTheirKinds(CCorvaneExtension& object)
{
    const std::int32_t kinds[] = {LayoutGrid, LayoutAsymmetrical, LayoutRows, LayoutCollage, LayoutStars};
    object.m_Slides.SetSize(int(std::size(kinds)));
    for (int i = 0; i < object.m_Slides.GetSize(); ++i)
        object.m_Slides[i].m_Layout = kinds[i];
}
}  // namespace

// Without a translation the editor shows the model's names as they are.
TEST(EditorTranslatedText, WithoutATranslationLayoutNamesAreTheModelsOwn)
{
    for (int kind = -1; kind <= kLayoutKindCount; ++kind)
        EXPECT_EQ(TranslatedLayoutName(kind), QStringView(LayoutDisplayName(kind)).toString()) << kind;
}

#ifdef QUILTANE_LRELEASE
namespace {
// A German translation, compiled by lrelease as a translator would, of
// some layout names and a heading of the slide list; "rows" is translated
// in another context only, and the other names not at all.
constexpr char kGermanTranslation[] =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n<TS version=\"2.1\" language=\"de\">\n"
    "<context><name>LayoutKinds</name>"
    "<message><source>grid</source><translation>Raster</translation></message>"
    "<message><source>asymmetrical</source><translation>ungleichmäßig</translation></message>"
    "<message><source>magazine 5</source><translation>Magazin 5</translation></message>"
    "<message><source>stars</source><translation>Sterne</translation></message>"
    "</context>\n"
    "<context><name>StyleValues</name>"
    "<message><source>rows</source><translation>Reihen</translation></message>"
    "</context>\n"
    "<context><name>SlideRows</name>"
    "<message><source>Layout</source><translation>Anordnung</translation></message>"
    "</context>\n</TS>\n";

// The translation above, installed for one test.
class GermanLayoutNames : public UserStoreTest {
protected:
    void SetUp() override
    {
        UserStoreTest::SetUp();
        ASSERT_TRUE(m_Folder.isValid());
        const QString ts = m_Folder.filePath(QStringLiteral("quiltane_de.ts"));
        const QString qm = m_Folder.filePath(QStringLiteral("quiltane_de.qm"));
        QFile file(ts);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kGermanTranslation);
        file.close();
        ASSERT_EQ(QProcess::execute(QStringLiteral(QUILTANE_LRELEASE),
                                    {QStringLiteral("-silent"), ts, QStringLiteral("-qm"), qm}),
                  0);
        ASSERT_TRUE(m_Translator.load(qm));
        ASSERT_TRUE(QCoreApplication::installTranslator(&m_Translator));
    }
    void TearDown() override
    {
        QCoreApplication::removeTranslator(&m_Translator);
        UserStoreTest::TearDown();
    }

    QTemporaryDir m_Folder;
    QTranslator m_Translator;
};
}  // namespace

TEST_F(GermanLayoutNames, NamesAreTranslatedInTheirContextOnlyAndTheSlideKeepsItsName)
{
    const struct {
        std::int32_t layout;
        const char* shown;
    } cases[] = {
        {LayoutGrid, "Raster"},
        {LayoutAsymmetrical, "ungleichmäßig"},
        {LayoutMagazine5, "Magazin 5"},
        {LayoutStars, "Sterne"},
        {LayoutRows, "rows"},        // translated in another context only
        {LayoutCollage, "collage"},  // not translated
        {kLayoutKindCount, ""},
        {-1, ""},
        {INT32_MIN, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TranslatedLayoutName(c.layout).toStdString(), c.shown) << c.layout;
        CLayoutItem slide;
        slide.m_Layout = c.layout;
        EXPECT_EQ(SlideRowTexts(slide)[SlideColumnLayout].ToUtf8(), c.shown) << c.layout;
        EXPECT_EQ(slide.GetLayoutName().ToUtf8(), CString(LayoutDisplayName(c.layout)).ToUtf8()) << c.layout;
    }
}

// The list and the slide editor's choice show the translated names; opening
// the slide editor and pressing OK twice changes no byte of the record or of
// the page code.
TEST_F(GermanLayoutNames, TheSheetShowsTranslatedNamesAndKeepsTheRecordAndPageCode)
{
    CCorvaneExtension object;
    GiveSlidesTheirKinds(object);
    const std::vector<std::uint8_t> record = Record(object);
    const std::vector<std::string> pageTexts = PageTexts(object);

    Names listed;
    std::string heading;
    Names choices;
    std::string chosen;
    RunSheet(object, [&](CQuiltaneSheet& sheet) {
        listed = ShownNames(*SlideList(sheet));
        heading = SlideList(sheet)->headerItem()->text(SlideColumnLayout).toStdString();
        EditFirstSlide(sheet, [&](QComboBox& layouts) {
            for (int i = 0; i < layouts.count(); ++i)
                choices.push_back(layouts.itemText(i).toStdString());
            chosen = layouts.currentText().toStdString();
        });
    });

    EXPECT_EQ(listed, (Names{"Raster", "ungleichmäßig", "rows", "collage", "Sterne"}));
    EXPECT_EQ(heading, "Anordnung");
    ASSERT_EQ(choices.size(), std::size_t(kLayoutKindCount));
    for (int kind = 0; kind < kLayoutKindCount; ++kind)
        EXPECT_EQ(choices[std::size_t(kind)], TranslatedLayoutName(kind).toStdString()) << kind;
    EXPECT_EQ(choices[LayoutMagazine5], "Magazin 5");
    EXPECT_EQ(chosen, "Raster");
    EXPECT_TRUE(Record(object) == record);
    EXPECT_EQ(PageTexts(object), pageTexts);
}

// A kind picked by its translated name is stored and written exactly as the
// same kind picked by its English name.
TEST_F(GermanLayoutNames, AKindPickedByItsTranslatedNameIsStoredAsThatKind)
{
    const auto pickNamed = [](const QString& name) {
        return [name](CQuiltaneSheet& sheet) {
            EditFirstSlide(sheet, [&](QComboBox& layouts) {
                const int index = layouts.findText(name);
                ASSERT_GE(index, 0) << name.toStdString();
                layouts.setCurrentIndex(index);
                emit layouts.activated(index);
            });
        };
    };
    CCorvaneExtension translated;
    GiveSlidesTheirKinds(translated);
    RunSheet(translated, pickNamed(QStringLiteral("Sterne")));

    QCoreApplication::removeTranslator(&m_Translator);
    CCorvaneExtension english;
    GiveSlidesTheirKinds(english);
    RunSheet(english, pickNamed(QStringLiteral("stars")));

    EXPECT_EQ(translated.m_Slides[0].m_Layout, LayoutStars);
    EXPECT_TRUE(Record(translated) == Record(english));
    EXPECT_EQ(PageTexts(translated), PageTexts(english));
}
#endif
