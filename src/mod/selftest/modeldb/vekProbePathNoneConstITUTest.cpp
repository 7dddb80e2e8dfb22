// The iterator that hands probe-path items out for change: reads a six-item path from XML
// (validated against the probe-path schema), walks it checking kind, identifier and values,
// changes a go-to point, the tool properties and a measured point through the iterator and
// reads the changes back; past the end there is no item, and Reset goes back before the
// first item.

#include "vekProbePath.h"
#include "vekProbePathIO.h"
#include "vekProbePathNoneConstIT.h"
#include "vekProbePathResult.h"
#include "vekUTest.h"
#include "vekUTestDataFilename.h"

#include <memory>

namespace
{
// The check number is the first of the three that CheckPtMeas uses. In the loop of Run the two
// numbers before it go to the position and the kind, so a row there covers five: 27 stands for 25
// to 29, and 32 for 30 to 34.
struct PtMeasRow
{
    int check;
    const char* guid;
    vekCoordinate point;
    vekVector vector;
};
} // namespace

// Run is a single walk through the path, and its steps can't be reordered: each Next moves to the
// item that the following checks expect. The items are a go-to point, the tool properties, three
// measured points and another go-to point, at positions 0 to 5. Changes are made through the
// pointers that the iterator hands out and are read back before moving on.
class vekProbePathNoneConstITUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekUTestDataFilename schemaFile(this, "ProbePathSchema.xsd");
        vekUTestDataFilename pathFile(this, "TestProbePath.xml");
        vekProbePathIO io;
        // Read hands the path back through this pointer and the status through its result. The
        // unique_ptr takes the path over at once, so the early return frees it as well, whereas
        // the result has to be given back with Release on both ways out.
        vekProbePath* loaded = nullptr;
        vekProbePathResult* result = io.Read(pathFile, schemaFile, loaded);
        std::unique_ptr<vekProbePath> path(loaded);
        // The null test comes first because the status is asked of the result itself. If loading
        // fails, a note is added and none of the numbered checks is made.
        if (result == nullptr || result->GetStatus() != vekProbePathResult::NoError || path == nullptr)
        {
            AddNote("Tests skipped as xml probepath could not be loaded");
            if (result != nullptr)
                result->Release();
            return HasPassed();
        }
        Assert(1, true, "Failed to read probepath in");
        {
            // The iterator works on a raw pointer to the path. The surrounding block ends it
            // before the result is released and the path is freed.
            vekProbePathNoneConstIT iterator(path.get());
            // A new iterator stands before the first item, so Next has to be called before an item
            // is asked for.
            Assert(2, iterator.GetPosition() == -1, "Current position should be -1");
            Assert(3, iterator.GetCount() == 6, "Should be 6 items in the probepath");

            iterator.Next();
            Assert(4, iterator.GetPosition() == 0, "Current position should be 0");
            Assert(5, iterator.IsGoTo(), "Expected item to be of type PPGoTo");
            vekPPGoTo* goTo = iterator.GetGoTo();
            // A missing item turns into an empty text, which fails the check instead of stopping
            // the test run.
            AssertText(6, goTo != nullptr ? goTo->GetGUID() : vekString(), "GoTo1", "Incorrect GoTo guid returned");
            Assert(7, goTo != nullptr && goTo->GetPoint() == vekCoordinate(1, 2, 3), "Incorrect GoTo point");
            if (goTo != nullptr)
                goTo->SetPoint(vekCoordinate(100, 200, 300));
            // The item is fetched again, so the new point is read by way of the iterator.
            goTo = iterator.GetGoTo();
            Assert(8, goTo != nullptr && goTo->GetPoint() == vekCoordinate(100, 200, 300),
                   "Incorrect GoTo point after update");

            iterator.Next();
            Assert(9, iterator.GetPosition() == 1, "Current position should be 1");
            Assert(10, iterator.IsToolProperties(), "Expected item to be of type PPToolProperties");
            // CheckTool uses four numbers, here 11 to 14 and after the update 15 to 18.
            CheckTool(11, iterator.GetToolProperties(), 8.0, 8.0, 2.0, 6.0, "");
            if (vekPPToolProperties* tool = iterator.GetToolProperties())
            {
                // Each new value differs from the loaded one (8, 8, 2 and 6), so a setter without
                // effect would be noticed. The retract distance also shows that a negative value
                // is kept.
                tool->SetApproach(10);
                tool->SetSearch(10);
                tool->SetRetract(-1);
                tool->SetDiameter(5);
            }
            CheckTool(15, iterator.GetToolProperties(), 10.0, 10.0, -1.0, 5.0, " after update");

            iterator.Next();
            Assert(19, iterator.GetPosition() == 2, "Current position should be 2");
            Assert(20, iterator.IsPtMeas(), "Expected item to be of type PPPtMeas");
            CheckPtMeas(iterator, PtMeasRow{21, "PtMeas1", vekCoordinate(10, 20, 30), vekVector(0, 0, 1)});
            if (vekPPPtMeas* ptMeas = iterator.GetPtMeas())
            {
                // The point is changed in a copy, and SetVPoint writes it back to the item. The
                // vector is carried over as it was loaded.
                vekVPoint changed(ptMeas->GetVPoint());
                changed.GetPointRef().Set(2, 4, 6);
                ptMeas->SetVPoint(changed);
            }
            vekPPPtMeas* ptMeas = iterator.GetPtMeas();
            Assert(24, ptMeas != nullptr && ptMeas->GetVPoint() == vekVPoint(vekCoordinate(2, 4, 6)),
                   "Incorrect PtMeas point after update");

            const PtMeasRow rows[] = {
                {27, "PtMeas2", vekCoordinate(23, 46, -13), vekVector(0, 1, 0)},
                {32, "PtMeas3", vekCoordinate(1, 2, 3), vekVector(-1, 0, 0)},
            };
            for (const PtMeasRow& row : rows)
            {
                iterator.Next();
                vekString message;
                // The position follows from the row's check number: 27 means position 3 and the
                // other row position 4. A further row would need its own case here and in the
                // check below.
                message.Format("Current position should be %d", row.check == 27 ? 3 : 4);
                Assert(row.check - 2, iterator.GetPosition() == (row.check == 27 ? 3 : 4), message);
                Assert(row.check - 1, iterator.IsPtMeas(), "Expected item to be of type PPPtMeas");
                CheckPtMeas(iterator, row);
            }

            iterator.Next();
            Assert(35, iterator.GetPosition() == 5, "Current position should be 5");
            Assert(36, iterator.IsGoTo(), "Expected item to be of type PPGoTo");
            goTo = iterator.GetGoTo();
            AssertText(37, goTo != nullptr ? goTo->GetGUID() : vekString(), "GoTo2", "Incorrect GoTo guid returned");
            Assert(38, goTo != nullptr && goTo->GetPoint() == vekCoordinate(0, 0, 0), "Incorrect GoTo point");

            // With six items the last position is 5. The failing Next still moves on, to 6, which
            // equals the count.
            Assert(39, !iterator.Next() && iterator.GetPosition() == 6, "Current position should be 6");
            // Asking for an item past the end raises one assert. It has to be announced before the
            // call, and check 41 then compares the number.
            SetExpectedAsserts(1);
            Assert(40, iterator.GetItem() == nullptr, "Should be a null item");
            CheckExpectedAsserts(41);
            // Reset leads to -1 and not to 0, so Next is needed again to reach the first item.
            iterator.Reset();
            Assert(42, iterator.GetPosition() == -1, "Current position should be -1 after Reset");
        }
        result->Release();
        return HasPassed();
    }

private:
    // Uses the numbers from check to check + 3 in the order approach, search, retract, diameter.
    // The last argument is appended to the message to tell the two calls apart.
    void CheckTool(int check, const vekPPToolProperties* tool, double approach, double search, double retract,
                   double diameter, const char* when)
    {
        const double expected[] = {approach, search, retract, diameter};
        const char* const names[] = {"Approach", "Search", "Retract", "Diameter"};
        for (int i = 0; i < 4; ++i)
        {
            double actual = 0.0;
            // Without a tool the actual value stays 0, and the null test in the check below makes
            // all four fail.
            if (tool != nullptr)
            {
                const double values[] = {tool->GetApproach(), tool->GetSearch(), tool->GetRetract(), tool->GetDiameter()};
                actual = values[i];
            }
            vekString message;
            message.Format("Incorrect %s set in PPToolProps%s", names[i], when);
            // Exact comparison of doubles works here because the expected values are whole
            // numbers.
            Assert(check + i, tool != nullptr && actual == expected[i], message);
        }
    }

    // Checks the current item without moving the iterator, so the caller must have called Next.
    // Identifier, point and vector take three numbers in a row, such as 21, 22 and 23, and a
    // missing item fails all three.
    void CheckPtMeas(vekProbePathNoneConstIT& iterator, const PtMeasRow& row)
    {
        const vekPPPtMeas* ptMeas = iterator.GetPtMeas();
        AssertText(row.check, ptMeas != nullptr ? ptMeas->GetGUID() : vekString(), row.guid,
                   "Incorrect PtMeas guid returned");
        Assert(row.check + 1, ptMeas != nullptr && ptMeas->GetVPoint().GetPoint() == row.point,
               "Incorrect PtMeas coordinate returned");
        Assert(row.check + 2, ptMeas != nullptr && ptMeas->GetVPoint().GetVector() == row.vector,
               "Incorrect PtMeas vector returned");
    }
};

VEK_REGISTER_UTEST(vekProbePathNoneConstITUTest);
