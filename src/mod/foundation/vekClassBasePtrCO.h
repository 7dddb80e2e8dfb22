#pragma once
// Collection of persistent objects that it does not own: their owner deletes them after
// removing them. Grows by 32 slots; slots beyond the count are null.

#include "vekClassBase.h"
#include "vekContainer.h"

class vekClassBasePtrCO : public vekClassBase, public vekContainer
{
public:
    // Empty, with room for 32 objects.
    vekClassBasePtrCO();
    vekClassBasePtrCO(const vekClassBasePtrCO&) = delete;
    vekClassBasePtrCO& operator=(const vekClassBasePtrCO&) = delete;
    // Frees the slots, not the objects.
    ~vekClassBasePtrCO() override;

    const vekClassInfo* GetClassInfo() const override;
    // Removes the first slot holding the object; later ones move down. False when absent.
    virtual bool Remove(vekClassBase* object);
    // Adds 32 null slots.
    void Expand() override;

    // Appends the object; false for null, or for an object already held unless duplicates
    // are allowed.
    bool Add(vekClassBase* object, bool allowDuplicates = false);
    // The object at the index; null for an index outside the collection.
    vekClassBase* GetAt(int index) const;
    bool Contains(const vekClassBase* object) const;

    static const vekClassInfo s_classInfo;
    static vekClassBase* CreateDefault();

private:
    vekClassBase** m_items = nullptr;

    int IndexOf(const vekClassBase* object) const;
};
