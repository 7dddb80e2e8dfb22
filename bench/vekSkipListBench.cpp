// vekSkipList and vekIntStringMapCO beside std::map: inserting keys in random order and
// finding them again, for 1,000 to 100,000 keys.
//
// Each benchmark runs twice. "same_order" repeats one key order on every pass: with 1,000
// keys the processor's branch predictor learns much of the exact sequence of decisions,
// which favours the structure that makes fewer of them per key (a tree: about 11 at 1,000
// keys; the skip list: about 20). "fresh_order" takes the next of 64 orders on every pass,
// so neither side replays a sequence it has seen lately. The skip list is seeded at the
// start of every pass, so that, like the tree, it builds the same structure from the same
// keys each time instead of a new random one.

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
constexpr unsigned SEED = 12345;

// orderCount orders of the keys 1..n: the first a fixed random order, each further one
// another.
std::vector<std::vector<int>> KeyOrders(int n, int orderCount)
{
    std::vector<int> keys(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        keys[static_cast<size_t>(i)] = i + 1;
    std::vector<std::vector<int>> orders;
    std::mt19937 generator(SEED);
    for (int i = 0; i < orderCount; ++i)
    {
        std::shuffle(keys.begin(), keys.end(), generator);
        orders.push_back(keys);
    }
    return orders;
}

// The key order of each pass in turn.
class Passes
{
public:
    Passes(const benchmark::State& state, int orderCount)
        : m_orders(KeyOrders(static_cast<int>(state.range(0)), orderCount))
    {
    }
    const std::vector<int>& First() const { return m_orders.front(); }
    const std::vector<int>& Next() { return m_orders[m_next++ % m_orders.size()]; }

private:
    std::vector<std::vector<int>> m_orders;
    size_t m_next = 0;
};

void* AsItem(int key)
{
    return reinterpret_cast<void*>(static_cast<uintptr_t>(key));
}

void SkipListInsert(benchmark::State& state, int orderCount)
{
    Passes passes(state, orderCount);
    for (auto _ : state)
    {
        const std::vector<int>& keys = passes.Next();
        std::srand(SEED);
        vekSkipList list;
        for (int key : keys)
            list.Insert(AsItem(key));
        benchmark::DoNotOptimize(list.GetCount());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void StdMapInsert(benchmark::State& state, int orderCount)
{
    Passes passes(state, orderCount);
    for (auto _ : state)
    {
        const std::vector<int>& keys = passes.Next();
        std::map<uintptr_t, void*> map;
        for (int key : keys)
            map[static_cast<uintptr_t>(key)] = AsItem(key);
        benchmark::DoNotOptimize(map.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void SkipListFind(benchmark::State& state, int orderCount)
{
    Passes passes(state, orderCount);
    std::srand(SEED);
    vekSkipList list;
    for (int key : passes.First())
        list.Insert(AsItem(key));
    for (auto _ : state)
    {
        for (int key : passes.Next())
            benchmark::DoNotOptimize(list.Find(AsItem(key)));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void StdMapFind(benchmark::State& state, int orderCount)
{
    Passes passes(state, orderCount);
    std::map<uintptr_t, void*> map;
    for (int key : passes.First())
        map[static_cast<uintptr_t>(key)] = AsItem(key);
    for (auto _ : state)
    {
        for (int key : passes.Next())
            benchmark::DoNotOptimize(map.find(static_cast<uintptr_t>(key)));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void IntStringMapSetAt(benchmark::State& state, int orderCount)
{
    Passes passes(state, orderCount);
    const vekString value("value");
    for (auto _ : state)
    {
        const std::vector<int>& keys = passes.Next();
        std::srand(SEED);
        vekIntStringMapCO map;
        for (int key : keys)
            map.SetAt(key, value);
        benchmark::DoNotOptimize(map.GetCount());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void StdMapStringInsert(benchmark::State& state, int orderCount)
{
    Passes passes(state, orderCount);
    const vekString value("value");
    for (auto _ : state)
    {
        const std::vector<int>& keys = passes.Next();
        std::map<int, vekString> map;
        for (int key : keys)
            map[key] = value;
        benchmark::DoNotOptimize(map.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void IntStringMapContains(benchmark::State& state, int orderCount)
{
    Passes passes(state, orderCount);
    const vekString value("value");
    std::srand(SEED);
    vekIntStringMapCO map;
    for (int key : passes.First())
        map.SetAt(key, value);
    for (auto _ : state)
    {
        for (int key : passes.Next())
            benchmark::DoNotOptimize(map.Contains(key));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void StdMapStringFind(benchmark::State& state, int orderCount)
{
    Passes passes(state, orderCount);
    const vekString value("value");
    std::map<int, vekString> map;
    for (int key : passes.First())
        map[key] = value;
    for (auto _ : state)
    {
        for (int key : passes.Next())
            benchmark::DoNotOptimize(map.find(key));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
} // namespace

#define VEK_SKIPLIST_BENCH(function)                                                                                   \
    BENCHMARK_CAPTURE(function, same_order, 1)->RangeMultiplier(10)->Range(1000, 100000);                               \
    BENCHMARK_CAPTURE(function, fresh_order, 64)->RangeMultiplier(10)->Range(1000, 100000)

VEK_SKIPLIST_BENCH(SkipListInsert);
VEK_SKIPLIST_BENCH(StdMapInsert);
VEK_SKIPLIST_BENCH(SkipListFind);
VEK_SKIPLIST_BENCH(StdMapFind);
VEK_SKIPLIST_BENCH(IntStringMapSetAt);
VEK_SKIPLIST_BENCH(StdMapStringInsert);
VEK_SKIPLIST_BENCH(IntStringMapContains);
VEK_SKIPLIST_BENCH(StdMapStringFind);
