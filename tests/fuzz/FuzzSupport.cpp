#include "FuzzSupport.h"

#include "plugin/ModuleRegistration.h"

#include <QGuiApplication>

void SetUpPluginOnce()
{
    static const bool done = [] {
        // The placeholder's pictures are Qt images: a GUI application on
        // the offscreen platform, as in the tests.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "quiltane_fuzz";
        static char* argv[] = {name, nullptr};
        // Kept to the end of the run: Qt must not be torn down while
        // libFuzzer exits.
        static QGuiApplication* const app = new QGuiApplication(argc, argv);
        (void)app;
        RegisterQuiltaneModule();
        return true;
    }();
    (void)done;
}
