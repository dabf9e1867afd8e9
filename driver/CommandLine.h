// The command line of one command: its positional arguments and options,
// checked against the command's table entry.
#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct OptionSpec {
    std::string_view name;       // "--object", or "-o"
    std::string_view valueName;  // empty: a switch without a value
    bool repeatable;
    std::string_view help;
};

struct Invocation;

struct CommandSpec {
    std::string_view name;
    std::string_view arguments;  // positional arguments as shown in the usage line
    std::size_t minArguments;
    std::size_t maxArguments;
    std::string_view summary;
    std::vector<OptionSpec> options;
    int (*run)(const Invocation&);
    bool needsGui;  // draws or paints: runs inside a GUI application
    bool showsWindows = false;  // opens windows: runs inside a widget application on a display
};

struct Invocation {
    const CommandSpec* command = nullptr;
    std::vector<std::string> arguments;
    std::map<std::string, std::vector<std::string>, std::less<>> options;

    bool Has(std::string_view option) const { return options.find(option) != options.end(); }
    // The option's value (the last one given), or none.
    std::optional<std::string> Value(std::string_view option) const;
    // Every value of a repeatable option, in order.
    std::vector<std::string> Values(std::string_view option) const;
};

// Options every command accepts; "-h" is short for "--help".
inline constexpr OptionSpec kPluginOption{"--plugin", "PATH", false, "the plug-in library to load"};
inline constexpr OptionSpec kQuietOption{"--quiet", "", false, "print no warnings"};
inline constexpr OptionSpec kHelpOption{"--help", "", false, "show this help"};
inline constexpr std::string_view kShortHelp = "-h";

// Parses args (after the command name); throws UsageError for an unknown
// option, a missing value, a repeated single option or a wrong number of
// arguments. "--help" (or "-h") anywhere sets the option "--help" and skips
// the count.
Invocation ParseInvocation(const CommandSpec& command, std::span<const std::string> args);

// The command's help: usage line, summary and options.
std::string CommandHelp(const CommandSpec& command);

// A whole number from text, at least low; throws UsageError naming what.
long long ParseNumber(const std::string& text, const std::string& what, long long low, long long high);
