#pragma once
// Walk over a vekClassBasePtrCO. With a class filter only objects whose own record is the
// filter are reached (objects of derived classes are not); null slots are passed over.

#include "vekTypedIT.h"

class vekClassBase;
class vekClassBasePtrCO;
class vekClassInfo;

class vekClassBasePtrIT : public vekTypedIT<vekClassBasePtrCO>
{
public:
    // A null collection gives an iterator with no container; a null filter reaches every slot.
    explicit vekClassBasePtrIT(vekClassBasePtrCO* collection, const vekClassInfo* classFilter = nullptr);

    // Steps to the next (previous) matching object; true when one was reached.
    bool Next() override;
    bool Prev() override;

    // The object at GetPosition(); null outside the collection.
    vekClassBase* GetObject() const;
    // Adds every object that Next reaches to the other collection (duplicates allowed);
    // answers the last result of Next.
    bool AddAllTo(vekClassBasePtrCO& collection);

private:
    const vekClassInfo* m_classFilter;

    // True when the position holds an object that the filter lets through.
    bool Matches() const;
    bool IsValidPosition() const;
};
