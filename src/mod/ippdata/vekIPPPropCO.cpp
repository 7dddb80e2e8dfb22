/*
 * Keeps properties as plain pointers in one vector and passes the configuration, tree, parameter
 * and save operations on to them in order. The not-owning flag decides whether Reset and RemoveAt
 * delete what they drop. New entries go in through Add, which refuses null, so the loops can use
 * each pointer unchecked. Load replaces the content with objects made through the class registry,
 * while LoadValues only refreshes properties that are already present.
 */
#include "vekIPPPropCO.h"

#include "vekClassInfo.h"
#include "vekDBTypeTable.h"
#include "vekDataLoader.h"
#include "vekErrorMGR.h"
#include "vekIPPPropBase.h"
#include "vekSessionLoader.h"

#include <memory>

const vekClassInfo vekIPPPropCO::s_classInfo("vekIPPPropCO", &vekIPPPropCO::CreateDefault);

// Step by which the capacity grows: an empty collection makes room for 32 on its first Add and for
// 64 on the 33rd.
static constexpr int GROWTH = 32;

vekIPPPropCO::vekIPPPropCO(bool notOwning) : m_notOwning(notOwning)
{
}

vekIPPPropCO::~vekIPPPropCO()
{
    // Named with its class because a virtual call in a destructor reaches no further than this
    // class anyway.
    vekIPPPropCO::Reset();
}

const vekClassInfo* vekIPPPropCO::GetClassInfo() const
{
    return &s_classInfo;
}

vekClassBase* vekIPPPropCO::CreateDefault()
{
    return new vekIPPPropCO(false);
}

bool vekIPPPropCO::IsValidIndex(int index) const
{
    return index >= 0 && index < GetCount() && m_items[static_cast<size_t>(index)] != nullptr;
}

bool vekIPPPropCO::IsFull() const
{
    return GetCount() >= m_maxSize;
}

void vekIPPPropCO::Expand()
{
    m_maxSize += GROWTH;
    m_items.reserve(static_cast<size_t>(m_maxSize));
}

void vekIPPPropCO::Shrink(int n)
{
    // Removes from the end, so the first n properties stay; a negative n empties the collection.
    // Going through RemoveAt deletes the dropped ones when owning.
    while (GetCount() > n && GetCount() > 0)
        RemoveAt(GetCount() - 1);
}

void vekIPPPropCO::Reset()
{
    if (!m_notOwning)
        for (vekIPPPropBase* property : m_items)
            delete property;
    m_items.clear();
    m_items.shrink_to_fit();
    // Goes to 0 together with the storage, so IsFull is true and the next Add expands first.
    m_maxSize = 0;
    m_count = 0;
}

vekIPPPropBase* vekIPPPropCO::GetAt(int index) const
{
    return index >= 0 && index < GetCount() ? m_items[static_cast<size_t>(index)] : nullptr;
}

void vekIPPPropCO::Add(vekIPPPropBase* property)
{
    if (property == nullptr)
        return;
    if (IsFull())
        Expand();
    m_items.push_back(property);
    m_count = GetCount();
}

void vekIPPPropCO::InsertAt(int index, vekIPPPropBase* property)
{
    if (property == nullptr)
        return;
    Add(property);
    // Add has put the property last. With A, B, C and index 1, D is appended, taken off the end
    // and inserted again, giving A, D, B, C. The number of entries is the same afterwards, so
    // m_count stays right. An index outside leaves the property at the end.
    if (index >= 0 && index < GetCount() - 1)
    {
        m_items.pop_back();
        m_items.insert(m_items.begin() + index, property);
    }
}

void vekIPPPropCO::RemoveAt(int index)
{
    if (index < 0 || index >= GetCount())
        return;
    // Deleted before the erase, which overwrites this slot with the next pointer.
    if (!m_notOwning)
        delete m_items[static_cast<size_t>(index)];
    m_items.erase(m_items.begin() + index);
    m_count = GetCount();
    if (m_items.empty())
        Reset();
}

bool vekIPPPropCO::AddAll(const vekIPPPropCO& other)
{
    // An owning collection would delete the shared properties a second time, and adding a
    // collection to itself would grow the vector while the loop walks it. The pointers taken are
    // only borrowed, so their owner must keep the properties alive as long as they are used here.
    if (!m_notOwning || &other == this)
        return false;
    for (vekIPPPropBase* property : other.m_items)
        Add(property);
    return true;
}

int vekIPPPropCO::IndexOf(const char* name) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (m_items[static_cast<size_t>(i)]->GetName() == name)
            return i;
    return -1;
}

vekIPPPropBase* vekIPPPropCO::Find(const char* name) const
{
    // The -1 of an unknown name is outside GetAt's range and so becomes null.
    return GetAt(IndexOf(name));
}

void vekIPPPropCO::LoadFromConfig(const char* fileName)
{
    for (vekIPPPropBase* property : m_items)
        property->LoadFromConfig(fileName);
}

void vekIPPPropCO::SaveToConfig(const char* fileName)
{
    for (vekIPPPropBase* property : m_items)
        property->SaveToConfig(fileName);
}

void vekIPPPropCO::AddToTree(vekTree* tree)
{
    for (vekIPPPropBase* property : m_items)
        if (property->IsVisibleInTree())
            property->AddToTree(tree);
}

void vekIPPPropCO::ReadFromTree(vekTree* tree)
{
    for (vekIPPPropBase* property : m_items)
        property->ReadFromTree(tree);
}

void vekIPPPropCO::LoadFromParameters(const vekParameterList& parameters)
{
    for (vekIPPPropBase* property : m_items)
        property->LoadFromParameters(parameters);
}

void vekIPPPropCO::Save(vekSessionSaver& saver) const
{
    for (const vekIPPPropBase* property : m_items)
        property->Save(saver);
}

void vekIPPPropCO::Load(vekSessionLoader& loader)
{
    Reset();
    m_unknownTypes.RemoveAll();
    vekDataLoader* reader = loader.GetReader();
    if (reader == nullptr)
        return;
    // Callers enclose the properties in an element of this class's name; a collection
    // saved alone stands on that element already.
    vekString element;
    reader->GetSectionName(element);
    // Remembered so that the end of the method leaves the element only when it was entered here.
    const bool entered = !element.CompareWithCase(s_classInfo.GetName());
    if (entered && !reader->EnterSection(s_classInfo.GetName()))
        return;
    // Children count from 1, and the first number that cannot be entered ends the loop. Each child
    // is left before the next is tried, as the number counts from the enclosing element.
    for (int child = 1; reader->EnterChildAt(child); ++child)
    {
        vekString type;
        reader->GetAttribute("type", type);
        const vekClassInfo* info = vekClassInfo::Find(type);
        // Holds the object until Add has taken it, so an object of a registered class that is no
        // property is deleted on the way out.
        std::unique_ptr<vekClassBase> object(info != nullptr ? info->CreateObject() : nullptr);
        auto* property = dynamic_cast<vekIPPPropBase*>(object.get());
        if (property == nullptr)
        {
            m_unknownTypes.Add(type);
            vekString message;
            message.Format("I++ property of unknown type \"%s\" not loaded", type.GetString());
            vekErrorMGR::Add(message);
        }
        else
        {
            property->Load(loader);
            // Set after Load, so it replaces the type that the constructor or Load gave.
            property->SetDBType(vekDBTYPE_IPPTOOLVALUE);
            Add(property);
            (void)object.release();
        }
        reader->LeaveSection();
    }
    if (entered)
        reader->LeaveSection();
}

void vekIPPPropCO::LoadValues(vekSessionLoader& loader)
{
    vekDataLoader* reader = loader.GetReader();
    if (reader == nullptr)
        return;
    // Works on the children of the current element and keeps the collection as it is; elements
    // without a name or with an unknown one are passed over. When two properties share a name,
    // Find gives the first, so both elements load into that one.
    for (int child = 1; reader->EnterChildAt(child); ++child)
    {
        vekString name;
        if (reader->GetAttribute("name", name))
            if (vekIPPPropBase* property = Find(name))
                property->Load(loader);
        reader->LeaveSection();
    }
}
