/*
 * Walks the list with a node pointer and index of its own, so plain stepping leaves the list's
 * cursor alone; removal goes through that cursor and moves it.
 */
#include "vekDListVoidPtrIT.h"

vekDListVoidPtrIT::vekDListVoidPtrIT(vekDListVoidPtr* list)
    : vekIterator(list, PLAIN)
    , m_list(list)
{
}

vekDListVoidPtrIT::~vekDListVoidPtrIT() = default;

bool vekDListVoidPtrIT::Next()
{
    if (m_stay)
    {
        m_stay = false;
    }
    else if (m_node)
    {
        m_node = m_node->next;
        ++m_index;
    }
    else if (m_index == -1 && m_list)
    {
        // First step; after the walk has passed the tail it stays ended.
        m_node = m_list->m_head;
        m_index = 0;
    }
    m_forwardIndex = m_node ? m_index : (m_list ? m_list->GetCount() : 0);
    return m_node != nullptr;
}

void* vekDListVoidPtrIT::GetCurrent() const
{
    return m_node ? m_node->item : nullptr;
}

vekDListVoidPtr* vekDListVoidPtrIT::RemoveCurrent()
{
    if (!m_node || !m_list)
        return m_list;
    // Step on before the list deletes the node. The index stays: after removing index 2, the old
    // item 3 sits at 2.
    m_node = m_node->next;
    m_stay = true;
    m_list->Seek(m_index);
    m_list->RemoveCurrent();
    return m_list;
}
