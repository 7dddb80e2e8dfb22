// vekSkipList and vekIntStringMapCO beside std::map: inserting keys in random order and
// finding them again, for 1,000 to 100,000 keys.

#include "vekIntStringMapCO.h"
#include "vekSkipList.h"
#include "vekString.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <random>
#include <vector>

namespace
{
// Keys 1..n in a fixed random order.
std::vector<int> ShuffledKeys(int n)
{
    std::vector<int> keys(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        keys[static_cast<size_t>(i)] = i + 1;
    std::mt19937 generator(12345);
    std::shuffle(keys.begin(), keys.end(), generator);
    return keys;
}

void* AsItem(int key)
{
    return reinterpret_cast<void*>(static_cast<uintptr_t>(key));
}

void SkipListInsert(benchmark::State& state)
{
    const std::vector<int> keys = ShuffledKeys(static_cast<int>(state.range(0)));
    std::srand(12345);
    for (auto _ : state)
    {
        vekSkipList list;
        for (int key : keys)
            list.Insert(AsItem(key));
        benchmark::DoNotOptimize(list.GetCount());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void StdMapInsert(benchmark::State& state)
{
    const std::vector<int> keys = ShuffledKeys(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        std::map<uintptr_t, void*> map;
        for (int key : keys)
            map[static_cast<uintptr_t>(key)] = AsItem(key);
        benchmark::DoNotOptimize(map.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void SkipListFind(benchmark::State& state)
{
    const std::vector<int> keys = ShuffledKeys(static_cast<int>(state.range(0)));
    std::srand(12345);
    vekSkipList list;
    for (int key : keys)
        list.Insert(AsItem(key));
    for (auto _ : state)
    {
        for (int key : keys)
            benchmark::DoNotOptimize(list.Find(AsItem(key)));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void StdMapFind(benchmark::State& state)
{
    const std::vector<int> keys = ShuffledKeys(static_cast<int>(state.range(0)));
    std::map<uintptr_t, void*> map;
    for (int key : keys)
        map[static_cast<uintptr_t>(key)] = AsItem(key);
    for (auto _ : state)
    {
        for (int key : keys)
            benchmark::DoNotOptimize(map.find(static_cast<uintptr_t>(key)));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void IntStringMapSetAt(benchmark::State& state)
{
    const std::vector<int> keys = ShuffledKeys(static_cast<int>(state.range(0)));
    const vekString value("value");
    std::srand(12345);
    for (auto _ : state)
    {
        vekIntStringMapCO map;
        for (int key : keys)
            map.SetAt(key, value);
        benchmark::DoNotOptimize(map.GetCount());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void StdMapStringInsert(benchmark::State& state)
{
    const std::vector<int> keys = ShuffledKeys(static_cast<int>(state.range(0)));
    const vekString value("value");
    for (auto _ : state)
    {
        std::map<int, vekString> map;
        for (int key : keys)
            map[key] = value;
        benchmark::DoNotOptimize(map.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void IntStringMapContains(benchmark::State& state)
{
    const std::vector<int> keys = ShuffledKeys(static_cast<int>(state.range(0)));
    const vekString value("value");
    std::srand(12345);
    vekIntStringMapCO map;
    for (int key : keys)
        map.SetAt(key, value);
    for (auto _ : state)
    {
        for (int key : keys)
            benchmark::DoNotOptimize(map.Contains(key));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void StdMapStringFind(benchmark::State& state)
{
    const std::vector<int> keys = ShuffledKeys(static_cast<int>(state.range(0)));
    const vekString value("value");
    std::map<int, vekString> map;
    for (int key : keys)
        map[key] = value;
    for (auto _ : state)
    {
        for (int key : keys)
            benchmark::DoNotOptimize(map.find(key));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
} // namespace

BENCHMARK(SkipListInsert)->RangeMultiplier(10)->Range(1000, 100000);
BENCHMARK(StdMapInsert)->RangeMultiplier(10)->Range(1000, 100000);
BENCHMARK(SkipListFind)->RangeMultiplier(10)->Range(1000, 100000);
BENCHMARK(StdMapFind)->RangeMultiplier(10)->Range(1000, 100000);
BENCHMARK(IntStringMapSetAt)->RangeMultiplier(10)->Range(1000, 100000);
BENCHMARK(StdMapStringInsert)->RangeMultiplier(10)->Range(1000, 100000);
BENCHMARK(IntStringMapContains)->RangeMultiplier(10)->Range(1000, 100000);
BENCHMARK(StdMapStringFind)->RangeMultiplier(10)->Range(1000, 100000);
