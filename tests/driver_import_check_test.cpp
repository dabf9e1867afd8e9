// Careful input: keys given twice refused, relative image paths taken from
// the JSON file's folder, values no page can use named on import and by
// `check`.
#include "driver_process.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
// Runs the driver on JSON files and projects in the test's folder. Its two helpers divide the
// output of `check` at the mark ": advice: ": Unusable keeps the lines without it, Advice the
// lines with it.
class ImportCheck : public DriverProcess {
protected:
    // check's lines about values no page can use: its advice lines left out.
    static QByteArray Unusable(const QByteArray& out)
    {
        // The split leaves an empty piece after the last newline, which is dropped. Each kept line
        // gets its newline back, so counting newlines counts lines, and an empty result means that
        // no value was reported.
        QByteArray lines;
        for (const QByteArray& line : out.split('\n'))
            if (!line.isEmpty() && !line.contains(": advice: "))
                lines += line + '\n';
        return lines;
    }

    // check's advice lines, without the file and object in front.
    static QStringList Advice(const QByteArray& out)
    {
        QStringList lines;
        // The mark ": advice: " is 10 characters long, so "p.qtn: object 0: advice: slide 1: x"
        // becomes "slide 1: x". Lines without the mark are skipped.
        for (const QString& line : QString::fromUtf8(out).split(u'\n', Qt::SkipEmptyParts))
            if (const qsizetype at = line.indexOf(u": advice: "); at >= 0)
                lines << line.mid(at + 10);
        return lines;
    }
};

TEST_F(ImportCheck, AKeyGivenTwiceIsAnErrorAndNothingIsWritten)
{
    // Each bad file is imported twice: into this existing project, and under a name that has no
    // file yet and must still have none afterwards.
    Ok({"new", "p.qtn"});
    const std::pair<const char*, const char*> cases[] = {
        {R"({"m_Padding": 1, "m_Padding": 2})", "in.json: m_Padding: given twice"},
        {R"({"m_Slides": [{"m_Title": "a"}, {"m_Title": "b", "m_Title": "c"}]})", "in.json: m_Slides[1].m_Title: given twice"},
    };
    for (const auto& [json, reason] : cases) {
        Write("in.json", json);
        ExpectFailure({"import", "in.json", "p.qtn"}, reason, "p.qtn");
        ExpectFailure({"import", "in.json", "new.qtn"}, reason);
        EXPECT_FALSE(QFile::exists(Path("new.qtn")));
    }
}

TEST_F(ImportCheck, RelativeImagesAreTheJsonFilesWhereverTheCommandRuns)
{
    // The entries cover each way a path can be written: relative with a caption after "|",
    // relative upwards, absolute, two web addresses, a Windows drive path and an empty entry.
    Write("data/in.json", R"({"m_Slides": [{"m_Images": ["photos/a.jpg|note", "../b.png", "/abs/c.png",
        "http://example.com/d.jpg", "https://example.com/e.jpg", "C:\\Pictures\\f.jpg", ""]}]})");
    // The command runs in a folder next to data, so a path taken from the working folder would
    // come out as elsewhere/photos/a.jpg and not as data/photos/a.jpg.
    QDir().mkpath(Path("elsewhere"));
    Ok({"import", "../data/in.json", "p.qtn"}, "elsewhere");
    const QJsonArray images = QJsonDocument::fromJson(Ok({"export", "elsewhere/p.qtn"}))
                                  .object().value("m_Slides").toArray()[0].toObject().value("m_Images").toArray();
    // Only the first two entries change. "photos/a.jpg|note" gets the folder of in.json in front
    // and keeps its caption; "../b.png" is resolved from data, which leaves b.png in the test's
    // folder without any "..". The others come back exactly as given.
    EXPECT_EQ(images, QJsonArray({Path("data/photos/a.jpg") + "|note", Path("b.png"), "/abs/c.png",
                                  "http://example.com/d.jpg", "https://example.com/e.jpg", "C:\\Pictures\\f.jpg", ""}));
}

TEST_F(ImportCheck, ValuesNoPageCanUseAreNamedWithWhatThePageDoes)
{
    struct Case {
        const char* json;
        const char* line;  // what import warns and check prints, after the file and object
    };
    // Each case holds one unusable value, so that one warning and one line from `check` are
    // expected. The text is compared as a prefix, which is why some cases stop after the value.
    const Case cases[] = {
        {R"({"m_Slides": [{}, {"m_Layout": 17}]})", "m_Slides[1].m_Layout is 17: the slide shows no images"},
        {R"({"m_Slides": [{"m_Layout": -1}]})", "m_Slides[0].m_Layout is -1: the slide shows no images"},
        {R"({"m_Slides": [{"m_Layout": 0, "m_Columns": 0}]})", "m_Slides[0].m_Columns is 0: the slide shows no images and its stylesheet divides by 0"},
        {R"({"m_Slides": [{"m_Layout": 2, "m_Rows": -3}]})", "m_Slides[0].m_Rows is -3: the slide shows no images"},
        {R"({"m_TitleBackgroundAlpha": 999})", "m_TitleBackgroundAlpha is 999: the caption background shows opaque"},
        {R"({"m_TitleBackgroundAlpha": -1})", "m_TitleBackgroundAlpha is -1"},
        {R"({"m_Interval": -1})", "m_Interval is -1: the page's timer gets a negative period"},
        {R"({"m_Filter": 6})", "m_Filter is 6: the images get no filter"},
        {R"({"m_TextAlign": 4})", "m_TextAlign is 4: the caption is centred"},
        {R"({"m_NavBorderWidth": -2})", "m_NavBorderWidth is -2: the browser drops the arrows' border"},
        {R"({"m_PrevAlignV": 3})", "m_PrevAlignV is 3: the previous arrow gets no vertical place"},
        {R"({"m_Padding": -5})", "m_Padding is -5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Write("in.json", c.json);
        // An unusable value brings a warning and not a refusal: the project is written all the
        // same, and `check` reads it next.
        const QStringList warnings = Warnings({"import", "in.json", "p.qtn"});
        // An assertion and not an expectation, because the next line reads warnings[0], which must
        // exist.
        ASSERT_EQ(warnings.size(), 1) << warnings.join(u'\n').toStdString();
        EXPECT_TRUE(warnings[0].startsWith(QStringLiteral("quiltane: warning: in.json: ") + c.line))
            << warnings[0].toStdString();
        // The value is stored as given: the page does what the warning says.
        const DriverOutcome check = Quiltane({"check", "p.qtn"});
        // Status 1 tells a script that a value is unusable; advice alone leaves the status at 0,
        // as a later test shows.
        EXPECT_EQ(check.exit, 1);
        EXPECT_TRUE(check.out.startsWith(QByteArray("p.qtn: object 0: ") + c.line)) << check.out.toStdString();
        EXPECT_EQ(Unusable(check.out).count('\n'), 1);
    }
}

TEST_F(ImportCheck, UsableValuesPassQuietly)
{
    // Edges of every range, and counts a kind does not use.
    Write("in.json", R"({"m_Interval": 0, "m_TitleBackgroundAlpha": 255, "m_Filter": 5, "m_NextAlignV": 2, "m_NavSize": 0,
        "m_Slides": [{"m_Layout": 16, "m_Columns": 0, "m_Rows": 0}, {"m_Layout": 1, "m_Columns": 1, "m_Rows": 0},
                     {"m_Layout": 0, "m_Columns": 1, "m_Rows": 1}]})");
    // A count is judged only where the layout uses it: m_Columns 0 is reported above for m_Layout
    // 0 but passes here for m_Layout 16, and m_Rows 0 passes for m_Layout 1.
    Ok({"import", "in.json", "p.qtn"});
    EXPECT_EQ(Unusable(Ok({"check", "p.qtn"})), "");
    Ok({"new", "n.qtn"});
    // A new project does get advice about its sample slides, so the filter is needed before the
    // output can be compared with nothing.
    EXPECT_EQ(Unusable(Ok({"check", "n.qtn"})), "");
}

TEST_F(ImportCheck, CheckLooksAtEveryObject)
{
    // Objects are numbered from 0: `new` makes object 0 and `add` makes object 1. The bad value
    // goes into the second one, so a check that stopped after the first object would pass it by.
    Ok({"new", "p.qtn"});
    Ok({"add", "p.qtn"});
    Write("in.json", R"({"m_Interval": -2})");
    EXPECT_EQ(Warnings({"import", "in.json", "p.qtn", "--object", "1"}).size(), 1);
    const DriverOutcome check = Quiltane({"check", "p.qtn"});
    EXPECT_EQ(check.exit, 1);
    EXPECT_EQ(Unusable(check.out), "p.qtn: object 1: m_Interval is -2: the page's timer gets a negative period and the "
                                   "slideshow changes without pause\n");
    ExpectFailure({"check", "missing.qtn"}, "missing.qtn: no such file");
}

// Advice names what will break or weaken the published page, and leaves the
// exit status to the values no page can use.
TEST_F(ImportCheck, CheckAdvisesAboutWhatBreaksOrWeakensThePublishedPage)
{
    // The two files share the name sun.png but differ in colour, hence in content. Slide 1 also
    // lists the first of them twice, and that repeat must bring no advice, since the same picture
    // under the same name loses nothing.
    Picture("photos/a/sun.png");
    Picture("photos/b/sun.png", Qt::blue);
    // The literal is split after \x18 because "f" is a hexadecimal digit: in one piece, the escape
    // would swallow the first letter of "ftyp". 0x18 is 24, the size of the box and of the whole
    // file.
    Write("photos/phone.heic", QByteArray("\0\0\0\x18" "ftypheic\0\0\0\0mif1heic", 24));
    // Black text on an opaque white strip has the highest contrast there is, so no contrast advice
    // joins the list. The title of slide 2 holds only valid references, tags and a comment, and
    // must pass without advice.
    Write("in.json", R"({"m_TextColor": 0, "m_TitleBackgroundColor": 16777215, "m_TitleBackgroundAlpha": 255,
        "m_Slides": [
        {"m_Title": "Sizes", "m_Description": "S<M<L", "m_Url": "https://example.com/say \"hi\"",
         "m_Images": ["photos/a/sun.png", "photos/b/sun.png", "photos/a/sun.png"]},
        {"m_Title": "Fish &amp; chips &#38; <b>more</b> <!-- note -->", "m_Description": "R&D", "m_Url": "#",
         "m_Images": ["photos/phone.heic", "photos/missing.png", "https://example.com/x.png"]}]})");
    Ok({"import", "in.json", "p.qtn"});
    const DriverOutcome check = Quiltane({"check", "p.qtn"});
    EXPECT_EQ(check.exit, 0) << check.err.toStdString();
    EXPECT_EQ(Advice(check.out).join(u'\n').toStdString(),
              QStringList({"slide 1: the description holds \"<\" at character 2, which starts no tag or comment: the "
                           "browser hides or changes the text from there; write &lt; instead",
                           "slide 1: the link address holds a blank at character 24: browsers may end or change the "
                           "link there; write %20 instead",
                           "slide 2: the description holds \"&\" at character 2, which starts no character reference: "
                           "the browser may show another character there; write &amp; instead",
                           "slide 2: the button's link address is \"#\": the button leads back to the page itself",
                           "slide 1, image 2: another picture than slide 1, image 1 is published under the same name "
                           "\"sun.png\": only one of them reaches the page",
                           "slide 2, image 1: " + Path("photos/phone.heic") +
                               " is a HEIF picture, which is not shown by common browsers (convert it to JPEG, PNG, "
                               "WebP or AVIF)",
                           "slide 2, image 2: " + Path("photos/missing.png") +
                               ": no such file: the page shows no picture there"})
                  .join(u'\n')
                  .toStdString());

    // The new object's sample slides and caption strip.
    Ok({"new", "n.qtn"});
    const QStringList sample = Advice(Ok({"check", "n.qtn"}));
    // The count guards the sample as a whole: a change to the sample slides, or a new kind of
    // advice that applies to them, alters it. The lines below look at single entries only.
    EXPECT_EQ(sample.size(), 15) << sample.join(u'\n').toStdString();
    EXPECT_TRUE(sample.contains("slide 7: still the sample text (\"Lorem ipsum\")"));
    EXPECT_TRUE(sample.contains("slide 7: the button's link address is empty: the button leads back to the page itself"));
    // The contrast follows the usual formula on relative luminance: white is 1 and #7F7F7F about
    // 0.212, so (1 + 0.05) / (0.212 + 0.05) is about 4.0. This line comes after those about the
    // slides.
    EXPECT_EQ(sample.last(), "the caption text #FFFFFF on its strip over a white page (#7F7F7F) has a contrast of "
                             "4.0:1, under the 4.5:1 text needs to be read easily");

    // Advice next to a value no page can use: the status is that value's.
    Write("bad.json", R"({"m_Interval": -1, "m_Slides": [{"m_Title": "a < b"}]})");
    Warnings({"import", "bad.json", "b.qtn"});
    const DriverOutcome both = Quiltane({"check", "b.qtn"});
    // Both kinds of finding are printed for the same object; neither hides the other.
    EXPECT_EQ(both.exit, 1);
    EXPECT_EQ(Unusable(both.out).count('\n'), 1);
    EXPECT_TRUE(Advice(both.out).contains("slide 1: the title holds \"<\" at character 3, which starts no tag or "
                                          "comment: the browser hides or changes the text from there; write &lt; "
                                          "instead"));
}
}
