#pragma once
// Bit set of any length, bits numbered from 1. Grows when a bit beyond its length is
// set; up to 96 bits (every node type of the model database, every command group of the
// I++ link) live inside the 16-byte object without allocating.

#include <cstdint>
#include <cstring>

class vekString;

class vekMask
{
public:
    // One word with nothing set for bit 0; otherwise just enough words for the bit, and it set.
    explicit vekMask(int bit = 0);
    // One word holding value; tag only selects this constructor (callers pass 0).
    vekMask(int tag, int32_t value);
    vekMask(const vekMask& other);
    vekMask(vekMask&& other) noexcept;
    vekMask& operator=(const vekMask& other);
    vekMask& operator=(vekMask&& other) noexcept;
    // Not virtual: masks live by the million in tree nodes, and none is deleted through a
    // pointer to its base.
    ~vekMask()
    {
        if (!IsInline())
            delete[] Heap();
    }

    // Grows to hold bit n when needed. Nothing for n < 1.
    void SetBit(int n);
    // Clears bit n; a bit beyond the size is clear already and the mask does not grow.
    void ClearBit(int n);
    // False for a bit beyond the size and for n < 1.
    bool IsSet(int n) const;
    // The number of bits stored (a multiple of 32).
    uint32_t GetSize() const { return BitCapacity(); }

    // Every stored bit on or off; the size is unchanged.
    void SetAll(bool on);
    bool IsAnySet() const;
    // True when some bit is set in both masks.
    bool HasAny(const vekMask& other) const
    {
        // Inline words (every type mask of the database): no call, for the tree walks.
        if (!IsInline() || !other.IsInline())
            return HasAnyWords(other);
        const int common = m_wordCount < other.m_wordCount ? m_wordCount : other.m_wordCount;
        for (int i = 0; i < common; ++i)
            if ((m_inline[i] & other.m_inline[i]) != 0)
                return true;
        return false;
    }
    // True when every bit set in other is set in this mask.
    bool HasAll(const vekMask& other) const;
    // Grows to at least n * 8 bits and copies n bytes in: byte 0 holds bits 1 to 8
    // (bit 1 its least significant bit). Nothing for n < 1 or null bytes.
    void SetBytes(int n, const unsigned char* bytes);
    // One "1" or "0" per stored bit, from the highest bit down to bit 1.
    vekString ToString() const;

    // Two-operand results have the length of the longer operand.
    vekMask operator&(const vekMask& other) const;
    vekMask operator|(const vekMask& other) const;
    vekMask operator^(const vekMask& other) const;
    // Complements the stored bits only.
    vekMask operator~() const;
    // Grows to the other's size; bits beyond the other's words are cleared.
    vekMask& operator&=(const vekMask& other);
    // Grow to the other's size; bits beyond the other's words are unchanged.
    vekMask& operator|=(const vekMask& other);
    vekMask& operator^=(const vekMask& other);
    // Equal when the common words are equal and the further words of the longer mask are 0.
    bool operator==(const vekMask& other) const;
    bool operator!=(const vekMask& other) const { return !(*this == other); }

private:
    static constexpr int INLINE_WORDS = 3;

    // Masks live in every tree node and its data, so the object stays at 16 bytes: the words
    // are inline up to INLINE_WORDS; beyond, the heap holds them all and its pointer takes
    // the place of the second and third inline words (the count tells which). The bit size
    // is the word count times 32; words beyond the count read as 0.
    int32_t m_wordCount = 1;
    uint32_t m_inline[INLINE_WORDS] = {};

    // Grows to hold bit n; new words are 0.
    void Grow(uint32_t n);
    bool HasAnyWords(const vekMask& other) const;
    bool IsInline() const { return m_wordCount <= INLINE_WORDS; }
    // The heap words' pointer, kept in the bytes of inline words 1 and 2 (copied, as they
    // need not be aligned for a pointer).
    uint32_t* Heap() const
    {
        uint32_t* words;
        std::memcpy(&words, &m_inline[1], sizeof(words));
        return words;
    }
    void SetHeap(uint32_t* words) { std::memcpy(&m_inline[1], &words, sizeof(words)); }
    // Back to one inline word holding 0, without freeing anything.
    void ResetInline()
    {
        m_wordCount = 1;
        std::memset(m_inline, 0, sizeof(m_inline));
    }
    uint32_t* Words() { return IsInline() ? m_inline : Heap(); }
    const uint32_t* Words() const { return IsInline() ? m_inline : Heap(); }
    // Word i, or 0 beyond the stored ones.
    uint32_t WordAt(int i) const { return i < m_wordCount ? Words()[i] : 0u; }
    uint32_t BitCapacity() const { return static_cast<uint32_t>(m_wordCount) * 32; }
    void CopyFrom(const vekMask& other);
    template <typename Op>
    vekMask Combine(const vekMask& other, Op op) const;
};
