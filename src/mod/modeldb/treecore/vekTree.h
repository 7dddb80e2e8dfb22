#pragma once
// The node of every tree: owns its node data and its children, knows its parent, finds
// descendants by "/"-separated label paths (labels compared ignoring case), makes whole
// branches from a path, reads and writes typed child values by path, carries selection,
// drag-and-drop and expansion state, and writes itself and its subtree as XML.
//
// Ownership: a node belongs to exactly one parent. AddChild takes a node away from the parent
// it had; a node cannot be added below itself. Deleting a node deletes its node data (unless
// the node only detaches, flag vekDBSTATE_DETACH_ONLY) and its whole subtree, however deep.

#include "vekDBObject.h"
#include "vekTreeCO.h"
#include "vekTreeData.h"

#include <cstdint>
#include <memory>

class vekCallbackInfo;
class vekDataLoader;
class vekDataSaver;
class vekFile;
class vekMenuDef;
class vekStringArray;
class vekStringList;
class vekVector;

class vekTree : public vekDBObject
{
public:
    // Deepest tree the XML form carries (the XML parser refuses deeper documents).
    static constexpr int MAX_XML_DEPTH = 120;

    // Takes ownership of the data (may be null). Events reach the callback only when
    // notify is 1.
    vekTree(vekTreeData* data, int notify);
    vekTree(std::unique_ptr<vekTreeData> data, int notify);
    vekTree(const vekString& label, const vekMask& type, int notify);
    vekTree(const vekTree&) = delete;
    vekTree& operator=(const vekTree&) = delete;
    // Announces (vekTREE_DESTROYED) and deletes the node data, leaves the parent, deletes the
    // subtree.
    // With flag vekDBSTATE_DETACH_ONLY the node data is neither announced nor deleted.
    ~vekTree() override;

    // Extends the box over the node and its visible subtree; an invisible node hides its
    // subtree.
    bool GetBoundingBox(vekCoordinate& min, vekCoordinate& max) override;
    // Toggles the bits in the node and its node data; a change of vekDBSTATE_VISIBLE is
    // mirrored in the data-mask bit vekTREEDATA_MARK.
    void ToggleFlags(int bits) override;
    // Kind 1: there are children and they are not exclusive; others: flag vekDBSTATE_SELECTABLE.
    bool CanSelect(int kind) const override;
    // Toggles the selection of a selectable node (false, nothing changed, otherwise);
    // exclusive nodes deselect their siblings. Answers the new state.
    bool ToggleSelected(bool redraw) override;
    bool AreChildrenExclusive() const override;
    bool AreChildrenSelectable() const override;

    // The paths of the children of the walked types; answers their count.
    virtual int GetChildPaths(vekStringArray& paths) const;
    virtual vekTree* GetFirstSelectedChild() const;
    // The node's and its node data's type.
    virtual void SetType(const vekMask& type);
    // 1 when a child has the other node's label; otherwise a clone of it is added (written
    // to out when given) and 0.
    virtual int AcceptDrop(vekTree* other, vekTree** out);
    // Leaves the parent's children (when remove) and forgets the parent. Answers this node.
    virtual vekTree* Detach(bool remove);
    // Broadcast of the topmost ancestor; nothing for a root.
    virtual void SendToRoot(vekCallbackInfo& info);
    // Broadcast of every child; answers the child count.
    virtual int Broadcast(vekCallbackInfo& info);
    virtual bool ReservedQuery30(int) { return false; }
    virtual int ReservedQuery31() { return 0; }
    // SetExpanded(2) while auto-expand is on.
    virtual void Show();
    // Takes the node out of the children without deleting it; its parent is forgotten.
    virtual void RemoveChild(vekTree* node);
    // The node and its subtree (children with flag vekDBSTATE_NOSAVE left out) as XML.
    virtual void WriteXML(vekDataSaver& saver) const;
    // Derived nodes write and read their class properties here.
    virtual void WriteProperties(vekDataSaver& saver) const;
    virtual void ReadProperties(vekDataLoader& loader);
    // Selects or deselects with redraw; false when the state is already so.
    virtual bool Select(bool on);
    virtual void SetFromText(const vekString& text);
    virtual void SetChildString(const char* path, const vekString& text);
    virtual void SetChildBool(const char* path, bool value);
    // 1 when the path was found, else 0.
    virtual int SetChildInt(const char* path, int value);
    virtual void SetChildDouble(const char* path, double value);
    // Children "I", "J", "K" of the node at the path; missing ones are skipped.
    virtual void SetChildVector(const char* path, const vekVector& vector);
    // Children "X", "Y", "Z" of the node at the path; missing ones are skipped.
    virtual void SetChildCoordinate(const char* path, const vekCoordinate& coordinate);
    virtual const char* GetNameCharacters() const { return "[-a-zA-Z0-9_]"; }
    virtual void CollectHook(vekTreeCO&) {}
    virtual int OnChildEvent(int, vekTree*, void*) { return 0; }
    virtual void* GetItem() const { return nullptr; }
    virtual const vekString& GetGUID() const;
    virtual void ManagerHook50(int) {}
    virtual void* GetEquipment() const { return nullptr; }
    virtual void Rebuild() {}
    virtual void EquipmentHook53(void*) {}
    virtual bool EquipmentQuery54() { return true; }
    // With flag vekDBSTATE_EXCLUSIVE: the other selected children are deselected and the child toggled
    // (its result); otherwise true.
    virtual bool SelectChildExclusive(vekTree* child);
    // Parent := node, then event vekTREE_PARENT_SET.
    virtual void SetParent(vekTree* node);

    vekTreeData* GetTreeData() const { return m_data.get(); }
    const vekTreeData* GetTreeDataConst() const { return m_data.get(); }
    // Takes ownership of the new data and hands the one it replaces back to the caller.
    std::unique_ptr<vekTreeData> SetTreeData(vekTreeData* data);
    vekTreeCO& GetChildren() { return m_children; }
    const vekTreeCO& GetChildren() const { return m_children; }
    vekTree* GetParent() const { return m_parent; }
    void SetParentPointer(vekTree* node) { m_parent = node; }
    bool IsRoot() const { return m_parent == nullptr; }
    bool GetSpareFlag() const { return m_spare; }
    void SetSpareFlag(bool on) { m_spare = on; }
    bool IsLocked() const { return m_locked; }
    void SetLocked(bool on) { m_locked = on; }
    int GetNotifyFlag() const { return m_notify; }
    static char GetSeparator() { return '/'; }
    // The label, "" without node data.
    const vekString& GetLabel() const { return m_data ? m_data->GetLabel() : EmptyLabel(); }

    // The low 9 bits of the node data's image index.
    int GetImage() const;
    void SetImage(int image);

    // The labels from the root down, each ancestor's followed by "/".
    vekString GetPath() const;
    // The descendant at the path relative to this node (leading "/" ignored); with strip, a
    // leading copy of this node's own path is removed first. Null when absent.
    vekTree* FindByPath(const char* path, bool unused = false, bool strip = false) const;
    // A new node for the last component, below the path's other components, which are made
    // as plain nodes where missing. Answers the new node.
    vekTree* AddPath(const char* path, int image, const vekMask& type);
    vekTree* AddPathValue(const char* path, const vekString& value, int image, const vekMask& type);
    vekTree* AddPathDouble(const char* path, double value, int image, const vekMask& type);
    vekTree* AddPathBool(const char* path, bool value, int image, const vekMask& type);
    // A new node owning the data, added as a child.
    vekTree* AddData(vekTreeData* data);
    vekTree* AddData(std::unique_ptr<vekTreeData> data);
    // Appends the node after taking it from its previous parent. Null, and nothing done, for
    // a null node and for this node or one of its ancestors (which would make a cycle).
    vekTree* AddChild(vekTree* node);
    // A node the caller owns: the tree takes it when it is added; refused (null) as above,
    // it stays with the caller's pointer (of the node's own type, so no converted temporary
    // can delete it).
    template <class Node>
    vekTree* AddChild(std::unique_ptr<Node>&& node)
    {
        vekTree* added = AddChild(static_cast<vekTree*>(node.get()));
        if (added != nullptr)
            node.release();
        return added;
    }
    vekTree* AddChildTree(vekTree* node) { return AddChild(node); }

    vekString GetChildString(const char* path) const;
    int GetChildInt(const char* path, int defaultValue) const;
    double GetChildDouble(const char* path, double defaultValue) const;
    bool GetChildBool(const char* path, bool defaultValue) const;
    vekCoordinate GetChildCoordinate(const char* path) const;
    vekVector GetChildVector(const char* path) const;

    // Events through the node data, only when the notify flag is 1; else 0.
    int Notify(int code, void* data) const;
    int NotifySelf(int code) { return Notify(code, this); }
    int NotifyText(int code, const char* text);
    int ForwardEvent(vekCallbackInfo& info) const;

    // Selection, drag and drop, expansion; the walks visit the direct children of the
    // walked types.
    // Mode 0 deselects, 1 selects every child, 2 selects every step-th; invalidates once when
    // any toggle was tried.
    void SelectChildren(int mode, int step);
    bool DeselectOthers(vekTree* except);
    vekTree* KeepFirstSelected(bool keep);
    void SelectAllChildren();
    void DeselectSubtree();
    void SetDragAndDrop(bool on);
    void SetAcceptsDrops(bool on);
    // 2 expands (event vekTREE_EXPANDED); anything else collapses (vekTREE_COLLAPSED).
    void SetExpanded(int state);
    static void SetAutoExpand(bool on);
    // A submenu of the children's texts with commands first, first + 1, ...; or one disabled
    // item for a node without children. Answers the next unused command.
    int AddChildrenToMenu(vekMenuDef& menu, int firstCommand);

    // A plain copy of the node's data and of its subtree (children of the walked types).
    static vekTree* CloneTree(const vekTree* node);
    // The node data's line, then every child's with the prefix extended by this node's text.
    void Dump(vekFile& file, const char* prefix) const;
    int GetChildLabels(vekStringList& labels) const;
    // The type's name, "\" and the label.
    vekString GetTypedName() const;
    vekTree* FindAncestorOfType(const vekMask& type) const;
    // Functions told about every node that goes away, before its parts are released, so that
    // whoever keeps a plain pointer to a node (shortcuts, tree helpers) can forget it.
    using GoneCallback = void (*)(const vekTree* node, void* context);
    static void AddGoneWatcher(GoneCallback callback, void* context);
    static void RemoveGoneWatcher(GoneCallback callback, void* context);
    // Levels below this node in its deepest branch (0 for a leaf).
    int GetDepth() const;

    // Reads the node element under the loader's cursor into this node and appends its
    // children as new plain nodes. False, with the tree as it was, when the cursor is on no
    // element or the nesting passes MAX_XML_DEPTH.
    bool ReadXML(vekDataLoader& loader);
    // StateMask and TreeData of the element under the cursor into this node.
    void ReadNodeXML(vekDataLoader& loader);

private:
    // The small fields first, in the base's padding: a node stays within one small heap block.
    bool m_spare = false;
    bool m_locked = false;
    int m_notify;
    vekTreeCO m_children;
    vekTree* m_parent = nullptr;
    std::unique_ptr<vekTreeData> m_data;

    bool ReadXMLAt(vekDataLoader& loader, int depth);
    static const vekString& EmptyLabel();
    // The node data of the node at the path, or null.
    vekTreeData* DataAt(const char* path) const;
};
