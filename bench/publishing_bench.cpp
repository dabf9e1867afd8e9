// Publishing: CopyFiles of 2,000 images of 200 KB against `cp` of the same
// files, in the same run, into a fresh folder each time. The closing line
// gives the ratio (target <= 1.2).
#include "bench/BenchSupport.h"
#include "core/CorvaneExtension.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>

// Times the extension's CopyFiles against a spawned cp over one shared set of generated images,
// with both outputs below the same root folder. Each benchmark clears its own output with the
// timer paused before every pass. The main function then looks up the two times by benchmark name
// and prints their quotient; missing the target does not change the exit code.
extern char** environ;

namespace fs = std::filesystem;

namespace {
constexpr int kImages = 2000;
constexpr std::size_t kImageBytes = 200 * 1024;
constexpr int kImagesPerSlide = 5;

// The source images, made once in a folder of our own below /tmp.
struct Fixture {
    BenchPictures folder{"quiltane-publish-bench", "src", kImages, kImageBytes, 42,
                         [](int i) { return "IMG_" + std::to_string(10000 + i) + ".jpg"; }};
    // Both references point into the folder member, so it must stay declared before them, and a
    // copied Fixture would still refer to the original's folder.
    const fs::path& root = folder.root;
    const std::vector<std::string>& images = folder.pictures;
};

Fixture& Images()
{
    static Fixture fixture;
    return fixture;
}

void BM_CopyFiles(benchmark::State& state)
{
    Fixture& fixture = Images();
    CCorvaneExtension object;
    // Leaves only the slides added below: 2,000 images at 5 a slide make 400 slides.
    object.m_Slides.RemoveAll();
    CStringArray folders;
    folders.Add(u"jpg|images");
    folders.Add(u"js|scripts");
    object.SetPublishFolders(folders);
    for (int i = 0; i < kImages; i += kImagesPerSlide) {
        CLayoutItem slide;
        for (int j = i; j < i + kImagesPerSlide && j < kImages; ++j)
            slide.m_Images.Add(CString::FromUtf8(fixture.images[std::size_t(j)]));
        object.m_Slides.Add(slide);
    }
    const fs::path site = fixture.root / "site";
    const CString folder = CString::FromUtf8(site.string() + "/");
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(site);
        state.ResumeTiming();
        object.CopyFiles(folder, u"");
    }
    // Names run from IMG_10000 to IMG_11999, so this is the last image, looked for in the folder
    // that "jpg|images" names.
    if (!fs::exists(site / "images" / "IMG_11999.jpg"))
        state.SkipWithError("images were not copied");
    // One pass is 2,000 x 204,800 = 409,600,000 bytes; six passes no longer fit a 32-bit int,
    // hence the 64-bit product.
    state.SetBytesProcessed(std::int64_t(state.iterations()) * kImages * std::int64_t(kImageBytes));
}

void BM_Cp(benchmark::State& state)
{
    Fixture& fixture = Images();
    const fs::path target = fixture.root / "cp" / "images";
    std::vector<std::string> arguments = {"cp", "--"};
    arguments.insert(arguments.end(), fixture.images.begin(), fixture.images.end());
    arguments.push_back(target.string() + "/");
    std::vector<char*> argv;
    // These pointers lead into the strings of arguments, which must therefore be complete by now
    // and outlive the spawn calls.
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(target.parent_path());
        // With several sources cp needs an existing directory as its target, so it is made here,
        // untimed.
        fs::create_directories(target);
        state.ResumeTiming();
        pid_t child = 0;
        int status = 0;
        // Waiting for the child keeps its whole run inside the measured time. A failed start, a
        // death by signal and a nonzero exit code all end the benchmark.
        if (posix_spawnp(&child, "cp", nullptr, nullptr, argv.data(), environ) != 0 ||
            waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("cp failed");
            break;
        }
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * kImages * std::int64_t(kImageBytes));
}

BENCHMARK(BM_CopyFiles)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(6)->Apply(ApplyRepetitions);
// Wall-clock time is needed here because the copying runs in a child process, whose CPU time is
// not part of this one's.
BENCHMARK(BM_Cp)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(6)->Apply(ApplyRepetitions);

}

int main(int argc, char** argv)
{
    BenchHost host(argc, argv);
    RunTimesReporter reporter;
    if (!RunBenchmarks(argc, argv, reporter))
        return 1;
    const double ours = reporter.Seconds("BM_CopyFiles");
    const double cp = reporter.Seconds("BM_Cp");
    if (ours > 0 && cp > 0)
        std::printf("CopyFiles/cp: %.2f (target <= 1.2)\n", ours / cp);
    return 0;
}
