// Site structure: what the host pays for a generated site text of 100,000
// pages in 1,000 folders (about 5 MB): Parse into a new structure and its
// destruction against pugixml parsing the same text as UTF-8 into a new
// document and destroying it, warm and fresh (see MemoryState); Parse over
// an existing tree (a repeated SetSiteStructure) against pugixml's parse
// into an existing document, warm; and FindItemByName of the last page.
// The closing lines give the ratios.
#include "bench/BenchSupport.h"
#include "core/SiteStructure.h"

#include <benchmark/benchmark.h>
#ifdef QUILTANE_HAVE_PUGIXML
#include <pugixml.hpp>
#endif

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {
constexpr int kFolders = 1000;
constexpr int kPagesPerFolder = 100;

std::string MakeSiteText()
{
    std::string text = "<site name=\"Benchmark site\">\n";
    int page = 0;
    for (int f = 0; f < kFolders; ++f) {
        const std::string folder = std::to_string(f);
        text += "<folder name=\"Folder " + folder + "\">\n";
        for (int p = 0; p < kPagesPerFolder; ++p, ++page) {
            const std::string n = std::to_string(page);
            text += "  <page name=\"Page " + n + "\" url=\"f" + folder + "/p" + n + ".html\"/>\n";
        }
        text += "</folder>\n";
    }
    text += "</site>\n";
    return text;
}

const std::string& SiteUtf8()
{
    static const std::string text = MakeSiteText();
    return text;
}

const CString& SiteText()
{
    static const CString text = CString::FromUtf8(SiteUtf8());
    return text;
}

// Repeated runs, compared by their medians: the machine may be busy.
void Settings(benchmark::internal::Benchmark* b)
{
    b->Unit(benchmark::kMillisecond)->UseRealTime();
    ApplyRepetitions(b);
}

// Parse into a new structure, then destroy it, as the host's object does
// over its life.
void BM_Parse(benchmark::State& state, MemoryState memory)
{
    const CString& text = SiteText();
    UseMemoryState(memory);
    for (auto _ : state) {
        auto site = std::make_unique<CSiteStructure>();
        site->Parse(text);
        benchmark::DoNotOptimize(site->GetRoot().FirstChild());
        site.reset();
    }
    CSiteStructure check;
    check.Parse(text);
    if (check.GetRoot().ChildCount() != kFolders)
        state.SkipWithError("wrong tree");
    state.SetBytesProcessed(std::int64_t(state.iterations() * SiteUtf8().size()));
    state.counters["text_MB"] = double(SiteUtf8().size()) / 1e6;
}

// Parse over an equal tree, as a repeated SetSiteStructure does: the time
// includes destroying the previous tree.
void BM_Reparse(benchmark::State& state, MemoryState memory)
{
    const CString& text = SiteText();
    UseMemoryState(memory);
    CSiteStructure site;
    site.Parse(text);
    for (auto _ : state) {
        site.Parse(text);
        benchmark::DoNotOptimize(site.GetRoot().FirstChild());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * SiteUtf8().size()));
}

#ifdef QUILTANE_HAVE_PUGIXML
void BM_PugixmlParse(benchmark::State& state, MemoryState memory)
{
    const std::string& text = SiteUtf8();
    UseMemoryState(memory);
    for (auto _ : state) {
        auto document = std::make_unique<pugi::xml_document>();
        const pugi::xml_parse_result result = document->load_buffer(text.data(), text.size());
        if (!result) {
            state.SkipWithError(result.description());
            break;
        }
        benchmark::DoNotOptimize(document->first_child().internal_object());
        document.reset();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * text.size()));
}

// Loading into a document that holds the same tree: pugixml frees the old
// tree first, as Parse over an existing tree replaces it.
void BM_PugixmlReparse(benchmark::State& state, MemoryState memory)
{
    const std::string& text = SiteUtf8();
    UseMemoryState(memory);
    pugi::xml_document document;
    document.load_buffer(text.data(), text.size());
    for (auto _ : state) {
        const pugi::xml_parse_result result = document.load_buffer(text.data(), text.size());
        if (!result) {
            state.SkipWithError(result.description());
            break;
        }
        benchmark::DoNotOptimize(document.first_child().internal_object());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * text.size()));
}
BENCHMARK_CAPTURE(BM_PugixmlParse, warm, MemoryState::Warm)->Apply(Settings);
BENCHMARK_CAPTURE(BM_PugixmlParse, fresh, MemoryState::Fresh)->Apply(Settings);
BENCHMARK_CAPTURE(BM_PugixmlReparse, warm, MemoryState::Warm)->Apply(Settings);
#endif

void BM_FindLastPage(benchmark::State& state)
{
    CSiteStructure site;
    site.Parse(SiteText());
    const CString last = CString::FromUtf8("PAGE " + std::to_string(kFolders * kPagesPerFolder - 1));
    for (auto _ : state) {
        CSiteItem* item = site.FindItemByName(last);
        if (!item) {
            state.SkipWithError("last page not found");
            break;
        }
        benchmark::DoNotOptimize(item);
    }
}

BENCHMARK_CAPTURE(BM_Parse, warm, MemoryState::Warm)->Apply(Settings);
BENCHMARK_CAPTURE(BM_Parse, fresh, MemoryState::Fresh)->Apply(Settings);
BENCHMARK_CAPTURE(BM_Reparse, warm, MemoryState::Warm)->Apply(Settings);
BENCHMARK(BM_FindLastPage)->Apply(Settings);

}

int main(int argc, char** argv)
{
    BenchHost host(argc, argv);
    RunTimesReporter reporter;
    if (!RunBenchmarks(argc, argv, reporter))
        return 1;
    const auto ratio = [&reporter](const char* ours, const char* theirs, const char* what) {
        const double a = reporter.Seconds(ours);
        const double b = reporter.Seconds(theirs);
        if (a > 0 && b > 0)
            std::printf("%s: %.2fx\n", what, a / b);
    };
    ratio("BM_Parse/warm", "BM_PugixmlParse/warm", "Parse and destroy / pugixml's, warm (target <= 1x)");
    ratio("BM_Parse/fresh", "BM_PugixmlParse/fresh", "Parse and destroy / pugixml's, fresh");
    ratio("BM_Reparse/warm", "BM_PugixmlReparse/warm", "Parse over an existing tree / pugixml's, warm (target <= 1.2x)");
    return 0;
}
