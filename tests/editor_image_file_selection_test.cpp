/*
 * Checks how picture files are offered and measured for selection. A filter list written as names
 * and patterns between bars becomes Qt name filters, which are then shown in a real QFileDialog.
 * The chosen paths are counted as the characters they would fill in the host's buffer, terminators
 * included, and a selection fits while that count is at most 6500.
 */
#include "editor/ImageFileSelection.h"

#include <QComboBox>
#include <QFileDialog>
#include <gtest/gtest.h>

namespace {
TEST(EditorImageFileSelection, FilterListInQtFormKeepsNamesAndPatterns)
{
    const QStringList expected = {
        "All Web Images (*.gif,*.jpg,*.jpeg,*.png,*.webp) (*.gif *.jpg *.jpeg *.png *.webp)",
        "GIF Images (*.gif) (*.gif)",
        "JPG/JPEG Images (*.jpg,*jpeg) (*.jpg *jpeg)",
        "PNG Images (*.png) (*.png)",
        "All Files (*.*) (*)",
    };
    EXPECT_EQ(QtNameFilters(kImageFileFilter), expected);
}

TEST(EditorImageFileSelection, FilterListEndsAtTheEmptyName)
{
    // Names and patterns alternate between the bars. The empty name after the first pair ends the
    // list, so the pair behind it is not read.
    EXPECT_EQ(QtNameFilters(u"Text (*.txt)|*.txt||Ignored|*.x|"), QStringList{"Text (*.txt) (*.txt)"});
    EXPECT_EQ(QtNameFilters(u""), QStringList{});
}

// The file dialog shows the names exactly as the host's dialog would.
TEST(EditorImageFileSelection, FileDialogShowsTheFilterNames)
{
    QFileDialog dialog;
    // Qt's own dialog is needed, because the combo box looked up below is not part of a native
    // one.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Cuts off the last bracket, which holds the patterns for Qt. The names carry a bracket of
    // their own, and that one stays visible.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters(QtNameFilters(kImageFileFilter));
    auto* types = dialog.findChild<QComboBox*>("fileTypeCombo");
    ASSERT_NE(types, nullptr);
    QStringList shown;
    for (int i = 0; i < types->count(); ++i)
        shown.append(types->itemText(i));
    const QStringList expected = {
        "All Web Images (*.gif,*.jpg,*.jpeg,*.png,*.webp)", "GIF Images (*.gif)", "JPG/JPEG Images (*.jpg,*jpeg)",
        "PNG Images (*.png)", "All Files (*.*)",
    };
    EXPECT_EQ(shown, expected);
}

struct LengthCase {
    QStringList paths;
    qsizetype length;
};

TEST(EditorImageFileSelection, SelectedNamesCountLikeTheHostsBuffer)
{
    // One path counts whole: 8 characters, its terminator and a final one make 10. Several count
    // the first one's folder once and then bare names, but a file from another folder counts with
    // its full path, as /e/c.gif does with 8.
    const LengthCase cases[] = {
        {{}, 1},
        {{"/d/a.jpg"}, 8 + 1 + 1},
        {{"/d/a.jpg", "/d/bb.png"}, 2 + 1 + 5 + 1 + 6 + 1 + 1},
        {{"/d/a.jpg", "/e/c.gif"}, 2 + 1 + 5 + 1 + 8 + 1 + 1},
    };
    for (const LengthCase& c : cases)
        EXPECT_EQ(SelectedNamesLength(c.paths), c.length) << c.paths.join(',').toStdString();
}

TEST(EditorImageFileSelection, SelectionFitsUpToTheBufferLength)
{
    // "/d" and terminator, then names of 9 characters and a terminator each, then the final terminator.
    QStringList paths;
    for (int i = 0; i < 649; ++i)
        paths.append(QStringLiteral("/d/%1.jpg").arg(i, 5, 10, QChar(u'0')));
    ASSERT_EQ(SelectedNamesLength(paths), 3 + 649 * 10 + 1);  // 6494
    paths.append(QStringLiteral("/d/") + QString(5, u'x'));    // a name of 5: 6500
    EXPECT_EQ(SelectedNamesLength(paths), 6500);
    EXPECT_TRUE(SelectedNamesFit(paths));
    paths.last() += u'y';
    EXPECT_FALSE(SelectedNamesFit(paths));

    // A single path has no separate folder part: 1 + 6497 characters and two terminators make
    // exactly 6500.
    EXPECT_TRUE(SelectedNamesFit({QStringLiteral("/") + QString(6497, u'p')}));
    EXPECT_FALSE(SelectedNamesFit({QStringLiteral("/") + QString(6498, u'p')}));
}
}  // namespace
