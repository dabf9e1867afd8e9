// What every benchmark program needs: the host's side that plug-in code
// expects, and the run times kept for the ratios printed at the end.
#pragma once

#include <QApplication>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

// A GUI application on the offscreen platform, with the plug-in's resources
// and run-time classes registered as the library entry does on load.
class BenchHost {
public:
    BenchHost(int& argc, char** argv);

private:
    QGuiApplication m_app;
};

// A widget application on the offscreen platform for the editor's
// benchmarks, with a per-user profile of its own (away from the user's)
// kept under the host names QuiltaneBench and profileName.
class EditorBenchHost {
public:
    EditorBenchHost(int& argc, char** argv, const char16_t* profileName);

private:
    QApplication m_app;
    QTemporaryDir m_profiles;
};

// Prints as usual and keeps the seconds per iteration of every run, keyed
// by "BM_Name" and "BM_Name/args"; with repetitions, the median.
class RunTimesReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    // 0 when the benchmark did not run.
    double Seconds(const std::string& name) const;

private:
    std::map<std::string, double> m_seconds;
    std::map<std::string, bool> m_medians;
};

// Five repetitions, reported as their median, mean, minimum and maximum:
// the machine may be busy, and the figures in docs/benchmarks.md give the
// range as well as the middle.
void ApplyRepetitions(benchmark::internal::Benchmark* b);

// The memory state both sides of a comparison run in, named in the
// benchmark's name ("BM_Store/warm"):
// - Warm: freed memory stays with the process and is handed out again, so
//   a buffer of the size just freed is reused (no page faults);
// - Fresh: every block of 128 KiB or more is newly mapped and unmapped when
//   freed, so each first touch of its pages costs a fault and zeroing.
// The allocator's own choice depends on what was freed before, which made
// the two sides of a ratio run in different states.
enum class MemoryState { Warm, Fresh };
// Sets the allocator for state; call at the start of a benchmark.
void UseMemoryState(MemoryState state);

// Runs the benchmarks named on the command line; false on a bad argument.
bool RunBenchmarks(int& argc, char** argv, RunTimesReporter& reporter);

// A folder of random pictures below the system's temporary folder, removed
// with the object: count files of bytes bytes each, named by name(i), that
// start as JPEG files do so that publishing takes them for pictures.
class BenchPictures {
public:
    BenchPictures(const std::string& prefix, const std::string& subfolder, int count, std::size_t bytes,
                  std::uint64_t seed, const std::function<std::string(int)>& name);
    ~BenchPictures();
    BenchPictures(const BenchPictures&) = delete;
    BenchPictures& operator=(const BenchPictures&) = delete;

    std::filesystem::path root;         // the folder of our own
    std::vector<std::string> pictures;  // their paths, in order
};
