/*
 * Turns flat menu definitions into nested platform menus, translating the texts on the way.
 * Definitions are registered by name in one shared table. Load and LoadFromDefinition put a whole
 * menu into m_menu and note the sub-menu in use, Build adds further entries, and FillLevel does
 * the nesting for all of them. TrackAt needs a loaded sub-menu and passes the choice to m_owner.
 */
#include "vekPopupMenu.h"

#include "vekMenuDef.h"
#include "vekUtils.h"
#include "vekWndUtils.h"

#include "plMenu.h"
#include "plMessageLoop.h"
#include "plWindow.h"

#include <map>
#include <strings.h>

namespace {

const int kCloseCommand = 61536;

struct NoCaseLess
{
    bool operator()(const vekString& a, const vekString& b) const { return strcasecmp(a.GetString(), b.GetString()) < 0; }
};

std::map<vekString, vekMenuDef, NoCaseLess>& Resources()
{
    // A function-local static is made at its first use, so static initialisers in other files can
    // register resources in any order.
    static std::map<vekString, vekMenuDef, NoCaseLess> resources;
    return resources;
}

std::string PopupMenuTranslated(const vekString& text)
{
    vekString translated = ::Translate(text.GetString());
    return std::string(translated.GetString(), translated.Length());
}

// Adds the entries from start to the level up to the "." that ends it; answers that index,
// or the count when the definition ends first. A separator never opens a level.
int FillLevel(const vekMenuDef& definition, int start, platform::Menu& level)
{
    int added = 0;
    int i = start;
    for (; i < definition.GetCount(); ++i) {
        const vekString text = definition.GetString(i);
        if (definition.IsSubMenu(i)) {
            auto sub = std::make_unique<platform::Menu>();
            const int end = FillLevel(definition, i + 1, *sub);
            level.AppendSubMenu(PopupMenuTranslated(text), std::move(sub), definition.IsEnabled(i), definition.IsChecked(i));
            ++added;
            // The inner call answers the index of its ".", and the loop's ++i steps past it. With
            // a sub-menu, Open, "." and Quit at 0 to 3, the inner call starts at 1 and answers 2,
            // and this level goes on with Quit at 3.
            i = end;
            continue;
        }
        if (text.CompareWithCase("."))
            return i;
        if (definition.IsSeparator(i)) {
            // Drops separators ahead of the first entry this call adds; entries already in the
            // menu do not count.
            if (added > 0)
                level.AppendSeparator();
            continue;
        }
        level.AppendItem(PopupMenuTranslated(text), definition.GetCommandId(i), definition.IsEnabled(i), definition.IsChecked(i));
        ++added;
    }
    return i;
}

} // namespace

vekPopupMenu::vekPopupMenu() = default;
vekPopupMenu::~vekPopupMenu() = default;

void vekPopupMenu::RegisterResource(const vekString& name, const vekMenuDef& definition)
{
    Resources()[name] = definition;
}

bool vekPopupMenu::Load(const vekString& resourceName, int subMenu, platform::Window* owner)
{
    auto found = Resources().find(resourceName);
    if (found == Resources().end())
        return false;
    auto menu = std::make_unique<platform::Menu>();
    FillLevel(found->second, 0, *menu);
    if (menu->GetSubMenu(subMenu) == nullptr)
        return false;
    // The members change only once the sub-menu is found, so a failed Load leaves the earlier menu
    // in place.
    m_menu = std::move(menu);
    m_subMenu = subMenu;
    m_owner = owner != nullptr ? owner : platform::MessageLoop::GetMainWindow();
    return true;
}

bool vekPopupMenu::LoadFromDefinition(const vekString& resourceName, const vekMenuDef& definition,
                                      platform::Window* owner)
{
    const bool loaded = Load(resourceName, 0, owner);
    if (!loaded) {
        if (definition.GetCount() == 0)
            return false;
        m_menu = std::make_unique<platform::Menu>();
        // Build fills an existing sub-menu, so without the resource an empty one is put at index 0
        // for it.
        m_menu->AppendSubMenu(std::string(), std::make_unique<platform::Menu>());
        m_subMenu = 0;
        m_owner = owner != nullptr ? owner : platform::MessageLoop::GetMainWindow();
    }
    if (definition.GetCount() > 0) {
        platform::Menu* sub = GetSubMenu();
        // Read before Build, because afterwards the count no longer tells whether the resource
        // brought an item. Resource items P, X and entries A, B first make P, X, A, B, and
        // removing index 0 leaves X, A, B.
        const bool placeholder = loaded && sub->GetCount() > 0;
        Build(definition, 0, nullptr);
        if (placeholder)
            sub->RemoveAt(0);
    }
    return true;
}

int vekPopupMenu::Build(const vekMenuDef& definition, int start, platform::Menu* parent)
{
    if (start <= 0) {
        platform::Menu* sub = GetSubMenu();
        if (sub == nullptr)
            return 0;
        return FillLevel(definition, 0, *sub);
    }
    auto popup = std::make_unique<platform::Menu>();
    const int end = FillLevel(definition, start, *popup);
    // Without a parent the new popup is thrown away on return and only the end index is answered.
    if (parent != nullptr) {
        const int begin = start - 1;
        parent->AppendSubMenu(PopupMenuTranslated(definition.GetString(begin)), std::move(popup), definition.IsEnabled(begin),
                              definition.IsChecked(begin));
    }
    return end;
}

platform::Menu* vekPopupMenu::GetSubMenu() const
{
    return m_menu ? m_menu->GetSubMenu(m_subMenu) : nullptr;
}

void vekPopupMenu::Translate()
{
    if (m_menu)
        TranslateMenu(*m_menu);
}

int vekPopupMenu::TrackAt(platform::Point screenPoint, bool noCommand)
{
    platform::Menu* sub = GetSubMenu();
    if (sub == nullptr)
        return 0;
    const int chosen = sub->Track(m_owner, screenPoint);
    // The owner gets only the low 16 bits of the id while the caller gets all of it: 70000 is
    // posted as 4464.
    if (chosen != 0 && !noCommand && m_owner != nullptr)
        m_owner->PostMessage(platform::MessageCommand, static_cast<uintptr_t>(chosen & 0xFFFF), 0);
    return chosen;
}

bool AddSystemMenuItem(platform::Menu* systemMenu, const vekString& text, int id, bool separator)
{
    if (systemMenu == nullptr)
        return false;
    int position = -1;
    for (int i = systemMenu->GetCount() - 1; i >= 0; --i) {
        if (systemMenu->GetItem(i)->id == kCloseCommand) {
            position = i;
            break;
        }
    }
    const std::string translated = PopupMenuTranslated(text);
    if (position > 0) {
        // The separator goes in second at the same position and pushes the item down. With the
        // close item at 6 the result is separator 6, item 7, close 8.
        systemMenu->InsertItem(position, translated, id);
        if (separator)
            systemMenu->InsertSeparator(position);
    } else {
        if (separator)
            systemMenu->AppendSeparator();
        systemMenu->AppendItem(translated, id);
    }
    return true;
}
