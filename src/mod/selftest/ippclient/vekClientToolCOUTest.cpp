// The tool collection stores copies, copies whole, and removes by moving later tools down;
// the tool manager's current and found tools stay with their own tools through removal and
// copying.

#include "vekClientTool.h"
#include "vekClientToolCO.h"
#include "vekClientToolMGR.h"
#include "vekSessionLoader.h"
#include "vekUTest.h"
#include "vekXMLDataLoader.h"

#include <memory>

// Fills a tool collection from two data files, overwrites the source tools and checks that the
// stored ones are unaffected. Run leaves three tools in m_tools, which CheckCopyAndRemove then
// copies and cuts down; the other two checks build their own collection and manager from named
// tools. Check numbers come from m_check in the order of execution, so adding a check or a tool to
// m_tools shifts the numbers that follow.
class vekClientToolCOUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekClientTool a;
        vekClientTool b;
        LoadTool(a, "ClientTestTool1.xml");
        LoadTool(b, "ClientTestTool2.xml");

        Assert(m_check++, !(a == b), "Tool1 not Tool2 not Equal");
        Assert(m_check++, m_tools.GetCount() == 0, "Count not Zero on intialization");
        m_tools.AddClientTool(a);
        Assert(m_check++, m_tools.GetAt(0) == a, "Tool1 not added to container");
        m_tools.AddClientTool(b);
        Assert(m_check++, m_tools.GetCount() == 2, "Count not incrementing correctly");
        // From here a and b trade contents: b becomes tool 1 and a tool 2. The third add leaves
        // the collection as tool 1, tool 2, tool 1, and entry 0 must still be tool 1 although a,
        // which it came from, has changed.
        b.Assign(a);
        a.Assign(m_tools.GetAt(1));
        m_tools.AddClientTool(b);
        Assert(m_check++, m_tools.GetAt(0) == b, "Tool 1 not persisting in structure");
        a.Assign(m_tools.GetAt(0));
        Assert(m_check++, a == b, "Tool 1 not assigned back to Tool1");

        CheckCopyAndRemove(m_tools);
        CheckRemoveEdges();
        CheckManagerFollowsItsTools();
        return HasPassed();
    }

private:
    int m_check = 0;
    vekClientToolCO m_tools;

    void LoadTool(vekClientTool& tool, const char* name)
    {
        // The loader is given the reader's address, so the reader is declared first and outlives
        // it.
        vekXMLDataLoader reader(GetDataFilePath(name));
        vekSessionLoader loader(&reader);
        tool.Load(loader);
    }

    // Needs at least three tools in the source: entry 1 is removed from the copy, and entry 2 of
    // the untouched source must then match the copy's entry 1.
    void CheckCopyAndRemove(const vekClientToolCO& source)
    {
        vekClientToolCO copy(source);
        for (int i = 0; i < source.GetCount(); ++i)
            Assert(m_check++, copy.GetAt(i) == source.GetAt(i), "Constructor hasn't copied all elements");
        copy.RemoveClientTool(1);
        Assert(m_check++, copy.GetCount() == 2, "RemoveClientTool worked incorectly");
        Assert(m_check++, copy.GetAt(1) == source.GetAt(2), "RemoveClientTool worked incorectly");
    }

    static vekClientTool Named(const char* name)
    {
        vekClientTool tool;
        tool.SetProperty("Name", name);
        return tool;
    }

    void CheckRemoveEdges()
    {
        vekClientToolCO tools;
        vekClientTool first = Named("First");
        // A property that only the first tool has: if moving the second tool down merged
        // properties instead of replacing them, this one would remain at index 0.
        first.SetProperty("OnlyFirst", "1");
        tools.AddClientTool(first);
        tools.AddClientTool(Named("Second"));
        // With two tools, 2 is the first index past the end and -1 lies before the start; both
        // must be ignored.
        tools.RemoveClientTool(2);
        tools.RemoveClientTool(-1);
        Assert(m_check++, tools.GetCount() == 2, "Removing outside the collection should change nothing");
        tools.RemoveClientTool(0);
        Assert(m_check++, tools.GetCount() == 1 && tools.GetAt(0).GetName().CompareWithCase("Second"),
               "Removing the first of two should leave the second at index 0");
        Assert(m_check++, !tools.GetAt(0).HasProperty("OnlyFirst"),
               "A tool moved down should not keep a property of the tool it replaced");
        Assert(m_check++, tools.FindIndex("SECOND") == 0 && tools.FindIndex("First") == -1,
               "Names should be found ignoring case, and a removed one not at all");
    }

    void CheckManagerFollowsItsTools()
    {
        vekClientToolMGR manager;
        // Naming an unknown tool adds it, so the list becomes Alpha, Beta, Gamma with Beta current
        // at 1 and Gamma found at 2.
        manager.SetCurrentTool("Alpha");
        manager.SetCurrentTool("Beta");
        manager.SetFoundTool("Gamma");
        manager.SetFoundTool("Gamma");
        Assert(m_check++, manager.GetToolCount() == 3, "A second SetFoundTool of one name should add nothing");
        Assert(m_check++, manager.GetFoundToolName().CompareWithCase("Gamma"), "Gamma should be the found tool");

        // Beta and Gamma move down to 0 and 1, so a remembered position that was not adjusted
        // would now point at Gamma as the current tool and past the end for the found one.
        manager.RemoveTool(0);
        Assert(m_check++, manager.GetCurrentToolName().CompareWithCase("Beta"),
               "Removing a tool before the current one should leave Beta current");
        Assert(m_check++, manager.GetFoundToolName().CompareWithCase("Gamma"),
               "Removing a tool before the found one should leave Gamma found");
        manager.RemoveTool(0);
        Assert(m_check++, manager.GetCurrentTool() == nullptr && manager.GetCurrentToolName().IsEmpty(),
               "Removing the current tool should leave no current tool");

        // The list is now Gamma, Delta, with Delta current.
        manager.SetCurrentTool("Delta");
        manager.GetCurrentTool()->SetProperty("AvrRadius", "1.5");
        auto copy = std::make_unique<vekClientToolMGR>();
        copy->CopyFrom(manager);
        // Changing the radius and removing Gamma after the copy shows whether the copy still leans
        // on the original's tools: it must keep 1.5, its own Gamma and a count of 2.
        manager.GetCurrentTool()->SetProperty("AvrRadius", "2.5");
        manager.RemoveTool(0);
        Assert(m_check++, copy->GetCurrentTool() != nullptr && copy->GetCurrentTool() != manager.GetCurrentTool(),
               "After CopyFrom the current tool should be the copy's own");
        // Exact comparison works here because 1.5 has an exact binary representation.
        Assert(m_check++, copy->GetAvrRadius(false) == 1.5,
               "The copy's current tool should keep the radius it had when copied");
        Assert(m_check++, copy->GetFoundToolName().CompareWithCase("Gamma"), "The copy's found tool should be Gamma");
        Assert(m_check++, copy->GetToolCount() == 2, "The copy should hold copies of both tools");
    }
};

VEK_REGISTER_UTEST(vekClientToolCOUTest);
