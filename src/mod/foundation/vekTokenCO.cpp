/*
 * Keeps an ordered array of token pointers and deletes the tokens itself. Add grows the array
 * through Expand, while Shrink, Reset and the destructor all release tokens through DeleteFrom.
 * Slots may hold null, so the searches, totals and comparison test each pointer before using it.
 */
#include "vekTokenCO.h"

#include "vekToken.h"
#include "vekStorageUtils.h"

#include <algorithm>
#include <cstdint>

namespace
{
constexpr int GROWTH = 256;

// Not null, so null tests don't catch it; a marked slot must fall outside the count before
// anything reads it.
vekToken* const RELEASED_SLOT = reinterpret_cast<vekToken*>(static_cast<uintptr_t>(0x2BAD2BAD));
} // namespace

vekTokenCO::vekTokenCO(bool owns)
    : m_owns(owns)
{
}

vekTokenCO::~vekTokenCO()
{
    vekTokenCO::Reset();
}

void vekTokenCO::Reset()
{
    // Comes first, since it needs the old array and count to find the tokens.
    DeleteFrom(0);
    delete[] m_items;
    m_items = nullptr;
    m_capacity = 0;
    m_maxSize = 0;
    m_count = 0;
}

void vekTokenCO::Expand()
{
    const int capacity = m_capacity + GROWTH;
    MoveToNewStorage(m_items, m_count, capacity);
    m_capacity = capacity;
    m_maxSize = capacity;
}

void vekTokenCO::Shrink(int n)
{
    if (n < 0 || n >= m_count)
        return;
    // DeleteFrom walks up to the old count, so the count is lowered only afterwards. The storage
    // and capacity stay for later additions.
    DeleteFrom(n);
    m_count = n;
}

bool vekTokenCO::Add(vekToken* token)
{
    if (m_count >= m_capacity)
        Expand();
    // The same pointer must not be added twice, as DeleteFrom deletes once per slot.
    m_items[m_count++] = token;
    return true;
}

bool vekTokenCO::IsSet(int index) const
{
    return GetAt(index) != nullptr;
}

void vekTokenCO::Assign(const vekTokenCO& other)
{
    // Without this, Reset would delete the very tokens about to be copied.
    if (&other == this)
        return;
    Reset();
    for (int i = 0; i < other.m_count; ++i)
    {
        // Null slots are skipped, so later tokens move up: A, null, B becomes two tokens, and
        // IsEqual with the source is then false.
        if (const vekToken* token = other.m_items[i])
            Add(new vekToken(*token));
    }
}

int vekTokenCO::IndexOfCategory(int category) const
{
    for (int i = 0; i < m_count; ++i)
    {
        if (m_items[i] && m_items[i]->GetCategory() == category)
            return i;
    }
    return -1;
}

int vekTokenCO::IndexOf(const char* text) const
{
    for (int i = 0; i < m_count; ++i)
    {
        if (m_items[i] && *m_items[i] == text)
            return i;
    }
    return -1;
}

bool vekTokenCO::ContainsToken(const vekToken* token) const
{
    // Compares addresses, not texts, so an equal copy isn't found; a null argument matches a null
    // slot.
    return m_count > 0 && std::find(m_items, m_items + m_count, token) != m_items + m_count;
}

int vekTokenCO::GetArgTotal() const
{
    int total = 0;
    for (int i = 0; i < m_count; ++i)
    {
        if (m_items[i])
            total += m_items[i]->GetArgCount();
    }
    return total;
}

bool vekTokenCO::IsEqual(const vekTokenCO& other) const
{
    if (m_count != other.m_count)
        return false;
    for (int i = 0; i < m_count; ++i)
    {
        const vekToken* mine = m_items[i];
        const vekToken* theirs = other.m_items[i];
        // If either side is null, the pointers are compared, so null equals only null; otherwise
        // the texts are compared.
        if (!mine || !theirs ? mine != theirs : *mine != *theirs)
            return false;
    }
    return true;
}

void vekTokenCO::DeleteFrom(int first)
{
    for (int i = first; i < m_count; ++i)
    {
        vekToken* token = m_items[i];
        // Marked before the delete, so the array no longer holds the token's address while its
        // destructor runs.
        m_items[i] = RELEASED_SLOT;
        delete token;
    }
}
