// Publishing that never misleads: every image the page addresses is the
// file that publishing wrote, or a warning names slide, image, address and
// file; folder entries that cannot work are refused or explained; failures
// name the system's reason; the page fits the window; --clean removes
// what the previous publish wrote and this one did not.
#include "driver_process.h"

#include "driver/PublishCheck.h"

#include <QCryptographicHash>
#include <QRegularExpression>

namespace {
// Each test imports a small project, runs the real publish command, and compares three things: the
// warnings on standard error, the files on disk and the page's own text. The helpers read and
// build the list of published files, and pull the picture addresses out of the page.
class PublishCheck : public DriverProcess {
protected:
    // One slide with two pictures, a.png and b.jpg, beside the project.
    void SetUp() override
    {
        // The two pictures differ in colour as well as format, so their bytes tell which one was
        // copied.
        Picture("photos/a.png");
        Picture("photos/b.jpg", Qt::blue);
        Write("in.json", R"({"m_Slides": [{"m_Layout": 15, "m_Images": ["photos/a.png", "photos/b.jpg"]}]})");
        Ok({"import", "in.json", "p.qtn"});
    }

    // The names a list of published files holds, in order.
    QStringList ListedNames(const QString& list) const
    {
        QStringList names;
        const QByteArray text = Read(list);
        EXPECT_TRUE(text.startsWith("quiltane published files 2\n") && text.endsWith("\0\nend\n"))
            << text.toStdString();
        // After the header line each record is size, hash and name, closed by a NUL and a newline.
        // Chopping 4 removes the closing "end" line. Splitting at NUL leaves the newline at the
        // start of the next piece, so it is taken off there, and the last piece becomes empty and
        // is skipped.
        for (const QByteArray& record : text.mid(text.indexOf('\n') + 1).chopped(4).split('\0')) {
            const QByteArray line = record.startsWith('\n') ? record.mid(1) : record;
            // The name begins after the second space, so spaces within a name are kept.
            if (!line.isEmpty())
                names << QString::fromUtf8(line.mid(line.indexOf(' ', line.indexOf(' ') + 1) + 1));
        }
        return names;
    }

    // A list of published files naming files with the content given.
    static QByteArray List(const std::vector<std::pair<QByteArray, QByteArray>>& files)
    {
        QByteArray text = "quiltane published files 2\n";
        // Size and SHA-256 are computed from the content given, so an entry matches a file on disk
        // that holds exactly this content.
        for (const auto& [name, content] : files)
            text += QByteArray::number(content.size()) + ' ' +
                    QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex() + ' ' + name + '\0' + '\n';
        return text + "end\n";
    }

    // The url( ) addresses the published page uses, as written.
    QStringList PageAddresses(const QString& page) const
    {
        // The capture ends at the first closing bracket, which is enough for the plain file names
        // used in these tests.
        static const QRegularExpression image(
            QStringLiteral("class=\"slide__img-inner\" style=\"background-image: url\\(([^)]*)\\)"));
        QStringList addresses;
        auto matches = image.globalMatch(QString::fromUtf8(Read(page)));
        while (matches.hasNext())
            addresses << matches.next().captured(1);
        return addresses;
    }
};

TEST_F(PublishCheck, EveryImageTheWarningsDoNotNameIsWhereThePageLooks)
{
    struct Setup {
        QStringList options;
        QStringList warned;  // the images named by a warning, "image N" of slide 1
        // %1 stands for the test's folder, which is known only at run time.
        const char* detail;  // part of the first warning
    };
    // An address is resolved from the page's folder, site. With root site/media and shared media/,
    // the page asks for media/a.png, which is site/media/a.png, just where the file is written, so
    // there is no warning. Without the shared part it asks for site/a.png and both images are
    // warned about. The shared text is put before the name as it stands: "media" without its slash
    // gives mediaa.png.
    const Setup setups[] = {
        {{}, {}, ""},
        {{"--folder", "png|images", "--folder", "JPG|Pictures/Large"}, {}, ""},
        {{"--root", "site/media", "--shared", "media/"}, {}, ""},
        {{"--root", "outside", "--shared", "../outside/", "--folder", "png|png"}, {}, ""},
        {{"--root", "site/media"}, {"image 1", "image 2"}, "the page addresses a.png, which is %1/site/a.png, but the file is written to %1/site/media/a.png"},
        {{"--shared", "media/"}, {"image 1", "image 2"}, "the page addresses media/a.png, which is %1/site/media/a.png, but the file is written to %1/site/a.png"},
        {{"--root", "site/media", "--shared", "medium/"}, {"image 1", "image 2"}, "which is %1/site/medium/a.png"},
        {{"--root", "outside", "--shared", "outside/"}, {"image 1", "image 2"}, "which is %1/site/outside/a.png"},
        {{"--root", "site/media", "--shared", "/media/"}, {"image 1", "image 2"}, "the page addresses /media/a.png from the site's root, but the file is written to %1/site/media/a.png"},
        {{"--root", "site/media", "--shared", "media/", "--folder", "jpg|j"}, {}, ""},
        {{"--root", "site/media", "--shared", "media", "--folder", "jpg|j"}, {"image 1", "image 2"}, "the page addresses mediaa.png"},
    };
    for (const Setup& setup : setups) {
        const QString trace = setup.options.join(u' ');
        SCOPED_TRACE(trace.toStdString());
        // Copies left by the previous setup could make a wrong address look right, so both output
        // folders are emptied first.
        QDir(Path("site")).removeRecursively();
        QDir(Path("outside")).removeRecursively();
        // Warnings also requires exit status 0: a misplaced picture is reported but does not fail
        // the publish.
        const QStringList warnings = Warnings(QStringList{"publish", "p.qtn", "site"} + setup.options);
        QStringList warned;
        for (const QString& line : warnings) {
            const QRegularExpressionMatch match =
                QRegularExpression(QStringLiteral("^quiltane: warning: slide 1, (image \\d): the page addresses ")).match(line);
            // A warning of another kind, or about another slide, fails here rather than passing
            // unnoticed.
            EXPECT_TRUE(match.hasMatch()) << line.toStdString();
            warned << match.captured(1);
        }
        EXPECT_EQ(warned, setup.warned);
        if (!warnings.isEmpty()) {
            EXPECT_TRUE(warnings[0].contains(QString::fromUtf8(setup.detail).arg(m_dir.path())))
                << warnings[0].toStdString();
        }

        // The real files: an address no warning named leads to the copy.
        const QStringList addresses = PageAddresses("site/index.html");
        // Stops the test before the loop below would index past the end.
        ASSERT_EQ(addresses.size(), 2);
        const QString sources[] = {QStringLiteral("photos/a.png"), QStringLiteral("photos/b.jpg")};
        for (int i = 0; i < 2; ++i) {
            const bool named = setup.warned.contains(QStringLiteral("image %1").arg(i + 1));
            // From disk, an address from "/" on starts at the file system's root.
            const QString file = addresses[i].startsWith(u'/') ? addresses[i]
                                                                : QDir::cleanPath(Path("site") + u'/' + addresses[i]);
            // Checked in both directions: an image without a warning must lead to its copy, and a
            // warned one must not. A file that is not there reads as "<missing>", which differs
            // from the picture.
            EXPECT_EQ(Read(file) == Read(sources[i]), !named) << addresses[i].toStdString();
        }
    }
}

// Pictures repeat over many slides and a new one comes late: every image
// shown is checked against the address on its own slide, so a right page
// gives no warning, and a wrong one a warning at each image shown.
TEST_F(PublishCheck, RepeatedPicturesAreCheckedWhereTheyAreShown)
{
    QString slides;
    for (int i = 0; i < 3; ++i)
        slides += R"({"m_Layout": 1, "m_Columns": 1, "m_Images": ["photos/a.png"]}, )";
    // The late new picture comes first here. With one column just this image is shown, so a.png on
    // this slide is copied but gets no warning of its own.
    slides += R"({"m_Layout": 1, "m_Columns": 1, "m_Images": ["photos/b.jpg", "photos/a.png"]}, )";
    slides += R"({"m_Layout": 1, "m_Columns": 2, "m_Images": ["photos/a.png", "photos/b.jpg"]})";
    Write("many.json", "{\"m_Slides\": [" + slides.toUtf8() + "]}");
    Ok({"import", "many.json", "many.qtn"});

    struct Setup {
        QStringList options;
        QStringList warned;  // "slide N, image M" of each warning, in order
    };
    // The last setup misplaces everything and expects six warnings: one for each of slides 1 to 4,
    // which show one image, and two for slide 5 with its two columns.
    const Setup setups[] = {
        {{}, {}},
        {{"--folder", "jpg|pictures"}, {}},
        {{"--root", "site/media"},
         {"slide 1, image 1", "slide 2, image 1", "slide 3, image 1", "slide 4, image 1", "slide 5, image 1",
          "slide 5, image 2"}},
    };
    for (const Setup& setup : setups) {
        SCOPED_TRACE(setup.options.join(u' ').toStdString());
        // Each setup starts from an empty output folder.
        QDir(Path("site")).removeRecursively();
        QStringList warned;
        for (const QString& line : Warnings(QStringList{"publish", "many.qtn", "site"} + setup.options)) {
            const QRegularExpressionMatch match =
                QRegularExpression(QStringLiteral("^quiltane: warning: (slide \\d, image \\d): the page addresses "))
                    .match(line);
            EXPECT_TRUE(match.hasMatch()) << line.toStdString();
            warned << match.captured(1);
        }
        // The lists are compared in order, so a warning that is missing, repeated or out of place
        // fails.
        EXPECT_EQ(warned, setup.warned);
    }
}

// The page is written while the pictures are copied: the list still names
// the files in the order of a page written after them, and a page that
// cannot be written leaves nothing published, pictures included.
TEST_F(PublishCheck, ThePageWrittenBesideThePicturesComesLastAndFailsAll)
{
    // The entry for js sends scripts to a sub-folder as well, yet jquery stays beside the page.
    // The page is expected at the end of the list although it is written during the copying.
    Ok({"publish", "p.qtn", "site", "--folder", "js|js"});
    EXPECT_EQ(ListedNames("site/.index.html.files"),
              QStringList({"jquery-1.12.4.min.js", "a.png", "b.jpg", "js/imagesloaded.pkgd.min.js", "js/anime.min.js",
                           "js/quiltane.js", "index.html"}));

    // A folder with the page's name makes writing the page fail, while the pictures could still be
    // copied.
    ASSERT_TRUE(QDir().mkpath(Path("blocked/index.html")));
    const DriverOutcome run = Quiltane({"publish", "p.qtn", "blocked"});
    EXPECT_EQ(run.exit, 1);
    EXPECT_EQ(run.err.toStdString(), "quiltane: " + Path("blocked/index.html").toStdString() +
                                         ": cannot write: a folder is in the way; nothing was published\n");
    // Hidden entries are included, so a list file or a temporary file left behind would show up
    // too.
    EXPECT_EQ(QDir(Path("blocked")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({"index.html"}));
}

TEST_F(PublishCheck, FolderEntriesThatCannotWorkAreRefusedOrExplained)
{
    // The second entry goes into images, back out, and then one level further, so the whole path
    // has to be judged and not just its start. The last is \\server\share once the C++ escapes are
    // resolved, and it counts as absolute although it has no leading slash.
    const std::pair<const char*, const char*> refused[] = {
        {"jpg|../escape", "--folder \"jpg|../escape\": the sub-folder leads out of the output folder"},
        {"jpg|images/../../escape", "leads out of the output folder"},
        {"png|/abs", "--folder \"png|/abs\": the sub-folder is an absolute path"},
        {"png|\\\\server\\share", "the sub-folder is an absolute path"},
    };
    // This loop runs before the explained entries, because those really publish and create site,
    // whose absence is checked here.
    for (const auto& [entry, reason] : refused) {
        const DriverOutcome run = Quiltane({"publish", "p.qtn", "site", "--folder", entry});
        // A refused option ends with status 2, unlike a publish that fails while writing, which
        // ends with 1.
        EXPECT_EQ(run.exit, 2) << entry;
        EXPECT_TRUE(QString::fromUtf8(run.err).contains(QString::fromUtf8(reason))) << run.err.toStdString();
        EXPECT_FALSE(QFile::exists(Path("site"))) << entry;  // nothing written
        EXPECT_FALSE(QFile::exists(Path("escape")) || QFile::exists(Path("abs"))) << entry;
    }
    const std::pair<const char*, const char*> explained[] = {
        {"jpg", "quiltane: warning: --folder \"jpg\": no \"|\", so files ending in .jpg go to no sub-folder; for a "
                "sub-folder write \"jpg|FOLDER\""},
        {".jpg|images", "quiltane: warning: --folder \".jpg|images\": an extension is written without its dot, so "
                        "this entry matches no file; probably meant \"jpg|images\""},
    };
    // The lists must be equal, so the warning is the only one and the publish still succeeds.
    for (const auto& [entry, warning] : explained)
        EXPECT_EQ(Warnings({"publish", "p.qtn", "site", "--folder", entry}), QStringList(warning));
}

TEST_F(PublishCheck, EmptyEntriesAndFilesThatAreNoImageAreNamed)
{
    // The name promises a picture and the content does not; the content decides.
    Write("photos/notes.png", "just text, named like a picture");
    // An XML declaration stands before the svg element, and the file must still count as a
    // picture.
    Write("photos/drawing.svg", "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
    // Run through Warnings because this slide may make the command print some; they are not
    // checked here. The web address as fourth image brings no warning when publishing.
    Warnings({"add-slide", "p.qtn", "", "photos/notes.png", "photos/drawing.svg", "http://example.com/x.png"});
    EXPECT_EQ(Warnings({"publish", "p.qtn", "site"}),
              QStringList({"quiltane: warning: slide 2, image 1: empty image entry: nothing is copied and the page "
                           "shows no picture",
                           QStringLiteral("quiltane: warning: slide 2, image 2: %1 is not an image (by its content); "
                                          "left out (--copy-any copies it anyway)")
                               .arg(Path("photos/notes.png"))}));
    EXPECT_FALSE(QFileInfo::exists(Path("site/notes.png")));
    EXPECT_EQ(Read("site/drawing.svg"), Read("photos/drawing.svg"));
    // A file that was left out must not be in the list either, since the list holds what
    // publishing wrote.
    EXPECT_FALSE(Read("site/.index.html.files").contains("notes.png"));

    // Asked for, it is copied, and the warning says so.
    EXPECT_EQ(Warnings({"publish", "p.qtn", "site", "--copy-any"}).value(1),
              QStringLiteral("quiltane: warning: slide 2, image 2: %1 is not an image (by its content); copied as "
                             "--copy-any asks")
                  .arg(Path("photos/notes.png")));
    // The text arrives unchanged: with --copy-any the check gives a warning but no longer holds
    // the file back.
    EXPECT_EQ(Read("site/notes.png"), "just text, named like a picture");
}

// A project from elsewhere can name any file the user may read; what is no
// picture stays out of the web folder, also where it is named twice, by
// another path, or through a link.
TEST_F(PublishCheck, FilesThatAreNoImageStayOutWhateverTheyAreCalled)
{
    Write("secret/shadow", "root:$6$hash:19000:0:99999:7:::\n");
    // The link has a picture's name but leads to the text file, so judging by the name would let
    // it through.
    ASSERT_TRUE(QFile::link(Path("secret/shadow"), Path("photos/shadow.png")));
    // The second path is joined by hand because Path cleans its result and would remove the ".."
    // that this case is about.
    Write("in.json", QStringLiteral(R"({"m_Slides": [{"m_Layout": 15, "m_Images": ["%1", "photos/a.png",
        "photos/shadow.png"]}, {"m_Layout": 15, "m_Images": ["%2"]}]})")
                         .arg(Path("secret/shadow"), m_dir.path() + "/secret/../secret/shadow")
                         .toUtf8());
    Ok({"import", "in.json", "p.qtn"});
    const QStringList warnings = Warnings({"publish", "p.qtn", "site"});
    // One warning for each entry that reaches the file: the plain path, the link, and the path
    // with "..".
    EXPECT_EQ(warnings.filter("left out (--copy-any copies it anyway)").size(), 3) << warnings.join(u'\n').toStdString();
    // Both names are checked, the file's own and the link's, as a copy could arrive under either.
    EXPECT_FALSE(QFileInfo::exists(Path("site/shadow"))) << warnings.join(u'\n').toStdString();
    EXPECT_FALSE(QFileInfo::exists(Path("site/shadow.png")));
    // The real picture between the two refused entries is still published.
    EXPECT_EQ(Read("site/a.png"), Read("photos/a.png"));
}

TEST_F(PublishCheck, PicturesThatBrowsersDoNotShowAreNamed)
{
    // The length is given because the bytes contain NULs, at which a plain literal would end. 0x18
    // is 24, the size of the whole box. The literal is split after \x18 because the f that follows
    // would be read as another hex digit.
    Write("photos/phone.heic", QByteArray("\0\0\0\x18" "ftypheic\0\0\0\0mif1heic", 24));
    // The smallest TIFF start: the little-endian mark, then 8 as the offset of the first
    // directory.
    Write("photos/scan.tif", QByteArray("II*\0\x08\0\0\0", 8));
    // The text begins with BM, the signature of a bitmap, so those two letters alone must not be
    // enough.
    Write("photos/notes.bmp", "BM: notes on the slides, not a picture");
    const QString heic = Path("photos/phone.heic");
    const QString tiff = Path("photos/scan.tif");
    const QString bmp = Path("photos/notes.bmp");
    const QString notShown = QStringLiteral(" picture, which is not shown by common browsers (convert it to JPEG, PNG, "
                                            "WebP or AVIF)");
    // add-slide says so when the picture is added, publish when it is published.
    EXPECT_EQ(Warnings({"add-slide", "p.qtn", heic, tiff, bmp}),
              QStringList({"quiltane: warning: slide 2, image 1: " + heic + " is a HEIF" + notShown,
                           "quiltane: warning: slide 2, image 2: " + tiff + " is a TIFF" + notShown,
                           "quiltane: warning: slide 2, image 3: " + bmp + " is not an image (by its content)"}));
    // The HEIF and TIFF pictures are warned about in the same words as before and without "left
    // out"; just the text file is held back. Joining the lines makes a mismatch easier to read.
    EXPECT_EQ(Warnings({"publish", "p.qtn", "site"}).join(u'\n').toStdString(),
              QStringList({"quiltane: warning: slide 2, image 1: " + heic + " is a HEIF" + notShown,
                           "quiltane: warning: slide 2, image 2: " + tiff + " is a TIFF" + notShown,
                           "quiltane: warning: slide 2, image 3: " + bmp +
                               " is not an image (by its content); left out (--copy-any copies it anyway)"})
                  .join(u'\n')
                  .toStdString());
}

// Pictures of one name go to one place: a warning when they are different
// files, none when the entries name one file in two ways, however often
// each is shown.
TEST_F(PublishCheck, OnlyDifferentFilesOfOneNameAreWarnedAbout)
{
    // Same file name as photos/a.png but another colour, so the two differ in content.
    Picture("other/a.png", Qt::green);
    QDir().mkpath(Path("links"));
    // A second path to the very same file; publishing both entries loses nothing.
    ASSERT_TRUE(QFile::link(Path("photos/a.png"), Path("links/a.png")));
    struct Case {
        const char* second;  // shown after photos/a.png, twice each
        bool warned;
    };
    const Case cases[] = {
        {"links/a.png", false},
        {"other/a.png", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.second);
        QString slides;
        // Gives four slides, two with the first file and then two with the second. b.jpg is on all
        // of them, so a warning about mere repetition would show as well.
        for (const QString& entry : {QStringLiteral("photos/a.png"), QString::fromUtf8(c.second)})
            for (int i = 0; i < 2; ++i)
                slides += "{\"m_Layout\": 15, \"m_Images\": [\"" + entry + "\", \"photos/b.jpg\"]}, ";
        // Takes off the last comma and space, which JSON does not allow before the closing
        // bracket.
        slides.chop(2);
        Write("names.json", "{\"m_Slides\": [" + slides.toUtf8() + "]}");
        // Each case imports into a project that does not exist yet, so nothing of the previous
        // case remains.
        QFile::remove(Path("names.qtn"));
        Ok({"import", "names.json", "names.qtn"});
        QDir(Path("site")).removeRecursively();
        const QStringList warnings = Warnings({"publish", "names.qtn", "site"});
        if (c.warned) {
            // Four slides lead to one warning: it is given per clash of names and not per slide.
            ASSERT_EQ(warnings.size(), 1) << warnings.join(u'\n').toStdString();
            EXPECT_EQ(warnings[0], QStringLiteral("quiltane: warning: %1 (slide 1, image 1; slide 2, image 1) and %2 "
                                                  "(slide 4, image 1) are both published as %3 (same file name): "
                                                  "only the second stays, so slide 1, image 1; slide 2, image 1 "
                                                  "shows the wrong picture")
                                       .arg(Path("photos/a.png"), Path("other/a.png"), Path("site/a.png")));
            // The later file has replaced the earlier one, as the warning says.
            EXPECT_EQ(Read("site/a.png"), Read("other/a.png"));
        } else {
            EXPECT_EQ(warnings, QStringList());
            EXPECT_EQ(Read("site/a.png"), Read("photos/a.png"));
        }
    }
}

TEST_F(PublishCheck, WarningsNameTheObjectAndTheSlideOnAPageOfSeveral)
{
    // Object 1: a slide without images, then one with more than its layout shows.
    Ok({"add", "p.qtn"});
    Write("two.json", R"({"m_Slides": [{"m_Layout": 8}, {"m_Layout": 15, "m_Images": ["photos/b.jpg", "",
        "photos/a.png", "photos/a.png"]}]})");
    // Goes into the second object, so object 0 keeps the slide from SetUp and both have pictures
    // to warn about.
    Ok({"import", "two.json", "p.qtn", "--object", "1"});
    const QStringList warnings = Warnings({"publish", "p.qtn", "site", "--shared", "media/"});
    // Objects are counted from 0, slides and images from 1. %4 and %5 appear more than once, and
    // each appearance is filled in by the one call.
    const QString misplaced = QStringLiteral("quiltane: warning: object %1, slide %2, image %3: the page addresses "
                                             "media/%4, which is %5/site/media/%4, but the file is written to "
                                             "%5/site/%4");
    // Warnings come in page order: object, slide, image. The slide without images gives none but
    // is still counted, so the pictures of object 1 are on slide 2.
    EXPECT_EQ(warnings,
              QStringList({misplaced.arg("0", "1", "1", "a.png", m_dir.path()),
                           misplaced.arg("0", "1", "2", "b.jpg", m_dir.path()),
                           misplaced.arg("1", "2", "1", "b.jpg", m_dir.path()),
                           "quiltane: warning: object 1, slide 2, image 2: empty image entry: nothing is copied and "
                           "the page shows no picture",
                           misplaced.arg("1", "2", "3", "a.png", m_dir.path())}));
    // The fourth image is past what circles show: copied, but not addressed.
}

TEST_F(PublishCheck, FailuresNameTheSystemsReason)
{
    // A plain file used as a parent folder makes the system answer "Not a directory", the reason
    // the message has to carry.
    Write("blocker", "a file where a folder should be");
    const DriverOutcome out = Quiltane({"publish", "p.qtn", "blocker/site"});
    EXPECT_EQ(out.exit, 1);
    EXPECT_TRUE(out.err.contains("blocker/site: cannot create the folder: Not a directory")) << out.err.toStdString();

    // A folder that cannot be made fails the publish, which writes nothing.
    Write("site/images", "a file where the images' folder should be");
    // ExpectFailure also demands empty standard output and a single line on standard error.
    ExpectFailure({"publish", "p.qtn", "site", "--folder", "png|images"},
                  QStringLiteral("quiltane: %1: the folder %2 could not be made (Not a directory); nothing was "
                                 "published")
                      .arg(Path("site/images/a.png"), Path("site/images")));
    // b.jpg needs no sub-folder and could have been copied, but it must not remain when the
    // publish fails.
    EXPECT_EQ(QDir(Path("site")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({"images"}));
    EXPECT_EQ(Read("site/images"), "a file where the images' folder should be");

    // A missing picture is no failure of writing: a warning, as before.
    ASSERT_TRUE(QFile::remove(Path("photos/a.png")));
    // Published into a folder not used before, so the file blocking site/images plays no part.
    const QStringList warnings = Warnings({"publish", "p.qtn", "site2", "--folder", "png|images"});
    ASSERT_EQ(warnings.size(), 1) << warnings.join(u'\n').toStdString();
    // This message counts image and object from 0, unlike the warnings that say slide 1, image 1.
    EXPECT_EQ(warnings[0], QStringLiteral("quiltane: warning: %1: image 0 of object 0 did not arrive at %2 (no such "
                                          "file)")
                               .arg(Path("photos/a.png"), Path("site2/images/a.png")));
    // The missing picture does not keep the other one from being published.
    EXPECT_EQ(Read("site2/b.jpg"), Read("photos/b.jpg"));
}

TEST_F(PublishCheck, ThePageFitsTheWindowUnlessFixedAndTakesATitle)
{
    // The object stands away from the corner, so a page that ignored its position would be noticed
    // below.
    Ok({"place", "p.qtn", "--size", "500x300", "--at", "40,30"});
    // The title holds characters that have a meaning in HTML and must arrive escaped.
    Ok({"publish", "p.qtn", "site", "--title", "Summer & <sea>"});
    const QByteArray page = Read("site/index.html");
    // Matched as one piece, so the order of the three lines and their CRLF endings are checked
    // along with the text.
    EXPECT_TRUE(page.contains("<meta charset=\"utf-8\">\r\n<meta name=\"viewport\" content=\"width=device-width, "
                              "initial-scale=1\">\r\n<title>Summer &amp; &lt;sea&gt;</title>\r\n"));
    // The page area is the objects' bounding box, shifted to its corner.
    EXPECT_TRUE(page.contains("#quiltane-page\r\n{\r\n   position: relative;\r\n   margin: 0 auto;\r\n   max-width: "
                              "100%;\r\n   width: 500px;\r\n   height: 300px;\r\n}"));
    // The object keeps its own offset of 40, 30 and the area around it is moved back by the same
    // amount, so its corner lands at 0, 0.
    EXPECT_TRUE(page.contains("   transform: translate(-40px, -30px);\r\n"));
    EXPECT_TRUE(page.contains("<div id=\"quiltane-page\">\r\n<div id=\"quiltane-page-area\">\r\n<div style=\"position: "
                              "absolute; left: 40px; top: 30px; width: 500px; height: 300px;\">"));
    EXPECT_TRUE(page.contains("var width = 500, height = 300;"));

    Ok({"publish", "p.qtn", "fixed", "--fixed"});
    const QByteArray fixed = Read("fixed/index.html");
    EXPECT_TRUE(fixed.contains("<title>p</title>"));  // the project's name
    // With --fixed neither the wrapper nor its styles are written, so the object stays at 40, 30
    // without any shift.
    EXPECT_FALSE(fixed.contains("quiltane-page"));
    EXPECT_TRUE(fixed.contains("<div style=\"position: absolute; left: 40px; top: 30px; width: 500px; height: 300px;\">"));
}

TEST_F(PublishCheck, CleanRemovesOnlyWhatThePreviousPublishWroteAndThisOneDidNot)
{
    Ok({"publish", "p.qtn", "site", "--folder", "png|old", "--folder", "js|js"});
    // Sorted because this test is about which files are listed; their order has its own test.
    QStringList listed = ListedNames("site/.index.html.files");
    listed.sort();
    EXPECT_EQ(listed, QStringList({"b.jpg", "index.html", "jquery-1.12.4.min.js", "js/anime.min.js",
                                   "js/imagesloaded.pkgd.min.js", "js/quiltane.js", "old/a.png"}));
    // The user's file lies inside a folder that publishing made, so cleaning must go by single
    // files and not by folder.
    Write("site/old/mine.png", "the user's own file");
    Write("site/notes.txt", "the user's own file");

    // This publish also writes a new list, which no longer names old/a.png or the scripts in js.
    // That is why they survive the cleaning below.
    Ok({"publish", "p.qtn", "site", "--folder", "png|new"});  // without --clean, nothing goes
    EXPECT_TRUE(QFile::exists(Path("site/old/a.png")));
    EXPECT_TRUE(QFile::exists(Path("site/js/quiltane.js")));

    // Cleaning compares the list of the publish just before with what is written now: new/a.png is
    // in the old list and not written again, so it goes.
    Ok({"publish", "p.qtn", "site", "--folder", "png|newest", "--clean"});
    EXPECT_FALSE(QFile::exists(Path("site/new/a.png")));  // the previous publish's
    EXPECT_TRUE(QFile::exists(Path("site/old/a.png")));   // not in the previous list
    EXPECT_TRUE(QFile::exists(Path("site/js/quiltane.js")));
    EXPECT_EQ(Read("site/newest/a.png"), Read("photos/a.png"));
    // Named in the previous list as well, but written again by this publish, so it stays.
    EXPECT_EQ(Read("site/b.jpg"), Read("photos/b.jpg"));
    EXPECT_EQ(Read("site/old/mine.png"), "the user's own file");
    EXPECT_EQ(Read("site/notes.txt"), "the user's own file");
    EXPECT_TRUE(QFileInfo(Path("site/new")).isDir());  // folders stay

    // A list names only what publishing wrote; a file elsewhere stays.
    Write("keep.txt", "outside");
    // A list made by hand with matching sizes and hashes. "../keep.txt" counts from site and so
    // leads to a file beside it, outside the output folder.
    Write("site/.index.html.files", List({{"../keep.txt", "outside"}, {"notes.txt", "the user's own file"}}));
    EXPECT_EQ(Warnings({"publish", "p.qtn", "site", "--folder", "png|newest", "--clean"}),
              QStringList(QStringLiteral("quiltane: warning: %1: listed by the previous publish, but outside the "
                                         "output folder and the publish root; left in place")
                              .arg(Path("keep.txt"))));
    // The content matches its entry, so it was the place alone that saved this file.
    EXPECT_EQ(Read("keep.txt"), "outside");
    // Inside the output folder, listed with matching content and not written this time: the file
    // is removed, so the list decides and not who made the file.
    EXPECT_FALSE(QFile::exists(Path("site/notes.txt")));

    // Each page keeps its own list.
    Ok({"publish", "p.qtn", "site", "--page", "other.html", "--clean"});
    // The previous list of index.html names this picture, but cleaning for other.html does not act
    // on that list.
    EXPECT_TRUE(QFile::exists(Path("site/newest/a.png")));
    EXPECT_TRUE(QFile::exists(Path("site/index.html")));
}

TEST_F(PublishCheck, PicturesAreToldFromOtherFilesByTheirContent)
{
    // Lengths are given wherever the bytes contain NULs. The bitmap describes one pixel of 24
    // bits: 14 bytes of file header and 40 of info header put the pixels at 54, or 0x36, and one
    // row padded to 4 bytes makes 58, or 0x3a. Near misses stand beside real pictures: the text
    // starting with BMW, and MM without the rest of a TIFF header.
    const std::pair<QByteArray, bool> cases[] = {
        {QByteArray("GIF89a\x01\x00\x01\x00", 10), true},
        {QByteArray("RIFF\x10\0\0\0WEBPVP8 ", 16), true},
        // A whole bitmap header: file header and 40-byte info header.
        {QByteArray("BM\x3a\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\1\0\0\0\1\0\0\0\1\0\x18\0\0\0\0\0"
                    "\4\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\xff\0",
                    58),
         true},
        {"BMW owners' club: minutes of the meeting", false},
        {QByteArray("\0\0\1\0\1\0", 6), true},  // an icon
        {QByteArray("MM\0*\0\0\0\x08", 8), true},
        {QByteArray("\0\0\0\x1c" "ftypavif", 12), true},
        {QByteArray("\0\0\0\x18" "ftypheic\0\0\0\0mif1heic", 24), true},  // a picture, if not for browsers
        {"<!-- drawn by hand -->\n<SVG viewBox=\"0 0 1 1\"></SVG>", true},
        {"%PDF-1.7", false},
        {"PK\x03\x04", false},
        {"", false},
        {"MM", false},
        {"<html><body>no picture</body></html>", false},
    };
    for (const auto& [bytes, picture] : cases) {
        // The file has no extension, so the content is all there is to judge by; each case
        // overwrites the one before.
        Write("probe", bytes);
        EXPECT_EQ(LooksLikeImage(Path("probe")), picture) << bytes.toStdString();
    }
}
}
