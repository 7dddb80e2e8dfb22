/*
 * Builds value behaviour on the paged base: copying, comparing, removing and inserting all work on
 * element copies addressed by index. Copy construction and assignment both go through Assign,
 * which refills the collection with AddAll. The two editing operations shift elements by
 * assignment and change the count only at the end of the storage.
 */
#include "vekMeasMethodCO.h"

vekMeasMethodCO::vekMeasMethodCO(const vekMeasMethodCO& other) : vekTypedPagedCO<vekMeasMethod>()
{
    Assign(other);
}

vekMeasMethodCO& vekMeasMethodCO::operator=(const vekMeasMethodCO& other)
{
    if (this != &other)
        Assign(other);
    return *this;
}

vekMeasMethodCO::~vekMeasMethodCO() = default;

void vekMeasMethodCO::Assign(const vekMeasMethodCO& other)
{
    if (this == &other)
        return;
    Reset();
    AddAll(other);
}

bool vekMeasMethodCO::Add(const vekMeasMethod& method)
{
    AppendCopy(method);
    return true;
}

int vekMeasMethodCO::AddAll(const vekMeasMethodCO& other)
{
    // The count is taken first so that appending a collection to itself ends.
    const int n = other.GetCount();
    for (int i = 0; i < n; ++i)
        AppendCopy(*other.GetAt(i));
    return n;
}

bool vekMeasMethodCO::operator==(const vekMeasMethodCO& other) const
{
    if (GetCount() != other.GetCount())
        return false;
    for (int i = 0; i < GetCount(); ++i)
        if (*GetAt(i) != *other.GetAt(i))
            return false;
    return true;
}

// The later elements are copied down one place before the surplus last one is cut off: removing
// index 0 of A, B, C gives B, C, C, then B, C.
bool vekMeasMethodCO::RemoveAt(int index)
{
    const int count = GetCount();
    if (index < 0 || index >= count)
        return false;
    for (int i = index; i < count - 1; ++i)
        At(i) = At(i + 1);
    Shrink(count - 1);
    return true;
}

// The append makes room and already completes the job when the place is the end. Otherwise the new
// element is saved before the shift overwrites its slot: X after index 0 of A, B, C goes through
// A, B, C, X and A, B, B, C to A, X, B, C.
void vekMeasMethodCO::InsertAfter(int index, const vekMeasMethod& method)
{
    const int count = GetCount();
    AppendCopy(method);
    if (count == 0 || index >= count - 1)
        return;
    const int position = index < -1 ? 0 : index + 1;
    const vekMeasMethod inserted = At(count);
    for (int i = count; i > position; --i)
        At(i) = At(i - 1);
    At(position) = inserted;
}
