// The `quiltane` program as a user runs it: commands, their output, their
// one-line errors, and project files that a failed command leaves alone.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {
// What one run left behind. An exit of -1 stands for a process that did not end normally; a
// program's own status is never negative here, so a crash cannot pass for an expected status.
struct Outcome {
    int exit = -1;
    QByteArray out;
    QByteArray err;
};

// GoogleTest builds a new fixture for each test, so each has its own temporary folder, deleted
// with the fixture. Commands run inside that folder, which is why a bare name in their arguments
// and the same name passed to Path mean one file.
class DriverCli : public ::testing::Test {
protected:
    QString Path(const QString& name) const { return m_dir.filePath(name); }

    Outcome Quiltane(const QStringList& args) const
    {
        return Run(QStringLiteral(QUILTANE_BUILD_DIR "/quiltane"), args);
    }

    // The driver with its address space held to `bytes`, so that a large
    // allocation fails as it would on a machine out of memory.
    Outcome QuiltaneInLittleMemory(qint64 bytes, const QStringList& args) const
    {
        // prlimit sets the limit and then becomes the driver, so the status and output that Run
        // collects are the driver's own. The limit covers the whole address space, program and
        // libraries included, not just the heap.
        return Run(QStringLiteral("prlimit"),
                   QStringList{QStringLiteral("--as=%1").arg(bytes), QStringLiteral(QUILTANE_BUILD_DIR "/quiltane")} + args);
    }

    // Starts the program, waits up to a minute and collects both streams separately. Output is
    // buffered while waiting, so a long one does not block the child on a full pipe. A timeout is
    // recorded with EXPECT because ASSERT cannot be used in a function that returns a value.
    Outcome Run(const QString& program, const QStringList& args) const
    {
        QProcess process;
        process.setWorkingDirectory(m_dir.path());
        process.start(program, args);
        EXPECT_TRUE(process.waitForFinished(60000)) << args.join(u' ').toStdString();
        // The exit code has a meaning only after a normal exit, hence the test of exitStatus
        // first.
        return Outcome{process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                   process.readAllStandardOutput(), process.readAllStandardError()};
    }

    // Runs a command that must succeed and returns its standard output.
    QByteArray Ok(const QStringList& args) const
    {
        // A failure is recorded but the caller goes on with whatever was printed. Standard error
        // is not required to be empty, so a command that only warns still counts as a success;
        // tests that care about warnings call Quiltane instead.
        const Outcome run = Quiltane(args);
        EXPECT_EQ(run.exit, 0) << args.join(u' ').toStdString() << ": " << run.err.toStdString();
        return run.out;
    }

    void Write(const QString& name, const QByteArray& bytes) const
    {
        // Opening replaces earlier contents, and the file is closed when this object goes out of
        // scope, so the bytes are on disk before the next command starts. A failed ASSERT here
        // leaves only this helper, not the test that called it.
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray Read(const QString& name) const
    {
        QFile file(Path(name));
        // The marker text keeps a file that cannot be opened apart from an empty one and shows up
        // in the message of a failed comparison.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // A failure: non-zero status, nothing on standard output, and one line
    // on standard error that names the file and says what is wrong.
    static void ExpectOneErrorLine(const Outcome& run, const QString& file, const QString& reason)
    {
        // Accepts every non-zero status; tests that need exactly 1 or 2 compare run.exit
        // themselves.
        EXPECT_NE(run.exit, 0);
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
        const QString err = QString::fromUtf8(run.err);
        // One line break in total, and that at the very end: a name printed with a raw line break
        // in it would make the count 2 and fail.
        EXPECT_TRUE(err.startsWith(u"quiltane: ") && err.endsWith(u'\n') && err.count(u'\n') == 1) << err.toStdString();
        EXPECT_TRUE(err.contains(file)) << err.toStdString();
        EXPECT_TRUE(err.contains(reason)) << err.toStdString() << " lacks " << reason.toStdString();
    }

    // Text that does not parse gives an empty object, so the checks on its values fail rather than
    // this helper.
    static QJsonObject Json(const QByteArray& text) { return QJsonDocument::fromJson(text).object(); }

    QTemporaryDir m_dir;
};

TEST_F(DriverCli, NewObjectExportsItsDefaultsAndSevenSamples)
{
    Ok({"new", "p.qtn"});
    const QJsonObject object = Json(Ok({"export", "p.qtn"}));
    // The total guards the keys not named below: one added or dropped changes the count even
    // though its value is not compared.
    EXPECT_EQ(object.size(), 38);
    const std::pair<const char*, qint64> defaults[] = {
        {"m_ID", 0},          {"m_Interval", 3},        {"m_Padding", 25},         {"m_TextPadding", 10},
        {"m_TextSpacing", 4}, {"m_Reserved", 750},      {"m_BorderColor", 0xFFFFFF}, {"m_TextColor", 0xFFFFFF},
        {"m_TitleBackgroundAlpha", 128}, {"m_NavBorderRadius", 500}, {"m_NavSize", 32}, {"m_NavIconSize", 20},
        {"m_NextAlignH", 2}, {"m_TextAlign", 1},
    };
    // The fallback -1 makes a missing key differ from a default of 0, as m_ID has.
    for (const auto& [key, value] : defaults)
        EXPECT_EQ(object.value(key).toInteger(-1), value) << key;
    EXPECT_EQ(object.value("m_ButtonText").toString(), u"Read More");
    EXPECT_EQ(object.value("m_FontFamily").toString(), u"Arial");
    EXPECT_EQ(object.value("m_StringList").toArray(), QJsonArray());

    const QJsonArray slides = object.value("m_Slides").toArray();
    const std::pair<int, const char*> samples[] = {{8, "Magazine 1"}, {3, "Polaroid Stock"}, {4, "Card Stack"},
                                                   {5, "Asymmetrical"}, {0, "Grid"}, {15, "Circles"}, {6, "Rhomboid"}};
    // Must stop the test on a mismatch, because the loop uses the slide index to read samples,
    // which has seven entries.
    ASSERT_EQ(slides.size(), 7);
    for (qsizetype i = 0; i < slides.size(); ++i) {
        const QJsonObject slide = slides[i].toObject();
        EXPECT_EQ(slide.value("m_Layout").toInt(), samples[i].first);
        EXPECT_EQ(slide.value("m_Title").toString(), QString::fromUtf8(samples[i].second));
        EXPECT_EQ(slide.value("m_Columns").toInt(), 3);
        EXPECT_EQ(slide.value("m_Spacing").toInt(), 10);
        EXPECT_EQ(slide.value("m_Images").toArray(), QJsonArray());
    }
}

TEST_F(DriverCli, ImportExportRecordAndLoadRecordRoundTrip)
{
    // The input exercises the gaps: most keys are left out, the second slide is empty, one image
    // entry is an empty string, and the title holds Greek text and a character that takes two
    // UTF-16 units.
    Write("in.json", R"({"m_ID": 5, "m_NavSize": 40, "m_StringList": ["x"],
        "m_Slides": [{"m_Layout": 12, "m_Title": "Καλημέρα 😀", "m_Images": ["/a/b.jpg|note", ""]}, {}]})");
    Ok({"import", "in.json", "q.qtn"});
    const QByteArray json = Ok({"export", "q.qtn"});
    const QJsonObject object = Json(json);
    EXPECT_EQ(object.value("m_ID").toInt(), 5);
    EXPECT_EQ(object.value("m_NavSize").toInt(), 40);
    EXPECT_EQ(object.value("m_Interval").toInt(), 3);  // left out: a new object's value
    const QJsonArray slides = object.value("m_Slides").toArray();
    ASSERT_EQ(slides.size(), 2);
    EXPECT_EQ(slides[0].toObject().value("m_Title").toString(), QString::fromUtf8("Καλημέρα 😀"));
    EXPECT_EQ(slides[1].toObject().value("m_Rows").toInt(), 3);  // left out: a new slide's value

    // Feeding an export back in and exporting again must give identical bytes, so nothing is lost
    // or reordered on the way. The same text must also come out whether it goes to standard output
    // or to the file after -o.
    Write("q.json", json);
    Ok({"import", "q.json", "r.qtn"});
    EXPECT_EQ(Ok({"export", "r.qtn"}), json);
    Ok({"export", "r.qtn", "-o", "r.json"});
    EXPECT_EQ(Read("r.json"), json);

    // The binary record gets the same treatment. It is compared as bytes first, then through the
    // JSON export, which shows that the rebuilt object also has the same values.
    const QByteArray record = Ok({"record", "q.qtn"});
    Write("q.rec", record);
    Ok({"load-record", "q.rec", "s.qtn"});
    EXPECT_EQ(Ok({"record", "s.qtn"}), record);
    EXPECT_EQ(Ok({"export", "s.qtn"}), json);
}

TEST_F(DriverCli, ImportReplacesTheChosenObjectOnly)
{
    Ok({"new", "p.qtn"});
    // add prints the index of the object it made: new created object 0, so this one is 1.
    EXPECT_EQ(Ok({"add", "p.qtn"}), "1\n");
    Write("in.json", R"({"m_Padding": 1})");
    Ok({"import", "in.json", "p.qtn", "--object", "1"});
    EXPECT_EQ(Json(Ok({"export", "p.qtn", "--object", "1"})).value("m_Padding").toInt(), 1);
    // Without --object the command works on object 0, which must still have the default padding of
    // 25.
    EXPECT_EQ(Json(Ok({"export", "p.qtn"})).value("m_Padding").toInt(), 25);
}

TEST_F(DriverCli, BadImportNamesTheKeyAndWritesNothing)
{
    // The reason carries the path to the bad value, with slides counted from 0. The two numbers
    // are each one past a 32-bit limit: 2147483647 is the largest signed value and 4294967295 the
    // largest unsigned one. The last text ends before its value, so the parser itself refuses it
    // and no key can be named.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"m_Bogus": 1})", "m_Bogus: unknown key"},
        {R"({"m_Slides": [{"m_Layout": 0, "m_Photo": ""}]})", "m_Slides[0].m_Photo: unknown key"},
        {R"({"m_Padding": "25"})", "m_Padding: expected an integer"},
        {R"({"m_Slides": [{"m_Title": 3}]})", "m_Slides[0].m_Title: expected a string"},
        {R"({"m_Interval": 2147483648})", "m_Interval: 2147483648 is outside"},
        {R"({"m_NavColor": 4294967296})", "m_NavColor: 4294967296 is outside"},
        {R"({"m_Padding": )", "bad JSON"},
    };
    Ok({"new", "p.qtn"});
    const QByteArray before = Read("p.qtn");
    // Each bad file is tried on two targets: an existing project, which must keep its bytes, and a
    // new name, which must not come into being.
    for (const auto& [json, reason] : cases) {
        Write("in.json", json);
        ExpectOneErrorLine(Quiltane({"import", "in.json", "p.qtn"}), "in.json", reason);
        ExpectOneErrorLine(Quiltane({"import", "in.json", "new.qtn"}), "in.json", reason);
        EXPECT_EQ(Read("p.qtn"), before) << json;
        EXPECT_FALSE(QFile::exists(Path("new.qtn"))) << json;
    }
    Write("in.json", "{}");
    // The JSON is valid this time and the object index is not, so the error names the project
    // instead of the import file.
    ExpectOneErrorLine(Quiltane({"import", "in.json", "p.qtn", "--object", "3"}), "p.qtn", "no object 3");
    EXPECT_EQ(Read("p.qtn"), before);
}

TEST_F(DriverCli, DamagedProjectsGiveOneLineAndStayAsTheyWere)
{
    Ok({"new", "good.qtn"});
    const QByteArray good = Read("good.qtn");
    // In this one-object project the record takes up everything after the first 40 bytes, and its
    // length is the four-byte number at offset 36, just before it.
    const qsizetype recordLength = good.size() - 40;
    // Taking 10 bytes off the end removes the last two int32 values and half of the one before
    // them. That item starts 12 bytes from the end of the full record and has 2 of its 4 bytes
    // left, so reading it runs out there.
    QByteArray shortRecord = good.left(good.size() - 10);  // the container is whole, its record is cut
    const quint32 shortLength = quint32(recordLength - 10);
    // The stored length is lowered by the same 10 bytes. Without this the container itself would
    // be found truncated and the record would never be read.
    std::memcpy(shortRecord.data() + 36, &shortLength, 4);
    // The cut falls inside item 38, the third int32 from the end: the
    // error names where that item begins in the record.
    const std::string shortReason =
        "object 0: damaged record: unexpected end of archive data at byte " + std::to_string(recordLength - 12);
    QByteArray wrongVersion = good;
    wrongVersion[8] = 9;

    struct Damage {
        QByteArray bytes;
        const char* reason;
        bool onlyTheRecord;  // the container is sound: commands that do not load object 0 may go on
    };
    // The cuts at 5, 14 and 30 bytes fall before the record, and the one at size minus 1 falls
    // inside it while its stored length is unchanged. An empty file has a message of its own. The
    // last entry points into shortReason, which must therefore live as long as this table.
    const Damage damaged[] = {
        {good.left(5), "truncated", false},
        {good.left(14), "truncated", false},
        {good.left(30), "truncated", false},
        {good.left(good.size() - 1), "truncated", false},
        {"PK\x03\x04 a zip file, not a project", "wrong magic", false},
        {QByteArray(), "empty file", false},
        {wrongVersion, "unsupported project version 9", false},
        {good + "xyz", "unexpected bytes", false},
        {shortRecord, shortReason.c_str(), true},
    };
    // The other inputs of the writing commands are sound, so only bad.qtn can be the cause of an
    // error.
    Write("in.json", "{}");
    Write("rec.bin", Ok({"record", "good.qtn"}));
    // These need the record of object 0 and so fail on every kind of damage. set-asset belongs
    // here although it changes the project, because it has to load the object first.
    const QList<QStringList> readers = {
        {"export", "bad.qtn"}, {"css", "bad.qtn"}, {"set-asset", "bad.qtn", "0", "x"}, {"publish", "bad.qtn", "site"}};
    // These can do their work without reading the record of object 0, so they are tried only on
    // damage to the container.
    const QList<QStringList> writers = {
        {"add", "bad.qtn"}, {"import", "in.json", "bad.qtn"}, {"load-record", "rec.bin", "bad.qtn"}};
    for (const Damage& damage : damaged) {
        Write("bad.qtn", damage.bytes);
        for (const QStringList& command : damage.onlyTheRecord ? readers : readers + writers) {
            SCOPED_TRACE(command.join(u' ').toStdString() + " / " + damage.reason);
            ExpectOneErrorLine(Quiltane(command), "bad.qtn", damage.reason);
            // Checked after each command, not once at the end, because all commands for one kind
            // of damage share the same file.
            EXPECT_EQ(Read("bad.qtn"), damage.bytes);
        }
    }
    ExpectOneErrorLine(Quiltane({"export", "missing.qtn"}), "missing.qtn", "no such file");
    // publish was among the commands tried, and a refused project must not leave a page behind.
    EXPECT_FALSE(QFile::exists(Path("site/index.html")));
}

// A command killed between writing the new project aside and renaming it
// leaves the temporary; the next command on the project removes it and says so.
TEST_F(DriverCli, LeftoverOfAnInterruptedWriteIsRemoved)
{
    Ok({"new", "p.qtn"});
    QFile pidMax(QStringLiteral("/proc/sys/kernel/pid_max"));
    ASSERT_TRUE(pidMax.open(QIODevice::ReadOnly));
    // Above the largest process id: a writer that is surely gone.
    const QString leftover = "p.qtn.part-" + QString::number(pidMax.readAll().trimmed().toLongLong() + 1) + "-AbC123";
    // The leftover holds a complete project, yet it is still to be removed and not taken over.
    Write(leftover, Read("p.qtn"));
    // Called without Ok because the warning on standard error is what matters here; the command
    // itself must still succeed.
    const Outcome run = Quiltane({"assets", "p.qtn"});
    EXPECT_EQ(run.exit, 0);
    EXPECT_EQ(QString::fromUtf8(run.err), "quiltane: warning: " + leftover + ": removed, left behind by an interrupted write\n");
    EXPECT_FALSE(QFile::exists(Path(leftover)));
    // The second run has nothing left to remove and must stay silent.
    EXPECT_EQ(Quiltane({"assets", "p.qtn"}).err, "");
}

TEST_F(DriverCli, AssetsAreListedAndReplacedByIndex)
{
    // The middle slide has no images, which shows that asset indexes run on through the whole
    // object: a.jpg is 0, b.jpg is 1 and c.png, two slides later, is 2.
    Write("in.json", R"({"m_Slides": [{"m_Images": ["a.jpg", "b.jpg|x"]}, {}, {"m_Images": ["c.png"]}]})");
    Ok({"import", "in.json", "p.qtn"});
    // import makes the relative locations full paths, from the JSON file's folder
    const QByteArray a = Path("a.jpg").toUtf8();
    EXPECT_EQ(Ok({"assets", "p.qtn"}), "0\t" + a + "\n1\t" + Path("b.jpg").toUtf8() + "|x\n2\t" + Path("c.png").toUtf8() + "\n");
    // The new entry replaces the old one whole, including the text after '|', and is stored as
    // typed: only import turned the names into full paths.
    Ok({"set-asset", "p.qtn", "1", "new.jpg"});
    EXPECT_EQ(Ok({"assets", "p.qtn"}), "0\t" + a + "\n1\tnew.jpg\n2\t" + Path("c.png").toUtf8() + "\n");

    const QByteArray before = Read("p.qtn");
    // With three assets the last index is 2, so 3 is the first one out of range.
    ExpectOneErrorLine(Quiltane({"set-asset", "p.qtn", "3", "x.jpg"}), "p.qtn", "no asset 3 (it has 3)");
    EXPECT_EQ(Read("p.qtn"), before);
}

TEST_F(DriverCli, SiteTreePrintsTheParsedStructure)
{
    // The first page gives url before name, has no separate end tag and is followed by a comment.
    // The printed tree puts name first, shows both forms of page alike and leaves the comment out.
    Write("site.txt", "<site name=\"S\">\n<folder name=\"Docs\" url=\"./d/\">\n<page url=\"./d/a.html\" name=\"Ärger\"/>"
                      "<!-- a comment -->\n<page name=\"Home\" url=\"./index.html\"></page>\n</folder>\n</site>\n");
    EXPECT_EQ(QString::fromUtf8(Ok({"site-tree", "site.txt"})),
              QString::fromUtf8("site name=\"S\"\n"
                                "  folder name=\"Docs\" url=\"./d/\"\n"
                                "    page name=\"Ärger\" url=\"./d/a.html\"\n"
                                "    page name=\"Home\" url=\"./index.html\"\n"));
    // The search ignores case, and the item found is printed without the indentation it has in the
    // tree.
    EXPECT_EQ(Ok({"site-tree", "site.txt", "--find", "HOME"}), "page name=\"Home\" url=\"./index.html\"\n");
    // Finding nothing is an answer, not an error: the status is 1 but the text goes to standard
    // output, so neither Ok nor ExpectOneErrorLine fits.
    const Outcome missing = Quiltane({"site-tree", "site.txt", "--find", "Nowhere"});
    EXPECT_EQ(missing.exit, 1);
    EXPECT_EQ(missing.out, "not found\n");

    Write("empty.txt", "");
    EXPECT_EQ(Ok({"site-tree", "empty.txt"}), "\n");
    ExpectOneErrorLine(Quiltane({"site-tree", "none.txt"}), "none.txt", "no such file");
}

TEST_F(DriverCli, PageTextsComeWithTheHostContext)
{
    Ok({"new", "p.qtn"});
    // The option pairs a file extension with a folder, so "js|scripts" puts scripts/ before each
    // script name.
    EXPECT_EQ(Ok({"head", "p.qtn", "--folder", "js|scripts"}),
              "<script type=\"text/javascript\" src=\"scripts/imagesloaded.pkgd.min.js\"></script>\r\n"
              "<script type=\"text/javascript\" src=\"scripts/anime.min.js\"></script>\r\n"
              "<script type=\"text/javascript\" src=\"scripts/quiltane.js\"></script>\r\n");
    // The id appears both as the element's id and as the end of the variable name: show1 gives
    // slideshowshow1. The timer is in milliseconds, so the default m_Interval of 3 becomes 3000.
    EXPECT_EQ(Ok({"ready", "p.qtn", "--id", "show1"}),
              "   var slideshowshow1 = new Quiltane(document.getElementById('show1'));\r\n"
              "   $('#show1 .controls .next').click(function()\r\n"
              "   {\r\n"
              "      slideshowshow1.next();\r\n"
              "   });\r\n"
              "   $('#show1 .controls .prev').click(function() \r\n"
              "   {\r\n"
              "      slideshowshow1.prev();\r\n"
              "   });\r\n"
              "   setInterval(function(){ slideshowshow1.next(); }, 3000);\r\n");
    // Without --id the placeholder stays in the text for the host to fill in.
    EXPECT_TRUE(Ok({"html", "p.qtn"}).startsWith("<div id=\"$ID$\" class=\"slideshow\">\r\n"));
    EXPECT_TRUE(Ok({"css", "p.qtn", "--id", "x"}).startsWith("#x\r\n{\r\n   position: relative;\r\n"));
    // --have lists what the host already includes. jQuery is added after it, but not a second time
    // when it is listed already.
    EXPECT_EQ(Ok({"resources", "p.qtn", "--have", "a.js"}), "a.js\njquery-1.12.4.min.js\n");
    EXPECT_EQ(Ok({"resources", "p.qtn", "--have", "jquery-1.12.4.min.js"}), "jquery-1.12.4.min.js\n");
}

TEST_F(DriverCli, PublishWritesThePageScriptsJQueryAndImages)
{
    QDir().mkpath(Path("photos/more"));
    // Two pictures share the name two.jpg in different folders and differ in colour, so comparing
    // bytes later tells which of them was published.
    QImage photo(8, 8, QImage::Format_RGB32);
    photo.fill(Qt::red);
    ASSERT_TRUE(photo.save(Path("photos/one.png")));
    ASSERT_TRUE(photo.save(Path("photos/two.jpg")));
    photo.fill(Qt::blue);
    ASSERT_TRUE(photo.save(Path("photos/more/two.jpg")));
    // photos/gone.png is never created. The four paths are filled in by one call, so a percent
    // sign inside a path cannot be mistaken for a further place to fill.
    Write("in.json", QStringLiteral(R"({"m_Slides": [{"m_Layout": 15, "m_Images": ["%1", "%2", "%3"]},
                                                     {"m_Images": ["%4"]}]})")
                         .arg(Path("photos/one.png"), Path("photos/two.jpg"), Path("photos/gone.png"),
                              Path("photos/more/two.jpg"))
                         .toUtf8());
    Ok({"import", "in.json", "p.qtn"});
    // A second object on the page shows that ids are numbered and that shared scripts are included
    // only once.
    Ok({"add", "p.qtn"});

    // Only png and js files are given folders, so the jpg files land directly in site. The jQuery
    // file does too, in spite of the js folder, as checked below.
    const Outcome run = Quiltane({"publish", "p.qtn", "site", "--folder", "png|images", "--folder", "js|js"});
    EXPECT_EQ(run.exit, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, Path("site/index.html").toUtf8() + "\n");
    // A warning for the image that could not arrive, and one for the image
    // that another of the same name replaced.
    const QStringList warnings = QString::fromUtf8(run.err).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(warnings.size(), 2) << run.err.toStdString();
    // The places here count slides and images from 1: photos/two.jpg is the second image of the
    // first slide, and its namesake the first image of the second slide.
    EXPECT_EQ(warnings[0], QStringLiteral("quiltane: warning: %1 (object 0, slide 1, image 2) and %2 (object 0, "
                                          "slide 2, image 1) are both published as %3 (same file name): only the "
                                          "second stays, so object 0, slide 1, image 2 shows the wrong picture")
                               .arg(Path("photos/two.jpg"), Path("photos/more/two.jpg"), Path("site/two.jpg")));
    // This warning counts images from 0 across the object instead: one.png is 0, two.jpg is 1 and
    // gone.png is 2.
    EXPECT_EQ(warnings[1],
              QStringLiteral("quiltane: warning: %1: image 2 of object 0 did not arrive at %2 (no such file)")
                  .arg(Path("photos/gone.png"), Path("site/images/gone.png")));

    EXPECT_EQ(Read("site/images/one.png"), Read("photos/one.png"));
    EXPECT_EQ(Read("site/two.jpg"), Read("photos/more/two.jpg"));
    for (const char* script : {"site/js/imagesloaded.pkgd.min.js", "site/js/anime.min.js", "site/js/quiltane.js"})
        EXPECT_TRUE(QFile::exists(Path(script))) << script;
    // Compares with the copy in the source tree, so the test needs the jquery package installed
    // there.
    QFile jquery(QStringLiteral(QUILTANE_SOURCE_DIR "/node_modules/jquery/dist/jquery.min.js"));
    ASSERT_TRUE(jquery.open(QIODevice::ReadOnly));
    EXPECT_EQ(Read("site/jquery-1.12.4.min.js"), jquery.readAll());

    const QString page = QString::fromUtf8(Read("site/index.html"));
    EXPECT_TRUE(page.startsWith(u"<!DOCTYPE html>\r\n<html lang=\"en\">\r\n<head>\r\n<meta charset=\"utf-8\">\r\n"))
        << page.left(200).toStdString();
    // The objects are the page's main content, and the page has no heading of its own.
    EXPECT_TRUE(page.contains(u"<body>\r\n<main>\r\n<div id=\"quiltane-page\">"));
    EXPECT_TRUE(page.contains(u"</script>\r\n</main>\r\n<script type=\"text/x-quiltane-startup\""));
    EXPECT_FALSE(page.contains(u"<h1>"));
    EXPECT_TRUE(page.contains(u"<script type=\"text/javascript\" src=\"jquery-1.12.4.min.js\"></script>\r\n"));
    EXPECT_EQ(page.count(u"src=\"js/quiltane.js\""), 1);  // both objects include it; the page once
    EXPECT_TRUE(page.contains(u"<div style=\"position: absolute; left: 0px; top: 0px; width: 640px; height: 400px;\">\r\n"
                              u"<div id=\"quiltane0\" class=\"slideshow\">"));
    EXPECT_TRUE(page.contains(u"<div id=\"quiltane1\" class=\"slideshow\">"));
    EXPECT_TRUE(page.contains(u"url(images/one.png)"));
    // Browsers do not run a script element whose type they do not know, so the startup code stays
    // plain text in the page until globalEval runs it.
    EXPECT_TRUE(page.contains(u"id=\"quiltane-startup\">\r\n   var slideshowquiltane0 = new Quiltane("));
    EXPECT_TRUE(page.contains(u"$.globalEval(document.getElementById('quiltane-startup').text);"));
    EXPECT_TRUE(page.contains(u"   var slideshowquiltane1 = new Quiltane("));
    EXPECT_FALSE(page.contains(u"$ID$"));

    Ok({"publish", "p.qtn", "site", "--page", "other.html"});
    EXPECT_TRUE(QFile::exists(Path("site/other.html")));
    // The page must be a bare file name; "../up.html" would be written outside the output folder.
    ExpectOneErrorLine(Quiltane({"publish", "p.qtn", "site", "--page", "../up.html"}), "../up.html", "expected a file name");

    Ok({"publish", "p.qtn", "site", "--lang", "de-CH"});
    EXPECT_TRUE(Read("site/index.html").startsWith("<!DOCTYPE html>\r\n<html lang=\"de-CH\">\r\n"));
    // The value ends up inside the lang attribute, so a quotation mark would close it early. The
    // others break the form of a language tag: nothing at all, an underscore, an empty last part,
    // and a part of 15 letters where at most 8 are allowed.
    for (const char* lang : {"", "en_GB", "\" onload=\"x", "de-", "toolonglanguage"}) {
        SCOPED_TRACE(lang);
        ExpectOneErrorLine(Quiltane({"publish", "p.qtn", "site", "--lang", lang}), "--lang", "expected a language tag");
    }
    ExpectOneErrorLine(Quiltane({"demo", "demo", "--lang", "en gb"}), "--lang", "expected a language tag");
    EXPECT_FALSE(QFile::exists(Path("demo"))) << "a refused demo writes nothing";
}

TEST_F(DriverCli, DrawPaintsThePlaceholderAtItsPlace)
{
    Ok({"new", "p.qtn"});
    Ok({"draw", "p.qtn", "out.png", "--size", "200x100", "--at", "50,40"});
    const QImage image(Path("out.png"));
    // The picture reaches from the origin to the far corner of the object: 50 + 200 wide and 40 +
    // 100 high.
    ASSERT_EQ(image.size(), QSize(250, 140));
    // The mask drops the alpha byte, leaving the colour alone. Point 10,10 lies outside the
    // object, while 52,42 is two pixels inside its top left corner at 50,40.
    EXPECT_EQ(image.pixel(10, 10) & 0xFFFFFF, 0xFFFFFFu);  // the design view around the object
    EXPECT_EQ(image.pixel(52, 42) & 0xFFFFFF, 0xCDCDCDu);  // the placeholder's background

    ExpectOneErrorLine(Quiltane({"draw", "p.qtn", "out.png", "--size", "200"}), "--size", "two numbers");
    ExpectOneErrorLine(Quiltane({"draw", "p.qtn", "no/such/folder/out.png", "--size", "20x20"}), "no/such/folder/out.png",
                       "cannot write");
}

// Runs under an address-space limit, which a build with the address
// sanitizer cannot: its own tests, labelled so that such a build leaves them out.
using DriverCliInLittleMemory = DriverCli;

// The alias reuses the fixture under another suite name, which lets a filter on names pick out
// these tests.
TEST_F(DriverCliInLittleMemory, PictureTooLargeForMemoryNamesTheFile)
{
    Ok({"new", "p.qtn"});
    // A picture of 1 GiB in 600 MB of address space.
    ExpectOneErrorLine(QuiltaneInLittleMemory(600'000'000, {"draw", "p.qtn", "big.png", "--size", "16384x16384"}),
                       "big.png", "not enough memory for a picture of 16384x16384");
}

// 20,000 nested items print one line each, in 600 MB of address space.
TEST_F(DriverCliInLittleMemory, DeepSiteTreeIsPrintedWithinMemory)
{
    constexpr qint64 kDepth = 20000;
    Write("deep.txt", QByteArray("<f>").repeated(kDepth) + QByteArray("</f>").repeated(kDepth));
    // The shell counts the output with wc, so the test need not hold it. pipefail makes a failing
    // driver fail the whole pipeline, whose status would otherwise be that of wc. Only the driver
    // is under the limit, and its path arrives as $0, which spares quoting it inside the script.
    const Outcome run = Run(QStringLiteral("bash"),
                            {"-c", "set -o pipefail; prlimit --as=600000000 \"$0\" site-tree deep.txt | wc -c",
                             QStringLiteral(QUILTANE_BUILD_DIR "/quiltane")});
    EXPECT_EQ(run.exit, 0) << run.err.toStdString();
    // "f" at every depth d from 0 (the outermost item is the root), indented
    // by 2d up to 64 levels, deeper by 128 spaces and "[d] ".
    qint64 expected = 0;
    // The final 2 stands for "f" and the line break. Depth 3 gives 6 + 2 = 8 bytes, and depth 65
    // gives 128 spaces, 5 for "[65] " and 2, so 135.
    for (qint64 d = 0; d < kDepth; ++d)
        expected += 2 * std::min<qint64>(d, 64) + (d > 64 ? qint64(std::to_string(d).size()) + 3 : 0) + 2;
    EXPECT_EQ(run.out.trimmed().toLongLong(), expected);
}

TEST_F(DriverCliInLittleMemory, RunningOutOfMemoryNamesTheFile)
{
    // A device without end, read up to the 128 MiB limit in 250 MB of
    // address space.
    ExpectOneErrorLine(QuiltaneInLittleMemory(250'000'000, {"export", "/dev/zero"}), "/dev/zero",
                       "not enough memory to read it");
}

// Each kind of file is read up to the size whose loading still fits the
// memory of a common machine; one byte more is refused before reading.
TEST_F(DriverCli, FilesBeyondTheirSizeLimitAreRefused)
{
    // The other file named in some commands has to be good, so that only the oversized one can be
    // refused.
    Ok({"new", "p.qtn"});
    struct Case {
        const char* file;
        qint64 limit;
        QStringList args;
    };
    const Case cases[] = {
        {"big.qtn", qint64(128) << 20, {"assets", "big.qtn"}},
        {"big.rec", qint64(128) << 20, {"load-record", "big.rec", "p.qtn"}},
        {"big.json", qint64(16) << 20, {"import", "big.json", "p.qtn"}},
        {"big.txt", qint64(64) << 20, {"site-tree", "big.txt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        QFile file(Path(c.file));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The contents read as zeros, which are no valid project, record or JSON either; the
        // expected message therefore shows that size is judged before contents.
        ASSERT_TRUE(file.resize(c.limit + 1));  // sparse: no disk space taken
        file.close();
        ExpectOneErrorLine(Quiltane(c.args), c.file, "too large (more than " + QString::number(c.limit) + " bytes)");
    }
}

TEST_F(DriverCli, ErrorsFromNamesWithLineBreaksStayOnOneLine)
{
    Ok({"new", "p.qtn"});
    // In the raw string \n and \r are JSON escapes, so the parsed key holds real control
    // characters, which the message has to turn back into visible escapes.
    Write("in.json", R"({"m_Bad\nKey\r": 1})");
    ExpectOneErrorLine(Quiltane({"import", "in.json", "p.qtn"}), "in.json", "m_Bad\\nKey\\r: unknown key");
    // Here the C++ compiler resolves the escapes, so the file name itself contains a line break
    // and a byte of value 1.
    ExpectOneErrorLine(Quiltane({"export", "two\nlines\x01.qtn"}), "two\\nlines\\x01.qtn", "no such file");
    // The "--" ends the options, so -1 is read as the asset index and refused for its range, not
    // as an unknown option.
    ExpectOneErrorLine(Quiltane({"set-asset", "p.qtn", "--", "-1", "x.jpg"}), "asset index",
                       "-1 is outside 0 to 2147483647");

    // A publishing warning is one line too, whatever the image entry holds.
    Write("in.json", R"({"m_Slides": [{"m_Images": ["/no/such\nphoto.png"]}]})");
    Ok({"import", "in.json", "w.qtn"});
    const Outcome run = Quiltane({"publish", "w.qtn", "site"});
    EXPECT_EQ(run.exit, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.startsWith("quiltane: warning: /no/such\\nphoto.png: image 0 of object 0 did not arrive"))
        << run.err.toStdString();
    EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
}

TEST_F(DriverCli, InfoToolbarAndCommandLineMistakes)
{
    EXPECT_EQ(Ok({"info"}), "caption: Quiltane\n"
                            "description: Implements a slideshow where each slide has a different layout\n"
                            "version: 9\ndisplay mode: 3\nminimum size: 10x10\n");
    Ok({"toolbar-bitmap", "tb.png"});
    EXPECT_EQ(QImage(Path("tb.png")).size(), QSize(16, 16));
    EXPECT_TRUE(Ok({"export", "--help"}).startsWith("usage: quiltane export PROJECT"));
    // The space after the name in the expected text makes sure the whole command name was matched.
    for (const char* command : {"info", "toolbar-bitmap", "new", "add", "export", "import", "record", "load-record",
                                "assets", "set-asset", "site-tree", "draw", "css", "html", "head", "ready",
                                "resources", "publish", "demo"})
        EXPECT_TRUE(Ok({command, "--help"}).startsWith("usage: quiltane " + QByteArray(command) + " ")) << command;

    const Outcome unknown = Quiltane({"frobnicate"});
    EXPECT_EQ(unknown.exit, 2);
    // No p.qtn exists in this test, so the option must be refused before the project is opened.
    ExpectOneErrorLine(Quiltane({"export", "p.qtn", "--bogus"}), "export", "unknown option --bogus");
    ExpectOneErrorLine(Quiltane({"import", "only-one.json"}), "import", "usage: quiltane import FILE.json PROJECT");
    ExpectOneErrorLine(Quiltane({"info", "--plugin", "/no/such.ucvx"}), "/no/such.ucvx", "cannot load the plug-in");
    // A bare file name is a file in the working folder, not a library to
    // look for on the loader's search path.
    ExpectOneErrorLine(Quiltane({"info", "--plugin", "quiltane.ucvx"}), "quiltane.ucvx", "cannot load the plug-in");
}

// The conventions of a command-line program: usage asked for goes to
// standard output with status 0, usage after a mistake to standard error
// with status 2; one version line; --quiet drops warnings, not errors.
TEST_F(DriverCli, HelpVersionAndUsageGoWhereTheyBelong)
{
    // An empty outStart or errStart demands that the stream stay empty; any other value is the
    // text it must begin with.
    struct Case {
        QStringList args;
        int exit;
        QByteArray outStart;
        QByteArray errStart;
    };
    const QByteArray version = "quiltane " QUILTANE_VERSION "\n";
    // Status 2 marks a mistake in the command line and 1 a command that failed at its work. No
    // p.qtn exists yet, so help for edit must not need the project, and -h after "--" is a plain
    // argument, not a request for help.
    const Case cases[] = {
        {{}, 2, "", "usage: quiltane [--quiet] COMMAND"},
        {{"--help"}, 0, "usage: quiltane [--quiet] COMMAND", ""},
        {{"-h"}, 0, "usage: quiltane [--quiet] COMMAND", ""},
        {{"help"}, 0, "usage: quiltane [--quiet] COMMAND", ""},
        {{"--version"}, 0, version, ""},
        {{"-V"}, 0, version, ""},
        {{"--quiet", "--version"}, 0, version, ""},
        {{"--bogus"}, 2, "", "quiltane: unknown option --bogus"},
        {{"-x", "info"}, 2, "", "quiltane: unknown option -x"},
        {{"--version=2"}, 2, "", "quiltane: "},
        {{"--quiet"}, 2, "", "usage: quiltane"},
        {{"info", "-h"}, 0, "usage: quiltane info [options]", ""},
        {{"help", "publish"}, 0, "usage: quiltane publish PROJECT OUTDIR", ""},
        {{"help", "frobnicate"}, 2, "", "quiltane: unknown command \"frobnicate\""},
        {{"edit", "p.qtn", "-h"}, 0, "usage: quiltane edit PROJECT", ""},
        {{"set-asset", "p.qtn", "--", "-h", "x"}, 1, "", "quiltane: p.qtn: "},
        {{"--quiet", "info"}, 0, "caption: Quiltane\n", ""},
        {{"info", "--quiet"}, 0, "caption: Quiltane\n", ""},
        {{"--quiet", "export", "no.qtn"}, 1, "", "quiltane: no.qtn: "},
    };
    for (const Case& c : cases) {
        const Outcome run = Quiltane(c.args);
        const std::string what = c.args.join(u' ').toStdString();
        EXPECT_EQ(run.exit, c.exit) << what << ": " << run.err.toStdString();
        // Everything starts with an empty text, so the second half is needed to reject unexpected
        // output.
        EXPECT_TRUE(run.out.startsWith(c.outStart) && (!c.outStart.isEmpty() || run.out.isEmpty()))
            << what << ": " << run.out.toStdString();
        EXPECT_TRUE(run.err.startsWith(c.errStart) && (!c.errStart.isEmpty() || run.err.isEmpty()))
            << what << ": " << run.err.toStdString();
    }
    EXPECT_EQ(Quiltane({"--version"}).out.count('\n'), 1);
    EXPECT_TRUE(Ok({"--help"}).contains("\n  -V, --version"));

    // A warning without --quiet, none with it, wherever it is given.
    Ok({"new", "p.qtn"});
    EXPECT_TRUE(Quiltane({"add-slide", "p.qtn", "/no/such.jpg"}).err.startsWith("quiltane: warning: "));
    for (const QStringList& args : {QStringList{"--quiet", "add-slide", "p.qtn", "/no/such.jpg"},
                                    QStringList{"add-slide", "p.qtn", "/no/such.jpg", "--quiet"}}) {
        const Outcome quiet = Quiltane(args);
        // The status shows that the silence comes from a dropped warning and not from a run that
        // failed without a word.
        EXPECT_EQ(quiet.exit, 0) << args.join(u' ').toStdString();
        EXPECT_EQ(quiet.err, QByteArray()) << args.join(u' ').toStdString();
    }
}
}
