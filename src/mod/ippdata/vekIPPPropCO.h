#pragma once
// The I++ properties of a tool or of the machine, in order, found by name (ignoring case).
// It applies the configuration, tree and parameter operations to all of them, and saves and
// loads them as XML, making each loaded property from its class name.
//
// Ownership: an owning collection (not-owning false) deletes its properties on RemoveAt,
// Reset and destruction and takes ownership of every property given to Add and InsertAt. A
// property has exactly one owner, so only a not-owning collection takes the shared
// properties of another collection (AddAll).

#include "vekClassBase.h"
#include "vekContainer.h"
#include "vekStringArray.h"

#include <vector>

class vekIPPPropBase;
class vekParameterList;
class vekTree;

class vekIPPPropCO : public vekClassBase, public vekContainer
{
public:
    explicit vekIPPPropCO(bool notOwning = false);
    vekIPPPropCO(const vekIPPPropCO&) = delete;
    vekIPPPropCO& operator=(const vekIPPPropCO&) = delete;
    ~vekIPPPropCO() override;

    // Each property's own Save, in order, at the saver's current level; callers enclose them
    // in an element "vekIPPPropCO".
    void Save(vekSessionSaver& saver) const override;
    // Reset, then one property per child of the element "vekIPPPropCO", made from its
    // "type"; a type that is no registered property class is skipped and reported
    // (GetUnknownTypes, and the error log).
    void Load(vekSessionLoader& loader) override;
    const vekClassInfo* GetClassInfo() const override;

    int GetCount() const override { return static_cast<int>(m_items.size()); }
    void Shrink(int n) override;
    bool IsValidIndex(int index) const override;
    void Reset() override;
    bool IsFull() const override;
    // Room for 32 more properties.
    void Expand() override;

    bool IsOwning() const { return !m_notOwning; }
    // Null outside the collection.
    vekIPPPropBase* GetAt(int index) const;
    // Appends; an owning collection takes ownership (also of a null it refuses: nothing).
    void Add(vekIPPPropBase* property);
    // Appends, then moves the property to the index when the index is inside.
    void InsertAt(int index, vekIPPPropBase* property);
    // Deletes the property when owning; later ones move down.
    void RemoveAt(int index);
    // Shares every property of the other collection; only a not-owning collection takes
    // them (false, nothing added, for an owning one).
    bool AddAll(const vekIPPPropCO& other);
    // The first property of that name (ignoring case), or null.
    vekIPPPropBase* Find(const char* name) const;
    int IndexOf(const char* name) const;
    bool Contains(const char* name) const { return IndexOf(name) >= 0; }

    void LoadFromConfig(const char* fileName);
    void SaveToConfig(const char* fileName);
    // AddToTree of every property that is visible in tree.
    void AddToTree(vekTree* tree);
    void ReadFromTree(vekTree* tree);
    void LoadFromParameters(const vekParameterList& parameters);
    // The name the tests use for ReadFromTree.
    void UpdateFromTree(vekTree* tree) { ReadFromTree(tree); }
    // For each child element of the current element: the property named by its "name"
    // loads itself from it; nothing is created.
    void LoadValues(vekSessionLoader& loader);
    // The "type" texts the last Load skipped.
    const vekStringArray& GetUnknownTypes() const { return m_unknownTypes; }

    static const vekClassInfo s_classInfo;
    static vekClassBase* CreateDefault();

private:
    std::vector<vekIPPPropBase*> m_items;
    bool m_notOwning;
    vekStringArray m_unknownTypes;
};
