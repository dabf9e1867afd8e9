/*
 * Turns a command's arguments into an Invocation, guided by its CommandSpec, and builds the help
 * text from the same specification. ParseInvocation looks up each option through FindOption and
 * files its values under the option's own name, where Value and Values find them. Bad input ends
 * in a UsageError, also from ParseNumber, which commands can use on the texts they get.
 */
#include "driver/CommandLine.h"

#include "driver/DriverError.h"

#include <charconv>

namespace {
const OptionSpec* FindOption(const CommandSpec& command, std::string_view name)
{
    // The short form maps to the same OptionSpec as the long one, so both are stored under one
    // name.
    if (name == kShortHelp)
        return &kHelpOption;
    for (const OptionSpec* common : {&kPluginOption, &kQuietOption, &kHelpOption})
        if (common->name == name)
            return common;
    for (const OptionSpec& option : command.options)
        if (option.name == name)
            return &option;
    return nullptr;
}

std::string Prefix(const CommandSpec& command)
{
    return std::string(command.name) + ": ";
}
}

std::optional<std::string> Invocation::Value(std::string_view option) const
{
    const auto it = options.find(option);
    if (it == options.end() || it->second.empty())
        return std::nullopt;
    // For a repeated option the last value wins; Values returns them all in the order given.
    return it->second.back();
}

std::vector<std::string> Invocation::Values(std::string_view option) const
{
    const auto it = options.find(option);
    return it == options.end() ? std::vector<std::string>{} : it->second;
}

Invocation ParseInvocation(const CommandSpec& command, std::span<const std::string> args)
{
    Invocation invocation;
    // Only the address is kept, so the CommandSpec must outlive the Invocation.
    invocation.command = &command;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" and an empty string count as arguments. Something like "-5" is looked up as
        // an option unless "--" came before it.
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            invocation.arguments.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        std::string name = arg;
        std::optional<std::string> value;
        // The split is at the first equals sign, so "--name=a=b" gives the value "a=b"; a
        // single-dash option is not split.
        if (const std::size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
        }
        const OptionSpec* option = FindOption(command, name);
        if (!option)
            throw UsageError(Prefix(command) + "unknown option " + name + " (see quiltane " +
                             std::string(command.name) + " --help)");
        if (option->valueName.empty() && value)
            throw UsageError(Prefix(command) + name + " takes no value");
        if (!option->valueName.empty() && !value) {
            if (i + 1 >= args.size())
                throw UsageError(Prefix(command) + name + " needs a value " + std::string(option->valueName));
            // The next argument is taken whatever it looks like, even with a leading dash, and the
            // increment keeps the loop from reading it again.
            value = args[++i];
        }
        auto& values = invocation.options[std::string(option->name)];
        if (!values.empty() && !option->repeatable)
            throw UsageError(Prefix(command) + name + " given twice");
        // An option without a value stores an empty string, so its list is not empty: Value can
        // tell it from an absent option, and a second use is noticed above.
        values.push_back(value.value_or(std::string()));
    }
    // Help returns before the count check, so it works without the command's required arguments;
    // option errors have already been thrown by then.
    if (invocation.Has(kHelpOption.name))
        return invocation;
    const std::size_t count = invocation.arguments.size();
    if (count < command.minArguments || count > command.maxArguments)
        throw UsageError(Prefix(command) + "usage: quiltane " + std::string(command.name) +
                         (command.arguments.empty() ? "" : " ") + std::string(command.arguments) + " [options]");
    return invocation;
}

std::string CommandHelp(const CommandSpec& command)
{
    std::string text = "usage: quiltane " + std::string(command.name);
    if (!command.arguments.empty())
        text += " " + std::string(command.arguments);
    text += " [options]\n\n" + std::string(command.summary) + "\n\noptions:\n";
    std::vector<const OptionSpec*> options;
    for (const OptionSpec& option : command.options)
        options.push_back(&option);
    options.push_back(&kPluginOption);
    options.push_back(&kQuietOption);
    options.push_back(&kHelpOption);
    for (const OptionSpec* option : options) {
        std::string left = "  " + std::string(option == &kHelpOption ? "-h, " : "") + std::string(option->name);
        if (!option->valueName.empty())
            left += " " + std::string(option->valueName);
        // Help texts start at column 24. A left part of 23 characters is padded with one space;
        // one of 24 or more gets two spaces and pushes its help text further right.
        if (left.size() < 24)
            left.resize(24, ' ');
        else
            left += "  ";
        text += left + std::string(option->help) + (option->repeatable ? " (repeatable)" : "") + "\n";
    }
    return text;
}

long long ParseNumber(const std::string& text, const std::string& what, long long low, long long high)
{
    long long value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    // Comparing at with end rejects trailing characters, as in "12px". A number too large for long
    // long also fails here, before the range test; from_chars accepts neither a leading space nor
    // a plus sign.
    if (text.empty() || error != std::errc() || at != end)
        throw UsageError(what + ": expected a whole number, got \"" + text + "\"");
    if (value < low || value > high)
        throw UsageError(what + ": " + text + " is outside " + std::to_string(low) + " to " + std::to_string(high));
    return value;
}
