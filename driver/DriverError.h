// The one kind of failure a command reports: its text is the whole line the
// user sees (after "quiltane: "), naming the file and the reason.
#pragma once

#include <stdexcept>
#include <string>

class DriverError : public std::runtime_error {
public:
    explicit DriverError(const std::string& line) : std::runtime_error(line) {}
};

// A mistake in the command line itself (exit status 2 instead of 1).
class UsageError : public DriverError {
public:
    using DriverError::DriverError;
};
