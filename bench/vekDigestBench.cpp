// MD5 and SHA-1 over 100 MB, in memory and read from a file in pieces as md5sum and sha1sum
// read it, to set beside those tools timed on the same kind of file.

#include "vekHashMD5.h"
#include "vekHashSHA1.h"
#include "vekString.h"
#include "vekUTestScratchFolder.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace
{
// Times two hash classes over the same 100 MB, once from memory in a single Update and once from
// disk in 32 KB pieces. The bytes and the file are each made on first use and then shared, the
// file being written from the bytes. The size must stay a multiple of 4, because the bytes are
// filled a word at a time, and must fit an int for the single Update.
constexpr size_t kSize = 100 * 1024 * 1024;

const std::vector<unsigned char>& Data()
{
    static const std::vector<unsigned char> data = [] {
        std::vector<unsigned char> bytes(kSize);
        // The fixed seed gives the same bytes on every run, so timings compare like with like.
        std::mt19937 random(100);
        for (size_t i = 0; i < kSize; i += 4)
        {
            const uint32_t word = random();
            // Low byte first: 0x11223344 is stored as 44 33 22 11, whatever the machine's byte
            // order.
            for (size_t k = 0; k < 4; ++k)
                bytes[i + k] = static_cast<unsigned char>(word >> (8 * k));
        }
        return bytes;
    }();
    return data;
}

// A scratch file of the same 100 MB, removed when the program ends.
const std::string& DataFile()
{
    static const std::string path = []
    {
        // Inside this run's own folder, private to the user.
        const std::string name = (vekUTestScratchFolder::GetProcessFolder() / "orvane-digest-bench.bin").GetString();
        FILE* file = std::fopen(name.c_str(), "wb");
        if (file != nullptr)
        {
            std::fwrite(Data().data(), 1, kSize, file);
            std::fclose(file);
        }
        // The path is returned even if the open failed; FromFile then reports the error when it
        // cannot open the file.
        return name;
    }();
    return path;
}

template <typename Hash>
void InMemory(benchmark::State& state)
{
    // Fetched before the loop, so that making the data is not timed.
    const std::vector<unsigned char>& data = Data();
    for (auto _ : state)
    {
        Hash hash;
        hash.Update(data.data(), static_cast<int>(data.size()));
        hash.Finish();
        benchmark::DoNotOptimize(hash.GetDigestText().GetString());
    }
    // The product passes the 32-bit range at 21 iterations, hence the 64-bit casts.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kSize));
}

template <typename Hash>
void FromFile(benchmark::State& state)
{
    const std::string& path = DataFile();
    std::vector<char> buffer(32768);
    for (auto _ : state)
    {
        // Opening and closing are timed along with the reads.
        FILE* file = std::fopen(path.c_str(), "rb");
        if (file == nullptr)
        {
            state.SkipWithError("the scratch file could not be read");
            // SkipWithError does not leave the loop by itself.
            break;
        }
        Hash hash;
        size_t n;
        // A full file takes 3200 reads of 32768 bytes; the next returns 0 and ends the loop.
        while ((n = std::fread(buffer.data(), 1, buffer.size(), file)) > 0)
            hash.Update(buffer.data(), static_cast<int>(n));
        std::fclose(file);
        hash.Finish();
        benchmark::DoNotOptimize(hash.GetDigestText().GetString());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kSize));
}

} // namespace

// Each Hash type must offer Update, Finish and GetDigestText.
BENCHMARK_TEMPLATE(InMemory, vekHashMD5)->Name("HashMD5/100MB/memory")->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(FromFile, vekHashMD5)->Name("HashMD5/100MB/file")->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(InMemory, vekHashSHA1)->Name("HashSHA1/100MB/memory")->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(FromFile, vekHashSHA1)->Name("HashSHA1/100MB/file")->Unit(benchmark::kMillisecond);
