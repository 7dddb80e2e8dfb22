// The walk over the distinct assemblies below a node: over the manager every loaded
// assembly once in load order; over a tree of shortcuts each assembly once however many
// shortcuts refer to it; Reset starts again from before the first.

#include "vekAssembly.h"
#include "vekAssemblyIT.h"
#include "vekAssemblyMGR.h"
#include "vekAssemblyShortcut.h"
#include "vekDBTypeTable.h"
#include "vekFileName.h"
#include "vekPathUtils.h"
#include "vekUTest.h"
#include "vekUTestCatalogGuard.h"

#include <memory>

// Loads a folder of assemblies into a manager and walks them, then walks a hand-built tree of
// shortcuts to the same assemblies, and last asks whether assemblies in a separate model may be
// deleted. An iterator takes the node to walk and the manager, which are the same object in the
// first walk. The shortcuts point at assemblies owned by the manager, so the manager is declared
// before the tree and outlives it.
class vekAssemblyITUTest : public vekUTest
{
public:
    // Puts the folder named after this test and a separator in front of the name, then lets the
    // base class complete the path.
    vekString GetDataFilePath(const char* name) override
    {
        vekString file("vekAssemblyITUTest");
        file += GetPathSeparator();
        file += name;
        return vekUTest::GetDataFilePath(file);
    }

    bool Run() override
    {
        // Declared before the manager, so it is in place while the manager loads and is released
        // after the manager is gone.
        const vekUTestCatalogGuard catalogue;
        vekAssemblyMGR manager;
        manager.LoadFolder(vekFileName(GetDataFilePath("Tools/AssemblyTest/Assemblies")));
        Assert(1, manager.FindComponent("KV47D") != nullptr, "Assembly should have been loaded");

        vekAssemblyIT all(&manager, &manager);
        // The iterator starts before the first assembly, so a Next is needed before GetAssembly
        // has something to answer.
        all.Next();
        AssertText(2, all.GetAssembly() != nullptr ? all.GetAssembly()->GetName() : vekString(), "KV47D",
                   "Incorrect first assembly");
        all.Next();
        AssertText(3, all.GetAssembly() != nullptr ? all.GetAssembly()->GetName() : vekString(), "MB63-1",
                   "Incorrect second assembly");
        // Two assemblies have been visited by now. Without the Reset the count below would be 8
        // and not 10.
        all.Reset();
        int count = 0;
        while (all.Next())
            ++count;
        Assert(4, count == 10, "Wrong number of assemblies in iterator");
        // Another Next after the end must keep answering false and not start over.
        Assert(5, !all.Next() && all.GetCurrent() == nullptr, "Past the end there is no assembly");

        vekTree root("Root", vekDBTYPE_UNKNOWN, 1);
        vekTree* test = root.AddPath("/Test", 0, vekDBTYPE_UNKNOWN);
        vekTree* test2 = root.AddPath("/Test2", 0, vekDBTYPE_UNKNOWN);
        auto* kv47d = dynamic_cast<vekAssembly*>(manager.FindComponent("KV47D"));
        auto* mb63 = dynamic_cast<vekAssembly*>(manager.FindComponent("MB63-1"));
        test->AddChild(std::make_unique<vekAssemblyShortcut>(kv47d, "KV47D"));
        // A second shortcut to the same assembly under another name. The walk must tell duplicates
        // by the assembly referred to, not by the shortcut's name, so three shortcuts give two
        // assemblies.
        test2->AddChild(std::make_unique<vekAssemblyShortcut>(kv47d, "AnotherKV47D"));
        test2->AddChild(std::make_unique<vekAssemblyShortcut>(mb63, "MB63-1"));
        vekAssemblyIT shortcuts(&root, &manager);
        count = 0;
        while (shortcuts.Next())
            ++count;
        Assert(6, count == 2, "Recursive/duplicate test failed");
        // KV47D is met first, under /Test, and its second shortcut is skipped without taking an
        // index, so MB63-1 gets index 1.
        AssertText(7, shortcuts.GetAt(1) != nullptr ? shortcuts.GetAt(1)->GetName() : vekString(), "MB63-1",
                   "The assemblies come in depth-first order of their first shortcut");

        vekTree model("Model", vekDBTYPE_UNKNOWN, 1);
        // This manager is itself a child of the model tree, so its assemblies and the shortcut
        // added below share one root. The cast is sound because the child returned is the manager
        // just made.
        auto* components = static_cast<vekAssemblyMGR*>(model.AddChild(std::make_unique<vekAssemblyMGR>()));
        vekAssembly* used = components->CreateComponent("Used", true);
        vekAssembly* unused = components->CreateComponent("Unused", true);
        model.AddPath("/List", 0, vekDBTYPE_UNKNOWN)->AddChild(std::make_unique<vekAssemblyShortcut>(used, "Used"));
        Assert(8, used != nullptr && !used->CanDelete(), "An assembly a shortcut of the tree refers to cannot be deleted");
        Assert(9, unused != nullptr && unused->CanDelete(), "An assembly no shortcut refers to can be deleted");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekAssemblyITUTest);
