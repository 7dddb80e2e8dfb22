/*
 * Walks nodes either along one list or through a node's whole subtree, stopping only on those
 * whose mask shares a bit with the filter. One level needs just m_forwardIndex, while a subtree
 * walk lets Step move m_current and keeps the way back up in m_frames. The frames point straight
 * into the nodes' child lists, so those must outlive the walk.
 */
#include "vekTreeIT.h"

#include "vekTree.h"
#include "vekTreeCO.h"

vekTreeIT::vekTreeIT(vekTreeCO* collection, const vekMask& filter, int mode)
    : vekIterator(collection, mode), m_filter(filter), m_collection(collection)
{
}

vekTreeIT::vekTreeIT(vekTree* node, const vekMask& filter, int mode)
    : vekIterator(node != nullptr ? &node->GetChildren() : nullptr, mode), m_filter(filter), m_root(node),
      m_collection(node != nullptr ? &node->GetChildren() : nullptr)
{
}

vekTreeIT::~vekTreeIT() = default;

void vekTreeIT::Reinitialise(vekTree* node, const vekMask& filter, int mode)
{
    m_root = node;
    m_collection = node != nullptr ? &node->GetChildren() : nullptr;
    m_filter = filter;
    Attach(m_collection, mode);
    // Has to run on every change of node, as the frames still point into the child lists of the
    // node walked before.
    Reset();
}

int vekTreeIT::Reset()
{
    const int count = vekIterator::Reset();
    m_frames.clear();
    m_current = nullptr;
    m_started = false;
    return count;
}

bool vekTreeIT::Passes(const vekTree* node) const
{
    return node != nullptr && node->GetMask().HasAny(m_filter);
}

bool vekTreeIT::Next()
{
    if (m_mode == PLAIN)
    {
        if (m_collection == nullptr)
            return false;
        const int count = m_collection->GetCount();
        int index = m_forwardIndex + 1;
        while (index < count && !Passes(m_collection->GetAt(index)))
            ++index;
        m_forwardIndex = index < count ? index : count;
        return index < count;
    }
    while (Step())
        if (Passes(m_current))
            return true;
    return false;
}

bool vekTreeIT::Step()
{
    if (!m_started)
    {
        m_started = true;
        m_current = m_root;
        return m_root != nullptr;
    }
    if (m_current == nullptr)
        return false;
    // Down to the first child, else on to the next sibling of the nearest level that has one.
    const vekTreeCO& children = m_current->GetChildren();
    // The frame starts at -1 because the loop below increments before it reads. For a root with
    // children A and B, where A holds A1, the steps give root, A and A1; then A's frame runs out
    // and is popped, and the root's frame moves from 0 to 1 and gives B.
    if (children.GetCount() > 0)
        m_frames.push_back(Frame{&children, -1});
    while (!m_frames.empty())
    {
        Frame& frame = m_frames.back();
        while (++frame.index < frame.children->GetCount())
        {
            vekTree* next = frame.children->GetAt(frame.index);
            if (next != nullptr)
            {
                // Only the root's own frame moves m_forwardIndex, the index IsLast counts on from.
                if (m_frames.size() == 1)
                    m_forwardIndex = frame.index;
                m_current = next;
                return true;
            }
        }
        m_frames.pop_back();
    }
    m_current = nullptr;
    return false;
}

bool vekTreeIT::IsLast() const
{
    if (m_collection == nullptr)
        return true;
    for (int index = m_forwardIndex + 1; index < m_collection->GetCount(); ++index)
        if (Passes(m_collection->GetAt(index)))
            return false;
    return true;
}

vekTree* vekTreeIT::GetCurrent() const
{
    if (m_mode == PLAIN)
        return m_collection != nullptr ? m_collection->GetAt(m_forwardIndex) : nullptr;
    return m_current;
}

vekTree* vekTreeIT::GetAt(int index) const
{
    return m_collection != nullptr ? m_collection->GetAt(index) : nullptr;
}

vekTree* vekTreeIT::RemoveCurrent()
{
    vekTree* node = GetCurrent();
    if (node == nullptr || m_mode != PLAIN)
        return node;
    node->Detach(true);
    // A list that is not the parent's children still holds the node.
    if (m_collection->GetAt(m_forwardIndex) == node)
        m_collection->Remove(node);
    // The follower has slid into this slot, and Next starts one further on: with entry 2 removed
    // the index drops to 1, so Next looks at 2 again.
    --m_forwardIndex;
    return node;
}
