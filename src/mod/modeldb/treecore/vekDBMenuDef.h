#pragma once
// The context menu of database objects: a menu whose every item may be bound to the node it
// acts on, so that one popup can offer commands of several nodes and route the chosen one
// back. Item nodes are kept in step with the items and are never owned; an item whose node
// goes away is bound to none from then on. While a popup built
// from such a menu is shown, the menu is the process-wide current menu; destroying it clears
// that registration.

#include "vekMenuDef.h"
#include "vekTreeCO.h"

class vekTree;

class vekDBMenuDef : public vekMenuDef
{
public:
    // Offset of node-bound commands: item n of the current menu answers n + 100.
    static constexpr int NODE_COMMAND_BASE = 100;

    vekDBMenuDef();
    // A copy of the other menu's items, none of them bound to a node.
    explicit vekDBMenuDef(const vekMenuDef& other);
    vekDBMenuDef(const vekDBMenuDef& other);
    vekDBMenuDef& operator=(const vekDBMenuDef&) = delete;
    ~vekDBMenuDef() override;

    // Replaces the items by a copy of the other menu's items, none bound to a node.
    void Assign(const vekMenuDef& other);
    // Captions only, none bound to a node.
    void Assign(const vekStringList& other) override;
    bool AddItem(const char* caption, int32_t commandId, bool enabled, bool checked, int32_t extra) override;
    // An item bound to the node (null: bound to none).
    virtual bool AddNodeItem(const char* caption, int32_t commandId, vekTree* node, bool enabled, bool checked,
                             int32_t extra);
    bool AddBlank() override;
    bool AddSubMenu(const char* caption, bool enabled, bool checked) override;
    void AddSeparator() override;
    // Index + 100 for an item bound to a node; otherwise the item's own command.
    int32_t GetCommandId(int index) const override;
    // The node of the item, or null.
    vekTree* GetItemNode(int index) const { return m_itemNodes.GetAt(index); }
    void Clear() override;
    void RemoveAll() override;

    static void SetCurrentMenu(vekDBMenuDef* menu);
    static vekDBMenuDef* GetCurrentMenu();
    // A command of a node-bound item of the current menu goes to its node's OnCommand with
    // the item's own command; answers that result (1 or 0), 0 when there is no such item.
    static int HandleMenuCommand(int command);

private:
    vekTreeCO m_itemNodes;

    // Adds the node entry when the items grew past count.
    void Bind(int count, vekTree* node);
    void BindAllUnbound();
    static void ForgetNode(const vekTree* node, void* context);
};
