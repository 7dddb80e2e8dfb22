/*
 * Holds assemblies through an array of raw pointers that the collection owns. Add takes over a
 * pointer and lets Expand enlarge the array when it is full; RemoveAt and Reset delete what they
 * take out. Copying goes through Assign, which clones the assemblies one by one. Because Add
 * refuses null and RemoveAt closes its gap, the slots below m_count hold assemblies, and Save
 * relies on that.
 */
#include "vekAssemblyCO.h"

#include "vekAssembly.h"
#include "vekClassInfo.h"
#include "vekDataSaver.h"
#include "vekSessionSaver.h"
#include "vekStorageUtils.h"

#include <algorithm>

namespace
{
const int GROWTH = 4;
}

const vekClassInfo vekAssemblyCO::s_classInfo("vekAssemblyCO", &vekAssemblyCO::CreateDefault);

vekClassBase* vekAssemblyCO::CreateDefault()
{
    vekAssemblyCO* collection = new vekAssemblyCO();
    return static_cast<vekClassBase*>(collection);
}

const vekClassInfo* vekAssemblyCO::GetClassInfo() const
{
    return &s_classInfo;
}

vekAssemblyCO::vekAssemblyCO() = default;

// The container base starts fresh instead of being copied, because this object has no array yet;
// Assign fills it through Add.
vekAssemblyCO::vekAssemblyCO(const vekAssemblyCO& other) : vekContainer(), vekClassBase(other)
{
    Assign(other);
}

vekAssemblyCO& vekAssemblyCO::operator=(const vekAssemblyCO& other)
{
    // Assign deletes the own assemblies first, so assigning a collection to itself would lose
    // them.
    if (this != &other)
        Assign(other);
    return *this;
}

vekAssemblyCO::~vekAssemblyCO()
{
    Reset();
}

void vekAssemblyCO::Assign(const vekAssemblyCO& other)
{
    Reset();
    for (int i = 0; i < other.m_count; ++i)
        if (other.m_items[i] != nullptr)
            Add(new vekAssembly(*other.m_items[i]));
}

bool vekAssemblyCO::Add(vekAssembly* assembly)
{
    // A refused null leaves count and storage as they were.
    if (assembly == nullptr)
        return false;
    if (m_count >= m_maxSize)
        Expand();
    m_items[m_count++] = assembly;
    return true;
}

vekAssembly* vekAssemblyCO::GetAt(int index) const
{
    return index >= 0 && index < m_count ? m_items[index] : nullptr;
}

void vekAssemblyCO::RemoveAt(int index)
{
    if (index < 0 || index >= m_count)
        return;
    if (m_count == 1)
    {
        Reset();
        return;
    }
    delete m_items[index];
    // Closes the gap: removing index 1 of 3 moves the pointer from slot 2 to slot 1, nulls slot 2
    // and leaves a count of 2.
    std::move(m_items + index + 1, m_items + m_count, m_items + index);
    m_items[--m_count] = nullptr;
}

void vekAssemblyCO::Reset()
{
    DeleteOwnedFrom(m_items, m_count, 0);
    delete[] m_items;
    m_items = nullptr;
    m_maxSize = 0;
}

void vekAssemblyCO::Expand()
{
    GrowPointerStorage(m_items, m_count, m_maxSize, GROWTH);
}

void vekAssemblyCO::Save(vekSessionSaver& saver) const
{
    vekDataSaver* writer = saver.GetWriter();
    if (writer == nullptr)
        return;
    writer->BeginSection("AssemblyCO");
    for (int i = 0; i < m_count; ++i)
    {
        vekAssembly* assembly = m_items[i];
        writer->BeginSection("Assembly");
        // Bounds are brought up to date before the properties are written below.
        assembly->RecalculateBounds();
        writer->SetAttribute("num", vekString(i));
        writer->WriteBool("RotatesWithA", assembly->GetRotatesWithA());
        writer->WriteBool("RotatesWithB", assembly->GetRotatesWithB());
        vekTree* geometry = assembly->GetGeometry();
        vekTree* first = geometry != nullptr ? geometry->GetChildren().GetAt(0) : nullptr;
        vekTree* shape = first != nullptr ? first->FindByPath("Geometry") : nullptr;
        if (shape != nullptr && shape->GetChildren().GetAt(0) != nullptr)
            shape->GetChildren().GetAt(0)->WriteProperties(*writer);
        writer->EndSection();
    }
    writer->EndSection();
}

void vekAssemblyCO::Load(vekSessionLoader& loader)
{
    Reset();
    vekClassBase::Load(loader);
}
