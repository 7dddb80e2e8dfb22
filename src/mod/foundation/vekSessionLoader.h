#pragma once
// Reads object graphs written by vekSessionSaver through a vekDataLoader: creates objects
// by section name through the class registry and fills their members from the sections
// below. Objects written once and referred to by number are read back as one shared
// object. One loader lives for one load; its numbering covers everything read through it.
// Unknown classes, unknown members, missing sections and values that do not convert are
// skipped: the objects keep their constructed values.

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class vekClassBase;
class vekDataLoader;
class vekString;
struct vekMemberTableEntry;

class vekSessionLoader
{
public:
    // The reader is not owned and must outlive the loader; null reads nothing.
    explicit vekSessionLoader(vekDataLoader* reader);
    vekSessionLoader(const vekSessionLoader&) = delete;
    vekSessionLoader& operator=(const vekSessionLoader&) = delete;
    virtual ~vekSessionLoader();

    // The reader, positioned on the current section, for classes with a layout of their own.
    vekDataLoader* GetReader() const { return m_reader; }

    // A new object, owned by the caller, made from the child section at index (from 0) of the
    // current section; null when there is no such child or its class is not registered.
    vekClassBase* LoadObject(int index);
    // Reads the object's own member table from the current section.
    void LoadMembers(vekClassBase* object);
    // Reads the members of the table from the current section's children.
    void LoadMembers(vekClassBase* object, const vekMemberTableEntry* table);
    // Reads a base-class part written by vekSessionSaver::SaveBase (the current section)
    // into the object; for LoadBaseParts.
    void LoadBase(vekClassBase* object, const vekMemberTableEntry* baseTable);

private:
    vekDataLoader* m_reader;
    std::unordered_map<int32_t, vekClassBase*> m_objects; // read by pointer, by number
    std::unordered_set<const vekClassBase*> m_created;    // made by this loader for pointer members
    std::unordered_set<const vekClassBase*> m_owned;      // placed in owned pointer members
    std::vector<const vekClassBase*> m_loading;           // objects whose members are being read

    // Reads the current section into the member it names.
    void LoadMember(vekClassBase* object, void* memberBase, const vekMemberTableEntry* table);
    void LoadValue(const vekMemberTableEntry& row, void* value);
    void LoadPointer(void* memberBase, const vekMemberTableEntry& row, const vekString& className);
    // Whether an owned pointer member may take a shared object: never as its second owner,
    // never when the object's members are still being read (an ownership cycle).
    bool MayOwn(const vekClassBase* object) const;
    // The number in an "id" or "ref" attribute of the current section.
    bool ReadNumber(const char* attribute, int32_t& number);
};
