/*
 * Keeps vekProperty values in the slots of the paged store and builds copying, lookup, removal and
 * persistence on that. Assign and Load both fill the collection through Add, and RemoveAt ends in
 * Shrink, so slots are appended and destroyed at the back. Lookups by name scan from the front and
 * hand their index, -1 included, straight to GetAt, which turns a miss into null.
 */
#include "vekPropertyCO.h"

#include "vekClassInfo.h"
#include "vekProperty.h"
#include "vekSessionLoader.h"
#include "vekSessionSaver.h"

#include <memory>

VEK_IMPLEMENT_CLASS_INFO(vekPropertyCO)

vekPropertyCO::vekPropertyCO() = default;

vekPropertyCO::vekPropertyCO(const vekPropertyCO& other)
    : vekClassBase(other)
    , vekTypedPagedCO()
{
    Assign(other);
}

vekPropertyCO& vekPropertyCO::operator=(const vekPropertyCO& other)
{
    Assign(other);
    return *this;
}

vekPropertyCO::~vekPropertyCO() = default;

int vekPropertyCO::GetCount() const
{
    return m_count;
}

void vekPropertyCO::Shrink(int n)
{
    if (n >= 0)
        vekTypedPagedCO::Shrink(n);
}

void vekPropertyCO::Assign(const vekPropertyCO& other)
{
    // Without this test Reset would destroy the source before a self-assignment copied it.
    if (&other == this)
        return;
    Reset();
    for (int i = 0; i < other.m_count; ++i)
        Add(*other.GetAt(i));
}

int vekPropertyCO::Add(const vekProperty& property)
{
    // Copied first: the property may be one of ours, and a new page may be allocated.
    vekProperty copy(property);
    AppendNew().Swap(copy);
    return m_count - 1;
}

vekProperty* vekPropertyCO::GetAt(int index)
{
    return GetItemAt(index);
}

const vekProperty* vekPropertyCO::GetAt(int index) const
{
    return GetItemAt(index);
}

int vekPropertyCO::IndexOf(const char* name) const
{
    for (int i = 0; i < m_count; ++i)
    {
        if (GetAt(i)->GetName() == name)
            return i;
    }
    return -1;
}

const vekProperty* vekPropertyCO::Find(const char* name) const
{
    return GetAt(IndexOf(name));
}

vekProperty* vekPropertyCO::GetByName(const char* name)
{
    return GetAt(IndexOf(name));
}

void vekPropertyCO::RemoveAt(int index)
{
    if (index < 0 || index >= m_count)
        return;
    // Neighbour swaps carry the removed property to the last slot, where Shrink destroys it: index
    // 1 of A B C D gives A C B D, then A C D B, then A C D.
    for (int i = index; i + 1 < m_count; ++i)
        GetAt(i)->Swap(*GetAt(i + 1));
    Shrink(m_count - 1);
}

bool vekPropertyCO::IsEqual(const vekPropertyCO& other) const
{
    if (other.m_count < m_count)
        return false;
    for (int i = 0; i < m_count; ++i)
    {
        if (!GetAt(i)->IsEqual(*other.GetAt(i)))
            return false;
    }
    return true;
}

void vekPropertyCO::Save(vekSessionSaver& saver) const
{
    for (int i = 0; i < m_count; ++i)
        saver.SaveObject(GetAt(i), "");
}

void vekPropertyCO::Load(vekSessionLoader& loader)
{
    for (int index = 0;; ++index)
    {
        std::unique_ptr<vekClassBase> object(loader.LoadObject(index));
        if (!object)
            break;
        // A child of another class is skipped but still uses up its index; a null object ends the
        // loop.
        if (const auto* property = dynamic_cast<const vekProperty*>(object.get()))
            Add(*property);
    }
}
