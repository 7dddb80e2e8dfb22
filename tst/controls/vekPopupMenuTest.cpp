// Popup menus built from definitions and resources, tracked with a chooser in place of the
// user; nested wait cursors ending in and out of order; the window collection.

#include "vekControlsFixture.h"
#include "vekMenuDef.h"
#include "vekMessageBox.h"
#include "vekPopupMenu.h"
#include "vekUTest.h"
#include "vekWaitCursor.h"
#include "vekWndCO.h"
#include "vekWndIT.h"

#include "plCursor.h"
#include "plMenu.h"

#include <memory>

using namespace platform;

namespace {

// The menu as one line: items by text, "-" for separators, "Name[...]" for sub-menus, "~" before
// greyed items and "*" before checked ones.
std::string PopupMenuDescribe(const Menu& menu)
{
    std::string text;
    for (int i = 0; i < menu.GetCount(); ++i) {
        const Menu::Item* item = menu.GetItem(i);
        // A comma goes in front of every entry but the first, so a separator at the start would
        // show as a leading "-".
        if (!text.empty())
            text += ",";
        if (item->separator) {
            text += "-";
            continue;
        }
        // The grey mark is added before the tick mark, so an entry with both reads "~*Off".
        if (!item->enabled)
            text += "~";
        if (item->checked)
            text += "*";
        text += item->text;
        // A sub-menu is described by its contents and its own id is left out. A plain item shows
        // its id only when that is not 0.
        if (item->subMenu)
            text += "[" + PopupMenuDescribe(*item->subMenu) + "]";
        else if (item->id != 0)
            text += "=" + std::to_string(item->id);
    }
    return text;
}

} // namespace

class vekPopupMenuTest : public vekUTest
{
public:
    bool Run() override
    {
        // The tests use this dialog as menu owner and command receiver, so nothing else runs if it
        // does not open.
        if (!Assert(1, m_dialog.Open(), "the dialog was not created"))
            return false;
        TestBuild();
        TestResources();
        TestTrack();
        TestSystemMenu();
        TestWaitCursor();
        TestCollection();
        return HasPassed();
    }

private:
    vekTestDialog m_dialog;

    // Compares a menu's one-line description with the expected one. A null menu becomes "(no
    // menu)", which fails as an ordinary mismatch and shows up in the message.
    void ExpectMenu(int check, const Menu* menu, const char* expected, const char* what)
    {
        const std::string actual = menu ? PopupMenuDescribe(*menu) : std::string("(no menu)");
        vekString message;
        message.Format("%s: %s, expected %s", what, actual.c_str(), expected);
        Assert(check, actual == expected, message);
    }

    void TestBuild()
    {
        struct Row
        {
            const char* what;
            // A plain function pointer is enough because the lambdas in the table capture nothing.
            // Each one fills the empty definition it is given.
            void (*fill)(vekMenuDef&);
            const char* expected;
        };
        const Row rows[] = {
            {"a popup with a separator",
             [](vekMenuDef& d) {
                 d.AddSubMenu("File", true, false);
                 d.AddItem("Open", 101, true, false, 0);
                 d.AddSeparator();
                 d.AddItem("Exit", 102, true, false, 0);
                 d.EndSubMenu();
             },
             "File[Open=101,-,Exit=102]"},
            {"a separator first in its popup",
             [](vekMenuDef& d) {
                 d.AddSubMenu("Edit", true, false);
                 // This separator has nothing above it in its popup and must be dropped. The one
                 // added after EndSubMenu follows the popup at the top level and must stay, hence
                 // the "-" at the end of the expected text.
                 d.AddSeparator();
                 d.AddItem("Copy", 201, true, false, 0);
                 d.EndSubMenu();
                 d.AddSeparator();
             },
             "Edit[Copy=201],-"},
            {"greyed, checked and negative ids",
             [](vekMenuDef& d) {
                 d.AddItem("Grey", 301, false, false, 0);
                 // The sign is dropped when the menu is built, so -302 is expected as 302.
                 d.AddItem("Tick", -302, true, true, 0);
                 // Disabled and checked apply to popups as well, and the item inside keeps its own
                 // state.
                 d.AddSubMenu("Off", false, true);
                 d.AddItem("Inner", 303, true, false, 0);
                 d.EndSubMenu();
             },
             "~Grey=301,*Tick=302,~*Off[Inner=303]"},
            {"nested popups",
             [](vekMenuDef& d) {
                 d.AddSubMenu("A", true, false);
                 d.AddSubMenu("B", true, false);
                 d.AddItem("C", 401, true, false, 0);
                 // EndSubMenu closes only the innermost open popup. D therefore lands in A beside
                 // B, and after the second call E lands at the top level.
                 d.EndSubMenu();
                 d.AddItem("D", 402, true, false, 0);
                 d.EndSubMenu();
                 d.AddItem("E", 403, true, false, 0);
             },
             "A[B[C=401],D=402],E=403"},
            {"a popup never ended",
             [](vekMenuDef& d) {
                 // There is no EndSubMenu here on purpose: the popup must still be built with its
                 // item.
                 d.AddSubMenu("Open", true, false);
                 d.AddItem("Item", 501, true, false, 0);
             },
             "Open[Item=501]"},
        };
        for (const Row& row : rows) {
            vekMenuDef definition;
            row.fill(definition);
            vekPopupMenu menu;
            // No resource is registered under this name, so the menu has to be built from the
            // definition alone.
            Assert(10, menu.LoadFromDefinition(vekString("NoSuchMenu"), definition, &m_dialog), "the menu was not built");
            ExpectMenu(11, menu.GetSubMenu(), row.expected, row.what);
        }
        vekPopupMenu empty;
        // With neither entries nor a resource there is nothing to show, so loading must fail and
        // leave the object unloaded.
        Assert(12, !empty.LoadFromDefinition(vekString("NoSuchMenu"), vekMenuDef(), nullptr) && !empty.IsLoaded(),
               "an empty definition without a resource made a menu");
        Assert(13, empty.TrackAt(Point{0, 0}, false) == 0, "tracking a menu that is not loaded chose something");
    }

    void TestResources()
    {
        // The resource has two top-level popups, so index 0 is "Tree" with its placeholder and
        // index 1 is "Node".
        vekMenuDef resource;
        resource.AddSubMenu("Tree", true, false);
        resource.AddItem("Placeholder", 1, true, false, 0);
        resource.EndSubMenu();
        resource.AddSubMenu("Node", true, false);
        resource.AddItem("Rename", 601, true, false, 0);
        resource.AddItem("Delete", 602, true, false, 0);
        resource.EndSubMenu();
        vekPopupMenu::RegisterResource(vekString("TREEPOPUPS"), resource);

        vekPopupMenu node;
        // Loaded in lower case though registered in capitals. Index 1 must give the contents of
        // "Node" without the popup's own title.
        Assert(20, node.Load(vekString("treepopups"), 1, &m_dialog) && node.IsLoaded(),
               "the resource was not found by its name ignoring case");
        ExpectMenu(21, node.GetSubMenu(), "Rename=601,Delete=602", "sub-menu 1 of the resource");
        vekPopupMenu missing;
        // The resource has only indexes 0 and 1. A failed load leaves the object usable, and the
        // next check tries it again with an unknown name.
        Assert(22, !missing.Load(vekString("TREEPOPUPS"), 5, nullptr) && !missing.IsLoaded(),
               "a sub-menu beyond the resource was loaded");
        Assert(23, !missing.Load(vekString("NOPOPUPS"), 0, nullptr), "a missing resource was loaded");

        vekMenuDef items;
        items.AddItem("Open", 701, true, false, 0);
        items.AddItem("Close", 702, true, false, 0);
        vekPopupMenu built;
        Assert(24, built.LoadFromDefinition(vekString("TREEPOPUPS"), items, nullptr), "the definition was not loaded");
        // The name is registered this time, but the definition's items take the place of the
        // placeholder: neither "Placeholder" nor anything from "Node" may appear.
        ExpectMenu(25, built.GetSubMenu(), "Open=701,Close=702", "a definition in place of the placeholder");
        // The null owner passed above stands for the main window.
        Assert(26, built.GetOwner() == MessageLoop::GetMainWindow(), "a menu without an owner is not owned by the main window");
    }

    void TestTrack()
    {
        vekMenuDef items;
        items.AddItem("First", 801, true, false, 0);
        items.AddItem("Second", 802, true, false, 0);
        vekPopupMenu menu;
        menu.LoadFromDefinition(vekString("NoSuchMenu"), items, &m_dialog);
        // Starts at a point that is never asked for, so check 30 also fails if the handler was not
        // called.
        Point seen{-1, -1};
        // Plays the user: it notes where the menu opened and picks the second item, whose id is
        // 802. It refers to a local variable, so it must not stay installed after this test.
        Menu::SetTrackHandler([&seen](const Menu& shown, Point at) {
            seen = at;
            return shown.GetItem(1)->id;
        });
        m_dialog.commands.clear();
        Assert(30, menu.TrackAt(Point{33, 44}, true) == 802 && seen.x == 33 && seen.y == 44,
               "TrackAt did not answer the chosen id or did not open at the point");
        // Pumped before looking, so that a command still waiting in the queue would be delivered
        // and counted.
        MessageLoop::PumpPending();
        Assert(31, m_dialog.commands.empty(), "TrackAt with noCommand sent the command");
        Assert(32, menu.TrackAt(Point{1, 1}, false) == 802, "TrackAt did not answer the chosen id");
        MessageLoop::PumpPending();
        // The id comes back as the answer and also goes to the owner as a command, exactly once.
        // The earlier call with noCommand must have added nothing.
        Assert(33, m_dialog.CountCommands(802) == 1, "the owner did not get the chosen command once");
        // Answering 0 stands for closing the menu without a choice.
        Menu::SetTrackHandler([](const Menu&, Point) { return 0; });
        // Removes the 802 received above, otherwise check 35 would find it.
        m_dialog.commands.clear();
        Assert(34, menu.TrackAt(Point{1, 1}, false) == 0, "a menu closed without a choice answered an id");
        MessageLoop::PumpPending();
        Assert(35, m_dialog.commands.empty(), "a menu closed without a choice sent a command");
        // Takes the handler away before the local it refers to ends. It also sets up the last
        // case, where tracking has to return 0 by itself.
        Menu::SetTrackHandler(nullptr);
        Assert(36, menu.TrackAt(Point{1, 1}, false) == 0, "offscreen, a menu nobody can see chose something");
    }

    void TestSystemMenu()
    {
        Menu system;
        system.AppendItem("Restore", 61728);
        system.AppendItem("Close", 61536);
        // The last argument asks for a separator, which goes in front of the new item. Both are
        // placed before the close item, which stays last.
        Assert(40, AddSystemMenuItem(&system, vekString("About"), 900, true), "the item was not added");
        Assert(41, PopupMenuDescribe(system) == "Restore=61728,-,About=900,Close=61536",
               "the item and its separator are not before the close item");
        Menu closeFirst;
        closeFirst.AppendItem("Close", 61536);
        AddSystemMenuItem(&closeFirst, vekString("About"), 900, false);
        // When the close item is at the top there is nothing to insert after, so the new item goes
        // to the end instead.
        Assert(42, PopupMenuDescribe(closeFirst) == "Close=61536,About=900", "with the close item first the item is not appended");
        Assert(43, !AddSystemMenuItem(nullptr, vekString("About"), 900, false), "a missing system menu answered true");
    }

    void TestWaitCursor()
    {
        // The depth is counted across all wait cursors, so the numbers below hold only if no scope
        // is open at the start.
        Assert(50, !Cursor::IsWait() && vekWaitCursor::GetDepth() == 0, "the cursor is busy before any wait scope");
        {
            vekWaitCursor outer;
            {
                vekWaitCursor inner;
                Assert(51, Cursor::IsWait() && vekWaitCursor::GetDepth() == 2, "nested scopes did not make the cursor busy");
            }
            // The inner scope may only lower the depth from 2 to 1. The cursor turns normal when
            // the last scope ends.
            Assert(52, Cursor::IsWait(), "the cursor turned normal when the inner scope ended");
            // A message box in between: the busy cursor is shown again afterwards.
            SetMessageBoxesMuted(true);
            // Muted, so that the box answers without being shown, while the call still passes
            // between two moments of the same wait scope.
            vekMessageBox(vekString("in between")).ShowOK();
            SetMessageBoxesMuted(false);
            Assert(53, Cursor::IsWait(), "the cursor is not busy after a message box");
        }
        Assert(54, !Cursor::IsWait() && vekWaitCursor::GetDepth() == 0, "the cursor stayed busy after the last scope");

        // Ending out of order: the chain stays whole and nothing underflows.
        auto first = std::make_unique<vekWaitCursor>();
        // Held by pointers because block scopes can end only in reverse order. Here the oldest
        // ends first, then the newest, and the middle one last, so the depth goes 3, 2, 1, 0.
        auto second = std::make_unique<vekWaitCursor>();
        auto third = std::make_unique<vekWaitCursor>();
        first.reset();
        Assert(55, Cursor::IsWait() && vekWaitCursor::GetDepth() == 2, "ending the oldest scope first broke the chain");
        third.reset();
        Assert(56, Cursor::IsWait() && vekWaitCursor::GetDepth() == 1, "the cursor turned normal with a scope alive");
        second.reset();
        Assert(57, !Cursor::IsWait() && vekWaitCursor::GetDepth() == 0, "the cursor stayed busy after the last scope");
        // At depth 0 there is nothing to restore, so the call must leave the normal cursor alone.
        vekWaitCursor::RestoreWaitCursors();
        Assert(58, !Cursor::IsWait(), "restoring without a scope made the cursor busy");
    }

    void TestCollection()
    {
        // The windows are never created; the collection is tested only with their addresses.
        Window a, b, c, absent;
        vekWndCO windows;
        windows.Add(&a, 1);
        windows.Add(&b, 2);
        windows.Add(&c, 3);
        windows.Remove(&absent);
        Assert(60, windows.GetCount() == 3 && windows.IndexOf(&c) == 2, "removing an absent window changed the collection");
        windows.Remove(&b);
        // Removing the pair at index 1 moves the third window there from index 2. Its flags, 3,
        // must move with it.
        Assert(61, windows.GetCount() == 2 && windows.GetWindow(1) == &c && windows.GetItem(1).flags == 3,
               "the pairs after a removed one did not move down");
        // GetItem still returns a pair for an index outside the collection, with a null window in
        // it.
        Assert(62, windows.GetWindow(5) == nullptr && windows.GetItem(-1).window == nullptr,
               "an index outside the collection answered a window");
        windows.RemoveAt(9);
        Assert(63, windows.GetCount() == 2, "RemoveAt outside the collection changed it");
        // The same window is added twenty times with flags 0 to 19. Each call must add a pair,
        // since duplicates are allowed.
        for (int i = 0; i < 20; ++i)
            windows.Add(&absent, i);
        int seen = 0;
        int flagsSum = 0;
        vekWndIT it(windows);
        // Next comes before the first GetCurrent, so the iterator starts in front of the first
        // pair.
        while (it.Next()) {
            ++seen;
            flagsSum += it.GetCurrent().flags;
        }
        // The two pairs left have flags 1 and 3, and 0 to 19 add up to 190. That makes 22 pairs
        // and a sum of 194, so a pair skipped or visited twice shows in the count.
        Assert(64, seen == 22 && flagsSum == 1 + 3 + 190, "the iterator did not visit every pair once");
        windows.Reset();
        Assert(65, windows.GetCount() == 0 && windows.IndexOf(&a) == -1, "Reset left pairs");
    }
};

VEK_REGISTER_UTEST(vekPopupMenuTest);
