// Walking a probe path: positions and kinds, the alignment stack that converts positions
// into the base frame, Reset (a second walk sees the same alignment), a list changed under a
// walk, and the point-tolerance manager writing tolerances into measured data.

#include "vekMeasSurfPt800.h"
#include "vekMeasuredDataCO.h"
#include "vekPPAlignmentStack.h"
#include "vekPPTolsMGR.h"
#include "vekProbePathIT.h"
#include "vekSPoint.h"
#include "vekUTest.h"

#include <cmath>
#include <memory>

namespace
{
// The axes are those of the base frame, so the alignment is a pure shift by its origin and
// expected points can be added up by hand. The caller takes over the new object and gives it to a
// list or a smart pointer.
vekPPPPAlignment* MakeAlignment(const vekCoordinate& origin, bool incremental)
{
    auto* alignment = new vekPPPPAlignment();
    alignment->Set(origin, vekVector(1, 0, 0), vekVector(0, 1, 0));
    alignment->SetIncremental(incremental);
    return alignment;
}

vekPPGoTo* MakeGoTo(const vekCoordinate& point)
{
    auto* goTo = new vekPPGoTo();
    goTo->SetPoint(point);
    return goTo;
}

// PointToBase changes its argument in place, so a copy is converted and the caller's point stays
// as it was.
vekCoordinate ToBase(const vekPPAlignmentStack& stack, const vekCoordinate& point)
{
    vekCoordinate converted(point);
    stack.PointToBase(converted);
    return converted;
}
} // namespace

// The groups go from a single walk to the alignment stack alone, then to repeated walks, turned
// frames and tolerances. The iterator feeds the alignment items it passes into its own stack and
// uses that stack when a getter converts a position, so a getter gives the right point after Next
// has gone through the items before it. The tolerance group is separate: it works on measured data
// and has no path.
class vekProbePathWalkTest : public vekUTest
{
public:
    bool Run() override
    {
        CheckWalk();
        CheckStack();
        CheckResetAndChanges();
        CheckConversions();
        CheckTolerances();
        return HasPassed();
    }

private:
    void CheckWalk()
    {
        vekProbePath empty;
        vekProbePathIT none(&empty);
        Assert(1, !none.Next() && none.GetPosition() == 0, "An empty list: first Next false, position 0");
        Assert(2, none.GetItemClass() == nullptr && !none.IsGoTo(), "No kind after the end");

        vekProbePath path;
        path.Add(new vekPPCreateCsy());
        auto* group = new vekPPSetMeas();
        // This shift of 50 is a trap. If the sub-iterator followed it, the point below would come
        // out at X 51 and not at 11.
        group->Add(MakeAlignment(vekCoordinate(50, 0, 0), false));
        group->Add(MakeGoTo(vekCoordinate(1, 2, 3)));
        path.Add(MakeAlignment(vekCoordinate(10, 0, 0), false));
        path.Add(group);
        vekProbePathIT it(&path);
        // The iterator starts in front of the first item, so one Next is needed to reach index 0.
        it.Next();
        Assert(3, it.IsCreateCsy() && !it.IsPPAlignment() && !it.IsAlignPart(), "A CreateCsy is only a CreateCsy");
        Assert(4, it.GetPPAlignment() == nullptr, "The getter of another kind gives no item");
        it.Next();
        it.Next();
        Assert(5, it.IsSetMeas() && it.IsList(), "A SetMeas is a list");
        // The parent has passed the shift of 10 by now, and the sub-iterator starts from that
        // alignment. X 1 becomes 11.
        vekProbePathIT sub(it, it.GetSetMeas());
        sub.Next();
        sub.Next();
        vekCoordinate point;
        Assert(6, sub.GetGoToPoint(point) && point == vekCoordinate(11, 2, 3),
               "A sub-iterator converts with its parent's alignment and does not follow its own alignment items");
    }

    void CheckStack()
    {
        vekPPAlignmentStack stack;
        Assert(10, ToBase(stack, vekCoordinate(1, 2, 3)) == vekCoordinate(1, 2, 3), "A fresh stack converts nothing");
        // Update takes the items by reference and they are used several times, so they stay owned
        // here and not by the stack.
        std::unique_ptr<vekPPPPAlignment> first(MakeAlignment(vekCoordinate(10, 0, 0), false));
        std::unique_ptr<vekPPPPAlignment> nested(MakeAlignment(vekCoordinate(0, 5, 0), true));
        vekPPPopAlignment pop;
        stack.Update(*first);
        Assert(11, ToBase(stack, vekCoordinate(1, 2, 3)) == vekCoordinate(11, 2, 3), "The base alignment moves by 10 in X");
        stack.Update(*nested);
        Assert(12, ToBase(stack, vekCoordinate(1, 2, 3)) == vekCoordinate(11, 7, 3), "The nested alignment adds 5 in Y");
        stack.Update(pop);
        Assert(13, ToBase(stack, vekCoordinate(1, 2, 3)) == vekCoordinate(11, 2, 3), "A pop leaves the nested alignment");

        // From level 0 the first nine updates fill levels 1 to 9, each adding 5 in Y. The last two
        // are built on level 8 again and replace level 9, so Y is 9 x 5 = 45 and not 55.
        for (int i = 0; i < 11; ++i)
            stack.Update(*nested);
        Assert(14, stack.GetLevel() == 9, "The level stops at 9");
        Assert(15, ToBase(stack, vekCoordinate()) == vekCoordinate(10, 45, 0),
               "The tenth and eleventh incremental alignments replace entry 9");
        vekPPPopAlignment popAll;
        popAll.SetPopAll(true);
        stack.Update(popAll);
        Assert(16, stack.GetLevel() == 0 && ToBase(stack, vekCoordinate()) == vekCoordinate(10, 0, 0),
               "Pop all keeps the base alignment");
        // Four levels are put on the stack first, so that the non-incremental alignment has
        // something to clear. If it were added to them the origin would be (10,20,7), but (0,0,7)
        // is expected.
        for (int i = 0; i < 4; ++i)
            stack.Update(*nested);
        std::unique_ptr<vekPPPPAlignment> replace(MakeAlignment(vekCoordinate(0, 0, 7), false));
        stack.Update(*replace);
        Assert(17, stack.GetLevel() == 0 && ToBase(stack, vekCoordinate()) == vekCoordinate(0, 0, 7),
               "A non-incremental alignment replaces the base");
    }

    void CheckResetAndChanges()
    {
        vekProbePath path;
        // The alignment is incremental on purpose. If Reset kept the old stack, the second walk
        // would add another 10 and give X 21; a non-incremental one would replace the base and
        // hide that.
        path.Add(MakeAlignment(vekCoordinate(10, 0, 0), true));
        path.Add(MakeGoTo(vekCoordinate(1, 2, 3)));
        vekProbePathIT it(&path);
        vekCoordinate walks[2];
        for (vekCoordinate& seen : walks)
        {
            while (it.Next())
                it.GetGoToPoint(seen);
            // Reset belongs after the loop, when Next has returned false. Without it the second
            // walk would find no items and its point would not be set.
            it.Reset();
        }
        Assert(20, walks[0] == vekCoordinate(11, 2, 3) && walks[1] == walks[0],
               "A second walk after Reset applies the alignment once, as the first did");

        vekProbePathIT walking(&path);
        walking.Next();
        // The walk stands on the first of two items, so Next would have succeeded without this
        // change. Its false therefore comes from the changed list and not from the end.
        path.Add(MakeGoTo(vekCoordinate()));
        Assert(21, !walking.Next() && walking.HasListChanged() && walking.GetItem() == nullptr,
               "A list changed under a walk is noticed, and no item is handed out");
        // Three items become two. The older iterators were made before this change, so the check
        // needs a new one.
        path.RemoveAt(0);
        vekProbePathIT after(&path);
        Assert(22, after.Next() && !after.HasListChanged() && after.GetCount() == 2,
               "A new iterator walks the changed list");
    }

    void CheckConversions()
    {
        // An alignment turned 90 degrees about Z (X along base Y) and moved by (10,0,0).
        vekProbePath path;
        auto* turned = new vekPPPPAlignment();
        // A local point (x,y,z) becomes (10 - y, x, z) in the base frame. The surface point
        // (1,0,0) therefore turns into (10,1,0).
        turned->Set(vekCoordinate(10, 0, 0), vekVector(0, 1, 0), vekVector(-1, 0, 0));
        path.Add(turned);
        auto* surf = new vekPPPtSurf();
        surf->SetPoint(vekCoordinate(1, 0, 0));
        surf->SetNormal(vekVector(0, 0, 1));
        surf->SetSVector(vekVector(1, 0, 0));
        path.Add(surf);
        auto* circle = new vekPPScanOnCircle();
        // By the same rule the origin (0,1,0) becomes (9,0,0). Start position and normal are not
        // set here, so the check also depends on their defaults, (1,0,0) and (0,0,1).
        circle->SetOrigin(vekCoordinate(0, 1, 0));
        path.Add(circle);
        auto* align = new vekPPAlignTool();
        align->SetPrimaryAxis(vekVector(1, 0, 0));
        align->SetSecondaryAxis(vekVector(0, 1, 0));
        path.Add(align);
        vekProbePathIT it(&path);
        it.Next();
        it.Next();
        vekSPoint spoint;
        Assert(25, it.GetPtSurfSPoint(spoint) && spoint.GetPosition() == vekCoordinate(10, 1, 0) &&
                       spoint.GetS() == vekVector(0, 1, 0) && spoint.GetN() == vekVector(0, 0, 1),
               "A surface point converts its position and vectors into the base frame");
        // The odd starting value shows whether a getter that returns false leaves its output
        // argument alone.
        vekCoordinate none(5, 5, 5);
        Assert(26, !it.GetGoToPoint(none) && none == vekCoordinate(5, 5, 5), "A conversion of another kind gives nothing");
        it.Next();
        vekCoordinate origin;
        vekCoordinate start;
        vekVector normal;
        Assert(27, it.GetScanOnCircleGeometry(origin, start, normal) && origin == vekCoordinate(9, 0, 0) &&
                       start == vekCoordinate(10, 1, 0) && normal == vekVector(0, 0, 1),
               "A circle converts origin, start position and normal");
        it.Next();
        // Directions are turned but not shifted: (1,0,0) becomes (0,1,0). Treated as a position it
        // would become (10,1,0).
        vekVector primary;
        vekVector secondary;
        Assert(28, it.GetAlignToolPrimaryAxis(primary) && it.GetAlignToolSecondaryAxis(secondary) &&
                       primary == vekVector(0, 1, 0) && secondary == vekVector(-1, 0, 0),
               "Tool axes convert as directions");
    }

    void CheckTolerances()
    {
        vekPPPtTols upper;
        upper.SetUpper(0.1);
        vekPPPtTols lower;
        lower.SetLower(-0.05);
        vekPPTolsMGR manager(upper);
        // The record given to the constructor applies from the first point, and this one joins it
        // from point 3. It sets no upper value, so 0.1 has to remain in force after it.
        manager.Add(lower, 3);
        vekMeasuredDataCO data;
        data.AddClone(vekMeasSurfPt800()); // before the first point Apply treats
        for (int i = 0; i < 8; ++i)
            data.AddClone(vekMeasSurfPt800());
        // Record starts count from the first point treated, not from the start of the data. With
        // first 1, start 3 means data index 4, which is why the loop below reads i + 1.
        manager.Apply(data, 1);
        Assert(30, data.GetAt(0)->GetToleranceConst().GetUpper() == 2.0, "Items before first are left alone");
        for (int i = 0; i < 8; ++i)
        {
            const vekMeasuredTolerance& tolerance = data.GetAt(i + 1)->GetToleranceConst();
            vekString message;
            message.Format("Point %d: upper 0.1, lower %s", i, i < 3 ? "unchanged (-2)" : "-0.05");
            Assert(31 + i, std::fabs(tolerance.GetUpper() - 0.1) < 1e-12 &&
                               std::fabs(tolerance.GetLower() - (i < 3 ? -2.0 : -0.05)) < 1e-12,
                   message);
        }

        // Records with equal starts: the later wins; a record whose start has passed does not
        // hide the ones after it.
        vekPPPtTols weights[4];
        const double values[] = {0.5, 0.6, 0.7, 0.8};
        for (int i = 0; i < 4; ++i)
            weights[i].SetWeighting(values[i]);
        vekPPTolsMGR records(upper);
        records.Add(weights[0], 2);
        records.Add(weights[1], 2);
        records.Add(weights[2], 5);
        records.Add(weights[3], 1); // already passed when point 5 comes
        // The records are added out of order of their starts. The weights should be 0.8 for points
        // 3 and 4, 0.7 for point 5 and 0.5 for points 6 and 7.
        vekPPTolsMGR later(upper);
        later.Add(weights[2], 5);
        later.Add(weights[3], 3);
        later.Add(weights[0], 6);
        vekMeasuredDataCO points;
        for (int i = 0; i < 8; ++i)
            points.AddClone(vekMeasSurfPt800());
        later.Apply(points, 0);
        Assert(40, points.GetAt(6)->GetWeight() == 0.5 && points.GetAt(7)->GetWeight() == 0.5,
               "A record after one whose start had passed still applies");
        Assert(41, points.GetAt(3)->GetWeight() == 0.8 && points.GetAt(5)->GetWeight() == 0.7,
               "Each point takes the record with the greatest start not beyond it");
        // Four points end before start 5, so that record plays no part. Point 0 keeps its weight
        // of 1.0, point 1 gets 0.8, and from point 2 on the later of the two records with start 2
        // gives 0.6.
        vekMeasuredDataCO same;
        for (int i = 0; i < 4; ++i)
            same.AddClone(vekMeasSurfPt800());
        records.Apply(same, 0);
        Assert(42, same.GetAt(2)->GetWeight() == 0.6, "Of records with the same start the later is used");
        Assert(43, same.GetAt(1)->GetWeight() == 0.8 && same.GetAt(0)->GetWeight() == 1.0,
               "A record added with an earlier start applies from that start");
    }
};

VEK_REGISTER_UTEST(vekProbePathWalkTest);
