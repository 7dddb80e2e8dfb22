/*
 * Keeps an ordered list of texts in one heap array, where m_count slots are in use and m_capacity
 * slots exist. Loading, copying, tokenising and splitting all append through Add, which calls Grow
 * when the array is full. Searching, saving, joining and removal stop at the count, while access
 * by index is bounded by the capacity, so a slot past the count can still be read. FindSorted
 * relies on the order that Sort leaves, and a later Add or InsertAt can break that order.
 */
#include "vekStringArray.h"

#include "vekClassInfo.h"
#include "vekDataLoader.h"
#include "vekDataSaver.h"
#include "vekSessionLoader.h"
#include "vekSessionSaver.h"
#include "vekStorageUtils.h"
#include "vekStringTokenIT.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <strings.h>
#include <utility>

namespace
{
constexpr int FIRST_CAPACITY = 32;

// The C runtime's case-insensitive ordering.
bool OrdersBefore(const vekString& a, const vekString& b)
{
    // strcasecmp stops at the first zero byte, so texts that differ only after one rank as equal
    // here.
    return strcasecmp(a.GetString(), b.GetString()) < 0;
}
}

VEK_IMPLEMENT_CLASS_INFO(vekStringArray)

vekStringArray::vekStringArray() = default;

vekStringArray::vekStringArray(const vekStringArray& other)
    : vekClassBase(other)
    , vekStringList(other)
{
    // CopyFrom frees the current storage first, which works here because the member initialisers
    // have already set m_items to null.
    CopyFrom(other);
}

vekStringArray::vekStringArray(vekStringArray&& other) noexcept
    : m_items(std::exchange(other.m_items, nullptr))
    , m_count(std::exchange(other.m_count, 0))
    , m_capacity(std::exchange(other.m_capacity, 0))
    , m_emptyItemsValid(other.m_emptyItemsValid)
{
}

vekStringArray& vekStringArray::operator=(const vekStringArray& other)
{
    CopyFrom(other);
    return *this;
}

vekStringArray& vekStringArray::operator=(vekStringArray&& other) noexcept
{
    // Without this test, self-assignment would free the items before taking them over.
    if (this != &other)
    {
        FreeStorage();
        m_items = std::exchange(other.m_items, nullptr);
        m_count = std::exchange(other.m_count, 0);
        m_capacity = std::exchange(other.m_capacity, 0);
        m_emptyItemsValid = other.m_emptyItemsValid;
    }
    return *this;
}

vekStringArray::~vekStringArray()
{
    delete[] m_items;
    // A use of the array after its end shows as this address.
    m_items = reinterpret_cast<vekString*>(static_cast<uintptr_t>(0x2BAD2BAD));
}

void vekStringArray::Save(vekSessionSaver& saver) const
{
    vekDataSaver* writer = saver.GetWriter();
    if (!writer)
        return;
    for (int i = 0; i < m_count; ++i)
        writer->WriteString("String", m_items[i]);
}

void vekStringArray::Load(vekSessionLoader& loader)
{
    vekDataLoader* reader = loader.GetReader();
    if (!reader)
        return;
    vekString text;
    // Child positions count from 1. Each child that was entered is left again before the next
    // position is tried, and the first position that cannot be entered ends the loop.
    for (int position = 1; reader->EnterChildAt(position); ++position)
    {
        reader->GetSectionText(text);
        Add(text);
        reader->LeaveSection();
    }
}

bool vekStringArray::AddAll(const vekStringArray& other)
{
    // Counted first, so adding the array to itself doubles it once.
    const int count = other.m_count;
    // m_items is read afresh on each pass, so growth during a self-append is harmless: 3 items
    // become 6.
    for (int i = 0; i < count; ++i)
        Add(vekString(other.m_items[i]));
    return true;
}

bool vekStringArray::InsertAt(const vekString& text, int index)
{
    if (index < 0 || index >= m_count)
    {
        Add(text);
        return false;
    }
    const vekString kept(text); // the text may be one of the items that move
    Add(vekString());
    // Add has already raised the count, so m_count - 1 is the old end. With 3 items and index 1,
    // the items at 1 and 2 move to 2 and 3. Moving backward keeps an item from being overwritten
    // before it has moved.
    std::move_backward(m_items + index, m_items + m_count - 1, m_items + m_count);
    m_items[index] = kept;
    return true;
}

void vekStringArray::Clear()
{
    // The slots keep their texts, and so their hold on the text blocks, until they are overwritten
    // or the storage is freed.
    m_count = 0;
}

bool vekStringArray::IsValidIndex(int index) const
{
    if (m_count == 0 || !IsInStorage(index))
        return false;
    return m_emptyItemsValid || !m_items[index].IsEmpty();
}

bool vekStringArray::Add(const vekString& text)
{
    if (m_count >= m_capacity)
    {
        const vekString kept(text); // the text may be an item of this array
        Grow();
        m_items[m_count++] = kept;
        return true;
    }
    m_items[m_count++] = text;
    return true;
}

const vekString& vekStringArray::Lookup(const char*)
{
    // Static because the caller gets a reference that must outlive the call.
    static const vekString s_empty;
    return s_empty;
}

void vekStringArray::Store(const char*, const vekString&)
{
}

vekString vekStringArray::GetString(int index) const
{
    return IsInStorage(index) ? m_items[index] : vekString();
}

int vekStringArray::Find(const char* text) const
{
    for (int i = 0; i < m_count; ++i)
    {
        // vekString equality ignores ASCII case, so the first item matching in any case is found,
        // and Remove deletes that one.
        if (m_items[i] == text)
            return i;
    }
    return -1;
}

void vekStringArray::RemoveAll()
{
    FreeStorage();
}

void vekStringArray::Remove(const char* text)
{
    const int index = Find(text);
    if (index >= 0)
        RemoveAt(index);
}

void vekStringArray::Assign(const vekStringList& other)
{
    // RemoveAll would empty the source if it were this array.
    if (&other == static_cast<const vekStringList*>(this))
        return;
    RemoveAll();
    const int count = other.GetCount();
    for (int i = 0; i < count; ++i)
    {
        const vekString item = other.GetString(i);
        vekString fresh;
        // Copying the bytes gives the new item its own block, where a plain copy would share one;
        // passing the length keeps embedded zero bytes.
        fresh.Assign(item.GetString(), item.Length());
        Add(fresh);
    }
}

void vekStringArray::Grow()
{
    // Capacity runs 0, 32, 64, 128 and so on.
    const int capacity = m_capacity < FIRST_CAPACITY ? FIRST_CAPACITY : m_capacity * 2;
    MoveToNewStorage(m_items, m_count, capacity);
    m_capacity = capacity;
}

void vekStringArray::CopyFrom(const vekStringArray& other)
{
    // Freeing the storage below would destroy the source in a self-copy.
    if (this == &other)
        return;
    FreeStorage();
    m_emptyItemsValid = other.m_emptyItemsValid;
    for (int i = 0; i < other.m_count; ++i)
        Add(other.m_items[i]);
}

vekString* vekStringArray::ItemAt(int index, bool grow)
{
    if (grow)
    {
        // The filler is the word "Empty", not an empty text: asking for index 2 of an array
        // without items appends three of them. A negative index appends nothing and gives null.
        while (index >= m_count)
            Add(vekString::Literal("Empty"));
    }
    return IsInStorage(index) ? &m_items[index] : nullptr;
}

vekString* vekStringArray::operator[](int index)
{
    return IsInStorage(index) ? &m_items[index] : nullptr;
}

const vekString* vekStringArray::operator[](int index) const
{
    return IsInStorage(index) ? &m_items[index] : nullptr;
}

void vekStringArray::SetItem(int index, const vekString& text)
{
    if (IsInStorage(index))
        m_items[index] = text;
}

void vekStringArray::RemoveAt(int index)
{
    if (index < 0 || index >= m_count)
        return;
    std::move(m_items + index + 1, m_items + m_count, m_items + index);
    // The last slot falls outside the count, so it is reset to drop its text. When the last item
    // itself is removed, the move above covers nothing and this reset does the work.
    m_items[m_count - 1].Reset();
    --m_count;
}

vekString vekStringArray::TakeAt(int index)
{
    if (index < 0 || index >= m_count)
        return vekString();
    // Moving the text out leaves an empty slot, which RemoveAt then closes.
    vekString item = std::move(m_items[index]);
    RemoveAt(index);
    return item;
}

void vekStringArray::Tokenise(const char* text, const char* delimiters, int flags)
{
    // The old items go before the text is read, so text must not point into one of them.
    RemoveAll();
    vekStringTokenIT tokens(text, delimiters, flags);
    while (tokens.Next())
        Add(tokens.GetToken());
}

void vekStringArray::Join(vekString& out, const char* separator) const
{
    const int separatorLength = separator ? static_cast<int>(std::strlen(separator)) : 0;
    // Summed in 64 bits so that a total beyond the int range is detected rather than wrapped; such
    // a result comes out empty. Items "a" and "bc" with ", " need 2 + 3 = 5 characters.
    int64_t total = static_cast<int64_t>(separatorLength) * (m_count > 0 ? m_count - 1 : 0);
    for (int i = 0; i < m_count; ++i)
        total += m_items[i].Length();
    if (m_count == 0 || total == 0 || total > INT32_MAX)
    {
        out.Reset();
        return;
    }
    // Built in a separate string, so out may itself be one of the items.
    vekString joined = vekString::WithRoom(static_cast<int>(total));
    for (int i = 0; i < m_count; ++i)
    {
        if (i > 0 && separatorLength > 0)
            joined.Append(separator, separatorLength);
        joined.Append(m_items[i].GetString(), m_items[i].Length());
    }
    out = std::move(joined);
}

bool vekStringArray::SplitEvery(const vekString& text, int n)
{
    const int length = text.Length();
    // Division rounded up: length 10 with n = 4 gives 13 / 4 = 3 pieces, of 4, 4 and 2 characters.
    // An n of zero or less gives 0 pieces, so the text is appended whole.
    const int pieces = n > 0 ? (length + n - 1) / n : 0;
    if (pieces <= 1)
    {
        if (!text.IsEmpty())
            Add(text);
        return false;
    }
    const char* data = text.GetString();
    for (int start = 0; start < length; start += n)
    {
        vekString piece;
        piece.Assign(data + start, std::min(n, length - start));
        Add(piece);
    }
    return true;
}

void vekStringArray::Sort()
{
    // std::sort is not stable: items that differ only in case may end up in either order.
    std::sort(m_items, m_items + m_count, OrdersBefore);
}

int vekStringArray::FindSorted(const char* text) const
{
    // Null is searched for as the empty text.
    const char* key = text ? text : "";
    int low = 0;
    int high = m_count - 1;
    while (low <= high)
    {
        const int middle = low + (high - low) / 2;
        const int order = strcasecmp(m_items[middle].GetString(), key);
        // Among several equal items this may be any one of them, not necessarily the first.
        if (order == 0)
            return middle;
        if (order < 0)
            low = middle + 1;
        else
            high = middle - 1;
    }
    return -1;
}

bool vekStringArray::IsEqual(const vekStringList& other) const
{
    if (other.GetCount() != m_count)
        return false;
    for (int i = 0; i < m_count; ++i)
    {
        // Items are compared position by position, so the same texts in another order are not
        // equal.
        if (m_items[i] != other.GetString(i))
            return false;
    }
    return true;
}

void vekStringArray::FreeStorage()
{
    delete[] m_items;
    m_items = nullptr;
    m_count = 0;
    m_capacity = 0;
}
