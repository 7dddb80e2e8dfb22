#pragma once
// Writes object graphs through a vekDataSaver: one section per object, named after its
// class, holding the members of its member table. An object reached by pointer is written
// once with an "id" number and referred to by "ref" afterwards, so shared objects and
// cycles survive a save and load. One saver lives for one save; its numbering covers every
// object written through it.

#include <cstdint>
#include <unordered_map>

class vekClassBase;
class vekClassInfo;
class vekDataSaver;
struct vekMemberTableEntry;

class vekSessionSaver
{
public:
    // The writer is not owned and must outlive the saver; null writes nothing.
    explicit vekSessionSaver(vekDataSaver* writer);
    vekSessionSaver(const vekSessionSaver&) = delete;
    vekSessionSaver& operator=(const vekSessionSaver&) = delete;
    virtual ~vekSessionSaver();

    // With save-all set every simple member is written; otherwise only those that differ
    // from a default object of the class. Where no default object of the class holds the
    // member table (a class that reports its base's record), every value is written, and so
    // are the embedded members of such an object.
    void SetSaveAll(bool saveAll) { m_saveAll = saveAll; }
    // The writer, for classes that write a layout of their own.
    vekDataSaver* GetWriter() const { return m_writer; }
    // Bytes of the simple members walked so far (int 4, double 8, bool 1, text 8), written or not.
    int GetMemberByteCount() const { return m_memberByteCount; }

    // A section named after the object's class, with "name" when the name is not empty,
    // holding what the object's Save writes. A null object writes nothing.
    void SaveObject(const vekClassBase* object, const char* name);
    // An object pointer: "NullPtr" for null, else a section named after the object's class
    // with "ref" when it was written before, or a new "id" followed by its members.
    void SaveReference(const vekClassBase* object, const char* memberName);
    // The members of the object's own member table.
    void SaveMembers(const vekClassBase* object);
    // The members of one table, compared against a default object of classInfo's class.
    void SaveMembers(const vekClassBase* object, const vekClassInfo* classInfo, const vekMemberTableEntry* table);
    // The part of a base class: a section named after it with "base" = "true".
    void SaveBase(const vekClassBase* object, const vekClassInfo* baseInfo, const vekMemberTableEntry* baseTable);

    // Section name of an object whose class has no record.
    static constexpr const char* UNREGISTERED_CLASS_NAME = "vekClassBase";

private:
    vekDataSaver* m_writer;
    bool m_saveAll = false;
    std::unordered_map<const vekClassBase*, int32_t> m_numbers;
    int32_t m_lastNumber = 0;
    int32_t m_memberByteCount = 0;
    // The embedded member about to be saved and the same member of its container's
    // default object, against which its values are compared.
    const vekClassBase* m_embedded = nullptr;
    vekClassBase* m_embeddedDefault = nullptr;
    // The embedded object being saved and that default member, kept while its Save writes
    // its base classes' parts, which compare with the same default.
    const vekClassBase* m_defaultOwner = nullptr;
    vekClassBase* m_ownerDefault = nullptr;
    // Set while an embedded member of a container without a default object is saved: it and
    // its base parts are written whole.
    bool m_embeddedWhole = false;
    const vekClassBase* m_wholeObject = nullptr;

    // Opens the section of an object with the "name" attribute when the name is not empty.
    void BeginObjectSection(const vekClassBase* object, const char* name);
    // Writes one simple member unless it equals the default object's.
    void SaveValue(const vekMemberTableEntry& row, void* value, void* defaultValue);
};
