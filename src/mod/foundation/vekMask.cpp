#include "vekMask.h"

#include "vekString.h"

#include <algorithm>
#include <string>

static int WordsForBits(uint32_t n)
{
    return static_cast<int>((n - 1) / 32 + 1);
}

vekMask::vekMask(int bit)
    : m_words(m_inline)
{
    if (bit > 0)
        SetBit(bit);
}

vekMask::vekMask(int, int32_t value)
    : m_words(m_inline)
{
    m_inline[0] = static_cast<uint32_t>(value);
}

vekMask::vekMask(const vekMask& other)
    : m_words(m_inline)
{
    CopyFrom(other);
}

vekMask::vekMask(vekMask&& other) noexcept
    : m_wordCount(other.m_wordCount)
    , m_bitCapacity(other.m_bitCapacity)
    , m_fillWord(other.m_fillWord)
    , m_words(m_inline)
{
    if (other.IsInline())
    {
        std::copy(other.m_inline, other.m_inline + INLINE_WORDS, m_inline);
        return;
    }
    m_words = other.m_words;
    other.m_words = other.m_inline;
    other.m_wordCount = 1;
    other.m_bitCapacity = 32;
    other.m_inline[0] = 0;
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
    if (other.IsInline())
        return *this = static_cast<const vekMask&>(other);
    if (!IsInline())
        delete[] m_words;
    m_wordCount = other.m_wordCount;
    m_bitCapacity = other.m_bitCapacity;
    m_fillWord = other.m_fillWord;
    m_words = other.m_words;
    other.m_words = other.m_inline;
    other.m_wordCount = 1;
    other.m_bitCapacity = 32;
    other.m_inline[0] = 0;
    return *this;
}

vekMask::~vekMask()
{
    if (!IsInline())
        delete[] m_words;
}

void vekMask::SetBit(int n)
{
    if (n < 1)
        return;
    const uint32_t bit = static_cast<uint32_t>(n);
    if (bit > m_bitCapacity)
        Grow(bit);
    m_words[(bit - 1) / 32] |= 1u << ((bit - 1) % 32);
}

void vekMask::ClearBit(int n)
{
    if (n < 1 || static_cast<uint32_t>(n) > m_bitCapacity)
        return;
    const uint32_t bit = static_cast<uint32_t>(n);
    m_words[(bit - 1) / 32] &= ~(1u << ((bit - 1) % 32));
}

bool vekMask::IsSet(int n) const
{
    if (n < 1 || static_cast<uint32_t>(n) > m_bitCapacity)
        return false;
    const uint32_t bit = static_cast<uint32_t>(n);
    return (m_words[(bit - 1) / 32] >> ((bit - 1) % 32)) & 1u;
}

void vekMask::SetAll(bool on)
{
    std::fill(m_words, m_words + m_wordCount, on ? 0xFFFFFFFFu : 0u);
}

bool vekMask::IsAnySet() const
{
    return std::any_of(m_words, m_words + m_wordCount, [](uint32_t w) { return w != 0; });
}

bool vekMask::HasAny(const vekMask& other) const
{
    const int common = std::min(m_wordCount, other.m_wordCount);
    for (int i = 0; i < common; ++i)
    {
        if (m_words[i] & other.m_words[i])
            return true;
    }
    return false;
}

bool vekMask::HasAll(const vekMask& other) const
{
    // Same answer as (copy of this &= other) == other, without the copy.
    for (int i = 0; i < other.m_wordCount; ++i)
    {
        const uint32_t mine = i < m_wordCount ? m_words[i] : 0u;
        if ((mine & other.m_words[i]) != other.m_words[i])
            return false;
    }
    for (int i = other.m_wordCount; i < m_wordCount; ++i)
    {
        if (other.m_fillWord != 0 && (m_words[i] & static_cast<uint32_t>(other.m_fillWord)) != static_cast<uint32_t>(other.m_fillWord))
            return false;
    }
    return true;
}

void vekMask::SetBytes(int n, const unsigned char* bytes)
{
    if (n < 1 || !bytes || n > 0x0FFFFFFF)
        return;
    const uint32_t bits = static_cast<uint32_t>(n) * 8;
    if (bits > m_bitCapacity)
        Grow(bits);
    for (int k = 0; k < n; ++k)
    {
        const int shift = (k % 4) * 8;
        uint32_t& word = m_words[k / 4];
        word = (word & ~(0xFFu << shift)) | (static_cast<uint32_t>(bytes[k]) << shift);
    }
}

vekString vekMask::ToString() const
{
    std::string text(m_bitCapacity, '0');
    for (uint32_t bit = 1; bit <= m_bitCapacity; ++bit)
    {
        if ((m_words[(bit - 1) / 32] >> ((bit - 1) % 32)) & 1u)
            text[m_bitCapacity - bit] = '1';
    }
    return vekString(text.c_str(), static_cast<int>(text.size()));
}

template <typename Op>
vekMask vekMask::Combine(const vekMask& other, Op op) const
{
    vekMask result(*this);
    if (other.m_wordCount > result.m_wordCount)
        result.Grow(other.m_bitCapacity);
    for (int i = 0; i < result.m_wordCount; ++i)
        result.m_words[i] = op(WordAt(i), other.WordAt(i));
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
    for (int i = 0; i < result.m_wordCount; ++i)
        result.m_words[i] = ~result.m_words[i];
    return result;
}

vekMask& vekMask::operator&=(const vekMask& other)
{
    if (other.m_bitCapacity > m_bitCapacity)
        Grow(other.m_bitCapacity);
    for (int i = 0; i < m_wordCount; ++i)
        m_words[i] = i < other.m_wordCount ? (m_words[i] & other.m_words[i]) : 0u;
    return *this;
}

vekMask& vekMask::operator|=(const vekMask& other)
{
    if (other.m_bitCapacity > m_bitCapacity)
        Grow(other.m_bitCapacity);
    for (int i = 0; i < other.m_wordCount; ++i)
        m_words[i] |= other.m_words[i];
    return *this;
}

vekMask& vekMask::operator^=(const vekMask& other)
{
    if (other.m_bitCapacity > m_bitCapacity)
        Grow(other.m_bitCapacity);
    for (int i = 0; i < other.m_wordCount; ++i)
        m_words[i] ^= other.m_words[i];
    return *this;
}

bool vekMask::operator==(const vekMask& other) const
{
    const int common = std::min(m_wordCount, other.m_wordCount);
    if (!std::equal(m_words, m_words + common, other.m_words))
        return false;
    const vekMask& longer = m_wordCount > other.m_wordCount ? *this : other;
    const uint32_t fill = static_cast<uint32_t>(m_fillWord);
    for (int i = common; i < longer.m_wordCount; ++i)
    {
        if (longer.m_words[i] != fill)
            return false;
    }
    return true;
}

void vekMask::Grow(uint32_t n)
{
    const int newCount = WordsForBits(n);
    if (newCount <= m_wordCount)
        return;
    uint32_t* words = newCount <= INLINE_WORDS ? m_inline : new uint32_t[static_cast<size_t>(newCount)];
    if (words != m_words)
        std::copy(m_words, m_words + m_wordCount, words);
    std::fill(words + m_wordCount, words + newCount, static_cast<uint32_t>(m_fillWord));
    if (!IsInline() && words != m_words)
        delete[] m_words;
    m_words = words;
    m_wordCount = newCount;
    m_bitCapacity = static_cast<uint32_t>(newCount) * 32;
}

void vekMask::CopyFrom(const vekMask& other)
{
    if (other.m_wordCount != m_wordCount)
    {
        if (!IsInline())
            delete[] m_words;
        m_words = other.m_wordCount <= INLINE_WORDS ? m_inline : new uint32_t[static_cast<size_t>(other.m_wordCount)];
    }
    m_wordCount = other.m_wordCount;
    m_bitCapacity = other.m_bitCapacity;
    m_fillWord = other.m_fillWord;
    std::copy(other.m_words, other.m_words + other.m_wordCount, m_words);
}
