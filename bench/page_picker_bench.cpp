// The page picker on large sites, offscreen: expanding everything with the
// "*" key on a site of 5,000 pages in 150 folders and closing the picker
// (which stores the last folder expanded, once), against the same with the
// profile written on every expansion, as the picker once did; and closing
// the picker on a site of 150,000 nested folders.
#include "bench/BenchSupport.h"
#include "core/SiteStructure.h"
#include "editor/SelectPageDialog.h"
#include "platform/HostApplication.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {
constexpr int kTopFolders = 50;
constexpr int kSubFolders = 2;
constexpr int kPagesPerFolder = 50;  // 50 × 2 × 50 = 5,000 pages
constexpr int kDeepFolders = 150000;

CString WideSiteText()
{
    std::string text = "<site>";
    int page = 0;
    for (int f = 0; f < kTopFolders; ++f) {
        text += "<folder name=\"Folder " + std::to_string(f) + "\">";
        for (int s = 0; s < kSubFolders; ++s) {
            text += "<folder name=\"Folder " + std::to_string(f) + "." + std::to_string(s) + "\">";
            for (int p = 0; p < kPagesPerFolder; ++p, ++page)
                text += "<page name=\"Page " + std::to_string(page) + "\" url=\"./p" + std::to_string(page) + ".html\"/>";
            text += "</folder>";
        }
        text += "</folder>";
    }
    return CString::FromUtf8(text + "</site>");
}

CString DeepSiteText()
{
    std::u16string text = u"<site>";
    for (int i = 0; i < kDeepFolders; ++i)
        text += u"<folder name=\"f\">";
    return CString(text + u"<page name=\"Bottom\"/></site>");
}

int ExpandedItems(const QTreeWidget& tree)
{
    int expanded = 0;
    QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(&tree));
    for (; *it; ++it)
        expanded += (*it)->isExpanded() ? 1 : 0;
    return expanded;
}

// "*" on the root, the picker closed with Cancel; writeEachExpansion adds
// what the picker did before: the profile written for every item expanded.
void ExpandAllAndClose(benchmark::State& state, bool writeEachExpansion)
{
    CSiteStructure site;
    site.Parse(WideSiteText());
    for (auto _ : state) {
        state.PauseTiming();
        WriteProfileString(u"Settings", u"LastExpanded", CString());
        auto dialog = std::make_unique<CSelectPageDialog>(&site, CString());
        dialog->show();
        QCoreApplication::processEvents();
        auto* tree = dialog->findChild<QTreeWidget*>();
        tree->setFocus();
        tree->setCurrentItem(tree->topLevelItem(0));
        if (writeEachExpansion) {
            QObject::connect(tree, &QTreeWidget::itemExpanded, tree, [](QTreeWidgetItem* item) {
                WriteProfileString(u"Settings", u"LastExpanded", CString::FromQString(item->text(0)));
            });
        }
        state.ResumeTiming();

        QKeyEvent press(QEvent::KeyPress, Qt::Key_Asterisk, Qt::NoModifier, QStringLiteral("*"));
        QApplication::sendEvent(tree, &press);
        QCoreApplication::processEvents();
        dialog->reject();

        state.PauseTiming();
        const int expanded = ExpandedItems(*tree);
        if (expanded < 1 + kTopFolders * (1 + kSubFolders))
            state.SkipWithError(("only " + std::to_string(expanded) + " items expanded").c_str());
        if (GetProfileString(u"Settings", u"LastExpanded", CString()).IsEmpty())
            state.SkipWithError("no LastExpanded stored");
        dialog.reset();
        state.ResumeTiming();
    }
}

void BM_ExpandAll(benchmark::State& state)
{
    ExpandAllAndClose(state, false);
}
BENCHMARK(BM_ExpandAll)->Unit(benchmark::kMillisecond)->Apply(ApplyRepetitions);

void BM_ExpandAllWritingEachExpansion(benchmark::State& state)
{
    ExpandAllAndClose(state, true);
}
BENCHMARK(BM_ExpandAllWritingEachExpansion)->Unit(benchmark::kMillisecond)->Iterations(1)->Apply(ApplyRepetitions);

// Opening and closing the picker on a site nested 150,000 folders deep.
void BM_OpenAndCloseDeepSite(benchmark::State& state)
{
    CSiteStructure site;
    site.Parse(DeepSiteText());
    for (auto _ : state) {
        auto dialog = std::make_unique<CSelectPageDialog>(&site, CString());
        dialog->show();
        QCoreApplication::processEvents();
        dialog->reject();
        dialog.reset();
    }
}
BENCHMARK(BM_OpenAndCloseDeepSite)->Unit(benchmark::kMillisecond)->Apply(ApplyRepetitions);
}

int main(int argc, char** argv)
{
    EditorBenchHost host(argc, argv, u"PagePicker");

    RunTimesReporter reporter;
    if (!RunBenchmarks(argc, argv, reporter))
        return 1;
    const double ours = reporter.Seconds("BM_ExpandAll");
    const double eachWrite = reporter.Seconds("BM_ExpandAllWritingEachExpansion");
    if (ours > 0)
        std::printf("Expand all on 5,000 pages and close: %.3f s (target < 0.3 s)\n", ours);
    if (ours > 0 && eachWrite > 0)
        std::printf("Writing the profile on every expansion instead: %.3f s (%.0fx)\n", eachWrite, eachWrite / ours);
    return 0;
}
