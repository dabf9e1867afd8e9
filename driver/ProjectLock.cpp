/*
 * Keeps commands that change the same project from running at once, by an exclusive flock on a
 * file beside it. The constructor returns only with the lock held and otherwise throws; the
 * destructor gives it up. The lock file itself stays on disk, since removing it could let two
 * commands lock different files under one name.
 */
#include "driver/ProjectLock.h"

#include "driver/DriverError.h"
#include "driver/FileIo.h"

#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

namespace {
// Short enough that a waiting writer starts soon after the other ends.
constexpr std::chrono::milliseconds kPoll{10};
}

QString ProjectLockPath(const QString& projectPath)
{
    return projectPath + QStringLiteral(".lock");
}

std::chrono::milliseconds LockWait()
{
    bool ok = false;
    const double seconds = qEnvironmentVariable("QUILTANE_LOCK_TIMEOUT").toDouble(&ok);
    // Unset or non-numeric text, negative numbers, NaN (caught by the negated comparison) and more
    // than a day give the default rather than a clamped value. 0.25 gives 250 ms, and 0 means a
    // single try.
    if (!ok || !(seconds >= 0) || seconds > 24 * 3600)
        return kDefaultLockWait;
    return std::chrono::milliseconds(qint64(seconds * 1000));
}

ProjectLock::ProjectLock(const QString& projectPath) : ProjectLock(projectPath, LockWait()) {}

ProjectLock::ProjectLock(const QString& projectPath, std::chrono::milliseconds wait)
{
    const QString lockPath = ProjectLockPath(projectPath);
    // Never through a link: a project folder could point the name anywhere.
    m_descriptor = ::open(QFile::encodeName(lockPath).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (m_descriptor < 0)
        throw DriverError(DisplayPath(projectPath) + ": cannot lock the project: " + DisplayPath(lockPath) + ": " +
                          std::strerror(errno));
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        if (::flock(m_descriptor, LOCK_EX | LOCK_NB) == 0)
            return;
        // Saved at once, because the close below may change errno.
        const int error = errno;
        if (error != EWOULDBLOCK && error != EINTR) {
            ::close(m_descriptor);
            throw DriverError(DisplayPath(projectPath) + ": cannot lock the project: " + DisplayPath(lockPath) + ": " +
                              std::strerror(error));
        }
        // Tested after the attempt, so even a wait of zero tries once. An interrupted call is
        // retried like a busy lock.
        if (std::chrono::steady_clock::now() >= deadline)
            break;
        std::this_thread::sleep_for(kPoll);
    }
    ::close(m_descriptor);
    // The descriptor is closed by hand before each throw in the loop's wake, as the destructor
    // does not run when this constructor fails.
    throw DriverError(DisplayPath(projectPath) + ": another command is changing the project (it holds " +
                      DisplayPath(lockPath) + "); gave up after waiting " +
                      QString::number(double(wait.count()) / 1000, 'g', 4).toStdString() +
                      " s (QUILTANE_LOCK_TIMEOUT sets the wait in seconds)");
}

ProjectLock::~ProjectLock()
{
    // Closing the descriptor releases the lock.
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}
