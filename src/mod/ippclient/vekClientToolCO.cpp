/*
 * Keeps client tools by value in paged storage and saves, loads, copies, finds, replaces and
 * removes them there. Load and CopyFrom add through AddClientTool, so the collection receives
 * copies and the source object stays with its owner. Tools are addressed by index, and FindIndex
 * turns a name into one for Replace. Removal refills the slots behind it, so an index or pointer
 * kept from before can then stand for a later tool.
 */
#include "vekClientToolCO.h"

#include "vekClassInfo.h"
#include "vekClientTool.h"
#include "vekSessionLoader.h"
#include "vekSessionSaver.h"

#include <memory>

const vekClassInfo vekClientToolCO::s_classInfo("vekClientToolCO", &vekClientToolCO::CreateDefault);

vekClassBase* vekClientToolCO::CreateDefault()
{
    return new vekClientToolCO();
}

vekClientToolCO::vekClientToolCO() = default;

vekClientToolCO::~vekClientToolCO() = default;

vekClientToolCO::vekClientToolCO(const vekClientToolCO& other)
    : vekClassBase(other)
    , vekTypedPagedCO()
{
    CopyFrom(other);
}

vekClientToolCO& vekClientToolCO::operator=(const vekClientToolCO& other)
{
    CopyFrom(other);
    return *this;
}

const vekClassInfo* vekClientToolCO::GetClassInfo() const
{
    return &s_classInfo;
}

void vekClientToolCO::Save(vekSessionSaver& saver) const
{
    for (int i = 0; i < GetCount(); ++i)
        saver.SaveObject(&GetAt(i), nullptr);
}

void vekClientToolCO::Load(vekSessionLoader& loader)
{
    for (int i = 0;; ++i)
    {
        // A null object ends the loop, so children are read from 0 up to the first position
        // without one; each object is freed after its copy was added.
        const std::unique_ptr<vekClassBase> object(loader.LoadObject(i));
        if (!object)
            return;
        if (const auto* tool = dynamic_cast<const vekClientTool*>(object.get()))
            AddClientTool(*tool);
    }
}

void vekClientToolCO::CopyFrom(const vekClientToolCO& other)
{
    // Reset would empty the source as well if both were the same collection.
    if (&other == this)
        return;
    Reset();
    for (int i = 0; i < other.GetCount(); ++i)
        AddClientTool(other.GetAt(i));
}

void vekClientToolCO::AddClientTool(const vekClientTool& tool)
{
    AppendCopy(tool);
}

vekClientTool& vekClientToolCO::GetAt(int index)
{
    return At(index);
}

const vekClientTool& vekClientToolCO::GetAt(int index) const
{
    return At(index);
}

int vekClientToolCO::FindIndex(const vekString& name) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (GetAt(i).GetName() == name)
            return i;
    return -1;
}

bool vekClientToolCO::Replace(const vekClientTool& tool, const vekString& name)
{
    const int index = FindIndex(name);
    if (index < 0)
        return false;
    // The tool is changed in its slot, so its index stays the same.
    GetAt(index).CopyFrom(tool);
    return true;
}

void vekClientToolCO::RemoveClientTool(int index)
{
    const int count = GetCount();
    if (index < 0 || index >= count)
        return;
    // With 4 tools and index 1, slots 1 and 2 are rebuilt from tools 2 and 3, then the count
    // shrinks to 3; for the last index the loop does not run.
    for (int i = index; i + 1 < count; ++i)
    {
        // A fresh tool takes the later one's place whole, so no property of the removed
        // tool stays behind in it.
        vekClientTool& slot = GetAt(i);
        vekClientTool moved(GetAt(i + 1));
        slot.~vekClientTool();
        new (&slot) vekClientTool(std::move(moved));
    }
    Shrink(count - 1);
}
