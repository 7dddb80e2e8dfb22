#include "vekStringDataBlock.h"

#include "plThread.h"

#include <bit>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>

vekStringDataBlock* vekStringDataBlock::s_pool[32] = {};
int vekStringDataBlock::s_poolState = vekStringDataBlock::PoolOnHookPending;
int vekStringDataBlock::s_threadCount = 0;

namespace
{
constexpr int32_t kSmallCapacity = 8;
constexpr int kSmallClass = 3;
constexpr int kNoClass = -1;

// Created at its first use and never destroyed, so blocks released late in the process
// still find it.
std::recursive_mutex& BlockMutex()
{
    static std::recursive_mutex* mutex = new std::recursive_mutex;
    return *mutex;
}

// Capacity of an inline block for room r: 8 up to r = 7, else the smallest power of two
// above r. Beyond the largest power of two of a 32-bit int, exactly r + 1.
int32_t InlineCapacity(int room)
{
    if (room < kSmallCapacity)
        return kSmallCapacity;
    if (room >= (1 << 30))
        return room == INT_MAX ? INT_MAX : room + 1;
    return int32_t{1} << std::bit_width(static_cast<uint32_t>(room));
}

// The free list a capacity belongs to, or kNoClass when it is not a power of two.
int SizeClassOf(int32_t capacity)
{
    const uint32_t c = static_cast<uint32_t>(capacity);
    if (c == 0 || (c & (c - 1)) != 0)
        return kNoClass;
    return std::countr_zero(c);
}

// Most blocks a free list keeps: large blocks are kept sparingly.
int PoolLimit(int sizeClass)
{
    if (sizeClass > 12)
        return 3;
    if (sizeClass > 8)
        return 5;
    return 50;
}
}

// Holds the process-wide lock while the thread count is above zero; the decision is
// taken once, so a count that drops meanwhile does not unbalance the lock.
class vekStringDataBlock::Lock
{
public:
    Lock() : m_locked(ThreadsRunning())
    {
        if (m_locked)
            BlockMutex().lock();
    }
    ~Lock()
    {
        if (m_locked)
            BlockMutex().unlock();
    }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

private:
    bool m_locked;
};

vekStringDataBlock* vekStringDataBlock::NewBlock(int sizeClass, int32_t capacity)
{
    if (sizeClass > 0 && sizeClass < 32)
    {
        vekStringDataBlock* head = s_pool[sizeClass];
        if (head != nullptr)
        {
            s_pool[sizeClass] = reinterpret_cast<vekStringDataBlock*>(head->m_data);
            return head;
        }
    }
    if (s_poolState == PoolOnHookPending)
    {
        std::atexit(ReleasePool);
        s_poolState = PoolOnHookRegistered;
    }
    void* memory = ::operator new(sizeof(vekStringDataBlock) + static_cast<size_t>(capacity));
    return new (memory) vekStringDataBlock;
}

vekStringDataBlock* vekStringDataBlock::Allocate(Kind kind, const char* text, int length, int room)
{
    Lock lock;
    if (length < 0)
        length = 0;
    if (room < length)
        room = length;

    vekStringDataBlock* block;
    if (kind == KindInline)
    {
        const int32_t capacity = InlineCapacity(room);
        block = NewBlock(SizeClassOf(capacity), capacity);
        block->m_capacity = capacity;
        block->m_data = block->InlineChars();
        if (length > 0)
            std::memcpy(block->m_data, text, static_cast<size_t>(length));
        block->m_data[length] = 0;
        block->m_data[capacity - 1] = 0;
    }
    else
    {
        block = NewBlock(kSmallClass, kSmallCapacity);
        block->m_capacity = kind == KindLiteral ? kSmallCapacity : (room == INT_MAX ? INT_MAX : room + 1);
        block->m_data = const_cast<char*>(text);
    }
    block->m_kind = kind;
    block->m_length = length;
    block->m_refCount = 1;
    return block;
}

vekStringDataBlock* vekStringDataBlock::GetEmptyLocked()
{
    Lock lock;
    if (s_pool[0] != nullptr)
    {
        ++s_pool[0]->m_refCount;
        return s_pool[0];
    }
    vekStringDataBlock* empty = Allocate(KindInline, "", 0, 0);
    if (s_poolState != PoolOff)
    {
        empty->m_refCount = 2; // the table keeps a reference of its own
        s_pool[0] = empty;
    }
    return empty;
}

bool vekStringDataBlock::IsWritableLocked() const
{
    Lock lock;
    return m_kind != KindLiteral && m_refCount <= 1;
}

void vekStringDataBlock::ClaimLocked()
{
    Lock lock;
    ++m_refCount;
}

inline void vekStringDataBlock::Recycle()
{
    if (m_kind == KindAdopted)
        std::free(m_data);
    if (s_poolState != PoolOff)
    {
        int sizeClass = kSmallClass;
        if (m_kind == KindInline)
            sizeClass = SizeClassOf(m_capacity);
        else
            m_capacity = kSmallCapacity;
        if (sizeClass > 0 && sizeClass < 32)
        {
            vekStringDataBlock* head = s_pool[sizeClass];
            const int count = (head != nullptr ? head->m_length : 0) + 1;
            if (count <= PoolLimit(sizeClass))
            {
                m_length = count;
                m_data = reinterpret_cast<char*>(head);
                s_pool[sizeClass] = this;
                return;
            }
        }
    }
    this->~vekStringDataBlock();
    ::operator delete(this);
}

void vekStringDataBlock::ReleaseLast()
{
    Lock lock;
    if (--m_refCount == 0)
        Recycle();
}

vekStringDataBlock* vekStringDataBlock::Reserve(int n)
{
    Lock lock;
    if (n < 0)
        n = 0;
    if (n <= m_capacity - 1 && m_kind != KindLiteral && m_refCount <= 1)
        return this;
    if (m_kind == KindLiteral && m_refCount == 1 && n < kSmallCapacity && m_length < kSmallCapacity)
    {
        std::memcpy(InlineChars(), m_data, static_cast<size_t>(m_length) + 1);
        m_data = InlineChars();
        m_kind = KindInline;
        return this;
    }
    vekStringDataBlock* block = AllocateInline(m_data, m_length, n);
    Release();
    return block;
}

vekStringDataBlock* vekStringDataBlock::AppendGrow(const char* bytes, int n)
{
    if (bytes == nullptr || n <= 0)
        return this;
    Lock lock;
    if (n > INT_MAX - 1 - m_length)
        return this; // the text would not fit a 32-bit length
    const int newLength = m_length + n;
    if (newLength < m_capacity && m_kind != KindLiteral && m_refCount == 1)
    {
        std::memmove(m_data + m_length, bytes, static_cast<size_t>(n));
        m_length = newLength;
        m_data[newLength] = 0;
        return this;
    }
    // This block stays alive until the bytes are copied: they may be its own text.
    vekStringDataBlock* block = AllocateInline(m_data, m_length, newLength);
    std::memcpy(block->m_data + m_length, bytes, static_cast<size_t>(n));
    block->m_length = newLength;
    block->m_data[newLength] = 0;
    Release();
    return block;
}

vekStringDataBlock* vekStringDataBlock::SetAt(int i, char c)
{
    if (i < 0 || i >= m_length)
        return this;
    Lock lock;
    vekStringDataBlock* block = this;
    if (m_kind == KindLiteral || m_refCount > 1)
        block = Reserve(i + 1);
    block->m_data[i] = c;
    return block;
}

vekStringDataBlock* vekStringDataBlock::SetLength(int n)
{
    Lock lock;
    if (n < 0)
        n = 0;
    if (n == m_length)
        return this;
    if (IsWritable())
    {
        if (n > m_capacity - 1)
            n = m_capacity - 1;
        m_data[n] = 0;
        m_length = n;
        return this;
    }
    if (n > m_length)
        return this; // no text beyond the length to take over
    vekStringDataBlock* block = AllocateInline(m_data, n, n);
    Release();
    return block;
}

vekStringDataBlock* vekStringDataBlock::AssignText(const char* text)
{
    const size_t length = std::strlen(text);
    return AssignBytes(text, length < INT_MAX ? static_cast<int>(length) : INT_MAX - 1);
}

vekStringDataBlock* vekStringDataBlock::AssignBytes(const char* text, int n)
{
    if (n < 0)
        n = 0;
    if (IsWritable() && n < m_capacity)
    {
        std::memmove(m_data, text, static_cast<size_t>(n));
        m_data[n] = 0;
        m_length = n;
        return this;
    }
    vekStringDataBlock* block = AllocateInline(text, n, n);
    Release();
    return block;
}

void vekStringDataBlock::SetLengthRaw(int n)
{
    if (n < 0 || !IsWritable())
        return;
    if (n > m_capacity - 1)
        n = m_capacity - 1;
    m_data[n] = 0;
    m_length = n;
}

int vekStringDataBlock::ThreadStarted()
{
    return __atomic_add_fetch(&s_threadCount, 1, __ATOMIC_SEQ_CST);
}

int vekStringDataBlock::ThreadEnded()
{
    int count = __atomic_load_n(&s_threadCount, __ATOMIC_SEQ_CST);
    while (count > 0 &&
           !__atomic_compare_exchange_n(&s_threadCount, &count, count - 1, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST))
    {
    }
    return count > 0 ? count - 1 : 0;
}

namespace
{
// Every thread started through the platform's starter (in this copy of the library: the
// program's or a plug-in's own) counts while it runs, so the blocks take their lock meanwhile.
[[maybe_unused]] const bool s_threadsWatched = []
{
    platform::Thread::Watch([] { vekStringDataBlock::ThreadStarted(); }, [] { vekStringDataBlock::ThreadEnded(); });
    return true;
}();
} // namespace

int vekStringDataBlock::GetPoolCount(int sizeClass)
{
    if (sizeClass < 1 || sizeClass > 31)
        return 0;
    Lock lock;
    const vekStringDataBlock* head = s_pool[sizeClass];
    return head != nullptr ? head->m_length : 0;
}

void vekStringDataBlock::ReleasePool()
{
    Lock lock;
    s_poolState = PoolOff;
    for (int sizeClass = 1; sizeClass < 32; ++sizeClass)
    {
        vekStringDataBlock* block = s_pool[sizeClass];
        s_pool[sizeClass] = nullptr;
        while (block != nullptr)
        {
            vekStringDataBlock* next = reinterpret_cast<vekStringDataBlock*>(block->m_data);
            block->~vekStringDataBlock();
            ::operator delete(block);
            block = next;
        }
    }
    vekStringDataBlock* empty = s_pool[0];
    s_pool[0] = nullptr;
    if (empty != nullptr)
        empty->Release();
}
