// The server interface against the I++ server simulator: units, the active tool, GoTo and
// PtMeas with the measured point and the position in millimetres and inches, the tool list,
// probe type and radius, AlignTool (a reachable and an unreachable alignment), scans (a
// surface profile with a width, ScanOnCurve with head orientations, five scans compared with
// recorded results, scans repeated at four rotary-table angles), touch points measured
// alike over two connections; then recorded server logs replayed instead of a server: one
// error answer from two servers' logs, property limits read five times and a property the
// server does not have, and an abort.

#include "vekAngle.h"
#include "vekCylinderScanInfo.h"
#include "vekHeadOrientation.h"
#include "vekIPPFileClient.h"
#include "vekIPPUTestWaitWhileBusy.h"
#include "vekIppRxError.h"
#include "vekIppRxErrorPTRCO.h"
#include "vekIppTestEvents.h"
#include "vekMeasuredPoint.h"
#include "vekMeasuredPointCO.h"
#include "vekMove.h"
#include "vekMoveCO.h"
#include "vekOemInfo.h"
#include "vekSessionLoader.h"
#include "vekSessionSaver.h"
#include "vekSurfaceProfileCO.h"
#include "vekSurfaceProfileSection.h"
#include "vekUTest.h"
#include "vekUTestWaitFor.h"
#include "vekUTestDataFilename.h"
#include "vekUTestIPPSimulator.h"
#include "vekFileUtils.h"
#include "vekVPoint.h"
#include "vekVPointCO.h"
#include "vekVector.h"
#include "vekXMLDataLoader.h"
#include "vekXMLDataSaver.h"
#include "zolServerEvents.h"
#include "zolServerInterface.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

namespace
{
constexpr double PI = 3.14159265358979323846;
// The position is the slot of the scan in TestScanResults. Results are saved under these names but
// loaded by index, so the order must stay the same as that of the scans there.
const char* const SCAN_NAMES[5] = {"ScanOnCurve", "ScanOnSurface", "ScanOnLine", "ScanOnCircle", "ScanOnHelix"};
const char* const SCANNING_TOOL = "QL5_1.1.20.2.A0.0-B0.0";

// Needed for the calls that take plain doubles in radians, such as ScanOnHelixArc: 90 degrees
// become about 1.5708.
double Radians(double degrees)
{
    return degrees * PI / 180.0;
}

// Four sections along X at y 300, z 150 (or along X from the origin), of one move type.
vekSurfaceProfileCO Sections(int type, const std::vector<vekCoordinate>& points, const vekVector& vector)
{
    // Makes one section for each point, so the number of points passed decides the length of the
    // profile; all sections share the type and the vector.
    vekSurfaceProfileCO profile;
    for (const vekCoordinate& point : points)
        profile.Add(vekSurfaceProfileSection(vekMove(type, point, vector), 0.0, 0.0));
    return profile;
}

std::vector<vekCoordinate> Row300()
{
    return {vekCoordinate(100, 300, 150), vekCoordinate(200, 300, 150), vekCoordinate(300, 300, 150), vekCoordinate(400, 300, 150)};
}
} // namespace

class zolServerInterfaceUTest : public vekUTest
{
public:
    zolServerInterfaceUTest() : m_reference(0.0, 0.0, -1.0) {}

    // Everything that depends on the simulator runs for program types 1 and 5 only. The abort test
    // replays a log, needs no server and so runs for each type.
    bool Run() override
    {
        const int type = vekOemInfo::GetProgramType();
        if (type == 1 || type == 5)
            RunLive();
        TestAbortCommand();
        return HasPassed();
    }

private:
    // The reference direction from which CalcPrimaryAndSecondary derives the two alignment vectors
    // of a head orientation.
    vekVector m_reference;
    // Set by RunLive once the simulator has chosen a free port and read by Connect for both
    // connections; it is 0 before that.
    int m_port = 0;

    static bool WaitForInterface(zolServerInterface& serverInterface) { return WaitWhileBusy(serverInterface, 60.0); }

    // Waits before it clears, since a command still running could report its error after the
    // clearing and spoil the next step. Callers use it to keep the errors of one scan out of the
    // next.
    static void WaitAndClearErrors(zolServerInterface& serverInterface)
    {
        WaitForInterface(serverInterface);
        if (serverInterface.GetErrorCode() != 0 || serverInterface.GetErrorNumber() != 0)
            serverInterface.ClearAllErrors();
    }

    bool Connect(zolServerInterface& serverInterface) { return serverInterface.Initialise(true, 0, 0.0, true, m_port, 0); }

    // Runs two connections to one simulator, one after the other, and then the replayed logs. If
    // the simulator did not start, both connections are skipped and the replays still run. The
    // checks of the live helpers mostly advance id before use, so they hand back the last number
    // taken.
    void RunLive()
    {
        int id = 0;
        // Declared before the sink and the interfaces, so it is destroyed after them and outlives
        // both connections.
        vekUTestIPPSimulator simulator;
        const bool started = simulator.StartOnFreePort();
        m_port = simulator.GetPort();
        Assert(id++, started && IsControllerRunning(), "Offline Controller not running! (the I++ simulator did not start)");
        vekIppTestEvents events;
        // Lives outside the inner block because it carries the points of the first connection over
        // to the comparison with the second.
        vekMeasuredPointCO reference;
        {
            auto serverInterface = std::make_unique<zolServerInterface>(GetServerAddress(), &events);
            events.SetInterface(serverInterface.get());
            const bool connected = started && Connect(*serverInterface);
            // Sets a fixed number for the connection check, whatever was counted before.
            id = 2;
            Assert(id, connected, "Initialise failed - probably unable to connect to server!");
            if (connected)
            {
                id = CheckFirstConnection(*serverInterface, events, id);
                id = TestScanOnCurveWithWidth(*serverInterface, id);
                id = TestScanOnCurveOrientations(*serverInterface, events, id);
                // With ORVANE_RECORD_SCAN_RESULTS set the scans are recorded as the new
                // reference results instead of being compared with them. The results for a
                // server without an indexing head are recorded with the simulator's
                // IPPSIM_SCRIPT naming ServerWithoutIndexingHead.txt of the test's data.
                id = TestScanResults(std::getenv("ORVANE_RECORD_SCAN_RESULTS") != nullptr ? 1 : 0, *serverInterface, id);
                id = TestRotaryInvariance(*serverInterface, id);
                // Comes last on this connection. It clears the earlier measurements itself, so the
                // points taken over on the next line are just those of its three moves.
                TestTouchScanPoints(*serverInterface);
                reference.SetFrom(serverInterface->GetMeasuredPoints());
                serverInterface->Disconnect();
            }
        }
        auto second = std::make_unique<zolServerInterface>(GetServerAddress(), &events);
        events.SetInterface(second.get());
        // The simulator serves one client at a time: the second connection is made once it has
        // let the first one go.
        const bool reconnected = started && vekUTestWaitFor([&] { return Connect(*second); });
        Assert(id, reconnected, "The second connection to the server failed");
        if (reconnected)
        {
            // CheckFirstConnection did the same on the first connection. Both need the same report
            // formats for their points to be comparable.
            second->SetReportFormats(0);
            TestTouchScanPoints(*second);
            const vekMeasuredPointCO measured(second->GetMeasuredPoints());
            vekString message;
            message.Format("Measure Point Sets not Equal (%d and %d points)", reference.GetCount(), measured.GetCount());
            // Requiring three points, one for each move of TestTouchScanPoints, keeps two empty
            // sets from passing as equal.
            Assert(++id, reference.GetCount() == 3 && measured.IsEqual(reference), message);
            second->Disconnect();
        }
        second.reset();
        // The replay tests use id and then advance it, so it has to move on from the last number
        // taken to a free one.
        ++id;
        TestZolErrorLog(id);
        TestNorvikErrorLog(id);
        TestGetProp(id);
    }

    // Takes the last check number used and returns the new last one. It leaves the length unit at
    // millimetres and RefTool selected for the tests that follow.
    int CheckFirstConnection(zolServerInterface& serverInterface, vekIppTestEvents& events, int id)
    {
        serverInterface.SetReportFormats(0);
        Assert(++id, zolServerInterface::GetLengthUnit() == 1, "Did not initialise to MM");
        serverInterface.SelectTool("RefTool");
        AssertText(++id, serverInterface.GetToolName(), "RefTool", "Setting Active tool failed");

        const vekMove goTo(vekMove::USER_INTERMEDIATE, vekCoordinate(1, 2, 3));
        const vekMove ptMeas(vekMove::TOUCH_TRIGGER_POINT, vekCoordinate(1, 2, 0));
        // Read before the moves, as it is the allowance for the distance between the nominal point
        // and the touch point further down.
        const double radius = serverInterface.GetAvrRadius();
        serverInterface.GoToMove(goTo, 2);
        serverInterface.PtMeasMove(ptMeas);
        // The moves are only queued by the calls above; the measured point can be relied on once
        // the interface is idle.
        Assert(++id, WaitForInterface(serverInterface), "Interface did not see GoTo and PtMeas finishing");
        const vekMeasuredPointCO& points = serverInterface.GetMeasuredPoints();
        vekString message;
        message.Format("Point has not been added (%d measured points)", points.GetCount());
        Assert(++id, points.GetCount() == 1, message);
        // The first point is read below, so it must exist. Without it the whole block is left out
        // and the later checks get lower numbers.
        if (points.GetCount() >= 1)
        {
            const double d = ptMeas.GetPosition().Distance(points.GetPointAt(0)->GetTouchPointConst());
            // The touch point may lie up to the probe radius plus 1 from the nominal point: with a
            // radius of 2 a distance of 2.9 passes and 3 does not.
            Assert(++id, radius + 1.0 > d, "MM PTMeas incorrect");
            // The unit is static, shared by all interfaces, so it has to be set back to 1 at the
            // end of this block or the later tests would run in inches.
            zolServerInterface::SetLengthUnit(2);
            Assert(++id, zolServerInterface::GetLengthUnit() == 2, "Setting Inches failed");
            serverInterface.GoToMove(goTo, 2);
            Assert(++id, WaitForInterface(serverInterface), "Interface did not see GoTo finishing");
            vekCoordinate p = serverInterface.GetPosition(true).GetPosition();
            // The position must come back in the unit in which the target was given. If (1, 2, 3)
            // inches were reported in millimetres, as (25.4, 50.8, 76.2), the distance would be
            // about 91 instead of less than 1.
            Assert(++id, goTo.GetPosition().Distance(p) < 1.0, "MM Goto incorrect");
            serverInterface.PtMeasMove(ptMeas);
            serverInterface.PtMeasMove(ptMeas);
            // Returns to the target after the two touches. The touched point (1, 2, 0) is 3 away
            // from it, so the position check below passes only if this last move was carried out.
            serverInterface.GoToMove(goTo, 2);
            Assert(++id, WaitForInterface(serverInterface), "Interface did not see GoTo finishing");
            p = serverInterface.GetPosition(true).GetPosition();
            Assert(++id, goTo.GetPosition().Distance(p) < 1.0, "MM Goto incorrect");
            zolServerInterface::SetLengthUnit(1);
            Assert(++id, zolServerInterface::GetLengthUnit() == 1, "Setting MM failed");
        }

        // Has the tool list fetched before the names are read; the loop then looks for an exact
        // match with the scanning tool.
        serverInterface.EnumTools();
        bool found = false;
        const vekStringArray toolNames = serverInterface.GetToolNames();
        for (int i = 0; i < toolNames.GetCount(); ++i)
            found = found || *toolNames[i] == SCANNING_TOOL;
        // Opened only when the server does not list the scanning tool, and closed by
        // CheckExpectedAsserts under the same condition below. The two calls have to stay paired.
        if (!found)
            SetExpectedAsserts(7);
        serverInterface.SelectTool(SCANNING_TOOL);
        Assert(++id, serverInterface.GetProbeType(false) != 0, "ER Not Set");
        Assert(++id, serverInterface.GetAvrRadius() != 0.0, "ER Not Set");

        vekVector primary;
        vekVector secondary;
        serverInterface.GetToolAlignment(primary, secondary);
        // Replaces what GetToolAlignment returned. The two directions are at right angles, as
        // -0.707 * 0.707 + 0.707 * 0.707 is 0, and this alignment is one the tool can reach.
        primary.Set(0, 0.707, 0.707);
        secondary.Set(0, -0.707, 0.707);
        // The sink keeps adding to its error list over the whole run, so an error is recognised by
        // the count growing and not by its absolute value.
        int before = events.GetErrors().GetCount();
        serverInterface.AlignToolCommand(primary, secondary, 0, 0);
        Assert(++id, WaitForInterface(serverInterface), "Interface did not see AlignTool finishing");
        int after = events.GetErrors().GetCount();
        Assert(++id, before == after, "A reachable alignment should be accepted");
        primary.Set(0, 0, 0);
        secondary.Set(0, 0, 0);
        serverInterface.GetToolAlignment(primary, secondary);
        // These are elevations of -87 and 3 degrees at an azimuth of -90 degrees. The directions
        // are again at right angles, but the server is expected to refuse this alignment.
        primary.SetAzimuthElevation(-1.5707963267948966, -1.5184364492350666);
        secondary.SetAzimuthElevation(-1.5707963267948966, 0.05235987755982989);
        before = events.GetErrors().GetCount();
        serverInterface.AlignToolCommand(primary, secondary, 1.0, 1.0);
        Assert(++id, WaitForInterface(serverInterface), "Interface did not see AlignTool finishing");
        after = events.GetErrors().GetCount();
        Assert(++id, before != after, "AlignTool should have returned error");
        // The error was wanted, so it is cleared here to keep the interface from carrying it into
        // the scans that follow.
        serverInterface.ClearAllErrors();
        if (!found)
            CheckExpectedAsserts(++id);
        serverInterface.SelectTool("RefTool");
        return id;
    }

    // Scans a straight row of sections that have a width and compares the number of points. A
    // server without probe type 0 skips the test, and id comes back unchanged.
    int TestScanOnCurveWithWidth(zolServerInterface& serverInterface, int id)
    {
        if (!serverInterface.IsSupportedProbeType(0))
            return id;
        serverInterface.SelectTool("RefTool");
        vekSurfaceProfileCO profile = Sections(vekMove::AUTO_INTERMEDIATE, Row300(), vekVector(0, 1, 0));
        for (int i = 0; i < profile.GetCount(); ++i)
        {
            // Gives each section its own orientation, width, height, weave length and pitch. The
            // pointer refers to the section inside the profile, so the changes apply to what is
            // scanned.
            vekSurfaceProfileSection* section = profile.GetAtRef(i);
            section->SetHeadOrientation(vekHeadOrientation(0, 0), true);
            section->SetWidth(10);
            section->SetHeight(25);
            section->SetWeaveLength(25);
            section->SetPointPitch(2.5);
        }
        // Removes the points of earlier scans, which would otherwise be able to enter the count
        // below.
        serverInterface.ClearResults();
        serverInterface.ScanProfile(1, false, false, 0.0, profile);
        WaitForInterface(serverInterface);
        const vekVPointCO points(serverInterface.GetScanPoints());
        vekString message;
        message.Format("Test On Curve With Width Pointcount fail (%d points)", points.GetCount());
        // The number belongs to the row of points and the section values set above; whoever
        // changes the width, weave or pitch has to determine it again.
        Assert(++id, points.GetCount() == 344, message);
        // The first point is the origin of the steps below, so an empty result ends the test here,
        // after the count check has already failed.
        if (points.GetCount() == 0)
            return id;
        const double x0 = points.Get(0).GetPoint().GetX();
        for (int j = 1; j < points.GetCount(); ++j)
        {
            const double x = points.Get(j).GetPoint().GetX();
            const double u = (x - x0) / 2.5;
            if (std::floor(u) == u)
                Assert(++id, std::fabs(x - (x0 + u * 2.5)) <= 1e-9, "Test On Curve With Width Failed");
        }
        return id;
    }

    // Scans one profile again and again under different head orientations and tool alignments and
    // tells success from failure by the sink's error count. What is expected depends on whether
    // the server supports probe type 1, and so does the number of checks made.
    int TestScanOnCurveOrientations(zolServerInterface& serverInterface, vekIppTestEvents& events, int id)
    {
        if (serverInterface.GetErrorCode() != 0 || serverInterface.GetErrorNumber() != 0)
            serverInterface.ClearAllErrors();
        serverInterface.SelectToolEx(false, serverInterface.IsSupportedProbeType(1) ? "RefTool" : SCANNING_TOOL);
        vekSurfaceProfileCO profile = Sections(vekMove::TOUCH_SCAN_POINT,
                                               {vekCoordinate(0, 0, 0), vekCoordinate(100, 0, 0), vekCoordinate(100, 50, 0)},
                                               vekVector(0, 0, 1));
        const double pitch = serverInterface.GetPointPitch();
        // Overwrites the orientation of every section in place. It stays until the next call, so
        // later scans reuse it unless they set another.
        auto orient = [&](const vekHeadOrientation& orientation) {
            for (int i = 0; i < profile.GetCount(); ++i)
                profile.GetAtRef(i)->SetHeadOrientation(orientation, true);
        };
        // Scans the profile; whether it was sent, and whether the error count grew.
        auto scan = [&](bool& grew) {
            // The count is taken before the scan and compared after the wait, because a refusal by
            // the server arrives only with its answer. The return value is separate: it tells
            // whether the scan was sent at all.
            const int before = events.GetErrors().GetCount();
            const bool sent = serverInterface.ScanOnCurveProfile(true, pitch, 0.0, false, profile);
            WaitForInterface(serverInterface);
            grew = events.GetErrors().GetCount() != before;
            return sent;
        };
        bool grew = false;
        scan(grew);
        Assert(++id, !grew, "ScanOnCurve with no orientation should suceed");
        WaitAndClearErrors(serverInterface);
        // An orientation of (0, 0) is expected to behave like none being set, as in the scan
        // before.
        orient(vekHeadOrientation(0, 0));
        scan(grew);
        Assert(++id, !grew, "ScanOnCurve with no orientation should suceed");
        WaitAndClearErrors(serverInterface);

        // A fixed orientation that points the stylus along (0, -1, -1) reversed.
        vekHeadOrientation fixed(45, 180);
        orient(fixed);
        scan(grew);
        // The tool has not been turned to this orientation yet. With probe type 1 the scan is
        // accepted anyway; without it the server must refuse.
        if (serverInterface.IsSupportedProbeType(1))
            Assert(++id, !grew, "ScanOnCurve with Fixed orientation should suceed in Dunmar Env");
        else
            Assert(++id, grew, "ScanOnCurve with Fixed orientation shouldn't suceed");
        WaitAndClearErrors(serverInterface);

        // Aligns the tool with the fixed orientation and leaves the profile alone. The same scan
        // must now succeed, which shows that the mismatch was the reason for the refusal.
        serverInterface.AlignToolCommand(vekVector(0, 1, 1), vekVector(0, 1, 1), 0, 0);
        WaitAndClearErrors(serverInterface);
        scan(grew);
        Assert(++id, !grew, "ScanOnCurve with Fixed orientation that matches tool should suceed");
        WaitAndClearErrors(serverInterface);

        // Changes the middle section only. The first and last keep (45, 180), so the orientation
        // now varies along one scan.
        profile.GetAtRef(1)->SetHeadOrientation(vekHeadOrientation(0, 0), true);
        const bool sent = scan(grew);
        if (serverInterface.IsSupportedProbeType(1))
            Assert(++id, !grew, "ScanOnCurve with varying orientations should pass if indexing");
        else
        {
            // Here the interface must send the scan and the error must come afterwards, so a scan
            // held back on the client side would fail this check.
            Assert(++id, sent, "ScanOnCurve with varying orientations should be sent");
            Assert(++id, grew, "ScanOnCurve with varying orientations should fail");
        }
        WaitAndClearErrors(serverInterface);

        struct Step
        {
            double a;
            double b;
            // If set, the scan must fail on a server without probe type 1, and failMessage is
            // used; otherwise it must succeed everywhere, with passMessage.
            bool failsUnlessIndexing;
            const char* passMessage;
            const char* failMessage;
        };
        const Step steps[] = {
            {110, 0, true, "ScanOnCurve with Fixed orientation outside the capabilities ot the tool should pass if indexing",
             "ScanOnCurve with Fixed orientation outside the capabilities ot the tool should fail"},
            {8.5, 1.5, false, "ScanOnCurve with Fixed orientation that matches tool should suceed",
             "ScanOnCurve with Fixed orientation that matches tool should suceed"},
        };
        for (const Step& step : steps)
        {
            // The same object is used for each step: first the tool is aligned to it, then the
            // sections are set to it, so tool and profile agree by the time of the scan.
            fixed.SetAB(step.a, step.b);
            vekVector primary;
            vekVector secondary;
            // Turns the orientation into the two vectors AlignToolCommand needs, which are filled
            // in by this call.
            fixed.CalcPrimaryAndSecondary(m_reference, primary, secondary);
            serverInterface.AlignToolCommand(primary, secondary, 0, 0);
            // The alignment to 110 degrees may itself be refused. Waiting and clearing here keeps
            // such an error from being counted as one of the scan.
            WaitAndClearErrors(serverInterface);
            orient(fixed);
            scan(grew);
            if (serverInterface.IsSupportedProbeType(1) || !step.failsUnlessIndexing)
                Assert(++id, !grew, step.passMessage);
            else
                Assert(++id, grew, step.failMessage);
            WaitAndClearErrors(serverInterface);
        }
        return id;
    }

    // Both limits are strict: the place must be closer than the tolerance, and the directions must
    // differ by less than 0.0001.
    static bool ScanPointsMatch(const vekVPoint& reference, const vekVPoint& scanned, double tolerance)
    {
        return reference.GetPoint().Distance(scanned.GetPoint()) < tolerance &&
               reference.GetVector().AngleBetween(scanned.GetVector()) < 0.0001;
    }

    // Compares point by point in scan order, so the same points in another order do not match. An
    // empty reference is a mismatch even if the scan is empty too, which makes a missing results
    // file fail the test.
    static bool ScanSetsMatch(const vekVPointCO& reference, const vekVPointCO& scanned, double tolerance)
    {
        if (reference.GetCount() != scanned.GetCount() || reference.GetCount() == 0)
            return false;
        for (int i = 0; i < reference.GetCount(); ++i)
            if (!ScanPointsMatch(reference.Get(i), scanned.Get(i), tolerance))
                return false;
        return true;
    }

    // With a mode other than 0 it stores the scan in the caller's slot, checks nothing and returns
    // id unchanged; with mode 0 it compares and uses one number.
    int CheckOrStoreScan(const vekVPointCO& scanned, int mode, vekVPointCO& reference, int id)
    {
        if (mode != 0)
        {
            reference = scanned;
            return id;
        }
        vekString message;
        message.Format("Helix Scan Results differ (%d reference points, %d scanned)", reference.GetCount(), scanned.GetCount());
        Assert(++id, ScanSetsMatch(reference, scanned, 1e-8), message);
        return id;
    }

    static const char* ScanResultsName(bool indexing)
    {
        return indexing ? "zolServerInterfaceUTest/DunmarScanResults.xml" : "zolServerInterfaceUTest/UnitTestScanResults.xml";
    }

    // Fills the five slots by object index, in the order in which SaveScanResults wrote them.
    // Without the file it returns false and leaves the slots as they were; the caller then
    // compares with empty references and the checks fail.
    bool LoadScanResults(vekVPointCO (&collections)[5], bool indexing)
    {
        vekUTestDataFilename path(this, ScanResultsName(indexing));
        if (!FileExists(path.GetString()))
            return false;
        vekXMLDataLoader reader(path.GetString());
        vekSessionLoader loader(&reader);
        for (int i = 0; i < 5; ++i)
        {
            std::unique_ptr<vekClassBase> object(loader.LoadObject(i));
            // The cast gives null for a missing object or one of another type, and that slot then
            // stays empty.
            if (const auto* points = dynamic_cast<const vekVPointCO*>(object.get()))
                collections[i] = *points;
        }
        return true;
    }

    // Writes the slots in index order, which is the order LoadScanResults depends on.
    bool SaveScanResults(const vekVPointCO (&collections)[5], bool indexing)
    {
        vekUTestDataFilename path(this, ScanResultsName(indexing));
        vekXMLDataSaver writer(path.GetString(), "vekXMLTree");
        vekSessionSaver saver(&writer);
        for (int i = 0; i < 5; ++i)
            saver.SaveObject(&collections[i], SCAN_NAMES[i]);
        return true;
    }

    // Makes five scans, one for each slot. Mode 0 loads the references and compares; mode 1 stores
    // the scans and writes them to the file. The supported probe type selects the file, so each
    // kind of server has its own results.
    int TestScanResults(int mode, zolServerInterface& serverInterface, int id)
    {
        serverInterface.SelectTool("RefTool");
        const bool indexing = serverInterface.IsSupportedProbeType(0);
        vekVPointCO references[5];
        if (mode == 0)
            LoadScanResults(references, indexing);
        // Waits for the scan just sent, then passes its points to slot i. The calls below must
        // therefore follow each scan directly, with the slot numbers in the order of SCAN_NAMES.
        auto check = [&](int i) {
            WaitForInterface(serverInterface);
            const vekVPointCO scanned(serverInterface.GetScanPoints());
            id = CheckOrStoreScan(scanned, mode, references[i], id);
        };
        vekSurfaceProfileCO curve = Sections(vekMove::TOUCH_SCAN_POINT, Row300(), vekVector(0, 1, 0));
        serverInterface.ScanOnCurveProfile(false, 10.0, 0.0, false, curve);
        check(0);

        serverInterface.OrientHead(vekHeadOrientation(0, -60), 2);
        vekSurfaceProfileCO surface = Sections(vekMove::TOUCH_SCAN_POINT, Row300(), vekVector(0, 1, 0));
        for (int i = 0; i < surface.GetCount(); ++i)
        {
            surface.GetAtRef(i)->SetWidth(10);
            surface.GetAtRef(i)->SetHeight(25);
            surface.GetAtRef(i)->SetWeaveLength(25);
            surface.GetAtRef(i)->SetPointPitch(10.0);
        }
        // Without this the points of the curve scan could be taken for part of the surface scan;
        // the scans below clear for the same reason.
        serverInterface.ClearResults();
        serverInterface.ScanOnSurfaceProfile(3, 10.0, 25.0, surface, nullptr);
        check(1);

        serverInterface.ClearResults();
        serverInterface.ScanOnLineWithHint(vekCoordinate(100, 300, 150), vekCoordinate(400, 300, 150), vekVector(0, 0, 1), 10.0, 0,
                                           0);
        check(2);

        serverInterface.ClearResults();
        // The start point is 50 from the centre along X, so this is an arc of radius 50 in the
        // plane z 150.
        serverInterface.ScanOnCircleArc(vekCoordinate(100, 300, 150), vekCoordinate(50, 300, 150), vekVector(0, 0, 1),
                                        vekAngle(0, 90), vekAngle(0, 180), vekAngle(0, 10));
        check(3);

        serverInterface.ClearResults();
        // Uses the same centre, start point and angle values as the circle, but in radians, and
        // adds the helix pitch of 5.
        serverInterface.ScanOnHelixArc(vekCoordinate(100, 300, 150), vekCoordinate(50, 300, 150), vekVector(0, 0, 1), Radians(90),
                                       Radians(180), Radians(10), 5);
        check(4);
        // Saved only after the fifth scan, so the file is not written with slots still to be
        // filled.
        if (mode == 1)
            SaveScanResults(references, indexing);
        return id;
    }

    // A scan made after the rotary table turned to r degrees.
    enum class Kind
    {
        CIRCLE,
        HELIX,
        CURVE,
        LINE
    };

    // Clears the earlier results, turns the table to r, makes one scan of the given kind and
    // returns its points. The scan arguments do not depend on r, so any difference between two
    // calls comes from the table.
    vekVPointCO ScanAt(zolServerInterface& serverInterface, Kind kind, double r)
    {
        serverInterface.ClearMeasurements();
        // Only the W position is set, so this move is there to turn the rotary table.
        vekMove rotary;
        rotary.SetWPosition(r);
        serverInterface.GoToMove(rotary, 2);
        // Describes a circle of radius 50 about the Z axis for both the circle and the helix; the
        // pitch is 10 for the helix and 0 otherwise.
        const vekCylinderScanInfo circle(vekVPoint(vekCoordinate(0, 0, 0), vekVector(0, 0, 1)), vekCoordinate(50, 0, 0),
                                         vekAngle(0, 360), vekAngle(0, 180), vekAngle(0, 10), kind == Kind::HELIX ? 10.0 : 0.0,
                                         true, vekAngle(0, 45), 0);
        switch (kind)
        {
        case Kind::CIRCLE:
            serverInterface.ScanOnCircleArc(circle.GetCentreAxis().GetPoint(), circle.GetStartPoint(),
                                            circle.GetCentreAxis().GetVector(), circle.GetDelta(), circle.GetSfa(),
                                            circle.GetStepW());
            break;
        case Kind::HELIX:
            serverInterface.ScanOnHelixArc(circle.GetCentreAxis().GetPoint(), circle.GetStartPoint(),
                                           circle.GetCentreAxis().GetVector(), circle.GetDelta().GetRadians(),
                                           circle.GetSfa().GetRadians(), circle.GetStepW().GetRadians(),
                                           circle.GetHelicalPitch());
            break;
        case Kind::CURVE:
        {
            // Four points on the X axis, at 0, 10, 20 and 30.
            vekSurfaceProfileCO profile;
            for (int i = 0; i < 4; ++i)
                profile.Add(vekSurfaceProfileSection(vekMove(vekMove::TOUCH_SCAN_POINT, vekCoordinate(10.0 * i, 0, 0)), 0, 0));
            serverInterface.ScanOnCurveProfile(true, Radians(10), Radians(2), false, profile);
            break;
        }
        case Kind::LINE:
            serverInterface.ScanOnLineWithHint(vekCoordinate(0, 0, 0), vekCoordinate(50, 0, 0), vekVector(0, -1, 0), 10, 180, 0);
            break;
        }
        WaitForInterface(serverInterface);
        // Returned as a collection of its own, because the next call clears the interface's
        // results while the caller still holds the reference.
        return vekVPointCO(serverInterface.GetScanPoints());
    }

    // Scans each kind at 0 degrees and then at four further angles, which makes 16 comparisons.
    // The points are expected to be the same at every angle, and 360 degrees must match 0 as well.
    int TestRotaryInvariance(zolServerInterface& serverInterface, int id)
    {
        struct Scan
        {
            Kind kind;
            // Used as a format string with the angle as its one argument, so it must hold exactly
            // one floating-point placeholder.
            const char* format;
        };
        const Scan scans[] = {{Kind::CIRCLE, "ScanOnCircle(), Failed at R(%2.2f)"},
                              {Kind::HELIX, "ScanOnHelix(), Failed at R(%2.2f)"},
                              {Kind::CURVE, "ScanOnCurve() failed at R(%2.2f)"},
                              {Kind::LINE, "ScanOnLine() failed at R(%2.2f)"}};
        for (const Scan& scan : scans)
        {
            const vekVPointCO reference = ScanAt(serverInterface, scan.kind, 0.0);
            for (double r : {90.0, 180.0, 270.0, 360.0})
            {
                const vekVPointCO scanned = ScanAt(serverInterface, scan.kind, r);
                vekString message;
                message.Format(scan.format, r);
                // The count is tested because two scans without points would also compare as
                // equal.
                Assert(id++, reference.GetCount() > 0 && scanned == reference, message);
            }
        }
        return id;
    }

    // Measures three fixed points and leaves them in the interface for the caller to read. RunLive
    // calls it on both connections and compares the results, so the moves must not depend on
    // earlier state; hence the clearing first.
    static void TestTouchScanPoints(zolServerInterface& serverInterface)
    {
        serverInterface.ClearMeasurements();
        vekMoveCO moves;
        for (const vekCoordinate& point : {vekCoordinate(0, 0, 0), vekCoordinate(10, 0, 0), vekCoordinate(0, 20, 0)})
            moves.Add(vekMove(vekMove::TOUCH_SCAN_POINT, vekVPoint(point, vekVector(0, 0, 1))));
        serverInterface.ExecuteMoves(moves);
        WaitForInterface(serverInterface);
    }

    // The recorded log as the host of a replaying interface.
    vekString ReplayHost(const char* name)
    {
        vekString relative("zolServerInterfaceUTest/");
        relative += name;
        vekUTestDataFilename path(this, relative.GetString());
        // The prefix makes the interface read a recorded log through vekIPPFileClient in place of
        // a network connection; the path of the log follows it directly.
        vekString host("^fs:");
        host += path;
        return host;
    }

    // Passes false and port 0 where Connect passes true and the simulator's port, as no server is
    // contacted.
    static void ConnectReplay(zolServerInterface& serverInterface) { serverInterface.Initialise(false, 0, 0.0, true, 0, 0); }

    // The replay ran the recorded session as it was recorded: every command the interface
    // sent is the one the log holds at that point.
    void CheckReplayMatched(int& id, zolServerInterface& serverInterface, const char* name)
    {
        // The cast gives null if the interface does not run on a replay client. The check then
        // fails and the message shows -1 instead of a count.
        const auto* replay = dynamic_cast<const vekIPPFileClient*>(serverInterface.GetCommandManager().GetClient());
        vekString message;
        message.Format("The interface should send exactly the commands recorded in %s (%d differed)", name,
                       replay != nullptr ? replay->GetMismatchCount() : -1);
        Assert(id++, replay != nullptr && replay->GetMismatchCount() == 0, message);
    }

    // Queues three moves and aborts without waiting for them. It makes no check of its own: the
    // point is that the abort returns and the interface can be destroyed with the moves just
    // queued.
    void TestAbortCommand()
    {
        zolServerEvents events;
        zolServerInterface serverInterface(ReplayHost("AbortCommand.log"), &events);
        ConnectReplay(serverInterface);
        for (double x : {0.0, 10.0, 20.0})
            serverInterface.GoToMove(vekMove(vekMove::USER_INTERMEDIATE, vekCoordinate(x, 0, 0)), 2);
        serverInterface.AbortCommands();
    }

    void TestZolErrorLog(int& id) { TestErrorLog(id, "zolerrors.log"); }
    void TestNorvikErrorLog(int& id) { TestErrorLog(id, "norvikerrors.log"); }

    // Replays a log in which three touch points lead to one error answer. Both logs must give the
    // same result, so the expected error is held here and only the file name changes.
    void TestErrorLog(int& id, const char* name)
    {
        vekIppRxErrorPTRCO expected;
        // The expected record is built from the text of an answer, so its code is read by the same
        // class that the received errors use.
        expected.Add(vekIppRxErrorPTR(
            new vekIppRxError("Error(3, 1000, \"Unexpected probe contact \", \"Machine in error state\")")));
        vekIppTestEvents events;
        zolServerInterface serverInterface(ReplayHost(name), &events);
        events.SetInterface(&serverInterface);
        ConnectReplay(serverInterface);
        // These moves belong to the recorded session. Other points or another order would be
        // counted as mismatches by CheckReplayMatched below.
        for (const vekCoordinate& point : {vekCoordinate(0, 0, 0), vekCoordinate(10, 0, 0), vekCoordinate(10, 10, 0)})
            serverInterface.PtMeasMove(vekMove(vekMove::TOUCH_TRIGGER_POINT, point));
        const int n = events.GetErrors().GetCount();
        const int m = expected.GetCount();
        vekString message;
        message.Format("Unexpected count: %s should give %d error answers, gave %d", name, m, n);
        Assert(id++, n == m, message);
        for (int i = 0; i < m; ++i)
        {
            // A missing or empty record becomes -1, so the code check fails with a readable
            // message instead of reading beyond the list.
            const int got = i < n && events.GetErrors().GetAt(i).Get() != nullptr ? events.GetErrors().GetAt(i)->GetCode() : -1;
            message.Format("Error unexpected: %s error %d should have the code %d, has %d", name, i,
                           expected.GetAt(i)->GetCode(), got);
            Assert(id++, got == expected.GetAt(i)->GetCode(), message);
        }
        CheckReplayMatched(id, serverInterface, name);
    }

    // Reads the limits of a known property five times and asks five times for an unknown one. The
    // calls have to fit the recorded session, so changing their number or order can make the
    // replay differ.
    void TestGetProp(int& id)
    {
        zolServerEvents events;
        zolServerInterface serverInterface(ReplayHost("GetProp.log"), &events);
        ConnectReplay(serverInterface);
        double min = 0.0;
        double max = 0.0;
        double def = 0.0;
        double act = 0.0;
        auto near = [](double value, double expected) { return std::fabs(value - expected) <= 1e-9; };
        // Each round must return the same four values, so a later reading that differs from the
        // first is noticed; a round uses five check numbers.
        for (int i = 0; i < 5; ++i)
        {
            const bool r = serverInterface.GetPropertyLimitsOf(false, "GoToPar.Speed", &min, &max, &def, &act);
            Assert(id++, r, "GoToPar.Speed Not supported!");
            Assert(id++, near(act, 50), "GoToPar.SpeedAct Not supported!");
            Assert(id++, near(def, 50), "GoToPar.SpeedDef Not supported!");
            Assert(id++, near(min, 0.01), "GoToPar.SpeedMin Not supported!");
            Assert(id++, near(max, 10000), "GoToPar.SpeedMax Not supported!");
        }
        // For a property the server does not have, a false result is the expected one, on each
        // repeat as on the first call.
        for (int i = 0; i < 5; ++i)
            Assert(id++, !serverInterface.GetPropertyLimitsOf(false, "GoToPar.HulkSmash", &min, &max, &def, &act),
                   "GoToPar.HulkSmash Not supported!");
        CheckReplayMatched(id, serverInterface, "GetProp.log");
    }
};

VEK_REGISTER_UTEST(zolServerInterfaceUTest);
