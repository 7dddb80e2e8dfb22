/*
 * Builds, compares and destroys a small tree in which each node owns its first child and its next
 * sibling, so the children of a node form a chain. The member table names the fields and tells
 * owned pointers from the shared link, the same split the destructor follows.
 */
#include "vekXMLUTestNode.h"

#include "vekClassInfo.h"
#include "vekMemberTableEntry.h"

VEK_IMPLEMENT_CLASS_INFO(vekXMLUTestNode)
VEK_IMPLEMENT_MEMBER_TABLE(vekXMLUTestNode)

const vekMemberTableEntry vekXMLUTestNode::s_memberTable[] = {
    vekMemberString<&vekXMLUTestNode::m_label>("Label"),
    vekMemberInt<&vekXMLUTestNode::m_kind>("Kind"),
    vekMemberDouble<&vekXMLUTestNode::m_weight>("Weight"),
    vekMemberBool<&vekXMLUTestNode::m_open>("Open"),
    vekMemberOwnedPointer<&vekXMLUTestNode::m_child>("Child"),
    vekMemberOwnedPointer<&vekXMLUTestNode::m_sibling>("Sibling"),
    vekMemberPointer<&vekXMLUTestNode::m_link>("Link"),
    vekMemberEnd(),
};

vekXMLUTestNode::vekXMLUTestNode(const char* label)
    : m_label(label)
{
}

vekXMLUTestNode::~vekXMLUTestNode()
{
    // Each delete runs on through the child's own children and siblings; m_link is left alone, as
    // another node owns its target.
    delete m_child;
    delete m_sibling;
}

vekXMLUTestNode* vekXMLUTestNode::AddChild(const char* label)
{
    // Pointing at the pointer itself lets an empty child list and the end of a sibling chain be
    // filled the same way.
    vekXMLUTestNode** slot = &m_child;
    while (*slot != nullptr)
        slot = &(*slot)->m_sibling;
    *slot = new vekXMLUTestNode(label);
    return *slot;
}

bool vekXMLUTestNode::IsSameTree(const vekXMLUTestNode& other) const
{
    if (!m_label.CompareWithCase(other.m_label) || m_kind != other.m_kind || m_weight != other.m_weight ||
        m_open != other.m_open)
        return false;
    // Links are not followed, so one that points back up the tree cannot cause endless recursion.
    if ((m_link == nullptr) != (other.m_link == nullptr) ||
        (m_link != nullptr && !m_link->m_label.CompareWithCase(other.m_link->m_label)))
        return false;
    if ((m_child == nullptr) != (other.m_child == nullptr) || (m_sibling == nullptr) != (other.m_sibling == nullptr))
        return false;
    return (m_child == nullptr || m_child->IsSameTree(*other.m_child)) &&
           (m_sibling == nullptr || m_sibling->IsSameTree(*other.m_sibling));
}
