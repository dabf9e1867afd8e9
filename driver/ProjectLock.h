// The exclusive lock a command holds on a project while it loads, changes
// and stores it, so that two writers never both start from the same file
// and one of them silently drops what the other stored. The lock is taken
// on a file beside the project, PROJECT.lock, which stays there: removing
// it could let a third writer lock a new file while the second still holds
// the old one.
#pragma once

#include <QString>

#include <chrono>

// How long a writer waits for another one by default; QUILTANE_LOCK_TIMEOUT
// (seconds) changes it.
inline constexpr std::chrono::milliseconds kDefaultLockWait{30000};

// "p.qtn.lock" for "p.qtn".
QString ProjectLockPath(const QString& projectPath);

class ProjectLock {
public:
    // Waits until no other process holds the project's lock, up to the wait
    // time; throws DriverError naming the project when it cannot lock it.
    explicit ProjectLock(const QString& projectPath);
    ProjectLock(const QString& projectPath, std::chrono::milliseconds wait);
    ~ProjectLock();

    ProjectLock(const ProjectLock&) = delete;
    ProjectLock& operator=(const ProjectLock&) = delete;

private:
    int m_descriptor = -1;
};

// The wait time: QUILTANE_LOCK_TIMEOUT when it holds a number of seconds,
// else kDefaultLockWait.
std::chrono::milliseconds LockWait();
