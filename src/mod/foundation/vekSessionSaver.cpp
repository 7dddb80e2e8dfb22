#include "vekSessionSaver.h"

#include "vekCastError.h"
#include "vekClassBase.h"
#include "vekClassInfo.h"
#include "vekDataSaver.h"
#include "vekMemberTableEntry.h"
#include "vekString.h"

#include <cstring>
#include <memory>

namespace
{
// A row that can be walked: it has the access functions its type needs.
bool IsUsableRow(const vekMemberTableEntry& row)
{
    if (row.m_type == vekMEMBER_POINTER || row.m_type == vekMEMBER_OWNED_POINTER)
        return row.m_getPointer && row.m_setPointer;
    return row.m_location != nullptr;
}

bool IsEmptyText(const char* text)
{
    return !text || !*text;
}

// Exact comparison: a text that differs from the default only in letter case must still
// be written, or it would load back in the default's case.
bool SessionSaverSameText(const vekString& a, const vekString& b)
{
    return a.Length() == b.Length() && std::memcmp(a.GetString(), b.GetString(), static_cast<size_t>(a.Length())) == 0;
}

// Numbers of shared objects are 16-bit in saved graphs: larger ones are reported, and
// written whole so that references never point at the wrong object.
void CheckObjectNumber(int32_t number)
{
    VEK_CHECK_CAST_RANGE(number, INT32_MIN, UINT16_MAX);
}
} // namespace

vekSessionSaver::vekSessionSaver(vekDataSaver* writer)
    : m_writer(writer)
{
}

vekSessionSaver::~vekSessionSaver() = default;

void vekSessionSaver::SaveObject(const vekClassBase* object, const char* name)
{
    if (!m_writer || !object)
        return;
    // An embedded object compares every part of it, its base classes' parts too, with the
    // same member of its container's default object.
    const vekClassBase* const outerOwner = m_defaultOwner;
    vekClassBase* const outerDefault = m_ownerDefault;
    const vekClassBase* const outerWhole = m_wholeObject;
    if (m_embedded == object && m_embeddedDefault)
    {
        m_defaultOwner = object;
        m_ownerDefault = m_embeddedDefault;
    }
    if (m_embedded == object && m_embeddedWhole)
        m_wholeObject = object;
    BeginObjectSection(object, name);
    object->Save(*this);
    m_writer->EndSection();
    m_defaultOwner = outerOwner;
    m_ownerDefault = outerDefault;
    m_wholeObject = outerWhole;
}

void vekSessionSaver::SaveReference(const vekClassBase* object, const char* memberName)
{
    if (!m_writer)
        return;
    if (!object)
    {
        m_writer->BeginSection("NullPtr");
        if (!IsEmptyText(memberName))
            m_writer->SetAttribute("name", memberName);
        m_writer->EndSection();
        return;
    }

    BeginObjectSection(object, memberName);
    const auto [known, isNew] = m_numbers.try_emplace(object, m_lastNumber + 1);
    if (!isNew)
    {
        m_writer->SetAttribute("ref", vekString(static_cast<int>(known->second)));
    }
    else
    {
        // Numbered before its members are written, so a cycle back to it becomes a "ref".
        m_lastNumber = known->second;
        CheckObjectNumber(m_lastNumber);
        m_writer->SetAttribute("id", vekString(static_cast<int>(m_lastNumber)));
        object->Save(*this);
    }
    m_writer->EndSection();
}

void vekSessionSaver::SaveMembers(const vekClassBase* object)
{
    if (object)
        SaveMembers(object, object->GetClassInfo(), object->GetMemberTable());
}

void vekSessionSaver::SaveMembers(const vekClassBase* object, const vekClassInfo* classInfo,
                                  const vekMemberTableEntry* table)
{
    if (!m_writer || !object || !table)
        return;

    // An embedded object is loaded into the member its container constructs, so it is
    // compared with that member of the container's default object, not with a default of
    // its own class (whose values may differ from the container's).
    // A default object serves only when the table's offsets lie inside it: a class may
    // report its base's record but walk a table of its own, whose members a default of
    // the base does not have.
    const bool ownTable = table == object->GetMemberTable();
    const auto holdsTable = [&](const vekClassBase* candidate) {
        return !ownTable || candidate->GetMemberTable() == table;
    };
    // An embedded member of a container written without a default object loads into
    // whatever the container constructs: it is written whole, its base parts too.
    const bool whole = m_wholeObject == object || (m_embedded == object && m_embeddedWhole);
    vekClassBase* embeddedDefault = nullptr;
    if (!whole && m_embedded == object && m_embeddedDefault && m_embeddedDefault->GetMemberTable() == table)
        embeddedDefault = m_embeddedDefault;
    else if (!whole && object == m_defaultOwner && m_ownerDefault && classInfo && m_ownerDefault->IsKindOf(classInfo) &&
             holdsTable(m_ownerDefault))
        embeddedDefault = m_ownerDefault;
    m_embedded = nullptr;
    m_embeddedDefault = nullptr;
    m_embeddedWhole = false;

    // Without a usable default object every value is written.
    std::unique_ptr<vekClassBase> defaults;
    if (!m_saveAll && classInfo && !embeddedDefault && !whole)
    {
        defaults.reset(classInfo->CreateObject());
        if (defaults && (!defaults->IsKindOf(classInfo) || !holdsTable(defaults.get())))
            defaults.reset();
    }
    // Saving only reads the members.
    void* memberBase = const_cast<vekClassBase*>(object)->GetMemberBase();
    void* defaultBase = nullptr;
    if (!m_saveAll)
        defaultBase = embeddedDefault ? embeddedDefault->GetMemberBase() : defaults ? defaults->GetMemberBase() : nullptr;

    for (const vekMemberTableEntry* row = table; row->m_type != vekMEMBER_END; ++row)
    {
        if (!IsUsableRow(*row))
            continue;
        switch (row->m_type)
        {
        case vekMEMBER_INT:
        case vekMEMBER_DOUBLE:
        case vekMEMBER_BOOL:
        case vekMEMBER_STRING:
            SaveValue(*row, row->m_location(memberBase), defaultBase ? row->m_location(defaultBase) : nullptr);
            break;
        case vekMEMBER_OBJECT:
        {
            const auto* member = static_cast<vekClassBase*>(row->m_location(memberBase));
            m_embedded = member;
            m_embeddedDefault = defaultBase ? static_cast<vekClassBase*>(row->m_location(defaultBase)) : nullptr;
            m_embeddedWhole = !m_saveAll && !defaultBase;
            SaveObject(member, row->m_name);
            m_embedded = nullptr;
            m_embeddedDefault = nullptr;
            m_embeddedWhole = false;
            break;
        }
        case vekMEMBER_POINTER:
        case vekMEMBER_OWNED_POINTER:
            SaveReference(row->m_getPointer(memberBase), row->m_name);
            break;
        default:
            break;
        }
    }
}

void vekSessionSaver::SaveBase(const vekClassBase* object, const vekClassInfo* baseInfo,
                               const vekMemberTableEntry* baseTable)
{
    if (!m_writer || !object || !baseInfo)
        return;
    m_writer->BeginSection(baseInfo->GetName());
    m_writer->SetAttribute("base", "true");
    SaveMembers(object, baseInfo, baseTable);
    m_writer->EndSection();
}

void vekSessionSaver::BeginObjectSection(const vekClassBase* object, const char* name)
{
    const vekClassInfo* classInfo = object->GetClassInfo();
    m_writer->BeginSection(classInfo && classInfo->GetName() ? classInfo->GetName() : UNREGISTERED_CLASS_NAME);
    if (!IsEmptyText(name))
        m_writer->SetAttribute("name", name);
}

void vekSessionSaver::SaveValue(const vekMemberTableEntry& row, void* value, void* defaultValue)
{
    const bool compare = !m_saveAll && defaultValue;
    switch (row.m_type)
    {
    case vekMEMBER_INT:
    {
        const int32_t number = *static_cast<const int32_t*>(value);
        m_memberByteCount += 4;
        if (!compare || number != *static_cast<const int32_t*>(defaultValue))
            m_writer->WriteInt(row.m_name, number);
        break;
    }
    case vekMEMBER_DOUBLE:
    {
        const double number = *static_cast<const double*>(value);
        m_memberByteCount += 8;
        if (!compare || number != *static_cast<const double*>(defaultValue))
            m_writer->WriteDouble(row.m_name, number);
        break;
    }
    case vekMEMBER_BOOL:
    {
        const bool flag = *static_cast<const bool*>(value);
        m_memberByteCount += 1;
        if (!compare || flag != *static_cast<const bool*>(defaultValue))
            m_writer->WriteBool(row.m_name, flag);
        break;
    }
    case vekMEMBER_STRING:
    {
        const vekString& text = *static_cast<const vekString*>(value);
        m_memberByteCount += 8;
        if (!compare || !SessionSaverSameText(text, *static_cast<const vekString*>(defaultValue)))
            m_writer->WriteString(row.m_name, text);
        break;
    }
    default:
        break;
    }
}
