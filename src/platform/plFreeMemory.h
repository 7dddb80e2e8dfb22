#pragma once
// The memory the allocator keeps free for this process. Each thread that allocates much gets
// an arena of its own, and what is freed in the middle of an arena stays with the process:
// a thread that makes and ends large objects again and again (a Perl interpreter a line) holds
// its peak for good. GiveBack hands the free pages of every arena back to the system.

namespace platform
{

class FreeMemory
{
public:
    // Gives the free pages of every arena back to the system; the memory in use is untouched.
    // It walks every arena: call it now and then, not per allocation.
    static void GiveBack();
};

} // namespace platform
