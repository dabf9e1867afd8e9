// The slide list beside each layout name: the first picture as a thumbnail
// once it has been read, and the slide's title, description and count as
// its tooltip.
#include "editor/SlidesPage.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {
// Judges by the centre pixel of the icon, which a wide or tall picture fitted into the square
// still covers. An empty icon gives a null image and counts as no picture.
bool ShowsAPicture(const QTreeWidgetItem& row)
{
    const QImage shown = row.icon(0).pixmap(QSize(32, 32)).toImage();
    return !shown.isNull() && shown.pixelColor(shown.width() / 2, shown.height() / 2).alpha() > 0;
}

TEST(EditorSlidesPageThumbnails, RowsShowTheFirstPictureAndATooltip)
{
    QTemporaryDir folder;
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    const QString path = QDir(folder.path()).filePath("a.png");
    ASSERT_TRUE(picture.save(path));

    CQuiltanePage1 page;
    CLayoutItem withPicture;
    withPicture.m_Title = u"Harbour";
    withPicture.m_Description = u"Boats at dawn\r\nand later";
    withPicture.m_Images.Add(CString::FromQString(path));
    withPicture.m_Images.Add(u"https://example.com/b.png");
    CLayoutItem without;
    page.m_Slides.SetSize(2);
    page.m_Slides[0] = withPicture;
    page.m_Slides[1] = without;
    page.show();
    auto* list = page.findChild<QTreeWidget*>("slideList");
    ASSERT_EQ(list->topLevelItemCount(), 2);
    // Waiting runs the event loop, so the thumbnail may arrive after the rows do, up to five
    // seconds later.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ShowsAPicture(*list->topLevelItem(0)); }, 5000));
    EXPECT_FALSE(ShowsAPicture(*list->topLevelItem(1)));
    // Of the two-line description only the first line is shown, and the count takes in the web
    // address as well as the file.
    EXPECT_EQ(list->topLevelItem(0)->toolTip(0), "Harbour\nBoats at dawn\n2 pictures");
    // With no title and no description the count stands alone, without blank lines before it.
    EXPECT_EQ(list->topLevelItem(1)->toolTip(0), "0 pictures");
    EXPECT_EQ(list->topLevelItem(0)->text(0), "grid");
}
}  // namespace
