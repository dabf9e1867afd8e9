// Page code generation: GetCSS + GetHtml for objects of growing size, against
// a plain copy of an output of the same size, both in the same memory state
// (warm and fresh rows, see MemoryState); both free what they made inside
// the timing. The closing lines give the growth (100,000 slides against
// 1,000) against the copy's and the generation/copy ratio.
#include "bench/BenchSupport.h"
#include "core/CorvaneExtension.h"
#include "core/LayoutKinds.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {
// main asks for 1000 and 100000 by number for its growth line, and SmallShow takes the first
// entry, so a change here must keep both in step.
constexpr int kSizes[] = {10, 1000, 100000};

CString Text(const std::string& utf8)
{
    return CString::FromUtf8(utf8);
}

// The same count gives the same content, so runs can be compared. Titles and paths carry the
// slide's number, so the text per slide grows slightly as the numbers gain digits.
std::unique_ptr<CCorvaneExtension> MakeObject(int slides)
{
    auto object = std::make_unique<CCorvaneExtension>();
    object->m_Slides.RemoveAll();
    CStringArray folders;
    for (const char16_t* entry : {u"jpg|images", u"png|images", u"webp|images", u"pdf|files", u"js|scripts"})
        folders.Add(entry);
    object->SetPublishFolders(folders);
    object->m_SharedFolder = u"../";
    object->m_ButtonText = u"More";
    for (int i = 0; i < slides; ++i) {
        const std::string n = std::to_string(i);
        CLayoutItem slide;
        slide.m_Layout = i % kLayoutKindCount;
        slide.m_Columns = 3;
        slide.m_Rows = 2;
        // 7 and 120 share no factor, so the spacing takes every value from 0 to 119 before
        // repeating: slide 17 gets 119, slide 18 gets 126 % 120 = 6.
        slide.m_Spacing = (i * 7) % 120;
        slide.m_Title = Text("Slide " + n);
        slide.m_Description = Text("Description of slide " + n + " with a few words");
        slide.m_Url = i % 3 ? Text("https://example.com/page" + n + ".html") : Text("file://C:\\Docs\\list" + n + ".pdf");
        slide.m_Target = u"_blank";
        slide.m_Images.Add(Text("C:\\Photos\\Trip 2024\\IMG_" + n + ".JPG"));
        slide.m_Images.Add(Text("/home/user/pictures/beach_" + n + ".jpg"));
        slide.m_Images.Add(Text("https://cdn.example.com/p/" + n + ".png"));
        slide.m_Images.Add(Text("D:\\Pics\\sunset (" + n + ").jpg|caption"));
        slide.m_Images.Add(Text("/srv/img/x" + n + ".webp"));
        object->m_Slides.Add(slide);
    }
    return object;
}

// Keeps one object per size for the whole process, because the library calls a benchmark function
// several times and each call would otherwise build up to 100,000 slides again. The benchmarks
// share it, so one that edits it must put it back.
CCorvaneExtension& Object(int slides)
{
    static std::map<int, std::unique_ptr<CCorvaneExtension>> objects;
    auto& object = objects[slides];
    if (!object)
        object = MakeObject(slides);
    return *object;
}

// Length in 16-bit units of the page code of an object.
std::size_t OutputLength(int slides)
{
    static std::map<int, std::size_t> lengths;
    auto [it, added] = lengths.try_emplace(slides, 0);
    // try_emplace adds an entry only for a size not yet seen, so the page code is generated here
    // once per size; later calls just look the length up.
    if (added) {
        CCorvaneExtension& object = Object(slides);
        it->second = std::size_t(object.GetCSS().GetLength() + object.GetHtml(u"").GetLength());
    }
    return it->second;
}

void BM_PageCode(benchmark::State& state, MemoryState memory)
{
    const int slides = int(state.range(0));
    CCorvaneExtension& object = Object(slides);
    // Does any first generation now, so that what it frees is there before UseMemoryState sets up
    // the heap; the second call only reads the stored length.
    OutputLength(slides);
    UseMemoryState(memory);
    const std::size_t length = OutputLength(slides);
    for (auto _ : state) {
        CString css = object.GetCSS();
        CString html = object.GetHtml(u"");
        benchmark::DoNotOptimize(css.Str().data());
        benchmark::DoNotOptimize(html.Str().data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * length * sizeof(char16_t)));
    // Inverting the rate gives time per slide: 100 iterations of 1000 slides in 2 s are 50,000
    // slides per second, or 0.00002 s each.
    state.counters["per_slide"] =
        benchmark::Counter(double(slides), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["out_MB"] = double(length * sizeof(char16_t)) / 1e6;
}

// A small show changed before every call (a slide's title and the arrows'
// size, alternating between two values of the same length), so that the
// texts kept between calls cannot serve: what an edit costs.
void BM_PageCodeAfterChange(benchmark::State& state, MemoryState memory)
{
    const int slides = int(state.range(0));
    CCorvaneExtension& object = Object(slides);
    const std::size_t length = OutputLength(slides);
    const CString titles[] = {u"Slide A", u"Slide B"};
    const int iconSizes[] = {20, 30};
    UseMemoryState(memory);
    int turn = 0;
    for (auto _ : state) {
        // Goes 1, 0, 1 and so on, so each pass sets values that differ from the last pass's.
        turn ^= 1;
        object.m_Slides[0].m_Title = titles[turn];
        object.m_NavIconSize = iconSizes[turn];
        CString css = object.GetCSS();
        CString html = object.GetHtml(u"");
        benchmark::DoNotOptimize(css.Str().data());
        benchmark::DoNotOptimize(html.Str().data());
    }
    // The object is shared through Object, so the title goes back to the one MakeObject gave it.
    object.m_Slides[0].m_Title = u"Slide 0";
    object.m_NavIconSize = 20;
    state.SetBytesProcessed(std::int64_t(state.iterations() * length * sizeof(char16_t)));
}

void SmallShow(benchmark::internal::Benchmark* b)
{
    b->Arg(kSizes[0])->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(1.0);
    ApplyRepetitions(b);
}

// The markup alone, to tell its share from the stylesheet's.
void BM_Markup(benchmark::State& state, MemoryState memory)
{
    const int slides = int(state.range(0));
    CCorvaneExtension& object = Object(slides);
    OutputLength(slides);
    UseMemoryState(memory);
    std::size_t length = 0;
    for (auto _ : state) {
        CString html = object.GetHtml(u"");
        length = std::size_t(html.GetLength());
        benchmark::DoNotOptimize(html.Str().data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * length * sizeof(char16_t)));
    state.counters["per_slide"] =
        benchmark::Counter(double(slides), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_PlainCopy(benchmark::State& state, MemoryState memory)
{
    // As long as the stylesheet and markup together, so that both sides of the ratio produce the
    // same number of bytes.
    const std::u16string source(OutputLength(int(state.range(0))), u'x');
    UseMemoryState(memory);
    for (auto _ : state) {
        std::u16string copy(source);
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * source.size() * sizeof(char16_t)));
}

void Sizes(benchmark::internal::Benchmark* b)
{
    for (int size : kSizes)
        b->Arg(size);
    // MinTime asks for at least a second per repetition. It and UseRealTime lengthen the printed
    // name but not the reporter's keys, which hold only the function and its arguments.
    b->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(1.0);
    ApplyRepetitions(b);
}

// Each generation row is followed by the copy in the same state.
BENCHMARK_CAPTURE(BM_PageCode, warm, MemoryState::Warm)->Apply(Sizes);
// The word warm or fresh becomes part of the name, as in BM_PlainCopy/warm; main builds its lookup
// names from the same words.
BENCHMARK_CAPTURE(BM_PlainCopy, warm, MemoryState::Warm)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_PageCode, fresh, MemoryState::Fresh)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_PlainCopy, fresh, MemoryState::Fresh)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Markup, warm, MemoryState::Warm)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_PageCodeAfterChange, warm, MemoryState::Warm)->Apply(SmallShow);
BENCHMARK_CAPTURE(BM_PageCodeAfterChange, fresh, MemoryState::Fresh)->Apply(SmallShow);

}

int main(int argc, char** argv)
{
    // Built before RunBenchmarks so that Qt takes its own options out of argv before the benchmark
    // library rejects unknown ones.
    BenchHost host(argc, argv);
    RunTimesReporter reporter;
    if (!RunBenchmarks(argc, argv, reporter))
        return 1;

    const auto seconds = [&](const std::string& name, int size) {
        return reporter.Seconds(name + "/" + std::to_string(size));
    };
    for (const char* state : {"warm", "fresh"}) {
        const std::string generate = std::string("BM_PageCode/") + state;
        const std::string copy = std::string("BM_PlainCopy/") + state;
        // Times of 1 ms and 110 ms give a growth of 110; if the copy grows 100 times, the line
        // shows 1.10x. When neither size ran, 0/0 is NaN, which fails the test below, and no line
        // is printed.
        const double growth = seconds(generate, 100000) / seconds(generate, 1000);
        const double copyGrowth = seconds(copy, 100000) / seconds(copy, 1000);
        if (growth > 0 && copyGrowth > 0)
            std::printf("%s: growth 100000/1000 slides %.1fx, the copy's %.1fx: %.2fx (target <= 1.3x)\n", state,
                        growth, copyGrowth, growth / copyGrowth);
        for (int size : kSizes) {
            const double g = seconds(generate, size);
            const double c = seconds(copy, size);
            if (g > 0 && c > 0)
                std::printf("%s: generation/plain copy at %d slides: %.1fx (target <= 10x)\n", state, size, g / c);
        }
    }
    // The targets appear only in the printed text; missing one does not change the exit code.
    return 0;
}
