/*
 * Keeps a stack at the tail of a list whose cursor marks the top, so pushing and popping both end
 * by putting the cursor on the last item.
 */
#include "vekStack.h"

vekStack::vekStack() = default;

vekStack::~vekStack() = default;

void vekStack::Clear()
{
    while (!IsEmpty())
        StackPop();
}

void vekStack::OnPush(void*)
{
}

void vekStack::OnPop(void*)
{
}

void vekStack::StackPush(void* item)
{
    m_list.Append(item);
    m_list.Last();
    OnPush(item);
}

void* vekStack::StackPop()
{
    if (IsEmpty())
        return nullptr;
    void* item = StackTop();
    OnPop(item);
    m_list.Last();
    m_list.RemoveCurrent();
    m_list.Last();
    return item;
}

void* vekStack::StackTop() const
{
    if (IsEmpty() || !m_list.HasCursor())
        return nullptr;
    return m_list.GetCurrent();
}

bool vekStack::IsPresent(const void* item)
{
    if (IsEmpty())
        return false;
    // The search may move the cursor that StackTop reads, so its index is saved and restored.
    const int cursorIndex = m_list.GetCursorIndex();
    const bool found = m_list.IndexOf(item) != -1;
    m_list.Seek(cursorIndex);
    return found;
}
