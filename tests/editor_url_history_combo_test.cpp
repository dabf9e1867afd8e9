/*
 * Checks an editable combo box that offers earlier addresses from the user's settings. Loading
 * fills the list from the numbered values of a section, and adding puts an address into both the
 * list and the store. The edit text is separate from the list: neither adding nor typing may alter
 * what the user wrote. Each test loads the box before using it, since the section named there is
 * the one that additions are written to.
 */
#include "editor/UrlHistoryCombo.h"

#include "editor_user_store.h"

#include <QApplication>
#include <QLineEdit>
#include <QSettings>
#include <QStringList>
#include <QtTest/QTest>

namespace {
class UrlHistoryComboTest : public UserStoreTest {
protected:
    static QStringList Items(const QComboBox& box)
    {
        QStringList items;
        for (int i = 0; i < box.count(); ++i)
            items << box.itemText(i);
        return items;
    }
};

TEST_F(UrlHistoryComboTest, ListsTheStoredHistoryOldestFirstWithItsData)
{
    {
        // The inner block ends the QSettings object, which writes its pending values out before
        // the box loads them.
        QSettings store = Store();
        store.setValue("URL_History/URL_History0", "http://z.example/|zdata");
        store.setValue("URL_History/URL_History1", "http://a.example/");
    }
    CUrlHistoryCombo box;
    box.LoadHistory(u"URL_History");
    EXPECT_TRUE(box.isEditable());
    EXPECT_EQ(Items(box), QStringList({"http://z.example/", "http://a.example/"}));
    EXPECT_EQ(box.itemData(0).toString(), QStringLiteral("zdata"));
    EXPECT_EQ(box.itemData(1).toString(), QString());
}

TEST_F(UrlHistoryComboTest, AddsTheTypedTextTrimmedAndLeavesTheBoxAsTyped)
{
    CUrlHistoryCombo box;
    box.LoadHistory(u"URL_History");
    box.setEditText("  http://b.example/  ");
    EXPECT_EQ(box.AddToHistory(), 0);
    EXPECT_EQ(Items(box), QStringList({"http://b.example/"}));
    EXPECT_EQ(box.currentText(), QStringLiteral("  http://b.example/  "));
    EXPECT_EQ(Store().value("URL_History/URL_History0").toString(), QStringLiteral("http://b.example/|"));

    // A refused address gives -1 and leaves the list as it was, yet the box still shows it.
    box.setEditText("file:///etc/passwd");
    EXPECT_EQ(box.AddToHistory(), -1);
    EXPECT_EQ(Items(box), QStringList({"http://b.example/"}));
    EXPECT_EQ(box.currentText(), QStringLiteral("file:///etc/passwd"));
}

TEST_F(UrlHistoryComboTest, AGivenTextIsAddedWithoutChangingTheBox)
{
    CUrlHistoryCombo box;
    box.LoadHistory(u"URL_History");
    box.setEditText("typed");
    // A text passed in is used in place of the edit text and may carry data after the bar;
    // \"typed\" is therefore not added.
    const CString text = u"http://c.example/|cdata";
    EXPECT_EQ(box.AddToHistory(&text), 0);
    EXPECT_EQ(Items(box), QStringList({"http://c.example/"}));
    EXPECT_EQ(box.itemData(0).toString(), QStringLiteral("cdata"));
    EXPECT_EQ(box.currentText(), QStringLiteral("typed"));
}

// Typing the start of an earlier address must not complete it: the box's
// text is what the slide stores.
TEST_F(UrlHistoryComboTest, TypingDoesNotCompleteFromTheHistory)
{
    Store().setValue("URL_History/URL_History0", "http://abc.example/|");
    CUrlHistoryCombo box;
    box.LoadHistory(u"URL_History");
    box.show();
    // The line edit takes focus only in an active window, and without focus the typing would not
    // exercise completion as a user's would.
    QApplication::setActiveWindow(&box);
    box.lineEdit()->setFocus();
    ASSERT_TRUE(box.lineEdit()->hasFocus());
    box.lineEdit()->clear();
    QTest::keyClicks(box.lineEdit(), "http://a");
    EXPECT_EQ(box.currentText(), QStringLiteral("http://a"));
    EXPECT_EQ(box.count(), 1);
}

TEST_F(UrlHistoryComboTest, SavesAndReloadsTheWholeList)
{
    {
        // This box is gone before the second one loads, so the list can only have come through the
        // store.
        CUrlHistoryCombo box;
        box.LoadHistory(u"URL_History");
        for (const char* address : {"http://1.example/", "http://2.example/", "http://3.example/"}) {
            box.setEditText(address);
            box.AddToHistory();
        }
        box.SaveHistory();
    }
    CUrlHistoryCombo box;
    box.LoadHistory(u"URL_History");
    EXPECT_EQ(Items(box), QStringList({"http://1.example/", "http://2.example/", "http://3.example/"}));
}
}
