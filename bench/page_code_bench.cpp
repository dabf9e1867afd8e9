// Page code generation: GetCSS + GetHtml for objects of growing size, against
// a plain copy of an output of the same size. The closing lines give the
// growth (100,000 slides against 1,000) and the generation/copy ratio.
#include "bench/BenchSupport.h"
#include "core/CorvaneExtension.h"
#include "core/LayoutKinds.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {
constexpr int kSizes[] = {10, 1000, 100000};

CString Text(const std::string& utf8)
{
    return CString::FromUtf8(utf8);
}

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
    if (added) {
        CCorvaneExtension& object = Object(slides);
        it->second = std::size_t(object.GetCSS().GetLength() + object.GetHtml(u"").GetLength());
    }
    return it->second;
}

void BM_PageCode(benchmark::State& state)
{
    const int slides = int(state.range(0));
    CCorvaneExtension& object = Object(slides);
    const std::size_t length = OutputLength(slides);
    for (auto _ : state) {
        CString css = object.GetCSS();
        CString html = object.GetHtml(u"");
        benchmark::DoNotOptimize(css.Str().data());
        benchmark::DoNotOptimize(html.Str().data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * length * sizeof(char16_t)));
    state.counters["per_slide"] =
        benchmark::Counter(double(slides), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["out_MB"] = double(length * sizeof(char16_t)) / 1e6;
}

// The markup alone, to tell its share from the stylesheet's.
void BM_Markup(benchmark::State& state)
{
    const int slides = int(state.range(0));
    CCorvaneExtension& object = Object(slides);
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

void BM_PlainCopy(benchmark::State& state)
{
    const std::u16string source(OutputLength(int(state.range(0))), u'x');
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
    b->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(1.0);
    ApplyRepetitions(b);
}

BENCHMARK(BM_PageCode)->Apply(Sizes);
BENCHMARK(BM_Markup)->Apply(Sizes);
BENCHMARK(BM_PlainCopy)->Apply(Sizes);

}

int main(int argc, char** argv)
{
    BenchHost host(argc, argv);
    RunTimesReporter reporter;
    if (!RunBenchmarks(argc, argv, reporter))
        return 1;

    const auto seconds = [&](const char* name, int size) { return reporter.Seconds(name + ("/" + std::to_string(size))); };
    // The plain copy's own growth shows what the memory of this machine
    // costs at that size, whatever writes it.
    for (const char* name : {"BM_PageCode", "BM_Markup", "BM_PlainCopy"}) {
        const double small = seconds(name, 1000);
        const double large = seconds(name, 100000);
        if (small > 0 && large > 0)
            std::printf("%s growth 100000/1000 slides: %.1fx (target <= 110x)\n", name, large / small);
    }
    for (int size : kSizes) {
        const double generate = seconds("BM_PageCode", size);
        const double copy = seconds("BM_PlainCopy", size);
        if (generate > 0 && copy > 0)
            std::printf("generation/plain copy at %d slides: %.1fx (target <= 10x)\n", size, generate / copy);
    }
    return 0;
}
