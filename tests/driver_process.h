// Running the built `quiltane` in a fresh folder, for the driver's
// command tests: its status, its output, files in the folder.
#pragma once

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

struct DriverOutcome {
    int exit = -1;
    QByteArray out;
    QByteArray err;
};

class DriverProcess : public ::testing::Test {
protected:
    QString Path(const QString& name) const { return QDir::cleanPath(QDir(m_dir.path()).filePath(name)); }

    DriverOutcome Quiltane(const QStringList& args, const QString& folder = QString()) const
    {
        QProcess process;
        process.setWorkingDirectory(folder.isEmpty() ? m_dir.path() : Path(folder));
        process.start(QStringLiteral(QUILTANE_BUILD_DIR "/quiltane"), args);
        EXPECT_TRUE(process.waitForFinished(60000)) << args.join(u' ').toStdString();
        return DriverOutcome{process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                             process.readAllStandardOutput(), process.readAllStandardError()};
    }

    // A command that must succeed without a warning; its standard output.
    QByteArray Ok(const QStringList& args, const QString& folder = QString()) const
    {
        const DriverOutcome run = Quiltane(args, folder);
        EXPECT_EQ(run.exit, 0) << args.join(u' ').toStdString() << ": " << run.err.toStdString();
        EXPECT_EQ(run.err, QByteArray()) << args.join(u' ').toStdString();
        return run.out;
    }

    // The lines a command printed on standard error (it must succeed).
    QStringList Warnings(const QStringList& args, const QString& folder = QString()) const
    {
        const DriverOutcome run = Quiltane(args, folder);
        EXPECT_EQ(run.exit, 0) << args.join(u' ').toStdString() << ": " << run.err.toStdString();
        return QString::fromUtf8(run.err).split(u'\n', Qt::SkipEmptyParts);
    }

    void Write(const QString& name, const QByteArray& bytes) const
    {
        QDir().mkpath(QFileInfo(Path(name)).absolutePath());
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray Read(const QString& name) const
    {
        QFile file(Path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // A small real picture at name (its format from the extension).
    void Picture(const QString& name, Qt::GlobalColor colour = Qt::red) const
    {
        QDir().mkpath(QFileInfo(Path(name)).absolutePath());
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(Path(name)));
    }

    // A failure of one line naming what and why; the project stays as it was.
    void ExpectFailure(const QStringList& args, const QString& reason, const QString& project = QString()) const
    {
        const QByteArray before = project.isEmpty() ? QByteArray() : Read(project);
        const DriverOutcome run = Quiltane(args);
        const QString err = QString::fromUtf8(run.err);
        EXPECT_NE(run.exit, 0) << args.join(u' ').toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
        EXPECT_EQ(err.count(u'\n'), 1) << err.toStdString();
        EXPECT_TRUE(err.contains(reason)) << err.toStdString() << " lacks " << reason.toStdString();
        if (!project.isEmpty()) {
            EXPECT_EQ(Read(project), before) << args.join(u' ').toStdString();
        }
    }

    QTemporaryDir m_dir;
};
