// Tree nodes: parent and child links, adding nodes by path, finding by path, the recursive
// iterator and the typed child accessors; then the walks of both iterator modes and paths.

#include "vekCoordinate.h"
#include "vekDBTypeTable.h"
#include "vekTree.h"
#include "vekTreeCO.h"
#include "vekTreeData.h"
#include "vekTreeIT.h"
#include "vekUTest.h"
#include "vekVector.h"

#include <memory>
#include <string>

// Checks tree nodes directly, without the helper: links between parent and child, paths, typed
// access to children and the iterator. RunTable mixes nodes from the stack with nodes made by
// AddPath, RunWalks compares whole walks with the expected row of labels, and RunPaths looks nodes
// up and reads their paths. Each builds its own trees, so they share no nodes. The check numbers
// are written out by hand, in a separate range for each group.
class vekTreeUTest : public vekUTest
{
public:
    // The ranges are 1 to 17, 20 to 26 and 30 to 36. Checks inside a table loop use one number for
    // all rows, so their message has to tell which row failed.
    bool Run() override
    {
        RunTable();
        RunWalks();
        RunPaths();
        return HasPassed();
    }

private:
    void RunTable()
    {
        // These three nodes live on the stack and get linked to each other, so the order of
        // declaration matters: root must come first to be destroyed last.
        vekTree root(std::make_unique<vekTreeData>("Test Root", vekDBTYPE_UNKNOWN).release(), 1);
        vekTree branch(std::make_unique<vekTreeData>("Test Branch", vekDBTYPE_UNKNOWN).release(), 1);
        vekTree branch2(std::make_unique<vekTreeData>("Test Branch2", vekDBTYPE_UNKNOWN).release(), 1);
        root.AddChild(&branch);
        branch.AddChild(&branch2);
        Assert(1, branch.GetParent() == &root, "Child added to Parent but GetParent() didn't match");
        Assert(2, root.GetChildren().GetAt(0)->GetParent() == &root, "Parent->Child->Parent != Parent");
        // AddPath makes every node that is missing on the way, here four of them, one below the
        // other.
        root.AddPath("/branch1/leaf1/leaf2/leaf3", 0, vekDBTYPE_UNKNOWN);
        vekTree* branch1 = root.FindByPath("branch1", false, false);
        vekTree* leaf1 = branch1 != nullptr ? branch1->FindByPath("leaf1", false, false) : nullptr;
        Assert(3, leaf1 != nullptr, "'Add from vekString' or 'Find' failed");
        AssertText(4, root.GetTreeData()->GetLabel(), "Test Root", "Label not set/retrieved correctly");
        {
            // Mode 4 goes down through all levels. A new iterator has no current node yet, so
            // Next() must come before GetCurrent().
            vekTreeIT it(&root, vekDBTYPE_ALL, 4);
            bool found = false;
            // found is tested first, so the iterator stops on the match. The path starts with the
            // root's label, hence a search for a part and not for the whole text.
            while (!found && it.Next())
                found = it.GetCurrent()->GetPath().ContainsSubString("/branch1/leaf1/leaf2/leaf3");
            Assert(5, found, "Could not find leaf with recursive iterator");
        }
        {
            vekTree tree("Test Tree", vekDBTYPE_UNKNOWN, 1);
            tree.AddPathValue("/Test String", "abcdef", 0, vekDBTYPE_UNKNOWN);
            AssertText(6, tree.GetChildString("Test String"), "abcdef", "Incorrect string returned");
            tree.AddPathValue("/Test String2", "", 0, vekDBTYPE_UNKNOWN);
            Assert(7, tree.GetChildString("Test String2").IsEmpty(), "Incorrect string returned");
            // A missing child and an empty value both read as empty text. The difference is the
            // assertion, which is expected for the missing one.
            SetExpectedAsserts(1);
            Assert(8, tree.GetChildString("Test String3").IsEmpty(), "Incorrect string returned");
            CheckExpectedAsserts(8);
            tree.SetChildString("Test String", "ghijkl");
            AssertText(9, tree.GetChildString("Test String"), "ghijkl", "Incorrect string returned");
            // A coordinate is no single value but a branch with the children X, Y and Z;
            // GetChildCoordinate puts it together from them. A vector works the same way with I, J
            // and K.
            vekTree* coord = tree.AddPath("/CoordBranch", 0, vekDBTYPE_UNKNOWN);
            coord->AddPathDouble("/X", 10.0, 40, vekDBTYPE_UNKNOWN);
            coord->AddPathDouble("/Y", 20.0, 40, vekDBTYPE_UNKNOWN);
            coord->AddPathDouble("/Z", 15.0, 40, vekDBTYPE_UNKNOWN);
            Assert(10, tree.GetChildCoordinate("CoordBranch") == vekCoordinate(10, 20, 15), "Incorrect coordinate returned");
            vekTree* vector = tree.AddPath("/VectorBranch", 0, vekDBTYPE_UNKNOWN);
            vector->AddPathDouble("/I", 1.0, 40, vekDBTYPE_UNKNOWN);
            vector->AddPathDouble("/J", 0.0, 40, vekDBTYPE_UNKNOWN);
            vector->AddPathDouble("/K", 0.0, 40, vekDBTYPE_UNKNOWN);
            Assert(11, tree.GetChildVector("VectorBranch") == vekVector(1, 0, 0), "Incorrect vector returned");

            tree.SetChildCoordinate("CoordBranch", vekCoordinate(-1.5, 2.25, 3));
            Assert(12, tree.GetChildCoordinate("CoordBranch") == vekCoordinate(-1.5, 2.25, 3),
                   "A coordinate set by path should read back");
            tree.SetChildVector("VectorBranch", vekVector(0, 0.6, 0.8));
            Assert(13, tree.GetChildVector("VectorBranch") == vekVector(0, 0.6, 0.8), "A vector set by path should read back");
            Assert(14, tree.GetChildCoordinate("Nowhere") == vekCoordinate(), "A missing branch reads as the origin");
            Assert(15, tree.GetChildInt("Missing", 17) == 17 && tree.GetChildDouble("Missing", 2.5) == 2.5 &&
                           tree.GetChildBool("Missing", true),
                   "Missing paths should give the defaults");
            // SetChildInt returns 1 when the path was found and 0 when not. The child set here
            // held text before and reads as 3 afterwards; && makes sure that the read comes after
            // the change.
            Assert(16, tree.SetChildInt("Missing", 3) == 0 && tree.SetChildInt("Test String", 3) == 1 &&
                           tree.GetChildInt("Test String", 0) == 3,
                   "SetChildInt should tell whether the path was found");
            // Changes the same node again, now to a boolean. The default in the check is false, so
            // the true must come from the node.
            tree.SetChildBool("Test String", true);
            Assert(17, tree.GetChildBool("Test String", false), "A boolean set by path should read back");
        }
        // The stack nodes go in reverse order; each leaves its parent, so root deletes only
        // the nodes AddPath made.
    }

    // Pre-order walks over every type, filters that reject the root, one-level walks.
    void RunWalks()
    {
        vekTree root("root", vekDBTYPE_UNKNOWN, 1);
        root.AddPath("/branch1/leaf1/leaf2/leaf3", 0, vekDBTYPE_UNKNOWN);
        root.AddPath("/second", 0, vekDBTYPE_ARC);
        root.AddPath("/third", 0, vekDBTYPE_UNKNOWN);
        // Added last, yet it comes before second in the full walk: AddPath finds the existing
        // branch1 and puts the new node below it.
        root.AddPath("/branch1/leaf1b", 0, vekDBTYPE_ARC);
        struct WalkRow
        {
            const vekMask* filter;
            int mode;
            const char* expected;
        };
        // In mode 4 a filter hides nodes but doesn't stop the descent: leaf1b is found although
        // its parent branch1 doesn't match. Mode 2 gives the direct children, without the root.
        const WalkRow rows[] = {
            {&vekDBTYPE_ALL, 4, "root branch1 leaf1 leaf2 leaf3 leaf1b second third"},
            {&vekDBTYPE_ARC, 4, "leaf1b second"},
            {&vekDBTYPE_ALL, 2, "branch1 second third"},
            {&vekDBTYPE_UNKNOWN, 2, "branch1 third"},
            {&vekDBTYPE_BOX, 4, ""},
        };
        for (const WalkRow& row : rows)
        {
            vekTreeIT it(&root, *row.filter, row.mode);
            std::string seen;
            // The tree has 8 nodes, so 100 steps are ample. The limit turns a walk that never ends
            // into a failed comparison. For the second row, seen grows from "leaf1b" to "leaf1b
            // second".
            for (int guard = 0; guard < 100 && it.Next(); ++guard)
                seen += (seen.empty() ? "" : " ") + std::string(it.GetCurrent()->GetLabel().GetString());
            vekString message;
            message.Format("Walk in mode %d should give \"%s\", gave \"%s\"", row.mode, row.expected, seen.c_str());
            Assert(20, seen == row.expected, message);
            it.Reset();
            // Walks in mode 2 are exempt from this check.
            Assert(21, it.GetCurrent() == nullptr || row.mode == 2, "A reset walk has no current node");
        }
        // The matching children are branch1 and third, with second of another type between them.
        // IsLast must therefore look past second when it stands on branch1.
        vekTreeIT level(&root, vekDBTYPE_UNKNOWN, 2);
        level.Next();
        Assert(22, !level.IsLast(), "branch1 is not the last unknown child");
        level.Next();
        Assert(23, level.IsLast() && level.GetCurrent()->GetLabel().CompareWithCase("third"),
               "third is the last unknown child");
        Assert(24, !level.Next() && level.GetCurrent() == nullptr, "A finished walk has no current node");

        vekTreeIT remover(&root, vekDBTYPE_ALL, 2);
        std::string removed;
        while (remover.Next())
        {
            // RemoveCurrent takes the node out of the tree and leaves it to the caller, so the
            // unique_ptr deletes it at the end of the pass. The iterator must still go on to the
            // next sibling.
            std::unique_ptr<vekTree> node(remover.RemoveCurrent());
            removed += node->GetLabel().GetString();
            Assert(25, node->GetParent() == nullptr, "A removed node has no parent");
        }
        // The labels are joined without blanks, so this text proves the order as well as that no
        // child was skipped.
        Assert(26, removed == "branch1secondthird" && root.GetChildren().GetCount() == 0,
               vekString("RemoveCurrent should take every child in turn, took ") + removed.c_str());
    }

    void RunPaths()
    {
        vekTree root("Test Root", vekDBTYPE_UNKNOWN, 1);
        // AddPath returns the last node of the path, not the first one it made.
        vekTree* leaf = root.AddPath("/branch1/leaf1", 16, vekDBTYPE_ARC);
        struct FindRow
        {
            const char* path;
            bool strip;
            const vekTree* expected;
        };
        vekTree* branch1 = root.FindByPath("branch1");
        // Case and surplus slashes don't matter, but a label must match in full: "branch" doesn't
        // find branch1. With strip set, the root's own label may lead the path; without it, the
        // same path finds nothing.
        const FindRow rows[] = {
            {"branch1", false, branch1},         {"/branch1", false, branch1},  {"BRANCH1", false, branch1},
            {"branch", false, nullptr},           {"branch1/leaf1", false, leaf}, {"//branch1//leaf1", false, leaf},
            {"branch1/leaf1/", false, leaf},      {"Test Root/branch1/leaf1", true, leaf},
            {"Test Root/branch1/leaf1", false, nullptr}, {"branch1/leaf2", false, nullptr},
        };
        for (const FindRow& row : rows)
            Assert(30, root.FindByPath(row.path, false, row.strip) == row.expected,
                   vekString("FindByPath gave the wrong node for ") + row.path);
        // GetPath begins with the root's label, so to find the node again from the root, this text
        // needs the strip form of FindByPath.
        Assert(31, leaf->GetPath().CompareWithCase("Test Root/branch1/leaf1"),
               vekString("Path of leaf1 was ") + leaf->GetPath());
        Assert(32, leaf->GetImage() == 16 && leaf->GetMask() == vekDBTYPE_ARC && branch1->GetMask() == vekDBTYPE_UNKNOWN,
               "AddPath gives the last node the type and image, the others plain");
        // The text before the first slash is not used as a label here, so "abc" is lost.
        vekTree* unnamed = root.AddPath("abc", 0, vekDBTYPE_UNKNOWN);
        Assert(33, unnamed->GetLabel().IsEmpty() && unnamed->GetParent() == &root,
               "A path without \"/\" makes a child with an empty label");
        // Must come after the line that adds the unnamed child, since that is the node an empty
        // path matches.
        Assert(34, root.FindByPath("") == unnamed, "An empty path finds the child with the empty label");
        Assert(35, leaf->GetTypedName().CompareWithCase("Arc\\leaf1"), vekString("Typed name was ") + leaf->GetTypedName());
        // Both branch1 and the root are of the unknown type, and the nearer one is returned. With
        // no match up to the root the result is null.
        Assert(36, leaf->FindAncestorOfType(vekDBTYPE_UNKNOWN) == branch1 && leaf->FindAncestorOfType(vekDBTYPE_BOX) == nullptr,
               "FindAncestorOfType found the wrong node");
    }
};

VEK_REGISTER_UTEST(vekTreeUTest);
