#pragma once
// One row of a persistent class's member table: what a member is, where it lies in the
// object that GetMemberBase answers, and the name it is saved under (also the XML element
// name, matched exactly). A table is a static array of rows in saving order, ended by
// vekMemberEnd(). Rows are made with the builders below, which check the member's type:
//
//   const vekMemberTableEntry vekThing::s_memberTable[] = {
//       vekMemberDouble<&vekThing::m_x>("X"),
//       vekMemberObject<&vekThing::m_origin>("Origin"),
//       vekMemberEnd(),
//   };

#include <cstdint>
#include <type_traits>

class vekClassBase;
class vekString;

enum vekMemberType : int32_t
{
    vekMEMBER_INT = 0,           // int32_t
    vekMEMBER_DOUBLE = 1,        // double
    vekMEMBER_BOOL = 2,          // bool
    vekMEMBER_STRING = 3,        // vekString
    vekMEMBER_OBJECT = 4,        // embedded persistent object
    vekMEMBER_POINTER = 5,       // pointer to a persistent object, not owned
    vekMEMBER_OWNED_POINTER = 6, // pointer to a persistent object that the member's object deletes
    vekMEMBER_END = 7
};

// Types 0 to 3: the member's address; type 4: the member object as its vekClassBase part.
using vekMemberLocation = void* (*)(void* memberBase);
// Types 5 and 6: the pointer held.
using vekMemberPointerGet = vekClassBase* (*)(void* memberBase);
// Types 5 and 6: stores the object (null allowed); false, nothing stored, when the object is
// not of the member's class.
using vekMemberPointerSet = bool (*)(void* memberBase, vekClassBase* object);

struct vekMemberTableEntry
{
    int32_t m_type;
    vekMemberLocation m_location;
    const char* m_name;
    vekMemberPointerGet m_getPointer;
    vekMemberPointerSet m_setPointer;
};

namespace vekMemberTableDetail
{
template <class T>
struct MemberOf;

template <class C, class M>
struct MemberOf<M C::*>
{
    using Class = C;
    using Type = M;
};

template <auto Member>
using ClassOf = typename MemberOf<decltype(Member)>::Class;
template <auto Member>
using TypeOf = typename MemberOf<decltype(Member)>::Type;

template <auto Member>
void* ValueAt(void* memberBase)
{
    return &(static_cast<ClassOf<Member>*>(memberBase)->*Member);
}

template <auto Member>
void* ObjectAt(void* memberBase)
{
    vekClassBase* object = &(static_cast<ClassOf<Member>*>(memberBase)->*Member);
    return object;
}

template <auto Member>
vekClassBase* PointerAt(void* memberBase)
{
    return static_cast<ClassOf<Member>*>(memberBase)->*Member;
}

template <auto Member>
bool StorePointer(void* memberBase, vekClassBase* object)
{
    using Pointee = std::remove_pointer_t<TypeOf<Member>>;
    Pointee* typed = nullptr;
    if (object)
    {
        typed = dynamic_cast<Pointee*>(object);
        if (!typed)
            return false;
    }
    static_cast<ClassOf<Member>*>(memberBase)->*Member = typed;
    return true;
}

template <auto Member>
constexpr vekMemberTableEntry PointerRow(int32_t type, const char* name)
{
    using M = TypeOf<Member>;
    static_assert(std::is_pointer_v<M> && std::is_base_of_v<vekClassBase, std::remove_pointer_t<M>>,
                  "a pointer member must point to a persistent class");
    return {type, nullptr, name, &PointerAt<Member>, &StorePointer<Member>};
}
} // namespace vekMemberTableDetail

template <auto Member>
constexpr vekMemberTableEntry vekMemberInt(const char* name)
{
    static_assert(std::is_same_v<vekMemberTableDetail::TypeOf<Member>, int32_t>, "an int member must be int32_t");
    return {vekMEMBER_INT, &vekMemberTableDetail::ValueAt<Member>, name, nullptr, nullptr};
}

template <auto Member>
constexpr vekMemberTableEntry vekMemberDouble(const char* name)
{
    static_assert(std::is_same_v<vekMemberTableDetail::TypeOf<Member>, double>, "a double member must be double");
    return {vekMEMBER_DOUBLE, &vekMemberTableDetail::ValueAt<Member>, name, nullptr, nullptr};
}

template <auto Member>
constexpr vekMemberTableEntry vekMemberBool(const char* name)
{
    static_assert(std::is_same_v<vekMemberTableDetail::TypeOf<Member>, bool>, "a bool member must be bool");
    return {vekMEMBER_BOOL, &vekMemberTableDetail::ValueAt<Member>, name, nullptr, nullptr};
}

template <auto Member>
constexpr vekMemberTableEntry vekMemberString(const char* name)
{
    static_assert(std::is_same_v<vekMemberTableDetail::TypeOf<Member>, vekString>, "a text member must be vekString");
    return {vekMEMBER_STRING, &vekMemberTableDetail::ValueAt<Member>, name, nullptr, nullptr};
}

// An embedded persistent object, saved under its class name with the member name as "name".
template <auto Member>
constexpr vekMemberTableEntry vekMemberObject(const char* name)
{
    static_assert(std::is_base_of_v<vekClassBase, vekMemberTableDetail::TypeOf<Member>>,
                  "an embedded member must be a persistent class");
    return {vekMEMBER_OBJECT, &vekMemberTableDetail::ObjectAt<Member>, name, nullptr, nullptr};
}

template <auto Member>
constexpr vekMemberTableEntry vekMemberPointer(const char* name)
{
    return vekMemberTableDetail::PointerRow<Member>(vekMEMBER_POINTER, name);
}

template <auto Member>
constexpr vekMemberTableEntry vekMemberOwnedPointer(const char* name)
{
    return vekMemberTableDetail::PointerRow<Member>(vekMEMBER_OWNED_POINTER, name);
}

constexpr vekMemberTableEntry vekMemberEnd()
{
    return {vekMEMBER_END, nullptr, nullptr, nullptr, nullptr};
}
