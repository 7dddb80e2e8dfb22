#include "vekVPointCO.h"

#include "vekClassInfo.h"
#include "vekDoubleArray.h"
#include "vekPointArray.h"
#include "vekSessionLoader.h"
#include "vekSessionSaver.h"

#include <memory>
#include <new>
#include <vector>

VEK_IMPLEMENT_CLASS_INFO(vekVPointCO)

vekVPointCO::vekVPointCO() : vekPagedCO(static_cast<int>(sizeof(vekVPoint)))
{
}

vekVPointCO::vekVPointCO(int pointsPerPage) : vekPagedCO(static_cast<int>(sizeof(vekVPoint)), pointsPerPage)
{
}

vekVPointCO::vekVPointCO(const vekVPointCO& other)
    : vekClassBase(other), vekPagedCO(static_cast<int>(sizeof(vekVPoint))), vekRefCountedBase()
{
    Append(other);
}

vekVPointCO& vekVPointCO::operator=(const vekVPointCO& other)
{
    if (&other == this)
        return *this;
    Reset();
    Append(other);
    return *this;
}

vekVPointCO::~vekVPointCO()
{
    DestroyFrom(0);
}

vekVPointCO* vekVPointCO::Clone() const
{
    return new vekVPointCO(*this);
}

void vekVPointCO::Save(vekSessionSaver& saver) const
{
    const int count = GetCount();
    for (int i = 0; i < count; ++i)
        saver.SaveObject(&Get(i), nullptr);
}

void vekVPointCO::Load(vekSessionLoader& loader)
{
    for (int i = 0;; ++i)
    {
        const std::unique_ptr<vekClassBase> object(loader.LoadObject(i));
        if (!object)
            return;
        if (const auto* point = dynamic_cast<const vekVPoint*>(object.get()))
            Add(*point);
    }
}

bool vekVPointCO::Add(const vekVPoint& point)
{
    // The slot is made before the copy: the point may live in this collection, whose pages
    // never move.
    new (AppendItem()) vekVPoint(point);
    return true;
}

vekVPoint& vekVPointCO::Get(int index)
{
    return *reinterpret_cast<vekVPoint*>(const_cast<unsigned char*>(vekPagedCO::GetItem(index)));
}

const vekVPoint& vekVPointCO::Get(int index) const
{
    return *reinterpret_cast<const vekVPoint*>(vekPagedCO::GetItem(index));
}

void vekVPointCO::Append(const vekVPointCO& other)
{
    // Appending a collection to itself adds each point held before the call once.
    const int count = other.GetCount();
    for (int i = 0; i < count; ++i)
        Add(other.Get(i));
}

bool vekVPointCO::operator==(const vekVPointCO& other) const
{
    const int count = GetCount();
    if (count != other.GetCount())
        return false;
    for (int i = 0; i < count; ++i)
        if (Get(i) != other.Get(i))
            return false;
    return true;
}

void vekVPointCO::InsertAfter(int index, const vekVPoint& point)
{
    const int count = GetCount();
    if (count == 0 || index >= count - 1)
    {
        Add(point);
        return;
    }
    const vekVPoint copy(point);
    const int target = index < -1 ? 0 : index + 1;
    Add(Get(count - 1));
    for (int i = count - 1; i > target; --i)
        Get(i) = Get(i - 1);
    Get(target) = copy;
}

void vekVPointCO::RemoveAt(int index)
{
    const int count = GetCount();
    if (index < 0 || index >= count)
        return;
    for (int i = index; i < count - 1; ++i)
        Get(i) = Get(i + 1);
    Shrink(count - 1);
}

void vekVPointCO::ReverseOrder()
{
    // Item addresses first, in one walk over the pages: reaching items from both ends by
    // index would seek through the page list for every item.
    const int count = GetCount();
    std::vector<vekVPoint*> items(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        items[static_cast<size_t>(i)] = &Get(i);
    vekVPoint swap;
    for (int i = 0; i < count / 2; ++i)
    {
        vekVPoint& front = *items[static_cast<size_t>(i)];
        vekVPoint& back = *items[static_cast<size_t>(count - 1 - i)];
        swap = front;
        front = back;
        back = swap;
    }
}

void vekVPointCO::ReverseVectors()
{
    const int count = GetCount();
    for (int i = 0; i < count; ++i)
        Get(i).GetVectorRef().Reverse();
}

int vekVPointCO::ProjectOntoPlane(const vekVPoint& plane)
{
    // The plane may be one of the points.
    const vekVPoint copy(plane);
    const int count = GetCount();
    for (int i = 0; i < count; ++i)
        Get(i).GetPointRef().ProjectOntoPlaneVPoint(copy);
    return count;
}

void vekVPointCO::ExtendBounds(vekCoordinate& maximum, vekCoordinate& minimum) const
{
    const int count = GetCount();
    for (int i = 0; i < count; ++i)
    {
        const vekCoordinate& p = Get(i).GetPoint();
        maximum.SetToMax(p);
        minimum.SetToMin(p);
    }
}

void vekVPointCO::AddPointsTo(vekPointArray& array) const
{
    const int count = GetCount();
    for (int i = 0; i < count; ++i)
        array.Add(Get(i).GetPoint());
}

int vekVPointCO::Flatten(vekDoubleArray& array) const
{
    const int count = GetCount();
    array.Clear();
    array.Allocate(6 * count);
    for (int i = 0; i < count; ++i)
    {
        const vekVPoint& p = Get(i);
        array.Add(p.GetPoint().GetX());
        array.Add(p.GetPoint().GetY());
        array.Add(p.GetPoint().GetZ());
        array.Add(p.GetVector().GetI());
        array.Add(p.GetVector().GetJ());
        array.Add(p.GetVector().GetK());
    }
    return 6 * count;
}

void vekVPointCO::Scale(double factor)
{
    const int count = GetCount();
    for (int i = 0; i < count; ++i)
        Get(i).GetPointRef().Scale(factor);
}

void vekVPointCO::Shrink(int count)
{
    if (count < 0)
        count = 0;
    if (count >= GetCount())
        return;
    DestroyFrom(count);
    vekPagedCO::Shrink(count);
}

void vekVPointCO::Reset()
{
    DestroyFrom(0);
    vekPagedCO::Reset();
}

void vekVPointCO::DestroyFrom(int first)
{
    const int count = GetCount();
    const int perPage = GetItemsPerPage();
    for (int i = first < 0 ? 0 : first; i < count;)
    {
        // One look-up per page: the points of a page lie side by side. Every slot holds a
        // vekVPoint made by Add, so its own destructor is called without dispatch.
        vekVPoint* point = &Get(i);
        const int pageEnd = (i / perPage + 1) * perPage;
        for (const int end = pageEnd < count ? pageEnd : count; i < end; ++i, ++point)
            point->vekVPoint::~vekVPoint();
    }
}
