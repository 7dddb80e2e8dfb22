// Text blocks: capacity rule, kinds, copy on write, in-place growth, the free lists by
// size class, the shared empty block, the exit hook and the lock of running threads.

#include "plThread.h"
#include "vekString.h"
#include "vekStringDataBlock.h"
#include "vekUTest.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Checks the reference-counted blocks behind vekString, partly on raw blocks and partly through
// string handles. A released block goes to a free list chosen by its size class and may be handed
// out again, so tests that count or compare pooled blocks first empty the list with Drain. Counts
// of the shared empty block and of running threads are compared with a value taken beforehand,
// because other code may hold references or run threads. The exit hook changes the state of the
// whole process and is therefore tried last, in a forked child.
class vekStringDataBlockUTest : public vekUTest
{
public:
    vekStringDataBlockUTest() = default;
    ~vekStringDataBlockUTest() override = default;

    bool Run() override
    {
        TestCapacityRule();
        TestKinds();
        TestReserve();
        TestAppend();
        TestChangesOfSharedBlocks();
        TestSharedEmptyBlock();
        TestPoolOrder();
        TestPoolLimits();
        TestLiteralAndAdoptedArePooledSmall();
        TestThreadCount();
        TestThreads();
        TestExitHook();
        return HasPassed();
    }

private:
    using Block = vekStringDataBlock;

    // Empties the free list of a size class into held strings, so the test sees only
    // the blocks it releases itself.
    static void Drain(int sizeClass, std::vector<vekString>& held)
    {
        // Each new string takes one block off the list, so the count falls to zero. The strings
        // must stay in held: dropped at once, their blocks would return to the list and the loop
        // would not end. The caller keeps held alive until its checks are done.
        while (Block::GetPoolCount(sizeClass) > 0)
            held.push_back(vekString::WithRoom(RoomOfClass(sizeClass)));
    }

    // A class stands for a capacity of 2 to that power, and half of it is the smallest room that
    // no longer fits the class below: class 5 gives 16, which with the ending zero needs 32. Class
    // 3 is the smallest capacity, 8; it asks for room 1 because room 0 would give the shared empty
    // block.
    static int RoomOfClass(int sizeClass) { return sizeClass == 3 ? 1 : 1 << (sizeClass - 1); }

    void TestCapacityRule()
    {
        struct Case
        {
            int length;
            int room;
            int maxLength;
        };
        // The larger of length and room, plus one for the ending zero, is rounded up to a power of
        // two of at least 8, and MaxLength is one less. Length 3 with room 100 needs 101, gets 128
        // and reports 127; room 4095 just fits 4096, while 4096 needs 8192.
        const Case cases[] = {
            {0, 0, 7}, {5, 0, 7}, {7, 0, 7}, {8, 0, 15}, {15, 0, 15}, {16, 0, 31},
            {0, 7, 7}, {0, 8, 15}, {3, 100, 127}, {100, 3, 127}, {0, 4095, 4095}, {0, 4096, 8191},
        };
        // Must hold at least as many characters as the largest length in the table, 100.
        const char text[] = "0123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789";
        for (const Case& c : cases)
        {
            Block* block = Block::Allocate(Block::KindInline, text, c.length, c.room);
            vekString message;
            message.Format("inline block of length %d, room %d: MaxLength %d, expected %d", c.length, c.room,
                           block->MaxLength(), c.maxLength);
            Assert(1, block->MaxLength() == c.maxLength, message);
            Assert(2, block->Length() == c.length && block->GetData()[c.length] == 0 &&
                          std::strncmp(block->GetData(), text, static_cast<size_t>(c.length)) == 0,
                   "an inline block does not hold a zero-terminated copy of its text");
            // Allocate hands out a block with one reference, which the test has to give back
            // itself.
            block->Release();
        }
        const vekString hello("hello");
        Assert(3, hello.MaxLength() == 7 && hello.Length() == 5, "\"hello\" is not held in a block of capacity 8");
    }

    void TestKinds()
    {
        // The block points at this text instead of copying it, so the text must outlive the block;
        // static storage ensures that.
        static const char literal[] = "a literal text longer than eight";
        Block* block = Block::Allocate(Block::KindLiteral, literal, static_cast<int>(std::strlen(literal)), 0);
        Assert(10, block->GetData() == literal, "a literal block copied its text");
        // MaxLength tells the block's own room, not that of the text it points at, so for this
        // 32-character literal it is smaller than Length.
        Assert(11, block->MaxLength() == 7, "a literal block has not capacity 8 whatever its length");
        Assert(12, block->GetKind() == Block::KindLiteral && !block->IsWritable(), "a literal block is writable");
        block->Release();

        // 26 letters and the ending zero. After Adopt the memory belongs to the string, so the
        // test does not free it.
        char* heap = static_cast<char*>(std::malloc(27));
        std::strcpy(heap, "abcdefghijklmnopqrstuvwxyz");
        const vekString adopted = vekString::Adopt(heap);
        Assert(13, adopted.GetString() == heap && adopted.Length() == 26, "an adopted text was copied");
        // An adopted text keeps its exact size: MaxLength is 26 and not rounded up to 31.
        Assert(14, adopted.MaxLength() == 26, "an adopted 26-character text does not report MaxLength 26");
        Assert(15, adopted.GetBlock()->GetKind() == Block::KindAdopted, "an adopted block has the wrong kind");

        Block* inlineBlock = Block::Allocate(Block::KindInline, "abc", 3, 0);
        Assert(16, inlineBlock->GetKind() == Block::KindInline && inlineBlock->GetReferenceCount() == 1 &&
                       inlineBlock->IsWritable(),
               "a new inline block is not writable with count 1");
        inlineBlock->Release();
    }

    void TestReserve()
    {
        Block* block = Block::Allocate(Block::KindInline, "hello", 5, 0);
        Assert(20, block->Reserve(7) == block, "Reserve within the capacity of an unshared block replaced it");

        // A second reference makes the block shared, so Reserve(3) has to copy even though the
        // room would suffice.
        block->Claim();
        Block* copy = block->Reserve(3);
        Assert(21, copy != block && std::strcmp(copy->GetData(), "hello") == 0,
               "Reserve of a shared block did not give a private copy of the text");
        // Reserve gave up one of the two references for the copy it returned, and the other still
        // belongs to the test.
        Assert(22, block->GetReferenceCount() == 1, "Reserve of a shared block did not release it");
        // Room 20 needs 21 with the zero, so the capacity becomes 32. The reference to the old
        // block passes to Reserve; from here only the returned pointer may be used, which is why
        // copy is not released below.
        Block* grown = copy->Reserve(20);
        Assert(23, grown != copy && grown->MaxLength() == 31 && std::strcmp(grown->GetData(), "hello") == 0,
               "Reserve beyond the capacity did not give a larger block with the text");
        grown->Release();
        block->Release();

        static const char shortLiteral[] = "abc";
        Block* literal = Block::Allocate(Block::KindLiteral, shortLiteral, 3, 0);
        // Three characters fit into the block's own room of 8, so the same block changes its kind
        // from literal to inline and no new one is needed.
        Block* unique = literal->Reserve(5);
        Assert(24, unique == literal && unique->GetKind() == Block::KindInline && unique->GetData() != shortLiteral &&
                       std::strcmp(unique->GetData(), "abc") == 0,
               "a short literal held once did not move its text into its own block");
        unique->Release();

        static const char longLiteral[] = "longer than seven";
        literal = Block::Allocate(Block::KindLiteral, longLiteral, 17, 0);
        // Seventeen characters do not fit into the block's own 8, so a new block is returned and
        // the literal's reference is used up.
        unique = literal->MakeUnique();
        Assert(25, unique != literal && unique->GetKind() == Block::KindInline &&
                       std::strcmp(unique->GetData(), longLiteral) == 0,
               "MakeUnique of a long literal did not give an inline copy");
        unique->Release();
    }

    void TestAppend()
    {
        vekString hello("hello");
        const Block* before = hello.GetBlock();
        const char* data = hello.GetString();
        hello += "X";
        // "hello" leaves room for two more characters in its block of 8, so the append must not
        // move it.
        Assert(30, hello.GetBlock() == before && hello.GetString() == data, "appending within the capacity moved the text");
        Assert(31, hello.CompareWithCase("helloX") && hello.Length() == 6 && hello.MaxLength() == 7,
               "appending \"X\" to \"hello\" did not give \"helloX\" of length 6 in capacity 8");

        // Capacity grows in powers of two; the block changes only when it is full.
        vekString grown;
        grown.AppendChar('a');
        bool powersOfTwo = true;
        bool movedOnlyWhenFull = true;
        for (int length = 2; length <= 300; ++length)
        {
            const Block* previous = grown.GetBlock();
            const int previousMax = grown.MaxLength();
            grown.AppendChar('a');
            // The shift gives the next power of two above the length: 8 has 28 leading zero bits,
            // so 1 << 4 is 16 and MaxLength 15; for 300 it is 512 and 511. Lengths up to 7 are
            // handled apart because lengths 2 and 3 would give less than the minimum of 7.
            const int expected = length <= 7 ? 7 : (1 << (32 - __builtin_clz(static_cast<unsigned>(length)))) - 1;
            powersOfTwo = powersOfTwo && grown.MaxLength() == expected;
            // The comparison works in both directions: going from 7 to 8 characters must change
            // the block, going from 8 to 9 must not.
            movedOnlyWhenFull = movedOnlyWhenFull && ((grown.GetBlock() != previous) == (length > previousMax));
        }
        Assert(32, powersOfTwo, "the capacity did not grow to the next power of two");
        Assert(33, movedOnlyWhenFull, "an append moved the text while the capacity lasted, or wrote past it");
        Assert(34, grown.Length() == 300 && grown.CountChar('a') == 300, "300 appended characters were not kept");

        struct Case
        {
            const char* text;
            const char* twice;
        };
        // Doubled, "abc" has 6 characters and still fits its block, so source and target lie in
        // the same memory. "abcdefgh" needs 16 where 15 fit, so the text must be read from the old
        // block before that is let go.
        const Case cases[] = {{"abc", "abcabc"}, {"abcdefgh", "abcdefghabcdefgh"}, {"", ""}};
        for (const Case& c : cases)
        {
            vekString self(c.text);
            self += self;
            Assert(35, self.CompareWithCase(c.twice), "a text appended to itself is wrong");
            vekString shared(c.text);
            const vekString other = shared;
            // The source pointer leads into the block that the append leaves because it is shared.
            // The other handle keeps that block with the old text.
            shared.Append(shared.GetString(), shared.Length());
            Assert(36, shared.CompareWithCase(c.twice) && other.CompareWithCase(c.text),
                   "appending a shared text to itself is wrong or changed the other handle");
        }

        static const char literal[] = "abc";
        vekString fromLiteral = vekString::Literal(literal);
        fromLiteral += "d";
        Assert(37, fromLiteral.CompareWithCase("abcd") && fromLiteral.GetString() != literal &&
                       std::strcmp(literal, "abc") == 0,
               "appending to a literal wrote into the literal");
    }

    void TestChangesOfSharedBlocks()
    {
        const vekString original("shared text");
        vekString copy = original;
        // Two handles hold the block, so the count is exactly 2.
        Assert(40, copy.GetString() == original.GetString() && original.GetBlock()->GetReferenceCount() == 2,
               "a copy does not share the block");
        copy.SetAt(0, 'S');
        Assert(41, copy.CompareWithCase("Shared text") && copy.GetString() != original.GetString(),
               "SetAt on a shared block did not give a private copy");
        Assert(42, std::strcmp(original, "shared text") == 0 && original.GetBlock()->GetReferenceCount() == 1,
               "SetAt through one handle changed the other");

        // The change above gave copy its own block. Assigning again restores the sharing that the
        // next check needs.
        copy = original;
        copy.Truncate(6);
        Assert(43, std::strcmp(copy, "shared") == 0 && std::strcmp(original, "shared text") == 0,
               "Truncate of a shared block changed the other handle");

        copy = original;
        copy = "other";
        Assert(44, std::strcmp(copy, "other") == 0 && std::strcmp(original, "shared text") == 0,
               "assigning a text to a shared block changed the other handle");

        vekString unique("abcdef");
        const char* data = unique.GetString();
        unique = "xyz";
        // With a single owner and enough room the same buffer is used again, so a pointer taken
        // earlier now shows the new text.
        Assert(45, unique.GetString() == data && std::strcmp(unique, "xyz") == 0,
               "assigning a shorter text to an unshared block did not write in place");

        vekString tail("0123456789");
        // The source lies four characters into the string's own buffer and overlaps the target, so
        // the buffer must not be cleared or released before the tail has been moved to the front.
        tail = tail.GetString() + 4;
        Assert(46, std::strcmp(tail, "456789") == 0, "assigning a tail of the own text is wrong");

        vekString buffer("abc");
        const vekString keep = buffer;
        // Cutting the text to one character in place would turn keep into "a" as well.
        buffer.ReleaseBuffer(1);
        Assert(47, std::strcmp(keep, "abc") == 0, "ReleaseBuffer without GetBuffer wrote into a shared block");
    }

    void TestSharedEmptyBlock()
    {
        const vekString a;
        const vekString b("");
        const vekString c(static_cast<const char*>(nullptr));
        const vekString d = vekString::WithRoom(0);
        // Four ways to get an empty text, from no argument, "", a null pointer and room 0, must
        // all end at the same block.
        Assert(50, a.GetBlock() == b.GetBlock() && b.GetBlock() == c.GetBlock() && c.GetBlock() == d.GetBlock(),
               "empty texts do not share one block");
        // Other empty strings in the program may hold the block too, so only differences from this
        // value are checked.
        const int count = a.GetBlock()->GetReferenceCount();
        {
            const vekString e;
            Assert(51, e.GetBlock()->GetReferenceCount() == count + 1, "an empty text did not claim the shared block");
        }
        Assert(52, a.GetBlock()->GetReferenceCount() == count, "an empty text did not release the shared block");
        Assert(53, a.GetString() != nullptr && *a.GetString() == 0 && a.MaxLength() == 7,
               "the shared empty block is not an empty text of capacity 8");

        vekString cleared;
        // Clear moves the string to a private block even though its text was already empty, so the
        // append below does not touch the shared one.
        cleared.Clear();
        Assert(54, cleared.GetBlock() != a.GetBlock() && std::strcmp(a, "") == 0,
               "Clear of an empty text wrote into the shared block");
        cleared += "x";
        Assert(55, std::strcmp(a, "") == 0, "appending changed the shared empty block");
    }

    void TestPoolOrder()
    {
        std::vector<vekString> held;
        Drain(5, held);
        // Room 16 needs 17 with the ending zero and gets 32, which is size class 5.
        vekString first = vekString::WithRoom(16);
        vekString second = vekString::WithRoom(16);
        const Block* firstBlock = first.GetBlock();
        const Block* secondBlock = second.GetBlock();
        first.Reset();
        // Released last, this block lies on top of the list and is handed out first.
        second.Reset();
        Assert(60, Block::GetPoolCount(5) == 2, "two released blocks are not in their size class's list");
        // Rooms 20 and 31 also round up to 32, so both requests are served from the same list.
        const vekString newest = vekString::WithRoom(20);
        const vekString older = vekString::WithRoom(31);
        Assert(61, newest.GetBlock() == secondBlock && older.GetBlock() == firstBlock,
               "released blocks do not come back newest first");
        Assert(62, Block::GetPoolCount(5) == 0, "reused blocks are still counted in the list");
    }

    void TestPoolLimits()
    {
        struct Case
        {
            int sizeClass;
            int limit;
        };
        // The pairs lie on both sides of each step: 50 blocks at class 8, 5 from class 9 to 12,
        // and 3 at class 13.
        const Case cases[] = {{3, 50}, {8, 50}, {9, 5}, {12, 5}, {13, 3}, {14, 3}};
        for (const Case& c : cases)
        {
            std::vector<vekString> held;
            Drain(c.sizeClass, held);
            std::vector<vekString> released;
            // Ten strings more than the limit are held at the same time. Released one by one while
            // filling, a single block would be reused again and again and the limit would not be
            // reached.
            for (int i = 0; i < c.limit + 10; ++i)
                released.push_back(vekString::WithRoom(RoomOfClass(c.sizeClass)));
            released.clear();
            vekString message;
            message.Format("size class %d keeps %d released blocks, expected %d", c.sizeClass,
                           Block::GetPoolCount(c.sizeClass), c.limit);
            Assert(70, Block::GetPoolCount(c.sizeClass) == c.limit, message);
        }
        // Such arguments must answer 0 and not be used as an index.
        Assert(71, Block::GetPoolCount(0) == 0 && Block::GetPoolCount(32) == 0 && Block::GetPoolCount(-1) == 0,
               "a size class outside 1 to 31 reports blocks");
    }

    void TestLiteralAndAdoptedArePooledSmall()
    {
        std::vector<vekString> held;
        Drain(3, held);
        vekString literal = vekString::Literal("a literal text well beyond eight characters");
        const Block* literalBlock = literal.GetBlock();
        literal.Reset();
        // What counts is the block's own room of 8, not the length of the literal it pointed at.
        Assert(80, Block::GetPoolCount(3) == 1, "a released literal block is not filed under size class 3");
        const vekString reuse("abc");
        // The block is reused as an inline one: it now holds "abc" itself and no longer points at
        // the literal.
        Assert(81, reuse.GetBlock() == literalBlock && reuse.MaxLength() == 7 && std::strcmp(reuse, "abc") == 0,
               "a pooled literal block does not serve a short text with capacity 8");

        char* heap = static_cast<char*>(std::malloc(64));
        std::strcpy(heap, "an adopted heap text of some length");
        // The length is passed here, and MaxLength follows it: 35, although 64 bytes were
        // allocated.
        vekString adopted = vekString::Adopt(heap, 35);
        Assert(82, adopted.MaxLength() == 35 && adopted.Length() == 35, "an adopted text of length 35 has the wrong size");
        const Block* adoptedBlock = adopted.GetBlock();
        adopted.Reset();
        const vekString reuse2("xyz");
        // The literal's block is still held by reuse, so the adopted one is the only block in the
        // list and must be the one handed out.
        Assert(83, reuse2.GetBlock() == adoptedBlock && reuse2.MaxLength() == 7,
               "a pooled adopted block does not serve a short text with capacity 8");
    }

    void TestThreadCount()
    {
        // Threads the program started (through the starter) may run: the count is taken as it
        // stands. It goes below zero in no case.
        const int running = vekString::ThreadStarted() - 1;
        // With no other thread running, the two ThreadStarted calls answer 1 and 2, and the two
        // ThreadEnded calls below answer 1 and 0. The pairs must balance, or the count stays wrong
        // for the rest of the program.
        Assert(90, running >= 0 && vekString::ThreadStarted() == running + 2,
               "ThreadStarted does not answer the raised count");
        Assert(91, vekString::ThreadEnded() == running + 1 && vekString::ThreadEnded() == running,
               "ThreadEnded does not answer the lowered count");
        // The extra ThreadEnded runs only when running is 0, because || stops earlier otherwise.
        // With threads running it would take away a count that belongs to one of them.
        Assert(92, running > 0 || vekString::ThreadEnded() == 0, "the thread count went below zero");
    }

    // Two threads build, copy and drop texts that share blocks with each other and with
    // the shared empty block, while the thread count is raised.
    void TestThreads()
    {
        const vekString shared("text shared by both threads");
        const vekString empty;
        const int sharedCount = shared.GetBlock()->GetReferenceCount();
        const int emptyCount = empty.GetBlock()->GetReferenceCount();

        // Raising the count and lowering it again reads it without changing it.
        const int running = vekString::ThreadStarted() - 1;
        vekString::ThreadEnded();
        int failures[2] = {0, 0};
        int counted[2] = {0, 0};
        // Each thread writes only to its own element, chosen by id, so the two arrays need no
        // lock. The captured locals must outlive the threads, which the Wait calls below ensure.
        auto work = [&shared, &failures, &counted, running](int id)
        {
            // The starter has counted the thread before it runs.
            counted[id] = vekString::ThreadStarted() - 1 - running;
            vekString::ThreadEnded();
            for (int i = 0; i < 20000; ++i)
            {
                vekString text;
                text.Format("thread %d, round %d", id, i);
                // copy shares the block of text until the append gives it its own; the check on
                // text below notices if the append wrote into the shared one.
                vekString copy = text;
                copy += " and more";
                vekString sharedCopy = shared;
                // Rooms from 100 to 399 give capacities of 128, 256 and 512, so both threads keep
                // using the free lists of several size classes.
                vekString longer = vekString::WithRoom(100 + i % 300);
                longer += sharedCopy;
                longer += copy;
                vekString expected;
                expected.Format("text shared by both threadsthread %d, round %d and more", id, i);
                const vekString nothing;
                if (!longer.CompareWithCase(expected) || !text.ContainsSubString("round") || !nothing.IsEmpty())
                    ++failures[id];
            }
        };
        platform::Thread first;
        platform::Thread second;
        // If the first thread does not start, the second is not tried, and check 103 fails through
        // started.
        const bool started = first.Start([&work] { work(0); }) && second.Start([&work] { work(1); });
        first.Wait();
        second.Wait();
        // Read after both Waits, so neither thread should still be counted.
        const int after = vekString::ThreadStarted() - 1;
        vekString::ThreadEnded();

        Assert(100, failures[0] == 0 && failures[1] == 0, "texts built in two threads are wrong");
        Assert(101, shared.GetBlock()->GetReferenceCount() == sharedCount,
               "the count of a block copied in two threads drifted");
        Assert(102, empty.GetBlock()->GetReferenceCount() == emptyCount,
               "the count of the shared empty block drifted under two threads");
        // Each thread sees at least itself in the count, and possibly the other one too, hence the
        // test for 1 or more.
        Assert(103, started && counted[0] >= 1 && counted[1] >= 1 && after == running,
               "the starter did not count the two threads while they ran and stop counting them once they ended");
        bool withinLimits = true;
        // 50 is the largest limit of the classes tried in TestPoolLimits, so this is an upper
        // bound and not the exact limit of each class.
        for (int sizeClass = 1; sizeClass < 32; ++sizeClass)
            withinLimits = withinLimits && Block::GetPoolCount(sizeClass) <= 50;
        Assert(104, withinLimits, "a free list holds more blocks than allowed after two threads");
    }

    // The exit hook runs in a child process, so this process keeps its pool.
    void TestExitHook()
    {
        std::fflush(nullptr); // nothing buffered is written twice
        const pid_t child = fork();
        if (child == 0)
        {
            // Both strings are made before the hook, so their blocks date from the time when the
            // pool was still in use. They are released after it below.
            vekString held("held text");
            vekString heldEmpty;
            Block::ReleasePool();
            int code = 0;
            for (int sizeClass = 1; sizeClass < 32; ++sizeClass)
            {
                if (Block::GetPoolCount(sizeClass) != 0)
                    code |= 1;
            }
            const vekString a;
            const vekString b;
            // After the hook, empty texts no longer share a block, neither with each other nor
            // with one made earlier.
            if (a.GetBlock() == b.GetBlock() || a.GetBlock() == heldEmpty.GetBlock())
                code |= 2;
            // Two blocks from before the hook and one from after it are released, and the lists
            // must stay empty for both kinds.
            held.Reset();
            heldEmpty.Reset();
            vekString released = vekString::WithRoom(100);
            released.Reset();
            for (int sizeClass = 1; sizeClass < 32; ++sizeClass)
            {
                if (Block::GetPoolCount(sizeClass) != 0)
                    code |= 4;
            }
            if (std::strcmp(a, "") != 0 || !b.IsEmpty())
                code |= 8;
            // _exit ends the child without running exit handlers or flushing stdio buffers, which
            // were inherited from the parent.
            _exit(code);
        }
        int status = -1;
        // A failed fork gives -1, so waitpid is skipped and the check fails.
        const bool waited = child > 0 && waitpid(child, &status, 0) == child;
        vekString message;
        message.Format("after the exit hook: status %d (1 blocks still pooled, 2 empty texts share a block, "
                       "4 a released block was pooled, 8 empty texts not empty)",
                       status);
        // WIFEXITED is false when a signal ended the child, so a crash after the hook fails the
        // check as well. The exit code may combine several findings: 6 means 2 and 4 together.
        Assert(110, waited && WIFEXITED(status) && WEXITSTATUS(status) == 0, message);
    }
};

VEK_REGISTER_UTEST(vekStringDataBlockUTest);
