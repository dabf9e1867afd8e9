// The property editor offscreen on large objects: the sheet opened on
// 100,000 and 400,000 slides (the slides page building its rows), and the
// page picker opened on a site of 100,000 pages in nested folders.
#include "bench/BenchSupport.h"
#include "core/CorvaneExtension.h"
#include "core/SiteStructure.h"
#include "editor/PropertySheet.h"
#include "editor/SelectPageDialog.h"

#include <QApplication>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {
constexpr int kNestedPages = 100000;
constexpr int kPagesPerFolder = 10;  // each folder holds ten pages and the next folder

void FillSlides(CCorvaneExtension& object, int count)
{
    CLayoutItem slide;
    slide.m_Layout = 3;
    slide.m_Title = u"A title";
    slide.m_Description = u"A description\r\nof two lines";
    slide.m_Images.Add(u"/photos/a.jpg");
    object.m_Slides.RemoveAll();
    for (int i = 0; i < count; ++i)
        object.m_Slides.Add(slide);
}

// The sheet made, filled from the object and shown, until its first page
// has its rows.
void BM_OpenSheet(benchmark::State& state)
{
    const int slides = int(state.range(0));
    CCorvaneExtension object;
    FillSlides(object, slides);
    for (auto _ : state) {
        auto sheet = std::make_unique<CQuiltaneSheet>();
        sheet->CopyIn(object);
        sheet->show();
        QCoreApplication::processEvents();
        state.PauseTiming();
        auto* list = sheet->findChild<QTreeWidget*>(QStringLiteral("slideList"));
        if (!list || list->topLevelItemCount() != slides)
            state.SkipWithError("the slides page did not show every slide");
        sheet->reject();
        sheet.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenSheet)->Arg(100000)->Arg(400000)->Unit(benchmark::kMillisecond)->Iterations(1)->Apply(ApplyRepetitions);

CString NestedSiteText()
{
    std::string text = "<site>";
    int folders = 0;
    for (int page = 0; page < kNestedPages; ++page) {
        if (page % kPagesPerFolder == 0) {
            text += "<folder name=\"Folder " + std::to_string(folders++) + "\">";
        }
        text += "<page name=\"Page " + std::to_string(page) + "\" url=\"./p" + std::to_string(page) + ".html\"/>";
    }
    for (int i = 0; i < folders; ++i)
        text += "</folder>";
    return CString::FromUtf8(text + "</site>");
}

// The picker made and shown on the nested site, nothing chosen yet.
void BM_OpenPagePicker(benchmark::State& state)
{
    CSiteStructure site;
    site.Parse(NestedSiteText());
    for (auto _ : state) {
        auto dialog = std::make_unique<CSelectPageDialog>(&site, CString());
        dialog->show();
        QCoreApplication::processEvents();
        state.PauseTiming();
        dialog->reject();
        dialog.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenPagePicker)->Unit(benchmark::kMillisecond)->Apply(ApplyRepetitions);
}  // namespace

int main(int argc, char** argv)
{
    EditorBenchHost host(argc, argv, u"Editor");

    RunTimesReporter reporter;
    if (!RunBenchmarks(argc, argv, reporter))
        return 1;
    const double sheet100k = reporter.Seconds("BM_OpenSheet/100000");
    const double sheet400k = reporter.Seconds("BM_OpenSheet/400000");
    const double picker = reporter.Seconds("BM_OpenPagePicker");
    if (sheet100k > 0)
        std::printf("Sheet on 100,000 slides: %.3f s (target < 0.5 s)\n", sheet100k);
    if (sheet400k > 0)
        std::printf("Sheet on 400,000 slides: %.3f s (target < 2 s)\n", sheet400k);
    if (picker > 0)
        std::printf("Page picker on 100,000 nested pages: %.3f s (target < 0.1 s)\n", picker);
    return 0;
}
