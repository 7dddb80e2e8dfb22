// Status-mask trees: leaves and shared branches made from paths, finding leaves by path,
// leaves following the bits of a status word, events only for changed bits, and the time
// to show a status word.

#include "vekBenchmark.h"
#include "vekCallbackInfo.h"
#include "vekStatusMaskTree.h"
#include "vekStringArray.h"
#include "vekTreeData.h"
#include "vekUTest.h"
#include "vekUTestProcessorTimer.h"

#include <memory>

namespace
{
int s_statusMaskTreeEvents = 0;
// Counts events of whatever kind and ignores their contents; the checks need only the number.
int32_t CountEvent(vekCallbackInfo&)
{
    ++s_statusMaskTreeEvents;
    return 0;
}

// Returns a reference, so the text for a missing node must be a static that outlives the call. A
// missing node then shows up as a failed text comparison instead of a null access.
const vekString& LabelOf(const vekTree* node)
{
    static const vekString s_none("<none>");
    return node != nullptr ? node->GetLabel() : s_none;
}

// Passes null on, so calls can be nested: Child(Child(root, 0), 0) answers null when the branch
// itself is missing.
const vekTree* Child(const vekTree* node, int index)
{
    return node != nullptr ? node->GetChildren().GetAt(index) : nullptr;
}

// A missing node reads as off, as does a node whose data leaves the value unwritten.
bool BoolOf(const vekTree* node)
{
    bool value = false;
    if (node != nullptr)
        node->GetTreeData()->GetBool(value);
    return value;
}
} // namespace

class vekStatusMaskTreeUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekStringArray paths;
        Fill(paths, {"/Leaf1"});
        {
            auto tree = std::make_unique<vekStatusMaskTree>("Test 1 Root", paths);
            AssertText(1, LabelOf(Child(tree.get(), 0)), "Leaf1", "Could not add single leaf");
        }
        Fill(paths, {"/Branch1/Leaf1"});
        {
            auto tree = std::make_unique<vekStatusMaskTree>("Test 2 Root", paths);
            AssertText(2, LabelOf(Child(Child(tree.get(), 0), 0)), "Leaf1", "Could not add single branch with single leaf");
        }
        Fill(paths, {"/Leaf1", "/Leaf2", "/Leaf3"});
        {
            auto tree = std::make_unique<vekStatusMaskTree>("Test 3 Root", paths);
            // Each comparison counts as 0 or 1, so the sum reaches 3 only when all three labels
            // stand in the order of their paths.
            const int held = (LabelOf(Child(tree.get(), 0)) == "Leaf1") + (LabelOf(Child(tree.get(), 1)) == "Leaf2") +
                             (LabelOf(Child(tree.get(), 2)) == "Leaf3");
            Assert(3, held == 3, "Could not add multiple leaves");
        }
        Fill(paths, {"/Branch1/Leaf1", "/Branch1/Leaf2", "/Branch1/Leaf3"});
        {
            auto tree = std::make_unique<vekStatusMaskTree>("Test 4 Root", paths);
            // The three paths share their first part, so one branch is expected to hold all three
            // leaves.
            const vekTree* branch = Child(tree.get(), 0);
            const int held = (LabelOf(branch) == "Branch1") + (LabelOf(Child(branch, 0)) == "Leaf1") +
                             (LabelOf(Child(branch, 1)) == "Leaf2") + (LabelOf(Child(branch, 2)) == "Leaf3");
            Assert(4, held == 4, "Could not add single branch with multiple leaves");
        }
        Fill(paths, {"/Branch1/Leaf1", "/Branch1/Leaf2", "/Branch2/Leaf1", "/Branch2/Leaf2"});
        {
            auto tree = std::make_unique<vekStatusMaskTree>("Test 5 Root", paths);
            const vekTree* b1 = Child(tree.get(), 0);
            const vekTree* b2 = Child(tree.get(), 1);
            const int held = (LabelOf(b1) == "Branch1") + (LabelOf(b2) == "Branch2") + (LabelOf(Child(b1, 0)) == "Leaf1") +
                             (LabelOf(Child(b1, 1)) == "Leaf2") + (LabelOf(Child(b2, 0)) == "Leaf1") +
                             (LabelOf(Child(b2, 1)) == "Leaf2");
            // The root count of 2 proves that a branch name used by two paths made one branch. The
            // leaf names repeat across branches and must stay separate leaves.
            Assert(5, held == 6 && tree->GetChildren().GetCount() == 2, "Could not add multiple branches with multiple leaves");
            vekTree* leaf = tree->AccessLeaf("/Branch2/Leaf1");
            Assert(6, leaf != nullptr, "Could not access leaf given path string");
            Assert(7, SameText(LabelOf(leaf), "Leaf1") && leaf == Child(b2, 0), "Incorrect leaf returned by AccessLeaf");
            // Bit value 1 in the data mask marks a boolean, the type a status leaf has to have for
            // its on and off state.
            Assert(8, leaf != nullptr && (leaf->GetTreeData()->GetDataMask() & 1) != 0, "Type of vekTreeData is not boolean");
            Assert(9, !BoolOf(leaf), "Initial data not false");
            Assert(10, tree->AccessLeaf("/Branch2/NotALeaf") == nullptr, "Accessing a missing leaf should return NULL");
            // Listed in the order of the paths, which is also the order of the status bits the
            // leaves follow.
            const vekTree* leaves[4] = {Child(b1, 0), Child(b1, 1), Child(b2, 0), Child(b2, 1)};
            vekMask m;
            // A mask with no bit set yet, so no leaf may be on.
            tree->SetStatusMask(m);
            Assert(11, !BoolOf(leaves[0]) && !BoolOf(leaves[1]) && !BoolOf(leaves[2]) && !BoolOf(leaves[3]),
                   "All leaves should be set to off");
            // Bits count from 1 while leaves count from 0: bit 3 drives the leaf at index 2,
            // "/Branch2/Leaf1".
            for (int bit = 1; bit <= 4; ++bit)
                m.SetBit(bit);
            tree->SetStatusMask(m);
            Assert(12, BoolOf(leaves[0]) && BoolOf(leaves[1]) && BoolOf(leaves[2]) && BoolOf(leaves[3]),
                   "All leaves should be set to on");
            // Bits 1 and 4 are already set and stay so, while 2 and 3 go off. The leaves must then
            // read on, off, off, on.
            m.SetBit(1);
            m.ClearBit(2);
            m.ClearBit(3);
            m.SetBit(4);
            tree->SetStatusMask(m);
            const int held13 = BoolOf(leaves[0]) + !BoolOf(leaves[1]) + !BoolOf(leaves[2]) + BoolOf(leaves[3]);
            Assert(13, held13 == 4, "Only the leaves of set bits should be on");

            // The callback is shared by all node data, not held by this tree, so the earlier one
            // is kept and put back once the events have been counted.
            const vekTreeEventCallback previous = vekTreeData::SetCallback(CountEvent, nullptr);
            s_statusMaskTreeEvents = 0;
            tree->SetStatusMask(m);
            Assert(16, s_statusMaskTreeEvents == 0, "The same status word again must send no event");
            // Two bits of the word change, 1 and 9, but only bit 1 has a leaf. One event is
            // therefore expected, and bit 9 must still be found in the stored word.
            m.ClearBit(1);
            m.SetBit(9); // a bit without a leaf
            tree->SetStatusMask(m);
            Assert(17, s_statusMaskTreeEvents == 1 && !BoolOf(leaves[0]) && tree->GetStatusMask().IsSet(9),
                   "One changed bit sends one event; bits without leaves are kept");
            vekTreeData::SetCallback(previous, nullptr);
            // With four names the valid leaf indexes are 0 to 3, so 4 and -1 lie just outside at
            // either end.
            Assert(18, tree->GetLeaf(4) == nullptr && tree->GetLeaf(-1) == nullptr && tree->GetBitCount() == 4,
                   "Leaves outside the names are null");
            // Deletes "/Branch1/Leaf2" behind the tree's back. The pointer kept for it in the
            // array above is dangling from here on, so the next check asks the tree for its leaves
            // again.
            delete tree->GetLeaf(1);
            // Bit 4 is still set at this point, so clearing the word makes the tree update a leaf
            // that lies beyond the deleted one.
            m.SetAll(false);
            tree->SetStatusMask(m);
            Assert(20, tree->GetLeaf(1) == nullptr && !BoolOf(tree->GetLeaf(0)) && tree->GetChildren().GetAt(0)->GetChildren().GetCount() == 1,
                   "A deleted leaf is forgotten; the other leaves still follow their bits");
        }

        vekStringArray bits;
        // Makes 100 paths, ten bits in each of ten categories. Category c, bit b lands at index (c
        // - 1) * 10 + b, so "/Category 3/Bit 7" has index 27 and follows bit 28.
        for (int c = 1; c <= 10; ++c)
            for (int b = 0; b <= 9; ++b)
            {
                vekString path;
                path.Format("/Category %d/Bit %d", c, b);
                bits.Add(path);
            }
        auto tree = std::make_unique<vekStatusMaskTree>("Test Status Bits", bits);
        vekMask m;
        m.SetBit(tree->GetBitCount());
        m.SetAll(true);
        // Starts as a copy of the full word and is then cleared, so going from one word to the
        // other changes all 100 leaves.
        vekMask cleared(m);
        cleared.SetAll(false);
        SetBenchmark(new vekBenchmark());
        // Processor time, best of five runs: a single run on a loaded machine measures the
        // machine. Every run of the first changes all bits (set, cleared, set, ...), ending set.
        int run = 0;
        const double changing = vekUTestProcessorTimer::Best(5, [&]() { tree->SetStatusMask(run++ % 2 == 0 ? m : cleared); });
        AssertFactoredTime(14, changing, 0.034, "Changing status bits");
        // The timed runs above ended with this same word in place, so no leaf changes here. The
        // limit is less than a tenth of the one for changing bits, which leaves little room for
        // touching each leaf again.
        const double unchanged = vekUTestProcessorTimer::Best(5, [&]() { tree->SetStatusMask(m); });
        AssertFactoredTime(15, unchanged, 0.003, "Updating unchanged status bits");
        // The first path added has index 0. The null test is needed because two failed lookups
        // would also compare equal.
        Assert(19, tree->GetLeaf(0) == tree->AccessLeaf("/Category 1/Bit 0") && tree->GetLeaf(0) != nullptr,
               "Access by index and string did not match");
        return HasPassed();
    }

private:
    static void Fill(vekStringArray& paths, std::initializer_list<const char*> names)
    {
        // Emptied first, so one array can serve each of the small trees in turn without keeping
        // earlier paths.
        paths.RemoveAll();
        for (const char* name : names)
            paths.Add(name);
    }
};

VEK_REGISTER_UTEST(vekStatusMaskTreeUTest);
