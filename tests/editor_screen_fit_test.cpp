// The size a window opens with on a screen of some free area.
#include "editor/ScreenFit.h"

#include <gtest/gtest.h>

TEST(EditorScreenFit, PreferredSizeWithinTheScreenLessTheFrameButNeverBelowTheMinimum)
{
    struct Case {
        QSize preferred;
        QSize minimum;
        QSize available;
        QSize frame;
        QSize opened;
    };
    const Case cases[] = {
        {{700, 650}, {400, 300}, {1366, 740}, {16, 36}, {700, 650}},   // fits whole
        {{700, 800}, {400, 300}, {1366, 740}, {16, 36}, {700, 704}},   // too tall: the screen's height less the frame
        {{1500, 600}, {400, 300}, {1366, 740}, {16, 36}, {1350, 600}}, // too wide
        {{700, 800}, {400, 750}, {1366, 740}, {16, 36}, {700, 750}},   // the minimum wins over the screen
        {{700, 650}, {400, 300}, {10, 20}, {16, 36}, {400, 300}},      // a screen smaller than the frame
        {{700, 650}, {400, 300}, {1366, 740}, {0, 0}, {700, 650}},
        {{700, 740}, {0, 0}, {1366, 740}, {0, 0}, {700, 740}},         // exactly the free height
    };
    for (const Case& c : cases) {
        const QSize opened = FitWindowSize(c.preferred, c.minimum, c.available, c.frame);
        EXPECT_EQ(opened, c.opened) << c.preferred.width() << "x" << c.preferred.height() << " on "
                                    << c.available.width() << "x" << c.available.height() << ": "
                                    << opened.width() << "x" << opened.height();
    }
}
