// Test entry: a GUI application on the offscreen platform (fonts, painting)
// and the plug-in's resources registered, as the library entry does on load.
#include "resources/QuiltaneResources.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    AfxAddResourceModule(&QuiltaneResourceModule());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
