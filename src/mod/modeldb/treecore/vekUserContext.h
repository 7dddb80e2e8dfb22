#pragma once
// A set of persistent objects (equipment) that belong together for the user's work. A
// context that owns its members deletes a member when it removes it and all of them when it
// goes; a context filled by Load owns what it loaded, as nobody else holds those objects.

#include "vekClassBasePtrCO.h"

class vekUserContext : public vekClassBasePtrCO
{
public:
    vekUserContext();
    ~vekUserContext() override;

    void SetOwnsMembers(bool owns) { m_ownsMembers = owns; }
    bool GetOwnsMembers() const { return m_ownsMembers; }

    // Every member as an element named after its class.
    void Save(vekSessionSaver& saver) const override;
    // Adds the objects of the child elements in order, up to the first that cannot be made.
    void Load(vekSessionLoader& loader) override;
    const vekClassInfo* GetClassInfo() const override;
    // Removes the first occurrence; an owning context deletes the object.
    bool Remove(vekClassBase* object) override;

    // The first member of exactly that class; null when none.
    vekClassBase* FindFirst(const vekClassInfo* classInfo) const;
    // Counts n down over the members of that class and answers the member where it reaches
    // 0; null, with n the count still to skip, when there are too few.
    vekClassBase* FindNth(const vekClassInfo* classInfo, int& n) const;

    static const vekClassInfo s_classInfo;
    static vekClassBase* CreateDefault();

private:
    bool m_ownsMembers = false;
};
