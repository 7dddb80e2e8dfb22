#pragma once
// A node that stands for another node elsewhere in the tree: its menu and commands are the
// target's, plus "Show Original". The shortcut learns when its target goes away and from then
// on has none, so it never reaches a node that is gone. Saved as a plain Shortcut node; the
// link to the target is set again by whoever builds the shortcut.

#include "vekTree.h"

// Command of the "Show Original" menu item.
constexpr int vekDBCMD_SHOW_ORIGINAL = 30191;

class vekTreeShortcut : public vekTree
{
public:
    vekTreeShortcut(const vekString& label, vekTree* target);
    ~vekTreeShortcut() override;

    // "Show Original" (disabled without a target), then the target's items.
    void BuildMenu(vekDBMenuDef& menu) override;
    void AddAttributeMenu(vekMenuDef& menu) override;
    // vekDBCMD_SHOW_ORIGINAL shows the target; other commands go to the target. False without a
    // target.
    bool OnCommand(int command) override;
    virtual void ShortcutHook1() {}
    virtual void ShortcutHook2() {}

    // The target, or null once it has gone.
    vekTree* GetTarget() const { return m_target; }

private:
    vekTree* m_target;

    static void ForgetTarget(const vekTree* node, void* context);
};
