// The driver's commands, declared once as a table: name, arguments,
// options, help text and the function that runs it.
#pragma once

#include "driver/CommandLine.h"

#include <span>
#include <string>

// The entry of the command called name, or null.
const CommandSpec* FindCommand(std::string_view name);

// The command name and what follows it: args without the driver's own
// options in front (such as --quiet).
std::span<const std::string> CommandWords(std::span<const std::string> args);

// True when the command paints (a GUI application must be running).
bool CommandNeedsGui(std::span<const std::string> args);

// True when the command opens windows (a widget application on a display
// must be running). "--help" anywhere only prints the help, so it opens none.
bool CommandShowsWindows(std::span<const std::string> args);

// "quiltane" and the version, one line.
std::string VersionLine();

// Runs the command line (without the program name); prints the one error
// line of a failure and returns the exit status: 0 success, 1 failure,
// 2 a mistake in the command line.
int RunDriver(std::span<const std::string> args);
