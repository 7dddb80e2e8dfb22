#pragma once
// A menu: items with text, command id, enabled and checked state, separators and sub-menus.
// It is plain data until it is tracked, when a real popup menu is made from it.

#include "plRect.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Window;

class Menu
{
public:
    struct Item
    {
        std::string text;
        int id = 0;
        bool separator = false;
        bool enabled = true;
        bool checked = false;
        std::unique_ptr<Menu> subMenu;   // owned; null for a plain item
    };

    Menu() = default;
    ~Menu();
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    int GetCount() const { return static_cast<int>(m_items.size()); }
    // Null for a position outside the menu.
    const Item* GetItem(int position) const;
    Item* GetItem(int position);
    // The sub-menu at the position, or null.
    Menu* GetSubMenu(int position) const;

    void AppendItem(const std::string& text, int id, bool enabled = true, bool checked = false);
    void AppendSeparator();
    // Appends a sub-menu item; the menu takes ownership of the sub-menu.
    Menu& AppendSubMenu(const std::string& text, std::unique_ptr<Menu> subMenu, bool enabled = true,
                        bool checked = false);
    // Inserts before the position (appends for a position beyond the end).
    void InsertItem(int position, const std::string& text, int id, bool enabled = true, bool checked = false);
    void InsertSeparator(int position);
    // Removes the item (and its sub-menu); nothing for a bad position.
    void RemoveAt(int position);
    void RemoveAll();

    // Opens the menu as a popup at the screen point and answers the chosen command id, 0 when
    // nothing was chosen. With a track handler installed, the handler chooses instead; without
    // a display and without a handler, nothing is chosen (nobody could choose).
    int Track(Window* owner, Point screenPoint) const;
    // The chooser used in place of the user (tests); an empty function removes it.
    using TrackHandler = std::function<int(const Menu& menu, Point screenPoint)>;
    static void SetTrackHandler(TrackHandler handler);

private:
    std::vector<Item> m_items;
};

} // namespace platform
