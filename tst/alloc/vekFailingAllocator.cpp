/*
 * Replaces the program's global new and delete with malloc and free wrapped in counters. Allocate
 * takes one step off a shared countdown and throws when it finds zero there; the nothrow forms
 * turn that into null. The counters are atomic, so threads may allocate at the same time.
 */
#include "vekFailingAllocator.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
std::atomic<long> s_countdown{-1};
std::atomic<long> s_live{0};
std::atomic<long> s_allocations{0};

void* Allocate(std::size_t size)
{
    long left = s_countdown.load();
    // A failed exchange reloads the value, so no two threads take the same step. After
    // FailAfter(2) two allocations pass; the third finds 0, leaves -1 and throws, and later ones
    // succeed again.
    while (left >= 0 && !s_countdown.compare_exchange_weak(left, left - 1))
    {
    }
    if (left == 0)
        throw std::bad_alloc();
    // malloc(0) may answer null, which would look like exhausted memory.
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr)
        throw std::bad_alloc();
    ++s_live;
    ++s_allocations;
    return block;
}

void Free(void* block) noexcept
{
    if (block == nullptr)
        return;
    --s_live;
    std::free(block);
}
} // namespace

void vekFailingAllocator::FailAfter(long allocations)
{
    s_countdown = allocations;
}

long vekFailingAllocator::LiveBlocks()
{
    return s_live.load();
}

long vekFailingAllocator::Allocations()
{
    return s_allocations.load();
}

void* operator new(std::size_t size)
{
    return Allocate(size);
}

void* operator new[](std::size_t size)
{
    return Allocate(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try
    {
        return Allocate(size);
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    try
    {
        return Allocate(size);
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}

void operator delete(void* block) noexcept
{
    Free(block);
}

void operator delete[](void* block) noexcept
{
    Free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    Free(block);
}

void operator delete[](void* block, std::size_t) noexcept
{
    Free(block);
}
