// Menu definitions: items, sub-menus and their ends, separators and blanks, identifiers
// and flags in step with the captions, emptying, copies, and saving only the captions.

#include "vekMenuDef.h"
#include "vekSessionLoader.h"
#include "vekSessionSaver.h"
#include "vekUTest.h"
#include "vekUTestDataLoader.h"
#include "vekUTestDataSaver.h"

class vekMenuDefTest : public vekUTest
{
public:
    bool Run() override
    {
        vekMenuDef menu;
        // These calls yield seven captions, because EndSubMenu adds one of its own, ".", and the
        // indexes below count it: the blank is 5 and Locked is 6.
        menu.AddSubMenu("Edit", true, false);
        menu.AddItem("Cut", 100, true, false, 7);
        menu.AddSeparator();
        menu.AddItemEx("Paste", 101, 99, false, true, 0);
        menu.EndSubMenu();
        menu.AddBlank();
        menu.AddSubMenu("Locked", false, true);

        struct Row
        {
            const char* caption;
            int32_t raw;
            int32_t flags;
            int32_t extra;
        };
        // Flags combine 0x01 for checked, 0x02 for enabled and 0x04 for a sub-menu: Edit is
        // enabled and a sub-menu, 0x06, and Locked is checked and a sub-menu, 0x05. For Paste the
        // raw identifier is the 101, not the 99.
        const Row rows[] = {
            {"Edit", -1, 0x06, 0}, {"Cut", 100, 0x02, 7},  {"MF_SEPARATOR", 0, 0, 0}, {"Paste", 101, 0x01, 0},
            {".", 0, 0x02, 0},     {" ", 0, 0, 0},          {"Locked", -1, 0x05, 0},
        };
        Assert(1, menu.GetCount() == 7, "Every added item should be one caption");
        for (int i = 0; i < 7; ++i)
        {
            const Row& r = rows[i];
            vekString message;
            message.Format("Item %d should be \"%s\" with identifier %d, flags %d and extra %d", i, r.caption, r.raw, r.flags,
                           r.extra);
            Assert(2, SameText(menu.GetString(i), r.caption) && menu.GetRawId(i) == r.raw && menu.GetFlags(i) == r.flags &&
                          menu.GetExtra(i) == r.extra,
                   message);
        }
        Assert(3, menu.GetCommandId(0) == 1 && menu.GetRawId(0) == -1, "A sub-menu item's command should be 1, stored as -1");
        Assert(4, menu.IsSubMenu(0) && menu.IsEnabled(0) && !menu.IsChecked(0) && menu.IsChecked(3) && !menu.IsEnabled(3),
               "The flag tests should read the item flags");
        Assert(5, menu.IsSeparator(2) && !menu.IsSeparator(1) && !menu.IsSeparator(70),
               "Only the separator caption should be a separator");
        // 7 is the first index past the end, so the bound itself is tried as well as values
        // outside it.
        Assert(6, menu.GetCommandId(70) == 0 && menu.GetFlags(-1) == 0 && !menu.IsSubMenu(7),
               "An index outside the items should read as 0");

        vekMenuDef copy(menu);
        vekMenuDef assigned;
        // The target holds an item beforehand, so an assignment that appended would give eight
        // captions instead of seven.
        assigned.AddItem("old", 5, true, true, 5);
        assigned = menu;
        Assert(10, copy.GetCount() == 7 && copy.GetRawId(3) == 101 && copy.GetExtra(1) == 7 && assigned.GetCount() == 7 &&
                       assigned.GetFlags(6) == 0x05 && SameText(assigned.GetString(0), "Edit"),
               "Copies and assignments should carry captions, identifiers, flags and extras");

        copy.RemoveAll();
        // Had RemoveAll emptied the captions alone, the new identifier would land behind the seven
        // old ones and GetRawId(0) would still give -1.
        copy.AddItem("New", 9, true, false, 0);
        Assert(20, copy.GetCount() == 1 && copy.GetRawId(0) == 9 && copy.GetFlags(0) == 0x02,
               "After RemoveAll the arrays should be empty too, so new items stay in step");
        assigned.Clear();
        Assert(21, assigned.GetCount() == 0 && assigned.GetCommandId(0) == 0, "Clear should empty the arrays too");

        vekUTestDataSaver writer("vekXMLTree");
        {
            vekSessionSaver saver(&writer);
            saver.SaveObject(&menu, "Menu");
        }
        vekUTestDataLoader reader(writer.GetRoot());
        vekSessionLoader loader(&reader);
        vekMenuDef loaded;
        // The loader reads from where the reader stands, so the reader has to enter the saved menu
        // before Load is called.
        const bool entered = reader.EnterChildAt(1);
        loaded.Load(loader);
        // Before saving, the identifier of Cut was 100 and the flags of Edit were 0x06; both read
        // 0 now, since the saved form holds the captions alone.
        Assert(30, entered && loaded.GetCount() == 7 && SameText(loaded.GetString(1), "Cut") && loaded.GetRawId(1) == 0 && loaded.GetFlags(0) == 0,
               "A saved and reloaded menu should have its captions but no identifiers or flags");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekMenuDefTest);
