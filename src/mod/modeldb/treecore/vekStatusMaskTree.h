#pragma once
// A status word shown as a tree of boolean leaves: bit i + 1 has the "/"-separated path of
// name i, so bits can be grouped under category branches, and its leaf is true while the bit
// is set. A new status word writes only the leaves of bits that changed. A leaf deleted from
// the tree is forgotten: its bit shows nowhere from then on.

#include "vekMask.h"
#include "vekStringArray.h"
#include "vekTree.h"

#include <vector>

class vekStatusMaskTree : public vekTree
{
public:
    explicit vekStatusMaskTree(const vekString& label);
    // One boolean leaf (false) per name, with the branches on its path.
    vekStatusMaskTree(const vekString& label, const vekStringArray& bitNames);
    ~vekStatusMaskTree() override;

    // Sets the leaves whose bits differ from the status word held, then keeps the new one.
    virtual void SetStatusMask(const vekMask& mask);
    const vekMask& GetStatusMask() const { return m_statusMask; }
    int GetBitCount() const { return m_bitNames.GetCount(); }
    // The leaf of bit index + 1; null for an index outside the names.
    vekTree* GetLeaf(int index) const;
    // The first node of a pre-order walk whose path ends with the whole text (case counts).
    vekTree* AccessLeaf(const char* path);

private:
    vekStringArray m_bitNames;
    vekMask m_statusMask;
    std::vector<vekTree*> m_leaves;

    static void ForgetLeaf(const vekTree* node, void* context);
};
