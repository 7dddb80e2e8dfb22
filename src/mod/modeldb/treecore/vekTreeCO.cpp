#include "vekTreeCO.h"

#include "vekCoordinate.h"
#include "vekDBTypeTable.h"
#include "vekTree.h"
#include "vekTreeData.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

namespace
{
// Deleting a node deletes its subtree; beyond this many nested deletions the nodes are
// queued and deleted by the outermost one, so no tree is too deep to delete.
constexpr int MAX_NESTED_DELETES = 256;
int s_deleteDepth = 0;

// Never destroyed: trees held in static objects may go away while the process ends.
std::vector<vekTree*>& PendingDeletes()
{
    static auto& s_pending = *new std::vector<vekTree*>();
    return s_pending;
}
} // namespace

vekTreeCO::vekTreeCO(int notOwner) : m_notOwner(notOwner)
{
}

vekTreeCO::~vekTreeCO()
{
    Clear(true);
}

bool vekTreeCO::Add(vekTree* node, int)
{
    if (m_count >= m_maxSize)
        Expand();
    if (m_count >= m_room)
        GrowRoom();
    m_items[m_count++] = node;
    return true;
}

vekTree* vekTreeCO::FindByLabel(int, const vekString& label) const
{
    for (int i = 0; i < m_count; ++i)
    {
        const vekTree* node = m_items[i];
        if (node != nullptr && node->GetTreeData() != nullptr && node->GetTreeData()->GetLabel() == label)
            return m_items[i];
    }
    return nullptr;
}

int vekTreeCO::IndexOf(const vekTree* node) const
{
    for (int i = 0; i < m_count; ++i)
        if (m_items[i] == node)
            return i;
    return -1;
}

bool vekTreeCO::Remove(const vekTree* node)
{
    const int index = IndexOf(node);
    if (index < 0)
        return false;
    std::memmove(m_items + index, m_items + index + 1, sizeof(vekTree*) * (m_count - index - 1));
    --m_count;
    return true;
}

int vekTreeCO::CountOfType(const vekMask& type) const
{
    int count = 0;
    for (int i = 0; i < m_count; ++i)
        if (m_items[i] != nullptr && m_items[i]->GetMask() == type)
            ++count;
    return count;
}

void vekTreeCO::CollectOfType(vekTree* node, const vekMask& type)
{
    if (node == nullptr)
        return;
    // Depth first with an explicit stack of (node, next child), so depth costs no call stack.
    std::vector<std::pair<vekTree*, int>> stack;
    if (node->GetMask().HasAny(type))
        Add(node);
    stack.emplace_back(node, 0);
    while (!stack.empty())
    {
        auto& [parent, next] = stack.back();
        const vekTreeCO& children = parent->GetChildren();
        if (next >= children.GetCount())
        {
            stack.pop_back();
            continue;
        }
        vekTree* child = children.GetAt(next++);
        if (child == nullptr || !child->GetMask().HasAny(vekDBTYPE_ALL))
            continue;
        if (child->GetMask().HasAny(type))
            Add(child);
        stack.emplace_back(child, 0);
    }
}

bool vekTreeCO::GetBoundingBox(vekCoordinate& min, vekCoordinate& max) const
{
    for (int i = 0; i < m_count; ++i)
        if (m_items[i] != nullptr)
            m_items[i]->GetBoundingBox(min, max);
    return true;
}

void vekTreeCO::DetachAll(bool remove)
{
    if (!remove)
    {
        for (int i = 0; i < m_count; ++i)
            if (m_items[i] != nullptr)
                m_items[i]->Detach(false);
        return;
    }
    // Each node leaves its parent; one that stays in this list (the list is not its parent's
    // children) is taken out here, so the loop always ends.
    while (m_count > 0)
    {
        vekTree* node = m_items[0];
        if (node != nullptr)
            node->Detach(true);
        if (m_count > 0 && m_items[0] == node)
            Remove(node);
    }
}

void vekTreeCO::Clear(bool)
{
    vekTree** items = m_items;
    const int count = m_count;
    // The list is empty before any node goes, so nothing a node does while it goes away can
    // find it here again: each node is deleted exactly once.
    m_items = nullptr;
    m_count = 0;
    m_maxSize = 0;
    m_room = 0;
    if (m_notOwner == 0)
    {
        ++s_deleteDepth;
        for (int i = 0; i < count; ++i)
        {
            vekTree* node = items[i];
            if (node == nullptr)
                continue;
            node->Detach(true);
            if (s_deleteDepth > MAX_NESTED_DELETES)
                PendingDeletes().push_back(node);
            else
                delete node;
        }
        if (s_deleteDepth == 1)
            for (std::vector<vekTree*>& pending = PendingDeletes(); !pending.empty();)
            {
                vekTree* node = pending.back();
                pending.pop_back();
                delete node;
            }
        --s_deleteDepth;
    }
    std::free(items);
}

void vekTreeCO::Expand()
{
    m_maxSize = m_maxSize == 0 ? 32 : m_maxSize * 2;
}

void vekTreeCO::GrowRoom()
{
    const int room = std::max(m_room == 0 ? 4 : m_room * 2, m_count + 1);
    void* grown = std::realloc(m_items, sizeof(vekTree*) * room);
    if (grown == nullptr)
        throw std::bad_alloc();
    m_items = static_cast<vekTree**>(grown);
    m_room = room;
}
