/*
 * Supplies the defaults a persistent class inherits: Save and Load hand this object to the saver
 * or loader, and the queries answer null until a derived class overrides them.
 */
#include "vekClassBase.h"

#include "vekClassInfo.h"
#include "vekSessionLoader.h"
#include "vekSessionSaver.h"

void vekClassBase::Save(vekSessionSaver& saver) const
{
    saver.SaveMembers(this);
}

void vekClassBase::Load(vekSessionLoader& loader)
{
    loader.LoadMembers(this);
}

void vekClassBase::LoadBaseParts(const vekClassInfo*, vekSessionLoader&)
{
}

const vekMemberTableEntry* vekClassBase::GetMemberTable() const
{
    return nullptr;
}

void* vekClassBase::GetMemberBase()
{
    // The complete object, also when vekClassBase is not its first base.
    return dynamic_cast<void*>(this);
}

const vekClassInfo* vekClassBase::GetClassInfo() const
{
    return nullptr;
}

vekClassBase* vekClassBase::Clone() const
{
    return nullptr;
}

bool vekClassBase::IsKindOf(const vekClassInfo* classInfo) const
{
    // GetClassInfo is virtual, so the walk starts at the record of the object's own class; where
    // that is null the answer is false, even for a null classInfo.
    return vekClassInfo::IsDerivedFrom(GetClassInfo(), classInfo);
}
