/*
 * Keeps a menu as a plain tree of items and builds Qt menus from it only on demand. Editing
 * changes the item list alone, so a native menu filled earlier does not follow later edits. For
 * tracking, a popup is filled recursively from the tree, a command's id travels in its action's
 * data, and the chosen action hands that id back. An installed track handler is asked first and
 * replaces the popup altogether.
 */
#include "plMenu.h"

#include "plMessageLoop.h"
#include "plQtBridge.h"
#include "plWindow.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPoint>
#include <QWidget>

#include <algorithm>

namespace platform {

namespace {

Menu::TrackHandler& Handler()
{
    static Menu::TrackHandler handler;
    return handler;
}

// A popup or a menu bar: both take items, separators and popups alike.
template <class Target>
void Fill(Target& target, const Menu& menu)
{
    for (int position = 0; position < menu.GetCount(); ++position) {
        const Menu::Item& item = *menu.GetItem(position);
        if (item.separator) {
            target.addSeparator();
            continue;
        }
        QAction* action;
        if (item.subMenu) {
            QMenu* sub = target.addMenu(ToQString(item.text));
            Fill(*sub, *item.subMenu);
            // The action that stands for the sub-menu in its parent takes the enabled and checked
            // state below; it carries no id.
            action = sub->menuAction();
        } else {
            action = target.addAction(ToQString(item.text));
            action->setData(item.id);
        }
        action->setEnabled(item.enabled);
        // Qt ignores setChecked on an action that is not checkable, so the order of the two calls
        // matters.
        if (item.checked) {
            action->setCheckable(true);
            action->setChecked(true);
        }
    }
}

} // namespace

void FillNativeMenu(QMenu& target, const Menu& menu)
{
    Fill(target, menu);
}

void FillNativeMenu(QMenuBar& target, const Menu& menu)
{
    Fill(target, menu);
}

Menu::~Menu() = default;

const Menu::Item* Menu::GetItem(int position) const
{
    return position >= 0 && position < GetCount() ? &m_items[static_cast<size_t>(position)] : nullptr;
}

Menu::Item* Menu::GetItem(int position)
{
    return position >= 0 && position < GetCount() ? &m_items[static_cast<size_t>(position)] : nullptr;
}

Menu* Menu::GetSubMenu(int position) const
{
    const Item* item = GetItem(position);
    return item ? item->subMenu.get() : nullptr;
}

void Menu::AppendItem(const std::string& text, int id, bool enabled, bool checked)
{
    InsertItem(GetCount(), text, id, enabled, checked);
}

void Menu::AppendSeparator()
{
    InsertSeparator(GetCount());
}

Menu& Menu::AppendSubMenu(const std::string& text, std::unique_ptr<Menu> subMenu, bool enabled, bool checked)
{
    Item item;
    item.text = text;
    item.enabled = enabled;
    item.checked = checked;
    // A null sub-menu becomes an empty one, so there is an object to return. The reference
    // survives later moves of the items, since they hold only the pointer, and ends with its item.
    item.subMenu = subMenu ? std::move(subMenu) : std::make_unique<Menu>();
    m_items.push_back(std::move(item));
    return *m_items.back().subMenu;
}

void Menu::InsertItem(int position, const std::string& text, int id, bool enabled, bool checked)
{
    Item item;
    item.text = text;
    item.id = id;
    item.enabled = enabled;
    item.checked = checked;
    // Clamped to the list: with 3 items, 7 becomes 3 and -2 becomes 0.
    position = std::max(0, std::min(position, GetCount()));
    m_items.insert(m_items.begin() + position, std::move(item));
}

void Menu::InsertSeparator(int position)
{
    Item item;
    item.separator = true;
    position = std::max(0, std::min(position, GetCount()));
    m_items.insert(m_items.begin() + position, std::move(item));
}

void Menu::RemoveAt(int position)
{
    if (position >= 0 && position < GetCount())
        m_items.erase(m_items.begin() + position);
}

void Menu::RemoveAll()
{
    m_items.clear();
}

int Menu::Track(Window* owner, Point screenPoint) const
{
    if (Handler())
        return Handler()(*this, screenPoint);
    if (MessageLoop::IsOffscreen())
        return 0;
    QMenu menu(owner ? NativeWidget(*owner) : nullptr);
    FillNativeMenu(menu, *this);
    // Blocks until the popup closes; null means it was dismissed. A command with id 0 looks the
    // same to the caller.
    QAction* chosen = menu.exec(QPoint(screenPoint.x, screenPoint.y));
    return chosen ? chosen->data().toInt() : 0;
}

void Menu::SetTrackHandler(TrackHandler handler)
{
    Handler() = std::move(handler);
}

} // namespace platform
