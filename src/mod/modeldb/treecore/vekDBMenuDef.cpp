/*
 * Extends a plain menu with a parallel list of nodes, where entry n belongs to item n. Each adding
 * method lets the base class add the item and then calls Bind to extend the list. A bound item
 * reports its index plus 100 as command, and HandleMenuCommand turns that number back into the
 * node and the item's own command. Each menu watches for nodes that go away, so its unowned
 * pointers are cleared in time.
 */
#include "vekDBMenuDef.h"

#include "vekTree.h"

namespace
{
vekDBMenuDef* s_currentMenu = nullptr;
}

vekDBMenuDef::vekDBMenuDef() : m_itemNodes(1)
{
    vekTree::AddGoneWatcher(&vekDBMenuDef::ForgetNode, this);
}

vekDBMenuDef::vekDBMenuDef(const vekMenuDef& other) : vekMenuDef(other), m_itemNodes(1)
{
    vekTree::AddGoneWatcher(&vekDBMenuDef::ForgetNode, this);
    BindAllUnbound();
}

vekDBMenuDef::vekDBMenuDef(const vekDBMenuDef& other) : vekMenuDef(other), m_itemNodes(1)
{
    vekTree::AddGoneWatcher(&vekDBMenuDef::ForgetNode, this);
    // Bindings are copied too, so both menus point at the same nodes; each has its own watcher
    // registration to clear them.
    for (int i = 0; i < other.m_itemNodes.GetCount(); ++i)
        m_itemNodes.Add(other.m_itemNodes.GetAt(i));
    BindAllUnbound();
}

vekDBMenuDef::~vekDBMenuDef()
{
    // The watcher holds this menu's raw address, so it must be removed before the menu is gone.
    vekTree::RemoveGoneWatcher(&vekDBMenuDef::ForgetNode, this);
    if (s_currentMenu == this)
        s_currentMenu = nullptr;
}

void vekDBMenuDef::Assign(const vekMenuDef& other)
{
    // Without this test, assigning a menu to itself would lose its node bindings below.
    if (&other == this)
        return;
    vekMenuDef::operator=(other);
    m_itemNodes.Clear(true);
    BindAllUnbound();
}

void vekDBMenuDef::Assign(const vekStringList& other)
{
    vekMenuDef::Assign(other);
    m_itemNodes.Clear(true);
    BindAllUnbound();
}

bool vekDBMenuDef::AddItem(const char* caption, int32_t commandId, bool enabled, bool checked, int32_t extra)
{
    return AddNodeItem(caption, commandId, nullptr, enabled, checked, extra);
}

bool vekDBMenuDef::AddNodeItem(const char* caption, int32_t commandId, vekTree* node, bool enabled, bool checked,
                               int32_t extra)
{
    // The count before the add tells Bind whether an item was really added and at which index.
    const int count = GetCount();
    const bool added = vekMenuDef::AddItem(caption, commandId, enabled, checked, extra);
    Bind(count, node);
    return added;
}

bool vekDBMenuDef::AddBlank()
{
    const int count = GetCount();
    const bool added = vekMenuDef::AddBlank();
    Bind(count, nullptr);
    return added;
}

bool vekDBMenuDef::AddSubMenu(const char* caption, bool enabled, bool checked)
{
    const int count = GetCount();
    const bool added = vekMenuDef::AddSubMenu(caption, enabled, checked);
    Bind(count, nullptr);
    return added;
}

void vekDBMenuDef::AddSeparator()
{
    const int count = GetCount();
    vekMenuDef::AddSeparator();
    Bind(count, nullptr);
}

int32_t vekDBMenuDef::GetCommandId(int index) const
{
    if (m_itemNodes.GetAt(index) != nullptr)
        return index + NODE_COMMAND_BASE;
    return vekMenuDef::GetCommandId(index);
}

void vekDBMenuDef::Clear()
{
    vekMenuDef::Clear();
    m_itemNodes.Clear(true);
}

void vekDBMenuDef::RemoveAll()
{
    vekMenuDef::RemoveAll();
    m_itemNodes.Clear(true);
}

void vekDBMenuDef::SetCurrentMenu(vekDBMenuDef* menu)
{
    s_currentMenu = menu;
}

vekDBMenuDef* vekDBMenuDef::GetCurrentMenu()
{
    return s_currentMenu;
}

int vekDBMenuDef::HandleMenuCommand(int command)
{
    if (s_currentMenu == nullptr)
        return 0;
    const int index = command - NODE_COMMAND_BASE;
    vekTree* node = s_currentMenu->GetItemNode(index);
    if (node == nullptr)
        return 0;
    // Command 103 means item 3. The raw id is passed because GetCommandId would only give 103
    // again for a bound item.
    return node->OnCommand(s_currentMenu->GetRawId(index)) ? 1 : 0;
}

void vekDBMenuDef::ForgetNode(const vekTree* node, void* context)
{
    vekTreeCO& nodes = static_cast<vekDBMenuDef*>(context)->m_itemNodes;
    for (int i = 0; i < nodes.GetCount(); ++i)
        if (nodes.GetAt(i) == node)
            nodes.SetAt(i, nullptr);
}

void vekDBMenuDef::Bind(int count, vekTree* node)
{
    // Fills gaps first: with 2 entries and count 4, two nulls are added, so the new node lands at
    // index 4, beside the new item.
    while (m_itemNodes.GetCount() < count)
        m_itemNodes.AddNull();
    if (GetCount() > count)
        m_itemNodes.Add(node);
}

void vekDBMenuDef::BindAllUnbound()
{
    while (m_itemNodes.GetCount() < GetCount())
        m_itemNodes.AddNull();
}
