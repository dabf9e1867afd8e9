// The property editor offscreen on large objects: the sheet opened on
// 100,000 and 400,000 slides (the slides page building its rows), and the
// page picker opened on a site of 100,000 pages in nested folders. Also the
// Style page opening on a new object: the sheet opened and shown (which
// measures the unbuilt Style page), then the Style page chosen and shown
// (which builds its controls and the font list); both at once as the
// process's first, when the fonts are read for the first time; and one
// reading of the font list by itself.
#include "bench/BenchSupport.h"
#include "core/CorvaneExtension.h"
#include "core/SiteStructure.h"
#include "editor/FontList.h"
#include "editor/PropertySheet.h"
#include "editor/SelectPageDialog.h"
#include "editor/StylePage.h"

#include <QApplication>
#include <QTabWidget>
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

// A sheet made, filled from object and shown on its first page.
std::unique_ptr<CQuiltaneSheet> ShownSheet(CCorvaneExtension& object)
{
    auto sheet = std::make_unique<CQuiltaneSheet>();
    sheet->CopyIn(object);
    sheet->show();
    QCoreApplication::processEvents();
    return sheet;
}

// The sheet's Style page chosen until it is shown.
void ShowStylePage(CQuiltaneSheet& sheet)
{
    sheet.Pages()->setCurrentWidget(sheet.StylePage());
    QCoreApplication::processEvents();
}

void CloseSheet(std::unique_ptr<CQuiltaneSheet>& sheet)
{
    sheet->reject();
    sheet.reset();
}

// Untimed: the Style page checked for its controls, then the sheet closed.
void CheckStylePageAndClose(benchmark::State& state, std::unique_ptr<CQuiltaneSheet>& sheet)
{
    state.PauseTiming();
    if (!sheet->StylePage()->Control(0))
        state.SkipWithError("the Style page was not built");
    CloseSheet(sheet);
    state.ResumeTiming();
}

// The process's first sheet made on a new object and shown, then its Style
// page chosen until it is shown: the first reading of the installed fonts
// in the process (opening each font file) included. Registered first, so
// that nothing has read the fonts before it; run alone
// (--benchmark_filter=BM_FirstStylePageOpening) in fresh processes for a
// spread of figures.
void BM_FirstStylePageOpening(benchmark::State& state)
{
    CCorvaneExtension object;
    const int readsBefore = InstalledFontFamiliesReadCount();
    for (auto _ : state) {
        auto sheet = ShownSheet(object);
        ShowStylePage(*sheet);
        CheckStylePageAndClose(state, sheet);
    }
    // How often the installed fonts were read for the one opening.
    state.counters["font_reads"] = InstalledFontFamiliesReadCount() - readsBefore;
}
BENCHMARK(BM_FirstStylePageOpening)->Iterations(1)->Unit(benchmark::kMillisecond);

// The sheet made, filled from the object and shown, until its first page
// has its rows.
void BM_OpenSheet(benchmark::State& state)
{
    const int slides = int(state.range(0));
    CCorvaneExtension object;
    FillSlides(object, slides);
    for (auto _ : state) {
        auto sheet = ShownSheet(object);
        state.PauseTiming();
        auto* list = sheet->findChild<QTreeWidget*>(QStringLiteral("slideList"));
        if (!list || list->topLevelItemCount() != slides)
            state.SkipWithError("the slides page did not show every slide");
        CloseSheet(sheet);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenSheet)->Arg(100000)->Arg(400000)->Unit(benchmark::kMillisecond)->Iterations(1)->Apply(ApplyRepetitions);

// The sheet made, filled from a new object and shown on its first page.
void BM_OpenSheetOnNewObject(benchmark::State& state)
{
    CCorvaneExtension object;
    for (auto _ : state) {
        auto sheet = ShownSheet(object);
        state.PauseTiming();
        CloseSheet(sheet);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenSheetOnNewObject)->Unit(benchmark::kMillisecond)->Apply(ApplyRepetitions);

// The open sheet's Style page chosen until it is shown with its controls.
void BM_ShowStylePage(benchmark::State& state)
{
    CCorvaneExtension object;
    for (auto _ : state) {
        state.PauseTiming();
        auto sheet = ShownSheet(object);
        state.ResumeTiming();
        ShowStylePage(*sheet);
        CheckStylePageAndClose(state, sheet);
    }
}
BENCHMARK(BM_ShowStylePage)->Unit(benchmark::kMillisecond)->Apply(ApplyRepetitions);

// The Style page's font list read from the installed fonts (after the
// first reading of the process).
void BM_ReadFontList(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(BuildFontList(InstalledFontFamilies()));
}
BENCHMARK(BM_ReadFontList)->Unit(benchmark::kMillisecond)->Apply(ApplyRepetitions);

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
    const double sheetNew = reporter.Seconds("BM_OpenSheetOnNewObject");
    const double stylePage = reporter.Seconds("BM_ShowStylePage");
    const double firstStylePage = reporter.Seconds("BM_FirstStylePageOpening");
    const double fontList = reporter.Seconds("BM_ReadFontList");
    if (sheet100k > 0)
        std::printf("Sheet on 100,000 slides: %.3f s (target < 0.5 s)\n", sheet100k);
    if (sheet400k > 0)
        std::printf("Sheet on 400,000 slides: %.3f s (target < 2 s)\n", sheet400k);
    if (picker > 0)
        std::printf("Page picker on 100,000 nested pages: %.3f s (target < 0.1 s)\n", picker);
    if (sheetNew > 0 && stylePage > 0)
        std::printf("Style page opening: sheet on a new object %.1f ms, then the Style page %.1f ms\n",
                    sheetNew * 1000, stylePage * 1000);
    if (firstStylePage > 0)
        std::printf("First Style page opening of the process: %.1f ms\n", firstStylePage * 1000);
    if (fontList > 0)
        std::printf("Font list read: %.1f ms\n", fontList * 1000);
    return 0;
}
