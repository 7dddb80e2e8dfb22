// Probe-path results: status texts, errors before the status, the reference count the
// creator holds, setters that free what they replace exactly once, the registered class,
// tolerances, and measured data built from collections of unequal length.

#include "vekClassInfo.h"
#include "vekMeasuredDataCO.h"
#include "vekMeasuredPoint.h"
#include "vekMeasuredPointCO.h"
#include "vekPPPtTols.h"
#include "vekProbePathResult.h"
#include "vekSessionLoader.h"
#include "vekSessionSaver.h"
#include "vekUTest.h"
#include "vekUTestDataLoader.h"
#include "vekUTestDataSaver.h"
#include "vekVPointCO.h"
#include "vekXMLErrorRep.h"

#include <cmath>
#include <memory>

// Run calls four groups that share no objects. Most results live on the stack; the one in
// CheckCounts is created with new because its last Release deletes it. Point collections are made
// with new and handed to a result, which holds them from then on, so the tests must not delete
// them. The measured-data group relies on what a result was given: nominal points first of all,
// then either measured or scanned points.
class vekProbePathResultTest : public vekUTest
{
public:
    bool Run() override
    {
        CheckTexts();
        CheckCounts();
        CheckMeasuredData();
        CheckPersistence();
        return HasPassed();
    }

private:
    void CheckTexts()
    {
        struct Row
        {
            int status;
            const char* text;
        };
        // Status 9 and status -1 share one text, which covers a number above the known ones as
        // well as a negative one.
        const Row rows[] = {{0, "No Error"}, {6, "Execution terminated by user"}, {9, "Unknown error"}, {-1, "Unknown error"}};
        int check = 1;
        for (const Row& row : rows)
        {
            vekProbePathResult result;
            result.SetStatus(row.status);
            vekString text;
            result.GetText(text);
            vekString message;
            message.Format("Status %d has its text", row.status);
            AssertText(check++, text, row.text, message);
        }
        vekProbePathResult withErrors(vekProbePathResult::NoError, "ProbePath", "");
        // The status is still NoError here, so without the precedence of the errors the text would
        // be "No Error".
        withErrors.SetErrors("Line 3: bad value");
        vekString text;
        withErrors.GetText(text);
        AssertText(10, text, "Line 3: bad value", "Errors take precedence over the status text");
        AssertText(11, withErrors.GetName(), "ProbePath", "The result keeps its name");
        // The class is looked up by its name as text, so this fails if its registration did not
        // run or uses another name.
        Assert(12, vekClassInfo::Find("vekProbePathResult") != nullptr, "The result class is registered");
    }

    void CheckCounts()
    {
        // This result has to come from new. The count goes 1, 2, 1 and finally 0 at the end of the
        // method, where the object deletes itself; a result on the stack must not reach that
        // point.
        auto* result = new vekProbePathResult();
        Assert(20, result->GetRefCount() == 1, "The creator holds the first reference");
        result->AddRef();
        result->Release();
        Assert(21, result->GetRefCount() == 1, "One Release answers one AddRef");
        auto* points = new vekVPointCO();
        points->Add(vekVPoint(vekCoordinate(1, 2, 3)));
        result->SetVPoints(points);
        // A setter that freed the old object before comparing pointers would leave the result
        // holding freed memory. The count read in the check below touches the object to show that
        // it is still there.
        result->SetVPoints(points); // the held object again: kept, not freed
        Assert(22, result->GetVPoints() == points && points->GetCount() == 1, "Setting the held object again keeps it");
        auto* replacement = new vekVPointCO();
        // From here on points refers to a freed object, so the checks may use replacement but not
        // points.
        result->SetVPoints(replacement);
        Assert(23, result->GetVPoints() == replacement, "A new object replaces the held one (which is freed)");
        result->Release(); // the creator's reference: deletes the result and what it holds
    }

    void CheckMeasuredData()
    {
        vekProbePathResult result;
        auto* measured = new vekMeasuredPointCO();
        for (int i = 0; i < 3; ++i)
            measured->AddCopy(vekMeasuredPoint(vekCoordinate(i, 0, 0), vekCoordinate(i, 0, 1), 0.5));
        result.SetMeasuredPoints(measured);
        vekMeasuredDataCO data;
        result.GetMeasuredData(data);
        Assert(30, data.GetCount() == 0, "Measured points without nominal points give nothing");

        // Pairs are formed by index up to the shorter collection: with three measured and two
        // nominal points the third measured point has no partner.
        auto* nominals = new vekVPointCO();
        nominals->Add(vekVPoint(vekCoordinate(0, 0, 0)));
        nominals->Add(vekVPoint(vekCoordinate(1, 0, 0)));
        result.SetProbePath(nominals);
        vekPPPtTols tols;
        tols.SetUpper(0.3);
        // Start 5 lies beyond both pairs. Taken literally it would leave them at their default
        // tolerance, but the first tolerances added act as the base for all points, so pair 0 gets
        // 0.3.
        result.AddTolerances(tols, 5);
        result.GetMeasuredData(data);
        Assert(31, data.GetCount() == 2, "Three measured points and two nominal points give two pairs");
        // The count is tested again so that GetAt(0) is not dereferenced when the check before it
        // has failed.
        Assert(32, data.GetCount() == 2 && std::fabs(data.GetAt(0)->GetToleranceConst().GetUpper() - 0.3) < 1e-12,
               "The first tolerances apply from the first point whatever start was given");

        // Without measured points the contact points come from the scanned points.
        vekProbePathResult scanned;
        auto* scanNominals = new vekVPointCO();
        auto* scanPoints = new vekVPointCO();
        for (int i = 0; i < 3; ++i)
        {
            // The scanned points lie 0.5 above the nominal ones along the vector, which is the tip
            // radius set below. Going back one radius from z 0.5 ends at z 0, on the nominal
            // surface.
            scanNominals->Add(vekVPoint(vekCoordinate(i, 0, 0), vekVector(0, 0, 1)));
            scanPoints->Add(vekVPoint(vekCoordinate(i, 0, 0.5), vekVector(0, 0, 1)));
        }
        scanned.SetProbePath(scanNominals);
        scanned.SetVPoints(scanPoints);
        scanned.SetTipRadius(0.5);
        // The same tolerances gave 0.3 above. Here the upper value has to stay at 2.0, which shows
        // that this route leaves them out.
        scanned.AddTolerances(tols, 0);
        vekMeasuredDataCO contacts;
        scanned.GetMeasuredData(contacts);
        Assert(33, contacts.GetCount() == 3, "One surface point per nominal point from the scanned points");
        Assert(34, contacts.GetCount() == 3 && contacts.GetAt(0)->GetToleranceConst().GetUpper() == 2.0,
               "No tolerances are applied to points computed from scanned points");
    }

    void CheckPersistence()
    {
        vekProbePathResult result(vekProbePathResult::NoError, "Saved", "guid-7");
        // Status, radius, name and guid are all given distinct values, so a member that the saver
        // or loader skips cannot pass by chance with its default.
        result.SetStatus(vekProbePathResult::MachineError);
        result.SetTipRadius(1.25);
        auto* points = new vekVPointCO();
        points->Add(vekVPoint(vekCoordinate(1, 2, 3), vekVector(0, 1, 0)));
        result.SetVPoints(points);
        // Writer, saver, reader and loader are declared in the order of their dependence. Each is
        // built on an earlier one and is destroyed before it.
        vekUTestDataSaver writer("vekXMLTree");
        vekSessionSaver saver(&writer);
        saver.SaveObject(&result, "");
        vekUTestDataLoader reader(writer.GetRoot());
        vekSessionLoader loader(&reader);
        std::unique_ptr<vekClassBase> object(loader.LoadObject(0));
        // The cast gives null both when nothing was loaded and when the object is of another
        // class, so check 40 covers the two cases.
        const auto* loaded = dynamic_cast<const vekProbePathResult*>(object.get());
        // Every check below dereferences loaded, so the method has to stop here when there is
        // none.
        if (!Assert(40, loaded != nullptr, "A saved result loads as a result"))
            return;
        AssertText(41, loaded->GetName(), "Saved", "The name is kept");
        AssertText(42, loaded->GetGUID(), "guid-7", "The guid is kept");
        Assert(43, loaded->GetStatus() == vekProbePathResult::MachineError && loaded->GetTipRadius() == 1.25,
               "Status and tip radius are kept");
        // The tests for null and for the count must stay in front, since the comparison
        // dereferences item 0.
        Assert(44, loaded->GetVPoints() != nullptr && loaded->GetVPoints()->GetCount() == 1 &&
                       *loaded->GetVPoints()->GetItemAt(0) == vekVPoint(vekCoordinate(1, 2, 3), vekVector(0, 1, 0)),
               "The points with vectors are kept");
        // A collection that was not set must come back as null, not as an empty collection.
        Assert(45, loaded->GetProbePath() == nullptr && loaded->GetMeasuredPoints() == nullptr,
               "Members that were not set stay unset");
    }
};

VEK_REGISTER_UTEST(vekProbePathResultTest);
