// A group box collects the controls lying wholly inside its frame (one that only partly
// overlaps it is left out) and disables and enables them together with itself.

#include "vekGroupBox.h"
#include "vekUTest.h"

#include "plButton.h"
#include "plMessageLoop.h"
#include "plWindow.h"

// Builds a dialog with a group box and four buttons, lets the box collect its controls, then
// switches the group off and on again. The buttons are created before the box collects, since the
// ids are read right after that one call and the enabling steps rest on them. Box and buttons have
// the dialog as their parent, so their rectangles, given as left, top, right, bottom, can be
// compared directly.
class vekGroupBoxTest : public vekUTest
{
public:
    bool Run() override
    {
        platform::MessageLoop::Initialise();
        platform::Window dialog;
        dialog.Create(platform::DialogClassName, "Group", platform::StylePopup | platform::StyleVisible,
                      platform::Rect{10, 10, 410, 310}, nullptr);
        vekGroupBox group;
        group.GetWindow().Create("STATIC", "Move", platform::StyleChild | platform::StyleVisible,
                                 platform::Rect{10, 10, 210, 160}, &dialog, 100);
        platform::Button inside;
        platform::Button alsoInside;
        platform::Button overlapping;
        platform::Button outside;
        inside.Create(platform::StyleChild | platform::StyleVisible, platform::Rect{20, 30, 100, 50}, &dialog, 101, "In");
        // Its right and bottom edges, 210 and 160, are the frame's own, so a shared edge must
        // count as inside.
        alsoInside.Create(platform::StyleChild | platform::StyleVisible, platform::Rect{110, 120, 210, 160}, &dialog, 102, "Edge");
        // It begins inside at 150, 140 but ends at 250, 170, past the frame's 210 and 160.
        overlapping.Create(platform::StyleChild | platform::StyleVisible, platform::Rect{150, 140, 250, 170}, &dialog, 103, "Half");
        outside.Create(platform::StyleChild | platform::StyleVisible, platform::Rect{250, 30, 330, 50}, &dialog, 104, "Out");

        group.CollectControls();
        const vekIntArray& ids = group.GetControlIds();
        Assert(1, ids.GetCount() == 2 && ids.Find(101) >= 0 && ids.Find(102) >= 0,
               "the group did not collect exactly the two controls inside its frame");
        // The frame's own rectangle fits; moving just the left edge from 10 to 9 must make the
        // answer false.
        Assert(2, group.Contains(platform::Rect{10, 10, 210, 160}) && !group.Contains(platform::Rect{9, 10, 210, 160}),
               "a rectangle is inside only when it lies wholly within the frame");

        group.EnableGroup(false);
        Assert(3, !inside.IsEnabled() && !alsoInside.IsEnabled() && !group.GetWindow().IsEnabled(),
               "disabling the group left a collected control or the box enabled");
        Assert(4, overlapping.IsEnabled() && outside.IsEnabled(), "disabling the group disabled a control outside it");
        group.EnableGroup(true);
        Assert(5, inside.IsEnabled() && alsoInside.IsEnabled() && group.GetWindow().IsEnabled(),
               "enabling the group left a control disabled");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekGroupBoxTest);
