#include "FileReplace.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <mutex>
#include <random>
#include <system_error>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Between the target's name and the writer's process id in a temporary's name.
constexpr std::string_view kTemporaryMark = ".part-";
constexpr std::size_t kCopyPiece = std::size_t(1) << 20;

std::mutex g_failuresLock;
std::vector<FileFailure> g_failures;

// Bytes left before writes fail as on a full disk; negative is no limit.
std::atomic<std::int64_t> g_writeBudget{-1};

std::string SystemReason(int error)
{
    return std::generic_category().message(error);
}

std::string Failed(const std::string& target, std::string reason, bool sourceProblem = false)
{
    std::lock_guard lock(g_failuresLock);
    g_failures.push_back(FileFailure{target, reason, sourceProblem});
    return reason;
}

// The open stage of a publish, if any.
struct Stage {
    bool open = false;
    std::vector<FileIdentity> refused;
    std::vector<StagedFile> files;
};
std::mutex g_stageLock;
Stage g_stage;

bool Staging()
{
    std::lock_guard lock(g_stageLock);
    return g_stage.open;
}

bool Refused(const struct stat& source)
{
    std::lock_guard lock(g_stageLock);
    const FileIdentity identity{std::uint64_t(source.st_dev), std::uint64_t(source.st_ino)};
    return g_stage.open &&
           std::find(g_stage.refused.begin(), g_stage.refused.end(), identity) != g_stage.refused.end();
}

// Records a complete temporary for target; an earlier one for the same
// target is removed, the later content wins.
void Staged(const std::string& target, const std::string& temporary)
{
    std::lock_guard lock(g_stageLock);
    for (StagedFile& file : g_stage.files) {
        if (file.target == target) {
            ::unlink(file.temporary.c_str());
            file.temporary = temporary;
            return;
        }
    }
    g_stage.files.push_back(StagedFile{target, temporary});
}

// How much of count the test limit lets through now: all of it, a part, or
// nothing (0, the disk is "full").
std::size_t AllowedBytes(std::size_t count)
{
    std::int64_t budget = g_writeBudget.load();
    for (;;) {
        if (budget < 0)
            return count;
        const std::int64_t allowed = std::min<std::int64_t>(budget, std::int64_t(count));
        if (g_writeBudget.compare_exchange_weak(budget, budget - allowed))
            return std::size_t(allowed);
    }
}

// Gives back what AllowedBytes let through but was not written.
void Refund(std::size_t count)
{
    if (count > 0 && g_writeBudget.load() >= 0)
        g_writeBudget.fetch_add(std::int64_t(count));
}

// Writes all of bytes or returns the errno value that stopped it.
int WriteAll(int fd, const char* bytes, std::size_t count)
{
    while (count > 0) {
        const std::size_t allowed = AllowedBytes(count);
        if (allowed == 0)
            return ENOSPC;
        const ssize_t written = ::write(fd, bytes, allowed);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (written == 0)
            return EIO;
        bytes += written;
        count -= std::size_t(written);
    }
    return 0;
}

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string NameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A new, empty temporary beside target, made readable like a new file (the
// process's umask applies) or, when mode is not 0, with that mode (the one
// of the file it replaces). Returns its descriptor, or -1 with errno set.
int CreateTemporary(const std::string& target, mode_t mode, std::string& temporary)
{
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    const std::string prefix = target + std::string(kTemporaryMark) + std::to_string(::getpid()) + "-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = prefix;
        for (int i = 0; i < 6; ++i)
            temporary += kLetters[pick(random)];
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd >= 0) {
            if (mode != 0)
                ::fchmod(fd, mode);
            return fd;
        }
        if (errno != EEXIST)
            return -1;
    }
    errno = EEXIST;
    return -1;
}

bool HoldsNul(const std::string& path)
{
    return path.find('\0') != std::string::npos;
}

// Fills the device or pipe at target through fill.
template <typename Fill>
std::string WriteInto(const std::string& target, Fill fill)
{
    const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return Failed(target, SystemReason(errno));
    int error = fill(fd);
    if (::close(fd) != 0 && error == 0)
        error = errno;
    return error == 0 ? std::string() : Failed(target, SystemReason(error));
}

// Ends writing the file written (descriptor fd; error is how filling it
// went): syncs and closes it, checking each, then renames it over target
// when renameFrom is given. On any failure the file written is removed.
std::string Finish(const std::string& target, const std::string& written, int fd, int error,
                   FileKind kind, const char* renameFrom)
{
    if (error == 0 && kind == FileKind::UserFile && ::fsync(fd) != 0)
        error = errno;
    // A file system may report a failed write only when the file is closed.
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && renameFrom && ::rename(renameFrom, target.c_str()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(written.c_str());
        return Failed(target, SystemReason(error));
    }
    return {};
}

// Fills a temporary beside target through fill (which returns 0 or an
// errno value) and renames it over target. Refused when target is the file
// source (when given) stands for.
template <typename Fill>
std::string Replace(const std::string& target, FileKind kind, Fill fill,
                    const struct stat* source = nullptr)
{
    if (target.empty())
        return Failed(target, "no file name");
    if (HoldsNul(target))
        return Failed(target, "the name holds a NUL character");
    struct stat existing {};
    const bool exists = ::lstat(target.c_str(), &existing) == 0;
    if (exists && source && existing.st_dev == source->st_dev && existing.st_ino == source->st_ino)
        return Failed(target, "is the source file itself", true);
    // A device or a pipe the user named (also through a link, like
    // /dev/stdout) is not a file to replace: its new content is written into it.
    struct stat reached = existing;
    if (exists && S_ISLNK(existing.st_mode) && ::stat(target.c_str(), &reached) != 0)
        reached.st_mode = S_IFREG;  // a dangling link is replaced like a file
    if (kind == FileKind::UserFile && exists && !S_ISREG(reached.st_mode) && !S_ISDIR(reached.st_mode))
        return WriteInto(target, fill);
    // While staging, a published file goes into a temporary that is moved
    // into place only when the whole publish has been written.
    if (kind == FileKind::PublishedCopy && Staging()) {
        if (exists && S_ISDIR(existing.st_mode))
            return Failed(target, "a folder is in the way");
        std::string temporary;
        const int fd = CreateTemporary(target, exists && S_ISREG(existing.st_mode) ? existing.st_mode & 07777 : 0,
                                       temporary);
        if (fd < 0)
            return Failed(target, SystemReason(errno));
        std::string failure = Finish(target, temporary, fd, fill(fd), kind, nullptr);
        if (failure.empty())
            Staged(target, temporary);
        return failure;
    }
    // A published copy with nothing at its place yet is made there at once
    // (never through a link: the name must be free), which spares the
    // rename; a failure removes it again, so the place is as free as it was.
    if (!exists && kind == FileKind::PublishedCopy) {
        const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0)
            return Finish(target, target, fd, fill(fd), kind, nullptr);
        if (errno != EEXIST)
            return Failed(target, SystemReason(errno));
    }
    std::string temporary;
    const int fd = CreateTemporary(target, exists && S_ISREG(existing.st_mode) ? existing.st_mode & 07777 : 0,
                                   temporary);
    if (fd < 0)
        return Failed(target, SystemReason(errno));
    return Finish(target, temporary, fd, fill(fd), kind, temporary.c_str());
}
}

std::string ReplaceFileWith(const std::string& target, std::string_view bytes, FileKind kind)
{
    return Replace(target, kind, [bytes](int fd) { return WriteAll(fd, bytes.data(), bytes.size()); });
}

std::string ReplaceFileWithPieces(const std::string& target, const std::vector<std::string_view>& pieces,
                                  FileKind kind)
{
    return Replace(target, kind, [&pieces](int fd) {
        for (const std::string_view piece : pieces)
            if (const int error = WriteAll(fd, piece.data(), piece.size()))
                return error;
        return 0;
    });
}

std::string ReplaceFileWithCopy(const std::string& target, const std::string& source, FileKind kind)
{
    if (HoldsNul(source))
        return Failed(target, "the source's name holds a NUL character");
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return Failed(target, source + ": " + SystemReason(errno), true);
    struct stat from {};
    std::string failure;
    if (::fstat(in, &from) != 0)
        failure = source + ": " + SystemReason(errno);
    else if (!S_ISREG(from.st_mode))
        failure = source + ": not a file";
    else if (Refused(from))
        failure = source + ": left out";
    if (!failure.empty()) {
        ::close(in);
        return Failed(target, failure, true);
    }
    const auto size = std::size_t(from.st_size);
    const std::string result = Replace(target, kind, [in, size](int fd) {
        // In the kernel where the two file systems allow it, as cp does,
        // else read and written; up to the size the source had when opened.
        bool inKernel = true;
        std::vector<char> piece;
        for (std::size_t done = 0; done < size;) {
            if (inKernel) {
                const std::size_t allowed = AllowedBytes(size - done);
                if (allowed == 0)
                    return ENOSPC;
                const ssize_t copied = ::copy_file_range(in, nullptr, fd, nullptr, allowed, 0);
                Refund(allowed - std::size_t(std::max<ssize_t>(copied, 0)));
                if (copied == 0)
                    return 0;  // the source became shorter
                if (copied > 0)
                    done += std::size_t(copied);
                else if (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP ||
                         errno == EBADF)
                    inKernel = false;
                else if (errno != EINTR)
                    return errno;
                continue;
            }
            piece.resize(std::min(kCopyPiece, size - done));
            const ssize_t got = ::read(in, piece.data(), piece.size());
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                return errno;
            if (got == 0)
                return 0;
            if (const int error = WriteAll(fd, piece.data(), std::size_t(got)))
                return error;
            done += std::size_t(got);
        }
        return 0;
    }, &from);
    ::close(in);
    return result;
}

std::vector<FileFailure> TakeFileFailures()
{
    std::lock_guard lock(g_failuresLock);
    return std::exchange(g_failures, {});
}

namespace {
// Removes the temporaries in folder (ending in "/" or empty) whose names
// start with prefix and whose writers are gone; with an empty prefix, those
// of any target.
std::vector<std::string> RemoveLeftovers(const std::string& folder, const std::string& prefix)
{
    std::vector<std::string> removed;
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return removed;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name(entry->d_name);
        if (!name.starts_with(prefix))
            continue;
        const std::size_t mark = prefix.empty() ? name.rfind(kTemporaryMark) : prefix.size() - kTemporaryMark.size();
        if (mark == std::string_view::npos || mark == 0)
            continue;
        // The writer's process id, then "-" and six letters.
        const std::string_view rest = name.substr(mark + kTemporaryMark.size());
        int pid = 0;
        const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
        const std::string_view tail(end, std::size_t(rest.data() + rest.size() - end));
        if (error != std::errc() || pid <= 0 || tail.size() != 7 || tail[0] != '-')
            continue;
        if (pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH)
            continue;  // its writer may still be at work
        const std::string path = folder + std::string(name);
        struct stat status {};
        if (::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && ::unlink(path.c_str()) == 0)
            removed.push_back(path);
    }
    ::closedir(dir);
    return removed;
}
}

std::vector<std::string> RemoveLeftoverTemporaries(const std::string& target)
{
    return RemoveLeftovers(FolderOf(target), NameOf(target) + std::string(kTemporaryMark));
}

std::vector<std::string> RemoveLeftoverTemporariesIn(const std::string& folder)
{
    return RemoveLeftovers(folder.empty() || folder.ends_with('/') ? folder : folder + '/', std::string());
}

void OpenStage(std::vector<FileIdentity> refusedSources)
{
    std::lock_guard lock(g_stageLock);
    g_stage = Stage{true, std::move(refusedSources), {}};
}

std::vector<StagedFile> StagedFiles()
{
    std::lock_guard lock(g_stageLock);
    return g_stage.files;
}

std::string CommitStagedFiles()
{
    std::lock_guard lock(g_stageLock);
    std::string failure;
    for (const StagedFile& file : g_stage.files) {
        if (failure.empty() && ::rename(file.temporary.c_str(), file.target.c_str()) != 0)
            failure = file.target + ": " + SystemReason(errno);
        if (!failure.empty())
            ::unlink(file.temporary.c_str());
    }
    g_stage = Stage{};
    return failure;
}

void DiscardStagedFiles()
{
    std::lock_guard lock(g_stageLock);
    for (const StagedFile& file : g_stage.files)
        ::unlink(file.temporary.c_str());
    g_stage = Stage{};
}

void LimitFileWritesForTesting(std::optional<std::uint64_t> bytes)
{
    g_writeBudget.store(bytes ? std::int64_t(*bytes) : -1);
}
