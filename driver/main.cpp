// quiltane: the command-line host of the Quiltane plug-in.
#include "driver/Commands.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {
// The driver's standard error carries only its own lines; Qt's notes about
// the environment (such as a missing runtime folder) are not for the user.
void KeepSeriousMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "quiltane: %s\n", qPrintable(message));
}
}

int main(int argc, char** argv)
{
    qInstallMessageHandler(KeepSeriousMessages);
    const std::vector<std::string> args(argv + 1, argv + argc);
    // Commands that paint need a GUI application; the driver never opens a
    // window, so without a chosen platform it paints off screen.
    std::unique_ptr<QCoreApplication> app;
    if (CommandNeedsGui(args)) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    return RunDriver(args);
}
