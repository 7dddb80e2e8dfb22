#pragma once
// Class-information record of a persistent class: its registered name (also the element
// name of its saved objects), a factory for default objects and the record of its base
// class. Each registered class owns one static record; constructing the record puts it at
// the head of the process-wide class registry, where it stays for the whole run:
//
//   const vekClassInfo vekThing::s_classInfo("vekThing", &vekThing::CreateDefault);

class vekClassBase;

// Creates a default-constructed object of the class on the heap; the caller owns it.
using vekClassFactory = vekClassBase* (*)();

class vekClassInfo
{
public:
    vekClassInfo(const char* className, vekClassFactory factory);
    // The base record may belong to a class not registered yet.
    vekClassInfo(const char* className, vekClassFactory factory, const vekClassInfo* baseInfo);
    vekClassInfo(const vekClassInfo&) = delete;
    vekClassInfo& operator=(const vekClassInfo&) = delete;
    // The record stays registered.
    ~vekClassInfo();

    // The most recently registered record whose name equals the text byte for byte
    // (case-sensitive); null when none has it.
    static const vekClassInfo* Find(const char* className);
    // True when target is the record itself or one reached through the base links;
    // false for a null record.
    static bool IsDerivedFrom(const vekClassInfo* record, const vekClassInfo* target);
    // The most recently registered record, where a walk of the registry along GetNext
    // starts; null when none is registered.
    static const vekClassInfo* GetFirst();

    // A new object from the factory, owned by the caller; null without a factory.
    vekClassBase* CreateObject() const;
    const char* GetName() const { return m_className; }
    const vekClassInfo* GetBase() const { return m_baseInfo; }
    // The record registered just before this one.
    const vekClassInfo* GetNext() const { return m_next; }

private:
    const char* m_className;
    vekClassFactory m_factory;
    const vekClassInfo* m_next;
    const vekClassInfo* m_baseInfo;
};

// The persistence boilerplate of a class, written once in its source file: its class
// information registered under the class name, the factory that makes a default object,
// and the query of its class information. The class declares s_classInfo, CreateDefault
// and GetClassInfo.
#define VEK_IMPLEMENT_CLASS_INFO(Class)                                  \
    const vekClassInfo Class::s_classInfo(#Class, &Class::CreateDefault); \
    vekClassBase* Class::CreateDefault()                                  \
    {                                                                     \
        return new Class();                                               \
    }                                                                     \
    const vekClassInfo* Class::GetClassInfo() const                       \
    {                                                                     \
        return &s_classInfo;                                              \
    }

// The member-table query of a class whose table is its static s_memberTable.
#define VEK_IMPLEMENT_MEMBER_TABLE(Class)               \
    const vekMemberTableEntry* Class::GetMemberTable() const \
    {                                                    \
        return s_memberTable;                            \
    }
