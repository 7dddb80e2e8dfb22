/*
 * A doubly linked list of untyped pointers, walked and edited through one built-in cursor. The
 * cursor is a node and its index, kept in step by every edit; no position is a null node with
 * index -1. Searching and seeking move that same cursor, so a loop over the list must not call
 * them midway. Removed items go to the optional delete callback, while the list itself frees only
 * its nodes.
 */
#include "vekDListVoidPtr.h"

static constexpr int32_t NEVER_FULL = 2147483647;

vekDListVoidPtr::vekDListVoidPtr()
{
    vekDListVoidPtr::Reset();
}

vekDListVoidPtr::vekDListVoidPtr(vekDListDeleteCallback deleteCallback, int32_t userData)
    : m_userData(userData)
    , m_deleteCallback(deleteCallback)
{
    vekDListVoidPtr::Reset();
}

vekDListVoidPtr::~vekDListVoidPtr()
{
    // Items still in the list reach the delete callback here, so its user data must remain usable
    // until then.
    vekDListVoidPtr::Reset();
}

void vekDListVoidPtr::Reset()
{
    while (m_count > 0 && Seek(0))
        RemoveCurrent();
    m_head = nullptr;
    m_cursor = nullptr;
    m_tail = nullptr;
    m_cursorIndex = -1;
    m_count = 0;
    // The base starts with capacity 0, which would make an empty list count as full.
    m_maxSize = NEVER_FULL;
}

void vekDListVoidPtr::Shrink(int n)
{
    if (n < 0)
        n = 0;
    while (m_count > n && Last())
        RemoveCurrent();
}

void vekDListVoidPtr::Expand()
{
}

bool vekDListVoidPtr::First()
{
    m_cursor = m_head;
    m_cursorIndex = m_head ? 0 : -1;
    return m_head != nullptr;
}

bool vekDListVoidPtr::Last()
{
    m_cursor = m_tail;
    m_cursorIndex = m_tail ? m_count - 1 : -1;
    return m_tail != nullptr;
}

bool vekDListVoidPtr::Next()
{
    // After running off the end the cursor is null, so another call starts again at the head;
    // loops must stop at the first false.
    if (!m_cursor)
        return First();
    m_cursor = m_cursor->next;
    if (m_cursor)
        ++m_cursorIndex;
    else
        m_cursorIndex = -1;
    return m_cursor != nullptr;
}

bool vekDListVoidPtr::Prev()
{
    if (!m_cursor)
        return Last();
    m_cursor = m_cursor->prev;
    if (m_cursor)
        --m_cursorIndex;
    else
        m_cursorIndex = -1;
    return m_cursor != nullptr;
}

bool vekDListVoidPtr::Seek(int index)
{
    if (index < 0 || index >= m_count)
    {
        ClearCursor();
        return false;
    }
    if (!m_cursor)
    {
        m_cursor = m_head;
        m_cursorIndex = 0;
    }
    if (index < m_cursorIndex)
    {
        // Restarts from the head when that is nearer: from cursor 10 to index 3, 3 steps beat 7.
        if (index < m_cursorIndex - index)
        {
            m_cursor = m_head;
            m_cursorIndex = 0;
        }
    }
    else if (index > m_cursorIndex && m_count - index - 1 < index - m_cursorIndex)
    {
        // The tail is nearer: with 100 items, going from 10 to 90 takes 9 steps back instead of 80
        // forward.
        m_cursor = m_tail;
        m_cursorIndex = m_count - 1;
    }
    while (m_cursorIndex < index)
    {
        m_cursor = m_cursor->next;
        ++m_cursorIndex;
    }
    while (m_cursorIndex > index)
    {
        m_cursor = m_cursor->prev;
        --m_cursorIndex;
    }
    return true;
}

void* vekDListVoidPtr::GetCurrent() const
{
    return m_cursor ? m_cursor->item : nullptr;
}

void vekDListVoidPtr::RemoveCurrent()
{
    Node* node = m_cursor;
    if (!node)
        return;
    if (node->prev)
        node->prev->next = node->next;
    else
        m_head = node->next;
    if (node->next)
        node->next->prev = node->prev;
    else
        m_tail = node->prev;

    // The successor takes over the removed item's index, so m_cursorIndex changes only when the
    // tail was removed.
    m_cursor = node->next;
    if (!m_cursor)
        m_cursorIndex = -1;
    --m_count;

    // The node is already unlinked and the count lowered when the callback runs; the node is freed
    // afterwards because its item is still read here.
    if (m_deleteCallback)
        m_deleteCallback(m_userData, node->item);
    delete node;
}

void vekDListVoidPtr::Prepend(void* item)
{
    Node* node = new Node{nullptr, m_head, item};
    if (m_head)
        m_head->prev = node;
    else
        m_tail = node;
    m_head = node;
    // Every existing item moves up by one, so a set cursor keeps its node but needs a new index.
    if (m_cursorIndex != -1)
        ++m_cursorIndex;
    ++m_count;
}

void vekDListVoidPtr::Append(void* item)
{
    Node* node = new Node{m_tail, nullptr, item};
    if (m_tail)
        m_tail->next = node;
    else
        m_head = node;
    m_tail = node;
    ++m_count;
}

void vekDListVoidPtr::InsertAfterCurrent(void* item)
{
    if (!m_cursor || m_cursor == m_tail)
    {
        Append(item);
        return;
    }
    Node* node = new Node{m_cursor, m_cursor->next, item};
    m_cursor->next->prev = node;
    m_cursor->next = node;
    ++m_count;
}

void vekDListVoidPtr::InsertBeforeCurrent(void* item)
{
    if (!m_cursor || m_cursor == m_head)
    {
        Prepend(item);
        return;
    }
    Node* node = new Node{m_cursor->prev, m_cursor, item};
    m_cursor->prev->next = node;
    m_cursor->prev = node;
    ++m_cursorIndex;
    ++m_count;
}

int vekDListVoidPtr::IndexOf(const void* item)
{
    if (m_count == 0)
        return -1;
    // Starts the search at the head. A hit leaves the cursor on the item found, a miss leaves it
    // cleared.
    ClearCursor();
    while (Next())
    {
        if (m_cursor->item == item)
            return m_cursorIndex;
    }
    return -1;
}

void vekDListVoidPtr::ClearCursor()
{
    m_cursor = nullptr;
    m_cursorIndex = -1;
}
