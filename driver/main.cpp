// quiltane: the command-line host of the Quiltane plug-in.
#include "driver/Commands.h"
#include "driver/EditCommand.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {
// The driver's standard error carries only its own lines; Qt's notes about
// the environment (such as a missing runtime folder) are not for the user.
// A fatal one (a display that cannot be reached) ends the driver with one
// line and status 1 instead of a crash: the platform's own reason (such as
// "could not connect to display :9") when it gave one.
void KeepSeriousMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    static QString platformReason;
    if (type == QtWarningMsg && context.category && std::string_view(context.category).starts_with("qt.qpa"))
        platformReason = message.section(u'\n', 0, 0);
    if (type == QtCriticalMsg)
        std::fprintf(stderr, "quiltane: %s\n", qPrintable(message));
    if (type == QtFatalMsg) {
        const QString line = platformReason.isEmpty() ? message.section(u'\n', 0, 0) : platformReason;
        std::fprintf(stderr, "quiltane: %s\n", qPrintable(line));
        std::fflush(stderr);
        std::_Exit(1);
    }
}

// Qt's own options name the platform or the X display themselves; the
// environment need not.
bool NamesDisplay(const std::vector<std::string>& args)
{
    for (const std::string& arg : args) {
        const std::string_view option = std::string_view(arg).substr(arg.starts_with("--") ? 1 : 0);
        for (std::string_view name : {"-platform", "-display"})
            if (option == name || (option.starts_with(name) && option.substr(name.size()).starts_with('=')))
                return true;
    }
    return false;
}
}

int main(int argc, char** argv)
{
    qInstallMessageHandler(KeepSeriousMessages);
    // Past a file-size limit (ulimit -f) a write then fails with EFBIG and
    // the command reports "cannot write" instead of dying without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    std::vector<std::string> args(argv + 1, argv + argc);
    // Commands that open windows need a widget application on a display;
    // commands that only paint need a GUI application and, without a chosen
    // platform, paint off screen.
    std::unique_ptr<QCoreApplication> app;
    if (CommandShowsWindows(args)) {
        if (!DisplayAvailable() && !NamesDisplay(args)) {
            std::fprintf(stderr, "quiltane: %s: no display to show the window on (set DISPLAY, or "
                                 "QT_QPA_PLATFORM=offscreen)\n", CommandWords(args)[0].c_str());
            return 1;
        }
        // Qt takes its own options (-style, -platform, -reverse, ...) out of
        // argv; the driver reads what is left.
        app = std::make_unique<QApplication>(argc, argv);
        args.assign(argv + 1, argv + argc);
    } else if (CommandNeedsGui(args)) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    return RunDriver(args);
}
