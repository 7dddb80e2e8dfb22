#pragma once
// One entry of a type-to-node table: a type mask and the node (not owned) that stands for it.

#include "vekMask.h"

class vekTree;

class vekTreeByType
{
public:
    vekTreeByType() = default;
    vekTreeByType(const vekMask& mask, vekTree* node) : m_mask(mask), m_node(node) {}
    virtual ~vekTreeByType();

    void Set(const vekMask& mask, vekTree* node)
    {
        m_mask = mask;
        m_node = node;
    }
    void SetNode(vekTree* node) { m_node = node; }
    const vekMask& GetMask() const { return m_mask; }
    vekTree* GetNode() const { return m_node; }

private:
    vekMask m_mask;
    vekTree* m_node = nullptr;
};
