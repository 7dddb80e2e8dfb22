#pragma once
// The reference-counted text block behind vekString: header and characters in one
// allocation. Released blocks are kept in free lists by size class (the base-2 logarithm
// of the capacity) and reused newest first; one shared block stands for every empty text.
// Block operations take one process-wide lock, but only while the count of running
// threads (ThreadStarted, ThreadEnded) is above zero. Every thread platform::Thread starts
// counts while it runs.

#include <cstdint>

class vekStringDataBlock
{
public:
    enum Kind : int32_t
    {
        KindLiteral = 0, // the creator's characters: never written, never freed
        KindAdopted = 1, // a heap text (malloc) handed over by the creator, freed with the block
        KindInline = 2   // the characters follow the header in the same allocation
    };

    // A block with count 1. Inline: a copy of length bytes of text with room for at least
    // room characters (room is raised to the length); literal and adopted: over text itself.
    static vekStringDataBlock* Allocate(Kind kind, const char* text, int length, int room);
    // Allocate of an inline block, served from the free lists without a call.
    static vekStringDataBlock* AllocateInline(const char* text, int length, int room);
    // The shared empty block with its count raised.
    static vekStringDataBlock* GetEmpty();

    void Claim();
    // Count - 1; at 0 the block goes to its free list or is freed.
    void Release();

    // The following answer the block that now holds the text: this one, or a replacement
    // (this one then released). A handle stores the answer.

    // A block of the same text that this handle alone holds, writable, with room for n.
    vekStringDataBlock* Reserve(int n);
    vekStringDataBlock* MakeUnique() { return Reserve(MaxLength()); }
    // Appends n bytes, which may lie inside this block's own text.
    vekStringDataBlock* Append(const char* bytes, int n);
    // Stores c at i (0 <= i < length); any other i changes nothing.
    vekStringDataBlock* SetAt(int i, char c);
    // Sets the length to n: within the capacity for a writable block held once, else at
    // most the current length.
    vekStringDataBlock* SetLength(int n);
    vekStringDataBlock* AssignText(const char* text);
    vekStringDataBlock* AssignBytes(const char* text, int n);
    // After writing into the buffer: zero at n and length n; n < 0, or a block that is not
    // writable, changes nothing.
    void SetLengthRaw(int n);

    const char* GetData() const { return m_data; }
    // The writable characters; only for a block that IsWritable.
    char* GetBuffer() { return m_data; }
    int Length() const { return m_length; }
    int MaxLength() const { return m_capacity - 1; }
    char GetAt(int i) const { return m_data[i]; }
    Kind GetKind() const { return static_cast<Kind>(m_kind); }
    int GetReferenceCount() const { return m_refCount; }
    // Not literal and held by one handle at most: may be written in place.
    bool IsWritable() const;

    // The process-wide count of running threads; each answers the new count. The count
    // does not go below zero.
    static int ThreadStarted();
    static int ThreadEnded();

    // Number of blocks in the free list of a size class (1 to 31); 0 for any other class.
    static int GetPoolCount(int sizeClass);
    // The exit hook, registered with atexit by the first allocation: turns pooling off,
    // frees the pooled blocks and releases the shared empty block. Afterwards released
    // blocks are freed at once and each empty text gets a block of its own.
    static void ReleasePool();

private:
    vekStringDataBlock() = default;

    // In a free list: the number of blocks from this one to the end of the list.
    int32_t m_length;
    int32_t m_capacity;
    int32_t m_kind;
    // In a free list: the next block of the list.
    char* m_data;
    int32_t m_refCount;

    enum PoolState
    {
        PoolOff = 0,
        PoolOnHookPending = 1,
        PoolOnHookRegistered = 2
    };

    // Entry 0: the shared empty block; entries 1 to 31: the free lists by size class.
    static vekStringDataBlock* s_pool[32];
    static int s_poolState;
    static int s_threadCount;

    class Lock;

    static bool ThreadsRunning() { return __atomic_load_n(&s_threadCount, __ATOMIC_ACQUIRE) > 0; }
    // The inline characters that follow the header.
    char* InlineChars() { return reinterpret_cast<char*>(this + 1); }
    static vekStringDataBlock* GetEmptyLocked();
    bool IsWritableLocked() const;
    void ClaimLocked();
    // Release of what may be the last reference.
    void ReleaseLast();
    vekStringDataBlock* AppendGrow(const char* bytes, int n);
    // Count reached 0: pool or free the block.
    void Recycle();
    static vekStringDataBlock* NewBlock(int sizeClass, int32_t capacity);
    // memcpy of n bytes between separate areas; short texts without a library call.
    static void CopyBytes(char* to, const char* from, int n);
};

inline void vekStringDataBlock::CopyBytes(char* to, const char* from, int n)
{
    if (n > 16)
    {
        __builtin_memcpy(to, from, static_cast<unsigned long>(n));
    }
    else if (n >= 8)
    {
        uint64_t head;
        uint64_t tail;
        __builtin_memcpy(&head, from, 8);
        __builtin_memcpy(&tail, from + n - 8, 8);
        __builtin_memcpy(to, &head, 8);
        __builtin_memcpy(to + n - 8, &tail, 8);
    }
    else if (n >= 4)
    {
        uint32_t head;
        uint32_t tail;
        __builtin_memcpy(&head, from, 4);
        __builtin_memcpy(&tail, from + n - 4, 4);
        __builtin_memcpy(to, &head, 4);
        __builtin_memcpy(to + n - 4, &tail, 4);
    }
    else
    {
        for (int i = 0; i < n; ++i)
            to[i] = from[i];
    }
}

inline vekStringDataBlock* vekStringDataBlock::GetEmpty()
{
    if (!ThreadsRunning() && s_pool[0] != nullptr)
    {
        ++s_pool[0]->m_refCount;
        return s_pool[0];
    }
    return GetEmptyLocked();
}

inline void vekStringDataBlock::Claim()
{
    if (!ThreadsRunning())
    {
        ++m_refCount;
        return;
    }
    ClaimLocked();
}

inline bool vekStringDataBlock::IsWritable() const
{
    if (ThreadsRunning())
        return IsWritableLocked(); // the count of a shared block may be changing
    return m_kind != KindLiteral && m_refCount <= 1;
}

inline void vekStringDataBlock::Release()
{
    if (!ThreadsRunning() && m_refCount > 1)
    {
        --m_refCount;
        return;
    }
    ReleaseLast();
}

inline vekStringDataBlock* vekStringDataBlock::AllocateInline(const char* text, int length, int room)
{
    if (room < length)
        room = length;
    // The size class of the capacity: 8 up to room 7, else the power of two above it.
    const int sizeClass = room < 8 ? 3 : 32 - __builtin_clz(static_cast<unsigned>(room));
    vekStringDataBlock* block = sizeClass < 31 && !ThreadsRunning() ? s_pool[sizeClass] : nullptr;
    if (block == nullptr || length < 0)
        return Allocate(KindInline, text, length, room);
    s_pool[sizeClass] = reinterpret_cast<vekStringDataBlock*>(block->m_data);
    block->m_length = length;
    block->m_capacity = int32_t{1} << sizeClass;
    block->m_kind = KindInline;
    block->m_data = block->InlineChars();
    block->m_refCount = 1;
    CopyBytes(block->m_data, text, length);
    block->m_data[length] = 0;
    block->m_data[block->m_capacity - 1] = 0;
    return block;
}

// Writes in place while the capacity lasts, the block is not literal and no other handle
// holds it; else the text moves to a larger block.
inline vekStringDataBlock* vekStringDataBlock::Append(const char* bytes, int n)
{
    if (!ThreadsRunning() && n > 0 && bytes != nullptr && n < m_capacity - m_length && m_refCount == 1 &&
        m_kind != KindLiteral)
    {
        __builtin_memmove(m_data + m_length, bytes, static_cast<unsigned long>(n));
        m_length += n;
        m_data[m_length] = 0;
        return this;
    }
    return AppendGrow(bytes, n);
}
