// Archive: storing and loading an object with 10,000 slides of 10 images
// each, and in the same run a copy of the record's bytes into new memory of
// the same size after every store or load, both in the same memory state:
// warm (freed memory reused) and fresh (newly mapped) are rows of their own.
// What either side makes (the stored bytes, the loaded object, the copy) is
// freed outside the timing. Each line reports the record's bytes per second,
// the copy's MB/s, and "vs_copy": the time of the store or load divided by
// the time of the copy.
#include "bench/BenchSupport.h"
#include "core/CorvaneExtension.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;
using Bytes = std::vector<std::uint8_t>;

constexpr int kSlides = 10000;
constexpr int kImagesPerSlide = 10;

std::unique_ptr<CCorvaneExtension> MakeBigObject()
{
    auto object = std::make_unique<CCorvaneExtension>();
    object->m_Slides.SetSize(kSlides);
    for (int i = 0; i < kSlides; ++i) {
        CLayoutItem& slide = object->m_Slides[i];
        slide.m_Layout = i % 17;
        slide.m_Title = CString::FromUtf8("Slide " + std::to_string(i));
        slide.m_Description = CString::FromUtf8("A description of slide " + std::to_string(i) + " with a few words.");
        slide.m_Url = u"http://www.example.com/page.html";
        slide.m_Target = u"_blank";
        slide.m_Images.RemoveAll();
        for (int k = 0; k < kImagesPerSlide; ++k)
            slide.m_Images.Add(CString::FromUtf8("C:\\Users\\Photos\\Holiday\\IMG_" + std::to_string(i * 100 + k) + ".jpg"));
    }
    return object;
}

CCorvaneExtension& BigObject()
{
    static const std::unique_ptr<CCorvaneExtension> object = MakeBigObject();
    return *object;
}

const Bytes& BigRecord()
{
    static const Bytes record = [] {
        Bytes bytes;
        CArchive ar(bytes, CArchive::store);
        BigObject().Serialize(ar);
        return bytes;
    }();
    return record;
}

// Seconds of one copy of the record into new memory, taken right after
// each timed store or load so that both see the same machine load; the copy
// is freed outside the timing, as the stored record is.
double TimedCopy()
{
    const Bytes& source = BigRecord();
    const auto start = Clock::now();
    Bytes copy(source.begin(), source.end());
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return seconds;
}

struct Timing {
    double work = 0;
    double copy = 0;
};

void Report(benchmark::State& state, const Timing& timing)
{
    const auto bytes = std::int64_t(BigRecord().size());
    state.SetBytesProcessed(std::int64_t(state.iterations()) * bytes);
    state.counters["record_MB"] = double(bytes) / 1e6;
    state.counters["copy_MB/s"] = double(bytes) * double(state.iterations()) / timing.copy / 1e6;
    state.counters["vs_copy"] = timing.work / timing.copy;
}

void BM_Store(benchmark::State& state, MemoryState memory)
{
    CCorvaneExtension& object = BigObject();
    UseMemoryState(memory);
    Timing timing;
    for (auto _ : state) {
        const auto start = Clock::now();
        Bytes bytes;
        CArchive ar(bytes, CArchive::store);
        object.Serialize(ar);
        benchmark::DoNotOptimize(bytes.data());
        const std::chrono::duration<double> elapsed = Clock::now() - start;
        state.SetIterationTime(elapsed.count());
        timing.work += elapsed.count();
        timing.copy += TimedCopy();
    }
    Report(state, timing);
}

// Loads into a new object each time, as the host does when it opens a
// project; making the object is not timed.
void BM_Load(benchmark::State& state, MemoryState memory)
{
    Bytes record = BigRecord();
    UseMemoryState(memory);
    Timing timing;
    for (auto _ : state) {
        auto object = std::make_unique<CCorvaneExtension>();
        const auto start = Clock::now();
        CArchive ar(record, CArchive::load);
        object->Serialize(ar);
        benchmark::DoNotOptimize(object->m_Slides.GetSize());
        const std::chrono::duration<double> elapsed = Clock::now() - start;
        state.SetIterationTime(elapsed.count());
        timing.work += elapsed.count();
        timing.copy += TimedCopy();
    }
    Report(state, timing);
}
}

void Settings(benchmark::internal::Benchmark* b)
{
    b->UseManualTime()->Unit(benchmark::kMillisecond);
    ApplyRepetitions(b);
}

BENCHMARK_CAPTURE(BM_Store, warm, MemoryState::Warm)->Apply(Settings);
BENCHMARK_CAPTURE(BM_Store, fresh, MemoryState::Fresh)->Apply(Settings);
BENCHMARK_CAPTURE(BM_Load, warm, MemoryState::Warm)->Apply(Settings);
BENCHMARK_CAPTURE(BM_Load, fresh, MemoryState::Fresh)->Apply(Settings);

int main(int argc, char** argv)
{
    BenchHost host(argc, argv);
    RunTimesReporter reporter;
    return RunBenchmarks(argc, argv, reporter) ? 0 : 1;
}
