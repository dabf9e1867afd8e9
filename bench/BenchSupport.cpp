/*
 * Prepares a benchmark process, runs its benchmarks and keeps their times. A program first builds
 * a host object, which creates the Qt application, then hands a RunTimesReporter to RunBenchmarks
 * and afterwards asks that reporter for times by name. Benchmarks call UseMemoryState before their
 * timed loops; its allocator settings are process-wide and stay until the next call. BenchPictures
 * owns its temporary folder for as long as the object lives.
 */
#include "bench/BenchSupport.h"

#include "platform/HostApplication.h"
#include "platform/ProfileFile.h"
#include "plugin/ModuleRegistration.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <malloc.h>
#include <random>

namespace {
// Called from the member initialisers because Qt picks its platform while the application object
// is constructed; a value already in the environment wins. It returns the same reference because
// Qt keeps it for the application's life.
int& OffscreenFirst(int& argc)
{
    // Benchmarks paint nothing on screen; they must run without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return argc;
}
}

BenchHost::BenchHost(int& argc, char** argv) : m_app(OffscreenFirst(argc), argv)
{
    RegisterQuiltaneModule();
}

EditorBenchHost::EditorBenchHost(int& argc, char** argv, const char16_t* profileName)
    : m_app(OffscreenFirst(argc), argv)
{
    SetProfileFolder(m_profiles.path());
    SetHostApplicationNames(u"QuiltaneBench", profileName);
}

void RunTimesReporter::ReportRuns(const std::vector<Run>& runs)
{
    for (const Run& run : runs) {
        if (run.error_occurred)
            continue;
        const bool single = run.run_type == Run::RT_Iteration && run.iterations > 0;
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        if (!single && !median)
            continue;
        // The adjusted time is in the run's own unit: 2.5 with milliseconds is divided by 1000 to
        // give 0.0025.
        const double seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        const std::string function = run.run_name.function_name;
        const std::string withArgs = run.run_name.args.empty() ? function : function + "/" + run.run_name.args;
        // A median, once there, stands for its repetitions.
        if (median || !m_medians.contains(withArgs)) {
            // The short key holds whichever arguments were reported last; a particular size needs
            // the key with its arguments.
            m_seconds[function] = seconds;
            m_seconds[withArgs] = seconds;
        }
        if (median)
            m_medians[withArgs] = true;
    }
    ConsoleReporter::ReportRuns(runs);
}

double RunTimesReporter::Seconds(const std::string& name) const
{
    const auto it = m_seconds.find(name);
    return it == m_seconds.end() ? 0 : it->second;
}

void ApplyRepetitions(benchmark::internal::Benchmark* b)
{
    b->Repetitions(5)
        ->ReportAggregatesOnly(true)
        ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
        ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });
}

void UseMemoryState(MemoryState state)
{
    constexpr int kMapFrom = 128 * 1024;
    if (state == MemoryState::Warm) {
        // No block is mapped on its own, and the heap is never given back.
        mallopt(M_MMAP_MAX, 0);
        mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
    } else {
        // Setting the threshold also stops glibc from raising it after a
        // large block is freed, which would make the next one warm again.
        mallopt(M_MMAP_MAX, 65536);
        mallopt(M_MMAP_THRESHOLD, kMapFrom);
        mallopt(M_TRIM_THRESHOLD, kMapFrom);
        // Gives back free heap left by an earlier Warm benchmark, which would otherwise be reused.
        malloc_trim(0);
    }
}

bool RunBenchmarks(int& argc, char** argv, RunTimesReporter& reporter)
{
    benchmark::Initialize(&argc, argv);
    // Initialize has taken the options it knows out of argv, so whatever remains is an error.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return false;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return true;
}

BenchPictures::BenchPictures(const std::string& prefix, const std::string& subfolder, int count, std::size_t bytes,
                             std::uint64_t seed, const std::function<std::string(int)>& name)
{
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        std::exit(1);
    }
    root = pattern;
    fs::create_directories(root / subfolder);
    std::mt19937_64 random(seed);
    // Rounds down to whole 8-byte words: 1001 bytes give 125 words, a file of 1000 bytes. At least
    // 8 bytes are needed to hold the four marker bytes copied in below.
    std::vector<std::uint64_t> data(bytes / sizeof(std::uint64_t));
    for (int i = 0; i < count; ++i) {
        for (auto& word : data)
            word = random();
        std::memcpy(data.data(), "\xFF\xD8\xFF\xE0", 4);
        const fs::path path = root / subfolder / name(i);
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size() * sizeof(std::uint64_t)));
        pictures.push_back(path.string());
    }
}

BenchPictures::~BenchPictures()
{
    std::filesystem::remove_all(root);
}
