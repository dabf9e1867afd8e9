// Test entry: a widget application on the offscreen platform (fonts,
// painting, the editor's dialogs)
// and the plug-in's resources and run-time classes registered, as the library
// entry does on load.
#include "plugin/ModuleRegistration.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    RegisterQuiltaneModule();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
