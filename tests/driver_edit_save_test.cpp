// What the editor's OK does with the project on disk: stores into the
// project it opened, notices one that changed meanwhile, and keeps edits
// it cannot store in a recovery file. Records are plain bytes here; only
// the project layout matters.
#include "driver/EditSave.h"
#include "driver/DriverError.h"
#include "driver/ProjectFile.h"
#include "driver/ProjectLock.h"
#include "platform/FileReplace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <unistd.h>

namespace {
// Builds an object with the fixed width 640 and height 400, so only its top varies: a top of 420
// gives a rect from 420 to 820.
ProjectObject Entry(std::int32_t id, std::int32_t top, std::vector<std::uint8_t> record)
{
    ProjectObject entry;
    entry.id = id;
    entry.rect = RECT{0, top, 640, top + 400};
    entry.record = std::move(record);
    return entry;
}

// Each test gets its own temporary folder, holding a project that equals m_opened. Handing the
// same m_opened to EditSave is what lets the first store find the file unchanged.
class EditSaveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Ids start at 1 but positions at 0, so the index 1 that the tests pass to EditSave means
        // the object with id 2 and top 420.
        m_opened.objects = {Entry(1, 0, {1, 1}), Entry(2, 420, {2, 2})};
        WriteProjectFile(Path(), m_opened);
    }
    // The write limit is not part of the fixture, so it is lifted here even when a test ends early
    // on a failed assertion; otherwise later tests could not write.
    void TearDown() override { LimitFileWritesForTesting(std::nullopt); }

    QString Path() const { return m_dir.filePath("p.qtn"); }

    static QByteArray Bytes(const QString& path)
    {
        // The marker tells a missing file from an empty one, and lets two reads of a missing file
        // compare equal.
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir m_dir;
    Project m_opened;
    // The sheet edited object 1; its place here is not the one stored.
    const ProjectObject m_edited = Entry(2, 9999, {7, 7, 7});
};
}

TEST_F(EditSaveTest, StoresIntoTheProjectItOpenedKeepingThePlace)
{
    EditSave save(Path(), 1, m_opened);
    EXPECT_EQ(save.Store(m_edited, false).result, EditSave::Result::Stored);
    const Project stored = ReadProjectFile(Path());
    EXPECT_EQ(stored.objects[0].record, m_opened.objects[0].record);
    EXPECT_EQ(stored.objects[1].record, m_edited.record);
    // The top comes from the opened project, not from the 9999 that m_edited carries.
    EXPECT_EQ(stored.objects[1].rect.top, 420);
    // A second OK compares with what the first stored.
    EXPECT_EQ(save.Store(Entry(2, 0, {8}), false).result, EditSave::Result::Stored);
    EXPECT_EQ(ReadProjectFile(Path()).objects[1].record, std::vector<std::uint8_t>{8});
}

TEST_F(EditSaveTest, AProjectThatChangedIsOnlyWrittenOverWhenAsked)
{
    struct Case {
        const char* name;
        std::function<void()> change;
        std::vector<std::vector<std::uint8_t>> afterOverwrite;  // the records then
    };
    // Every project a case writes starts as a copy of m_opened, so the cases do not build on each
    // other. Where the file still reads as a project, overwriting replaces one object in it, which
    // keeps the added {3}; where object 1, the file or its contents are gone, the expected result
    // is the opened project with the edit.
    const std::vector<Case> cases = {
        {"another object added",
         [&] {
             Project changed = m_opened;
             changed.objects.push_back(Entry(3, 840, {3}));
             WriteProjectFile(Path(), changed);
         },
         {{1, 1}, {7, 7, 7}, {3}}},
        {"this object changed",
         [&] {
             Project changed = m_opened;
             changed.objects[1].record = {9};
             WriteProjectFile(Path(), changed);
         },
         {{1, 1}, {7, 7, 7}}},
        {"an object removed, so there is no object 1",
         [&] {
             Project changed = m_opened;
             changed.objects.pop_back();
             WriteProjectFile(Path(), changed);
         },
         {{1, 1}, {7, 7, 7}}},
        {"removed", [&] { QFile::remove(Path()); }, {{1, 1}, {7, 7, 7}}},
        {"damaged", [&] { QFile file(Path()); file.open(QIODevice::WriteOnly); file.write("junk"); },
         {{1, 1}, {7, 7, 7}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case left its own result on disk, so the file is put back before EditSave
        // is made and the change applied.
        WriteProjectFile(Path(), m_opened);
        EditSave save(Path(), 1, m_opened);
        c.change();
        const QByteArray changed = Bytes(Path());
        EXPECT_EQ(save.Store(m_edited, false).result, EditSave::Result::ChangedOnDisk);
        // A refused store must not touch the file. In the removed case both reads give the marker,
        // so this also shows that no new file was created.
        EXPECT_EQ(Bytes(Path()), changed);
        // The same EditSave is used again, so a refusal must leave it able to store.
        EXPECT_EQ(save.Store(m_edited, true).result, EditSave::Result::Stored);
        const Project stored = ReadProjectFile(Path());
        std::vector<std::vector<std::uint8_t>> records;
        for (const ProjectObject& entry : stored.objects)
            records.push_back(entry.record);
        EXPECT_EQ(records, c.afterOverwrite);
    }
}

TEST_F(EditSaveTest, AFullDiskOrAHeldLockFailsWithTheReasonAndKeepsTheFile)
{
    const QByteArray before = Bytes(Path());
    EditSave save(Path(), 1, m_opened);
    LimitFileWritesForTesting(0);
    const EditSave::Attempt full = save.Store(m_edited, false);
    // Lifted before the lock is tried, so that the next failure can only come from the lock.
    LimitFileWritesForTesting(std::nullopt);
    EXPECT_EQ(full.result, EditSave::Result::Failed);
    EXPECT_EQ(full.reason, Path().toStdString() + ": cannot write: No space left on device");
    EXPECT_EQ(Bytes(Path()), before);

    // Without O_CREAT this opens only an existing lock file, so it relies on the earlier writes
    // having left one.
    const int held = ::open(QFile::encodeName(ProjectLockPath(Path())).constData(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(held, 0);
    // A flock belongs to the open file description, so holding it here also blocks a separate open
    // of the same file in this process.
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    // The lock is released only after Store returns, on this same thread, so the store has to give
    // up by itself; the small timeout keeps that wait short.
    qputenv("QUILTANE_LOCK_TIMEOUT", "0.05");
    // Passing true permits writing over a changed project, but must not get past the lock.
    const EditSave::Attempt locked = save.Store(m_edited, true);
    qunsetenv("QUILTANE_LOCK_TIMEOUT");
    ::close(held);
    EXPECT_EQ(locked.result, EditSave::Result::Failed);
    EXPECT_NE(locked.reason.find("another command is changing the project"), std::string::npos) << locked.reason;
    EXPECT_EQ(Bytes(Path()), before);

    // Once the disk has room and the lock is free, the same edits go in.
    EXPECT_EQ(save.Store(m_edited, false).result, EditSave::Result::Stored);
}

TEST_F(EditSaveTest, RecoveryFilesTakeAFreeNameBesideOrInTheTemporaryFolder)
{
    const EditSave save(Path(), 1, m_opened);
    const QString first = save.WriteRecovery(m_edited);
    EXPECT_EQ(first, m_dir.filePath("p.qtn.recovered"));
    const QString second = save.WriteRecovery(Entry(2, 0, {5}));
    EXPECT_EQ(second, m_dir.filePath("p.qtn.recovered-2"));
    // Each is a project: the one opened, with the edited object.
    EXPECT_EQ(ReadProjectFile(first).objects[1].record, m_edited.record);
    EXPECT_EQ(ReadProjectFile(first).objects[0].record, m_opened.objects[0].record);
    EXPECT_EQ(ReadProjectFile(second).objects[1].record, std::vector<std::uint8_t>{5});
    EXPECT_EQ(ReadProjectFile(first).objects[1].rect.top, 420);

    // With every name beside it taken, the temporary folder.
    for (int n = 3; n <= 100; ++n)
        QFile(m_dir.filePath(QStringLiteral("p.qtn.recovered-%1").arg(n))).open(QIODevice::WriteOnly);
    // The two recovery files above and the loop's 3 to 100 use up all hundred names.
    const QString elsewhere = save.WriteRecovery(m_edited);
    EXPECT_EQ(QFileInfo(elsewhere).absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
    // Only the start of the name is checked, because the temporary folder is shared and may
    // already hold such files.
    EXPECT_TRUE(QFileInfo(elsewhere).fileName().startsWith("p.qtn.recovered"));
    EXPECT_EQ(ReadProjectFile(elsewhere).objects[1].record, m_edited.record);
    // This file lies outside m_dir, so the fixture's cleanup would not remove it.
    QFile::remove(elsewhere);

    // Nowhere to write: both reasons.
    QFile::remove(m_dir.filePath("p.qtn.recovered-50"));
    // With number 50 free again, the attempt beside the project gets as far as writing and fails
    // there, and the limit then stops the temporary folder too. The single error must name both
    // places.
    LimitFileWritesForTesting(0);
    try {
        save.WriteRecovery(m_edited);
        ADD_FAILURE() << "no error";
    } catch (const DriverError& error) {
        const std::string what = error.what();
        EXPECT_NE(what.find("p.qtn.recovered-50: cannot write: No space left on device"), std::string::npos) << what;
        EXPECT_NE(what.find(QDir::tempPath().toStdString()), std::string::npos) << what;
    }
}
