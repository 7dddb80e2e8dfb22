#pragma once
// A walk over tree nodes of the types a filter names (a node is reported when its type
// shares a bit with the filter). Mode 2 walks one level: the entries of a list, or the
// children of a node. Every other mode walks a node and its whole subtree in pre-order,
// children in index order; nodes the filter rejects are skipped but their subtrees are
// still walked. The walk keeps one frame per depth level, so a step costs no more for a
// deep tree. The tree must not change during a walk except through RemoveCurrent (mode 2).

#include "vekIterator.h"
#include "vekMask.h"

#include <vector>

class vekTree;
class vekTreeCO;

class vekTreeIT : public vekIterator
{
public:
    // One level over the list's entries (mode 2).
    vekTreeIT(vekTreeCO* collection, const vekMask& filter, int mode);
    // The node's children (mode 2) or the node and its subtree (other modes).
    vekTreeIT(vekTree* node, const vekMask& filter, int mode);
    ~vekTreeIT() override;

    // As the node constructor on this iterator.
    void Reinitialise(vekTree* node, const vekMask& filter, int mode);
    // Back to before the first node; answers the count of the walked list.
    int Reset() override;
    // The next node that passes the filter; false at the end.
    bool Next() override;
    // No later entry of the walked list passes the filter.
    bool IsLast() const override;
    // The current node; null before the first step, after the end or outside the list.
    vekTree* GetCurrent() const;
    // The walked list's entry, or null.
    vekTree* GetAt(int index) const;
    // Detaches the current node from its parent and takes it out of the walked list; the
    // next step lands on the entry that followed it. The node is returned, not deleted.
    vekTree* RemoveCurrent();

private:
    struct Frame
    {
        const vekTreeCO* children;
        int index;
    };

    vekMask m_filter;
    vekTree* m_root = nullptr;
    vekTreeCO* m_collection = nullptr;
    // Subtree walks: the frames below the root (empty while the root is current) and the
    // current node.
    std::vector<Frame> m_frames;
    vekTree* m_current = nullptr;
    bool m_started = false;

    bool Passes(const vekTree* node) const;
    // One pre-order step; false at the end.
    bool Step();
};
