/*
 * Rebuilds objects by walking the reader's sections: a section's name selects the class to create,
 * and its children fill that object's members. The walk is recursive, since an object's Load gets
 * this loader and can call LoadMembers or LoadBase for the section the reader stands on. Each
 * section entered is therefore left again before the next sibling is tried. Objects made for
 * pointer members are remembered by number, so later references find them, while the created,
 * owned and loading records decide what may be deleted or owned.
 */
#include "vekSessionLoader.h"

#include "vekCastError.h"
#include "vekClassBase.h"
#include "vekClassInfo.h"
#include "vekDataLoader.h"
#include "vekMemberTableEntry.h"
#include "vekString.h"

#include <algorithm>
#include <cstring>

vekSessionLoader::vekSessionLoader(vekDataLoader* reader)
    : m_reader(reader)
{
}

vekSessionLoader::~vekSessionLoader() = default;

vekClassBase* vekSessionLoader::LoadObject(int index)
{
    // The reader counts children from 1, so index 0 enters child 1.
    if (!m_reader || index < 0 || !m_reader->EnterChildAt(index + 1))
        return nullptr;
    vekString className;
    m_reader->GetSectionName(className);
    vekClassBase* object = nullptr;
    if (const vekClassInfo* classInfo = vekClassInfo::Find(className))
    {
        object = classInfo->CreateObject();
        if (object)
            object->Load(*this);
    }
    // Left even when no object was made, so the reader is back on the caller's section.
    m_reader->LeaveSection();
    return object;
}

void vekSessionLoader::LoadMembers(vekClassBase* object)
{
    if (object)
        LoadMembers(object, object->GetMemberTable());
}

void vekSessionLoader::LoadBase(vekClassBase* object, const vekMemberTableEntry* baseTable)
{
    LoadMembers(object, baseTable);
}

void vekSessionLoader::LoadMembers(vekClassBase* object, const vekMemberTableEntry* table)
{
    if (!m_reader || !object)
        return;
    void* memberBase = object->GetMemberBase();
    // Serves as a stack, because loading a member can load further objects; MayOwn searches it. A
    // base part pushes its object a second time.
    m_loading.push_back(object);
    // Ends at the first position without a child.
    for (int position = 1; m_reader->EnterChildAt(position); ++position)
    {
        LoadMember(object, memberBase, table);
        m_reader->LeaveSection();
    }
    m_loading.pop_back();
}

void vekSessionLoader::LoadMember(vekClassBase* object, void* memberBase, const vekMemberTableEntry* table)
{
    vekString className;
    m_reader->GetSectionName(className);
    vekString memberName;
    if (!m_reader->GetAttribute("name", memberName))
        memberName = className;

    vekString baseMark;
    // Only the attribute's presence counts. SaveBase writes no "name", so memberName is the
    // section name here, which is the base class.
    if (m_reader->GetAttribute("base", baseMark))
    {
        object->LoadBaseParts(vekClassInfo::Find(memberName), *this);
        return;
    }

    // Tested after the base mark, so an object without a table still gets its base parts.
    if (!table)
        return;
    const vekMemberTableEntry* row = table;
    while (row->m_type != vekMEMBER_END && !(row->m_name && std::strcmp(row->m_name, memberName) == 0))
        ++row;
    const bool isPointer = row->m_type == vekMEMBER_POINTER || row->m_type == vekMEMBER_OWNED_POINTER;
    const bool usable = isPointer ? row->m_getPointer && row->m_setPointer : row->m_location != nullptr;
    if (!usable)
        return; // no member of that name, or a hand-made row without the access its type needs

    switch (row->m_type)
    {
    case vekMEMBER_INT:
    case vekMEMBER_DOUBLE:
    case vekMEMBER_BOOL:
    case vekMEMBER_STRING:
        LoadValue(*row, row->m_location(memberBase));
        break;
    case vekMEMBER_OBJECT:
        static_cast<vekClassBase*>(row->m_location(memberBase))->Load(*this);
        break;
    case vekMEMBER_POINTER:
    case vekMEMBER_OWNED_POINTER:
        LoadPointer(memberBase, *row, className);
        break;
    default:
        break;
    }
}

void vekSessionLoader::LoadValue(const vekMemberTableEntry& row, void* value)
{
    vekString text;
    m_reader->GetSectionText(text);
    switch (row.m_type)
    {
    case vekMEMBER_INT:
    {
        int number = 0;
        // Text that does not convert leaves the member's present value; the double and bool cases
        // do the same.
        if (text.GetAsInteger(number))
            *static_cast<int32_t*>(value) = number;
        break;
    }
    case vekMEMBER_DOUBLE:
    {
        double number = 0.0;
        if (text.GetAsDouble(number))
            *static_cast<double*>(value) = number;
        break;
    }
    case vekMEMBER_BOOL:
    {
        bool flag = false;
        if (text.GetAsBool(flag))
            *static_cast<bool*>(value) = flag;
        break;
    }
    case vekMEMBER_STRING:
        *static_cast<vekString*>(value) = text;
        break;
    default:
        break;
    }
}

void vekSessionLoader::LoadPointer(void* memberBase, const vekMemberTableEntry& row,
                                   const vekString& className)
{
    const bool owned = row.m_type == vekMEMBER_OWNED_POINTER;
    vekClassBase* held = row.m_getPointer(memberBase);
    // Cleared first, so an unknown reference, a refused owner or an unregistered class leaves the
    // member null instead of pointing at a deleted object.
    row.m_setPointer(memberBase, nullptr);
    // An object the member held before loading goes with it; one this loader made for a
    // repeated section may be shared elsewhere, so it is only let go.
    if (owned && held && !m_created.count(held))
        delete held;

    int32_t number = 0;
    if (ReadNumber("ref", number))
    {
        const auto known = m_objects.find(number);
        // Only numbers already read are known, so a "ref" must come after its "id" in reading
        // order.
        if (known == m_objects.end())
            return;
        vekClassBase* shared = known->second;
        if (owned && !MayOwn(shared))
            return;
        if (row.m_setPointer(memberBase, shared) && owned)
            m_owned.insert(shared);
        return;
    }

    if (className.CompareWithCase("NullPtr"))
        return;
    const vekClassInfo* classInfo = vekClassInfo::Find(className);
    vekClassBase* created = classInfo ? classInfo->CreateObject() : nullptr;
    if (!created)
        return;
    if (!row.m_setPointer(memberBase, created))
    {
        delete created; // an object of a class the member cannot hold
        return;
    }
    m_created.insert(created);
    if (owned)
        m_owned.insert(created);
    // Registered before Load: if the object with id 1 contains a "ref" of 1, the lookup already
    // finds it. A repeated id replaces the earlier entry for later references.
    if (ReadNumber("id", number))
        m_objects[number] = created;
    created->Load(*this);
}

bool vekSessionLoader::MayOwn(const vekClassBase* object) const
{
    // The objects being read include the owner itself and every object above it.
    if (m_owned.count(object))
        return false;
    // An object first read into a plain pointer member can still gain an owner later, once it is
    // no longer being read.
    return std::find(m_loading.begin(), m_loading.end(), object) == m_loading.end();
}

bool vekSessionLoader::ReadNumber(const char* attribute, int32_t& number)
{
    vekString text;
    int value = 0;
    // On failure number keeps its old value, and the caller treats the attribute as absent.
    if (!m_reader->GetAttribute(attribute, text) || !text.GetAsInteger(value))
        return false;
    VEK_CHECK_CAST_RANGE(value, 0, UINT16_MAX);
    number = value;
    return true;
}
