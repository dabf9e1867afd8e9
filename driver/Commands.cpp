/*
 * Turns the words of a command line into one call of a command's function and an exit status.
 * RunDriver reads the options in front of the command, looks the next word up in a static table,
 * has the remaining words checked against that entry and calls the entry's function pointer.
 * Mistakes and failures travel as exceptions to RunDriver, which turns them into one line on
 * standard error and a status. CommandNeedsGui and CommandShowsWindows read the same table without
 * parsing options, so a caller can ask them which kind of application to create before it runs the
 * command.
 */
#include "driver/Commands.h"

#include "driver/CheckCommand.h"
#include "driver/Demo.h"
#include "driver/DriverError.h"
#include "driver/EditCommand.h"
#include "driver/FileIo.h"
#include "driver/MessageLine.h"
#include "driver/ObjectCommands.h"
#include "driver/PageCommands.h"
#include "driver/PlaceCommands.h"
#include "driver/PreviewHost.h"
#include "driver/Publish.h"
#include "driver/SlideCommands.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include <cstdio>
#include <exception>
#include <new>
#include <vector>

namespace {
// Options shared by several commands are declared once, and the table copies them, so their
// wording and repeatability agree everywhere. "draw" spells out its own --size and --at because
// their help differs there: the size is required.
constexpr OptionSpec kObject{"--object", "N", false, "the object of the page to use (default 0)"};
// Repeatable, unlike the other options declared here, since a publish can need several entries,
// such as "jpg|images" and "js|js".
constexpr OptionSpec kFolder{"--folder", "EXT|SUB", true, "publish folder entry: files with extension EXT go to SUB"};
constexpr OptionSpec kShared{"--shared", "PREFIX", false, "address prefix from the page to the publish root"};
constexpr OptionSpec kRoot{"--root", "DIR", false, "publish root for images (default: the page's folder)"};
constexpr OptionSpec kSize{"--size", "WxH", false, "the object's size in pixels"};
constexpr OptionSpec kAt{"--at", "X,Y", false, "the object's place on the page in pixels"};
// Stands for "no upper limit" in maxArguments. It is still a finite bound, 1048576 arguments.
constexpr std::size_t kAnyCount = 1 << 20;
constexpr OptionSpec kLang{"--lang", "TAG", false, "the page's language (default en)"};
constexpr OptionSpec kId{"--id", "ID", false, "element id that replaces every $ID$ (default: $ID$ stays)"};

// The table is built on the first call and stays unchanged until the program ends, so pointers to
// its entries can be kept, as Invocation::command does. Its order is also the order of the overall
// help.
const std::vector<CommandSpec>& Commands()
{
    // The argument text is only shown to the user, while the two counts after it are what gets
    // enforced, so they must be changed together: "PROJECT N TEXT" goes with 3, 3, and "PROJECT
    // [IMAGE...]" with 1, kAnyCount. The flags after the function are needsGui and showsWindows;
    // an entry that leaves out the second one opens no windows.
    static const std::vector<CommandSpec> commands = {
        {"info", "", 0, 0, "Shows the plug-in's toolbar caption, description, version, display mode and minimum size.",
         {}, RunInfo, false},
        {"toolbar-bitmap", "OUT.png", 1, 1, "Writes the plug-in's toolbar bitmap as a PNG picture.", {},
         RunToolbarBitmap, true},
        {"new", "PROJECT", 1, 1, "Creates a project holding one new object.",
         {{"--force", "", false, "replace PROJECT when it exists"}, kSize, kAt}, RunNew, false},
        {"add", "PROJECT", 1, 1, "Appends a new object to the page and prints its number.", {kSize, kAt}, RunAdd,
         false},
        {"objects", "PROJECT", 1, 1, "Lists the page's objects: number, id, place and size, slide count.", {},
         RunObjects, false},
        {"place", "PROJECT", 1, 1, "Gives the object a new size or place on the page.", {kObject, kSize, kAt},
         RunPlace, false},
        {"export", "PROJECT", 1, 1, "Writes the object's saved fields as JSON.",
         {kObject, {"-o", "FILE.json", false, "write to FILE.json instead of standard output"}}, RunExport, false},
        {"import", "FILE.json PROJECT", 2, 2,
         "Replaces the object by one made from the JSON (keys left out keep a new object's values); creates "
         "PROJECT when it does not exist.",
         {kObject}, RunImport, false},
        {"record", "PROJECT", 1, 1, "Writes the object's archive record, as the object stores it, to standard output.",
         {kObject}, RunRecord, false},
        {"load-record", "FILE PROJECT", 2, 2,
         "Replaces the object by a new object that loaded the archive record in FILE; creates PROJECT when it "
         "does not exist.",
         {kObject}, RunLoadRecord, false},
        {"assets", "PROJECT", 1, 1, "Lists the object's image entries: running index, a tab, the entry.", {kObject},
         RunAssets, false},
        {"set-asset", "PROJECT N TEXT", 3, 3, "Replaces image entry N of the object by TEXT.", {kObject},
         RunSetAsset, false},
        {"slides", "PROJECT", 1, 1, "Lists the object's slides (from 1): layout, title, images and their locations.",
         {kObject}, RunSlides, false},
        {"add-slide", "PROJECT [IMAGE...]", 1, kAnyCount,
         "Appends a slide as the editor's Add makes it (grid, 3 by 3, spacing 0) and prints its number.",
         {kObject,
          {"--layout", "NAME|N", false, "the layout, by name (\"magazine 3\") or number 0 to 16"},
          {"--columns", "N", false, "columns of the grid and columns layouts"},
          {"--rows", "N", false, "rows of the grid and rows layouts"},
          {"--spacing", "N", false, "gap between the images in pixels"},
          {"--title", "TEXT", false, "the slide's title"},
          {"--description", "TEXT", false, "the slide's description"},
          {"--url", "ADDRESS", false, "the address of the slide's button"},
          {"--target", "TARGET", false, "the target of the button's link, such as _blank"}},
         RunAddSlide, false},
        {"remove-slide", "PROJECT N...", 2, kAnyCount, "Removes the slides numbered N (from 1).", {kObject},
         RunRemoveSlide, false},
        {"move-slide", "PROJECT FROM TO", 3, 3, "Moves slide FROM to place TO (both from 1).", {kObject},
         RunMoveSlide, false},
        {"add-images", "PROJECT SLIDE IMAGE...", 3, kAnyCount, "Appends images to the slide numbered SLIDE.",
         {kObject}, RunAddImages, false},
        {"remove-images", "PROJECT SLIDE N...", 3, kAnyCount,
         "Removes the images numbered N (from 1) from the slide numbered SLIDE.", {kObject}, RunRemoveImages, false},
        {"check", "PROJECT", 1, 1,
         "Lists stored values that no page can use, with what the page does (exit status 1 when there is any), "
         "then advice about what will break or weaken the published page.",
         {},
         RunCheck, false},
        {"site-tree", "SITEFILE", 1, 1, "Prints the site structure in SITEFILE (UTF-8) as the plug-in parses it.",
         {{"--find", "NAME", false, "print only the first item named NAME, or \"not found\""}}, RunSiteTree, false},
        {"draw", "PROJECT OUT.png", 2, 2, "Paints the object's design-time placeholder into a PNG picture.",
         {kObject, {"--size", "WxH", false, "the object's size in pixels (required)"},
          {"--at", "X,Y", false, "the object's place in the picture (default 0,0)"}},
         RunDraw, true},
        {"css", "PROJECT", 1, 1, "Prints the object's stylesheet.", {kObject, kFolder, kShared, kRoot, kId}, RunCss,
         false},
        {"html", "PROJECT", 1, 1, "Prints the object's markup.", {kObject, kFolder, kShared, kRoot, kId}, RunHtml,
         false},
        {"head", "PROJECT", 1, 1, "Prints the object's head includes.", {kObject, kFolder, kShared, kRoot, kId},
         RunHead, false},
        {"ready", "PROJECT", 1, 1, "Prints the object's start-up statements.", {kObject, kFolder, kShared, kRoot, kId},
         RunReady, false},
        {"resources", "PROJECT", 1, 1, "Prints the resource list after the object added what it needs, a name a line.",
         {kObject, kFolder, kShared, kRoot, kId, {"--have", "NAME", true, "a resource already in the list"}},
         RunResources, false},
        {"publish", "PROJECT OUTDIR", 2, 2,
         "Publishes the page with every object into OUTDIR and prints the page's path.",
         {{"--page", "NAME.html", false, "the page's file name (default index.html)"}, kFolder, kRoot, kShared,
          kLang,
          {"--title", "TEXT", false, "the page's title (default: the project's file name)"},
          {"--fixed", "", false, "keep the objects at their places at one to one (no centring or scaling)"},
          {"--clean", "", false, "remove the files of the previous publish that this one does not write"},
          {"--copy-any", "", false, "copy image entries that are not pictures by their content, too"}},
         RunPublish, false},
        {"edit", "PROJECT", 1, 1,
         "Opens the object's property sheet in a window; OK stores the changes, Cancel leaves PROJECT as it was. "
         "Qt's own options (-style NAME, -platform NAME, -reverse, ...) are passed to Qt.",
         {kObject, {"--site", "SITEFILE", false, "the site structure (UTF-8) the object is given, for its page picker"}},
         RunEdit, true, true},
        {"preview", "PROJECT", 1, 1,
         "Publishes the object alone into a private temporary folder, opens the page in the default browser and "
         "prints its path; Enter (or the end of standard input) ends the preview and removes the folder.",
         {kObject}, RunPreview, true},
        {"demo", "OUTDIR", 1, 1,
         "Builds a demo project (one slide per layout) in OUTDIR, publishes it and prints the page's path.", {kLang},
         RunDemo, true},
    };
    return commands;
}

// Built anew from the table on each call, so a command added there appears here without further
// work.
std::string OverallHelp()
{
    std::string text = "usage: quiltane [--quiet] COMMAND [arguments] [options]\n"
                       "       quiltane --help | --version\n\n"
                       "A host for the Quiltane plug-in: loads quiltane.ucvx (next to this program, in "
                       "../lib/quiltane/ from it, or --plugin PATH) and drives it as the host does.\n\ncommands:\n";
    for (const CommandSpec& command : Commands()) {
        std::string left = "  " + std::string(command.name);
        // Pads the name to a fixed column, but would also cut a longer one. The longest name,
        // "toolbar-bitmap", takes 2 + 14 = 16 of the 18 places; a name needs 15 characters or
        // fewer to keep a space before its summary.
        left.resize(18, ' ');
        text += left + std::string(command.summary) + "\n";
    }
    text += "\noptions:\n"
            "  -h, --help        show this help\n"
            "  -V, --version     show the version\n"
            "  --quiet           print no warnings\n"
            "\n`quiltane COMMAND --help` (or `quiltane help COMMAND`) describes a command.\n";
    return text;
}

// The options in front of the command, read with Qt's parser; the command
// and everything after it are left to the command's own table.
struct LeadingOptions {
    bool help = false;
    bool version = false;
    bool quiet = false;
    std::size_t count = 0;  // arguments taken
};

// CommandWords alone decides where the command starts, and only the words before that point reach
// Qt's parser. A --quiet after the command is therefore not seen here; RunDriver looks for it in
// the parsed invocation.
LeadingOptions ParseLeadingOptions(std::span<const std::string> args)
{
    LeadingOptions leading;
    // Qt takes the first word of the list for the program's name and skips it. args has no such
    // word, so without this one the first option would be lost.
    QStringList words{QStringLiteral("quiltane")};
    // For "--quiet css a.qtn" this is 3 - 2 = 1. CommandWords returns a tail of args, so the
    // difference cannot go below zero.
    leading.count = args.size() - CommandWords(args).size();
    for (std::size_t i = 0; i < leading.count; ++i)
        words.append(QString::fromStdString(args[i]));
    QCommandLineParser parser;
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("V"), QStringLiteral("version")});
    const QCommandLineOption quiet(QStringLiteral("quiet"));
    parser.addOptions({help, version, quiet});
    // parse() only reports a mistake, where process() would print a message and end the program
    // itself. That keeps the wording and the exit status in RunDriver's hands.
    if (!parser.parse(words)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (unknown.isEmpty())  // such as a value given to a switch
            throw UsageError(parser.errorText().toStdString() + " (quiltane --help lists the options)");
        // Qt gives the names without their dashes, so they are put back by length: "x" becomes
        // "-x" and "colour" becomes "--colour". Only the first unknown option is named.
        const QString name = QLatin1StringView(unknown.first().size() == 1 ? "-" : "--") + unknown.first();
        throw UsageError("unknown option " + name.toStdString() + " (quiltane --help lists the options)");
    }
    leading.help = parser.isSet(help);
    leading.version = parser.isSet(version);
    leading.quiet = parser.isSet(quiet);
    return leading;
}
}

const CommandSpec* FindCommand(std::string_view name)
{
    // The comparison is exact, so "CSS" does not find "css". The result points into the static
    // table and is not the caller's to free.
    for (const CommandSpec& command : Commands())
        if (command.name == name)
            return &command;
    return nullptr;
}

std::span<const std::string> CommandWords(std::span<const std::string> args)
{
    std::size_t first = 0;
    // A lone "-" or an empty word ends the options and counts as the command. The loop skips
    // single words only, which works because the leading options take no values: with an option
    // that had one, its value would be mistaken for the command.
    while (first < args.size() && args[first].size() > 1 && args[first][0] == '-')
        ++first;
    return args.subspan(first);
}

bool CommandNeedsGui(std::span<const std::string> args)
{
    args = CommandWords(args);
    // A missing or unknown command needs no GUI here; RunDriver is the one that reports it.
    const CommandSpec* command = args.empty() ? nullptr : FindCommand(args[0]);
    return command && command->needsGui;
}

bool CommandShowsWindows(std::span<const std::string> args)
{
    args = CommandWords(args);
    const CommandSpec* command = args.empty() ? nullptr : FindCommand(args[0]);
    if (!command || !command->showsWindows)
        return false;
    // Only the whole words "--help" and "-h" count, and only up to a "--", after which words are
    // plain arguments. So "edit a.qtn --help" opens no window, while "edit -- --help" is still
    // taken to open one.
    for (const std::string& arg : args) {
        if (arg == "--")
            break;
        if (arg == kHelpOption.name || arg == kShortHelp)
            return false;
    }
    return true;
}

std::string VersionLine()
{
    // The literals are joined at compile time, so QUILTANE_VERSION has to be a string literal.
    return "quiltane " QUILTANE_VERSION "\n";
}

int RunDriver(std::span<const std::string> args)
{
    try {
        // Comes first, so an unknown leading option is an error even when --version stands beside
        // it.
        const LeadingOptions leading = ParseLeadingOptions(args);
        args = args.subspan(leading.count);
        // The version wins over the help and over any command, which is not even looked up:
        // "quiltane -V css" prints the version and succeeds.
        if (leading.version) {
            WriteStandardOutput(VersionLine());
            return 0;
        }
        // Exactly one word must follow "help". With none, or with more than one, the next test
        // prints the overall help instead.
        if (!args.empty() && args[0] == "help" && args.size() == 2) {
            // "quiltane help COMMAND" as "quiltane COMMAND --help".
            const CommandSpec* command = FindCommand(args[1]);
            if (!command)
                throw UsageError("unknown command \"" + args[1] + "\" (quiltane --help lists the commands)");
            WriteStandardOutput(CommandHelp(*command));
            return 0;
        }
        // A --help in front of the command describes the whole driver, even if a command follows;
        // "css --help" reaches the command's own help further down.
        if (leading.help || (!args.empty() && args[0] == "help")) {
            WriteStandardOutput(OverallHelp());
            return 0;
        }
        if (args.empty()) {
            // No command is a mistake: the usage goes where errors go.
            std::fputs(OverallHelp().c_str(), stderr);
            return 2;
        }
        const CommandSpec* command = FindCommand(args[0]);
        if (!command)
            throw UsageError("unknown command \"" + args[0] + "\" (quiltane --help lists the commands)");
        const Invocation invocation = ParseInvocation(*command, args.subspan(1));
        // Must be tested before the command runs. With --help the argument count was not checked,
        // so a command reading its first argument might find none.
        if (invocation.Has(kHelpOption.name)) {
            WriteStandardOutput(CommandHelp(*command));
            return 0;
        }
        // --quiet works on either side of the command. It has to take effect before the command
        // starts, since warnings may come at any point of its run.
        ShowWarnings(!leading.quiet && !invocation.Has(kQuietOption.name));
        // The command's own result is the exit status, so a command can report 1 without throwing,
        // as "check" does for its findings.
        return command->run(invocation);
    } catch (const UsageError& error) {
        // UsageError is also a std::exception, so its handler has to stand before the general one,
        // or mistakes in the command line would end with status 1 instead of 2.
        std::fprintf(stderr, "quiltane: %s\n", OneLine(error.what()).c_str());
        return 2;
    } catch (const std::bad_alloc&) {
        // A fixed text, printed without building a string, because another allocation could fail
        // here as well.
        std::fprintf(stderr, "quiltane: out of memory\n");
        return 1;
    } catch (const std::exception& error) {
        // DriverError and the exceptions of the standard library end up here alike, with status 1.
        std::fprintf(stderr, "quiltane: %s\n", OneLine(error.what()).c_str());
        return 1;
    }
}
