// Who owns which node: moving a node between parents, cycles refused, detach-only nodes,
// replaced node data, lists that are not children lists, bad indexes, deep trees, the
// events a deleted tree sends and lists that grow past each step of their storage.

#include "vekCallbackInfo.h"
#include "vekDBTypeTable.h"
#include "vekTree.h"
#include "vekTreeCO.h"
#include "vekTreeData.h"
#include "vekTreeIT.h"
#include "vekUTest.h"

#include <memory>
#include <vector>

namespace
{
// Raised and lowered only by CountedTree, so a plain vekTree built in these tests leaves it
// unchanged.
int s_liveNodes = 0;
int s_liveData = 0;

// Node data that counts itself in and out, so a test can tell data that died with its node from
// data that was kept by another owner. Its type is vekDBTYPE_UNKNOWN, which DeepTrees relies on
// when it collects every node by type.
class CountedData : public vekTreeData
{
public:
    explicit CountedData(const char* label) : vekTreeData(label, vekDBTYPE_UNKNOWN) { ++s_liveData; }
    ~CountedData() override { --s_liveData; }
};

class CountedTree : public vekTree
{
public:
    // The base takes a raw pointer, so release() gives up the unique_ptr's claim and the new node
    // owns the data. Each CountedTree therefore raises both counters by one.
    explicit CountedTree(const char* label) : vekTree(std::make_unique<CountedData>(label).release(), 1) { ++s_liveNodes; }
    ~CountedTree() override { --s_liveNodes; }
};

// Kept at file scope because RecordCode is a plain function and has no access to the test object.
std::vector<int> s_treeOwnershipCodes;
int32_t RecordCode(vekCallbackInfo& info)
{
    s_treeOwnershipCodes.push_back(info.GetId());
    return 0;
}
} // namespace

// The test methods share the two live counters and compare them with absolute numbers, so each
// method must leave both at zero before the next one runs. A leak in one method shows up as wrong
// counts in those after it.
class vekTreeOwnershipTest : public vekUTest
{
public:
    bool Run() override
    {
        MovingNodes();
        DetachOnly();
        ReplacedData();
        ForeignLists();
        DeepTrees();
        DeletionEvents();
        GrowingLists();
        // Runs last, when the locals of every test method are gone, so anything still counted here
        // has no owner left.
        Assert(100, s_liveNodes == 0 && s_liveData == 0, "Nodes or node data were leaked");
        return HasPassed();
    }

private:
    void MovingNodes()
    {
        auto first = std::make_unique<CountedTree>("first");
        auto second = std::make_unique<CountedTree>("second");
        // The tree owns the new node from here on; child is only a way to reach it and is valid
        // until the tree deletes it.
        vekTree* child = first->AddChild(new CountedTree("child"));
        // Adding a node that already has a parent is a move: AddChild unlinks it from first before
        // listing it under second.
        Assert(1, second->AddChild(child) == child, "Moving a node to another parent should succeed");
        Assert(2, child->GetParent() == second.get() && first->GetChildren().GetCount() == 0 &&
                      second->GetChildren().GetCount() == 1,
               "A node added to a new parent must leave its old parent's children");
        second->AddChild(child);
        Assert(3, second->GetChildren().GetCount() == 1, "Adding a child twice must not list it twice");
        first.reset();
        // Three nodes were alive. Only first goes, which leaves second and child.
        Assert(4, s_liveNodes == 2, "Deleting the old parent must not delete the moved node");
        vekTree* grandchild = child->AddChild(new CountedTree("grandchild"));
        // The chain is now second, child, grandchild. Hanging second below grandchild would close
        // a ring with no root, so the call answers null and second stays a root.
        Assert(5, grandchild->AddChild(second.get()) == nullptr && second->GetParent() == nullptr,
               "Adding an ancestor below its descendant must be refused");
        Assert(6, child->AddChild(child) == nullptr && child->GetChildren().GetCount() == 1,
               "A node cannot be its own child");
        Assert(7, child->AddChild(nullptr) == nullptr, "A null child is ignored");
        // std::move is only a cast, so the pointer empties only if AddChild takes the node. The
        // refusal must leave second filled, since it is the sole owner of the three nodes. The
        // operands of && run left to right, so second is looked at after the call.
        Assert(9, grandchild->AddChild(std::move(second)) == nullptr && second != nullptr && s_liveNodes == 3,
               "A refused node handed over by its owner must stay with the owner's pointer");
        auto adopted = std::make_unique<CountedTree>("adopted");
        Assert(13, grandchild->AddChild(std::move(adopted)) != nullptr && adopted == nullptr && s_liveNodes == 4,
               "An added node handed over by its owner must belong to the tree");
        // second is the root of a single chain of four nodes by now, with adopted at its end, so
        // this one deletion must bring both counters to zero.
        second.reset();
        Assert(8, s_liveNodes == 0 && s_liveData == 0, "Deleting a root deletes its subtree and node data");
    }

    // A node that only detaches still unlinks and deletes its children; its node data is
    // left to its owner.
    void DetachOnly()
    {
        auto root = std::make_unique<CountedTree>("root");
        auto data = std::make_unique<CountedData>("kept");
        // A plain vekTree, so s_liveNodes does not count it. It uses the data that the unique_ptr
        // above still owns, which is why it must be flagged detach-only before it is deleted.
        vekTree* detaching = root->AddChild(new vekTree(data.get(), 1));
        // AddChild returns the added node, so the second call puts a1 below a and not beside it.
        detaching->AddChild(new CountedTree("a"))->AddChild(new CountedTree("a1"));
        detaching->AddChild(new CountedTree("b"));
        detaching->SetFlags(vekDBSTATE_DETACH_ONLY, true);
        // Four at this point: root, a, a1 and b. Deleting the detaching node takes the last three
        // and leaves root.
        const int before = s_liveNodes;
        delete detaching;
        Assert(10, root->GetChildren().GetCount() == 0, "A detach-only node must leave its parent");
        Assert(11, s_liveNodes == before - 3, "The children of a detach-only node must go with it, once each");
        // The two that remain are root's own data and "kept"; the data of a, a1 and b went with
        // their nodes.
        Assert(12, s_liveData == 2, "The node data of a detach-only node belongs to someone else");
        root.reset();
    }

    void ReplacedData()
    {
        vekTree node(std::make_unique<CountedData>("old").release(), 1);
        std::unique_ptr<vekTreeData> old = node.SetTreeData(std::make_unique<CountedData>("new").release());
        Assert(20, old && old->GetLabel().CompareWithCase("old") && node.GetLabel().CompareWithCase("new"),
               "SetTreeData must hand the replaced node data back");
        old.reset();
        Assert(21, s_liveData == 1, "The handed-back node data is the caller's to delete");
        // The node still uses this data. If it came back in a unique_ptr, the temporary would
        // delete it at the end of the statement and the node would be left with a dangling
        // pointer.
        Assert(22, !node.SetTreeData(node.GetTreeData()), "Setting the same node data again hands nothing back");
        // Holding the result keeps "new" alive, so the count of 1 below shows that the node gave
        // the data up without deleting it.
        std::unique_ptr<vekTreeData> discarded = node.SetTreeData(nullptr);
        Assert(23, s_liveData == 1 && node.GetLabel().IsEmpty() && node.FindByPath("x") == nullptr,
               "A node without data answers as an unlabelled node");
    }

    // Lists that are not a parent's children: detaching and clearing end, nothing is
    // deleted twice, bad indexes answer null.
    void ForeignLists()
    {
        auto root = std::make_unique<CountedTree>("root");
        // The argument 1 makes a list of references, which does not delete its entries; 0, used
        // for owned below, makes a list that does.
        vekTreeCO refs(1);
        std::vector<std::unique_ptr<vekTree>> detached;
        for (const char* label : {"a", "b", "c"})
        {
            // These nodes are owned by the vector and are children of root at the same time, so
            // they have to leave root before either owner deletes them.
            detached.emplace_back(new CountedTree(label));
            refs.Add(root->AddChild(detached.back().get()));
        }
        // A null entry among the nodes: DetachAll has to drop it as well and still come to an end.
        refs.AddNull();
        refs.DetachAll(true);
        Assert(30, refs.GetCount() == 0 && root->GetChildren().GetCount() == 0,
               "DetachAll(true) on a list of references must end with both lists empty");
        // Root and the three nodes in the vector.
        Assert(31, s_liveNodes == 4, "Detaching deletes nothing");
        detached.clear();
        vekTreeCO owned(0);
        std::vector<vekTree*> loose;
        for (int i = 0; i < 3; ++i)
        {
            loose.push_back(new CountedTree("loose"));
            owned.Add(loose.back());
        }
        root->AddChild(loose[1]); // also a child of root: it must be deleted once only
        // Deleting loose[1] also removes it from root's children. Were it left there, root would
        // delete it a second time at the end of the method.
        owned.Clear(false);
        Assert(32, owned.GetCount() == 0 && owned.GetMaxSize() == 0, "Clear(false) must end with an empty list");
        Assert(33, root->GetChildren().GetCount() == 0, "A deleted node must leave its parent");
        Assert(34, s_liveNodes == 1, "Clear(false) deletes each owned node once");
        vekTreeCO refs2(1);
        for (int i = 0; i < 3; ++i)
            refs2.Add(new CountedTree("ref"));
        std::vector<std::unique_ptr<vekTree>> keep;
        // The nodes had no owner while only refs2 listed them. Taking them over before Clear
        // matters, because Clear drops the only pointers to them.
        for (int i = 0; i < 3; ++i)
            keep.emplace_back(refs2.GetAt(i));
        refs2.Clear(false);
        Assert(35, s_liveNodes == 4, "A list of references deletes nothing");
        keep.clear();
        // Both lists are empty here, so index 0 is already one past the end, just as 5 is.
        Assert(36, refs2.GetAt(-1) == nullptr && refs2.GetAt(0) == nullptr && root->GetChildren().GetAt(5) == nullptr,
               "Indexes outside a list must answer null");
        vekTreeIT it(&refs2, vekDBTYPE_ALL, 2);
        Assert(37, !it.Next() && it.GetCurrent() == nullptr && it.GetAt(3) == nullptr,
               "A walk over an empty list has no nodes");
        vekTreeCO grow(1);
        // Expand raises only the capacity: the count stays 0 while the room goes from 32 to 64.
        grow.Expand();
        Assert(38, grow.GetMaxSize() == 32, "The first growth makes room for 32");
        grow.Expand();
        Assert(39, grow.GetMaxSize() == 64, "Growth doubles the room");
        Assert(40, !grow.Remove(root.get()) && grow.GetCount() == 0, "Removing an absent node changes nothing");
        root.reset();
    }

    // Trees far deeper than the call stack could follow are built, walked and deleted.
    void DeepTrees()
    {
        constexpr int depth = 100000;
        auto root = std::make_unique<CountedTree>("root");
        // Moves down with every added node, so the result is a single chain and not a wide level.
        vekTree* node = root.get();
        for (int i = 0; i < depth; ++i)
            node = node->AddChild(new CountedTree("n"));
        int visited = 0;
        for (vekTreeIT it(root.get(), vekDBTYPE_ALL, 4); it.Next();)
            ++visited;
        // The walk starts with the root itself, so it visits 100001 nodes, while GetDepth counts
        // only the 100000 levels below the root.
        Assert(50, visited == depth + 1, "A walk must reach every level of a deep tree");
        Assert(51, root->GetDepth() == depth, "The depth of a deep tree");
        vekTreeCO found(1);
        // A list of references, so root remains the owner of the collected nodes.
        found.CollectOfType(root.get(), vekDBTYPE_UNKNOWN);
        Assert(52, found.GetCount() == depth + 1, "CollectOfType must reach every level");
        root.reset();
        Assert(53, s_liveNodes == 0 && s_liveData == 0, "Deleting a deep tree deletes every node");
    }

    void DeletionEvents()
    {
        // The callback is shared by all trees, so the earlier one is kept and put back at the end.
        const vekTreeEventCallback previous = vekTreeData::SetCallback(RecordCode, nullptr);
        auto root = std::make_unique<vekTree>("root", vekDBTYPE_UNKNOWN, 1);
        // Makes one node for each part of the path. With root that gives the four nodes expected
        // below; "quiet" is built with notify flag 0 and must add nothing.
        root->AddPath("/a/b/c", 0, vekDBTYPE_UNKNOWN);
        root->AddChild(new vekTree("quiet", vekDBTYPE_UNKNOWN, 0));
        // Drops whatever was recorded while the tree was built, so only events of the deletion are
        // counted.
        s_treeOwnershipCodes.clear();
        root.reset();
        int destroyed = 0;
        for (int code : s_treeOwnershipCodes)
            destroyed += code == vekTREE_DESTROYED ? 1 : 0;
        Assert(60, destroyed == 4, "Every node that notifies announces its destruction once");
        vekTreeData::SetCallback(previous, nullptr);
    }

    // A list's storage grows in steps below the capacity it reports: at each size around a
    // step every entry stays in its place, and the capacity grows as before.
    void GrowingLists()
    {
        // One size to build and the capacity the list must report at that size.
        struct Case
        {
            int count;
            int maxSize;
        };
        // The sizes come in pairs on both sides of a power of two, such as 16 and 17. The reported
        // capacity moves only past 32: 33 entries give 64, 65 give 128 and 130 give 256.
        const Case cases[] = {{1, 32}, {4, 32}, {5, 32}, {8, 32}, {9, 32}, {16, 32}, {17, 32},
                              {32, 32}, {33, 64}, {64, 64}, {65, 128}, {130, 256}};
        for (const Case& c : cases)
        {
            auto root = std::make_unique<CountedTree>("root");
            std::vector<vekTree*> added;
            for (int i = 0; i < c.count; ++i)
                added.push_back(root->AddChild(new CountedTree("n")));
            // A reference to the live list, so the checks after RemoveChild see the changed list.
            const vekTreeCO& children = root->GetChildren();
            bool inPlace = children.GetCount() == c.count;
            for (int i = 0; i < c.count; ++i)
                inPlace = inPlace && children.GetAt(i) == added[static_cast<size_t>(i)] && added[i]->GetParent() == root.get();
            Assert(70, inPlace, vekString("Every child must stay in its place at count ") + vekString(c.count));
            Assert(71, children.GetMaxSize() == c.maxSize,
                   vekString("The capacity at count ") + vekString(c.count) + " must be " + vekString(c.maxSize));
            // RemoveChild only unlinks the node. It then belongs to the caller, hence the delete
            // that follows.
            root->RemoveChild(added.front());
            delete added.front();
            inPlace = children.GetCount() == c.count - 1;
            // Entry i must now stand at i - 1. With a count of 1 the loop does not run and the
            // empty list is the whole check.
            for (int i = 1; i < c.count; ++i)
                inPlace = inPlace && children.GetAt(i - 1) == added[static_cast<size_t>(i)];
            Assert(72, inPlace, vekString("Removing the first child moves the others down at count ") + vekString(c.count));
            root.reset();
            Assert(73, s_liveNodes == 0 && s_liveData == 0, vekString("Deleting the list's owner deletes every child at count ") + vekString(c.count));
        }
        // Capacity raised by hand ahead of the entries: the storage still follows each entry.
        vekTreeCO refs(1);
        refs.Expand();
        refs.Expand();
        std::vector<std::unique_ptr<vekTree>> nodes;
        // Forty entries go past the first step of 32 but fit in the 64 set by hand, so the
        // capacity must not change.
        for (int i = 0; i < 40; ++i)
        {
            nodes.push_back(std::make_unique<vekTree>("n", vekDBTYPE_UNKNOWN, 0));
            refs.Add(nodes.back().get());
        }
        bool kept = refs.GetCount() == 40 && refs.GetMaxSize() == 64;
        for (int i = 0; i < 40; ++i)
            kept = kept && refs.GetAt(i) == nodes[static_cast<size_t>(i)].get();
        Assert(74, kept, "A list whose capacity was raised by hand keeps every entry it is given");
        // refs was declared before nodes and so is destroyed after them. Clearing it here leaves
        // it no pointers to deleted nodes.
        refs.Clear(false);
    }
};

VEK_REGISTER_UTEST(vekTreeOwnershipTest);
