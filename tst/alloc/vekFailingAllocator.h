#pragma once
// A global allocator for tests of what happens when memory runs out: it counts the blocks
// that are allocated and not yet freed, and can make a chosen allocation throw
// std::bad_alloc. Linked only into the allocation-failure test program.

namespace vekFailingAllocator
{
// Makes the allocation that many allocations from now throw (0: the next one); -1 none.
void FailAfter(long allocations);
// Blocks allocated through operator new and not yet deleted.
long LiveBlocks();
// Allocations made since the program started.
long Allocations();
} // namespace vekFailingAllocator
