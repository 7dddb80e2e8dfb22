// The archiver beside the zip and unzip programs in the same run: zipping and unzipping a
// folder of 1,000 small files and a folder of one 100 MB file, both at compression level 6.
// Each benchmark is the wall time of the whole operation (the programs' start included),
// files written to a private folder of the run in the temporary folder.

#include "vekFileName.h"
#include "vekUTestScratchFolder.h"
#include "vekZip.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

namespace fs = std::filesystem;

namespace
{
const std::string& Root()
{
    // Inside this run's own folder, private to the user.
    static const std::string root = (vekUTestScratchFolder::GetProcessFolder() / "orvane-zip-bench").GetString();
    return root;
}

// Text-like bytes: words of measurement reports, so that deflate has work as on real files.
std::string Words(std::mt19937& random, size_t size)
{
    static const char* const words[] = {"probe ", "sphere ", "radius ", "12.5031 ", "-0.0042 ", "plane\n",
                                        "circle ", "GoTo(X(1.25),Y(3.5),Z(-2)) ", "tolerance ", "\n"};
    std::string text;
    text.reserve(size + 40);
    while (text.size() < size) {
        text += words[random() % 10];
        if (random() % 7 == 0)
            text += std::to_string(random() % 100000);
    }
    text.resize(size);
    return text;
}

void Write(const std::string& path, const std::string& bytes)
{
    fs::create_directories(fs::path(path).parent_path());
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file != nullptr) {
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
}

// The source folder of the set (0 small files, 1 the large file), made once; the folders go
// when the program ends.
void MakeSources(int which)
{
    static bool made[2] = {false, false};
    if (made[which])
        return;
    if (!made[0] && !made[1])
        std::atexit([] {
            std::error_code error;
            fs::remove_all(Root(), error);
        });
    made[which] = true;
    std::mt19937 random(67 + which);
    if (which == 0) {
        for (int i = 0; i < 1000; ++i)
            Write(Root() + "/small/files/f" + std::to_string(i / 100) + "/file" + std::to_string(i) + ".txt",
                  Words(random, 500 + random() % 3500));
    } else {
        Write(Root() + "/large/files/large.dat", Words(random, 100u * 1024 * 1024));
    }
}

std::string Set(int which)
{
    return Root() + (which == 0 ? "/small" : "/large");
}

int Run(const std::string& command)
{
    return std::system(command.c_str());
}

double Seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_ZipOurs(benchmark::State& state)
{
    MakeSources(static_cast<int>(state.range(0)));
    const std::string archive = Set(state.range(0)) + "/ours.zip";
    for (auto _ : state) {
        fs::remove(archive);
        const auto start = std::chrono::steady_clock::now();
        vekZip zip{vekFileName(archive.c_str())};
        if (zip.ZipPath(vekFileName(Set(state.range(0)).c_str()), vekFileName("files")) != 0)
            state.SkipWithError("the archiver failed");
        state.SetIterationTime(Seconds(start));
    }
}

void BM_ZipProgram(benchmark::State& state)
{
    MakeSources(static_cast<int>(state.range(0)));
    const std::string archive = Set(state.range(0)) + "/theirs.zip";
    for (auto _ : state) {
        fs::remove(archive);
        const auto start = std::chrono::steady_clock::now();
        if (Run("cd '" + Set(state.range(0)) + "' && zip -q -r -6 theirs.zip files") != 0)
            state.SkipWithError("zip failed");
        state.SetIterationTime(Seconds(start));
    }
}

void BM_UnzipOurs(benchmark::State& state)
{
    MakeSources(static_cast<int>(state.range(0)));
    const std::string archive = Set(state.range(0)) + "/theirs.zip";
    if (!fs::exists(archive))
        Run("cd '" + Set(state.range(0)) + "' && zip -q -r -6 theirs.zip files");
    const std::string target = Set(state.range(0)) + "/out-ours";
    for (auto _ : state) {
        fs::remove_all(target);
        fs::create_directory(target);
        const auto start = std::chrono::steady_clock::now();
        vekZip zip{vekFileName(archive.c_str())};
        int count = 0;
        if (zip.Unzip(vekFileName(target.c_str()), count) != 0)
            state.SkipWithError("the archiver failed");
        state.SetIterationTime(Seconds(start));
    }
}

void BM_UnzipProgram(benchmark::State& state)
{
    MakeSources(static_cast<int>(state.range(0)));
    const std::string archive = Set(state.range(0)) + "/theirs.zip";
    if (!fs::exists(archive))
        Run("cd '" + Set(state.range(0)) + "' && zip -q -r -6 theirs.zip files");
    const std::string target = Set(state.range(0)) + "/out-theirs";
    for (auto _ : state) {
        fs::remove_all(target);
        fs::create_directory(target);
        const auto start = std::chrono::steady_clock::now();
        if (Run("unzip -q -o '" + archive + "' -d '" + target + "'") != 0)
            state.SkipWithError("unzip failed");
        state.SetIterationTime(Seconds(start));
    }
}
} // namespace

// Argument 0: 1,000 small files; 1: one 100 MB file.
BENCHMARK(BM_ZipOurs)->Arg(0)->Arg(1)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZipProgram)->Arg(0)->Arg(1)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnzipOurs)->Arg(0)->Arg(1)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnzipProgram)->Arg(0)->Arg(1)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
