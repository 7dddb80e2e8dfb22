// The tree view over an object tree of 50,051 nodes, driven as a user drives it: items made only
// for opened branches, the tree's changes followed (also by a second view on the same tree),
// node pictures, a label renamed in place, nodes dragged onto others with the mouse, the hover
// that opens a branch during a drag, and context menus turned off by the owner.

#include "vekCallbackInfo.h"
#include "vekControlsFixture.h"
#include "vekDBEventMGR.h"
#include "vekDBTypeTable.h"
#include "vekTree.h"
#include "vekTreeData.h"
#include "vekTreeEditItem.h"
#include "vekTreeView.h"
#include "vekUTest.h"

#include "plImage.h"
#include "plInput.h"
#include "plMenu.h"
#include "plMessageLoop.h"

#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Records what the view asks of the database.
class RecordingManager : public vekDBEventMGR
{
public:
    // One OnDrop call as the view made it. The node pointers are borrowed from the test's tree and
    // mean nothing once that tree is gone.
    struct Drop
    {
        vekTree* dragged;
        vekTree* target;
        int index;
    };
    // DragAndDrop clears this list before its first drop and again before the Escape case, so each
    // check sees only the drops of its own gestures.
    std::vector<Drop> drops;
    // Shared by all the tests of one run, so it may hold nodes of trees already deleted. LabelEdit
    // clears it before comparing pointers.
    std::vector<vekTree*> selected;
    // Never reset during a run. LabelEdit expects exactly 1 after its rename, so no test that runs
    // before it may cause OnNodeEdited to be called.
    int edits = 0;

    bool OnSelect(vekTree* node) override
    {
        selected.push_back(node);
        return true;
    }
    int ObjectHook(void*) override { return 0; }
    void PlainHook() override {}
    void OnNodeEdited(vekTree*) override { ++edits; }
    int HandleTreeEvent(vekCallbackInfo&) override { return 0; }
    bool UseValidation() override { return false; }
    // Only notes the drop and moves nothing in the tree. DragAndDrop relies on this: after a drop
    // L0 and L3 still stand where their positions were measured.
    void OnDrop(vekTree* dragged, vekTree* target, int index) override { drops.push_back(Drop{dragged, target, index}); }
};

// A bare node: no value, no edit bits and no flags are set here, so a test that needs a node to be
// editable, selectable or draggable must set that itself.
vekTree* MakeNode(const std::string& label)
{
    return new vekTree(std::make_unique<vekTreeData>(vekString(label.c_str()), vekDBTYPE_UNKNOWN).release(), 1);   // owned by the caller, or by its parent once added
}

// Root, 50 branches "B<i>" of 20 branches "C<j>" of 49 leaves "L<k>": 50,051 nodes.
std::unique_ptr<vekTree> MakeBigTree()
{
    // The count is 1 + 50 + 50 * 20 + 50 * 20 * 49 = 1 + 50 + 1,000 + 49,000. Labels repeat from
    // branch to branch, so a node is only told apart by its path, such as "B3/C7".
    std::unique_ptr<vekTree> root(MakeNode("Root"));
    for (int i = 0; i < 50; ++i) {
        vekTree* b = root->AddChild(MakeNode("B" + std::to_string(i)));
        for (int j = 0; j < 20; ++j) {
            vekTree* c = b->AddChild(MakeNode("C" + std::to_string(j)));
            for (int k = 0; k < 49; ++k)
                c->AddChild(MakeNode("L" + std::to_string(k)));
        }
    }
    return root;
}

// Gives a point near the item's left edge, not its middle: 4 pixels in, and 2 pixels inside the
// top or the bottom edge, so it falls clearly in one half. For a rectangle from top 40 to bottom
// 56, y is 42 or 54. The point goes stale when items above it open or close, so it must then be
// taken again. The item is handed back unchanged.
TreeItem Center(vekTreeView& view, TreeItem item, Point& point, bool lowerHalf = false)
{
    Rect rect;
    view.GetItemRect(item, rect, true);
    point = Point{rect.left + 4, lowerHalf ? rect.bottom - 2 : rect.top + 2};
    return item;
}

// A tree view that answers the picture it would show for an image index.
class PictureView : public vekTreeView
{
public:
    // Lets a test ask the view's own picture hook directly. Null means that the item is drawn
    // without a picture.
    const platform::Image* ShownImage(int image) { return OnGetImage(image); }
};

} // namespace

// Each test builds its own tree and its own view in the shared dialog. The tree is declared before
// the view, so the view is destroyed first even when a test returns early.
class vekTreeViewTest : public vekUTest
{
public:
    bool Run() override
    {
        if (!Assert(1, m_dialog.Open(400, 600), "the dialog was not created"))
            return false;
        RecordingManager manager;
        // The manager is set for the view class, not for one view, so it serves the views of all
        // the tests below.
        vekDBEventMGR* previous = vekTreeView::SetTreeEventManager(&manager);
        LazyItems();
        Changes();
        Pictures();
        LabelEdit(manager);
        DragAndDrop(manager);
        TwoViews();
        ContextMenus();
        // The manager is a local of this method. The previous one has to be back in place before
        // it goes, or the view class would keep a pointer to a dead object.
        vekTreeView::SetTreeEventManager(previous);
        return true;
    }

private:
    vekTestDialog m_dialog;

    // An exact text check that shows both texts.
    void Same(int check, const char* expected, const std::string& actual)
    {
        const std::string message = std::string("expected \"") + expected + "\", got \"" + actual + "\"";
        // CompareWithCase answers true for equal texts, the reverse of strcmp, so its result can
        // serve as the check's condition as it is.
        Assert(check, vekString(actual.c_str()).CompareWithCase(expected), message.c_str());
    }

    void LazyItems()
    {
        std::unique_ptr<vekTree> root = MakeBigTree();
        vekTreeView view;
        Assert(10, view.Create(Rect{0, 0, 380, 580}, &m_dialog, 100), "the tree view was not created");
        view.Attach(root.get());
        Assert(11, view.HasRootItem() && view.GetItemCount() == 1, "attaching made more than the root item");
        Assert(12, view.GetItemHasChildren(view.GetRootItem()), "the root item shows no expand button");

        view.Expand(view.GetRootItem(), true);
        // The root's item plus its 50 branches make 51; the 1,000 nodes below those branches still
        // have no items.
        Assert(13, view.GetItemCount() == 51, "expanding the root did not make exactly its 50 children");
        view.Expand(view.GetRootItem(), false);
        view.Expand(view.GetRootItem(), true);
        // Children made a second time would give 101 items here.
        Assert(14, view.GetItemCount() == 51, "expanding the root again made its children twice");

        // Components compare without case and "\" separates as "/" does.
        view.ExpandPath(vekString("root\\b3/c7/"));
        // FindByPath starts below the node it is called on, while the path given to ExpandPath
        // begins with the root's own label.
        vekTree* c7 = root->FindByPath("B3/C7");
        TreeItem c7Item = view.GetItemOf(c7);
        Assert(15, c7Item != nullptr && view.IsExpanded(c7Item), "the path's last branch was not expanded");
        Assert(16, view.IsExpanded(view.GetItemOf(root->FindByPath("B3"))), "the path's first branch was not expanded");
        // 51 items from before, the 20 children of B3 and the 49 leaves of C7 make 120. Any other
        // opened branch would raise the count.
        Assert(17, view.GetItemCount() == 51 + 20 + 49, "expanding a path made items beyond the opened branches");
        // Nothing has been selected in this view so far, so a selection found here could only come
        // from ExpandPath.
        Assert(18, view.GetSelectedItem() == nullptr, "expanding a path selected an item");
        // The open state is also kept in the node, not just in the view's item.
        Assert(19, (c7->GetFlags() & vekDBSTATE_EXPANDED) != 0, "the expanded node does not carry its expanded flag");
        // Leaves are numbered from 0, so L48 is the last of the 49. Finding its item shows that
        // the row was filled to its end.
        Same(20, "L48", view.GetItemText(view.GetChildItem(c7Item) ? view.GetItemOf(c7->FindByPath("L48")) : nullptr).c_str());

        // The user opens a branch with the keyboard: its children come now.
        TreeItem b4 = view.GetItemOf(root->FindByPath("B4"));
        // The arrow key acts on the selected item, so the branch has to be selected before the key
        // is pressed.
        view.SelectItem(b4);
        view.SetFocus();
        Input::PressKey(view, KeyRight);
        Assert(21, view.IsExpanded(b4) && view.GetChildCount(b4) == 20, "the right arrow did not open the branch with its 20 children");

        // The tree asks for a node to be shown expanded, and collapsed again.
        vekTree* c9 = root->FindByPath("B9/C9");
        // B9 was never opened, so C9 has no item yet. The view must first open the way down to it
        // and then C9 itself.
        c9->SetExpanded(2);
        Assert(22, view.GetItemOf(c9) != nullptr && view.IsExpanded(view.GetItemOf(c9)), "a node expanded by the tree was not opened in the view");
        c9->SetExpanded(0);
        Assert(23, !view.IsExpanded(view.GetItemOf(c9)), "a node collapsed by the tree stayed open in the view");
        view.Detach();
    }

    void Changes()
    {
        std::unique_ptr<vekTree> root = MakeBigTree();
        vekTreeView view;
        view.Create(Rect{0, 0, 380, 580}, &m_dialog, 101);
        view.Attach(root.get());
        view.ExpandPath(vekString("Root/B1/"));
        // The baseline for the counts below: the root, its 50 branches and the 20 children of B1,
        // 71 items in all.
        const int shown = view.GetItemCount();

        vekTree* b1 = root->FindByPath("B1");
        // The label is changed in the node's data and the view is not called. The new text can
        // only appear because the view follows the tree.
        b1->GetTreeData()->SetLabel(vekString("First"));
        Same(30, "First", view.GetItemText(view.GetItemOf(b1)).c_str());
        // A node whose branch was never opened changes nothing in the view.
        root->FindByPath("B2/C3/L4")->GetTreeData()->SetLabel(vekString("Hidden"));
        Assert(31, view.GetItemCount() == shown, "a change below a closed branch made items");

        // A node added below an opened branch shows at once; below a closed one it waits.
        vekTree* added = b1->AddChild(MakeNode("Added"));
        Assert(32, view.GetItemOf(added) != nullptr && view.GetItemCount() == shown + 1, "a node added to an open branch got no item");
        // B2 has an item, being a child of the opened root, but its own children have none until
        // it is opened.
        vekTree* b2 = root->FindByPath("B2");
        vekTree* waiting = b2->AddChild(MakeNode("Waiting"));
        Assert(33, view.GetItemOf(waiting) == nullptr && view.GetItemCount() == shown + 1, "a node added to a closed branch got an item");
        view.Expand(view.GetItemOf(b2), true);
        // 20 children from the start and the added one make 21. A count of 22 would mean that the
        // new node was brought in twice.
        Assert(34, view.GetChildCount(view.GetItemOf(b2)) == 21 && view.GetItemOf(waiting) != nullptr,
               "opening the branch did not bring its new child once");

        // A node that goes away takes its items along.
        const int before = view.GetItemCount();
        // Deleting a node takes it out of its parent, so the root will not delete it again. The 22
        // items that go are B2's own and those of its 21 children. Neither b2 nor waiting may be
        // used from here on.
        delete b2;
        Assert(35, view.GetItemCount() == before - 22, "deleting a shown branch left items behind");
        Assert(36, view.GetChildCount(view.GetRootItem()) == 49, "the deleted branch is still among the root's items");

        // Rebuilt (as the connections tree is on each connect and disconnect), the view keeps
        // the open branches open and the closed ones closed.
        view.RebuildRoot();
        vekTree* b3 = root->FindByPath("B3");
        // Items are looked up again from their nodes, because a TreeItem taken before the rebuild
        // may no longer stand for anything.
        Assert(39, view.GetRootItem() != nullptr && view.IsExpanded(view.GetRootItem()) && view.GetItemOf(b1) != nullptr
                       && view.IsExpanded(view.GetItemOf(b1)) && view.GetItemOf(added) != nullptr,
               "a rebuild collapsed the open branches");
        Assert(45, view.GetItemOf(b3) != nullptr && !view.IsExpanded(view.GetItemOf(b3)), "a rebuild opened a closed branch");

        // The attached root goes away: the view forgets it and stays usable.
        root.reset();
        // The tree was destroyed while still attached, so the view has to learn of it from the
        // tree itself. The pointers b1, b3 and added are dead from here on.
        Assert(37, view.GetItemCount() == 0 && !view.HasRootItem() && view.GetRootNode() == nullptr,
               "the view kept items or the root of a tree that went away");
        // A rebuild with no root attached must do nothing. Items left by it would show in the
        // count checked after the next attach.
        view.RebuildRoot();
        // Attached to another tree, the view shows only that one.
        std::unique_ptr<vekTree> other(MakeNode("Other"));
        view.Attach(other.get());
        view.Attach(other.get());
        // The attached count covers all the views of the class, so 1 also depends on the test
        // before this one having detached its view.
        Assert(38, view.GetItemCount() == 1 && view.GetRootNode() == other.get() && vekTreeView::GetAttachedCount() == 1,
               "attaching again kept earlier items or registered the view twice");
        // The second tree is declared after the view and is therefore destroyed before it.
        // Detaching here ends the link while both still exist.
        view.Detach();
    }

    void Pictures()
    {
        std::unique_ptr<vekTree> root(MakeNode("Root"));
        vekTree* yes = root->AddChild(MakeNode("Yes"));
        vekTree* no = root->AddChild(MakeNode("No"));
        vekTree* own = root->AddChild(MakeNode("Own"));
        yes->GetTreeData()->SetBool(true);
        no->GetTreeData()->SetBool(false);
        // The data mask decides the picture of a yes/no node: the bool bit with the true bit shows
        // picture 4, the bool bit alone picture 12. A node with its own image index shows that
        // one.
        yes->GetTreeData()->SetDataMask(vekTREEDATA_BOOL | vekTREEDATA_TRUE);
        no->GetTreeData()->SetDataMask(vekTREEDATA_BOOL);
        own->GetTreeData()->SetImageIndex(20);
        PictureView view;
        view.Create(Rect{0, 0, 380, 300}, &m_dialog, 102);
        view.Attach(root.get());
        view.Expand(view.GetRootItem(), true);
        struct Row
        {
            vekTree* node;
            int image;
        };
        const Row rows[] = {{yes, 4}, {no, 12}, {own, 20}};
        for (const Row& row : rows) {
            TreeItem item = view.GetItemOf(row.node);
            // The selected picture lies directly after the normal one, so the three rows expect
            // the pairs 4 and 5, 12 and 13, 20 and 21.
            Assert(40, view.GetItemImage(item) == row.image && view.GetItemSelectedImage(item) == row.image + 1,
                   "a node's picture or its selected picture is wrong");
        }
        // Every image kind has its four places, whether its bitmaps were found or not; a
        // disabled view uses its disabled pictures.
        const vekImageList* normal = view.GetImageList();
        // 34 kinds with four places each give 136 pictures, indexes 0 to 135. Places without a
        // bitmap are counted too, because leaving one out would shift the indexes after it.
        Assert(42, normal != nullptr && normal->GetImageCount() == 34 * 4, "the image list does not hold four places per kind");
        view.Enable(false);
        // The disabled list has the same number of places, so an item's image index holds for both
        // lists and need not change when the view is disabled.
        Assert(43, view.GetImageList() != normal && view.GetImageList() != nullptr && view.GetImageList()->GetImageCount() == 34 * 4
                       && !view.IsEnabled(),
               "a disabled view does not use its disabled pictures");
        view.Enable(true);
        // The same list object has to come back, not an equal copy. The loop below reads its
        // pictures through the pointer taken earlier and compares them with what the enabled view
        // shows.
        Assert(44, view.GetImageList() == normal && view.IsEnabled(), "an enabled view does not use its normal pictures");
        // A blank picture (bitmap not installed) is shown as none, so no item keeps an empty
        // room for an icon; a real one would be shown.
        int blanks = 0;
        std::string wrong;
        for (int i = 0; i < normal->GetImageCount(); ++i) {
            const platform::Image& picture = normal->GetImage(i);
            bool visible = false;
            for (int y = 0; y < picture.GetHeight() && !visible; ++y) {
                // One pixel that is not fully transparent makes the picture a real one; both loops
                // then stop.
                for (int x = 0; x < picture.GetWidth() && !visible; ++x)
                    visible = picture.GetAlpha(x, y) != 0;
            }
            blanks += visible ? 0 : 1;
            // Catches both mistakes, a blank picture that is shown and a real one that is left
            // out. The indexes are collected so that one message names them all.
            if ((view.ShownImage(i) != nullptr) != visible)
                wrong += " " + std::to_string(i);
        }
        // Without a blank picture in the list, the next check would never try the case in which
        // the view has to answer null.
        Assert(46, blanks > 0, "the test's pictures should hold blank ones (bitmaps not installed)");
        Assert(47, wrong.empty(), ("pictures shown wrongly (a blank one shown or a real one left out):" + wrong).c_str());
        // The picture follows a changed value.
        no->GetTreeData()->SetDataMask(vekTREEDATA_BOOL | vekTREEDATA_TRUE);
        Assert(41, view.GetItemImage(view.GetItemOf(no)) == 4, "a yes/no node that became yes kept the picture of no");
        view.Detach();
    }

    void LabelEdit(RecordingManager& manager)
    {
        std::unique_ptr<vekTree> root(MakeNode("Root"));
        vekTree* node = root->AddChild(MakeNode("Spindle"));
        vekTree* fixed = root->AddChild(MakeNode("Fixed"));
        node->GetTreeData()->SetDataMaskBits(vekTREEDATA_LABEL_EDIT, true);
        vekTreeView view;
        view.Create(Rect{0, 0, 380, 300}, &m_dialog, 103);
        view.Attach(root.get());
        view.Expand(view.GetRootItem(), true);

        // Selecting an item tells the manager only of nodes that may be selected.
        node->SetFlags(vekDBSTATE_SELECTABLE, true);
        manager.selected.clear();
        view.SelectItem(view.GetItemOf(node));
        // The order matters: Fixed is selected last and stays selected, so the F2 below acts on
        // the node that may not be edited.
        view.SelectItem(view.GetItemOf(fixed));
        Assert(59, manager.selected.size() == 1 && manager.selected[0] == node && view.GetContextItem() == view.GetItemOf(fixed),
               "the manager did not hear of exactly the selectable node, or the context item did not follow");
        view.SetFocus();
        Input::PressKey(view, KeyF2);
        Assert(50, view.GetLabelEditor() == nullptr, "a label that may not be edited opened an editor");

        view.SelectItem(view.GetItemOf(node));
        Input::PressKey(view, KeyF2);
        vekTreeEditItem* editor = view.GetLabelEditor();
        // The steps that follow use the editor, so the test stops here without one. The view's
        // destructor then does the cleaning up.
        if (!Assert(51, editor != nullptr, "F2 did not open the label editor"))
            return;
        Same(52, "Spindle", editor->GetText().GetString());
        // The typed text replaces "Spindle" instead of being added to it, as the label checked
        // below shows.
        Input::TypeText(*editor, "Chuck");
        Input::PressKey(*editor, KeyReturn);
        // The editor's end is completed by pending messages. After this the editor pointer must
        // not be used, which is why it is fetched again for the Escape case.
        MessageLoop::PumpPending();
        // RecordingManager does not write the label itself, unlike a manager that overrides
        // OnLabelEdited, so the rename has to happen without its help.
        Same(53, "Chuck", node->GetLabel().GetString());
        Same(54, "Chuck", view.GetItemText(view.GetItemOf(node)).c_str());
        Assert(55, view.GetLabelEditor() == nullptr, "the editor stayed after its end");
        Assert(56, manager.edits == 1, "the manager was not told of the edited node once");

        // Escape keeps the label.
        Input::PressKey(view, KeyF2);
        editor = view.GetLabelEditor();
        if (!Assert(57, editor != nullptr, "F2 did not open the label editor again"))
            return;
        Input::TypeText(*editor, "Lost");
        Input::PressKey(*editor, KeyEscape);
        MessageLoop::PumpPending();
        Same(58, "Chuck", node->GetLabel().GetString());
        view.Detach();
    }

    void DragAndDrop(RecordingManager& manager)
    {
        std::unique_ptr<vekTree> root = MakeBigTree();
        // Dragging is switched on for the tree at its root, and separately for single nodes with
        // the draggable flag set below.
        root->SetDragAndDrop(true);
        vekTreeView view;
        view.Create(Rect{0, 0, 380, 580}, &m_dialog, 104);
        view.Attach(root.get());
        view.ExpandPath(vekString("Root/B0/C0/"));
        // Pending messages run before any position is measured, so the points taken below fit the
        // view as it stands after the expansion.
        MessageLoop::PumpPending();
        vekTree* l0 = root->FindByPath("B0/C0/L0");
        vekTree* l3 = root->FindByPath("B0/C0/L3");
        for (vekTree* node : {l0, l3})
            node->SetFlags(vekDBSTATE_DRAGGABLE, true);
        TreeItem l0Item = view.GetItemOf(l0);
        TreeItem l3Item = view.GetItemOf(l3);
        Point from;
        Point to;
        Center(view, l0Item, from);
        Center(view, l3Item, to);

        // L0 dragged onto the upper half of L3.
        manager.drops.clear();
        Input::MouseDown(view, MouseLeft, from);
        // The press alone starts nothing; this first move of 6 pixels turns it into a drag. The
        // move onto the target comes as a separate step, so the start and the target can be
        // checked apart.
        Input::MouseMove(view, Point{from.x, from.y + 6});
        Assert(60, view.IsDragging() && view.GetSelectedItem() == nullptr, "moving with the button down did not start a drag");
        Assert(73, view.HasDragImage(), "the dragged item's picture is not shown");
        Input::MouseMove(view, to);
        Assert(61, view.GetDropTarget() == l3Item, "the item under the mouse is not the drop target");
        // Starts as true so that the check passes only if GetInsertMark really writes false.
        bool after = true;
        Assert(62, view.GetInsertMark(&after) == l3Item && !after, "the upper half does not mark before the item");
        Input::MouseUp(view, MouseLeft, to);
        // Index 3 is L3's place counted from 0, with L0 still among the children. The view does
        // not allow for the gap that L0 would leave.
        Assert(63, manager.drops.size() == 1 && manager.drops[0].dragged == l0 && manager.drops[0].target == l3
                       && manager.drops[0].index == 3,
               "the drop did not reach the manager with both nodes and the target's index");
        Assert(64, !view.IsDragging() && view.GetInsertMark() == nullptr && view.GetDropHighlight() == nullptr && !view.HasDragImage(),
               "the drag did not end cleanly");

        // The lower half of a leaf marks after it.
        Center(view, l3Item, to, true);
        Input::MouseDown(view, MouseLeft, from);
        Input::MouseMove(view, Point{from.x, from.y + 6});
        Input::MouseMove(view, to);
        Assert(65, view.GetInsertMark(&after) == l3Item && after, "the lower half of a leaf does not mark after it");
        // The mark is drawn as a line across the view at the item's bottom edge.
        Rect l3Rect;
        view.GetItemRect(l3Item, l3Rect, false);
        Image marked;
        // The view is drawn with the mark and again without it, and the two pictures are compared.
        // The mark is then put back, so the drag goes on as before.
        view.Render(marked);
        view.SetInsertMark(nullptr, false);
        Image plain;
        view.Render(plain);
        view.SetInsertMark(l3Item, true);
        // Near the right edge, beyond the short item texts, a difference between the two pictures
        // can only come from the mark.
        const int x = view.GetClientRect().right - 20;
        bool drawn = false;
        // Six rows around the edge are compared, for a bottom of 56 those from 53 to 58, so the
        // check does not depend on the line's exact place or thickness.
        for (int y = l3Rect.bottom - 3; y <= l3Rect.bottom + 2; ++y)
            drawn = drawn || marked.GetPixel(x, y) != plain.GetPixel(x, y);
        Assert(72, drawn, "the insert mark is not drawn at the item's bottom edge");
        // Escape cancels without the manager.
        manager.drops.clear();
        Input::PressKey(view, KeyEscape);
        // The button is still down after Escape. Its release must not count as a drop, so the list
        // is checked only afterwards.
        Input::MouseUp(view, MouseLeft, to);
        Assert(66, manager.drops.empty() && !view.IsDragging(), "Escape did not cancel the drag");

        // Dropping a node onto itself does nothing.
        Input::MouseDown(view, MouseLeft, from);
        Input::MouseMove(view, Point{from.x, from.y + 6});
        // The drag has begun with the 6 pixel move; this one goes back onto L0, so that the button
        // is released over the dragged node itself.
        Input::MouseMove(view, Point{from.x, from.y + 1});
        Input::MouseUp(view, MouseLeft, Point{from.x, from.y + 1});
        Assert(67, manager.drops.empty(), "a node dropped onto itself reached the manager");

        // Resting over a closed branch during a drag opens it after 750 ms.
        view.Expand(view.GetItemOf(root->FindByPath("B0/C0")), false);
        MessageLoop::PumpPending();
        // Closing C0 moves the items below it up, so the points measured earlier no longer fit and
        // are taken anew.
        Center(view, view.GetItemOf(root->FindByPath("B0/C0")), from);
        root->FindByPath("B0/C0")->SetFlags(vekDBSTATE_DRAGGABLE, true);
        TreeItem c1Item = view.GetItemOf(root->FindByPath("B0/C1"));
        Point rest;
        Center(view, c1Item, rest);
        Input::MouseDown(view, MouseLeft, from);
        Input::MouseMove(view, Point{from.x, from.y + 6});
        Input::MouseMove(view, rest);
        Assert(68, !view.IsExpanded(c1Item), "the branch opened before the hover time");
        // The mouse stays still while messages are pumped, since the hover time can only run out
        // when messages are handled. The wait ends as soon as the branch opens; 30000 is just the
        // limit for a failing run.
        MessageLoop::PumpUntil([&] { return view.IsExpanded(c1Item); }, 30000);
        Assert(69, view.IsExpanded(c1Item) && view.GetChildCount(c1Item) == 49, "resting over a closed branch did not open it");
        // Its lower half now points before its first child.
        Center(view, c1Item, rest, true);
        Input::MouseMove(view, rest);
        // On a leaf the lower half means "after this item". Below an open branch the next place is
        // before its first child, so both the drop target and the mark move to that child, with
        // the mark before it.
        Assert(70, view.GetDropTarget() == view.GetChildItem(c1Item) && view.GetInsertMark(&after) == view.GetChildItem(c1Item) && !after,
               "the lower half of an open branch does not point before its first child");
        // Ends this drag, and the release frees the button, so the last case starts from a clean
        // state.
        Input::PressKey(view, KeyEscape);
        Input::MouseUp(view, MouseLeft, rest);

        // A node that is not draggable is not dragged.
        TreeItem c2Item = view.GetItemOf(root->FindByPath("B0/C2"));
        Point fixed;
        Center(view, c2Item, fixed);
        Input::MouseDown(view, MouseLeft, fixed);
        // Eight pixels are more than the six that started the drags above, so too short a move
        // cannot be the reason that no drag begins.
        Input::MouseMove(view, Point{fixed.x, fixed.y + 8});
        Assert(71, !view.IsDragging(), "a node without the draggable flag was dragged");
        Input::MouseUp(view, MouseLeft, Point{fixed.x, fixed.y + 8});
        view.Detach();
    }

    void TwoViews()
    {
        std::unique_ptr<vekTree> root = MakeBigTree();
        vekTreeView first;
        vekTreeView second;
        first.Create(Rect{0, 0, 190, 580}, &m_dialog, 105);
        second.Create(Rect{190, 0, 380, 580}, &m_dialog, 106);
        first.Attach(root.get());
        second.Attach(root.get());
        // The count is shared by the whole class, so 2 also shows that no view of an earlier test
        // is still attached.
        Assert(80, vekTreeView::GetAttachedCount() == 2, "the second view did not join the first");
        first.ExpandPath(vekString("Root/B5/"));
        second.ExpandPath(vekString("Root/B5/"));
        vekTree* c0 = root->FindByPath("B5/C0");
        c0->GetTreeData()->SetLabel(vekString("Both"));
        Same(81, "Both", first.GetItemText(first.GetItemOf(c0)).c_str());
        Same(82, "Both", second.GetItemText(second.GetItemOf(c0)).c_str());
        // The counts are taken separately because each view has its own items for the same nodes.
        const int firstCount = first.GetItemCount();
        const int secondCount = second.GetItemCount();
        delete c0;
        // C0 was never opened, so its 49 leaves had no items and exactly one item goes from each
        // view.
        Assert(83, first.GetItemCount() == firstCount - 1 && second.GetItemCount() == secondCount - 1,
               "a deleted node's item stayed in one of the views");
        second.Detach();
        vekTree* c1 = root->FindByPath("B5/C1");
        // The second view has left the tree by now; the first must go on following it on its own.
        c1->GetTreeData()->SetLabel(vekString("Still"));
        Same(84, "Still", first.GetItemText(first.GetItemOf(c1)).c_str());
        first.Detach();
        Assert(85, vekTreeView::GetAttachedCount() == 0, "views stayed attached");
    }

    void ContextMenus()
    {
        std::unique_ptr<vekTree> root(MakeNode("Root"));
        root->AddChild(MakeNode("Child"));
        vekTreeView view;
        view.Create(Rect{0, 0, 380, 300}, &m_dialog, 107);
        view.Attach(root.get());
        int tracked = 0;
        // The handler stands in for the user at the open menu. What it returns is the chosen
        // command, and 0 means that nothing was chosen. It refers to a local of this method, so it
        // must be replaced or removed before the method ends.
        Menu::SetTrackHandler([&tracked](const Menu&, Point) {
            ++tracked;
            return 0;
        });
        Point point;
        Center(view, view.GetRootItem(), point);
        Input::Click(view, MouseRight, point);
        Assert(90, tracked == 1 && view.GetContextItem() == view.GetRootItem(), "a right click showed no context menu");
        bool off = true;
        // The notification carries a pointer to the flag: true turns the menus off, and the same
        // message with false turns them on again further down.
        vekCallbackInfo info(vekTreeView::NOTIFY_CONTEXT_MENUS, &off);
        // Sent through the listener interface, the way a sender that knows nothing of tree views
        // would reach it.
        static_cast<vekListener&>(view).OnNotify(info);
        Input::Click(view, MouseRight, point);
        Assert(91, tracked == 1, "a right click showed a context menu while they were turned off");
        // A command chosen in the menu runs on the node: Expand opens the root item.
        view.OnNotify(*std::make_unique<vekCallbackInfo>(vekTreeView::NOTIFY_CONTEXT_MENUS, &(off = false)));
        // The command is looked up by its id, not by its position, and chosen only if it is
        // enabled. A missing or disabled one gives 0, and the check below then fails.
        Menu::SetTrackHandler([](const Menu& menu, Point) {
            for (int i = 0; i < menu.GetCount(); ++i)
                if (menu.GetItem(i)->id == vekDBCMD_EXPAND && menu.GetItem(i)->enabled)
                    return vekDBCMD_EXPAND;
            return 0;
        });
        Input::Click(view, MouseRight, point);
        Assert(92, view.IsExpanded(view.GetRootItem()), "the menu's Expand command did not open the item");
        // On an open item the command reads "Collapse".
        std::string expandText;
        // Only reads the text and chooses nothing, so the item stays open. If the command were
        // missing, the text would stay empty and the check would fail.
        Menu::SetTrackHandler([&expandText](const Menu& menu, Point) {
            for (int i = 0; i < menu.GetCount(); ++i)
                if (menu.GetItem(i)->id == vekDBCMD_EXPAND)
                    expandText = menu.GetItem(i)->text;
            return 0;
        });
        Input::Click(view, MouseRight, point);
        Same(93, "Collapse", expandText);
        // The last handler refers to expandText, which ends with this method, so it is removed
        // first.
        Menu::SetTrackHandler(nullptr);
        view.Detach();
    }
};

VEK_REGISTER_UTEST(vekTreeViewTest);
