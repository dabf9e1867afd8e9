/*
 * Checks the note that compares the number of listed pictures with the number the layout shows,
 * and its flag for a mismatch.
 */
#include "editor/PictureCount.h"

#include <gtest/gtest.h>

namespace {
struct CountCase {
    int listed;
    int shown;
    const char* text;
    bool differs;
};

TEST(EditorPictureCount, SaysHowManyTheListHoldsAgainstTheLayout)
{
    // The noun follows the second number: "0 of 1 picture", but "3 of 0 pictures". The flag is set
    // whether the list is too short, as 4 of 9, or too long, as 12 of 9.
    const CountCase cases[] = {
        {4, 9, "4 of 9 pictures", true},   {9, 9, "9 of 9 pictures", false}, {12, 9, "12 of 9 pictures", true},
        {0, 0, "0 of 0 pictures", false},  {1, 1, "1 of 1 picture", false},  {0, 1, "0 of 1 picture", true},
        {3, 0, "3 of 0 pictures", true},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.text);
        const PictureCountNote note = PictureCountNoteFor(c.listed, c.shown);
        EXPECT_EQ(note.text, QString::fromLatin1(c.text));
        EXPECT_EQ(note.differs, c.differs);
    }
}
}  // namespace
