// Publishing a page as a user waits for it: the driver's publish of one
// object with 1,000, 10,000 and 100,000 slides, each slide either text only
// or with five image entries cycling through 78 pictures (the demo's
// number), into a fresh folder each time, warm and fresh (see MemoryState;
// the command runs fresh). Every line reports the time per slide; the
// closing lines give the growth of that time from 10,000 to 100,000 slides
// and the cost of the pictures at 10,000 slides, each in one state.
#include "bench/BenchSupport.h"
#include "core/LayoutKinds.h"
#include "driver/Plugin.h"
#include "driver/Publish.h"
#include "driver/RecordCodec.h"
#include "driver/Session.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
constexpr int kPictures = 78;
constexpr std::size_t kPictureBytes = 48 * 1024;
constexpr int kEntriesPerSlide = 5;
constexpr RECT kRect{0, 0, 900, 560};

enum class Pictures { None, Repeated };

// The pictures, and the output folders below the same folder of our own.
struct Fixture {
    BenchPictures folder{"quiltane-publish-bench", "pictures", kPictures, kPictureBytes, 7,
                         [](int i) { return "picture-" + std::to_string(i) + ".jpg"; }};
    const fs::path& root = folder.root;
    const std::vector<std::string>& pictures = folder.pictures;
    std::unique_ptr<Plugin> plugin = std::make_unique<Plugin>(QStringLiteral(QUILTANE_PLUGIN_PATH));
};

Fixture& Shared()
{
    static Fixture fixture;
    return fixture;
}

void SetField(SlideValues& slide, std::string_view name, RecordField value)
{
    slide.fields[std::size_t(RecordItemIndex(kSlideRecordItems, name))] = std::move(value);
}

// A project of one object with the given slides, made through the plug-in's
// own record so that every other setting is the default.
const Project& MakeProject(int slides, Pictures pictures)
{
    static std::map<std::pair<int, Pictures>, Project> projects;
    Project& project = projects[{slides, pictures}];
    if (!project.objects.empty())
        return project;
    Fixture& fixture = Shared();
    ExtensionObject base = fixture.plugin->CreateObject();
    ObjectValues values = DecodeRecord(StoreRecord(*base));
    values.slides.clear();
    int picture = 0;
    for (int i = 0; i < slides; ++i) {
        const std::string n = std::to_string(i);
        SlideValues slide = DefaultSlideValues();
        SetField(slide, "m_Layout", std::int64_t(i % kLayoutKindCount));
        SetField(slide, "m_Title", CString::FromUtf8("Slide " + n));
        SetField(slide, "m_Description", CString::FromUtf8("Description of slide " + n + " with a few words"));
        SetField(slide, "m_Url", CString(u"#"));
        std::vector<CString> images;
        if (pictures == Pictures::Repeated)
            for (int k = 0; k < kEntriesPerSlide; ++k, picture = (picture + 1) % kPictures)
                images.push_back(CString::FromUtf8(fixture.pictures[std::size_t(picture)]));
        SetField(slide, "m_Images", std::move(images));
        values.slides.push_back(std::move(slide));
    }
    ExtensionObject object = LoadRecordIntoNewObject(*fixture.plugin, EncodeRecord(values), "benchmark");
    project.objects.push_back(MakeProjectObject(*object, kRect));
    return project;
}

void BM_Publish(benchmark::State& state, MemoryState memory)
{
    const int slides = int(state.range(0));
    const auto pictures = Pictures(state.range(1));
    Fixture& fixture = Shared();
    const Project& project = MakeProject(slides, pictures);
    UseMemoryState(memory);
    const fs::path site = fixture.root / "site";
    PublishOptions options;
    options.outDir = QString::fromStdString(site.string());
    options.context.publishFolders = {"jpg|images", "js|js"};
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(site);
        state.ResumeTiming();
        PublishProject(*fixture.plugin, project, QStringLiteral("bench.qtn"), options);
    }
    if (pictures == Pictures::Repeated && !fs::exists(site / "images" / "picture-77.jpg"))
        state.SkipWithError("pictures were not copied");
    std::error_code error;
    state.counters["page_MB"] = double(fs::file_size(site / "index.html", error)) / 1e6;
    // Seconds per slide (shown with a u for microseconds).
    state.counters["per_slide"] = benchmark::Counter(
        double(slides), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void PublishArguments(benchmark::internal::Benchmark* b)
{
    for (const int slides : {1000, 10000, 100000})
        for (const Pictures pictures : {Pictures::None, Pictures::Repeated})
            b->Args({slides, std::int64_t(pictures)});
    b->ArgNames({"slides", "pictures"})->Unit(benchmark::kMillisecond)->UseRealTime();
    ApplyRepetitions(b);
}

BENCHMARK_CAPTURE(BM_Publish, warm, MemoryState::Warm)->Apply(PublishArguments);
BENCHMARK_CAPTURE(BM_Publish, fresh, MemoryState::Fresh)->Apply(PublishArguments);
}

int main(int argc, char** argv)
{
    BenchHost host(argc, argv);
    RunTimesReporter reporter;
    if (!RunBenchmarks(argc, argv, reporter))
        return 1;
    for (const char* memory : {"warm", "fresh"}) {
        const auto perSlide = [&](int slides, Pictures pictures) {
            return reporter.Seconds(std::string("BM_Publish/") + memory + "/slides:" + std::to_string(slides) +
                                    "/pictures:" + std::to_string(int(pictures))) /
                   slides;
        };
        for (const Pictures pictures : {Pictures::None, Pictures::Repeated}) {
            const double small = perSlide(10000, pictures);
            const double large = perSlide(100000, pictures);
            if (small > 0 && large > 0)
                std::printf("%s: time per slide, 100,000 / 10,000 slides, %s: %.2fx (target <= 1.3x)\n", memory,
                            pictures == Pictures::None ? "text only" : "with pictures", large / small);
        }
        const double plain = perSlide(10000, Pictures::None);
        const double withPictures = perSlide(10000, Pictures::Repeated);
        if (plain > 0 && withPictures > 0)
            std::printf("%s: 10,000 slides with 50,000 picture entries / text only: %.2fx (target <= 1.5x)\n", memory,
                        withPictures / plain);
    }
    return 0;
}
