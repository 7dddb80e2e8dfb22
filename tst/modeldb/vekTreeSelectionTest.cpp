// What the tree view drives: selection (single, exclusive, whole levels), drag and drop
// flags, expansion events, menus of children, node-bound menu items and their routing,
// clones and drops, boxes of visible subtrees, and the dump of a tree.

#include "vekCallbackInfo.h"
#include "vekDBMenuDef.h"
#include "vekDBTypeTable.h"
#include "vekDBView.h"
#include "vekFile.h"
#include "vekStringArray.h"
#include "vekTree.h"
#include "vekTreeData.h"
#include "vekTreeTestKit.h"
#include "vekUTest.h"
#include "vekUTestScratchFolder.h"

#include <cinttypes>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using vekTreeTestKit::CountingView;
using vekTreeTestKit::ReadWhole;

// A node that records the commands it receives and counts its invalidations.
class CommandNode : public vekTree
{
public:
    explicit CommandNode(const char* label) : vekTree(label, vekDBTYPE_UNKNOWN, 1) {}
    bool OnCommand(int command) override
    {
        m_commands.push_back(command);
        return true;
    }
    // Passes the call on to the base after counting it, so the node still invalidates as a plain
    // vekTree does.
    void Invalidate() override
    {
        ++m_invalidated;
        vekTree::Invalidate();
    }
    std::vector<int> m_commands;
    int m_invalidated = 0;
};

// A node with a box of its own.
class BoxNode : public vekTree
{
public:
    BoxNode(const char* label, double half) : vekTree(label, vekDBTYPE_BOX, 1), m_half(half) {}
    // The box is centred on the origin in x and y but starts at 0 in z: a half of 5 gives (-5, -5,
    // 0) to (5, 5, 5).
    void ComputeBounds() override { SetBounds(vekCoordinate(-m_half, -m_half, 0), vekCoordinate(m_half, m_half, m_half)); }
    double m_half;
};

std::vector<int> s_codes;
int32_t TreeSelectionRecordCode(vekCallbackInfo& info)
{
    s_codes.push_back(info.GetId());
    return 0;
}

// Gives one digit for each direct child in list order, "010" when only the second of three is
// selected. Deeper nodes are not looked at.
std::string Selected(const vekTree& parent)
{
    std::string text;
    for (int i = 0; i < parent.GetChildren().GetCount(); ++i)
        text += parent.GetChildren().GetAt(i)->IsSelected() ? "1" : "0";
    return text;
}
} // namespace

// These tests change state that outlives a single tree: the current view, the event callback, the
// auto-expand switch and the current menu. Each method puts back what it changed, otherwise later
// tests would run with it or with pointers to dead locals.
class vekTreeSelectionTest : public vekUTest
{
public:
    bool Run() override
    {
        Selection();
        DragAndExpand();
        Menus();
        ClonesAndBoxes();
        DumpLines();
        return HasPassed();
    }

private:
    void Selection()
    {
        CountingView view;
        // The view is a local, so it must stop being the current view before this method returns;
        // the last statement sees to that.
        vekDBView::SetCurrentView(&view);
        CommandNode parent("parent");
        for (const char* label : {"a", "b", "c"})
            parent.AddChild(new vekTree(label, vekDBTYPE_UNKNOWN, 1));
        vekTree* a = parent.GetChildren().GetAt(0);
        vekTree* b = parent.GetChildren().GetAt(1);
        Assert(1, !a->ToggleSelected(true) && !a->IsSelected() && (a->GetTreeData()->GetDataMask() & 0x100) == 0,
               "A node that is not selectable cannot be selected");
        // Mode 1 asks for all children. The count of exactly 1 shows that the parent is
        // invalidated once for the whole call, even when no child changed.
        parent.SelectChildren(1, 0);
        Assert(2, Selected(parent) == "000" && parent.m_invalidated == 1,
               "Select All on unselectable children changes nothing but invalidates once");
        for (int i = 0; i < 3; ++i)
            parent.GetChildren().GetAt(i)->SetFlags(vekDBSTATE_SELECTABLE | vekDBSTATE_EXCLUSIVE, true);
        a->ToggleSelected(false);
        // Selecting the third child must take the selection away from a, which was selected just
        // before.
        parent.GetChildren().GetAt(2)->ToggleSelected(false);
        Assert(3, Selected(parent) == "001", "Selecting an exclusive node deselects its siblings");
        b->ToggleSelected(false);
        Assert(4, Selected(parent) == "010" && (b->GetTreeData()->GetDataMask() & 0x100) != 0,
               "The second of three exclusive nodes is the only one selected, marked in its data mask");
        const int redraws = view.m_redraws;
        // Select answers whether anything changed. b is already selected, so the answer is false
        // and the redraw count stays the same.
        Assert(5, !b->Select(true) && view.m_redraws == redraws, "Selecting a selected node does nothing");
        Assert(6, b->Select(false) && !b->IsSelected() && view.m_redraws == redraws + 1, "Select(false) redraws once");
        // The rows below need several children selected together, which exclusive nodes would not
        // allow.
        for (int i = 0; i < 3; ++i)
            parent.GetChildren().GetAt(i)->SetFlags(vekDBSTATE_EXCLUSIVE, false);
        // One call of SelectChildren, with the children's selection before and after it written in
        // the form that Selected returns.
        struct ModeRow
        {
            int mode;
            int step;
            const char* before;
            const char* after;
        };
        // Mode 1 selects all and mode 0 none, whatever the step. Mode 2 works by step: 2 turns
        // "000" into "101" and 1 selects every child. With step 3, "111" becomes "101": the second
        // child is deselected while the third stays selected.
        const ModeRow modes[] = {
            {1, 0, "000", "111"}, {0, 0, "111", "000"}, {2, 2, "000", "101"}, {2, 3, "111", "101"}, {2, 1, "000", "111"},
        };
        for (const ModeRow& row : modes)
        {
            // Sets up each row's starting state afresh, so no row depends on the result of the one
            // before it.
            for (int i = 0; i < 3; ++i)
                parent.GetChildren().GetAt(i)->SetSelected(row.before[i] == '1');
            parent.SelectChildren(row.mode, row.step);
            vekString message;
            message.Format("SelectChildren(%d, %d) from %s should give %s, gave %s", row.mode, row.step, row.before,
                           row.after, Selected(parent).c_str());
            Assert(7, Selected(parent) == row.after, message);
        }
        parent.SelectAllChildren();
        Assert(8, parent.KeepFirstSelected(true) == a && Selected(parent) == "100", "KeepFirstSelected keeps the first");
        Assert(9, parent.GetFirstSelectedChild() == a, "The first selected child");
        // Here the parent carries the exclusive flag, where the earlier checks set it on the
        // children.
        parent.SetFlags(vekDBSTATE_EXCLUSIVE, true);
        Assert(10, parent.SelectChildExclusive(b) && Selected(parent) == "010", "SelectChildExclusive");
        // Sets the selected flag directly on a grandchild, so the next check shows that
        // DeselectSubtree goes below the direct children.
        b->AddChild(new vekTree("deep", vekDBTYPE_UNKNOWN, 1))->SetFlags(vekDBSTATE_SELECTABLE | vekDBSTATE_SELECTED, true);
        parent.DeselectSubtree();
        Assert(11, Selected(parent) == "000" && !b->GetChildren().GetAt(0)->IsSelected(), "DeselectSubtree");
        // "deep" is selectable but has no children, and that alone makes CanSelect(1) refuse it.
        Assert(12, parent.CanSelect(1) && !b->GetChildren().GetAt(0)->CanSelect(1), "Kind 1 asks for children");
        vekDBView::ClearCurrentView();
    }

    void DragAndExpand()
    {
        vekTree root("root", vekDBTYPE_UNKNOWN, 1);
        root.AddPath("/a/b", 0, vekDBTYPE_UNKNOWN);
        root.SetAcceptsDrops(true);
        // Bit 0x200 stands for dragging and 0x100 for accepting drops. Root keeps the drop bit it
        // was given above, so switching off affects dragging here and drops only further down.
        root.SetDragAndDrop(false);
        vekTree* a = root.FindByPath("a");
        vekTree* b = root.FindByPath("a/b");
        Assert(20, (root.GetFlags() & 0x200) == 0 && (root.GetFlags() & 0x100) != 0 && (a->GetFlags() & 0x100) == 0 &&
                       (b->GetFlags() & 0x100) == 0,
               "SetDragAndDrop(false) leaves the node and clears drops below it");
        root.SetDragAndDrop(true);
        Assert(21, (root.GetFlags() & 0x200) != 0 && (b->GetFlags() & 0x100) != 0 && (b->GetTreeData()->GetFlags() & 0x100) != 0,
               "SetDragAndDrop(true) sets dragging here and drops below, in nodes and node data");
        const vekTreeEventCallback previous = vekTreeData::SetCallback(TreeSelectionRecordCode, nullptr);
        s_codes.clear();
        // The argument 2 expands and 1 collapses. The list is cleared before each call, so
        // comparing with a single code also shows that no second event was sent.
        root.SetExpanded(2);
        Assert(22, (root.GetFlags() & 0x2000) != 0 && s_codes == std::vector<int>{vekTREE_EXPANDED}, "Expanding");
        s_codes.clear();
        root.SetExpanded(1);
        Assert(23, (root.GetFlags() & 0x2000) == 0 && s_codes == std::vector<int>{vekTREE_COLLAPSED}, "Collapsing");
        s_codes.clear();
        // Root is collapsed and auto-expand is off, so this first call must send nothing. The
        // single event expected below comes from the second Show.
        root.Show();
        vekTree::SetAutoExpand(true);
        root.Show();
        // The switch is static and would otherwise stay on for every later tree.
        vekTree::SetAutoExpand(false);
        Assert(24, s_codes == std::vector<int>{vekTREE_EXPANDED}, "Show expands only while auto-expand is on");
        s_codes.clear();
        // Nodes start out visible, so the first toggle hides and the second shows. Both must carry
        // over to bit 0x100 of the node data's mask, the same bit that selection marks.
        a->ToggleFlags(vekDBSTATE_VISIBLE);
        Assert(25, !a->IsVisible() && (a->GetTreeData()->GetDataMask() & 0x100) == 0, "Hiding clears the mark");
        a->ToggleFlags(vekDBSTATE_VISIBLE);
        Assert(26, a->IsVisible() && (a->GetTreeData()->GetDataMask() & 0x100) != 0, "Showing sets the mark");
        // Built with notify flag 0, so neither its expansion nor its new child may be reported.
        vekTree quiet("quiet", vekDBTYPE_UNKNOWN, 0);
        s_codes.clear();
        quiet.SetExpanded(2);
        quiet.AddChild(new vekTree("c", vekDBTYPE_UNKNOWN, 0));
        Assert(27, s_codes.empty(), "A node whose notify flag is not 1 sends nothing");
        vekTreeData::SetCallback(previous, nullptr);
    }

    void Menus()
    {
        CommandNode parent("parent");
        for (const char* label : {"a", "b", "c"})
            parent.AddChild(new CommandNode(label));
        vekMenuDef children;
        // Ids are handed out from 100 in child order and the next free one is returned, so three
        // children give 103. The submenu entry is at index 0, the children at 1 to 3 with ids 100
        // to 102, and "." ends the menu at index 4.
        Assert(30, parent.AddChildrenToMenu(children, 100) == 103 && children.GetCount() == 5 && children.IsSubMenu(0) &&
                       children.GetCommandId(3) == 102 && children.GetString(4).CompareWithCase("."),
               "A menu of three children");
        vekMenuDef leaf;
        // No id is used up here, so the starting value comes back unchanged and a caller can go on
        // numbering from it.
        Assert(31, parent.GetChildren().GetAt(0)->AddChildrenToMenu(leaf, 100) == 100 && leaf.GetCount() == 1 &&
                       !leaf.IsEnabled(0),
               "A node without children gives one disabled item");

        // The cast holds because all three children were created as CommandNode above. The pointer
        // is taken outside the block since the node is checked again after the menu is gone.
        auto* bound = static_cast<CommandNode*>(parent.GetChildren().GetAt(1));
        {
            vekDBMenuDef menu;
            menu.AddItem("own", 2500, true, false, 0);
            menu.AddNodeItem("bound", 2600, bound, true, false, 0);
            menu.AddSeparator();
            menu.AddNodeItem("unbound", 2700, nullptr, true, false, 0);
            // Item 1 is bound, so it answers 1 + 100 and not its own 2600. The separator takes
            // index 2 with command 0, which puts the unbound item at index 3.
            Assert(32, menu.GetCommandId(0) == 2500 && menu.GetCommandId(1) == 101 && menu.GetCommandId(2) == 0 &&
                           menu.GetCommandId(3) == 2700,
                   "Bound items answer index + 100, the others their own commands");
            // Routing goes through the current menu, and building a menu does not make it current.
            Assert(33, vekDBMenuDef::HandleMenuCommand(101) == 0 && bound->m_commands.empty(),
                   "Without a current menu nothing is routed");
            vekDBMenuDef::SetCurrentMenu(&menu);
            // 101 - 100 gives item 1, whose node then receives 2600, the command stored with the
            // item.
            Assert(34, vekDBMenuDef::HandleMenuCommand(101) == 1 && bound->m_commands == std::vector<int>{2600},
                   "A bound item's command goes to its node with the item's own command");
            // 100 leads to item 0, which exists but has no node; 5000 and -7 lie outside the menu
            // on either side.
            Assert(35, vekDBMenuDef::HandleMenuCommand(100) == 0 && vekDBMenuDef::HandleMenuCommand(5000) == 0 &&
                           vekDBMenuDef::HandleMenuCommand(-7) == 0,
                   "Commands of unbound or absent items are ignored");
            vekDBMenuDef copy(menu);
            Assert(36, copy.GetItemNode(1) == bound && copy.GetCommandId(1) == 101, "A copy keeps the bindings");
            auto doomed = std::make_unique<CommandNode>("doomed");
            // Four items are there already, so this one gets index 4 and answers to command 104.
            menu.AddNodeItem("doomed", 2800, doomed.get(), true, false, 0);
            // The node dies while the menu still lists it. The menu must drop that one binding, or
            // command 104 would reach a deleted node; item 1 keeps its own.
            doomed.reset();
            Assert(39, menu.GetItemNode(4) == nullptr && vekDBMenuDef::HandleMenuCommand(104) == 0 &&
                           menu.GetItemNode(1) == bound,
                   "An item whose node went away is bound to none");
            menu.Clear();
            Assert(37, menu.GetCount() == 0 && menu.GetItemNode(1) == nullptr, "Clear unbinds every item");
        }
        Assert(38, vekDBMenuDef::GetCurrentMenu() == nullptr && bound->GetLabel().CompareWithCase("b"),
               "A destroyed menu leaves its nodes alive and is no longer current");
        // The result is not checked: the point is that routing a command after the menu's
        // destruction does not touch the dead menu.
        vekDBMenuDef::HandleMenuCommand(101);
    }

    void ClonesAndBoxes()
    {
        vekTree root("root", vekDBTYPE_UNKNOWN, 1);
        vekTree* item = root.AddPathValue("/item", "v", 0, vekDBTYPE_ARC);
        item->AddPath("/sub", 0, vekDBTYPE_UNKNOWN);
        // A child of a type that walks leave out. It is the reason the clone has one child and
        // GetChildPaths finds one path, although item has two children.
        item->AddChild(new vekTree("hidden type", vekDBTYPE_SCENETRANSFORM, 1));
        item->SetFlags(vekDBSTATE_SELECTABLE, true);
        // The clone has no parent to delete it, so the caller takes it over.
        std::unique_ptr<vekTree> clone(vekTree::CloneTree(item));
        Assert(40, clone->GetLabel().CompareWithCase("item") && clone->GetTreeData()->GetValue().CompareWithCase("v") &&
                       clone->GetMask() == vekDBTYPE_ARC && clone->GetFlags() == 8 &&
                       clone->GetChildren().GetCount() == 1,
               "A clone copies the data and the walked children, not the flags");
        vekTree other("other", vekDBTYPE_UNKNOWN, 1);
        vekTree* dropped = nullptr;
        // AcceptDrop answers 0 when it adds the node and 1 when it refuses. The original stays
        // below root, where the path check at the end still finds it.
        Assert(41, other.AcceptDrop(item, &dropped) == 0 && dropped != nullptr && dropped->GetParent() == &other,
               "A drop adds a clone");
        Assert(42, other.AcceptDrop(item, nullptr) == 1 && other.GetChildren().GetCount() == 1,
               "A second drop of the same label is refused");
        vekTree boxes("boxes", vekDBTYPE_UNKNOWN, 1);
        // The halves 1, 5, 50 and 70 all differ, so the size of the resulting box tells which
        // nodes were counted.
        boxes.AddChild(new BoxNode("small", 1));
        vekTree* hidden = boxes.AddChild(new BoxNode("big", 5));
        hidden->AddChild(new BoxNode("huge under big", 50));
        boxes.AddChild(new vekTree("scene", vekDBTYPE_SCENETRANSFORM, 1))->AddChild(new BoxNode("not walked", 70));
        hidden->ToggleFlags(vekDBSTATE_VISIBLE);
        // Starts inside out, with min above max, so that the first box found replaces both
        // corners.
        vekCoordinate min(1e9, 1e9, 1e9);
        vekCoordinate max(-1e9, -1e9, -1e9);
        boxes.GetBoundingBox(min, max);
        Assert(44, min == vekCoordinate(-1, -1, 0) && max == vekCoordinate(1, 1, 1),
               "An invisible node hides its subtree, unwalked types are left out");
        hidden->ToggleFlags(vekDBSTATE_VISIBLE);
        // The corners are not reset, so this call widens the first result. "huge under big" brings
        // it to 50; a box of 70 would mean that the scene node had been walked.
        boxes.GetBoundingBox(min, max);
        Assert(45, min == vekCoordinate(-50, -50, 0) && max == vekCoordinate(50, 50, 50), "A visible subtree counts whole");
        vekStringArray paths;
        Assert(43, item->GetChildPaths(paths) == 1 && paths.GetString(0).CompareWithCase("root/item/sub"),
               "Child paths leave out unwalked types");
    }

    void DumpLines()
    {
        vekUTestScratchFolder scratch("vekTreeSelectionTest");
        const vekString path = scratch / "dump.txt";
        vekTree root("root", vekDBTYPE_UNKNOWN, 1);
        vekTree* child = root.AddPathValue("/child", "7", 0, vekDBTYPE_UNKNOWN);
        // A pointer above 4 GiB shows whether all of it is written.
        void* high = reinterpret_cast<void*>(static_cast<uintptr_t>(0x123456789abcULL));
        child->GetTreeData()->SetUserData(high);
        {
            // The block ends the file's life before the text is read back.
            vekFile file(path, 'w');
            root.Dump(file, "P");
        }
        const std::string text = ReadWhole(path);
        // A node with a value gets "=7" after its path, one without gets no equals sign. The third
        // field is the user data in hexadecimal, 0 when none is set, and each line ends in \r\n.
        const std::string expected = "P/root,0,0,0\r\nP/root/child=7,4,123456789abc,0\r\n";
        Assert(50, text == expected, vekString("Dump wrote:\n") + text.c_str());
    }
};

VEK_REGISTER_UTEST(vekTreeSelectionTest);
