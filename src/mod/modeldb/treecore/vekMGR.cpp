/*
 * Gives a manager node its identity and passes hook and rebuild calls down to its direct children.
 * Each constructor ends in the tree constructor with notification value 1, without which vekTree
 * sends no events, and takes a new GUID. The class record and the member table let a manager be
 * created without knowing its type and its two saved members be reached.
 */
#include "vekMGR.h"

#include "vekClassInfo.h"
#include "vekDBTypeTable.h"
#include "vekGUID.h"
#include "vekMemberTableEntry.h"
#include "vekTreeData.h"
#include "vekUserContextCO.h"

#include <memory>

const vekClassInfo vekMGR::s_classInfo("vekMGR", &vekMGR::CreateDefault);

const vekMemberTableEntry vekMGR::s_memberTable[] = {
    vekMemberBool<&vekMGR::m_hasUI>("HasUI"),
    vekMemberString<&vekMGR::m_guid>("GUID"),
    vekMemberEnd(),
};

vekClassBase* vekMGR::CreateDefault()
{
    return new vekMGR();
}

vekMGR::vekMGR() : vekMGR(std::make_unique<vekTreeData>(vekString(), vekDBTYPE_MGR))
{
}

vekMGR::vekMGR(vekTreeData* data) : vekTree(data, 1), m_guid(vekGUID())
{
}

vekMGR::vekMGR(std::unique_ptr<vekTreeData> data) : vekTree(std::move(data), 1), m_guid(vekGUID())
{
}

vekMGR::~vekMGR() = default;

// A child may itself be a manager, whose override then passes the value further down.
void vekMGR::ManagerHook50(int value)
{
    const vekTreeCO& children = GetChildren();
    for (int i = 0; i < children.GetCount(); ++i)
        if (vekTree* child = children.GetAt(i))
            child->ManagerHook50(value);
}

void vekMGR::Rebuild()
{
    const vekTreeCO& children = GetChildren();
    for (int i = 0; i < children.GetCount(); ++i)
        if (vekTree* child = children.GetAt(i))
            child->Rebuild();
}

vekTree* vekMGR::CreateItem(const vekParameterList&)
{
    return nullptr;
}

int vekMGR::EditItem(vekTree*, const vekParameterList&)
{
    return 0;
}

// Compares addresses only, so a null object matches the first child whose equipment is null.
vekTree* vekMGR::FindChildOf(const void* object) const
{
    const vekTreeCO& children = GetChildren();
    for (int i = 0; i < children.GetCount(); ++i)
    {
        vekTree* child = children.GetAt(i);
        if (child != nullptr && child->GetEquipment() == object)
            return child;
    }
    return nullptr;
}

bool vekMGR::IsInUserContext() const
{
    return vekUserContextCO::GetGlobal().Contains(this);
}

const vekMemberTableEntry* vekMGR::GetMemberTable() const
{
    return s_memberTable;
}

const vekClassInfo* vekMGR::GetClassInfo() const
{
    return &s_classInfo;
}
