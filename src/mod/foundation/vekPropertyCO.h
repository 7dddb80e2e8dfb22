#pragma once
// Ordered, persistent collection of properties, looked up by name ignoring case. The
// properties live by value in the slots of the paged store, so their addresses stay
// valid until they are removed. Two properties may share a name.

#include "vekClassBase.h"
#include "vekProperty.h"
#include "vekTypedPagedCO.h"

class vekPropertyCO : public vekClassBase, public vekTypedPagedCO<vekProperty>
{
public:
    vekPropertyCO();
    vekPropertyCO(const vekPropertyCO& other);
    vekPropertyCO& operator=(const vekPropertyCO& other);
    // Destroys every property (Reset too; the pages stay).
    ~vekPropertyCO() override;

    // Hands each property in order to the saver as one "vekProperty" section.
    void Save(vekSessionSaver& saver) const override;
    // Appends a copy of every property of the current section's children, in order, up
    // to the first child that gives no object.
    void Load(vekSessionLoader& loader) override;
    const vekClassInfo* GetClassInfo() const override;

    int GetCount() const override;
    // Destroys the properties from index n on; never raises the count. A negative n
    // changes nothing.
    void Shrink(int n) override;

    // Reset, then a copy of each of the other's properties in order.
    void Assign(const vekPropertyCO& other);
    // Appends a copy of the property; answers its index.
    int Add(const vekProperty& property);
    // The property at the index; null outside the collection.
    vekProperty* GetAt(int index);
    const vekProperty* GetAt(int index) const;
    // Index of the first property whose name equals the text ignoring case; -1 when none.
    int IndexOf(const char* name) const;
    // The first property of that name; null when none has it.
    const vekProperty* Find(const char* name) const;
    vekProperty* GetByName(const char* name);
    // Removes the property; later ones move down one place. An index outside the
    // collection changes nothing.
    void RemoveAt(int index);
    // True when the other holds at least as many properties and each of these IsEqual
    // the other's property at the same index.
    bool IsEqual(const vekPropertyCO& other) const;

    static const vekClassInfo s_classInfo;
    static vekClassBase* CreateDefault();
};
