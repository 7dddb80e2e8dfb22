/*
 * Runs five scenarios against filters that the subclass supplies through MakeFilter. The arc
 * mapping and the append scenario come from the base class, as does the search that ends the
 * pairing scenario; the others are built here from points along X. A filter appends to the
 * collection it was made with, so a scenario passes its lists to Filter and then reads that
 * collection by nominal index. ExpectsUpAttack supplies the attack direction that each subclass
 * expects.
 */
#include "vekCMPPairingFilterUTest.h"

#include "vekCMPDataFilter.h"
#include "vekCMPMeasData.h"
#include "vekDataTag.h"
#include "vekMeasuredDataCO.h"
#include "vekMeasuredPointCO.h"
#include "vekVPointCO.h"

bool vekCMPPairingFilterUTest::Run()
{
    // Base 36 makes the first measured circle 37 points long, as many as the nominals, so the
    // mapping covers equal lists as well as longer ones.
    TestArcMapping(36);
    TestPairing();
    TestVectors();
    TestAppend(false);
    TestEqualCounts();
    return HasPassed();
}

void vekCMPPairingFilterUTest::TestPairing()
{
    const vekVector up(0, 0, 1);
    vekVPointCO nominals;
    AddNominals(nominals, {0, 10, 20, 30, 40}, 0.0, up);
    vekMeasuredPointCO measured;
    AddMeasured(measured, {0, 10, 20, 30, 40}, 3.0, up, 3.0);
    vekMeasuredDataCO data;
    MakeFilter(data)->Filter(nominals, measured, vekDataTag(1));
    Assert(1, nominals.GetCount() == data.GetCount(), "Nominal to Measured Data should be 1:1");
    // An empty result would leave this true, so it counts only together with check 1 on the number
    // of items.
    bool paired = true;
    for (int i = 0; i < data.GetCount(); ++i)
    {
        const vekCMPMeasData* item = ItemAt(data, i);
        paired = paired && item && item->IsValid() && item->GetNominal() == nominals.Get(i) &&
                 item->GetMeasuredPoint().GetTouchPointConst() == measured.GetAt(i)->GetTouchPointConst();
    }
    Assert(2, paired, "Equal lists should pair nominal i with measured point i, every item valid");

    TestSearch(false);
}

void vekCMPPairingFilterUTest::TestVectors()
{
    const vekVector up(0, 0, 1);
    const vekVector down(0, 0, -1);
    vekVPointCO nominals;
    for (int i = 0; i < 5; ++i)
        nominals.Add(vekVPoint(vekCoordinate(10 * i, 0, 0), i % 2 == 0 ? up : down));
    // With 13 and 14 points against five nominals, neither list can be paired by position. Each
    // inner nominal also has a near miss 0.4 before its exact point, such as 9.6 beside 10.
    const std::vector<double> set1 = {0, 9.6, 10, 15, 19.6, 20, 25, 29.6, 30, 35, 39.6, 40, 45};
    const std::vector<double> set2 = {0, 5, 9.6, 10, 15, 19.6, 20, 25, 29.6, 30, 35, 39.6, 40, 45};
    // One flag for each point of set1, following the nearby nominal: false for 9.6, 10 and 15
    // around the one at 10, true for 19.6, 20 and 25 around the one at 20.
    const bool set3Up[] = {true, false, false, false, true, true, true, false, false, false, true, true, true};

    vekMeasuredDataCO data;
    const std::unique_ptr<vekCMPDataFilter> filter = MakeFilter(data);
    int check = 40;
    for (int set = 0; set < 3; ++set)
    {
        vekMeasuredPointCO measured;
        if (set == 0)
            AddMeasured(measured, set1, 0.0, up, 1.0);
        else if (set == 1)
            AddMeasured(measured, set2, 0.0, down, 1.0);
        else
            for (size_t i = 0; i < set1.size(); ++i)
                AddMeasured(measured, {set1[i]}, 0.0, set3Up[i] ? up : down, 1.0);
        // The filter appends to the same collection in every round. Without the reset, set 2 would
        // start at index 5 and the count would be 10.
        data.Reset();
        filter->Filter(nominals, measured, vekDataTag(1));

        vekString message;
        message.Format("Set %d: the first nominal should be paired with the point on its plane (x 0)", set + 1);
        Assert(check++,
               data.GetCount() == 5 && IsValidAt(data, 0) &&
                   ItemAt(data, 0)->GetMeasuredPoint().GetTouchPointConst() == vekCoordinate(0, 0, 0),
               message);
        message.Format("Set %d: the last nominal should be paired like every other, with the point at 40", set + 1);
        Assert(check++,
               IsValidAt(data, 4) && ItemAt(data, 4)->GetMeasuredPoint().GetTouchPointConst() == vekCoordinate(40, 0, 0),
               message);
        for (int p = 1; p <= 3 && p < data.GetCount(); ++p)
        {
            const vekCMPMeasData* item = ItemAt(data, p);
            const bool valid = item && item->IsValid();
            message.Format("Set %d, P%d should be valid and keep its nominal (%d0, 0, 0) with its vector", set + 1, p, p);
            Assert(check++,
                   valid && item->GetNominalPoint() == vekCoordinate(10 * p, 0, 0) &&
                       item->GetNominalVector() == (p % 2 == 0 ? up : down),
                   message);
            message.Format("Set %d, P%d should hold the measured point exactly at its nominal", set + 1, p);
            Assert(check++, valid && item->GetMeasuredPoint().GetTouchPointConst() == vekCoordinate(10 * p, 0, 0), message);
            const bool expectUp = ExpectsUpAttack(set, p);
            message.Format("Set %d, P%d should be approached %s", set + 1, p, expectUp ? "upwards" : "downwards");
            Assert(check++, valid && item->GetMeasuredPoint().GetAttackVector() == (expectUp ? up : down), message);
        }
    }
}

void vekCMPPairingFilterUTest::TestEqualCounts()
{
    const vekVector up(0, 0, 1);
    vekVPointCO nominals;
    AddNominals(nominals, {0, 10, 20, 30, 40}, 0.0, up);
    vekMeasuredPointCO measured;
    // Every point lies 0.5 beyond its nominal. Item 0 must still take the point at 0.5, although
    // nothing lies before the first nominal, a case that TestSearch expects to stay unpaired.
    AddMeasured(measured, {0.5, 10.5, 20.5, 30.5, 40.5}, 3.0, up, 3.0);
    vekMeasuredDataCO data;
    MakeFilter(data)->Filter(nominals, measured, vekDataTag(1));
    // The fixed bound lets a missing item fail its own check, 100 + i.
    for (int i = 0; i < 5; ++i)
    {
        const vekCMPMeasData* item = ItemAt(data, i);
        vekString message;
        message.Format("Point mismatch: item %d should hold measured point %d", i, i);
        Assert(100 + i, item && item->GetMeasuredPoint().GetTouchPointConst() == measured.GetAt(i)->GetTouchPointConst(),
               message);
    }
}
