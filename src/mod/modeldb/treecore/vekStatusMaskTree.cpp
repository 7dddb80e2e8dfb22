/*
 * Builds the leaves from the bit names and keeps a pointer to each in name order, so bits count
 * from 1 and leaf indexes from 0. A gone watcher sets the pointer of a destroyed leaf to null
 * without moving the others, which keeps the remaining bits tied to their leaves. A new status
 * word is compared with the one held before any leaf is written.
 */
#include "vekStatusMaskTree.h"

#include "vekDBTypeTable.h"
#include "vekTreeData.h"
#include "vekTreeIT.h"

#include <cstring>

vekStatusMaskTree::vekStatusMaskTree(const vekString& label) : vekTree(label, vekDBTYPE_STATUSMASK, 1)
{
    AddGoneWatcher(&vekStatusMaskTree::ForgetLeaf, this);
}

vekStatusMaskTree::vekStatusMaskTree(const vekString& label, const vekStringArray& bitNames)
    : vekTree(label, vekDBTYPE_STATUSMASK, 1), m_bitNames(bitNames)
{
    m_leaves.reserve(m_bitNames.GetCount());
    for (int i = 0; i < m_bitNames.GetCount(); ++i)
    {
        vekTree* leaf = AddPath(m_bitNames.GetString(i), 0, vekDBTYPE_UNKNOWN);
        leaf->GetTreeData()->SetBool(false);
        m_leaves.push_back(leaf);
    }
    AddGoneWatcher(&vekStatusMaskTree::ForgetLeaf, this);
}

vekStatusMaskTree::~vekStatusMaskTree()
{
    RemoveGoneWatcher(&vekStatusMaskTree::ForgetLeaf, this);
}

void vekStatusMaskTree::ForgetLeaf(const vekTree* node, void* context)
{
    for (vekTree*& leaf : static_cast<vekStatusMaskTree*>(context)->m_leaves)
        if (leaf == node)
            leaf = nullptr;
}

// The comparison is with the word held, not with the leaf's value, so a leaf changed by other
// means stays as it is until its bit flips.
void vekStatusMaskTree::SetStatusMask(const vekMask& mask)
{
    const int count = static_cast<int>(m_leaves.size());
    for (int bit = 1; bit <= count; ++bit)
    {
        const bool on = mask.IsSet(bit);
        if (on != m_statusMask.IsSet(bit) && m_leaves[bit - 1] != nullptr)
            m_leaves[bit - 1]->GetTreeData()->SetBool(on);
    }
    m_statusMask = mask;
}

vekTree* vekStatusMaskTree::GetLeaf(int index) const
{
    return index >= 0 && index < static_cast<int>(m_leaves.size()) ? m_leaves[index] : nullptr;
}

// Compares the tail of the text, not whole components: "Door" also finds "Cell/FrontDoor", and an
// empty path finds the first node walked.
vekTree* vekStatusMaskTree::AccessLeaf(const char* path)
{
    if (path == nullptr)
        return nullptr;
    const int length = static_cast<int>(std::strlen(path));
    vekTreeIT it(this, vekDBTYPE_ALL, 4);
    while (it.Next())
    {
        const vekString nodePath = it.GetCurrent()->GetPath();
        if (nodePath.Length() >= length && std::strcmp(nodePath.GetString() + nodePath.Length() - length, path) == 0)
            return it.GetCurrent();
    }
    return nullptr;
}
