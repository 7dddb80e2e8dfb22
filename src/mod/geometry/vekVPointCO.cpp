/*
 * Keeps an ordered collection of points on top of paged storage. New points enter through Add,
 * which stores a copy, and the other methods reach items by index through Get. Inserting, removing
 * and reversing move values between items instead of relinking storage, so a reference to an item
 * may show a different point afterwards. Saving and loading handle the items one by one in index
 * order.
 */
#include "vekVPointCO.h"

#include "vekClassInfo.h"
#include "vekDoubleArray.h"
#include "vekPointArray.h"
#include "vekSessionLoader.h"
#include "vekSessionSaver.h"

#include <memory>
#include <vector>

VEK_IMPLEMENT_CLASS_INFO(vekVPointCO)

vekVPointCO::vekVPointCO() = default;

vekVPointCO::vekVPointCO(int pointsPerPage) : vekTypedPagedCO(pointsPerPage)
{
}

// The bases other than vekClassBase start from their defaults, so the other's page size and
// reference count are not passed on; only its points are added.
vekVPointCO::vekVPointCO(const vekVPointCO& other)
    : vekClassBase(other), vekTypedPagedCO(), vekRefCountedBase()
{
    Append(other);
}

vekVPointCO& vekVPointCO::operator=(const vekVPointCO& other)
{
    // Without this test a self-assignment would reset the collection before Append could read its
    // points.
    if (&other == this)
        return *this;
    Reset();
    Append(other);
    return *this;
}

vekVPointCO::~vekVPointCO() = default;

vekVPointCO* vekVPointCO::Clone() const
{
    return new vekVPointCO(*this);
}

void vekVPointCO::Save(vekSessionSaver& saver) const
{
    // No count is written here; Load instead reads until the loader returns no object.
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
        // Objects of another class are skipped without ending the load. Add copies the point, so
        // the loaded object can be deleted at the end of each pass. Points already held stay in
        // front of the loaded ones.
        if (const auto* point = dynamic_cast<const vekVPoint*>(object.get()))
            Add(*point);
    }
}

bool vekVPointCO::Add(const vekVPoint& point)
{
    AppendCopy(point);
    return true;
}

vekVPoint& vekVPointCO::Get(int index)
{
    return At(index);
}

const vekVPoint& vekVPointCO::Get(int index) const
{
    return At(index);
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
    // Order matters, and items are compared with the tolerance of the point's own operator.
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
    // The point may be an item of this collection, which the shifting below would overwrite.
    const vekVPoint copy(point);
    const int target = index < -1 ? 0 : index + 1;
    // The last item is duplicated to make room, then the items from the target on move up, from
    // the back so that none is overwritten before it is copied. With A B C D and index 1 the
    // target is 2: A B C D D, then A B C C D, then A B X C D.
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
    // Moves the later items down by one, which leaves the last one twice; Shrink then drops the
    // surplus item at the end.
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
    // Stops at the middle: with 5 items it swaps 0 with 4 and 1 with 3, and item 2 stays.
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
    // Both corners are inputs as well, so the caller must give them starting values; an empty
    // collection leaves them unchanged.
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
    // Earlier contents are dropped, unlike in AddPointsTo, which appends. Point i fills entries 6i
    // to 6i + 5, so point 2 starts at entry 12.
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
    // Only the positions are scaled; the vectors keep their length and direction.
    const int count = GetCount();
    for (int i = 0; i < count; ++i)
        Get(i).GetPointRef().Scale(factor);
}
