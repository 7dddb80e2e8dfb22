/*
 * Steps the base iterator through a collection and passes over positions that the class filter
 * rejects. Next and Prev share the test in Matches and stop as soon as the position leaves the
 * container.
 */
#include "vekClassBasePtrIT.h"

#include "vekClassBasePtrCO.h"

vekClassBasePtrIT::vekClassBasePtrIT(vekClassBasePtrCO* collection, const vekClassInfo* classFilter)
    : vekTypedIT(collection)
    , m_classFilter(classFilter)
{
}

bool vekClassBasePtrIT::Next()
{
    vekIterator::Next();
    while (IsValidPosition() && !Matches())
        vekIterator::Next();
    return IsValidPosition();
}

bool vekClassBasePtrIT::Prev()
{
    vekIterator::Prev();
    while (IsValidPosition() && !Matches())
        vekIterator::Prev();
    return IsValidPosition();
}

vekClassBase* vekClassBasePtrIT::GetObject() const
{
    return ItemAtPosition();
}

bool vekClassBasePtrIT::AddAllTo(vekClassBasePtrCO& collection)
{
    bool reached = false;
    // The step comes before the first Add, so the object at the current position is not added,
    // only those after it.
    while ((reached = Next()))
        collection.Add(GetObject(), true);
    return reached;
}

bool vekClassBasePtrIT::Matches() const
{
    if (!m_classFilter)
        return true;
    const vekClassBase* object = GetObject();
    // Comparing addresses is enough because a class owns one static record.
    return object && object->GetClassInfo() == m_classFilter;
}

bool vekClassBasePtrIT::IsValidPosition() const
{
    const vekContainer* container = GetConstContainer();
    return container && container->IsValidIndex(GetPosition());
}
