// `quiltane edit` inside this process's widget application: the sheet the
// plug-in shows is driven like a user would, and the project file is
// replaced only when OK changed the object.
#include "driver/Commands.h"
#include "driver/ProjectFile.h"
#include "driver/Session.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "platform/FileReplace.h"

#include <sys/stat.h>

#include <functional>

namespace {
const QString kPlugin = QStringLiteral(QUILTANE_BUILD_DIR "/quiltane.ucvx");

QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file's identity: a replaced file is a new one, even with the same bytes.
ino_t Inode(const QString& path)
{
    struct stat info {};
    return stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

void Press(QDialog& sheet, QDialogButtonBox::StandardButton which)
{
    QTest::mouseClick(sheet.findChild<QDialogButtonBox*>()->button(which), Qt::LeftButton);
}

// The first integer edit of the style page ("Interval (seconds):").
QLineEdit* FirstIntegerEdit(QDialog& sheet)
{
    sheet.findChild<QTabWidget*>()->setCurrentIndex(1);
    auto* spin = sheet.findChild<QTabWidget*>()->widget(1)->findChild<QAbstractSpinBox*>();
    return spin ? spin->findChild<QLineEdit*>() : nullptr;
}

// Answers the next message box with button, keeping its text; scheduled
// before the press that shows it, it runs in the message box's own loop.
void AnswerNextMessage(QMessageBox::StandardButton button, QString* text, int tries = 50)
{
    QTimer::singleShot(10, [=] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            if (tries > 0)
                AnswerNextMessage(button, text, tries - 1);
            else
                ADD_FAILURE() << "no message box";
            return;
        }
        *text = box->text();
        QTest::mouseClick(box->button(button), Qt::LeftButton);
    });
}

// Sets the interval on the style page to value.
void SetInterval(QDialog& sheet, const char* value)
{
    QLineEdit* edit = FirstIntegerEdit(sheet);
    ASSERT_NE(edit, nullptr);
    edit->setText(value);
}

class DriverEdit : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_EQ(Driver({"new", Path().toStdString()}), 0);
    }

    QString Path() const { return m_dir.filePath("p.qtn"); }

    static int Driver(std::vector<std::string> args)
    {
        args.push_back("--plugin");
        args.push_back(kPlugin.toStdString());
        return RunDriver(args);
    }

    // Runs `edit` with args, acting on the sheet once it is shown. Should no
    // sheet be there, every dialog is closed so that the test fails, not hangs.
    static int Edit(std::vector<std::string> args, std::function<void(QDialog&)> action)
    {
        QTimer::singleShot(0, [action] {
            if (auto* sheet = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                action(*sheet);
                if (!sheet->isVisible())
                    return;
                ADD_FAILURE() << "the sheet is still open";
            } else {
                ADD_FAILURE() << "no modal sheet";
            }
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<QDialog*>(window))
                    dialog->reject();
        });
        args.insert(args.begin(), "edit");
        return Driver(args);
    }

    ExtensionObject Load(std::size_t index) const
    {
        const Project project = ReadProjectFile(Path());
        return LoadRecordIntoNewObject(m_plugin, project.objects.at(index).record, "test");
    }

    ExtensionObject LoadFrom(const QString& path, std::size_t index) const
    {
        const Project project = ReadProjectFile(path);
        return LoadRecordIntoNewObject(m_plugin, project.objects.at(index).record, "test");
    }

    // Runs edit like Edit, with the driver's lines on standard error kept
    // (Qt's notes to this test program are not among them).
    int EditKeepingErrors(std::function<void(QDialog&)> action, std::string* err) const
    {
        ::testing::internal::CaptureStderr();
        const int status = Edit({Path().toStdString()}, std::move(action));
        err->clear();
        for (const QString& line : QString::fromStdString(::testing::internal::GetCapturedStderr()).split(u'\n'))
            if (line.startsWith("quiltane: "))
                *err += line.toStdString() + "\n";
        return status;
    }

    QString Recovered() const { return m_dir.filePath("p.qtn.recovered"); }

    QTemporaryDir m_dir;
    Plugin m_plugin{kPlugin};
};
}

TEST_F(DriverEdit, CancelAndOkWithoutAChangeLeaveTheFileAlone)
{
    const std::vector<std::function<void(QDialog&)>> closes = {
        [](QDialog& sheet) {
            QLineEdit* edit = FirstIntegerEdit(sheet);
            ASSERT_NE(edit, nullptr);
            edit->setText("42");
            Press(sheet, QDialogButtonBox::Cancel);
        },
        [](QDialog& sheet) { QTest::keyClick(&sheet, Qt::Key_Escape); },
        [](QDialog& sheet) { Press(sheet, QDialogButtonBox::Ok); },
        [](QDialog& sheet) {
            FirstIntegerEdit(sheet);  // visits the style page
            Press(sheet, QDialogButtonBox::Ok);
        },
    };
    const QByteArray before = Bytes(Path());
    const ino_t inode = Inode(Path());
    for (std::size_t n = 0; n < closes.size(); ++n) {
        EXPECT_EQ(Edit({Path().toStdString()}, closes[n]), 0) << n;
        EXPECT_EQ(Bytes(Path()), before) << n;
        EXPECT_EQ(Inode(Path()), inode) << "close " << n << " replaced the file";
    }
}

TEST_F(DriverEdit, OkStoresTheChangedObjectAndKeepsTheOthers)
{
    ASSERT_EQ(Driver({"add", Path().toStdString()}), 0);
    const Project before = ReadProjectFile(Path());
    EXPECT_EQ(Edit({Path().toStdString(), "--object", "1"},
                   [](QDialog& sheet) {
                       QLineEdit* edit = FirstIntegerEdit(sheet);
                       ASSERT_NE(edit, nullptr);
                       edit->setText("42");
                       Press(sheet, QDialogButtonBox::Ok);
                   }),
              0);
    const Project after = ReadProjectFile(Path());
    ASSERT_EQ(after.objects.size(), 2u);
    EXPECT_EQ(after.objects[0].record, before.objects[0].record);
    EXPECT_EQ(after.objects[1].rect.top, before.objects[1].rect.top);
    EXPECT_EQ(Load(1)->m_Interval, 42);
    EXPECT_EQ(Load(0)->m_Interval, 3);
}

TEST_F(DriverEdit, ASiteFileThatIsNotUtf8OrAMissingProjectFailsWithoutASheet)
{
    QFile site(m_dir.filePath("site.txt"));
    ASSERT_TRUE(site.open(QIODevice::WriteOnly));
    site.write("<folder name=\"\xff\">");
    site.close();
    const QByteArray before = Bytes(Path());
    EXPECT_EQ(Driver({"edit", Path().toStdString(), "--site", site.fileName().toStdString()}), 1);
    EXPECT_EQ(Driver({"edit", m_dir.filePath("missing.qtn").toStdString()}), 1);
    EXPECT_EQ(Driver({"edit", Path().toStdString(), "--object", "5"}), 1);
    EXPECT_EQ(Bytes(Path()), before);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Without a display and without the off-screen platform there is nowhere
// to show the sheet: one line, status 1, the file untouched.
TEST_F(DriverEdit, WithoutADisplayTheProgramSaysSoInOneLine)
{
    const QByteArray before = Bytes(Path());
    for (const char* display : {"", ":77"}) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(name);
        if (*display)
            environment.insert("DISPLAY", display);  // a display nobody serves
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(QUILTANE_BUILD_DIR "/quiltane"), {"edit", Path()});
        ASSERT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << display;
        EXPECT_EQ(process.exitCode(), 1) << display;
        const QString err = QString::fromUtf8(process.readAllStandardError());
        EXPECT_TRUE(err.startsWith("quiltane: ") && err.count('\n') == 1) << err.toStdString();
        EXPECT_TRUE(err.contains("display")) << err.toStdString();
    }
    EXPECT_EQ(Bytes(Path()), before);
}

// A project that another command changed while the sheet was open is not
// written over unasked: Cancel keeps the other command's change and puts
// the edits into a recovery file; Save replaces the object in the changed
// project, keeping its other objects.
TEST_F(DriverEdit, OkOnAProjectChangedMeanwhileAsksFirst)
{
    for (const QMessageBox::StandardButton answer : {QMessageBox::Cancel, QMessageBox::Save}) {
        SCOPED_TRACE(answer == QMessageBox::Cancel ? "cancel" : "save");
        ASSERT_EQ(Driver({"new", "--force", Path().toStdString()}), 0);
        QFile::remove(Recovered());
        QString question;
        std::string err;
        const int status = EditKeepingErrors(
            [&](QDialog& sheet) {
                SetInterval(sheet, "42");
                ASSERT_EQ(Driver({"add-slide", Path().toStdString(), "--title", "meanwhile"}), 0);
                ASSERT_EQ(Driver({"add", Path().toStdString()}), 0);
                AnswerNextMessage(answer, &question);
                Press(sheet, QDialogButtonBox::Ok);
            },
            &err);
        EXPECT_TRUE(question.contains(Path() + " was changed by another program")) << question.toStdString();
        const Project project = ReadProjectFile(Path());
        EXPECT_EQ(project.objects.size(), 2u);
        if (answer == QMessageBox::Cancel) {
            EXPECT_EQ(status, 1);
            EXPECT_EQ(err, "quiltane: " + Path().toStdString() +
                               ": changed by another command while the sheet was open, so the edits were not "
                               "stored; they are kept in " + Recovered().toStdString() + "\n");
            EXPECT_EQ(Load(0)->m_Interval, 3);
            EXPECT_EQ(Load(0)->m_Slides.GetSize(), 8);
            // The recovery file is the project as opened, with the edits.
            ASSERT_TRUE(QFileInfo::exists(Recovered()));
            EXPECT_EQ(LoadFrom(Recovered(), 0)->m_Interval, 42);
            EXPECT_EQ(LoadFrom(Recovered(), 0)->m_Slides.GetSize(), 7);
            EXPECT_EQ(ReadProjectFile(Recovered()).objects.size(), 1u);
        } else {
            EXPECT_EQ(status, 0);
            EXPECT_EQ(err, "");
            EXPECT_EQ(Load(0)->m_Interval, 42);
            EXPECT_EQ(Load(0)->m_Slides.GetSize(), 7);
            EXPECT_FALSE(QFileInfo::exists(Recovered()));
        }
    }
}

// A save that fails after OK (the disk is full) keeps the sheet open with
// the reason; OK again stores once there is room, and Cancel keeps the
// edits in a recovery file.
TEST_F(DriverEdit, AFailedSaveKeepsTheSheetOpenForRetryOrRecovery)
{
    for (const bool retry : {true, false}) {
        SCOPED_TRACE(retry ? "retry" : "cancel");
        const QByteArray before = Bytes(Path());
        QFile::remove(Recovered());
        QString warning;
        bool openAfterFailure = false;
        std::string err;
        const int status = EditKeepingErrors(
            [&](QDialog& sheet) {
                SetInterval(sheet, "42");
                LimitFileWritesForTesting(0);
                AnswerNextMessage(QMessageBox::Ok, &warning);
                Press(sheet, QDialogButtonBox::Ok);
                LimitFileWritesForTesting(std::nullopt);
                openAfterFailure = sheet.isVisible();
                EXPECT_EQ(Bytes(Path()), before);
                Press(sheet, retry ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
            },
            &err);
        EXPECT_TRUE(openAfterFailure);
        EXPECT_TRUE(warning.contains(Path() + ": cannot write: No space left on device")) << warning.toStdString();
        if (retry) {
            EXPECT_EQ(status, 0);
            EXPECT_EQ(err, "");
            EXPECT_EQ(Load(0)->m_Interval, 42);
            EXPECT_FALSE(QFileInfo::exists(Recovered()));
            ASSERT_EQ(Driver({"new", "--force", Path().toStdString()}), 0);
        } else {
            EXPECT_EQ(status, 1);
            EXPECT_EQ(err, "quiltane: " + Path().toStdString() + ": the edits were not stored (" +
                               Path().toStdString() + ": cannot write: No space left on device); they are kept in " +
                               Recovered().toStdString() + "\n");
            EXPECT_EQ(Bytes(Path()), before);
            EXPECT_EQ(Load(0)->m_Interval, 3);
            ASSERT_TRUE(QFileInfo::exists(Recovered()));
            EXPECT_EQ(LoadFrom(Recovered(), 0)->m_Interval, 42);
        }
    }
}
