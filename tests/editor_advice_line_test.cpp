// The advice line's texts, and the values it advises about taken from the
// sheet's working slides and style fields.
#include "editor/AdviceLine.h"

#include "editor/StyleValues.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {
TEST(EditorAdviceLine, LineAndToolTip)
{
    struct Case {
        std::vector<std::string> advice;
        const char* line;
        const char* toolTip;
    };
    // No advice gives two empty texts, one piece is shown without a count, and several show the
    // count and the first piece only.
    const Case cases[] = {
        {{}, "", ""},
        {{"slide 1: one"}, "Advice: slide 1: one", "<p style=\"white-space:pre\">slide 1: one</p>"},
        {{"slide 1: one", "slide 2: two", "three"}, "Advice (3): slide 1: one",
         "<p style=\"white-space:pre\">slide 1: one<br>slide 2: two<br>three</p>"},
        // Text from the user's values is never read as markup.
        {{"slide 1, image 2: name \"<b>.png\" & more"}, "Advice: slide 1, image 2: name \"<b>.png\" & more",
         "<p style=\"white-space:pre\">slide 1, image 2: name &quot;&lt;b&gt;.png&quot; &amp; more</p>"},
    };
    // The line is compared with the text as it stands, while the tooltip is rich text and needs
    // "<", "&" and quotes escaped.
    for (const Case& c : cases) {
        EXPECT_EQ(AdviceLineText(c.advice), c.line);
        EXPECT_EQ(AdviceToolTip(c.advice), c.toolTip);
    }
}

// The tooltip lists the first pieces and counts the rest; the line counts
// them all.
TEST(EditorAdviceLine, LongAdviceIsCutInTheToolTip)
{
    // Builds the pieces as they go in, with a raw "<x>" that the tooltip has to escape.
    const auto advice = [](int count) {
        std::vector<std::string> lines;
        for (int i = 1; i <= count; ++i)
            lines.push_back("slide " + std::to_string(i) + ": <x>");
        return lines;
    };
    // Builds the lines expected in the tooltip, already escaped and numbered from 1 like the
    // pieces.
    const auto listed = [](int count) {
        QStringList lines;
        for (int i = 1; i <= count; ++i)
            lines << QStringLiteral("slide %1: &lt;x&gt;").arg(i);
        return lines;
    };
    struct Case {
        int pieces;
        QStringList lines;
    };
    // Exactly at the limit no remainder line appears, and one piece more brings "1 more". The last
    // row fixes the limit itself: 400000 - 399980 leaves 20 listed lines.
    const Case cases[] = {
        {kAdviceToolTipLines, listed(kAdviceToolTipLines)},
        {kAdviceToolTipLines + 1, listed(kAdviceToolTipLines) << QStringLiteral("… and 1 more")},
        {400000, listed(kAdviceToolTipLines) << QStringLiteral("… and 399980 more")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pieces);
        const std::vector<std::string> pieces = advice(c.pieces);
        EXPECT_EQ(AdviceToolTip(pieces),
                  QStringLiteral("<p style=\"white-space:pre\">%1</p>").arg(c.lines.join(QStringLiteral("<br>"))));
        // The line's count covers the pieces that the tooltip leaves out.
        EXPECT_EQ(AdviceLineText(pieces), QStringLiteral("Advice (%1): slide 1: <x>").arg(c.pieces));
    }
}

TEST(EditorAdviceLine, ValuesComeFromTheSlidesAndTheStyleFields)
{
    CLayoutList slides;
    CLayoutItem slide;
    slide.m_Title = u"T";
    slide.m_Description = u"D";
    slide.m_Url = u"u.html";
    slide.m_Images.Add(u"/p/a.jpg|note");
    slides.Add(slide);
    CStyleFields fields;
    fields.m_ButtonText = u"Go";
    // Only the low three bytes are the colour, so the value expected below is 0x112233.
    fields.m_TextColor = 0xFF112233;  // the top byte is never written out
    fields.m_TitleBackgroundColor = RGB(1, 2, 3);
    fields.m_TitleBackgroundAlpha = 77;
    const AdviceValues values = AdviceValuesOf(slides, fields);
    ASSERT_EQ(values.slides.size(), 1u);
    EXPECT_EQ(values.slides[0].title, u"T");
    EXPECT_EQ(values.slides[0].description, u"D");
    EXPECT_EQ(values.slides[0].url, u"u.html");
    // The entry is passed on with its caption; it is not cut at "|" here.
    EXPECT_EQ(values.slides[0].images, std::vector<CString>{CString(u"/p/a.jpg|note")});
    EXPECT_EQ(values.buttonText, u"Go");
    EXPECT_EQ(values.textColor, 0x112233u);
    EXPECT_EQ(values.stripColor, RGB(1, 2, 3));
    EXPECT_EQ(values.stripAlpha, 77);
}

TEST(EditorAdviceLine, TheLabelShowsWhatFitsAndKeepsTheWholeText)
{
    CAdviceLabel label;
    // Qt holds back the resize event of a hidden widget until it is shown, so the label is shown
    // before its size changes.
    label.show();
    const QString text = QStringLiteral("Advice (2): slide 1: the description holds \"<\" at character 2");
    label.SetFullText(text);
    // Measured in the label's own font, so that half of this width is too little for the text
    // whatever font is in use.
    const int whole = label.fontMetrics().horizontalAdvance(text);
    label.resize(whole / 2, 30);
    EXPECT_TRUE(label.text().endsWith(u'…')) << label.text().toStdString();
    EXPECT_LE(label.fontMetrics().horizontalAdvance(label.text()), label.contentsRect().width());
    EXPECT_EQ(label.FullText(), text);
    // The extra 40 pixels leave room for the label's margins. The text must come back whole, which
    // needs the full text kept apart from the shortened one.
    label.resize(whole + 40, 30);
    EXPECT_EQ(label.text(), text);
    EXPECT_LT(label.minimumSizeHint().width(), whole / 2) << "it asks for no width of its own";
}
}
