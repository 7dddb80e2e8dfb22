#pragma once
// A manager node: keeps a family of items as its children, carries a persistent identity
// (a GUID made at construction) and whether it has a user interface, and holds listeners
// that derived managers tell about added, edited and deleted items. Saved by member table
// ("HasUI", "GUID"); registered as "vekMGR".

#include "vekClassBase.h"
#include "vekListenerCO.h"
#include "vekTree.h"

class vekParameterList;

class vekMGR : public vekTree, public vekListenerCO, public vekClassBase
{
public:
    // Its own node data: empty label, type MGR.
    vekMGR();
    // Takes ownership of the data; the type comes from it.
    explicit vekMGR(vekTreeData* data);
    explicit vekMGR(std::unique_ptr<vekTreeData> data);
    ~vekMGR() override;

    void* GetItem() const override { return nullptr; }
    const vekString& GetGUID() const override { return m_guid; }
    // For managers that read their identity from a layout of their own.
    void SetGUID(const vekString& guid) { m_guid = guid; }
    // Passed on to every direct child.
    void ManagerHook50(int value) override;
    void Rebuild() override;
    // Derived managers build an item from the parameters ("name" at least), add it and tell
    // their listeners; the base makes nothing.
    virtual vekTree* CreateItem(const vekParameterList& parameters);
    // Derived managers apply the parameters to the item; the base answers 0.
    virtual int EditItem(vekTree* item, const vekParameterList& parameters);

    bool GetHasUI() const { return m_hasUI; }
    void SetHasUI(bool hasUI) { m_hasUI = hasUI; }
    // The first direct child whose equipment is the object.
    vekTree* FindChildOf(const void* object) const;
    // Whether the program's user contexts hold this manager.
    bool IsInUserContext() const;
    // Tells every listener (the tree's own Notify sends tree events).
    using vekTree::Notify;
    int NotifyListeners(vekCallbackInfo& info) { return vekListenerCO::Notify(info); }

    const vekMemberTableEntry* GetMemberTable() const override;
    void* GetMemberBase() override { return this; }
    const vekClassInfo* GetClassInfo() const override;

    static const vekClassInfo s_classInfo;
    static const vekMemberTableEntry s_memberTable[];
    static vekClassBase* CreateDefault();

private:
    bool m_hasUI = false;
    vekString m_guid;
};
