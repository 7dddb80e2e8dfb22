#pragma once
// Root of the library's persistent classes. A persistent class describes its saved members
// in a static member table, names itself through a registered vekClassInfo record, and is
// written and read as one section of a saved object graph by vekSessionSaver and
// vekSessionLoader. The root has no members, no record and no copy.

class vekClassInfo;
class vekSessionLoader;
class vekSessionSaver;
struct vekMemberTableEntry;

class vekClassBase
{
public:
    vekClassBase() = default;
    vekClassBase(const vekClassBase&) = default;
    vekClassBase& operator=(const vekClassBase&) = default;

    // Writes the members of GetMemberTable through the saver (SaveMembers). Classes with a
    // layout of their own override Save and Load together.
    virtual void Save(vekSessionSaver& saver) const;
    // Reads the members of GetMemberTable from the loader's current section (LoadMembers).
    virtual void Load(vekSessionLoader& loader);
    // Reads the part of a base class from the loader's current section, a section marked
    // "base"; classInfo is the record of the class that section names (null when that name
    // is not registered). Nothing in the root.
    virtual void LoadBaseParts(const vekClassInfo* classInfo, vekSessionLoader& loader);
    // The class's static member table, or null.
    virtual const vekMemberTableEntry* GetMemberTable() const;
    // The object that the member table's locations refer to: the whole object.
    virtual void* GetMemberBase();
    // The class's record; null in the root.
    virtual const vekClassInfo* GetClassInfo() const;
    // A new copy owned by the caller; null for classes that cannot be copied by base pointer.
    virtual vekClassBase* Clone() const;
    // Inline, so that destroying many small persistent values (points in a list) costs no calls.
    virtual ~vekClassBase() = default;

    // True when classInfo is this object's record or one of its base records.
    bool IsKindOf(const vekClassInfo* classInfo) const;
};
