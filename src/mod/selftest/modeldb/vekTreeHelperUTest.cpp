// The tree-building helper: value nodes, coordinate and vector branches, branches and
// sub-branches, reading and changing values by name, image and data-mask bits, which names a
// parent reaches, prepared nodes, properties, branch save state and edit modes; then the
// helper's memory of the last node when nodes go away, and labels that name several nodes.

#include "vekCoordinate.h"
#include "vekDBTypeTable.h"
#include "vekErrorMGR.h"
#include "vekProperty.h"
#include "vekTree.h"
#include "vekTreeData.h"
#include "vekTreeHelper.h"
#include "vekUTest.h"
#include "vekVector.h"

#include <array>
#include <memory>

namespace
{
// Builds small trees through vekTreeHelper and checks what it adds, reads back, changes, finds and
// refuses. Each test group makes its own root with MakeRoot and puts a helper on it, so no tree
// passes from one group to the next; what they share is the running check number in m_check.
// DoubleOf, MaskOf and ImageOf read a node that may be null and return a stand-out value in that
// case, so a failed add shows up as a failed check. The helper's settings (image, data mask, type,
// save state) are set before the adds they are meant to affect.
std::unique_ptr<vekTree> MakeRoot(const char* label)
{
    // release() gives up ownership at the call, so the data is no longer deleted from here.
    return std::make_unique<vekTree>(std::make_unique<vekTreeData>(label, vekDBTYPE_UNKNOWN).release(), 1);
}

// The value is preset to -99999, which no check expects, so both a null node and a read that
// leaves the variable untouched fail the comparison.
double DoubleOf(const vekTree* node)
{
    double value = -99999.0;
    if (node != nullptr)
        node->GetTreeDataConst()->GetDouble(value);
    return value;
}

// A null node gives all 32 bits set. A check that a bit is off, or that the mask is 0, therefore
// fails on null, but a check that a bit is on would pass, so it needs a null check or another
// failing check beside it.
uint32_t MaskOf(const vekTree* node)
{
    return node != nullptr ? node->GetTreeDataConst()->GetDataMask() : 0xFFFFFFFFu;
}

// Goes through the node's own GetImage(), while some groups read GetImageIndex() from the node's
// data instead. Null gives -99999, which matches none of the images used here.
int ImageOf(const vekTree* node)
{
    return node != nullptr ? node->GetImage() : -99999;
}
} // namespace

class vekTreeHelperUTest : public vekUTest
{
public:
    // The groups don't depend on each other's trees, but their order fixes the check numbers,
    // because the counter runs on from group to group. The verdict is taken once, after the last
    // group.
    bool Run() override
    {
        ValueNodes();
        Branches();
        BranchLoop();
        ReadAndChange();
        BitsOfOneNode();
        Reach();
        PreparedNodes();
        Properties();
        BranchSaveState();
        EditModes();
        NodesThatGo();
        return HasPassed();
    }

private:
    // Number of the last check made, shared by all groups. It is raised before use, so the first
    // check is 1; some CheckExpectedAsserts calls draw their number from it too.
    int m_check = 0;

    // Numbers checks by order of execution, so a check put in the middle shifts the numbers of all
    // that follow. Find a failed check by its message rather than by a fixed number.
    bool Check(bool condition, const char* message) { return Assert(++m_check, condition, message); }

    // Adds one node of each kind and counts the root's children after each: four values, one
    // ready-made tree, one coordinate and one vector make 7. A coordinate or vector counts once,
    // because its three components hang below its own branch.
    void ValueNodes()
    {
        auto root = MakeRoot("TestTree");
        vekTreeHelper helper(root.get());
        helper.SetImageIndex(40);
        Check(helper.GetImageIndex() == 40, "Wrong tree type set");
        vekTree* n = helper.AddString("TestString", "hello");
        Check(SameText(n->GetLabel(), "TestString"), "Wrong tree label returned");
        Check(SameText(n->GetTreeData()->GetValue(), "hello"), "Wrong tree value returned");
        Check(root->GetChildren().GetCount() == 1, "Expected root to have 1 child");
        n = helper.AddBool("TestBool", true);
        Check(SameText(n->GetLabel(), "TestBool"), "Wrong tree label returned");
        // Starts at the opposite of the stored value, so a read that does nothing is noticed. The
        // integer below starts at 0 against a stored 10 for the same reason.
        bool flag = false;
        n->GetTreeData()->GetBool(flag);
        Check(flag, "Wrong tree value returned");
        Check(root->GetChildren().GetCount() == 2, "Expected root to have 2 children");
        n = helper.AddDouble("TestDouble", 5.0);
        Check(SameText(n->GetLabel(), "TestDouble"), "Wrong tree label returned");
        Check(DoubleOf(n) == 5.0, "Wrong tree value returned");
        Check(root->GetChildren().GetCount() == 3, "Expected root to have 3 children");
        n = helper.AddInt("TestInt", 10);
        Check(SameText(n->GetLabel(), "TestInt"), "Wrong tree label returned");
        int number = 0;
        n->GetTreeData()->GetInt(number);
        Check(number == 10, "Wrong tree value returned");
        Check(root->GetChildren().GetCount() == 4, "Expected root to have 4 children");
        // Declared after root, so it is destroyed first and leaves its parent before root goes.
        // Keep that order: AddNode links this very object, as PreparedNodes checks.
        vekTree rootTree(std::make_unique<vekTreeData>("RootTree", vekDBTYPE_UNKNOWN).release(), 1);
        for (const char* path : {"/Branch1", "/Label2", "/Label3"})
            rootTree.AddPath(path, 0, vekDBTYPE_UNKNOWN);
        // The three children of rootTree come along below it, so the root's count rises by one,
        // from 4 to 5.
        helper.AddNode(&rootTree);
        Check(root->GetChildren().GetCount() == 5, "Expected root to have 5 children");
        // Takes effect on nodes added from here on. For the coordinate the bit must reach the
        // components X, Y and Z, which is what the last argument of CheckComponents asks for.
        helper.SetDataMaskBits(0x40);
        vekTree* b = helper.AddCoordinate("TestCoordinate", vekCoordinate(0, 1.5, 8.3));
        Check(root->GetChildren().GetCount() == 6, "Expected root to have 6 children");
        // No save state has been set on this helper, so it still has the starting state 0, under
        // which added coordinate and vector branches carry NOSAVE. BranchSaveState covers the
        // other state.
        Check((b->GetFlags() & vekDBSTATE_NOSAVE) != 0, "Expected NoSave state in mask");
        Check(b->GetTreeData()->GetImageIndex() == 24, "Expected type to be link");
        Check(b->GetChildren().GetCount() == 3, "Expected coordinate branch to have 3 children");
        CheckComponents(b, {"X", "Y", "Z"}, {0.0, 1.5, 8.3}, true);
        // The new value replaces the old one: 0 must take away 0x40 again, or the vector's
        // components below would still count as editable.
        helper.SetDataMaskBits(0);
        // The length of this vector is about 1.28, not 1, and the components must still come back
        // as given: 1, 0 and 0.8.
        b = helper.AddVector("TestingVector", vekVector(1, 0, 0.8, false));
        Check(root->GetChildren().GetCount() == 7, "Expected root to have 7 children");
        Check((b->GetFlags() & vekDBSTATE_NOSAVE) != 0, "Expected NoSave state in mask");
        Check(b->GetTreeData()->GetImageIndex() == 24, "Expected type to be link");
        Check(b->GetChildren().GetCount() == 3, "Expected coordinate branch to have 3 children");
        CheckComponents(b, {"I", "J", "K"}, {1.0, 0.0, 0.8}, false);
    }

    // The three value children of a coordinate or vector branch, and whether they are editable.
    void CheckComponents(const vekTree* branch, const std::array<const char*, 3>& names,
                         const std::array<double, 3>& values, bool editable)
    {
        for (int i = 0; i < 3; ++i)
        {
            const vekTree* component = branch->FindByPath(names[i]);
            // The comparison is exact, without tolerance, so 8.3 must come back as the very same
            // double.
            Check(DoubleOf(component) == values[i], vekString("Component read back wrong: ") + names[i]);
            // The null check has to be part of the condition: MaskOf gives all bits for null, so a
            // missing component would otherwise pass as editable.
            Check(component != nullptr && ((MaskOf(component) & 0x40) != 0) == editable,
                  vekString(names[i]) + (editable ? " should be editable" : " should not be editable"));
        }
    }

    // Parents are named by label alone. MyTreeSubBranch lies two levels below the root, yet
    // AddString reaches it without a path.
    void Branches()
    {
        auto root = MakeRoot("TestTree2");
        vekTreeHelper helper(root.get());
        vekTree* b = helper.AddBranch("MyTreeBranch", 24, 0x800);
        Check(b->GetTreeData()->GetImageIndex() == 24, "Incorrect tree type returned");
        helper.AddBranch("MyTreeSubBranch", "MyTreeBranch", 24, 0x800);
        vekTree* s = helper.AddString("TestString", "abcdef", "MyTreeSubBranch");
        Check(s != nullptr && SameText(s->GetParent()->GetLabel(), "MyTreeSubBranch"), "Wrong parent branch");
        // Naming the root's own label as parent is refused: the call returns null, raises one
        // assertion and leaves the root with its single child. The expectation must be announced
        // before the call that raises it.
        SetExpectedAsserts(1);
        vekTree* r = helper.AddBranch("MyTreeSubBranch2", "TestTree2", 24, 0x800);
        CheckExpectedAsserts(2);
        Check(r == nullptr && root->GetChildren().GetCount() == 1, "Tree should be null");
    }

    // Fills a branch with values, then nests four branches below a sub-branch, each named as
    // parent right after it is made.
    void BranchLoop()
    {
        auto root = MakeRoot("TestTree3");
        vekTreeHelper helper(root.get());
        helper.SetImageIndex(40);
        vekTree* b = helper.AddBranch("TestBranch", 24, 0x800);
        Check(SameText(b->GetParent()->GetLabel(), "TestTree3"), "Expected branch parent to be root");
        helper.AddInt("A", 1, "TestBranch");
        helper.AddInt("B", 2, "TestBranch");
        helper.AddInt("C", 3, "TestBranch");
        Check(b->GetChildren().GetCount() == 3, "Expected 3 children in branch");
        vekTree* s = helper.AddBranch("TestSubBranch", "TestBranch", 24, 0x800);
        Check(s != nullptr && SameText(s->GetParent()->GetLabel(), "TestBranch"), "Incorrect parent branch for sub branch");
        vekTree* p = nullptr;
        // Each pass adds a branch below TestSubBranch and then two values below that branch. For i
        // = 2 the branch is Test2, with Value1 = 3 and Value2 = 4.
        for (int i = 0; i < 4; ++i)
        {
            // The label must differ in each pass, since the AddDouble calls find their parent by
            // it.
            vekString name;
            name.Format("Test%d", i);
            vekTree* n = helper.AddBranch(name, "TestSubBranch", 24, 0x800);
            helper.AddDouble("Value1", i + 1, name);
            helper.AddDouble("Value2", i + 2, name);
            // Kept beyond the loop for the last check: after the final pass it is the parent of
            // Test3. It becomes null if that branch could not be added, and the check then fails.
            p = n != nullptr ? n->GetParent() : nullptr;
            // Value1 and Value2 occur in all four branches. A count of 2 in each shows that the
            // values went to the branch named and did not pile up in the first one.
            Check(n != nullptr && n->GetChildren().GetCount() == 2, "Expected tree count to be 2");
        }
        Check(p != nullptr && p->GetChildren().GetCount() == 4, "Expected 4 children on sub branch");
    }

    // Takes every kind of value through add, read, change and read again, first directly below the
    // root and then, for a string and a coordinate, below a named branch.
    void ReadAndChange()
    {
        auto root = MakeRoot("TestTree4");
        vekTreeHelper helper(root.get());
        helper.SetImageIndex(40);
        Check(helper.GetImageIndex() == 40, "Wrong tree type set");
        const vekCoordinate c1(0.5, 10.1, 66.7);
        const vekVector u1(0, 1.02, 0.54, false);
        helper.AddString("TestString", "hello");
        helper.AddBool("TestBool", true);
        helper.AddInt("TestInt", 15);
        helper.AddDouble("TestDouble", 10.5);
        helper.AddCoordinate("TestCoordinate", c1);
        helper.AddVector("TestVector", u1);
        Check(helper.GetString("TestString").CompareWithCase("hello"), "Wrong string value returned");
        Check(helper.GetBool("TestBool", true), "Wrong bool value returned");
        // The second argument is the default for a value that can't be read. It differs from the
        // stored 15, so a missing node can't pass for a right one.
        Check(helper.GetInt("TestInt", 0) == 15, "Wrong int value returned");
        Check(helper.GetDouble("TestDouble", 0.0) == 10.5, "Wrong double value returned");
        Check(helper.GetCoordinate("TestCoordinate") == c1, "Wrong coordinate value returned");
        Check(helper.GetVector("TestVector") == u1, "Wrong vector value returned");
        // Differs from c1 in all three components, so a SetCoordinate that left one of them
        // unchanged would be caught.
        const vekCoordinate c2(5.3, 2.8, 75.9);
        const vekVector u2(0, 0, 1, false);
        helper.SetString("TestString", "world");
        helper.SetBool("TestBool", false);
        helper.SetInt("TestInt", 20);
        helper.SetDouble("TestDouble", 5.0);
        helper.SetCoordinate("TestCoordinate", c2);
        helper.SetVector("TestVector", u2);
        Check(helper.GetString("TestString").CompareWithCase("world"), "String value not changed after update");
        // The default is true while false is expected, so this passes when the node is found and
        // really was changed.
        Check(!helper.GetBool("TestBool", true), "Bool value not changed after update");
        Check(helper.GetInt("TestInt", 0) == 20, "Int value not changed after update");
        Check(helper.GetDouble("TestDouble", 0.0) == 5.0, "Double value not changed after update");
        Check(helper.GetCoordinate("TestCoordinate") == c2, "Coordinate value not changed after update");
        Check(helper.GetVector("TestVector") == u2, "Vector value not changed after update");
        helper.AddBranch("NewBranch", 24, 0x800);
        helper.AddString("NewString", "test string", "NewBranch");
        // The coordinate is a branch of its own inside NewBranch, so reading and setting it has to
        // go down one level more than for the string.
        helper.AddCoordinate("NewCoordinate", c2, "NewBranch");
        Check(helper.GetString("NewString", "NewBranch").CompareWithCase("test string"), "Wrong string value returned");
        Check(helper.GetCoordinate("NewCoordinate", "NewBranch") == c2, "Wrong coordinate value returned");
        const vekCoordinate c3(2.3, 4.5, 16.2);
        helper.SetString("NewString", "updated test string", "NewBranch");
        helper.SetCoordinate("NewCoordinate", c3, "NewBranch");
        Check(helper.GetString("NewString", "NewBranch").CompareWithCase("updated test string"), "Wrong string value returned");
        Check(helper.GetCoordinate("NewCoordinate", "NewBranch") == c3, "Wrong coordinate value returned");
    }

    // Settings on the helper shape a node when it is added; the SetChild calls change one that is
    // already there. The pointer n is kept throughout to show that the changes reach the same
    // node.
    void BitsOfOneNode()
    {
        auto root = MakeRoot("TestTree5");
        vekTreeHelper helper(root.get());
        helper.SetImageIndex(40);
        helper.SetDataMaskBits(0x40);
        vekTree* n = helper.AddString("StringLabel", "StringValue");
        Check(ImageOf(n) == 40, "Wrong tree bitmap flag set");
        Check((MaskOf(n) & 0x40) != 0, "Wrong data mask set");
        helper.SetChildImage("StringLabel", 48);
        Check(ImageOf(n) == 48, "Wrong tree bitmap flag set after update made");
        helper.SetChildDataMaskBits("StringLabel", 0x40, false);
        // Turning off 0x40 must leave the other bits alone. The string bit in the same mask tells
        // what kind of value the node holds and has to survive.
        Check((MaskOf(n) & 0x40) == 0 && (MaskOf(n) & vekTREEDATA_STRING) != 0, "Data mask not turned off");
        // The same pointer is expected, so the two updates changed the node in place and did not
        // put a new one in its stead.
        Check(helper.FindChild("StringLabel") == n, "Wrong tree returned");
    }

    // HasChild looks at the direct children of the given parent, or of the root when none is
    // given, and does not go deeper.
    void Reach()
    {
        auto root = MakeRoot("TestTree6");
        vekTreeHelper helper(root.get());
        helper.SetImageIndex(40);
        Check(!helper.HasChild("StringLabel"), "Should not have found tree");
        helper.AddBranch("Branch", 24, 0x800);
        helper.AddBool("StringBool", true, "Branch");
        helper.AddInt("StringInt", 2, "Branch");
        helper.AddBranch("SubBranch", "Branch", 24, 0x800);
        // StringBool exists, but as a grandchild of the root. It is found once Branch is named as
        // the parent.
        Check(!helper.HasChild("StringBool"), "Should not have found tree");
        Check(helper.HasChild("StringBool", "Branch"), "Should have found tree");
        Check(helper.HasChild("StringInt", "Branch"), "Should have found tree");
        Check(helper.HasChild("Branch"), "Should have found tree");
        Check(!helper.HasChild("SubBranch"), "Should not have found tree");
        Check(helper.HasChild("SubBranch", "Branch"), "Should have found tree");
    }

    // AddNode links a finished node as it stands. The helper's settings are chosen to differ from
    // the node's, for example image 40 against 48, so any that were applied would show.
    void PreparedNodes()
    {
        auto root = MakeRoot("TestTree7");
        vekTreeHelper helper(root.get());
        helper.SetDataMaskBits(0x40);
        helper.SetNodeFlags(0x800);
        helper.SetTypeMask(vekDBTYPE_TREELINK);
        helper.SetImageIndex(40);
        // Like t2 below, this lives on the stack and is declared after root, so it is destroyed
        // before the tree it was linked into.
        vekTree t(std::make_unique<vekTreeData>("NewTree", vekDBTYPE_UNKNOWN).release(), 1);
        t.SetType(vekDBTYPE_PROPERTIES);
        t.SetFlags(1, true);
        t.SetImage(48);
        vekTree* r = helper.AddNode(&t);
        Check(r == &t && r->GetMask() == vekDBTYPE_PROPERTIES, "Wrong DBType returned");
        Check(ImageOf(r) == 48, "Wrong TreeType flag returned");
        Check((r->GetFlags() & 8) != 0, "Wrong StateMask returned");
        // The helper's data mask is 0x40, and the node's mask is still 0: the bit is not put on a
        // ready-made node.
        Check(MaskOf(r) == 0, "Wrong DataMask returned");
        vekTree t2(std::make_unique<vekTreeData>("NewTree2", vekDBTYPE_UNKNOWN).release(), 1);
        // This node gets no settings of its own. Its state is recorded before AddNode, so the
        // comparison doesn't rest on what the defaults happen to be.
        const vekMask typeBefore = t2.GetMask();
        const int imageBefore = ImageOf(&t2);
        const int flagsBefore = t2.GetFlags();
        const uint32_t maskBefore = MaskOf(&t2);
        r = helper.AddNode(&t2);
        Check(r == &t2 && r->GetMask() == typeBefore, "DBType should not have changed");
        SetExpectedAsserts(2);
        Check(ImageOf(r) == imageBefore, "TreeType flag should not have changed");
        CheckExpectedAsserts(++m_check);
        Check(r->GetFlags() == flagsBefore, "StateMask should not have changed");
        Check(MaskOf(r) == maskBefore, "DataMask should not have changed");
    }

    // Adds a property of each kind, then changes the four accepted ones and reads them back. Every
    // node takes its label from the property's name.
    void Properties()
    {
        auto root = MakeRoot("TestTree8");
        vekTreeHelper helper(root.get());
        vekProperty prop1("Prop1", "abcdef");
        vekProperty prop2("Prop2", 5);
        vekProperty prop3("Prop3", 7.5);
        vekProperty prop4("Prop4", false);
        // Has a name but no value and so no type. This one and the pointer property below are the
        // two that AddProperty must refuse.
        vekProperty prop5("Prop5");
        vekProperty prop6("Prop6", static_cast<void*>(nullptr));
        vekTree* n = helper.AddProperty(prop1);
        Check(n != nullptr && SameText(n->GetLabel(), "Prop1"), "Wrong tree name set");
        Check(n != nullptr && n->GetTreeData()->GetValue().CompareWithCase("abcdef"), "Wrong tree value set");
        // The type shows as one bit in the data mask: 4 for this string, 8 for the integer, 2 for
        // the double and 1 for the boolean.
        Check((MaskOf(n) & 4) != 0, "Wrong data type set");
        n = helper.AddProperty(prop2);
        Check(n != nullptr && SameText(n->GetLabel(), "Prop2"), "Wrong tree name set");
        Check((MaskOf(n) & 8) != 0, "Wrong data type set");
        int number = 0;
        Check(n != nullptr && n->GetTreeData()->GetInt(number) && number == 5, "Wrong tree value set");
        n = helper.AddProperty(prop3);
        Check(n != nullptr && SameText(n->GetLabel(), "Prop3"), "Wrong tree name set");
        Check((MaskOf(n) & 2) != 0, "Wrong data type set");
        Check(DoubleOf(n) == 7.5, "Wrong tree value set");
        n = helper.AddProperty(prop4);
        Check(n != nullptr && SameText(n->GetLabel(), "Prop4"), "Wrong tree name set");
        Check((MaskOf(n) & 1) != 0, "Wrong data type set");
        // Starts as true because the stored value is false; a read that left it alone would fail.
        bool flag = true;
        Check(n != nullptr && n->GetTreeData()->GetBool(flag) && !flag, "Wrong tree value set");
        // Covers both refused properties together, so two assertions are expected in all. The
        // count of 4 afterwards confirms that neither left a node behind.
        SetExpectedAsserts(2);
        Check(helper.AddProperty(prop5) == nullptr, "Should not have added empty type tree");
        n = helper.AddProperty(prop6);
        CheckExpectedAsserts(++m_check);
        Check(n == nullptr && root->GetChildren().GetCount() == 4, "Should not have added ptr type tree");
        prop1.SetString("ghijkl");
        prop2.SetInt(0);
        prop3.SetDouble(2.25);
        prop4.SetBool(true);
        for (const vekProperty* property : {&prop1, &prop2, &prop3, &prop4})
            helper.SetProperty(*property);
        for (const vekProperty* property : {&prop1, &prop2, &prop3, &prop4})
        {
            // Made anew in each pass, so a value from the property before can't hide a failed
            // read.
            vekProperty read;
            Check(helper.GetProperty(property->GetName(), read), "Failed to get property");
            Check(read.IsEqual(*property), vekString("Props should be identical: ") + property->GetName());
        }
        // Prop5 was refused above, so there is no such child. The read fails with one assertion
        // and leaves g5 as it was built, with an empty name and type 0.
        SetExpectedAsserts(1);
        vekProperty g5;
        Check(!helper.GetProperty("Prop5", g5), "A property that is no child should not be read");
        CheckExpectedAsserts(++m_check);
        Check(g5.GetName().IsEmpty(), "Wrong prop name set");
        Check(g5.GetType() == 0, "Wrong prop type set");
        // This form takes the name to look for from the property itself and fills in the value,
        // here the 2.25 set above.
        vekProperty byName("Prop3");
        Check(helper.GetProperty(byName) && byName.GetDouble() == 2.25, "A property read by its own name");
    }

    // The save state acts at the moment a coordinate or vector branch is added: 0 puts NOSAVE on
    // it, 1 leaves it off.
    void BranchSaveState()
    {
        auto root = MakeRoot("TestTree9");
        vekTreeHelper helper(root.get());
        helper.SetTypeMask(vekDBTYPE_TREELINK);
        Check(helper.GetBranchSaveState() == 0, "Init branch node save state should be NO_SAVE");
        helper.SetBranchSaveState(1);
        Check(helper.GetBranchSaveState() == 1, "Branch node save state not updated");
        vekTree* b = helper.AddCoordinate("CoordBranch", vekCoordinate(1, 2, 3));
        Check((b->GetFlags() & vekDBSTATE_NOSAVE) == 0, "Branch should not have vekDBSTATE_NOSAVE set");
        b = helper.AddVector("VectorBranch", vekVector(0, 0, 1, false));
        Check((b->GetFlags() & vekDBSTATE_NOSAVE) == 0, "Branch should not have vekDBSTATE_NOSAVE set");
        helper.SetBranchSaveState(0);
        Check(helper.GetBranchSaveState() == 0, "Branch node save state not updated");
        b = helper.AddCoordinate("CoordBranch2", vekCoordinate(4, 5, 6));
        Check((b->GetFlags() & vekDBSTATE_NOSAVE) != 0, "Branch should have vekDBSTATE_NOSAVE set");
        // The label VectorBranch is already taken. A second node is added all the same, which is
        // why the root has 4 children and not 3.
        b = helper.AddVector("VectorBranch", vekVector(0, 1, 0, false));
        Check((b->GetFlags() & vekDBSTATE_NOSAVE) != 0 && root->GetChildren().GetCount() == 4 && b->GetMask() == vekDBTYPE_TREELINK,
              "Branch should have vekDBSTATE_NOSAVE set");
    }

    // The edit mode belongs to a single child and starts at 0. EnumNode is the row that lies below
    // a branch, so its parent has to be named.
    void EditModes()
    {
        auto root = MakeRoot("TestTree10");
        vekTreeHelper helper(root.get());
        helper.SetTypeMask(vekDBTYPE_TREELINK);
        helper.AddBool("BoolNode", true);
        helper.AddInt("IntNode", 5);
        helper.AddDouble("DoubleNode", 10.0);
        helper.AddBranch("TreeBranch", 24, 0x800);
        helper.AddInt("EnumNode", 3, "TreeBranch");
        struct Row
        {
            const char* child;
            const char* parent;
        };
        const Row rows[] = {{"BoolNode", ""}, {"IntNode", ""}, {"DoubleNode", ""}, {"EnumNode", "TreeBranch"}};
        for (const Row& row : rows)
            Check(helper.GetChildEditMode(row.child, row.parent) == 0, "Expected edit type control");
        // All four modes are set before any is read again, so a call that disturbed another
        // child's mode would be noticed.
        for (const Row& row : rows)
            helper.SetChildEditMode(row.child, 1, row.parent);
        for (const Row& row : rows)
            Check(helper.GetChildEditMode(row.child, row.parent) == 1, "Expected combo type control");
    }

    // The remembered node goes away: the helper must not hand it out again. A label that
    // several nodes carry is reported; the first of them is taken.
    void NodesThatGo()
    {
        auto root = MakeRoot("TestTree11");
        vekTreeHelper helper(root.get());
        vekTree* branch = helper.AddBranch("Gone", 24, 0);
        helper.AddBranch("Deeper", "Gone", 24, 0);
        // Finding the nested branch first gives the helper a node to remember, which the delete
        // below then takes away along with its parent.
        Check(helper.FindNode("Deeper") != nullptr, "The nested branch is found by its label");
        // Takes Deeper with it and leaves the root. The pointer must not be used after this, so
        // the checks that follow go by label.
        delete branch;
        Check(helper.FindNode("Deeper") == nullptr && helper.FindNode("Gone") == nullptr,
              "Nodes that went away are never handed out again");
        vekTree* a = helper.AddBranch("A", 24, 0);
        vekTree* b = helper.AddBranch("B", 24, 0);
        // A was added before B, so its Leaf is the first of the two and the one that FindNode must
        // pick.
        vekTree* firstLeaf = a->AddPath("/Leaf", 0, vekDBTYPE_UNKNOWN);
        b->AddPath("/Leaf", 0, vekDBTYPE_UNKNOWN);
        a->AddPath("/Only", 0, vekDBTYPE_UNKNOWN);
        // The messages are kept outside the helper and may hold earlier ones. Without clearing
        // them here, the check for an empty list could fail for no reason of its own.
        vekErrorMGR::ClearErrors();
        Check(helper.FindNode("Only") != nullptr && vekErrorMGR::GetErrorMessages().IsEmpty(),
              "A label one node carries is not reported");
        vekErrorMGR::ClearErrors();
        // The lower-case label also shows that the search ignores case: "leaf" finds Leaf.
        Check(helper.FindNode("leaf") == firstLeaf && !vekErrorMGR::GetErrorMessages().IsEmpty(),
              "A label two nodes carry is reported, and the first is taken");
        // Moves the helper down to A. From then on an empty label means A itself, and a branch
        // added without a parent goes below A.
        helper.SetRoot(root.get(), "A");
        Check(helper.FindNode("") == a && helper.AddBranch("Sub", 24, 0)->GetParent() == a, "SetRoot with a path");
        // The path leads nowhere, so adds return null and GetInt gives its default 7. A does exist
        // below the real root, but the helper must not fall back to that root and find it.
        vekTreeHelper lost(root.get(), "Missing");
        Check(lost.AddString("x", "y") == nullptr && lost.AddBranch("x", 24, 0) == nullptr && lost.GetInt("x", 7) == 7 &&
                  !lost.HasChild("A"),
              "A helper on a missing node adds and finds nothing");
    }
};

VEK_REGISTER_UTEST(vekTreeHelperUTest);
