// Whole-file reading: a size limit that also holds for files whose size
// cannot be known in advance (pipes, devices).
#include "driver/DriverError.h"
#include "driver/FileIo.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <thread>

namespace {
// What ReadWholeFile says about path when it refuses it, or "accepted".
std::string Refusal(const QString& path, qint64 maxBytes)
{
    try {
        ReadWholeFile(path, maxBytes);
    } catch (const DriverError& error) {
        return error.what();
    }
    return "accepted";
}

TEST(DriverFileIo, LimitHoldsForAPipeOfUnknownSize)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // More than the limit comes through the pipe; reading stops at the limit
    // instead of taking everything the writer sends.
    std::thread writer([&fifo] {
        QFile out(fifo);
        if (out.open(QIODevice::WriteOnly))
            out.write(QByteArray(5000, 'x'));
    });
    const std::string refusal = Refusal(fifo, 1000);
    writer.join();
    EXPECT_EQ(refusal, fifo.toStdString() + ": too large (more than 1000 bytes)");
}

TEST(DriverFileIo, FileAtTheLimitIsReadWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(1000, 'y'));
    file.close();
    EXPECT_EQ(ReadWholeFile(path, 1000), QByteArray(1000, 'y'));
    EXPECT_EQ(Refusal(path, 999), path.toStdString() + ": too large (more than 999 bytes)");
}
}
