// Probe-path results: status texts, errors before the status, the reference count the
// creator holds, setters that free what they replace exactly once, the registered class,
// tolerances, and measured data built from collections of unequal length.

#include "vekClassInfo.h"
#include "vekMeasuredDataCO.h"
#include "vekMeasuredPoint.h"
#include "vekMeasuredPointCO.h"
#include "vekPPPtTols.h"
#include "vekProbePathResult.h"
#include "vekUTest.h"
#include "vekVPointCO.h"
#include "vekXMLErrorRep.h"

#include <cmath>

class vekProbePathResultTest : public vekUTest
{
public:
    bool Run() override
    {
        CheckTexts();
        CheckCounts();
        CheckMeasuredData();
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
        withErrors.SetErrors("Line 3: bad value");
        vekString text;
        withErrors.GetText(text);
        AssertText(10, text, "Line 3: bad value", "Errors take precedence over the status text");
        AssertText(11, withErrors.GetName(), "ProbePath", "The result keeps its name");
        Assert(12, vekClassInfo::Find("vekProbePathResult") != nullptr, "The result class is registered");
    }

    void CheckCounts()
    {
        auto* result = new vekProbePathResult();
        Assert(20, result->GetRefCount() == 1, "The creator holds the first reference");
        result->AddRef();
        result->Release();
        Assert(21, result->GetRefCount() == 1, "One Release answers one AddRef");
        auto* points = new vekVPointCO();
        points->Add(vekVPoint(vekCoordinate(1, 2, 3)));
        result->SetVPoints(points);
        result->SetVPoints(points); // the held object again: kept, not freed
        Assert(22, result->GetVPoints() == points && points->GetCount() == 1, "Setting the held object again keeps it");
        auto* replacement = new vekVPointCO();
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

        auto* nominals = new vekVPointCO();
        nominals->Add(vekVPoint(vekCoordinate(0, 0, 0)));
        nominals->Add(vekVPoint(vekCoordinate(1, 0, 0)));
        result.SetProbePath(nominals);
        vekPPPtTols tols;
        tols.SetUpper(0.3);
        result.AddTolerances(tols, 5);
        result.GetMeasuredData(data);
        Assert(31, data.GetCount() == 2, "Three measured points and two nominal points give two pairs");
        Assert(32, data.GetCount() == 2 && std::fabs(data.GetAt(0)->GetToleranceConst().GetUpper() - 0.3) < 1e-12,
               "The first tolerances apply from the first point whatever start was given");
    }
};

VEK_REGISTER_UTEST(vekProbePathResultTest);
