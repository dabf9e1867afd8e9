/*
 * Checks PictureAddressProblem, which returns an empty text for a usable http or https address and
 * otherwise a message saying what is wrong with it.
 */
#include "editor/PictureAddress.h"

#include <gtest/gtest.h>

namespace {
TEST(EditorPictureAddress, TakesWholeHttpAndHttpsAddresses)
{
    // The scheme may be in any case, and a port, a query, an escaped space or a numeric host is no
    // obstacle.
    for (const char* typed : {"http://example.com/a.jpg", "https://example.com/a.jpg", "HTTPS://Example.com/p?q=1",
                              "https://example.com:8080/x%20y.png", "http://192.168.0.1/a.png"}) {
        SCOPED_TRACE(typed);
        EXPECT_EQ(PictureAddressProblem(QString::fromLatin1(typed)), QString());
    }
}

struct RefusedCase {
    const char* typed;
    // Only a part of the message, so its other words can change without breaking the test.
    const char* problemHolds;
};

TEST(EditorPictureAddress, RefusesWhatIsNoWebAddressSayingWhy)
{
    const RefusedCase cases[] = {
        {"", "enter a web address"},
        {"ftp://example.com/a.jpg", "not an http or https"},
        {"file:///home/a.jpg", "not an http or https"},
        {"example.com/a.jpg", "not an http or https"},
        {"javascript:alert(1)", "not an http or https"},
        {"http://", "names no server"},
        {"https:///a.jpg", "names no server"},
        {" https://example.com/a.jpg", "spaces"},
        {"https://example.com/a.jpg ", "spaces"},
        {"https://example.com/a.jpg\nb", "line breaks"},
        {"https://example.com/a.jpg|Title", "\"|\""},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.typed);
        const QString problem = PictureAddressProblem(QString::fromLatin1(c.typed));
        EXPECT_TRUE(problem.contains(QString::fromLatin1(c.problemHolds))) << problem.toStdString();
    }
}
}  // namespace
