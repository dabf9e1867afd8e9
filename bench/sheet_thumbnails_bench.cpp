// Opening the property sheet on 200 slides, offscreen: with a picture of
// 1600 x 1200 pixels for every slide against the same slides without
// pictures (the thumbnails are read off the interface thread, so opening
// must not wait for them), and the time until every thumbnail has arrived;
// also one picture shown by 100,000 slides, until it is on every row.
#include "bench/BenchSupport.h"
#include "core/CorvaneExtension.h"
#include "editor/PropertySheet.h"
#include "editor/SlidesPage.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {
// Measures how long the property sheet takes to open and how long its thumbnails take to appear.
// The pictures are generated once into a temporary folder, slides refer to them by path, and each
// pass builds a new sheet from the same object. The opening benchmark stops after one round of
// event processing, while the other two keep running events until the icons in the slide list have
// a visible pixel. The main function prints the times and enforces no target.
constexpr int kSlides = 200;

const QTemporaryDir& Pictures()
{
    static QTemporaryDir folder;
    static bool made = false;
    // The files are written on the first call only; the static folder keeps them until the program
    // exits, when QTemporaryDir removes them.
    if (!made) {
        made = true;
        for (int i = 0; i < kSlides; ++i) {
            QImage picture(1600, 1200, QImage::Format_RGB32);
            // Spreads the hues over the slides: i = 100 gives 180 and i = 199 gives 358, within
            // the 0 to 359 that fromHsv accepts.
            picture.fill(QColor::fromHsv(i * 360 / kSlides, 160, 220));
            // The temporary painter is destroyed at the end of this statement, so painting has
            // finished before the picture is saved.
            QPainter(&picture).drawText(picture.rect(), Qt::AlignCenter, QString::number(i));
            picture.save(QDir(folder.path()).filePath(QStringLiteral("p%1.jpg").arg(i)), "JPG", 85);
        }
    }
    return folder;
}

void Fill(CCorvaneExtension& object, bool withPictures)
{
    object.m_Slides.SetSize(kSlides);
    for (int i = 0; i < kSlides; ++i) {
        CLayoutItem slide;
        if (withPictures)
            slide.m_Images.Add(CString::FromQString(QDir(Pictures().path()).filePath(QStringLiteral("p%1.jpg").arg(i))));
        object.m_Slides[i] = slide;
    }
}

void BM_OpenSheet(benchmark::State& state)
{
    CCorvaneExtension object;
    // Argument 0 gives slides without pictures and 1 gives one picture each; main looks the
    // results up as BM_OpenSheet/0 and BM_OpenSheet/1.
    Fill(object, state.range(0) != 0);
    for (auto _ : state) {
        auto sheet = std::make_unique<CQuiltaneSheet>();
        sheet->CopyIn(object);
        sheet->show();
        // Handles what showing the sheet has queued, without looping until the thumbnails are
        // there.
        QApplication::processEvents();
        benchmark::DoNotOptimize(sheet->findChild<QTreeWidget*>("slideList")->topLevelItemCount());
        // Taking the sheet down waits for the readers under way: not part of opening.
        state.PauseTiming();
        sheet.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenSheet)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Apply(ApplyRepetitions);

void BM_AllThumbnailsShown(benchmark::State& state)
{
    CCorvaneExtension object;
    Fill(object, true);
    for (auto _ : state) {
        CQuiltaneSheet sheet;
        sheet.CopyIn(object);
        sheet.show();
        auto* list = sheet.findChild<QTreeWidget*>("slideList");
        // Scans from the top and stops at the first blank row. An empty list would count as fully
        // shown, so the rows must exist by now.
        const auto allShown = [list] {
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                // Blank until the picture has come.
                if (list->topLevelItem(i)->icon(0).pixmap(QSize(32, 32)).toImage().pixelColor(16, 12).alpha() == 0)
                    return false;
            return true;
        };
        // Arrived thumbnails reach the rows through the event loop, so events must run between
        // checks. The sheet is destroyed at the end of each pass with the timer running, so that
        // is counted too.
        while (!allShown())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
}
BENCHMARK(BM_AllThumbnailsShown)->Unit(benchmark::kMillisecond)->Iterations(3)->Apply(ApplyRepetitions);

// One picture shown by 100,000 slides: from opening the sheet until its
// thumbnail is on every row.
constexpr int kSharingSlides = 100000;

bool ShowsPicture(const QTreeWidgetItem* row)
{
    // A 4:3 picture fitted into 32 x 32 measures 32 x 24, which puts (16, 12) at its middle; a
    // fully transparent pixel there means no thumbnail yet.
    return row->icon(0).pixmap(QSize(32, 32)).toImage().pixelColor(16, 12).alpha() != 0;
}

void BM_SharedThumbnailShown(benchmark::State& state)
{
    CCorvaneExtension object;
    CLayoutItem slide;
    slide.m_Images.Add(CString::FromQString(QDir(Pictures().path()).filePath(QStringLiteral("p0.jpg"))));
    object.m_Slides.SetSize(kSharingSlides);
    for (int i = 0; i < kSharingSlides; ++i)
        object.m_Slides[i] = slide;
    for (auto _ : state) {
        CQuiltaneSheet sheet;
        sheet.CopyIn(object);
        sheet.show();
        auto* list = sheet.findChild<QTreeWidget*>("slideList");
        // Only the last row is polled, since checking all 100,000 icons on each round would weigh
        // on the measured time.
        while (!ShowsPicture(list->topLevelItem(kSharingSlides - 1)))
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        state.PauseTiming();
        // Samples rows 0, 997, 1994 and so on up to 99,700, 101 in all, with the timer paused, to
        // confirm that the last row did not get its picture ahead of the others.
        for (int i = 0; i < kSharingSlides; i += 997)
            if (!ShowsPicture(list->topLevelItem(i)))
                state.SkipWithError("a row lacks the thumbnail");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SharedThumbnailShown)->Unit(benchmark::kMillisecond)->Iterations(1)->Apply(ApplyRepetitions);
}  // namespace

int main(int argc, char** argv)
{
    EditorBenchHost host(argc, argv, u"Thumbnails");
    // Makes the pictures before any benchmark starts, so that no measured time includes drawing
    // and saving them. It follows the host because drawing text and showing widgets need the Qt
    // application.
    Pictures();

    RunTimesReporter reporter;
    if (!RunBenchmarks(argc, argv, reporter))
        return 1;
    const double without = reporter.Seconds("BM_OpenSheet/0");
    const double with = reporter.Seconds("BM_OpenSheet/1");
    const double all = reporter.Seconds("BM_AllThumbnailsShown");
    if (without > 0 && with > 0)
        std::printf("Opening the sheet on %d slides: %.1f ms without pictures, %.1f ms with (%.2fx; target < 1.5x)\n",
                    kSlides, without * 1000, with * 1000, with / without);
    if (all > 0)
        std::printf("Every thumbnail shown after %.0f ms\n", all * 1000);
    const double shared = reporter.Seconds("BM_SharedThumbnailShown");
    if (shared > 0)
        std::printf("One picture on %d slides: on every row after %.0f ms\n", kSharingSlides, shared * 1000);
    return 0;
}
