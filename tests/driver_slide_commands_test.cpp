// Objects placed and slides and images changed from the shell: objects,
// place, new and add with a size and place, slides, add-slide,
// remove-slide, move-slide, add-images, remove-images.
#include "driver_process.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
class SlideCommands : public DriverProcess {
protected:
    // Reads the slides back through the driver's own JSON export, without naming an object, which
    // gives object 0. A missing key or unreadable JSON would come back as an empty array, so tests
    // check the size or the full content.
    QJsonArray Slides(const QString& project = QStringLiteral("p.qtn")) const
    {
        return QJsonDocument::fromJson(Ok({"export", project})).object().value("m_Slides").toArray();
    }

    // A project whose object has no slides.
    void EmptyProject() const
    {
        // A project made by "new" starts with seven slides, so an empty one has to come in through
        // import.
        Write("empty.json", R"({"m_Slides": []})");
        Ok({"import", "empty.json", "p.qtn"});
    }
};

TEST_F(SlideCommands, ObjectsAreSizedPlacedAndListed)
{
    Ok({"new", "p.qtn", "--size", "800x500", "--at", "10,20"});
    // The first object ends at 20 + 500 = 520, and the new one is placed at 0,540, which leaves a
    // gap of 20.
    EXPECT_EQ(Ok({"add", "p.qtn", "--size", "300x200"}), "1\n");  // below the lowest, with a gap
    EXPECT_EQ(Ok({"add", "p.qtn", "--at", "900,0"}), "2\n");
    EXPECT_EQ(Ok({"objects", "p.qtn"}), "0\tid 0\t10,20 800x500\t7 slides\n"
                                        "1\tid 0\t0,540 300x200\t7 slides\n"
                                        "2\tid 0\t900,0 640x400\t7 slides\n");

    Ok({"place", "p.qtn", "--object", "1", "--at", "5,6"});  // keeps the size
    Ok({"place", "p.qtn", "--object", "2", "--size", "100x50"});  // keeps the place
    EXPECT_EQ(Ok({"objects", "p.qtn"}), "0\tid 0\t10,20 800x500\t7 slides\n"
                                        "1\tid 0\t5,6 300x200\t7 slides\n"
                                        "2\tid 0\t900,0 100x50\t7 slides\n");
    // The page puts each object's box where its rectangle says.
    Ok({"publish", "p.qtn", "site"});
    // Object 1 now has the place from one command and the size from another, so its box on the
    // page shows that both were stored.
    const QByteArray page = Read("site/index.html");
    EXPECT_TRUE(page.contains("left: 5px; top: 6px; width: 300px; height: 200px;")) << page.toStdString();
    EXPECT_TRUE(page.contains("left: 900px; top: 0px; width: 100px; height: 50px;"));
}

TEST_F(SlideCommands, BadSizesAndPlacesAreRefused)
{
    // Two limits apply to a size. 9x100 lies within 1 to 16384 but is under the object's minimum
    // of 10x10, while 0x0 already fails the number range. Places may be 0, sizes may not.
    Ok({"new", "p.qtn"});
    const std::pair<QStringList, const char*> cases[] = {
        {{"place", "p.qtn", "--size", "9x100"}, "smaller than the object's minimum size 10x10"},
        {{"place", "p.qtn", "--size", "100"}, "expected two numbers separated by \"x\""},
        {{"place", "p.qtn", "--at", "-1,0"}, "-1 is outside 0 to 16384"},
        {{"place", "p.qtn", "--size", "20000x10"}, "20000 is outside"},
        {{"place", "p.qtn"}, "give --size WxH, --at X,Y or both"},
        {{"place", "p.qtn", "--object", "1", "--at", "1,1"}, "no object 1"},
        {{"add", "p.qtn", "--size", "0x0"}, "0 is outside 1 to 16384"},
    };
    for (const auto& [args, reason] : cases)
        ExpectFailure(args, reason, "p.qtn");
    ExpectFailure({"new", "q.qtn", "--size", "5x5"}, "minimum size");
    // The size is refused before the project is created, so no file is left behind.
    EXPECT_FALSE(QFile::exists(Path("q.qtn")));
}

TEST_F(SlideCommands, AddSlideStartsAsTheEditorsAddAndTakesItsOptions)
{
    EmptyProject();
    Picture("photos/a.png");
    // The command prints the number of the new slide, counted from 1.
    EXPECT_EQ(Ok({"add-slide", "p.qtn"}), "1\n");
    EXPECT_EQ(Ok({"add-slide", "p.qtn", "--layout", "Magazine 3", "--title", "T", "--description", "D", "--url",
                  "https://example.com/", "--target", "_blank", "photos/a.png", "http://example.com/b.jpg"}),
              "2\n");
    EXPECT_EQ(Ok({"add-slide", "p.qtn", "--layout", "1", "--columns", "4", "--rows", "2", "--spacing", "7"}), "3\n");

    const QJsonArray slides = Slides();
    ASSERT_EQ(slides.size(), 3);
    const QJsonObject editorNew = slides[0].toObject();
    // The fallback of -1 tells a stored 0 from a missing key, which toInt() without an argument
    // would also read as 0.
    EXPECT_EQ(editorNew.value("m_Layout").toInt(-1), 0);
    EXPECT_EQ(editorNew.value("m_Columns").toInt(), 3);
    EXPECT_EQ(editorNew.value("m_Rows").toInt(), 3);
    EXPECT_EQ(editorNew.value("m_Spacing").toInt(-1), 0);  // not the slide default of 10
    EXPECT_EQ(editorNew.value("m_Title").toString(), u"");

    const QJsonObject named = slides[1].toObject();
    // The name "Magazine 3" is found whatever its case, as the listing below prints it as
    // "magazine 3"; its number in the table is 10.
    EXPECT_EQ(named.value("m_Layout").toInt(), 10);
    EXPECT_EQ(named.value("m_Title").toString(), u"T");
    EXPECT_EQ(named.value("m_Description").toString(), u"D");
    EXPECT_EQ(named.value("m_Url").toString(), u"https://example.com/");
    EXPECT_EQ(named.value("m_Target").toString(), u"_blank");
    // A relative location is the current folder's file, stored as a full path.
    EXPECT_EQ(named.value("m_Images").toArray(),
              QJsonArray({Path("photos/a.png"), QStringLiteral("http://example.com/b.jpg")}));

    // The layout may be given by number too: 1 is the one the listing calls "columns".
    const QJsonObject numbered = slides[2].toObject();
    EXPECT_EQ(numbered.value("m_Layout").toInt(), 1);
    EXPECT_EQ(numbered.value("m_Columns").toInt(), 4);
    EXPECT_EQ(numbered.value("m_Rows").toInt(), 2);
    EXPECT_EQ(numbered.value("m_Spacing").toInt(), 7);

    // A slide's line holds its number, layout, title and image count, separated by tabs. Its
    // images follow on lines of their own that start with a tab and are numbered from 1 within the
    // slide.
    EXPECT_EQ(QString::fromUtf8(Ok({"slides", "p.qtn"})),
              QStringLiteral("1\tgrid\t\t0 images\n"
                             "2\tmagazine 3\tT\t2 images\n\t1\t%1\n\t2\thttp://example.com/b.jpg\n"
                             "3\tcolumns\t\t0 images\n")
                  .arg(Path("photos/a.png")));
}

TEST_F(SlideCommands, LayoutNamesAndNumbersOutsideTheTableAreRefused)
{
    // The table has 17 layouts, so 16 is the last valid number. "magazine" alone is only the
    // beginning of several names and is not accepted as one; the message lists the names that are.
    EmptyProject();
    ExpectFailure({"add-slide", "p.qtn", "--layout", "17"}, "17 is outside 0 to 16", "p.qtn");
    ExpectFailure({"add-slide", "p.qtn", "--layout", "magazine"}, "no layout \"magazine\" (the layouts: grid, columns",
                  "p.qtn");
    ExpectFailure({"add-slide", "p.qtn", "--columns", "0"}, "--columns: 0 is outside 1", "p.qtn");
    ExpectFailure({"add-slide", "p.qtn", "--spacing", "-1"}, "--spacing: -1 is outside 0", "p.qtn");
}

TEST_F(SlideCommands, SlidesAreRemovedAndMovedByTheirNumbers)
{
    Ok({"new", "p.qtn"});  // Magazine 1, Polaroid Stock, Card Stack, Asymmetrical, Grid, Circles, Rhomboid
    // Exports the project again at each call, so it shows what the last command stored.
    const auto titles = [this] {
        QStringList list;
        for (const QJsonValue& slide : Slides())
            list << slide.toObject().value("m_Title").toString();
        return list.join(u',');
    };
    Ok({"move-slide", "p.qtn", "7", "1"});
    EXPECT_EQ(titles(), u"Rhomboid,Magazine 1,Polaroid Stock,Card Stack,Asymmetrical,Grid,Circles");
    // The second number is the place the slide has afterwards. Magazine 1 leaves place 2, Polaroid
    // Stock and Card Stack move up to 2 and 3, and it lands at 4.
    Ok({"move-slide", "p.qtn", "2", "4"});
    EXPECT_EQ(titles(), u"Rhomboid,Polaroid Stock,Card Stack,Magazine 1,Asymmetrical,Grid,Circles");
    // The numbers refer to the list as it was before the command: 7 is Circles, 1 is Rhomboid and
    // 3 is Card Stack. Had the slides been renumbered after each removal, other slides would go.
    Ok({"remove-slide", "p.qtn", "7", "1", "3", "3"});  // any order, a number twice counts once
    EXPECT_EQ(titles(), u"Polaroid Stock,Magazine 1,Asymmetrical,Grid");

    const std::pair<QStringList, const char*> cases[] = {
        {{"remove-slide", "p.qtn", "5"}, "p.qtn: object 0: no slide 5 (it has 4)"},
        {{"remove-slide", "p.qtn", "1", "0"}, "slide: 0 is outside 1"},
        {{"move-slide", "p.qtn", "1", "5"}, "no slide 5 (it has 4)"},
        {{"move-slide", "p.qtn", "x", "1"}, "expected a whole number, got \"x\""},
        {{"remove-slide", "p.qtn"}, "usage: quiltane remove-slide PROJECT N..."},
    };
    // Four slides are left at this point. The row with "1" and "0" names one valid slide beside a
    // bad number, and the whole command is refused.
    for (const auto& [args, reason] : cases)
        ExpectFailure(args, reason, "p.qtn");
}

TEST_F(SlideCommands, ImagesAreAddedAndRemovedWithWarningsNamingSlideAndImage)
{
    EmptyProject();
    Picture("a.png");
    Picture("b.jpg");
    Ok({"add-slide", "p.qtn", "--layout", "circles"});  // shows 3 images
    Ok({"add-slide", "p.qtn"});
    Ok({"add-images", "p.qtn", "2", "a.png"});
    // Slide 2 already holds a.png, so the new entries are images 2 to 5. The missing file and the
    // empty entry bring warnings but are stored all the same. The last entry brings none, because
    // the file is looked for under the part before "|".
    const QStringList warnings =
        Warnings({"add-images", "p.qtn", "2", "b.jpg", "gone.png", "", "a.png|kept note"});
    EXPECT_EQ(warnings, QStringList({QStringLiteral("quiltane: warning: slide 2, image 3: %1: no such file").arg(Path("gone.png")),
                                     QStringLiteral("quiltane: warning: slide 2, image 4: empty image entry")}));
    EXPECT_EQ(Warnings({"add-images", "p.qtn", "1", "a.png", "a.png", "a.png", "b.jpg"}),
              QStringList({"quiltane: warning: slide 1, image 4: the layout circles shows 3 images; this one is kept "
                           "but not shown"}));
    // Relative names are stored as full paths with the caption left in place, and the empty entry
    // stays empty instead of turning into the folder's path.
    EXPECT_EQ(Slides()[1].toObject().value("m_Images").toArray(),
              QJsonArray({Path("a.png"), Path("b.jpg"), Path("gone.png"), QString(), Path("a.png") + "|kept note"}));

    // As with slides, the numbers mean the list before the command: of five entries 5, 1 and 4 go,
    // and the old 2 and 3 remain.
    Ok({"remove-images", "p.qtn", "2", "5", "1", "4"});
    EXPECT_EQ(Slides()[1].toObject().value("m_Images").toArray(), QJsonArray({Path("b.jpg"), Path("gone.png")}));
    // The running asset numbers follow the slides.
    EXPECT_EQ(Ok({"assets", "p.qtn"}).count('\n'), 6);

    ExpectFailure({"remove-images", "p.qtn", "2", "3"}, "p.qtn: object 0: slide 2 has no image 3 (it has 2)", "p.qtn");
    ExpectFailure({"add-images", "p.qtn", "3", "a.png"}, "no slide 3 (it has 2)", "p.qtn");
    ExpectFailure({"add-images", "p.qtn", "1"}, "usage: quiltane add-images PROJECT SLIDE IMAGE...", "p.qtn");
}

TEST_F(SlideCommands, CommandsWorkOnTheChosenObjectOnly)
{
    Ok({"new", "p.qtn"});
    Ok({"add", "p.qtn"});
    // Six of the object's seven slides go, and the one left is listed as number 1.
    Ok({"remove-slide", "p.qtn", "--object", "1", "1", "2", "3", "4", "5", "6"});
    EXPECT_EQ(Ok({"slides", "p.qtn", "--object", "1"}), "1\trhomboid\tRhomboid\t0 images\n");
    EXPECT_EQ(Slides().size(), 7);
    // The object added without a place sits below the first: 400 high plus the gap of 20 gives
    // 420.
    EXPECT_EQ(Ok({"objects", "p.qtn"}).split('\n')[1], "1\tid 0\t0,420 640x400\t1 slide");
}
}

// A name that is not UTF-8 cannot be kept as the entry's text: it is
// refused, named with its odd bytes escaped, and the project stays. The
// names reach the driver as raw bytes through bash's $'...' quoting.
TEST_F(SlideCommands, ImageNamesThatAreNotUtf8AreRefused)
{
    // The bad bytes differ in kind: E9 is followed by no continuation byte, C3 starts a two-byte
    // sequence that the dot breaks off, and FF and FE never occur in UTF-8.
    Ok({"new", "p.qtn"});
    const QByteArray before = Read("p.qtn");
    const struct {
        const char* arguments;
        const char* named;
    } cases[] = {
        {R"(add-images p.qtn 1 $'caf\xe9.png')", R"(caf\xE9.png)"},
        {R"(add-images p.qtn 1 ok.png $'a\xc3.png')", R"(a\xC3.png)"},  // a sequence cut short
        {R"(add-slide p.qtn $'\xff\xfe')", R"(\xFF\xFE)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        QProcess bash;
        bash.setWorkingDirectory(m_dir.path());
        // With -c, bash takes the next argument as $0, so the script runs the driver. Because of
        // exec the driver replaces the shell, and the exit code and error text read below are its
        // own.
        bash.start("bash", {"-c", QString("exec \"$0\" ") + c.arguments, QUILTANE_BUILD_DIR "/quiltane"});
        ASSERT_TRUE(bash.waitForFinished(60000));
        EXPECT_EQ(bash.exitCode(), 1);
        EXPECT_EQ(bash.readAllStandardError(),
                  QByteArray("quiltane: ") + c.named + ": the file name is not valid UTF-8; rename the file\n");
        // In the second row ok.png comes before the bad name, so this also shows that no entry is
        // stored when a later one is refused.
        EXPECT_EQ(Read("p.qtn"), before);
    }
    // UTF-8 names outside ASCII are kept.
    Picture(QStringLiteral("caf\u00E9.png"));
    Ok({"add-images", "p.qtn", "1", Path(QStringLiteral("caf\u00E9.png"))});
    EXPECT_TRUE(Ok({"slides", "p.qtn"}).contains(QStringLiteral("caf\u00E9.png").toUtf8()));
}
