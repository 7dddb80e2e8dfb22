#pragma once
// The cases shared by the plain comparator's test and the gauge comparator's test. The test
// plays the measuring client and the server: it hands command lines to the comparator's
// Command and server lines to its Response, reads back what the comparator queued and looks
// at its state and data. The cases share one comparator and run in a fixed order; masters
// are saved in a scratch folder that the test makes the default master folder.

#include "vekCMPAnswer.h"
#include "vekUTest.h"
#include "vekUTestScratchFolder.h"

#include <vector>

class vekComparator;
class vekMeasurementCO;
class vekMeasuredErrorStats;

class vekComparatorUTestBase : public vekUTest
{
public:
    vekComparatorUTestBase();
    ~vekComparatorUTestBase() override;

    bool Run() override;

protected:
    // The measurements of the last measure run.
    virtual const vekMeasurementCO& GetComponentMeasurements();
    // Sends the report command with tag 1; the plain comparator follows it (1).
    virtual void SendOnPtMeasReport(const char* format);
    virtual void SendOnScanReport(const char* format);
    // What a command the master does not hold is told behind its refusal: nothing from the
    // plain comparator.
    virtual const char* GetUnknownCommandHint() const { return ""; }

    void SetComparator(vekComparator* comparator) { m_comparator = comparator; }
    vekComparator& Cmp() { return *m_comparator; }
    int NextCheckId() { return ++m_checkId; }

    vekCMPAnswer Command(int tag, const vekString& line);
    vekCMPAnswer Response(int tag, const vekString& line);
    // Every queued reply of the tag, oldest first.
    std::vector<vekString> TakeResponses(int tag);
    void ResetComparator();
    void SendYQCompare(int tag, const vekString& arguments);
    // End of a master run that measured nothing: refused, naming why.
    void CheckNothingMeasured(int tag);
    // The request, refused with 2014 "No Master Data present"; no run is held.
    void CheckNoMaster(int tag, const vekString& line);
    void CheckStateAndAction(int state, int action);
    // The command, checked as followed (expected) while a run is in progress, else NotMine.
    void SendMeasuringCommand(int tag, const vekString& line, vekCMPAnswer expected);
    void SendPtMeas(int tag, const vekString& arguments)
    {
        SendMeasuringCommand(tag, "PtMeas(" + arguments + ")", vekCMPAnswer::Followed);
    }
    // The reply, checked by its first character while a run is in progress, else NotMine.
    void SendResponse(int tag, const vekString& line);
    // "&", the data line, "%".
    void PtMeasBlock(int tag, const vekString& arguments, const vekString& data);

private:
    vekComparator* m_comparator = nullptr;
    int m_checkId = 0;
    vekUTestScratchFolder m_masters;

    void TestReportFormat(bool scan);
    void TestScanOnCurveSupport();
    void TestScanOnCircleSupport();
    void TestEndSession();
    void TestLargeError();
    void TestPtMeasMasterMeasure();
    void TestReportFormatErrors();
    void TestMasterSave();
    void TestResponses();
    void TestMasterMeasureLoad();
    void TestPtMeasResponseFormat();
    void TestDuplicateTag();
    void TestErrorCalculation();
    void TestAddMeasurement();
    void TestMeasureFitShift();
    void TestFailedMasterLoad();
    void TestMasterStartWithoutName();
    void TestErrorEndsCommand();
    void TestUnwritableMasterName();
    void TestUnusableMasterValues();
    void TestSameNameLoadCase();
    void TestNoDataKeepsPlace();
    void TestConfinedMasterNames();
    void TestCalibrationMismatch();
    void TestInvalidMasterPoint();
    void TestReportTo();
    void TestSnapshotInSteps();
    void TestMissingMasterFolder();

    void CheckStats(const vekMeasuredErrorStats& expected, const vekMeasuredErrorStats& got);
    void Statistics(const vekMeasurementCO& measurements, vekMeasuredErrorStats& stats);
    void WalkPoints(const vekMeasurementCO& measurements, int count);
};
