/*
 * Keeps the state that the property kinds share, ties a property to its settings tree node and
 * frames its XML element. A derived class hands the node it made to KeepTreeNode, which takes
 * ownership and registers ForgetNode with vekTree. From then on either side may go first:
 * ForgetNode clears the pointer when the tree deletes the node, and the destructor deletes a node
 * that is still held.
 */
#include "vekIPPPropBase.h"

#include "vekClassInfo.h"
#include "vekDataLoader.h"
#include "vekDataSaver.h"
#include "vekTree.h"

#include <cstring>

vekIPPPropBase::vekIPPPropBase(int propType, const vekString& name, int commandsMask, const vekMask& dbType)
    : m_propType(propType), m_name(name), m_commandsMask(commandsMask), m_dbType(dbType)
{
}

vekIPPPropBase::~vekIPPPropBase()
{
    // Unregistered first, so that the delete below cannot call ForgetNode on a property that is
    // being destroyed.
    if (m_watching)
        vekTree::RemoveGoneWatcher(&ForgetNode, this);
    if (m_tree == nullptr)
        return;
    vekTree* node = m_tree;
    // Cleared before the listeners run, so a listener that asks this property sees no node any
    // more.
    m_tree = nullptr;
    node->Notify(NODE_DELETED, node);
    delete node;
}

const vekClassInfo* vekIPPPropBase::GetClassInfo() const
{
    return nullptr;
}

vekString vekIPPPropBase::GetPropResponse() const
{
    return vekString();
}

void vekIPPPropBase::UpdateFromParameters(const vekParameterList&, vekTree*)
{
}

void vekIPPPropBase::SetConfigSection(const vekString& section)
{
    m_configSection = section;
    m_configSection.RemoveChars(".");
}

void vekIPPPropBase::KeepTreeNode(vekTree* node)
{
    // The first node stays: while one is held, another is not taken over and remains the caller's.
    if (node == nullptr || m_tree != nullptr)
        return;
    m_tree = node;
    // One registration lasts for the property's life, so a property that lost its node and keeps a
    // new one is not registered twice.
    if (!m_watching)
        vekTree::AddGoneWatcher(&ForgetNode, this);
    m_watching = true;
}

void vekIPPPropBase::ForgetNode(const vekTree* node, void* context)
{
    auto* property = static_cast<vekIPPPropBase*>(context);
    // The watcher stays registered until the property goes: the tree is walking the
    // watcher list while it calls this.
    if (property->m_tree == node)
        property->m_tree = nullptr;
}

bool vekIPPPropBase::GetListedName(const vekString& filter, vekString& listed) const
{
    if (filter.IsEmpty())
    {
        listed = m_name;
        return true;
    }
    // With the filter "ScanPar." the name "ScanPar.SearchMoves" is listed as "SearchMoves"; a name
    // equal to the filter would leave an empty rest and is refused.
    if (m_name.Length() <= filter.Length() || std::strncmp(m_name.GetString(), filter.GetString(), filter.Length()) != 0)
        return false;
    listed = vekString(m_name.GetString() + filter.Length());
    return true;
}

void vekIPPPropBase::BeginElement(vekDataSaver& writer) const
{
    writer.BeginSection("IPPProp");
    writer.SetAttribute("name", m_name.GetString());
    const vekClassInfo* info = GetClassInfo();
    writer.SetAttribute("type", info != nullptr ? info->GetName() : "");
}

bool vekIPPPropBase::EnterElement(vekDataLoader& reader)
{
    vekString element;
    reader.GetSectionName(element);
    // On an "IPPProp" element nothing is entered, and the false result keeps the caller from
    // leaving a level it did not open.
    return !element.CompareWithCase("IPPProp") && reader.EnterSection("IPPProp");
}
