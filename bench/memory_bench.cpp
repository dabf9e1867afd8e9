// Memory against input: Parse of a 5 MB site text of 100,000 nested levels
// beside a flat 5 MB text; `quiltane site-tree` of 10,000 levels (100 MB of
// output, written as the tree is walked); and loading a record of 10,000
// slides of 10 images, in the plug-in and through the driver. Each line's
// peak_MB is the most memory the work added to its process (measured in a
// child process of its own), and per_input_byte that peak over the input's size.
#include "bench/BenchSupport.h"
#include "core/CorvaneExtension.h"
#include "core/SiteStructure.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
using Bytes = std::vector<std::uint8_t>;

constexpr int kNestedLevels = 100000;
constexpr int kTreeLevels = 10000;
constexpr int kSlides = 10000;
constexpr int kImagesPerSlide = 10;

// About 5 MB either way: every level an element with a 40-byte name.
std::string NestedSite()
{
    std::string text;
    for (int i = 0; i < kNestedLevels; ++i)
        text += "<folder name=\"Folder " + std::to_string(1000000 + i) + " of the nested site\">";
    for (int i = 0; i < kNestedLevels; ++i)
        text += "</folder>";
    return text;
}

std::string FlatSite(std::size_t size)
{
    std::string text = "<site name=\"Flat\">";
    for (int i = 0; text.size() < size; ++i)
        text += "<page name=\"Page " + std::to_string(i) + "\" url=\"pages/p" + std::to_string(i) + ".html\"/>";
    return text + "</site>";
}

Bytes BigRecord()
{
    CCorvaneExtension object;
    object.m_Slides.SetSize(kSlides);
    for (int i = 0; i < kSlides; ++i) {
        CLayoutItem& slide = object.m_Slides[i];
        slide.m_Layout = i % 17;
        slide.m_Title = CString::FromUtf8("Slide " + std::to_string(i));
        slide.m_Description = CString::FromUtf8("A description of slide " + std::to_string(i) + " with a few words.");
        slide.m_Images.RemoveAll();
        for (int k = 0; k < kImagesPerSlide; ++k)
            slide.m_Images.Add(CString::FromUtf8("C:\\Photos\\Holiday\\IMG_" + std::to_string(i * 100 + k) + ".jpg"));
    }
    Bytes bytes;
    CArchive ar(bytes, CArchive::store);
    object.Serialize(ar);
    return bytes;
}

// A line of /proc/self/status ("VmRSS", "VmHWM") in bytes.
double StatusBytes(const char* key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(int(std::strlen(key)) + 1).trimmed().split(' ').value(0).toDouble() * 1024;
    return 0;
}

// The most memory work adds to a fresh child process of this one, in
// bytes: the heap the parent freed is given back first and the peak is
// reset, so that only what work takes counts.
double PeakAddedBytes(const std::function<void()>& work)
{
    int channel[2];
    if (pipe(channel) != 0)
        return 0;
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        malloc_trim(0);
        QFile reset(QStringLiteral("/proc/self/clear_refs"));
        if (reset.open(QIODevice::WriteOnly))
            reset.write("5");
        reset.close();
        const double before = StatusBytes("VmRSS:");
        work();
        const double added = StatusBytes("VmHWM:") - before;
        (void)!write(channel[1], &added, sizeof added);
        _exit(0);
    }
    close(channel[1]);
    double added = 0;
    const bool got = read(channel[0], &added, sizeof added) == sizeof added;
    close(channel[0]);
    waitpid(child, nullptr, 0);
    return got ? added : 0;
}

// Runs the driver with args, output to /dev/null; its peak memory in bytes,
// or 0 when it failed. GNU time measures it: a child of this process would
// report this process's own peak, which it starts with.
double DriverPeakBytes(const std::vector<std::string>& args)
{
    const std::string driver = QDir(QCoreApplication::applicationDirPath()).filePath("../quiltane").toStdString();
    QTemporaryDir dir;
    const std::string report = dir.filePath("peak").toStdString();
    std::string command = "/usr/bin/time -f %M -o '" + report + "' '" + driver + "'";
    for (const std::string& arg : args)
        command += " '" + arg + "'";
    if (std::system((command + " >/dev/null").c_str()) != 0)
        return 0;
    QFile file(QString::fromStdString(report));
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toDouble() * 1024 : 0;
}

// Five repetitions with their minimum and maximum, as everywhere.
void Settings(benchmark::internal::Benchmark* b)
{
    b->Unit(benchmark::kMillisecond)->UseRealTime();
    ApplyRepetitions(b);
}

void ReportPeak(benchmark::State& state, double peak, double inputBytes)
{
    state.counters["input_MB"] = inputBytes / 1e6;
    state.counters["peak_MB"] = peak / 1e6;
    state.counters["per_input_byte"] = inputBytes > 0 ? peak / inputBytes : 0;
}

void ParseBench(benchmark::State& state, const std::string& utf8)
{
    const CString text = CString::FromUtf8(utf8);
    for (auto _ : state) {
        CSiteStructure site;
        site.Parse(text);
        benchmark::DoNotOptimize(site.GetRoot());
    }
    ReportPeak(state, PeakAddedBytes([&text] {
                   CSiteStructure site;
                   site.Parse(text);
               }),
               double(utf8.size()));
}

void BM_ParseNested(benchmark::State& state)
{
    static const std::string text = NestedSite();
    ParseBench(state, text);
}
BENCHMARK(BM_ParseNested)->Apply(Settings);

void BM_ParseFlat(benchmark::State& state)
{
    static const std::string text = FlatSite(NestedSite().size());
    ParseBench(state, text);
}
BENCHMARK(BM_ParseFlat)->Apply(Settings);

// The whole command: reading, parsing and printing to /dev/null.
void BM_SiteTreeCommand(benchmark::State& state)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("deep.txt").toStdString();
    std::string text;
    for (int i = 0; i < kTreeLevels; ++i)
        text += "<f>";
    for (int i = 0; i < kTreeLevels; ++i)
        text += "</f>";
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly) || file.write(text.data(), qint64(text.size())) != qint64(text.size())) {
        state.SkipWithError("cannot write the site text");
        return;
    }
    file.close();
    double peak = 0;
    for (auto _ : state)
        peak = DriverPeakBytes({"site-tree", path});
    if (peak == 0)
        state.SkipWithError("the driver failed");
    state.counters["peak_MB"] = peak / 1e6;
    state.counters["output_MB"] = double(kTreeLevels) * double(kTreeLevels + 1) / 1e6;
}
BENCHMARK(BM_SiteTreeCommand)->Apply(Settings);

// Serialize loading the record into a new object.
void BM_LoadRecord(benchmark::State& state)
{
    static const Bytes record = BigRecord();
    for (auto _ : state) {
        CCorvaneExtension object;
        Bytes bytes = record;
        CArchive ar(bytes, CArchive::load);
        object.Serialize(ar);
    }
    ReportPeak(state, PeakAddedBytes([] {
                   CCorvaneExtension object;
                   Bytes bytes = record;
                   CArchive ar(bytes, CArchive::load);
                   object.Serialize(ar);
               }),
               double(record.size()));
}
BENCHMARK(BM_LoadRecord)->Apply(Settings);

// The driver's load-record, export and assets on that record: peak memory of
// the whole process (the plug-in and Qt included).
void BM_DriverOnRecord(benchmark::State& state, const char* command)
{
    static const Bytes record = BigRecord();
    QTemporaryDir dir;
    const std::string recordPath = dir.filePath("big.rec").toStdString();
    const std::string project = dir.filePath("big.qtn").toStdString();
    QFile file(QString::fromStdString(recordPath));
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(reinterpret_cast<const char*>(record.data()), qint64(record.size())) != qint64(record.size())) {
        state.SkipWithError("cannot write the record");
        return;
    }
    file.close();
    if (DriverPeakBytes({"load-record", recordPath, project}) == 0) {
        state.SkipWithError("the driver failed");
        return;
    }
    const std::string name(command);
    const std::vector<std::string> args =
        name == "load-record" ? std::vector<std::string>{"load-record", recordPath, project}
        : name == "export"    ? std::vector<std::string>{"export", project}
                              : std::vector<std::string>{name, project};
    double peak = 0;
    for (auto _ : state)
        peak = DriverPeakBytes(args);
    // What the driver takes doing nothing with a file: its own baseline.
    const double idle = DriverPeakBytes({"info"});
    ReportPeak(state, peak - idle, double(record.size()));
}
BENCHMARK_CAPTURE(BM_DriverOnRecord, load_record, "load-record")->Apply(Settings);
BENCHMARK_CAPTURE(BM_DriverOnRecord, assets, "assets")->Apply(Settings);
BENCHMARK_CAPTURE(BM_DriverOnRecord, export, "export")->Apply(Settings);
}

int main(int argc, char** argv)
{
    BenchHost host(argc, argv);
    RunTimesReporter reporter;
    return RunBenchmarks(argc, argv, reporter) ? 0 : 1;
}
