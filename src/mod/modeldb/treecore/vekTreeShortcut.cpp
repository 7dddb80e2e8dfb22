/*
 * Passes menus and commands on to a target node and drops the link when that node goes away. The
 * constructor enters each shortcut that has a target in one shared map keyed by target, the
 * destructor takes it out, and ForgetTarget clears m_target in the shortcuts of a vanished node.
 */
#include "vekTreeShortcut.h"

#include "vekDBMenuDef.h"
#include "vekDBTypeTable.h"

#include <unordered_map>

namespace
{
// The live shortcuts by target; never destroyed, as shortcuts and targets held in static
// objects may go away while the process ends.
std::unordered_multimap<const vekTree*, vekTreeShortcut*>& Shortcuts()
{
    static auto& s_shortcuts = *new std::unordered_multimap<const vekTree*, vekTreeShortcut*>();
    return s_shortcuts;
}
} // namespace

vekTreeShortcut::vekTreeShortcut(const vekString& label, vekTree* target)
    : vekTree(label, vekDBTYPE_SHORTCUT, 1), m_target(target)
{
    if (m_target == nullptr)
        return;
    // The static's initialiser runs once, so one watcher serves all shortcuts.
    static const bool s_watching = (AddGoneWatcher(&vekTreeShortcut::ForgetTarget, nullptr), true);
    (void)s_watching;
    Shortcuts().emplace(m_target, this);
}

vekTreeShortcut::~vekTreeShortcut()
{
    // Several shortcuts may share a target, so only the entry holding this one is erased. A null
    // target finds nothing, since null is never entered as a key.
    auto [first, last] = Shortcuts().equal_range(m_target);
    for (auto it = first; it != last; ++it)
        if (it->second == this)
        {
            Shortcuts().erase(it);
            break;
        }
}

void vekTreeShortcut::ForgetTarget(const vekTree* node, void*)
{
    auto& shortcuts = Shortcuts();
    if (shortcuts.empty())
        return;
    auto [first, last] = shortcuts.equal_range(node);
    for (auto it = first; it != last; ++it)
        it->second->m_target = nullptr;
    shortcuts.erase(first, last);
}

void vekTreeShortcut::BuildMenu(vekDBMenuDef& menu)
{
    SetMenuContext(-1);
    menu.AddItem("Show Original", vekDBCMD_SHOW_ORIGINAL, m_target != nullptr, false, 0);
    if (m_target != nullptr)
        m_target->BuildMenu(menu);
}

void vekTreeShortcut::AddAttributeMenu(vekMenuDef& menu)
{
    if (m_target != nullptr)
        m_target->AddAttributeMenu(menu);
}

bool vekTreeShortcut::OnCommand(int command)
{
    if (m_target == nullptr)
        return false;
    if (command == vekDBCMD_SHOW_ORIGINAL)
    {
        m_target->Show();
        return true;
    }
    return m_target->OnCommand(command);
}
