// Probe-path items, lists and kinds: list indices, the first invalid item, copies of every
// kind (guid and name kept, no empty entries), defaults and the operations that do more than
// store a value.

#include "vekCoordinateSystem.h"
#include "vekHeadOrientation.h"
#include "vekMove.h"
#include "vekProbePathKinds.h"
#include "vekUTest.h"

#include <cmath>
#include <memory>

// Run calls five groups in a fixed order, and no group depends on what another leaves behind,
// since each builds its own items. Run does not look at the outcome between groups, so one group's
// failure does not keep the next from being called; HasPassed gives the verdict at the end. The
// number given to a check identifies it in a report, and the groups use separate ranges, so a new
// check needs a number that is still free in its group.
class vekProbePathItemsTest : public vekUTest
{
public:
    bool Run() override
    {
        CheckLists();
        CheckCopies();
        CheckKinds();
        CheckCoordSys();
        CheckAlignTool();
        return HasPassed();
    }

private:
    void CheckLists()
    {
        // The items are made with new and nothing here deletes them. Keep it that way: the list
        // holds these pointers from the moment of insertion.
        vekProbePathItemList list;
        list.InsertAt(new vekPPGoTo(), 0);
        Assert(1, list.GetCount() == 1, "InsertAt 0 on an empty list should append");
        auto* last = new vekPPUnknown();
        list.InsertAt(last, 1);
        Assert(2, list.GetAt(1) == last, "InsertAt at the count should append");
        auto* first = new vekPPPtMeas();
        list.InsertAt(first, 0);
        Assert(3, list.GetAt(0) == first && list.GetCount() == 3, "InsertAt 0 should go before the first item");
        // The order is now PtMeas, GoTo, Unknown. The first two pass with their default values and
        // the unknown item validates as 4 (check 80), so the answer is index 2.
        Assert(4, list.FindFirstInvalid() == 2, "The third item (unknown) is the first invalid one");
        // This takes out the unknown item, so the pointer last must not be used from here on.
        list.RemoveAt(2);
        Assert(5, list.FindFirstInvalid() == -1, "A list of sound items has no invalid item");

        // Indices outside the list are refused without touching memory.
        const int outside[] = {-1, 2, 1000};
        // Two items remain at indices 0 and 1, so 2 is the nearest index past the end and -1 the
        // nearest below the start.
        for (int index : outside)
        {
            vekString message;
            message.Format("Index %d lies outside a two-item list: no item and nothing removed", index);
            list.RemoveAt(index);
            // Index -1 reports as check 10, index 2 as 11 and index 1000 as 12. The count is
            // compared after the RemoveAt above, so a removal by a wrong index would show here.
            Assert(10 + (index < 0 ? 0 : index == 2 ? 1 : 2), list.GetAt(index) == nullptr && list.GetCount() == 2,
                   message);
        }
    }

    void CheckCopies()
    {
        // Every kind's copy keeps guid and name.
        std::unique_ptr<vekProbePathItem> items[] = {
            std::make_unique<vekPPScanParam>(), std::make_unique<vekPPScanOnCircle>(), std::make_unique<vekPPPtTols>(),
            std::make_unique<vekPPGoTo>(),      std::make_unique<vekPPAlignPart>(),    std::make_unique<vekPPSetMeas>(),
        };
        // Three numbers go to each item, so the six kinds use 20 to 37 and a seventh would end at
        // 40, which the list copy below already uses.
        int check = 20;
        for (auto& item : items)
        {
            item->SetGuid("guid-1");
            item->SetName("Name 1");
            // Clone hands over a new object through the base type, and the smart pointer deletes
            // it when the pass ends.
            std::unique_ptr<vekProbePathItem> copy(item->Clone());
            vekString message;
            message.Format("A copy of %s should keep guid and name", item->GetRuntimeClass()->GetName());
            // Comparing the runtime class catches a kind that inherits Clone from its base and so
            // yields an object of the base class. The null test comes first because the text
            // checks below still run when there is no copy.
            Assert(check, copy != nullptr && copy->GetRuntimeClass() == item->GetRuntimeClass(), message);
            AssertText(check + 1, copy ? copy->GetGuid() : vekString(), "guid-1", message);
            AssertText(check + 2, copy ? copy->GetName() : vekString(), "Name 1", message);
            check += 3;
        }

        auto* scanParam = new vekPPScanParam();
        scanParam->SetWidth(1.5);
        scanParam->SetMaxDist(4.0);
        vekPPSetMeas group;
        group.Add(scanParam);
        group.Add(new vekProbePath()); // an item without a copy of its own
        group.Add(new vekPPGoTo());
        // Three items go in and two come out, so indices shift: the GoTo moves from 2 to 1, while
        // the ScanParam stays at 0.
        vekPPSetMeas copy(group);
        Assert(40, copy.GetCount() == 2, "A copy leaves out the item that has no copy");
        bool noEmpty = true;
        for (int i = 0; i < copy.GetCount(); ++i)
            noEmpty = noEmpty && copy.GetAt(i) != nullptr;
        Assert(41, noEmpty, "A copied list should hold no empty entry");
        // The unchecked cast relies on the ScanParam having been added first. If the order of the
        // Add calls changes, this index has to change with it.
        const auto* copiedParam = static_cast<const vekPPScanParam*>(copy.GetAt(0));
        Assert(42, copiedParam->GetWidth() == 1.5 && copiedParam->GetMaxDist() == 4.0,
               "A copied ScanParam keeps its values");
    }

    void CheckKinds()
    {
        // Here -1 stands for a value that was not given. The plain getters return it as it is, and
        // the OrDefault getters replace it.
        vekPPToolProperties tool;
        Assert(50, tool.GetApproach() == -1 && tool.GetRetract() == -1 && tool.GetSearch() == -1 && tool.GetDiameter() == -1,
               "New tool properties are all -1");
        Assert(51, tool.GetApproachOrDefault() == 4 && tool.GetRetractOrDefault() == 4 && tool.GetSearchOrDefault() == 8 &&
                       tool.GetDiameterOrDefault() == 2,
               "The fallbacks are 4, 4, 8 and 2");
        tool.SetApproach(10);
        // Zero tells "above 0" apart from "not -1": retract was stored, yet its fallback of 4 is
        // still expected.
        tool.SetRetract(0);
        Assert(52, tool.GetApproachOrDefault() == 10 && tool.GetRetractOrDefault() == 4,
               "A stored value above 0 is used; 0 gives the fallback");

        vekPPGoTo goTo;
        Assert(53, !goTo.HasR(), "A new GoTo has no R");
        // R differs from the tool properties above: 0 is a real value here, and -1e9 is the mark
        // for a missing one.
        goTo.SetR(0);
        Assert(54, goTo.HasR(), "R 0 is set");
        goTo.SetR(-1e9);
        Assert(55, !goTo.HasR(), "R -1e9 means not set");

        struct LeadRow
        {
            double lead;
            bool has;
        };
        // The rows put a usable angle strictly between -180 and 180 and not at 0: 179.9 counts as
        // set, while 180 itself does not.
        const LeadRow leads[] = {{179.9, true}, {180, false}, {-180, false}, {0, false}, {-1000, false}, {-45, true}};
        int check = 60;
        for (const LeadRow& row : leads)
        {
            // A new scan for each row keeps the angle of one row from showing up in the next.
            vekPPScanOnCurve scan;
            scan.SetLead(row.lead);
            scan.SetLean(row.lead);
            vekString message;
            message.Format("A lead and lean of %g should %s", row.lead, row.has ? "be set" : "not be set");
            Assert(check++, scan.HasLead() == row.has && scan.HasLean() == row.has, message);
        }
        Assert(70, vekPPScanOnCurve::StartPosFromText("MidToRight") == 4, "MidToRight is code 4");
        AssertText(71, vekPPScanOnCurve::StartPosToText(2), "right", "Code 2 is right");
        Assert(72, vekPPScanOnCurve::StartPosFromText("middle") == 0, "A text naming no start position gives 0");
        AssertText(73, vekPPScanOnCurve::StartPosToText(9), "", "A code outside 1 to 4 has no name");

        vekPPPtTols tols;
        Assert(74, !tols.HasAny(), "New tolerances set nothing");
        // The value is 1e-10 away from the default -2. The exact comparison below holds because
        // the setter snaps it, and HasLower must still be true although the stored value equals
        // the default.
        tols.SetLower(-2.0000000001);
        Assert(75, tols.GetLower() == -2.0 && tols.HasLower() && tols.HasAny(), "A value near the default snaps to it");
        vekPPPtTols upper;
        upper.SetUpper(3);
        vekPPPtTols merged;
        merged.SetLower(-1);
        // The other object never had its lower value set, so its default of -2 must not overwrite
        // the -1 stored here.
        merged.Merge(upper);
        Assert(76, merged.GetLower() == -1 && merged.GetUpper() == 3 && merged.HasLower() && merged.HasUpper() &&
                       !merged.HasWeighting(),
               "Merge takes only the values the other sets");

        vekPPPtSurf surf;
        surf.SetNormal(vekVector(0, 0, 1));
        surf.SetSVector(vekVector(1, 0, 0));
        Assert(77, surf.Validate() == 0, "Normal (0,0,1) and S (1,0,0) are sound");
        surf.SetSVector(vekVector(0, 0, 1));
        Assert(78, surf.Validate() == 2, "An S parallel to the normal gives 2");
        // A zero S also has no cross product with the normal, so the check for length has to come
        // before the one for parallel vectors to give 1 and not 2.
        surf.SetSVector(vekVector());
        Assert(79, surf.Validate() == 1, "A zero S gives 1");
        Assert(80, vekPPUnknown().Validate() == 4, "An unknown item validates 4");

        vekPPFeature feature;
        feature.SetAttribute("colour", "red");
        feature.SetAttribute("size", "2");
        // Setting colour again changes the entry in place: the count stays 2 and size keeps index
        // 1.
        feature.SetAttribute("colour", "blue");
        Assert(81, feature.GetAttributeCount() == 2, "An attribute of the same name is replaced");
        AssertText(82, feature.GetAttribute("colour"), "blue", "The replaced attribute holds the new value");
        AssertText(83, feature.GetAttributeName(1), "size", "Attributes are listed in the order added");
        AssertText(84, feature.GetAttribute("none"), "", "A missing attribute is empty");
    }

    void CheckCoordSys()
    {
        vekPPCreateCsy csy;
        csy.SetName("Part");
        // Lengths 2 and 3 show that Set scales the axes; unit vectors would pass without any
        // scaling.
        csy.Set(vekCoordinate(1, 2, 3), vekVector(2, 0, 0), vekVector(0, 3, 0));
        Assert(90, csy.GetXAxis() == vekVector(1, 0, 0) && csy.GetYAxis() == vekVector(0, 1, 0),
               "Set normalises the axes");
        Assert(91, csy.Validate() == 0, "Unit perpendicular axes validate 0");
        vekCoordinateSystem system;
        csy.ToCoordinateSystem(system);
        vekVector x, y, z;
        system.GetAxes(x, y, z);
        AssertText(92, system.GetName(), "Part", "The system takes the item's name");
        Assert(93, z == vekVector(0, 0, 1), "The Z axis is X x Y");
        // Set accepts axes that cannot form a system, and it is Validate that reports them. The
        // zero axis below must also get through the scaling in Set.
        csy.Set(vekCoordinate(), vekVector(1, 0, 0), vekVector(1, 0, 0));
        Assert(94, csy.Validate() == 2, "Parallel axes give 2");
        csy.Set(vekCoordinate(), vekVector(), vekVector(0, 1, 0));
        Assert(95, csy.Validate() == 1, "A zero X axis gives 1");
    }

    void CheckAlignTool()
    {
        vekPPAlignTool align;
        Assert(100, !align.HasPrimaryAxis() && !align.HasSecondaryAxis(), "A new AlignTool sets no axis");
        vekMove own(0, vekCoordinate(), vekHeadOrientation(30.0, 45.0));
        align.ApplyToMove(own);
        Assert(101, own.GetHeadOrientation().GetProbeVector() == vekHeadOrientation(30.0, 45.0).GetProbeVector(),
               "Without axes the move keeps its own probe direction");
        align.SetPrimaryAxis(vekVector(0, 0, 1));
        // A new move with the same angles as before, so the changed direction can come from the
        // primary axis alone.
        vekMove down(0, vekCoordinate(), vekHeadOrientation(30.0, 45.0));
        align.ApplyToMove(down);
        vekString message("With primary axis (0,0,1) the probe points along (0,0,-1), got ");
        message += down.GetHeadOrientation().GetProbeVector().ToString();
        // The probe points against the primary axis, hence the change of sign from (0,0,1) to
        // (0,0,-1).
        Assert(102, down.GetHeadOrientation().GetProbeVector() == vekVector(0, 0, -1), message);
    }
};

VEK_REGISTER_UTEST(vekProbePathItemsTest);
