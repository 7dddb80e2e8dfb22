/*
 * Keeps head angles in its own array, m_items, beside the count and size kept by the container
 * base. Load and Assign fill the set through Add, so both drop duplicates, while CopyExact writes
 * the array directly. Array, count and size have to change together: Release resets all three, and
 * Expand replaces the array and then sets the new size.
 */
#include "vekHeadAngleCO.h"

#include "vekClassInfo.h"
#include "vekHeadAngle.h"
#include "vekSessionLoader.h"
#include "vekSessionSaver.h"
#include "vekStorageUtils.h"

#include <memory>

namespace {
constexpr int GROWTH = 32;
}

VEK_IMPLEMENT_CLASS_INFO(vekHeadAngleCO)

vekHeadAngleCO::vekHeadAngleCO() = default;

vekHeadAngleCO::vekHeadAngleCO(const vekHeadAngleCO& other)
    : vekClassBase(other)
    , vekContainer()
{
    Assign(other);
}

vekHeadAngleCO& vekHeadAngleCO::operator=(const vekHeadAngleCO& other)
{
    Assign(other);
    return *this;
}

vekHeadAngleCO::~vekHeadAngleCO()
{
    delete[] m_items;
}

void vekHeadAngleCO::Save(vekSessionSaver& saver) const
{
    for (int index = 0; index < m_count; ++index)
        saver.SaveObject(&m_items[index], "");
}

void vekHeadAngleCO::Load(vekSessionLoader& loader)
{
    // An object of another class is skipped without ending the loop; a null object ends it. Add
    // stores a copy, so the loaded object is deleted after each turn.
    for (int index = 0;; ++index)
    {
        const std::unique_ptr<vekClassBase> object(loader.LoadObject(index));
        if (!object)
            break;
        if (const auto* headAngle = dynamic_cast<const vekHeadAngle*>(object.get()))
            Add(*headAngle);
    }
}

void vekHeadAngleCO::Expand()
{
    const int newSize = m_maxSize + GROWTH;
    MoveToNewStorage(m_items, m_count, newSize);
    SetMaxSize(newSize);
}

int vekHeadAngleCO::Add(const vekHeadAngle& headAngle)
{
    if (Find(headAngle) >= 0)
        return -1;
    // The first Add makes 32 places and the 33rd makes 64; references from GetAt do not outlive
    // such a growth.
    if (!m_items || m_count >= m_maxSize)
        Expand();
    m_items[m_count] = headAngle;
    InitialiseElement(m_count + 1);
    return m_count - 1;
}

int vekHeadAngleCO::Find(const vekHeadAngle& headAngle) const
{
    for (int index = 0; index < m_count; ++index)
    {
        if (m_items[index] == headAngle)
            return index;
    }
    return -1;
}

bool vekHeadAngleCO::Remove(const vekHeadAngle& headAngle, bool mustExist)
{
    const int index = Find(headAngle);
    if (index < 0)
        return !mustExist;
    RemoveAt(index);
    return true;
}

void vekHeadAngleCO::RemoveAt(int index)
{
    if (!IsValidIndex(index))
        return;
    // Runs upwards so that each element is copied down before it is overwritten itself.
    for (int later = index + 1; later < m_count; ++later)
        m_items[later - 1] = m_items[later];
    Shrink(m_count - 1);
}

void vekHeadAngleCO::Assign(const vekHeadAngleCO& other)
{
    // Without this test Release would delete the very elements that are to be copied.
    if (&other == this)
        return;
    Release();
    for (int index = 0; index < other.m_count; ++index)
        Add(other.m_items[index]);
}

void vekHeadAngleCO::CopyExact(const vekHeadAngleCO& other)
{
    if (&other == this)
        return;
    Release();
    if (other.m_maxSize > 0)
    {
        m_items = new vekHeadAngle[other.m_maxSize];
        for (int index = 0; index < other.m_count; ++index)
            m_items[index] = other.m_items[index];
    }
    SetMaxSize(other.m_maxSize);
    InitialiseElement(other.m_count);
}

void vekHeadAngleCO::Release()
{
    delete[] m_items;
    m_items = nullptr;
    SetMaxSize(0);
    InitialiseElement(0);
}
