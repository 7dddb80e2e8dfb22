/*
 * Stores numbered bits in 32-bit words, bit n being bit (n - 1) % 32 of word (n - 1) / 32. Up to
 * three words sit in the object itself; a longer mask keeps its words on the heap, and the word
 * count alone decides which storage Words reads. Setting bits and combining masks lengthen a mask
 * through Grow, while tests treat missing words as 0. Copies go through CopyFrom, and moves hand
 * over a heap block so that it keeps a single owner.
 */
#include "vekMask.h"

#include "vekString.h"

#include <algorithm>
#include <string>

// Rounds up to whole words: 1 and 32 give 1, 33 gives 2. n must be at least 1, because 0 - 1 wraps
// around in unsigned arithmetic.
static int WordsForBits(uint32_t n)
{
    return static_cast<int>((n - 1) / 32 + 1);
}

vekMask::vekMask(int bit)
{
    if (bit > 0)
        SetBit(bit);
}

vekMask::vekMask(int, int32_t value)
{
    m_inline[0] = static_cast<uint32_t>(value);
}

vekMask::vekMask(const vekMask& other)
{
    CopyFrom(other);
}

vekMask::vekMask(vekMask&& other) noexcept : m_wordCount(other.m_wordCount)
{
    // Inline words and a heap pointer alike move by their bytes.
    std::copy(other.m_inline, other.m_inline + INLINE_WORDS, m_inline);
    // A heap block now belongs to this mask, so the source drops its pointer or both would delete
    // it. An inline source keeps its value.
    if (!other.IsInline())
        other.ResetInline();
}

vekMask& vekMask::operator=(const vekMask& other)
{
    if (&other != this)
        CopyFrom(other);
    return *this;
}

vekMask& vekMask::operator=(vekMask&& other) noexcept
{
    if (&other == this)
        return *this;
    // Copying from an inline source allocates nothing, so this path keeps the noexcept promise.
    if (other.IsInline())
        return *this = static_cast<const vekMask&>(other);
    if (!IsInline())
        delete[] Heap();
    m_wordCount = other.m_wordCount;
    SetHeap(other.Heap());
    other.ResetInline();
    return *this;
}

void vekMask::SetBit(int n)
{
    if (n < 1)
        return;
    const uint32_t bit = static_cast<uint32_t>(n);
    if (bit > BitCapacity())
        Grow(bit);
    // Bit 40 lands in word 39 / 32 = 1 at position 39 % 32 = 7.
    Words()[(bit - 1) / 32] |= 1u << ((bit - 1) % 32);
}

void vekMask::ClearBit(int n)
{
    if (n < 1 || static_cast<uint32_t>(n) > BitCapacity())
        return;
    const uint32_t bit = static_cast<uint32_t>(n);
    Words()[(bit - 1) / 32] &= ~(1u << ((bit - 1) % 32));
}

bool vekMask::IsSet(int n) const
{
    if (n < 1 || static_cast<uint32_t>(n) > BitCapacity())
        return false;
    const uint32_t bit = static_cast<uint32_t>(n);
    return (Words()[(bit - 1) / 32] >> ((bit - 1) % 32)) & 1u;
}

void vekMask::SetAll(bool on)
{
    std::fill(Words(), Words() + m_wordCount, on ? 0xFFFFFFFFu : 0u);
}

bool vekMask::IsAnySet() const
{
    return std::any_of(Words(), Words() + m_wordCount, [](uint32_t w) { return w != 0; });
}

bool vekMask::HasAnyWords(const vekMask& other) const
{
    const int common = std::min(m_wordCount, other.m_wordCount);
    const uint32_t* mine = Words();
    const uint32_t* theirs = other.Words();
    for (int i = 0; i < common; ++i)
    {
        if (mine[i] & theirs[i])
            return true;
    }
    return false;
}

bool vekMask::HasAll(const vekMask& other) const
{
    // Same answer as (copy of this &= other) == other, without the copy.
    for (int i = 0; i < other.m_wordCount; ++i)
    {
        // A word this mask lacks reads as 0, so it fails only if the other mask has a bit set
        // there.
        const uint32_t mine = i < m_wordCount ? Words()[i] : 0u;
        if ((mine & other.Words()[i]) != other.Words()[i])
            return false;
    }
    return true;
}

void vekMask::SetBytes(int n, const unsigned char* bytes)
{
    // The upper limit keeps n * 8 at or below 0x7FFFFFF8, so the bit count cannot overflow.
    if (n < 1 || !bytes || n > 0x0FFFFFFF)
        return;
    const uint32_t bits = static_cast<uint32_t>(n) * 8;
    if (bits > BitCapacity())
        Grow(bits);
    for (int k = 0; k < n; ++k)
    {
        // Byte 5 goes to word 1 with shift 8, which is bits 41 to 48. Clearing those eight bits
        // first replaces the old byte and leaves its neighbours alone.
        const int shift = (k % 4) * 8;
        uint32_t& word = Words()[k / 4];
        word = (word & ~(0xFFu << shift)) | (static_cast<uint32_t>(bytes[k]) << shift);
    }
}

vekString vekMask::ToString() const
{
    std::string text(BitCapacity(), '0');
    for (uint32_t bit = 1; bit <= BitCapacity(); ++bit)
    {
        // Bit 1 is the last character: with 32 bits stored it is text[31], and bit 32 is text[0].
        if ((Words()[(bit - 1) / 32] >> ((bit - 1) % 32)) & 1u)
            text[BitCapacity() - bit] = '1';
    }
    return vekString(text.c_str(), static_cast<int>(text.size()));
}

template <typename Op>
vekMask vekMask::Combine(const vekMask& other, Op op) const
{
    vekMask result(*this);
    // Lengthening the result first keeps the longer operand's upper words; the shorter operand
    // supplies 0 for them through WordAt.
    if (other.m_wordCount > result.m_wordCount)
        result.Grow(other.BitCapacity());
    for (int i = 0; i < result.m_wordCount; ++i)
        result.Words()[i] = op(WordAt(i), other.WordAt(i));
    return result;
}

vekMask vekMask::operator&(const vekMask& other) const
{
    return Combine(other, [](uint32_t a, uint32_t b) { return a & b; });
}

vekMask vekMask::operator|(const vekMask& other) const
{
    return Combine(other, [](uint32_t a, uint32_t b) { return a | b; });
}

vekMask vekMask::operator^(const vekMask& other) const
{
    return Combine(other, [](uint32_t a, uint32_t b) { return a ^ b; });
}

vekMask vekMask::operator~() const
{
    vekMask result(*this);
    // The length matters here: one zero word becomes 32 set bits and two become 64, so masks that
    // compare equal can have unequal complements.
    for (int i = 0; i < result.m_wordCount; ++i)
        result.Words()[i] = ~result.Words()[i];
    return result;
}

vekMask& vekMask::operator&=(const vekMask& other)
{
    if (other.BitCapacity() > BitCapacity())
        Grow(other.BitCapacity());
    for (int i = 0; i < m_wordCount; ++i)
        Words()[i] = i < other.m_wordCount ? (Words()[i] & other.Words()[i]) : 0u;
    return *this;
}

vekMask& vekMask::operator|=(const vekMask& other)
{
    if (other.BitCapacity() > BitCapacity())
        Grow(other.BitCapacity());
    for (int i = 0; i < other.m_wordCount; ++i)
        Words()[i] |= other.Words()[i];
    return *this;
}

vekMask& vekMask::operator^=(const vekMask& other)
{
    if (other.BitCapacity() > BitCapacity())
        Grow(other.BitCapacity());
    for (int i = 0; i < other.m_wordCount; ++i)
        Words()[i] ^= other.Words()[i];
    return *this;
}

bool vekMask::operator==(const vekMask& other) const
{
    const int common = std::min(m_wordCount, other.m_wordCount);
    if (!std::equal(Words(), Words() + common, other.Words()))
        return false;
    const vekMask& longer = m_wordCount > other.m_wordCount ? *this : other;
    const uint32_t* words = longer.Words();
    // Length alone makes no difference: a one-word mask holding 5 equals a three-word mask holding
    // 5, 0, 0.
    return std::all_of(words + common, words + longer.m_wordCount, [](uint32_t w) { return w == 0; });
}

void vekMask::Grow(uint32_t n)
{
    const int newCount = WordsForBits(n);
    if (newCount <= m_wordCount)
        return;
    if (newCount <= INLINE_WORDS)
    {
        // Inline words past the count may hold leftovers, since CopyFrom can shorten a mask
        // without clearing them, so they are zeroed before they count as stored.
        std::fill(m_inline + m_wordCount, m_inline + newCount, 0u);
        m_wordCount = newCount;
        return;
    }
    uint32_t* words = new uint32_t[static_cast<size_t>(newCount)];
    // The old words must be copied before SetHeap, which overwrites inline words 1 and 2 with the
    // pointer. The count changes last because IsInline and Words depend on it.
    const uint32_t* old = Words();
    std::copy(old, old + m_wordCount, words);
    std::fill(words + m_wordCount, words + newCount, 0u);
    if (!IsInline())
        delete[] Heap();
    SetHeap(words);
    m_wordCount = newCount;
}

void vekMask::CopyFrom(const vekMask& other)
{
    if (other.m_wordCount != m_wordCount)
    {
        // Allocating before anything is released leaves this mask intact if new throws. With equal
        // word counts the present storage is reused.
        uint32_t* words = other.IsInline() ? nullptr : new uint32_t[static_cast<size_t>(other.m_wordCount)];
        if (!IsInline())
        {
            delete[] Heap();
            ResetInline();
        }
        // The new count must be in place before Words is called below, as it selects inline or
        // heap storage.
        m_wordCount = other.m_wordCount;
        if (words != nullptr)
            SetHeap(words);
    }
    const uint32_t* from = other.Words();
    std::copy(from, from + other.m_wordCount, Words());
}
