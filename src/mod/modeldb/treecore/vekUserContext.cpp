/*
 * Keeps a group of objects that can be saved, loaded and looked up by class, and deletes them when
 * m_ownsMembers is set. Load sets that flag once it has added an object, and from then on it
 * covers members added earlier too.
 */
#include "vekUserContext.h"

#include "vekClassInfo.h"
#include "vekSessionLoader.h"
#include "vekSessionSaver.h"

#include <memory>

const vekClassInfo vekUserContext::s_classInfo("vekUserContext", &vekUserContext::CreateDefault,
                                               &vekClassBasePtrCO::s_classInfo);

vekClassBase* vekUserContext::CreateDefault()
{
    return new vekUserContext();
}

vekUserContext::vekUserContext() = default;

vekUserContext::~vekUserContext()
{
    if (!m_ownsMembers)
        return;
    for (int i = GetCount() - 1; i >= 0; --i)
    {
        vekClassBase* member = GetAt(i);
        // The override would delete the member in an owning context, and the delete below would
        // then be a second one.
        vekClassBasePtrCO::Remove(member);
        delete member;
    }
}

void vekUserContext::Save(vekSessionSaver& saver) const
{
    for (int i = 0; i < GetCount(); ++i)
        saver.SaveObject(GetAt(i), "");
}

void vekUserContext::Load(vekSessionLoader& loader)
{
    for (int index = 0;; ++index)
    {
        std::unique_ptr<vekClassBase> object(loader.LoadObject(index));
        if (!object)
            break;
        // An object that Add turns down stays with the unique_ptr and is deleted at the end of the
        // pass; the loop goes on.
        if (Add(object.get()))
        {
            object.release();
            m_ownsMembers = true;
        }
    }
}

const vekClassInfo* vekUserContext::GetClassInfo() const
{
    return &s_classInfo;
}

bool vekUserContext::Remove(vekClassBase* object)
{
    if (!vekClassBasePtrCO::Remove(object))
        return false;
    // A member entered twice is kept until its last entry is gone.
    if (m_ownsMembers && !Contains(object))
        delete object;
    return true;
}

vekClassBase* vekUserContext::FindFirst(const vekClassInfo* classInfo) const
{
    int n = 0;
    return FindNth(classInfo, n);
}

vekClassBase* vekUserContext::FindNth(const vekClassInfo* classInfo, int& n) const
{
    for (int i = 0; i < GetCount(); ++i)
    {
        vekClassBase* member = GetAt(i);
        if (member == nullptr || member->GetClassInfo() != classInfo)
            continue;
        if (n == 0)
            return member;
        --n;
    }
    return nullptr;
}
