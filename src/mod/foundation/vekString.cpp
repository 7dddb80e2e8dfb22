/*
 * Implements a text value whose characters live in a data block that several strings may hold at
 * once. Copying claims the other string's block, while edits go through block calls that may
 * answer a different block, so their result is stored back in m_block, which is never null. Direct
 * writes first call MakeUnique and afterwards record the new length with SetLengthRaw. Queries
 * read through GetString and Length. Number reading and path splitting sit on top and keep
 * compiled patterns and the decimal separator per thread, so those need no locking.
 */
#include "vekString.h"

#include "vekNLSNeutralNumbers.h"
#include "vekPattern.h"
#include "vekStringList.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>
#include <locale.h>
#include <strings.h>

using Block = vekStringDataBlock;

namespace
{
// Texts longer than a 32-bit length can hold are cut to it.
int ToLength(size_t n)
{
    // The limit is one below INT_MAX so that a length plus its terminating zero still fits an int.
    return n < static_cast<size_t>(INT_MAX) ? static_cast<int>(n) : INT_MAX - 1;
}

int TextLength(const char* text)
{
    return ToLength(std::strlen(text));
}

// Case folding is ASCII only, whatever the locale.
inline unsigned char FoldLower(unsigned char c)
{
    // One unsigned comparison tests both ends of the range: '@' gives -1, which wraps to a huge
    // value, and '[' gives 26, so neither is folded. Setting bit 0x20 turns 'A' (0x41) into 'a'
    // (0x61).
    return static_cast<unsigned>(c - 'A') < 26u ? static_cast<unsigned char>(c | 0x20) : c;
}

inline unsigned char FoldUpper(unsigned char c)
{
    return static_cast<unsigned>(c - 'a') < 26u ? static_cast<unsigned char>(c & ~0x20) : c;
}

// The C locale object: its case folding is ASCII only, whatever the process locale.
// Null until this file's statics are made, or when it cannot be made.
const locale_t s_cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));

// Equality ignoring the case of ASCII letters of at most n bytes, ending at a zero byte
// in both texts.
inline bool EqualIgnoringCase(const char* a, const char* b, size_t n)
{
    // A null locale must not reach strncasecmp_l, so texts compared before the locale object
    // exists, for instance by other static initialisers, take the byte loop below, which folds the
    // same letters.
    if (s_cLocale != nullptr)
        return strncasecmp_l(a, b, n, s_cLocale) == 0;
    for (size_t i = 0; i < n; ++i)
    {
        const unsigned char x = FoldLower(static_cast<unsigned char>(a[i]));
        if (x != FoldLower(static_cast<unsigned char>(b[i])))
            return false;
        // Both texts end here, since the folded bytes were equal. Callers pass SIZE_MAX as n for
        // terminated texts, so without this stop the loop would run past their ends.
        if (x == 0)
            break;
    }
    return true;
}

const char* FindIgnoringCase(const char* text, size_t length, const char* search, size_t searchLength)
{
    if (searchLength == 0)
        return text;
    if (searchLength > length)
        return nullptr;
    const unsigned char first = FoldLower(static_cast<unsigned char>(search[0]));
    // The last index where a match can still start: length 5 and search length 2 give 3. The
    // unsigned subtraction cannot wrap because longer search texts were turned away above.
    const size_t last = length - searchLength;
    for (size_t i = 0; i <= last; ++i)
    {
        // The first byte is a cheap filter before the full comparison. For a one-byte search the
        // remaining length is 0, which compares as equal.
        if (FoldLower(static_cast<unsigned char>(text[i])) == first &&
            EqualIgnoringCase(text + i + 1, search + 1, searchLength - 1))
            return text + i;
    }
    return nullptr;
}

const char* FindBytes(const char* text, size_t length, const char* search, size_t searchLength)
{
    // The search goes by length, so a zero byte inside the text does not end it, and an empty
    // search text is found at the start.
    return static_cast<const char*>(memmem(text, length, search, searchLength));
}

inline bool IsWhiteSpace(unsigned char c)
{
    // The range from '\t' to '\r' covers tab, line feed, vertical tab, form feed and carriage
    // return.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Membership table of a character set.
struct CharSet
{
    explicit CharSet(const char* set)
    {
        // The terminating zero ends the set and is not entered, so Has answers false for a zero
        // byte.
        for (const unsigned char* p = reinterpret_cast<const unsigned char*>(set); *p != 0; ++p)
            m_member[*p] = true;
    }
    bool Has(char c) const { return m_member[static_cast<unsigned char>(c)]; }

    bool m_member[256] = {};
};

// Whether p points into the characters of a block (the text may be its own).
bool PointsInto(const char* p, const Block* block)
{
    // Compared as integers, because ordering pointers into unrelated objects has no defined result
    // in C++. The end is inclusive, so a pointer to the terminating zero of a full block counts as
    // inside.
    const auto address = reinterpret_cast<uintptr_t>(p);
    const auto start = reinterpret_cast<uintptr_t>(block->GetData());
    return address >= start && address <= start + static_cast<uintptr_t>(block->MaxLength());
}

Block* FormatBlock(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A block over one printf-style piece of any length; an empty block when rejected.
Block* FormatBlock(const char* format, ...)
{
    char buffer[256];
    va_list args;
    va_start(args, format);
    va_list again;
    // The first vsnprintf uses up args, and a long text needs a second pass over the same
    // arguments, so a copy is taken before the first pass.
    va_copy(again, args);
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    Block* block;
    if (n <= 0)
        block = Block::GetEmpty();
    else if (n < static_cast<int>(sizeof buffer))
        block = Block::Allocate(Block::KindInline, buffer, n, 0);
    else
    {
        // n leaves out the terminating zero, which is why the second pass is given n + 1 bytes.
        // The characters are written behind the block's back, so its length has to be set
        // afterwards.
        block = Block::Allocate(Block::KindInline, nullptr, 0, n);
        std::vsnprintf(block->GetBuffer(), static_cast<size_t>(n) + 1, format, again);
        block->SetLengthRaw(n);
    }
    va_end(again);
    return block;
}
}

vekString::vekString(const char* text)
    : m_block(text == nullptr || *text == 0 ? Block::GetEmpty() : Block::AllocateInline(text, TextLength(text), 0))
{
}

// Reads at most maxLength bytes, so the text need not be terminated within them. The room is
// maxLength even for a shorter text: "abc" with 10 gives length 3 and room for 10.
vekString::vekString(const char* text, int maxLength)
    : m_block(text == nullptr || maxLength <= 0
                  ? Block::GetEmpty()
                  : Block::Allocate(Block::KindInline, text, static_cast<int>(strnlen(text, static_cast<size_t>(maxLength))),
                                    maxLength))
{
}

vekString::vekString(vekString&& other) noexcept : m_block(other.m_block)
{
    // The source gets the empty block rather than null, since the methods use m_block without
    // checking it.
    other.m_block = Block::GetEmpty();
}

vekString::vekString(int value)
{
    // The longest value, -2147483648, takes 11 characters. to_chars writes no terminating zero, so
    // the length comes from the end pointer.
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    m_block = Block::Allocate(Block::KindInline, digits, static_cast<int>(end - digits), 0);
}

vekString::vekString(long value)
{
    // The longest 64-bit value, -9223372036854775808, takes 20 characters.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    m_block = Block::Allocate(Block::KindInline, digits, static_cast<int>(end - digits), 0);
}

vekString::vekString(double value, int precision) : m_block(FormatBlock("%.*f", precision, value))
{
}

vekString::vekString(vekDoubleFormat format, double value, int precision)
    : m_block(format == vekDOUBLE_EXPONENT ? FormatBlock("%.*e", precision, value)
              : format == vekDOUBLE_GENERAL ? FormatBlock("%.*g", precision, value)
                                            : FormatBlock("%.*f", precision, value))
{
}

vekString::vekString(bool value)
    : m_block(value ? Block::Allocate(Block::KindLiteral, "true", 4, 0)
                    : Block::Allocate(Block::KindLiteral, "false", 5, 0))
{
}

vekString vekString::Literal(const char* text)
{
    if (text == nullptr)
        return vekString();
    return vekString(Block::Allocate(Block::KindLiteral, text, TextLength(text), 0));
}

vekString vekString::Adopt(char* heapText)
{
    if (heapText == nullptr)
        return vekString();
    return vekString(Block::Allocate(Block::KindAdopted, heapText, TextLength(heapText), 0));
}

vekString vekString::Adopt(char* heapText, int length)
{
    if (heapText == nullptr)
        return vekString();
    // A negative length asks for measuring, which needs a terminated text. With a length given,
    // the zero is written here and the text need not have one.
    if (length < 0)
        length = TextLength(heapText);
    heapText[length] = 0; // the buffer holds length + 1 bytes
    return vekString(Block::Allocate(Block::KindAdopted, heapText, length, 0));
}

vekString vekString::WithRoom(int n)
{
    if (n <= 0)
        return vekString();
    return vekString(Block::Allocate(Block::KindInline, nullptr, 0, n));
}

void vekString::Clear()
{
    // Other strings may hold the same block, so it is made this string's own before its length
    // changes. Unlike Reset, this does not swap in the common empty block.
    m_block = m_block->MakeUnique();
    m_block->SetLengthRaw(0);
}

void vekString::Reset()
{
    TakeEmpty();
}

void vekString::TakeEmpty()
{
    Block* empty = Block::GetEmpty();
    m_block->Release();
    m_block = empty;
}

char vekString::GetAt(int i) const
{
    // Answering 0 outside the text lets callers look at the first character without testing for an
    // empty string, as GetAsBool does.
    return i >= 0 && i < m_block->Length() ? m_block->GetAt(i) : 0;
}

void vekString::SetAt(int i, char c)
{
    m_block = m_block->SetAt(i, c);
}

// For writing characters directly. The block's length does not follow such writes, so a caller
// that changes it must finish with ReleaseBuffer or SetLength, and must fetch the pointer again
// after any call that may replace the block.
char* vekString::GetBuffer()
{
    m_block = m_block->MakeUnique();
    return m_block->GetBuffer();
}

void vekString::ReleaseBuffer(int n)
{
    m_block->SetLengthRaw(n);
}

int vekString::SetLength(int n)
{
    // A negative n means the length up to the first zero byte, for use after writing through
    // GetBuffer. In a writable block the scan stops at its maximum length, as the caller may have
    // filled all the room without leaving a zero.
    if (n < 0)
    {
        n = m_block->IsWritable() ? static_cast<int>(strnlen(m_block->GetData(), static_cast<size_t>(m_block->MaxLength())))
                                  : TextLength(m_block->GetData());
    }
    m_block = m_block->SetLength(n);
    return m_block->Length();
}

// Makes room for n characters and drops the present text: each branch leaves the length at 0. That
// differs from the block's own Reserve, which AppendFormatted relies on to keep the text. The
// answer is true in every case.
bool vekString::Reserve(int n)
{
    if (m_block->IsWritable() && n <= m_block->MaxLength())
        m_block->SetLengthRaw(0);
    else if (n <= 0)
        TakeEmpty();
    else
    {
        Block* block = Block::Allocate(Block::KindInline, nullptr, 0, n);
        m_block->Release();
        m_block = block;
    }
    return true;
}

void vekString::Truncate(int n)
{
    // This only ever shortens. A negative n, or one at or past the end, leaves the text and its
    // block alone, so the trimming methods can pass the full length when there is nothing to cut.
    if (n >= 0 && n < m_block->Length())
        m_block = m_block->SetLength(n);
}

vekString& vekString::operator=(const vekString& other)
{
    // Strings that already hold the same block, self-assignment included, need no work. Otherwise
    // the new block is claimed before the old one is given up, and each string keeps exactly one
    // claim.
    if (other.m_block != m_block)
    {
        other.m_block->Claim();
        m_block->Release();
        m_block = other.m_block;
    }
    return *this;
}

vekString& vekString::operator=(vekString&& other) noexcept
{
    // When both strings already hold the same block nothing moves, and the source keeps its text.
    // Otherwise the source is left with the empty block and the claim passes over without a new
    // Claim.
    if (other.m_block != m_block)
    {
        Block* empty = Block::GetEmpty();
        m_block->Release();
        m_block = other.m_block;
        other.m_block = empty;
    }
    return *this;
}

vekString& vekString::operator=(const char* text)
{
    if (text == m_block->GetData())
        return *this;
    if (text == nullptr || *text == 0)
        Reset();
    else
        m_block = m_block->AssignText(text);
    return *this;
}

void vekString::Assign(const char* text, int n)
{
    if (text == m_block->GetData())
        return;
    if (text == nullptr || n <= 0)
        Reset();
    else
        m_block = m_block->AssignBytes(text, n); // every byte, zero bytes too
}

void vekString::AssignUpToControl(const char* text)
{
    int n = 0;
    if (text != nullptr)
    {
        // As signed values, bytes from 0x80 up are negative and end the run just as control
        // characters and the terminating zero do. "ab\tc" gives "ab".
        while (static_cast<signed char>(text[n]) >= 32)
            ++n;
    }
    if (n == 0)
        Reset();
    else
        m_block = m_block->AssignBytes(text, n);
}

vekString vekString::Concat(const char* a, int aLength, const char* b, int bLength)
{
    // Summed in 64 bits, as two int lengths can exceed an int. The right length is 0 whenever that
    // text is null.
    if (aLength + static_cast<int64_t>(bLength) == 0)
        return vekString();
    // Cuts the right text so that the sum stays within INT_MAX - 1. The limit is written as a
    // subtraction because adding the lengths first could overflow.
    if (bLength > INT_MAX - 1 - aLength)
        bLength = INT_MAX - 1 - aLength;
    // The room covers both texts from the start, so appending the right one does not have to grow
    // the block.
    Block* block = Block::Allocate(Block::KindInline, a, aLength, aLength + bLength);
    return vekString(block->Append(b, bLength));
}

vekString vekString::operator+(const char* text) const
{
    return Concat(GetString(), Length(), text, text != nullptr ? TextLength(text) : 0);
}

vekString vekString::operator+(const vekString& other) const
{
    return Concat(GetString(), Length(), other.GetString(), other.Length());
}

vekString operator+(const char* left, const vekString& right)
{
    if (left == nullptr || *left == 0)
        return right;
    vekString result = vekString::WithRoom(static_cast<int>(std::strlen(left)) + right.Length());
    result += left;
    result += right;
    return result;
}

void vekString::AppendFormatted(const char* format, ...)
{
    char buffer[128];
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    // vsnprintf answers the full length even when the output was cut, so n picks the path: up to
    // 127 characters fit the buffer with their zero, longer pieces are formatted again. A zero or
    // negative n appends nothing.
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (n > 0 && n < static_cast<int>(sizeof buffer))
        m_block = m_block->Append(buffer, n);
    else if (n > 0 && n <= INT_MAX - 1 - Length())
    {
        // A long piece is written straight into this string's grown block.
        const int length = Length();
        m_block = m_block->Reserve(length + n);
        std::vsnprintf(m_block->GetBuffer() + length, static_cast<size_t>(n) + 1, format, again);
        m_block->SetLengthRaw(length + n);
    }
    va_end(again);
}

void vekString::AppendInt(int value)
{
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    m_block = m_block->Append(digits, static_cast<int>(end - digits));
}

void vekString::AppendDouble(double value, const char* prefix, int precision)
{
    if (prefix != nullptr)
        *this += prefix;
    AppendFormatted("%.*f", precision, value);
}

void vekString::AppendDoubles(const double* values, int count, const char* prefix, int precision)
{
    if (values == nullptr || count <= 0)
        return;
    // A prefix inside this text stays readable while the text grows.
    const vekString keep = prefix != nullptr && PointsInto(prefix, m_block) ? *this : vekString();
    for (int i = 0; i < count; ++i)
    {
        if (prefix != nullptr)
            *this += prefix;
        AppendFormatted("%.*f", precision, values[i]);
    }
}

void vekString::AppendHex(int value)
{
    // The value is converted as unsigned, in lower case and without padding: 255 appends 0xff and
    // -1 appends 0xffffffff. The longest result is 10 characters.
    char digits[16] = {'0', 'x'};
    const auto end = std::to_chars(digits + 2, digits + sizeof digits, static_cast<unsigned>(value), 16).ptr;
    m_block = m_block->Append(digits, static_cast<int>(end - digits));
}

// Replaces the text by the formatted one. Up to 2047 characters go through the stack buffer, and
// longer results are formatted a second time from the copied argument list. A null format, a
// formatting error or a result of INT_MAX - 1 characters or more leaves the string empty.
void vekString::Format(const char* format, ...)
{
    if (format == nullptr)
    {
        Reset();
        return;
    }
    char buffer[2048];
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (n < 0)
        Reset();
    else if (n < static_cast<int>(sizeof buffer))
    {
        // The arguments have been read: the own block may now be overwritten.
        if (n == 0 && !m_block->IsWritable())
            TakeEmpty();
        else
            m_block = m_block->AssignBytes(buffer, n);
    }
    else if (n < INT_MAX - 1)
    {
        // The old block is released only after formatting, as its text may be an argument.
        Block* block = Block::Allocate(Block::KindInline, nullptr, 0, n + 1);
        std::vsnprintf(block->GetBuffer(), static_cast<size_t>(n) + 1, format, again);
        block->SetLengthRaw(n);
        m_block->Release();
        m_block = block;
    }
    else
        Reset();
    va_end(again);
}

// Case-sensitive search. A negative start counts as 0, and a start at or past the end finds
// nothing, not even an empty search text. The answer is an index into the whole text, not relative
// to start: "bc" in "abcabc" from 2 gives 4.
int vekString::Find(const char* text, int start) const
{
    const int length = Length();
    if (text == nullptr || start >= length)
        return -1;
    if (start < 0)
        start = 0;
    const char* data = GetString();
    const char* found = FindBytes(data + start, static_cast<size_t>(length - start), text, std::strlen(text));
    return found != nullptr ? static_cast<int>(found - data) : -1;
}

int vekString::FindChar(char c, bool fromEnd) const
{
    const char* data = GetString();
    const size_t length = static_cast<size_t>(Length());
    // Both searches cover exactly the text's length, so looking for a zero byte does not find the
    // terminating one.
    const void* found = fromEnd ? memrchr(data, c, length) : std::memchr(data, c, length);
    return found != nullptr ? static_cast<int>(static_cast<const char*>(found) - data) : -1;
}

int vekString::CountChar(char c) const
{
    const char* data = GetString();
    return static_cast<int>(std::count(data, data + Length(), c));
}

int vekString::LongestLine() const
{
    const char* data = GetString();
    const int length = Length();
    int longest = 0;
    int lineStart = 0;
    // The loop runs one step past the last character so that a final line without a line break is
    // counted. In "\r\n" the second character closes an empty line of length 0, which cannot
    // change the maximum.
    for (int i = 0; i <= length; ++i)
    {
        if (i == length || data[i] == '\n' || data[i] == '\r')
        {
            longest = std::max(longest, i - lineStart);
            lineStart = i + 1;
        }
    }
    return longest;
}

// Equality ignores the case of ASCII letters; CompareWithCase is the exact comparison. A null text
// equals an empty string. SIZE_MAX sets no limit, so the comparison ends at the first zero byte or
// difference.
bool vekString::operator==(const char* text) const
{
    const char* data = GetString();
    if (text == data)
        return true;
    if (text == nullptr)
        return IsEmpty();
    return EqualIgnoringCase(data, text, SIZE_MAX);
}

bool vekString::operator==(const vekString& other) const
{
    if (other.m_block == m_block)
        return true;
    // Comparing the lengths first settles most unequal pairs without touching the characters.
    return Length() == other.Length() && EqualIgnoringCase(GetString(), other.GetString(), static_cast<size_t>(Length()));
}

bool vekString::Compare(const char* other, bool ignoreWhiteSpace) const
{
    if (!ignoreWhiteSpace)
        return EqualIgnoringCase(GetString(), other != nullptr ? other : "", SIZE_MAX);
    const unsigned char* a = reinterpret_cast<const unsigned char*>(GetString());
    const unsigned char* b = reinterpret_cast<const unsigned char*>(other != nullptr ? other : "");
    // White space is skipped before every comparison, at the end too, so "a b" equals " ab ". Both
    // texts must reach their terminating zero in the same round, as a zero against any other
    // character is a difference.
    for (;;)
    {
        while (IsWhiteSpace(*a))
            ++a;
        while (IsWhiteSpace(*b))
            ++b;
        if (FoldUpper(*a) != FoldUpper(*b))
            return false;
        if (*a == 0)
            return true;
        ++a;
        ++b;
    }
}

bool vekString::CompareWithCase(const char* other) const
{
    return std::strcmp(GetString(), other != nullptr ? other : "") == 0;
}

bool vekString::ContainsSubString(const char* text, bool atEnd, bool caseSensitive) const
{
    if (text == nullptr)
        return false;
    const char* data = GetString();
    const size_t length = static_cast<size_t>(Length());
    const size_t textLength = std::strlen(text);
    const char* found = caseSensitive ? FindBytes(data, length, text, textLength)
                                      : FindIgnoringCase(data, length, text, textLength);
    if (found == nullptr)
        return false;
    return !atEnd || static_cast<size_t>(found - data) + textLength == length;
}

bool vekString::EndsWith(const char* end, bool caseSensitive) const
{
    if (end == nullptr)
        return false;
    const size_t length = static_cast<size_t>(Length());
    const size_t endLength = std::strlen(end);
    // Without this check the unsigned subtraction below would wrap and the tail would point
    // outside the text. An empty end passes and counts as found.
    if (endLength > length)
        return false;
    const char* tail = GetString() + (length - endLength);
    if (caseSensitive)
        return std::memcmp(tail, end, endLength) == 0;
    for (size_t i = 0; i < endLength; ++i)
    {
        if (FoldLower(static_cast<unsigned char>(tail[i])) != FoldLower(static_cast<unsigned char>(end[i])))
            return false;
    }
    return true;
}

bool vekString::TrimTrailing(const char* end, bool caseSensitive)
{
    // EndsWith accepts an empty end, so that case is refused here and true means that something
    // was really cut off.
    if (end == nullptr || *end == 0 || !EndsWith(end, caseSensitive))
        return false;
    Truncate(Length() - TextLength(end));
    return true;
}

// An empty text is blank. The set is narrower than that of IsWhiteSpace: a vertical tab or form
// feed makes the text not blank.
bool vekString::IsBlank() const
{
    for (const char* p = GetString(); *p != 0; ++p)
    {
        if (*p != ' ' && *p != '\t' && *p != '\r' && *p != '\n')
            return false;
    }
    return true;
}

void vekString::Capitalise()
{
    if (IsEmpty())
        return;
    m_block = m_block->MakeUnique();
    char* data = m_block->GetBuffer();
    const int length = m_block->Length();
    for (int i = 0; i < length; ++i)
        data[i] = static_cast<char>(FoldUpper(static_cast<unsigned char>(data[i])));
}

bool vekString::ReplaceChar(char from, char to)
{
    const int first = FindChar(from);
    if (first < 0)
        return false;
    // A zero replacement cuts the text at the first occurrence instead of planting a zero inside
    // it: replacing ',' by 0 in "a,b,c" leaves "a".
    if (to == 0)
    {
        m_block = m_block->SetLength(first);
        return true;
    }
    // Only now is the block made unique, so a text without the character keeps sharing its block.
    // The pointer is fetched afterwards, since MakeUnique may answer another block.
    m_block = m_block->MakeUnique();
    char* data = m_block->GetBuffer();
    const int length = m_block->Length();
    for (int i = first; i < length; ++i)
    {
        if (data[i] == from)
            data[i] = to;
    }
    return true;
}

void vekString::ReplaceCharWithString(char c, const char* text)
{
    const int length = Length();
    const char* data = GetString();
    const int occurrences = CountChar(c);
    if (occurrences == 0)
        return;
    if (text == nullptr)
        text = "";
    const int64_t textLength = static_cast<int64_t>(std::strlen(text));
    // Each occurrence gives up one character and gains textLength: "a,b,c" with ", " for ',' gives
    // 5 + 2 * 1 = 7, and with an empty text 5 - 2 = 3. The 64-bit product cannot wrap before the
    // limit is tested.
    const int64_t newLength = length + occurrences * (textLength - 1);
    if (newLength > INT_MAX - 1)
        return; // the result would not fit a 32-bit length
    // Built in a new block while the old one, which may hold text, stays readable.
    Block* block = Block::Allocate(Block::KindInline, nullptr, 0, static_cast<int>(newLength));
    char* out = block->GetBuffer();
    for (int i = 0; i < length; ++i)
    {
        if (data[i] == c)
        {
            std::memcpy(out, text, static_cast<size_t>(textLength));
            out += textLength;
        }
        else
            *out++ = data[i];
    }
    block->SetLengthRaw(static_cast<int>(newLength));
    m_block->Release();
    m_block = block;
}

bool vekString::Replace(const char* search, const char* replacement, bool firstOnly)
{
    if (IsEmpty() || search == nullptr || *search == 0)
        return false;
    if (replacement == nullptr)
        replacement = "";
    const size_t searchLength = std::strlen(search);
    const size_t replacementLength = std::strlen(replacement);
    if (searchLength == replacementLength && EqualIgnoringCase(search, replacement, searchLength))
        return false;

    const char* data = GetString();
    const size_t length = static_cast<size_t>(Length());
    const char* found = FindBytes(data, length, search, searchLength);
    if (found == nullptr)
        return false;

    // One pass over the old text: the search goes on after each replaced occurrence, so an
    // inserted replacement is never searched. The old block stays alive meanwhile, as
    // search or replacement may lie inside it.
    vekString result = WithRoom(static_cast<int>(length));
    // position is where the part not yet copied begins. With "YY" for "X" in "aXbX", the first
    // round copies "a" and "YY" and moves it to 2, the second copies "b" and "YY" and moves it to
    // 4, giving "aYYbYY".
    size_t position = 0;
    while (found != nullptr)
    {
        const size_t at = static_cast<size_t>(found - data);
        result.Append(data + position, static_cast<int>(at - position));
        result.Append(replacement, static_cast<int>(replacementLength));
        position = at + searchLength;
        if (firstOnly || position >= length)
            break;
        found = FindBytes(data + position, length - position, search, searchLength);
    }
    result.Append(data + position, static_cast<int>(length - position));
    // After the swap result holds the old block and releases it on return, when nothing reads it
    // any more.
    std::swap(m_block, result.m_block);
    return true;
}

void vekString::RemoveChars(const char* set)
{
    if (set == nullptr || *set == 0 || IsEmpty())
        return;
    const CharSet members(set);
    const int length = Length();
    int first = 0;
    // Looking for the first member before MakeUnique means a text with nothing to remove is
    // neither copied nor changed.
    while (first < length && !members.Has(m_block->GetAt(first)))
        ++first;
    if (first == length)
        return;
    m_block = m_block->MakeUnique();
    char* data = m_block->GetBuffer();
    // Compacts in place: kept never passes i, so no character is overwritten before it is read.
    // Removing '-' from "a-b-c" starts with kept at 1, moves 'b' to 1 and 'c' to 2, and ends with
    // length 3.
    int kept = first;
    for (int i = first + 1; i < length; ++i)
    {
        if (!members.Has(data[i]))
            data[kept++] = data[i];
    }
    m_block->SetLengthRaw(kept);
}

void vekString::RemoveLeadingChars(char c)
{
    const char* data = GetString();
    const int length = Length();
    int n = 0;
    while (n < length && data[n] == c)
        ++n;
    SetStartPos(n);
}

void vekString::RemoveTrailingChars(char c)
{
    const char* data = GetString();
    int n = Length();
    while (n > 0 && data[n - 1] == c)
        --n;
    Truncate(n);
}

void vekString::RemoveTrailingCharSet(const char* set)
{
    if (set == nullptr || *set == 0)
        return;
    const CharSet members(set);
    const char* data = GetString();
    int n = Length();
    while (n > 0 && members.Has(data[n - 1]))
        --n;
    Truncate(n);
}

void vekString::SetStartPos(int n)
{
    const int length = Length();
    if (n <= 0)
        return;
    if (n > length)
        n = length;
    // A writable block is shifted in place, with memmove because the ranges overlap. Otherwise the
    // tail is copied to a new block, and the old one is released only after that copy, since the
    // tail is read from it.
    if (m_block->IsWritable())
    {
        char* data = m_block->GetBuffer();
        std::memmove(data, data + n, static_cast<size_t>(length - n));
        m_block->SetLengthRaw(length - n);
    }
    else
    {
        Block* block = Block::Allocate(Block::KindInline, GetString() + n, length - n, length - n);
        m_block->Release();
        m_block = block;
    }
}

// Removes text from the start when end is 0 and from the end for any other value, with exact case.
// A text as long as the whole string is refused, so the result is never empty.
bool vekString::Strip(const char* text, int end)
{
    if (text == nullptr)
        return false;
    const size_t textLength = std::strlen(text);
    const size_t length = static_cast<size_t>(Length());
    if (textLength == 0 || textLength >= length)
        return false;
    const char* data = GetString();
    if (end == 0)
    {
        if (std::memcmp(data, text, textLength) != 0)
            return false;
        SetStartPos(static_cast<int>(textLength));
    }
    else
    {
        if (std::memcmp(data + length - textLength, text, textLength) != 0)
            return false;
        Truncate(static_cast<int>(length - textLength));
    }
    return true;
}

vekString vekString::Quote(const char* q) const
{
    if (q == nullptr || *q == 0)
        return *this;
    const int quoteLength = TextLength(q);
    // The room is exact: the text plus one quote on each side.
    vekString result = WithRoom(Length() + 2 * quoteLength);
    result.Append(q, quoteLength);
    result += *this;
    result.Append(q, quoteLength);
    return result;
}

bool vekString::Unquote(char c)
{
    const int length = Length();
    // At least two characters are needed, or a lone quote would count as both the opening and the
    // closing one.
    if (length < 2 || m_block->GetAt(0) != c || m_block->GetAt(length - 1) != c)
        return false;
    // Dropping the first character leaves length - 1, so cutting to length - 2 removes the closing
    // quote: a quoted "ab" goes from 4 characters to 3 and then 2.
    SetStartPos(1);
    Truncate(length - 2);
    return true;
}

vekString vekString::GetQuotedText() const
{
    const int open = FindChar('\'');
    if (open < 0)
        return vekString();
    const char* data = GetString();
    const void* close = std::memchr(data + open + 1, '\'', static_cast<size_t>(Length() - open - 1));
    if (close == nullptr)
        return vekString();
    // The count between the quotes: in x='ab' they stand at 2 and 5, giving 5 - 2 - 1 = 2.
    const int n = static_cast<int>(static_cast<const char*>(close) - data) - open - 1;
    if (n == 0)
        return vekString();
    return vekString(Block::Allocate(Block::KindInline, data + open + 1, n, n));
}

bool vekString::RemoveExtension()
{
    const char* data = GetString();
    // Scanning from the end, a separator met before any dot means that the last component has no
    // extension. "dir.d/name" therefore stays as it is, while "dir/name.txt" becomes "dir/name".
    for (int i = Length() - 1; i >= 0; --i)
    {
        if (data[i] == '.')
        {
            Truncate(i);
            return true;
        }
        if (data[i] == '/' || data[i] == '\\')
            return false;
    }
    return false;
}

// Answers the text before the last separator, either slash or backslash: "/usr/lib" gives "/usr".
// Without a separator, or with the last one at index 0, the answer is empty.
vekString vekString::DirName() const
{
    const char* data = GetString();
    for (int i = Length() - 1; i >= 0; --i)
    {
        if (data[i] == '/' || data[i] == '\\')
            return i > 0 ? vekString(Block::Allocate(Block::KindInline, data, i, i)) : vekString();
    }
    return vekString();
}

vekString vekString::ToBinary() const
{
    const int length = Length();
    if (length == 0)
        return vekString();
    if (length > (INT_MAX - 1) / 9)
        return vekString(); // the digits would not fit a 32-bit length
    // Eight digits for each byte plus a space between bytes: one byte takes 8 characters, two take
    // 17. "A" gives 01000001, highest bit first.
    const int n = length * 9 - 1;
    Block* block = Block::Allocate(Block::KindInline, nullptr, 0, n);
    char* out = block->GetBuffer();
    const char* data = GetString();
    for (int i = 0; i < length; ++i)
    {
        const unsigned char c = static_cast<unsigned char>(data[i]);
        if (i > 0)
            *out++ = ' ';
        for (int bit = 7; bit >= 0; --bit)
            *out++ = (c >> bit) & 1 ? '1' : '0';
    }
    block->SetLengthRaw(n);
    return vekString(block);
}

void vekString::ClearCharsFromString()
{
    // Unwanted characters become spaces rather than being removed, so the length and the position
    // of each number stay: "x12y-3" becomes " 12 -3".
    const auto keeps = [](char c) { return (c >= '0' && c <= '9') || c == '.' || c == '-'; };
    const char* data = GetString();
    const int length = Length();
    int first = 0;
    while (first < length && keeps(data[first]))
        ++first;
    if (first == length)
        return;
    m_block = m_block->MakeUnique();
    char* buffer = m_block->GetBuffer();
    for (int i = first; i < length; ++i)
    {
        if (!keeps(buffer[i]))
            buffer[i] = ' ';
    }
}

int vekString::ThreadStarted()
{
    return Block::ThreadStarted();
}

int vekString::ThreadEnded()
{
    return Block::ThreadEnded();
}

// Number texts: readings of numbers and truth values, and the decimal separator of the
// calling thread's number format.

namespace
{
// 0 until the thread first reads it.
thread_local char t_decimalSeparator = 0;

// The library's integer reading: any leading characters other than signs and digits,
// then register 1: signs and at least one digit. One compiled pattern per thread, since
// a pattern's registers belong to its last match.
vekPattern& IntegerPattern()
{
    thread_local vekPattern pattern("^[^-+0-9]*\\([-+]*[0-9]+\\).*"); // "\\" in a set is a member: keep it out
    return pattern;
}

// Register 1 of the integer pattern read base 10 as a long; false when the text holds no
// integer. outOfRange: the value leaves the 32-bit range.
bool ReadInteger(const char* text, long& value, bool& outOfRange)
{
    // For "abc-12x" register 1 is "-12": leading characters that are neither sign nor digit are
    // passed over, and whatever follows the digits is ignored.
    vekPattern& pattern = IntegerPattern();
    if (!pattern.Match(text))
        return false;
    const vekString digits = pattern.GetRegister(1);
    // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would
    // otherwise be taken for this call's.
    errno = 0;
    char* end = nullptr;
    const long read = std::strtol(digits.GetString(), &end, 10);
    // More than one sign ("--5", "+-5") is no number; strtol would read it as 0.
    if (end != digits.GetString() + digits.Length())
        return false;
    value = read;
    // The value is handed out even when it leaves the range, which lets GetAsLong clamp it while
    // GetAsInteger refuses it. ERANGE catches numbers too long even for a long.
    outOfRange = errno == ERANGE || value < INT32_MIN || value > INT32_MAX;
    return true;
}

inline bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}
} // namespace

int vekString::ExtractDoubles(double* values, int maxValues) const
{
    // Pieces are the runs of digits, "." and "-"; everything else separates them.
    const auto keeps = [](char c) { return IsDigit(c) || c == '.' || c == '-'; };
    const char* data = GetString();
    const int length = Length();
    int stored = 0;
    int i = 0;
    // Each round passes over separators and then collects one piece: "x=1.5,y=-2" stores 1.5 and
    // -2. It ends when the text or the room in values runs out, and a null array stores nothing.
    while (i < length && stored < maxValues && values)
    {
        while (i < length && !keeps(data[i]))
            ++i;
        const int start = i;
        while (i < length && keeps(data[i]))
            ++i;
        if (i == start)
            break;
        // The piece is copied so that a zero ends it. Read in place, strtod could go on into the
        // characters behind it, such as an exponent. Up to 63 characters fit here; a longer piece
        // gets a string of its own.
        char piece[64];
        const int n = std::min(i - start, static_cast<int>(sizeof piece) - 1);
        if (n == i - start)
        {
            std::memcpy(piece, data + start, static_cast<size_t>(n));
            piece[n] = 0;
            values[stored++] = std::strtod(piece, nullptr);
        }
        else
        {
            const vekString longPiece(data + start, i - start);
            values[stored++] = std::strtod(longPiece.GetString(), nullptr);
        }
    }
    return stored;
}

bool vekString::GetAsInteger(int& out) const
{
    long value = 0;
    bool outOfRange = false;
    // On failure out keeps its earlier value, so callers can set a default first.
    if (!ReadInteger(GetString(), value, outOfRange) || outOfRange)
        return false;
    out = static_cast<int>(value);
    return true;
}

bool vekString::GetAsLong(long& out) const
{
    long value = 0;
    bool outOfRange = false;
    if (!ReadInteger(GetString(), value, outOfRange))
        return false;
    // A number outside the 32-bit range is moved to the nearest limit and still succeeds:
    // "3000000000" gives 2147483647, where GetAsInteger answers false.
    out = std::clamp<long>(value, INT32_MIN, INT32_MAX);
    return true;
}

bool vekString::GetAsDouble(double& out) const
{
    // Unlike in the integer readings, out is set to 0 on failure. Characters behind the number are
    // allowed: "12abc" gives 12.
    out = 0.0;
    if (IsEmpty())
        return false;
    const char* text = GetString();
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    if (end == text)
        return false;
    out = value;
    return true;
}

bool vekString::GetAsBool(bool& out) const
{
    if (IsDigit(GetAt(0)))
    {
        int value = 0;
        if (GetAsInteger(value))
            out = value != 0;
        return true;
    }
    // These comparisons ignore case through operator==, so "TRUE" and "Yes" count. Any other text
    // that does not begin with a digit, the empty one included, reads as false.
    out = *this == "true" || *this == "yes" || *this == "on";
    return true;
}

void vekString::RefreshDecimalSeparator()
{
    // The radix character of the thread's number format: the second character of 1.1
    // printed with "%2.1f", without the cost of printing.
    const char* radix = nl_langinfo(RADIXCHAR);
    // The fallback keeps the stored value from being 0, which GetDecimalSeparator takes as not
    // read yet. A later change of the number format goes unnoticed until this method is called
    // again.
    t_decimalSeparator = radix && *radix ? *radix : '.';
}

char vekString::GetDecimalSeparator()
{
    if (!t_decimalSeparator)
        RefreshDecimalSeparator();
    return t_decimalSeparator;
}

bool vekString::IsNumberChar(char c)
{
    return IsDigit(c) || c == '+' || c == ',' || c == '-' || c == '.' || c == 'E' || c == 'e';
}

// A quick screen of the characters, not a parse: "1.5e3" passes, "1,234.5" fails for its two
// separators, and a text such as "-" passes although it holds no number.
bool vekString::LooksLikeNumber(const vekString& text)
{
    if (text.IsEmpty())
        return false;
    const char separator = GetDecimalSeparator();
    int separators = 0;
    int exponents = 0;
    const char* data = text.GetString();
    for (int i = 0; i < text.Length(); ++i)
    {
        const char c = data[i];
        if (!IsNumberChar(c))
            return false;
        if (c == '.' || c == ',' || c == separator)
            ++separators;
        else if (c == 'e' || c == 'E')
            ++exponents;
    }
    return separators <= 1 && exponents <= 1;
}

double vekString::TextToDouble(const char* text)
{
    if (!text)
        return 0.0;
    const char separator = GetDecimalSeparator();
    // strtod expects the locale's own radix character, so a text that contains it can be read as
    // it stands.
    if (std::strchr(text, separator))
        return std::strtod(text, nullptr);
    char buffer[256];
    std::strncpy(buffer, text, sizeof buffer - 1);
    buffer[sizeof buffer - 1] = 0;
    if (separator == ',' || separator == '.')
    {
        // Only the first character of the other kind is changed: where the separator is ',', "1.5"
        // becomes "1,5" and reads as one and a half.
        const char other = separator == ',' ? '.' : ',';
        if (char* at = std::strchr(buffer, other))
            *at = separator;
    }
    else
        t_decimalSeparator = '.';
    return std::strtod(buffer, nullptr);
}

bool vekString::SetSeparator(vekString& text, bool neutral)
{
    const char separator = GetDecimalSeparator();
    if (separator == '.')
        return false;
    const char* data = text.GetString();
    // Searching from the end takes the last '.' or ',' as the decimal one: with ',' as the
    // separator, "1234.5" becomes "1234,5". The method returns right after SetAt, which may
    // replace the block that data points into.
    for (int i = text.Length() - 1; i >= 0; --i)
    {
        if (data[i] == '.' || data[i] == ',')
        {
            text.SetAt(i, neutral ? '.' : separator);
            return true;
        }
    }
    return false;
}

vekString vekString::ToLocalNumber(const vekString& text)
{
    vekString local(text);
    // Texts that do not pass as a number come back as an equal copy.
    if (LooksLikeNumber(text))
    {
        vekNLSNeutralNumbers languageNumbers(vekNLSNON_NEUTRAL);
        SetSeparator(local, false);
    }
    return local;
}

// Text splitting: taking a text apart into a list or into a component and the rest.

namespace
{
// Characters that stand for something else in a pattern unless a backslash precedes them.
bool IsPatternSpecial(char c)
{
    // strchr also finds the terminating zero, so without the first test a zero character would
    // count as special.
    return c != 0 && std::strchr(".*+?[\\^$", c) != nullptr;
}

// The pattern of a SplitPath mode, "/" standing for the separator.
vekString BuildSplitPattern(char separator, int mode)
{
    // Modes 0 and 2 take the first component, 1 and 3 the last; 0 and 1 leave the separator with
    // the rest. For "/usr/lib/x" the piece and rest are "usr" and "/lib/x" in mode 0, "x" and
    // "/usr/lib/" in 1, "usr" and "lib/x" in 2, "x" and "/usr/lib" in 3.
    static const char* const TEMPLATES[] = {
        "^/*\\([^/]*\\)\\(/*.*\\)$",
        "^\\(.*/\\)\\([^/]*\\)/*$",
        "^/*\\([^/]*\\)/*\\(.*\\)$",
        "^\\(.*\\)/\\([^/]*\\)/*$",
    };
    vekString pattern;
    bool inSet = false;
    for (const char* p = TEMPLATES[mode]; *p; ++p)
    {
        if (*p == '[')
            inSet = true;
        else if (*p == ']')
            inSet = false;
        if (*p != '/')
        {
            pattern.AppendChar(*p);
            continue;
        }
        // In a set only a backslash needs care: it makes the next character a member too.
        if (inSet ? separator == '\\' : IsPatternSpecial(separator))
            pattern.AppendChar('\\');
        pattern.AppendChar(separator);
    }
    return pattern;
}

// The compiled pattern of the mode for the separator, kept per thread.
vekPattern& SplitPattern(char separator, int mode)
{
    thread_local vekPattern patterns[4];
    thread_local char separators[4] = {};
    // The entries start at 0, a separator SplitPath refuses, so the first use of a mode always
    // compiles. One pattern is kept per mode, so changing the separator compiles it again. mode
    // indexes both arrays and must be 0 to 3.
    if (separators[mode] != separator)
    {
        patterns[mode].SetPattern(BuildSplitPattern(separator, mode));
        separators[mode] = separator;
    }
    return patterns[mode];
}
} // namespace

// Goes through the text once and asks the pattern only once per byte value. A character that fails
// is replaced or removed in all later places at once. Removing with a digit pattern turns "a1b2a"
// into "12" and answers 2, one for 'a' and one for 'b'.
int vekString::ReplaceNonMatching(vekPattern& pattern, char c, bool replace)
{
    signed char verdicts[256] = {}; // per byte: 0 not tried yet, 1 matches, -1 does not
    int count = 0;
    for (int i = 0; i < Length();)
    {
        const auto ch = static_cast<unsigned char>(GetString()[i]);
        if (verdicts[ch] == 0)
        {
            const char one[2] = {static_cast<char>(ch), 0};
            // A zero byte would reach Match as an empty text, so it is counted as not matching
            // without asking.
            verdicts[ch] = ch != 0 && pattern.Match(one) ? 1 : -1;
        }
        if (verdicts[ch] > 0)
        {
            ++i;
            continue;
        }
        ++count;
        // Earlier positions hold no such character: start the sweep here.
        char* data = GetBuffer();
        const int length = Length();
        if (replace)
        {
            for (int j = i; j < length; ++j)
            {
                if (static_cast<unsigned char>(data[j]) == ch)
                    data[j] = c;
            }
            ++i;
        }
        else
        {
            // After a removal i stays where it is, because the next character to test has moved
            // into that place.
            int kept = i;
            for (int j = i; j < length; ++j)
            {
                if (static_cast<unsigned char>(data[j]) != ch)
                    data[kept++] = data[j];
            }
            m_block->SetLengthRaw(kept);
        }
    }
    return count;
}

void vekString::SplitPath(char separator, int mode, vekString& piece)
{
    // An unknown mode or a zero separator empties the piece and leaves this text as it was, unless
    // the piece is this text.
    if (mode < 0 || mode > 3 || separator == 0)
    {
        piece = vekString();
        return;
    }
    vekPattern& pattern = SplitPattern(separator, mode);
    vekString found;
    vekString rest;
    if (pattern.Match(*this))
    {
        const bool pieceFirst = mode == 0 || mode == 2;
        found = pattern.GetRegister(pieceFirst ? 1 : 2);
        const int restRegister = pieceFirst ? 2 : 1;
        if (pattern.HasRegister(restRegister))
            rest = pattern.GetRegister(restRegister);
        // A rest of one lone separator counts as nothing left: mode 0 on "usr/" gives "usr" and an
        // empty rest.
        if (rest.Length() == 1 && rest.GetAt(0) == separator)
            rest = vekString();
    }
    // The piece may be this text itself.
    *this = rest;
    piece = found;
}

vekString vekString::SplitPath(char separator, int mode)
{
    vekString piece;
    SplitPath(separator, mode, piece);
    return piece;
}

// Adds the pieces between separators to the list. Without any separator the answer is false and
// the list is untouched, so the caller has to handle the single piece.
bool vekString::Splice(char separator, vekStringList& list, bool keepSeparator) const
{
    const char* data = GetString();
    const int length = Length();
    if (!std::memchr(data, separator, static_cast<size_t>(length)))
        return false;
    int start = 0;
    for (int i = 0; i <= length; ++i)
    {
        if (i < length && data[i] != separator)
            continue;
        // Empty pieces are skipped: "a,,b" adds "a" and "b", or "a," and "b" when separators are
        // kept. The round at i == length adds the last piece, which has no separator behind it.
        if (i > start)
        {
            const int end = i < length && keepSeparator ? i + 1 : i;
            list.Add(vekString(data + start, end - start));
        }
        start = i + 1;
    }
    return true;
}
