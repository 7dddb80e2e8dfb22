#pragma once
// A popup menu with translated texts: loaded from one of the program's menu resources or
// built from a menu definition, tracked at a point and answered to its owner window.

#include "vekString.h"

#include "plRect.h"

#include <memory>

class vekMenuDef;

namespace platform {
class Menu;
class Window;
}

class vekPopupMenu
{
public:
    vekPopupMenu();
    ~vekPopupMenu();
    vekPopupMenu(const vekPopupMenu&) = delete;
    vekPopupMenu& operator=(const vekPopupMenu&) = delete;

    // Registers a menu resource of the program under its name (ignoring case): a definition
    // whose sub-menus are the resource's popups. A later registration replaces the earlier.
    static void RegisterResource(const vekString& name, const vekMenuDef& definition);

    // Loads the resource's menu and uses its sub-menu `subMenu`; the owner is the given window
    // or, without one, the main window. Every text is translated. False when there is no such
    // resource or sub-menu.
    bool Load(const vekString& resourceName, int subMenu, platform::Window* owner);
    // Load(resourceName, 0, owner); a definition with entries then fills sub-menu 0 in place of
    // the resource's first (placeholder) item. Without the resource the definition alone makes
    // the menu. False only when neither gives a menu.
    bool LoadFromDefinition(const vekString& resourceName, const vekMenuDef& definition, platform::Window* owner);
    // Adds the definition's entries from `start` on: with start 0 to the loaded sub-menu, with
    // a start above 0 to a new popup appended to `parent` under the text of the entry before
    // start. Stops at the "." that ends the level; answers its index (the count at the end).
    int Build(const vekMenuDef& definition, int start, platform::Menu* parent);

    // The loaded sub-menu, or null.
    platform::Menu* GetSubMenu() const;
    bool IsLoaded() const { return m_subMenu != -1; }
    // Translates every text of the menu again.
    void Translate();
    // Opens the sub-menu at the screen point and answers the chosen command id (0 for none);
    // unless noCommand, the owner is also posted the command (MessageCommand).
    int TrackAt(platform::Point screenPoint, bool noCommand);
    platform::Window* GetOwner() const { return m_owner; }

private:
    std::unique_ptr<platform::Menu> m_menu;
    int m_subMenu = -1;
    platform::Window* m_owner = nullptr;
};

// Adds an item to a window's system menu: before its close item (id 61536) when that is not
// the first item, else at the end; a separator first when asked. False without a menu.
bool AddSystemMenuItem(platform::Menu* systemMenu, const vekString& text, int id, bool separator);
