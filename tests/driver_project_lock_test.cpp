// Writers of one project in parallel: each command that changes it holds
// PROJECT.lock for its load-change-store, so none of them drops what
// another stored; one that cannot get the lock in time fails and says so.
#include "driver/ProjectLock.h"
#include "driver_process.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <set>
#include <thread>
#include <vector>

namespace {
// Adds to the process fixture what a contest for the lock needs: a lock held by the test itself,
// commands started without waiting for them, and the slide titles as proof of what was stored.
class ProjectLockTest : public DriverProcess {
protected:
    // Holds the project's lock as another writer would, until released.
    class HeldLock {
    public:
        // The lock belongs to the open file description, which a child process would share by
        // inheriting the descriptor; O_CLOEXEC prevents that, so Release really frees the lock
        // while commands are running.
        explicit HeldLock(const QString& project)
            : m_descriptor(::open(QFile::encodeName(ProjectLockPath(project)).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666))
        {
            EXPECT_GE(m_descriptor, 0);
            // With LOCK_NB a lock that is already taken fails the test at once instead of hanging
            // it.
            EXPECT_EQ(::flock(m_descriptor, LOCK_EX | LOCK_NB), 0);
        }
        ~HeldLock() { Release(); }
        // Closing the descriptor drops the lock. Setting it to -1 makes a second call harmless, as
        // when the destructor runs after an explicit release.
        void Release()
        {
            if (m_descriptor >= 0)
                ::close(m_descriptor);
            m_descriptor = -1;
        }

    private:
        int m_descriptor;
    };

    QStringList Titles() const
    {
        QStringList titles;
        // The titles are read through the export command, in slide order, so the last one is the
        // last slide.
        for (const QJsonValue slide : QJsonDocument::fromJson(Ok({"export", "p.qtn"})).object().value("m_Slides").toArray())
            titles << slide.toObject().value("m_Title").toString();
        return titles;
    }

    // Returns as soon as the process runs, so that several can overlap. The wait for the lock, in
    // seconds, is set in the child's environment alone and does not touch the test's own.
    std::unique_ptr<QProcess> Start(const QStringList& args, double lockTimeout = 60) const
    {
        auto process = std::make_unique<QProcess>();
        process->setWorkingDirectory(m_dir.path());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QUILTANE_LOCK_TIMEOUT", QString::number(lockTimeout));
        process->setProcessEnvironment(environment);
        process->start(QStringLiteral(QUILTANE_BUILD_DIR "/quiltane"), args);
        EXPECT_TRUE(process->waitForStarted());
        return process;
    }
};
}

// Each kind of change run 25 times at once, every run with its own mark:
// afterwards every mark is there (today's losses came from two runs
// starting from the same file).
TEST_F(ProjectLockTest, ParallelWritersKeepEveryChange)
{
    Ok({"new", "p.qtn"});
    const int kRuns = 25;
    std::vector<std::unique_ptr<QProcess>> runs;
    // All 50 processes are started before the first is waited for; waiting inside this loop would
    // run them one after another and test nothing.
    for (int i = 0; i < kRuns; ++i) {
        runs.push_back(Start({"add-slide", "p.qtn", "--title", QStringLiteral("slide %1").arg(i)}));
        runs.push_back(Start({"add", "p.qtn"}));
    }
    for (const auto& run : runs) {
        // The limit of 120 s is longer than the 60 s a run may wait for the lock, so a run that
        // gives up is seen by its exit code and message.
        ASSERT_TRUE(run->waitForFinished(120000));
        EXPECT_EQ(run->exitCode(), 0) << run->readAllStandardError().toStdString();
    }
    const QStringList titles = Titles();
    // A new project is expected to have 7 slides, so 25 additions make 32.
    EXPECT_EQ(titles.size(), 7 + kRuns);
    for (int i = 0; i < kRuns; ++i)
        EXPECT_TRUE(titles.contains(QStringLiteral("slide %1").arg(i))) << i;
    // One line per object: the one of the new project and the 25 added.
    EXPECT_EQ(Ok({"objects", "p.qtn"}).count('\n'), 1 + kRuns);
}

TEST_F(ProjectLockTest, AWriterWaitsForTheLockAndGivesUpAfterItsTimeout)
{
    Ok({"new", "p.qtn"});
    Write("in.json", "{}");
    const QByteArray before = Read("p.qtn");
    // Taken after the project is made, because new changes the project too and would wait for this
    // lock.
    HeldLock held(Path("p.qtn"));

    // Every command that changes the project waits for the lock.
    const std::vector<QStringList> writers = {
        {"add-slide", "p.qtn"},          {"remove-slide", "p.qtn", "1"},   {"move-slide", "p.qtn", "1", "2"},
        {"add", "p.qtn"},                {"place", "p.qtn", "--at", "5,5"}, {"set-asset", "p.qtn", "0", "x.png"},
        {"new", "p.qtn", "--force"},     {"import", "in.json", "p.qtn"},
    };
    for (const QStringList& args : writers) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        const auto started = std::chrono::steady_clock::now();
        auto run = Start(args, 0.3);
        ASSERT_TRUE(run->waitForFinished(60000));
        // Only a lower bound is checked, since the time measured also includes starting the
        // process.
        EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(300));
        EXPECT_EQ(run->exitCode(), 1);
        const QString err = QString::fromUtf8(run->readAllStandardError());
        EXPECT_TRUE(err.startsWith("quiltane: p.qtn: another command is changing the project (it holds p.qtn.lock); "
                                   "gave up after waiting 0.3 s"))
            << err.toStdString();
        EXPECT_EQ(Read("p.qtn"), before);
    }

    // Readers do not wait.
    Ok({"slides", "p.qtn"});

    // Released while a writer waits, the writer goes on.
    auto waiting = Start({"add-slide", "p.qtn", "--title", "after"}, 30);
    // The pause gives the command time to reach the lock; still running afterwards, it has neither
    // failed nor gone ahead.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(waiting->state(), QProcess::Running);
    held.Release();
    ASSERT_TRUE(waiting->waitForFinished(30000));
    EXPECT_EQ(waiting->exitCode(), 0) << waiting->readAllStandardError().toStdString();
    EXPECT_EQ(Titles().last(), "after");
}

TEST_F(ProjectLockTest, ALockFileThatIsALinkIsNotFollowed)
{
    Ok({"new", "p.qtn"});
    const QByteArray before = Read("p.qtn");
    // The removal must succeed, which also shows that the lock file stays behind after a command.
    ASSERT_TRUE(QFile::remove(Path("p.qtn.lock")));
    // The link points to a file that does not exist. Opening through it with creation would make
    // that file, which the last check rules out.
    ASSERT_TRUE(QFile::link(Path("elsewhere"), Path("p.qtn.lock")));
    ExpectFailure({"add-slide", "p.qtn"}, "p.qtn: cannot lock the project: p.qtn.lock: ", "p.qtn");
    EXPECT_FALSE(QFileInfo::exists(Path("elsewhere")));
}

TEST(ProjectLockWait, TheEnvironmentSetsTheWaitInSeconds)
{
    // Fractions count, so 2.5 is 2500 ms, and 0 is a valid wait of no time. Empty text, words,
    // negative numbers and nan fall back to the default.
    const struct {
        const char* value;
        std::chrono::milliseconds wait;
    } cases[] = {
        {"2.5", std::chrono::milliseconds(2500)}, {"0", std::chrono::milliseconds(0)},
        {"", kDefaultLockWait},                  {"soon", kDefaultLockWait},
        {"-1", kDefaultLockWait},                {"nan", kDefaultLockWait},
    };
    for (const auto& c : cases) {
        qputenv("QUILTANE_LOCK_TIMEOUT", c.value);
        EXPECT_EQ(LockWait(), c.wait) << c.value;
    }
    // Unset so that the last check sees no variable at all, and so that no later test in this
    // process inherits a value.
    qunsetenv("QUILTANE_LOCK_TIMEOUT");
    EXPECT_EQ(LockWait(), kDefaultLockWait);
}
