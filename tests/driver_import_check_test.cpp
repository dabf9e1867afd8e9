// Careful input: keys given twice refused, relative image paths taken from
// the JSON file's folder, values no page can use named on import and by
// `check`.
#include "driver_process.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
class ImportCheck : public DriverProcess {};

TEST_F(ImportCheck, AKeyGivenTwiceIsAnErrorAndNothingIsWritten)
{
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
    Write("data/in.json", R"({"m_Slides": [{"m_Images": ["photos/a.jpg|note", "../b.png", "/abs/c.png",
        "http://example.com/d.jpg", "https://example.com/e.jpg", "C:\\Pictures\\f.jpg", ""]}]})");
    QDir().mkpath(Path("elsewhere"));
    Ok({"import", "../data/in.json", "p.qtn"}, "elsewhere");
    const QJsonArray images = QJsonDocument::fromJson(Ok({"export", "elsewhere/p.qtn"}))
                                  .object().value("m_Slides").toArray()[0].toObject().value("m_Images").toArray();
    EXPECT_EQ(images, QJsonArray({Path("data/photos/a.jpg") + "|note", Path("b.png"), "/abs/c.png",
                                  "http://example.com/d.jpg", "https://example.com/e.jpg", "C:\\Pictures\\f.jpg", ""}));
}

TEST_F(ImportCheck, ValuesNoPageCanUseAreNamedWithWhatThePageDoes)
{
    struct Case {
        const char* json;
        const char* line;  // what import warns and check prints, after the file and object
    };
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
        const QStringList warnings = Warnings({"import", "in.json", "p.qtn"});
        ASSERT_EQ(warnings.size(), 1) << warnings.join(u'\n').toStdString();
        EXPECT_TRUE(warnings[0].startsWith(QStringLiteral("quiltane: warning: in.json: ") + c.line))
            << warnings[0].toStdString();
        // The value is stored as given: the page does what the warning says.
        const DriverOutcome check = Quiltane({"check", "p.qtn"});
        EXPECT_EQ(check.exit, 1);
        EXPECT_TRUE(check.out.startsWith(QByteArray("p.qtn: object 0: ") + c.line)) << check.out.toStdString();
        EXPECT_EQ(check.out.count('\n'), 1);
    }
}

TEST_F(ImportCheck, UsableValuesPassQuietly)
{
    // Edges of every range, and counts a kind does not use.
    Write("in.json", R"({"m_Interval": 0, "m_TitleBackgroundAlpha": 255, "m_Filter": 5, "m_NextAlignV": 2, "m_NavSize": 0,
        "m_Slides": [{"m_Layout": 16, "m_Columns": 0, "m_Rows": 0}, {"m_Layout": 1, "m_Columns": 1, "m_Rows": 0},
                     {"m_Layout": 0, "m_Columns": 1, "m_Rows": 1}]})");
    Ok({"import", "in.json", "p.qtn"});
    EXPECT_EQ(Ok({"check", "p.qtn"}), "");
    Ok({"new", "n.qtn"});
    EXPECT_EQ(Ok({"check", "n.qtn"}), "");
}

TEST_F(ImportCheck, CheckLooksAtEveryObject)
{
    Ok({"new", "p.qtn"});
    Ok({"add", "p.qtn"});
    Write("in.json", R"({"m_Interval": -2})");
    EXPECT_EQ(Warnings({"import", "in.json", "p.qtn", "--object", "1"}).size(), 1);
    const DriverOutcome check = Quiltane({"check", "p.qtn"});
    EXPECT_EQ(check.exit, 1);
    EXPECT_EQ(check.out, "p.qtn: object 1: m_Interval is -2: the page's timer gets a negative period and the "
                         "slideshow changes without pause\n");
    ExpectFailure({"check", "missing.qtn"}, "missing.qtn: no such file");
}
}
