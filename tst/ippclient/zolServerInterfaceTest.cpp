// The server interface against the I++ server simulator: command groups that close once the
// server has completed everything (and a ring that grows rather than overwrite open groups),
// error answers reported once and cleared, an error line without an I++ number that still
// fails its command, and Disconnect that closes the connection. Then the point, scan-data and
// server-event handlers fed directly, and the motion and scan operations with the command
// lines they send.

#include "comms/vekCommsTestKit.h"
#include "vekClientTool.h"
#include "vekClientToolMGR.h"
#include "vekCoordinateSystem.h"
#include "vekIPPDMEClient.h"
#include "vekIPPRxHandler.h"
#include "vekIPPRxHandlerCO.h"
#include "vekIPPRxUtils.h"
#include "vekRxBoolHDLR.h"
#include "vekRxHDLR.h"
#include "vekVector.h"
#include "vekHeadOrientation.h"
#include "vekIppRxError.h"
#include "vekMeasuredPoint.h"
#include "vekMeasuredPointCO.h"
#include "vekMove.h"
#include "vekMoveCO.h"
#include "vekRxScanDataHDLR.h"
#include "vekSurfaceProfileCO.h"
#include "vekSurfaceProfileSection.h"
#include "vekVPointCO.h"
#include "vekArc.h"
#include "vekAngle.h"
#include "vekIppRxErrorPTRCO.h"
#include "vekTimer.h"
#include "vekUTest.h"
#include "vekCallbackInfo.h"
#include "vekNLSNeutralNumbers.h"
#include "vekNLSUtils.h"
#include "vekUTestCommaLocale.h"
#include "vekUTestIPPSimulator.h"
#include "zolServerEvents.h"
#include "zolGroupGuard.h"
#include "zolServerInterface.h"
#include "vekServerInterface.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using vekCommsTestKit::PumpUntil;

// Records what the interface tells its listener. Counters are raised and errors kept, while the
// assertions stay in the checks, which compare these fields after pumping or after feeding a
// handler.
class Sink : public zolServerEvents
{
public:
    // Errors of commands, kept apart from serverErrors, which come from error events of the
    // server. CheckServerEventHandler relies on the split to see that a level 1 event adds
    // nothing.
    vekIppRxErrorPTRCO errors;
    vekIppRxErrorPTRCO serverErrors;
    // Raised when the last open group closes, not once per group or command. Opening a session may
    // raise it as well, so checks take its value first and look at the difference.
    int commandsComplete = 0;
    int pointsMeasured = 0;
    int positionsChanged = 0;
    int scanData = 0;
    int goToEvents = 0;
    int keyF1 = 0;
    int keyOther = 0;
    int propertiesChanged = 0;
    int disconnected = 0;
    // The name from the latest event only; a later change replaces it.
    vekString toolChanged;
    // Keeps the error pointer, so its number can still be read after the interface has cleared its
    // own error state, as CheckErrors does.
    void OnError(const vekIppRxErrorPTR& error) override { errors.Add(error); }
    void OnServerError(const vekIppRxErrorPTR& error) override { serverErrors.Add(error); }
    void OnCommandsComplete() override { ++commandsComplete; }
    void OnPointMeasured() override { ++pointsMeasured; }
    // The move is ignored on purpose; checks read the position back with GetPosition, which tests
    // what the interface stored.
    void OnPositionChanged(const vekMove&) override { ++positionsChanged; }
    void OnScanData() override { ++scanData; }
    void OnGoToEvent() override { ++goToEvents; }
    void OnKeyF1() override { ++keyF1; }
    void OnKeyPress() override { ++keyOther; }
    void OnPropertyChanged() override { ++propertiesChanged; }
    void OnServerDisconnected() override { ++disconnected; }
    void OnToolChanged(const vekString& name) override { toolChanged = name; }
};

using vekCommsTestKit::ReadFile;

// Puts the record files of this test under one common name, "serverinterface", so that they do not
// mix with those of other tests using the same kit.
std::string ServerInterfaceScratchFile(const char* name)
{
    return vekCommsTestKit::ScratchFile("serverinterface", name);
}

// An absolute tolerance, fit for the small coordinates and angles used here. A NaN on either side
// gives false, so it fails the check instead of passing.
bool Near(double a, double b)
{
    return std::fabs(a - b) <= 1e-9;
}

// A profile of sections at x = 0, 10, 20, ... with the widths and point pitches given.
vekSurfaceProfileCO Profile(const std::vector<double>& widths, const std::vector<double>& pitches)
{
    // Needs at least as many pitches as widths, since both are read with the same index. Empty
    // lists give an empty profile.
    vekSurfaceProfileCO profile;
    for (size_t i = 0; i < widths.size(); ++i)
    {
        // Sections lie 10 apart along X, with every scan direction along +Y; the width and the
        // pitch are what the rows of CheckScans vary.
        vekSurfaceProfileSection section(vekMove(vekMove::TOUCH_SCAN_POINT, vekCoordinate(10.0 * i, 0, 0), vekVector(0, 1, 0)),
                                         widths[i], 0.0);
        section.SetPointPitch(pitches[i]);
        // This length comes back in the command for a profile with width: CheckScans expects the
        // line to begin with YQScanOnSurface(20.
        section.SetWeaveLength(20.0);
        profile.Add(section);
    }
    return profile;
}

// The live session of one check: a simulator of its own, the sink, and the interface
// connected to the simulator (see zolServerInterfaceTest::Open); the simulator's record of
// what it received, when one was asked for.
struct LiveSession
{
    // The order of the members matters. They are destroyed from last to first, so the interface
    // goes while the sink it reports to and the simulator it is connected to still exist.
    vekUTestIPPSimulator simulator;
    Sink sink;
    std::string record;
    // Created only by Open, because the simulator's port is known only once it runs. It is null
    // before that and again after a failed Initialise, so the two operators below may be used only
    // when Open answered true.
    std::unique_ptr<zolServerInterface> serverInterface;

    zolServerInterface* operator->() const { return serverInterface.get(); }
    zolServerInterface& operator*() const { return *serverInterface; }
};

} // namespace

// Most checks either feed handlers by hand on an interface without a server or open a LiveSession
// of their own. A simulator that cannot be started therefore fails the live checks but leaves the
// others meaningful.
class zolServerInterfaceTest : public vekUTest
{
public:
    // No check builds on another's session. Some of them change settings shared by the whole
    // process, namely the length unit, the head mount and the language callback, and put them back
    // before they end, so the order here does not matter.
    bool Run() override
    {
        CheckWithoutServer();
        CheckHandlers();
        CheckGroups();
        CheckRingGrows();
        CheckErrors();
        CheckErrorsWithoutNumber();
        CheckCommandsEndedByError();
        CheckHomedSession();
        CheckToolSample();
        CheckDisconnect();
        CheckPointHandler();
        CheckScanDataHandler();
        CheckServerEventHandler();
        CheckMotionOffline();
        CheckMotion();
        CheckScans();
        CheckToolAdministration();
        CheckThroughInterface();
        CheckNumbersInCommaLanguage();
        return HasPassed();
    }

private:
    // Opens the live session of a check: the simulator started with the rules on a free port
    // (recording what it receives in the scratch file recordName, when given) and an
    // interface connected to it with the session open (Initialise with the flags). False
    // when either fails (reported).
    bool Open(LiveSession& live, const std::vector<std::string>& rules, const char* recordName = nullptr, int flags = 0)
    {
        // The simulator's options are plain command-line words. The rules of a check are appended
        // as they are, for example "-error", "ReQualify" and the error text as three separate
        // entries.
        std::vector<std::string> options{"-mutex", "OrvaneServerInterfaceTestMutex"};
        options.insert(options.end(), rules.begin(), rules.end());
        if (recordName != nullptr)
        {
            live.record = ServerInterfaceScratchFile(recordName);
            // A record left by an earlier run or by the previous turn of a loop is deleted first.
            // Otherwise a search could find a command that this session never sent.
            std::remove(live.record.c_str());
            options.insert(options.end(), {"-record", live.record});
        }
        // Assert answers its condition, so a failure is reported and acted on in one step. Callers
        // only return or continue and need not report it again.
        if (!Assert(1, live.simulator.StartOnFreePort(options), "The I++ simulator should start (is ippsim built?)"))
            return false;
        live.serverInterface = std::make_unique<zolServerInterface>("127.0.0.1", &live.sink);
        if (!Assert(2, live->Initialise(true, 0, 0.0, true, live.simulator.GetPort(), flags),
                    "Initialise should connect to the simulator and open the session"))
        {
            // Drops the interface that did not get its session, so that a LiveSession holds either
            // an open interface or none.
            live.serverInterface.reset();
            return false;
        }
        // Lets the commands that Initialise left pending finish, so that a check starts with an
        // idle interface and its counts are not disturbed by late answers.
        PumpUntil([&] { return !live->IsBusy(); });
        return true;
    }

    // The states a caller meets before Initialise: no group is busy, clearing errors succeeds, and
    // a send is refused without leaving its group open.
    void CheckWithoutServer()
    {
        Sink sink;
        zolServerInterface offline("127.0.0.1", &sink);
        Assert(10, offline.AllGroupsIdle(), "A fresh interface has no busy group");
        Assert(11, offline.ClearAllErrors(), "ClearAllErrors with the session closed answers that no error is current");
        // Taken before the guard is made, so check 13 counts the closing of this one group only.
        const int before = sink.commandsComplete;
        {
            // The inner block ends the guard's life before check 13. Nothing is pending at that
            // moment, so the group closes with the guard and no pumping is needed.
            zolGroupGuard group(offline);
            Assert(12, !offline.Send("Home", vekString(), false), "Nothing is sent without a connection");
        }
        Assert(13, offline.AllGroupsIdle() && sink.commandsComplete == before + 1,
               "A group that sent nothing closes at once (and tells of it once)");
    }

    // The data handlers fed directly, as the response path would call them.
    void CheckHandlers()
    {
        // No server is involved: the texts below are handed straight to the handlers, and the
        // interface is then asked what it made of them. The steps build on each other, above all
        // on which tool is current.
        Sink sink;
        zolServerInterface owner("127.0.0.1", &sink);
        vekIPPRxHandlerCO& handlers = owner.GetHandlerRegistry();
        // Finds the handler the way a command does, by the mask of its name. The result is used
        // without a null check, so a command missing from the registry would crash here instead of
        // failing an assertion.
        auto handlerOf = [&](const char* command) { return handlers.FindHandler(vekIPPRxUtils::GetCommandMask(command)); };

        handlerOf("GetCoordSystem")->OnData("CoordSystem(PartCsy)");
        Assert(70, owner.GetCurrentCsyName().CompareWithCase("PartCsy"), "CoordSystem(PartCsy) should name PartCsy");
        // A text without parentheses carries no name. The old PartCsy must not survive it, so the
        // handler stores "Bad Name" in its place.
        handlerOf("GetCoordSystem")->OnData("Nothing");
        Assert(71, owner.GetCurrentCsyName().CompareWithCase("Bad Name"), "An answer without a name gives Bad Name");
        handlerOf("EnumCoordSystems")->OnData("\"Fixture1\"");
        Assert(72, owner.GetCoordSystemNames().GetCount() == 1 && owner.GetCoordSystemNames()[0]->CompareWithCase("Fixture1"),
               "EnumCoordSystems should add the name without its quotes");
        // Only the part in quotes is kept; the number 509 before it does not become part of the
        // text.
        handlerOf("GetErrorInfo")->OnData("ErrorInfo(509, \"Tool not found\")");
        Assert(73, owner.GetErrorInfoText().CompareWithCase("Tool not found"), "GetErrorInfo should keep the quoted text");

        // Properties that begin with "Tool." are stored on the current tool, so one has to be
        // named before the next answers are fed.
        owner.SetCurrentToolName("Probe9");
        // One answer line can carry several properties. The line is split into A with 90 and B
        // with 180, and both must arrive.
        handlerOf("GetProp")->OnData("Tool.A(90), Tool.B(180)");
        vekClientTool* current = owner.GetTool(false);
        Assert(74, current != nullptr && current->GetProperty("A").CompareWithCase("90") && current->GetProperty("B").CompareWithCase("180"),
               "A line of two properties should set both on the current tool");
        // The dots inside the name are not separators: all that stands between "Tool." and the
        // parenthesis, here GoToPar.Speed.Max, is one key.
        handlerOf("GetProp")->OnData("Tool.GoToPar.Speed.Max(10000)");
        Assert(75, owner.GetTool(false)->GetProperty("GoToPar.Speed.Max").CompareWithCase("10000"),
               "A dotted property should be stored whole");
        // The manager has two places, the current tool (false) and the found tool (true). The
        // prefix of the property decides which of them is written, whatever tool is current.
        owner.SetToolName(true, "Found1");
        handlerOf("GetProp")->OnData("FoundTool.AvrRadius(1.25)");
        Assert(76, owner.GetTool(true)->GetProperty("AvrRadius").CompareWithCase("1.25"), "FoundTool properties go to the found tool");
        // The Name property is more than a stored value: it switches the current tool from Probe9
        // to Probe1. The steps that follow therefore read and write Probe1 when they ask for
        // GetTool(false).
        handlerOf("GetProp")->OnData("Tool.Name(\"Probe1\")");
        Assert(77, owner.GetToolManager().GetCurrentToolName().CompareWithCase("Probe1"), "Tool.Name should select the current tool");

        handlerOf("EnumAllProp")->OnData("\"Offset\",\"String\"");
        Assert(78, owner.GetTool(false)->GetPropertyNames().GetValue("Offset").CompareWithCase("String"),
               "EnumAllProp should record the name with its type");
        handlerOf("AlignTool")->OnData("1, 0, 0, 0, 1, 0");
        vekVector primary;
        vekVector secondary;
        owner.GetTool(false)->GetAlignment(primary, secondary);
        Assert(79, primary.GetI() == 1.0 && secondary.GetJ() == 1.0, "AlignTool's six numbers should become the alignment");

        // The first three numbers are the origin; the other three are left at zero. Different
        // values with a negative one among them show that no axis is exchanged and no sign lost.
        handlerOf("GetNamedCsyTransformation")->OnData("GetNamedCsyTransformation(10.5, -20, 30, 0, 0, 0)");
        vekCoordinateSystem fixture;
        // There is no connection to ask, so the interface answers from the transformation it
        // received last and gives it the name Fixture1 that was requested.
        owner.GetCsyTransformation("Fixture1", fixture);
        Assert(85, fixture.GetName().CompareWithCase("Fixture1") && fixture.GetOrigin().GetX() == 10.5 &&
                       fixture.GetOrigin().GetY() == -20.0 && fixture.GetOrigin().GetZ() == 30.0,
               "The transformation answer should give the origin, under the name asked for");
        // Held as an object of its own. The next answer replaces the interface's transformation
        // with the origin (1, 2, 3), while this one has to stay at X = 10.5.
        const vekCoordinateSystem part = owner.GetPartCsy();
        Assert(86, part.GetName().CompareWithCase("PartCsy") && part.GetOrigin().GetX() == 10.5,
               "GetPartCsy should answer a copy named PartCsy");
        handlerOf("GetCsyTransformation")->OnData("GetCsyTransformation(1, 2, 3, 0, 0, 0)");
        Assert(87, part.GetOrigin().GetX() == 10.5, "A copy already answered must not change with the next answer");

        struct BoolRow
        {
            const char* text;
            bool value;
        };
        // Only a number in parentheses counts. The bare word "true" therefore reads as false, and
        // 12 reads as true just as 1 does.
        const BoolRow bools[] = {{"IsHomed(1)", true}, {"IsHomed(0)", false}, {"true", false}, {"IsUserEnabled(12)", true}};
        for (const BoolRow& row : bools)
        {
            auto* handler = handlerOf("IsHomed");
            handler->OnValue(row.text);
            vekString message;
            message.Format("The boolean handler given %s should hold %s", row.text, row.value ? "true" : "false");
            // The cast is not checked at run time; it relies on IsHomed being registered with a
            // vekRxBoolHDLR. Registering another handler type for it would make this line
            // undefined behaviour.
            Assert(80, static_cast<vekRxBoolHDLR*>(handler)->GetValue() == row.value, message);
        }
        CheckFailedToolProperty(owner, *static_cast<vekRxHDLR*>(handlerOf("GetProp")));
    }

    // A refused property of the current or the found tool becomes "UnKnownTool"; texts of
    // another shape change nothing.
    void CheckFailedToolProperty(zolServerInterface& owner, vekRxHDLR& handler)
    {
        // Both tools must exist before the rows run, since each row writes to the current and to
        // the found one.
        owner.SetCurrentToolName("Probe9");
        owner.SetToolName(true, "Found1");
        // The field found selects the tool that is read afterwards, which need not be the one
        // named in the text. The third row names the found tool and then checks that the current
        // tool's ER is still 5.
        struct Row
        {
            const char* text;
            bool found;
            const char* property;
            const char* expected;
        };
        // The first two rows have the accepted shape: one property of Tool or FoundTool, enclosed
        // in an outer pair of parentheses. The others miss it by a second property, by no outer
        // pair, by a trailing blank or by the prefix XTool, and ER must keep its 5.
        const Row rows[] = {
            {"(Tool.GoToPar.Speed(n))", false, "GoToPar.Speed", "UnKnownTool"},
            {"(FoundTool.AvrRadius(\"x\"))", true, "AvrRadius", "UnKnownTool"},
            {"(FoundTool.ER(0.1))", false, "ER", "5"},
            {"(Tool.ER(0.1), Tool.A(0))", false, "ER", "5"},
            {"Tool.ER(0.1)", false, "ER", "5"},
            {"(Tool.ER(0.1)) ", false, "ER", "5"},
            {"(XTool.ER(0.1))", false, "ER", "5"},
        };
        for (const Row& row : rows)
        {
            // Set anew for every row, because a property once turned into "UnKnownTool" would
            // otherwise still hold that text and make a later row pass or fail for the wrong
            // reason.
            owner.GetTool(false)->SetProperty("ER", "5");
            owner.GetTool(false)->SetProperty("GoToPar.Speed", "100");
            owner.GetTool(true)->SetProperty("AvrRadius", "1.5");
            handler.OnFailedToolProperty(row.text);
            vekString message;
            message.Format("The failed property %s should leave %s of the %s tool as", row.text, row.property,
                           row.found ? "found" : "current");
            AssertText(81, owner.GetTool(row.found)->GetProperty(row.property), row.expected, message);
        }
    }

    // The life of one group with a nested operation inside. It must stay open while commands are
    // pending, stay open when they are done but the guard still lives, and close once when the
    // outer guard goes.
    void CheckGroups()
    {
        LiveSession live;
        if (!Open(live, {}))
            return;
        const int before = live.sink.commandsComplete;
        {
            zolGroupGuard group(*live);
            // Send returns before the answer has been handled, which is why check 20 can still
            // find the group busy.
            live->Send("Home", vekString(), false);
            {
                zolGroupGuard nested(*live); // a nested operation continues the group
                live->Send("GoTo", "X(1), Y(2), Z(3)", false);
            }
            // Must come before any pumping; once the answers are handled the group is busy only
            // because of its guard.
            Assert(20, !live->AllGroupsIdle(), "A group with commands not yet completed is busy");
            // Waits for the commands, not for AllGroupsIdle: the group cannot become idle while
            // its guard is alive, so that wait would only run into its limit.
            PumpUntil([&] { return !live->IsBusy(); });
            Assert(21, live.sink.commandsComplete == before, "The group must not close before its operation ends");
        }
        vekString message;
        message.Format("The group should close once, when its operation ended; it told of %d closes",
                       live.sink.commandsComplete - before);
        // No pumping in between. All answers are in already, so the end of the guard itself has to
        // close the group, and the nested guard must not have added a close of its own.
        Assert(22, live->AllGroupsIdle() && live.sink.commandsComplete == before + 1, message);
    }

    // Opens more groups than the ring has places for and keeps them all open. A ring that wrapped
    // round would overwrite the oldest groups and show fewer open ones.
    void CheckRingGrows()
    {
        LiveSession live;
        if (!Open(live, {}))
            return;
        // Five more than the ring starts with, so it has to grow whatever value GROUP_RING_SIZE is
        // given.
        const int groups = zolServerInterface::GROUP_RING_SIZE + 5;
        for (int i = 0; i < groups; ++i)
        {
            // The guard ends with each turn, yet its group stays open because the Home sent in it
            // is still unanswered. Pumping inside this loop would let groups close and spoil the
            // count.
            zolGroupGuard group(*live);
            live->Send("Home", vekString(), false);
        }
        vekString message;
        message.Format("All %d groups should be open at once (the ring holds %d, %d open)", groups,
                       live->GetGroupRingSize(), live->GetOpenGroupCount());
        Assert(30, live->GetOpenGroupCount() == groups, message);
        const int before = live.sink.commandsComplete;
        // Given a limit of its own, since the simulator has to answer one Home for each group
        // before the last of them can close.
        PumpUntil([&] { return live->AllGroupsIdle(); }, 30000);
        message.Format("Every group should close and the end be told once; told %d times", live.sink.commandsComplete - before);
        // The sink is told when the last group closes, not for each one, so the difference is 1
        // although many groups ended.
        Assert(31, live->AllGroupsIdle() && live.sink.commandsComplete == before + 1, message);
    }

    // A refused command has to do two things at once: report failure to its caller and leave the
    // interface free of errors for the next command.
    void CheckErrors()
    {
        struct Row
        {
            std::vector<std::string> rules;
            const char* command;
            int number;
        };
        const Row rows[] = {
            {{"-error", "ReQualify", "Probe not qualified"}, "ReQualify", 1000},
        };
        for (const Row& row : rows)
        {
            LiveSession live;
            // Moves on to the next row; Open has already reported why this one could not start.
            if (!Open(live, row.rules))
                continue;
            // The automatic ClearAllErrors waits inside the error's handler: its answer must
            // reach it there, not only after the wait limit ran out.
            live->GetCommandManager().SetWaitLimit(5000);
            // Started right before the command, so the time spent starting the simulator does not
            // count.
            const vekTimer timer(0);
            // ReQualify answers true when it failed, the opposite of operations such as GoToMove
            // or SelectTool. The name of the variable keeps that visible.
            const bool failed = live->ReQualify(true);
            Assert(44, failed, "A refused ReQualify must report failure, although its error was cleared at once");
            // 4.0 lies below the wait limit of 5000 set above. A wait that ran out would take five
            // seconds and be caught, while an answer delivered in time stays far below.
            Assert(43, timer.GetElapsed() < 4.0, "A wait inside a handler ran into its limit (its answer never reached it)");
            PumpUntil([&] { return !live->IsBusy(); });
            // -1 stands for no error at all. It matches no expected number and lets the message be
            // built without reading an empty list.
            const int number = live.sink.errors.GetCount() > 0 ? live.sink.errors.GetAt(0)->GetIPPError() : -1;
            vekString message;
            message.Format("%s %s: one command error %d expected; %d errors, the first %d", row.rules[0].c_str(),
                           row.rules[2].c_str(), row.number, live.sink.errors.GetCount(), number);
            // Exactly one: a second entry would mean that the same refusal had been reported
            // twice, for instance again while it was being cleared.
            Assert(40, live.sink.errors.GetCount() == 1 && number == row.number, message);
            Assert(41, live->GetErrorNumber() == 0 && !live->InError(),
                   "The error should be cleared after it was reported");
            Assert(42, live->AllGroupsIdle(), "The failed command still counts as completed");
        }
    }

    // An error line whose form cannot be read counts as stopping: it ends its command with an
    // error reported, as one of severity 3 does, and is never taken for a normal completion.
    void CheckErrorsWithoutNumber()
    {
        // One text begins like a proper error but has no number or severity, the other has no such
        // form at all. The two fail at different points of reading and must end alike.
        const char* const payloads[] = {"Error(\"no number\")", "something went wrong"};
        for (const char* payload : payloads)
        {
            LiveSession live;
            // Every turn uses the same record name; Open removes the old file, so the second
            // payload does not see the lines of the first.
            if (!Open(live, {"-rawerror", "ReQualify", payload}, "nonumber-record.txt"))
                continue;
            const bool failed = live->ReQualify(true);
            PumpUntil([&] { return !live->IsBusy(); });
            const std::string what = std::string("\"! ") + payload + "\": ";
            // Either sign of failure is accepted, the answer of ReQualify or an error at the sink.
            // Without a readable number there is no particular error number to compare.
            Assert(300, failed || live.sink.errors.GetCount() > 0,
                   (what + "the command should end with an error reported, not as a normal completion").c_str());
            // Holds apart from how the failure was told: a command that ended in an unreadable
            // error must not keep its group open.
            Assert(302, live->AllGroupsIdle(), (what + "the command counts as ended").c_str());
        }
    }

    // A command the server refuses with the error line alone, or aborts with an error of
    // severity 2 and never completes, ends there: the wait for it ends with that error, its
    // group closes and nothing stays pending.
    void CheckCommandsEndedByError()
    {
        struct Row
        {
            std::vector<std::string> rules;
            int number;
        };
        // The first rule sends the error line and nothing after it; the second sends an error of
        // severity 2 and suppresses the completion. The number 0507 has to read as decimal 507,
        // not as the octal value 327 that a leading zero means in C.
        const Row rows[] = {
            {{"-refuse", "ReQualify", "Error(3, 0507, \"ReQualify\", \"Illegal command\")"}, 507},
            {{"-rawerror", "ReQualify", "Error(2, 1000, \"ReQualify\", \"Machine in error state\")", "-nocomplete", "ReQualify"}, 1000},
        };
        for (const Row& row : rows)
        {
            LiveSession live;
            if (!Open(live, row.rules))
                continue;
            const bool failed = live->ReQualify(true);
            // Waits for both conditions, because the group has to close as well as the command to
            // end. If the wait runs out, the message below shows which of the two was missing.
            PumpUntil([&] { return !live->IsBusy() && live->AllGroupsIdle(); });
            const int number = live.sink.errors.GetCount() > 0 ? live.sink.errors.GetAt(0)->GetIPPError() : -1;
            vekString message;
            // In both rows the entry at index 2 is the error text, so the message can name it
            // without a field of its own.
            message.Format("%s %s: the command fails with one error %d and ends; failed %d, %d errors, the first %d, %s, %s",
                           row.rules[0].c_str(), row.rules[2].c_str(), row.number, failed ? 1 : 0, live.sink.errors.GetCount(), number,
                           live->IsBusy() ? "a command still pending" : "nothing pending",
                           live->AllGroupsIdle() ? "every group closed" : "a group still open");
            Assert(45, failed && live.sink.errors.GetCount() == 1 && number == row.number && !live->IsBusy() &&
                           live->AllGroupsIdle(),
                   message);
        }
    }

    // A machine homed before the session: no Home, but the machine coordinate system is
    // chosen all the same (unless flag 1 says not to).
    void CheckHomedSession()
    {
        // Flags 0 and 1 run the same session twice, so the only difference between the two records
        // is the choice of the coordinate system.
        for (const int flags : {0, 1})
        {
            LiveSession live;
            if (!Open(live, {"-homed"}, "homed-record.txt", flags))
                continue;
            // The whole record is searched, not just a tail, because the commands in question are
            // sent by Initialise while Open runs.
            const std::string sent = ReadFile(live.record);
            const bool machineCsy = sent.find("SetCoordSystem(MachineCsy)") != std::string::npos;
            // With flags 0 both sides of the comparison must be true, with flags 1 both false, and
            // Home() must be absent in either case. The numbers 305 and 306 tell the two runs
            // apart.
            Assert(flags == 0 ? 305 : 306, sent.find("Home()") == std::string::npos && machineCsy == (flags == 0),
                   ((flags == 0 ? "A homed machine is not homed again and gets SetCoordSystem(MachineCsy); the server got\n"
                                : "With flag 1 a homed machine gets no SetCoordSystem; the server got\n") +
                    sent)
                       .c_str());
        }
    }

    // The sample of tools at the positions 10, 17 and 25 from a server with six tools: none
    // is read (the positions are not there) and nothing outside the list is touched.
    void CheckToolSample()
    {
        LiveSession live;
        if (!Open(live, {}))
            return;
        // The six tool names end at index 5, so the smallest position asked for, 10, is already
        // outside the list. The call has to leave it at that and select no found tool.
        live->LoadSomeToolProperties();
        vekString message;
        message.Format("A server with %d tools has none at 10, 17 or 25; found tool \"%s\"",
                       live->GetToolNames().GetCount(), live->GetToolManager().GetFoundToolName().GetString());
        // The count is part of the condition: with an empty list the found tool would be missing
        // for a different reason, and the check would prove little.
        Assert(60, live->GetToolNames().GetCount() == 6 && !live->GetToolManager().HasFoundTool(), message);
    }

    void CheckDisconnect()
    {
        LiveSession live;
        if (!Open(live, {}))
            return;
        live->Disconnect();
        // The command manager may have dropped its client or kept one that is not connected. Both
        // count as closed, so the null case is tested first.
        const vekIPPDMEClient* client = live->GetCommandManager().GetClient();
        Assert(50, client == nullptr || !client->IsConnected(), "Disconnect should close the connection");
        Assert(51, !live->IsSessionOpen(), "After Disconnect the session is closed");
        // The refusal has to come from the closed session itself; nothing else has been changed
        // since Disconnect.
        Assert(52, !live->Send("Home", vekString(), false), "After Disconnect nothing is sent");
    }

    // Point answers: a measured point with and without IJK (the second never takes the
    // first's direction), a position with the three tool angles, a sphere result.
    void CheckPointHandler()
    {
        Sink sink;
        zolServerInterface owner("127.0.0.1", &sink);
        vekIPPRxHandler* handler = owner.GetHandlerRegistry().FindHandler(vekIPPRxUtils::GetCommandMask("PtMeas"));
        // Two tool angles and a direction make this a touch. The answer further down with a third
        // angle, Tool.C, is taken as a position instead.
        handler->OnData("X(1), Y(2), Z(3), IJK(0,0,-1), Tool.A(0), Tool.B(90)");
        handler->OnData("X(4), Y(5), Z(6)");
        const vekMeasuredPointCO& points = owner.GetMeasuredPoints();
        vekString message;
        message.Format("Two point answers should give two measured points and two touch moves; %d and %d", points.GetCount(),
                       owner.GetMoves().GetCount());
        Assert(100, points.GetCount() == 2 && owner.GetMoves().GetCount() == 2 && sink.pointsMeasured == 2, message);
        // The moves are read by index below, so a wrong count, reported just above, must not lead
        // to reading past the end.
        if (points.GetCount() == 2 && owner.GetMoves().GetCount() == 2)
        {
            const vekMove& first = *owner.GetMoves().GetAt(0);
            const vekMove& second = *owner.GetMoves().GetAt(1);
            Assert(101, first.GetType() == vekMove::TOUCH_TRIGGER_POINT && Near(first.GetVector().GetK(), -1.0) &&
                            Near(first.GetHeadOrientation().GetB(), 90.0),
                   "The first touch should carry IJK (0, 0, -1) and the head angle B 90");
            // A missing direction shows as an invalid vector. Zero or the (0, 0, -1) of the
            // previous answer would let later code work with a direction that was never measured.
            Assert(102, !second.GetVector().IsValid() && Near(second.GetPosition().GetZ(), 6.0),
                   "A point answer without IJK must have no direction, not the one of the answer before");
        }
        handler->OnData("X(1), Y(2), Z(3), Tool.A(0), Tool.B(90), Tool.C(0)");
        // The same position a second time: positionsChanged must stay at 1, so listeners are not
        // told of reports that bring nothing new.
        handler->OnData("X(1), Y(2), Z(3), Tool.A(0), Tool.B(90), Tool.C(0)");
        const vekMove position = owner.GetPosition(false);
        Assert(103, points.GetCount() == 2 && sink.positionsChanged == 1 && Near(position.GetPosition().GetY(), 2.0) &&
                        Near(position.GetHeadOrientation().GetB(), 90.0),
               "A position answer is a position (told once while unchanged), not a measured point");
        // A different position replaces the stored one. The object taken before it still has X =
        // 1, while a new request gives X = 7.
        handler->OnData("X(7), Y(8), Z(9), Tool.A(0), Tool.B(0), Tool.C(0)");
        Assert(104, Near(position.GetPosition().GetX(), 1.0) && Near(owner.GetPosition(false).GetPosition().GetX(), 7.0),
               "A position already answered must not change with the next report");
        // The blank before the closing parenthesis is deliberate: the last coordinate must still
        // read as -3.
        handler->OnData("SphereCentre(1.5, 2, -3 ), Sphericity(0.002)");
        vekCoordinate centre;
        double sphericity = 0.0;
        owner.GetSphereResult(centre, sphericity);
        Assert(105, Near(centre.GetX(), 1.5) && Near(centre.GetZ(), -3.0) && Near(sphericity, 0.002),
               "The sphere answer should give the centre and the sphericity");
    }

    // Feeds lines of comma-separated numbers to the scan handler and counts points and events.
    // Each row has a fresh sink and interface, so the counts start at zero.
    void CheckScanDataHandler()
    {
        struct Row
        {
            // The record format sets how many numbers make one point: six in format 0, a position
            // and a vector, and seven in format 1, with one more value after them.
            int format;
            const char* line;
            int points;
            int scanData;
        };
        // In these rows the events number one more than the points, so even an empty line is told
        // once. A point with an empty field is dropped, and so is the incomplete rest "4,5" after
        // a whole point.
        const Row rows[] = {
            {0, "1,2,3,0,0,1,4,5,6,0,0,1", 2, 3},
            {1, "1,2,3,0,0,1,7,4,5,6,0,0,1,7", 2, 3},
            {0, "1,2,,0,0,1", 0, 1},
            {0, "1,2,3,0,0,1,4,5", 1, 2},
            {0, " 1.5, 2, 3, 0, 0, 2", 1, 2},
            {0, "", 0, 1},
        };
        // A row uses two numbers, or three when it yields points, so the numbers run from 110 to
        // 125. Added rows must not reach 130, where the next check starts.
        int check = 110;
        for (const Row& row : rows)
        {
            Sink sink;
            zolServerInterface owner("127.0.0.1", &sink);
            // The checked cast gives null for a handler of another type as well as for none, so
            // the assertion covers both before the handler is used.
            auto* handler = dynamic_cast<vekRxScanDataHDLR*>(
                owner.GetHandlerRegistry().FindHandler(vekIPPRxUtils::GetCommandMask("ScanOnLine")));
            if (!Assert(check++, handler != nullptr, "Scans should be answered by the scan-data handler"))
                return;
            // Has to be set before the line is fed: the twelve numbers of the first row are two
            // points in format 0, while format 1 needs fourteen for two.
            handler->SetRecordFormat(row.format);
            handler->OnData(row.line);
            vekString message;
            message.Format("Format %d, \"%s\": %d points and %d scan-data events expected, got %d and %d", row.format, row.line,
                           row.points, row.scanData, owner.GetScanPoints().GetCount(), sink.scanData);
            Assert(check++, owner.GetScanPoints().GetCount() == row.points && sink.scanData == row.scanData, message);
            // The fifth row is the telling one: its vector (0, 0, 2) has length 2 and must come
            // out with length 1. Rows without points have nothing to read here.
            if (owner.GetScanPoints().GetCount() > 0)
                Assert(check++, Near(owner.GetScanPoints().Get(0).GetVector().GetLength(), 1.0),
                       "Scanned vectors are normalised while that is on");
        }
    }

    // Events arrive without a command having asked for them. They are fed to the handler of the
    // move reports, first as plain data and then as events whose name decides what happens.
    void CheckServerEventHandler()
    {
        Sink sink;
        zolServerInterface owner("127.0.0.1", &sink);
        // Opens the session by hand, without a server. Otherwise the last check could not show
        // that the disconnection closes it.
        owner.SetSessionOpen(true);
        vekIPPRxHandler* handler = owner.GetHandlerRegistry().FindHandler(vekIPPRxUtils::GetCommandMask("OnMoveReportE"));
        // R is the rotary value and becomes the W position 5; Tool.A and Tool.B become the head
        // angles.
        handler->OnData("X(0.0),Y(0.0),Z(10.0),R(5.0),Tool.A(0.0),Tool.B(30.0)");
        const vekMove position = owner.GetPosition(false);
        Assert(130, sink.positionsChanged == 1 && Near(position.GetPosition().GetZ(), 10.0) && Near(position.GetWPosition(), 5.0) &&
                        Near(position.GetHeadOrientation().GetB(), 30.0),
               "A move report should become the position with its rotary value and head angles");
        // "ER(2.0)" ends in the same letters as a rotary value, so a plain search for "R(" would
        // read 2. The 5 of the report before must not stay either: without R the value is 0.
        handler->OnData("X(0.0),Y(0.0),Z(10.0),ER(2.0)");
        Assert(131, Near(owner.GetPosition(false).GetWPosition(), 0.0), "ER() is no rotary value");

        handler->OnEvent("KeyPress(\"f1\")");
        // The second key overwrites the first, so GetKeyText gives "Esc" while each counter stands
        // at 1.
        handler->OnEvent("KeyPress(\"Esc\")");
        Assert(132, sink.keyF1 == 1 && sink.keyOther == 1 && owner.GetKeyText().CompareWithCase("Esc"),
               "KeyPress f1 should tell OnKeyF1, any other key OnKeyPress, and keep the key");
        handler->OnEvent("ChangeTool(\"Probe2\")");
        Assert(133, sink.toolChanged.CompareWithCase("Probe2") && owner.GetToolManager().GetCurrentToolName().CompareWithCase("Probe2"),
               "A ChangeTool event makes the tool current and tells of it");
        // The value sits inside two pairs of parentheses. The property is stored on the current
        // tool, Probe2 since the event before.
        handler->OnEvent("SetProp(Tool.GoToPar.Speed(55))");
        Assert(134, sink.propertiesChanged == 1 && owner.GetTool(false)->GetProperty("GoToPar.Speed").CompareWithCase("55"),
               "A SetProp event stores the property and tells of it");
        handler->OnEvent("Error(1, 509, \"ChangeTool\", \"Tool not found\")");
        Assert(135, sink.serverErrors.GetCount() == 0, "An error event of level 1 is ignored");
        // The same error with another level. Together with the check above it shows that the level
        // alone decides whether the sink hears of it.
        handler->OnEvent("Error(3, 509, \"ChangeTool\", \"Tool not found\")");
        Assert(136, sink.serverErrors.GetCount() == 1 && sink.serverErrors.GetAt(0)->GetIPPError() == 509,
               "An error event of level 3 is a server error");
        handler->OnEvent("PtMeas(X(1), Y(2), Z(3), IJK(0,0,1))");
        handler->OnEvent("GoTo(X(4), Y(5), Z(6), Tool.A(10), Tool.B(20))");
        // Counted after both events, so the last entry is the GoTo. It must be a USER_INTERMEDIATE
        // with head angle A of 10; the touch stands before it.
        const int moves = owner.GetMoves().GetCount();
        Assert(137, sink.pointsMeasured == 1 && sink.goToEvents == 1 && moves >= 2 &&
                        owner.GetMoves().GetAt(moves - 1)->GetType() == vekMove::USER_INTERMEDIATE &&
                        Near(owner.GetMoves().GetAt(moves - 1)->GetHeadOrientation().GetA(), 10.0),
               "PtMeas and GoTo events record a measured point and a move");
        handler->OnEvent("Server has disconnected");
        Assert(138, sink.disconnected == 1 && !owner.IsSessionOpen(), "The disconnection ends the session and is told");
    }

    // Without a connection the motion and scan operations send nothing and say so.
    void CheckMotionOffline()
    {
        // The interface has never been initialised, so each operation has to notice the missing
        // connection itself and answer false at once.
        Sink sink;
        zolServerInterface offline("127.0.0.1", &sink);
        const vekMove move(vekMove::USER_INTERMEDIATE, vekCoordinate(1, 2, 3));
        Assert(150, !offline.GoToMove(move, 2), "GoToMove without a connection must not answer success");
        Assert(151, !offline.PtMeasMove(vekMove(vekMove::TOUCH_TRIGGER_POINT, vekCoordinate(1, 2, 0))),
               "PtMeasMove without a connection must not answer success");
        Assert(152, !offline.ScanOnCircleRadians(vekCoordinate(), vekCoordinate(5, 0, 0), vekVector(0, 0, 1), 1.0, 1.0, 0.1),
               "A scan without a connection must not answer success");
        Assert(153, !offline.ScanProfile(0, false, false, 0.0, vekSurfaceProfileCO()), "An empty profile sends nothing");
        // (1, 0, 0) and (-2, 0, 0) point in opposite directions and still count as parallel. Their
        // cross product is zero, so no axis at right angles to both can be formed from them.
        Assert(154, !zolServerInterface::SetHeadReferenceAxes(vekVector(1, 0, 0), vekVector(-2, 0, 0)),
               "Parallel head axes are refused");
        // The same question is asked with the checks off and on, so only the switch can explain
        // the different answers for mode 2.
        offline.SetProbeChecksOff(true);
        Assert(155, offline.IsSupportedProbeType(2), "With probe checks off every mode is supported");
        offline.SetProbeChecksOff(false);
        Assert(156, !offline.IsSupportedProbeType(2), "Mode 2 is never supported");
    }

    // Whether the texts occur in the record in this order, each after the one before.
    static bool InOrder(const std::string& record, size_t from, const std::vector<std::string>& texts)
    {
        // Starts at an offset, so that commands recorded earlier are skipped. An empty list of
        // texts gives true, which is why CheckScans compares the record's size for profiles that
        // must not be sent.
        size_t at = from;
        for (const std::string& text : texts)
        {
            at = record.find(text, at);
            if (at == std::string::npos)
                return false;
            // Continues behind the text just found, so one occurrence cannot serve for two
            // expected texts.
            at += text.size();
        }
        return true;
    }

    void CheckMotion()
    {
        LiveSession live;
        if (!Open(live, {}, "motion.txt"))
            return;
        // Sets the form of the point answers and empties earlier results, so the single point and
        // the empty list of moves checked below belong to this method's moves alone.
        live->SetReportFormats(0);
        live->ClearResults();
        // The length of the record marks where the new commands begin. Searches from here on
        // ignore what opening the session has sent.
        size_t from = ReadFile(live.record).size();
        vekMoveCO moves;
        // First a touch on the surface, then a move up to Z = 30. The order is checked on the
        // wire, and the 30 is used again by the position checks.
        moves.Add(vekMove(vekMove::TOUCH_TRIGGER_POINT, vekCoordinate(1, 2, 0), vekVector(0, 0, 1)));
        moves.Add(vekMove(vekMove::USER_INTERMEDIATE, vekCoordinate(1, 2, 30)));
        Assert(160, live->ExecuteMoves(moves), "ExecuteMoves should send both moves");
        Assert(161, live->GetMoves().GetCount() == 0, "ExecuteMoves empties the recorded moves");
        // ExecuteMoves returns once the moves are sent. The record and the measured point are
        // complete only after the groups have closed.
        PumpUntil([&] { return live->AllGroupsIdle(); });
        std::string wire = ReadFile(live.record);
        // The texts stop after "X(1." so that the number of decimals sent does not matter.
        Assert(162, InOrder(wire, from, {"PtMeas(X(1.", "GoTo(X(1."}), "A touch goes out as PtMeas, then the intermediate as GoTo");
        Assert(163, live->GetMeasuredPointCount() == 1 && live.sink.pointsMeasured >= 1,
               "The answer of the touch should become a measured point");
        // With true the position is read from the server; the calls with false below answer from
        // what was stored by this one.
        const vekMove position = live->GetPosition(true);
        Assert(164, Near(position.GetPosition().GetZ(), 30.0), "GetPosition should read where the GoTo went");
        // The unit is a static setting and applies to every interface in the process. It is
        // switched for one call only and set back before the assertion, so a failure cannot leave
        // inches behind.
        zolServerInterface::SetLengthUnit(2);
        const vekMove inches = live->GetPosition(false);
        zolServerInterface::SetLengthUnit(1);
        // 30 / 25.4 is about 1.1811 inches. The position taken before the switch still reads 30,
        // since it was converted when it was given.
        Assert(165, Near(inches.GetPosition().GetZ(), 30.0 / 25.4) && Near(position.GetPosition().GetZ(), 30.0),
               "The position is given in the display unit, and a position already given keeps its value");

        from = ReadFile(live.record).size();
        // The angles already reported, so the head has no way to go and OrientHead can leave out
        // the move.
        vekHeadOrientation same = live->GetPosition(false).GetHeadOrientation();
        live->OrientHead(same, 2);
        PumpUntil([&] { return live->AllGroupsIdle(); });
        wire = ReadFile(live.record);
        // The search for "Get(" with its parenthesis matches the position request only, not longer
        // names such as GetProp.
        Assert(166, wire.find("GoTo(", from) == std::string::npos && wire.find("Get(", from) != std::string::npos,
               "Orienting to the head angles already reported sends no GoTo, but reads the position");
        Assert(167, live->IsSupportedProbeType(0) && !live->IsSupportedProbeType(2),
               "The reference tool (probe type 102) is supported in modes 0 and 1 only");
    }

    // Checks which command a profile turns into, and that a profile which cannot be expressed as
    // one scan is refused before anything is sent.
    void CheckScans()
    {
        LiveSession live;
        if (!Open(live, {}, "scans.txt"))
            return;
        live->SetReportFormats(0);
        struct Row
        {
            std::vector<double> widths;
            std::vector<double> pitches;
            bool sent;
            std::vector<std::string> lines;
        };
        // Without widths the profile goes out as a curve, density first; with widths it becomes a
        // surface scan. The last two rows differ from the second by one pitch only, 1.5 in the
        // middle or at the end, and that is enough to refuse them.
        const Row rows[] = {
            {{0, 0, 0}, {1, 1, 1}, true, {"ScanOnCurveDensity(", "ScanOnCurve(Closed(0)"}},
            {{0, 2, 2}, {1, 1, 1}, true, {"YQScanOnSurface(20."}},
            {{0, 2, 2}, {1, 1.5, 1}, false, {}},
            {{0, 2, 2}, {1, 1, 1.5}, false, {}},
        };
        int check = 170;
        for (const Row& row : rows)
        {
            // What the previous row sent has to be finished before the size is taken, or its late
            // commands would be counted for this one.
            PumpUntil([&] { return live->AllGroupsIdle(); });
            const size_t from = ReadFile(live.record).size();
            const bool sent = live->ScanProfile(3, false, false, 0.0, Profile(row.widths, row.pitches));
            PumpUntil([&] { return live->AllGroupsIdle(); });
            const std::string wire = ReadFile(live.record);
            vekString message;
            message.Format("Widths %g, %g, %g with pitches %g, %g, %g: sent %s, expected %s", row.widths[0], row.widths[1],
                           row.widths[2], row.pitches[0], row.pitches[1], row.pitches[2], sent ? "yes" : "no",
                           row.sent ? "yes" : "no");
            // For a refused profile the answer false is not enough: the record must have the same
            // size as before, which shows that not even a preparing command such as the density
            // was sent.
            Assert(check++, sent == row.sent && (row.sent ? InOrder(wire, from, row.lines) : wire.size() == from), message);
        }
        vekSurfaceProfileCO mixed = Profile({0, 0, 0}, {1, 1, 1});
        // Only the middle one of three sections gets a head orientation. The widths and pitches
        // are those of the first row, which is sent, so the mixture alone is the reason for the
        // refusal.
        mixed.GetAtRef(1)->SetHeadOrientation(vekHeadOrientation(30, 0), true);
        const size_t from = ReadFile(live.record).size();
        Assert(180, !live->ScanOnCurveProfile(false, 1.0, 0.0, false, mixed) && ReadFile(live.record).size() == from,
               "A profile mixing sections with and without head orientation is not sent");
        // The angles are in radians here: M_PI / 2 is the quarter circle and M_PI / 18 the step of
        // 10 degrees.
        Assert(181, live->ScanOnCircleRadians(vekCoordinate(0, 0, 0), vekCoordinate(50, 0, 0), vekVector(0, 0, 1),
                                                         M_PI / 2, M_PI, M_PI / 18),
               "ScanOnCircle should be sent");
        PumpUntil([&] { return live->AllGroupsIdle(); });
        vekString message;
        message.Format("A quarter circle in steps of 10 degrees should give 10 points, gave %d", live->GetScanPoints().GetCount());
        // 90 degrees in steps of 10 are nine steps, and with both ends ten points. Points kept
        // from the curve and surface scans above would raise the count.
        Assert(182, live->GetScanPoints().GetCount() == 10, message);
    }

    // The line of the command, from its name to the line end, after from; empty when absent.
    static std::string LineOf(const std::string& record, size_t from, const std::string& command)
    {
        // The opening parenthesis is part of the search, so ScanOnCircle does not match a command
        // whose name merely begins that way.
        const size_t at = record.find(command + "(", from);
        if (at == std::string::npos)
            return std::string();
        // If the record ends without a line end, find gives npos and the length becomes larger
        // than the text; substr then returns everything up to the end.
        return record.substr(at, record.find("\r\n", at) - at);
    }

    // One long session in which later steps use the state left by earlier ones: the tools created,
    // the tool selected and the errors cleared. Moving a step can change what the following checks
    // see.
    void CheckToolAdministration()
    {
        LiveSession live;
        if (!Open(live, {}, "tools.txt"))
            return;
        // Used before the record is read, so that the commands of the step have been sent and
        // answered.
        auto idle = [&] { PumpUntil([&] { return live->AllGroupsIdle(); }); };
        Assert(200, live->CreateTool("NewProbe"), "A new tool should be created");
        Assert(201, !live->CreateTool("NewProbe") && live.sink.errors.GetCount() == 1,
               "Creating a tool that exists should fail with an error");
        bool listed = false;
        const vekStringArray& names = live->EnumerateTools();
        // Looks for the name anywhere in the list; its position is up to the server.
        for (int i = 0; i < names.GetCount(); ++i)
            listed = listed || names[i]->CompareWithCase("NewProbe");
        Assert(202, listed, "The new tool should be listed");
        size_t from = ReadFile(live.record).size();
        Assert(203, live->RenameTool("NewProbe", "Renamed"), "Renaming a tool the server has should succeed");
        idle();
        std::string wire = ReadFile(live.record);
        // The order matters, because SetProp addresses FoundTool and would reach the wrong tool if
        // FindTool came later. The name stands in quotes inside a second pair of parentheses.
        Assert(204, InOrder(wire, from, {"FindTool(\"NewProbe\")", "SetProp(FoundTool.Name((\"Renamed\")))"}),
               "RenameTool finds the tool and sets its Name as a quoted text");
        Assert(205, !live->RenameTool("NoSuchProbe", "Other"), "Renaming a tool the server lacks fails");
        // The failed rename just above is wanted. Its error is cleared here so that it cannot
        // influence the deletion that follows.
        live->ClearAllErrors();
        Assert(206, live->DeleteTool("NewProbe"), "The tool should be deleted");
        Assert(207, !live->SelectTool("NewProbe") &&
                        live->GetToolManager().GetCurrentToolName().CompareWithCase("UnKnownTool"),
               "Changing to a tool the server no longer has fails and leaves the tool unknown");
        // SelectToolEx with true looks a tool up as the found tool, while SelectTool changes the
        // current one. RefTool therefore stays current for the steps below.
        Assert(208, live->SelectTool("RefTool") && live->SelectToolEx(true, "TouchProbe") &&
                        !live->SelectToolEx(true, "NewProbe"),
               "Existing tools are selected and found; a missing one is not found");

        // Taken once for all four commands; LineOf then picks each of them by its name.
        from = ReadFile(live.record).size();
        live->Synchronise(1, 2, 3, 0, false);
        live->SetEOffset(vekCoordinate(1, 2, 3));
        live->InhibitCommand(true);
        live->AlignToolCommand(vekVector(0, 0, 1), vekVector(0, -1, 0), 0, 0);
        idle();
        wire = ReadFile(live.record);
        struct Row
        {
            const char* command;
            const char* line;
        };
        // Whole lines are compared, so the number formats count too: four decimals for
        // JQSynchronise, six for the offsets, and in AlignTool six for the vectors, four for the
        // angles and a blank after the parenthesis.
        const Row rows[] = {
            {"JQSynchronise", "JQSynchronise(X(1.0000), Y(2.0000), Z(3.0000))"},
            {"SetProp", "SetProp(Tool.EOffsetX(1.000000), Tool.EOffsetY(2.000000), Tool.EOffsetZ(3.000000))"},
            {"YQInhibit", "YQInhibit()"},
            {"AlignTool", "AlignTool( 0.000000,0.000000,1.000000, 0.000000,-1.000000,0.000000, 0.0000, 0.0000)"},
        };
        int check = 210;
        for (const Row& row : rows)
        {
            const std::string line = LineOf(wire, from, row.command);
            // Shows the line really sent next to the expected one; an empty text there means that
            // the command was not found at all.
            Assert(check++, line == row.line, ("Expected " + std::string(row.line) + ", sent " + line).c_str());
        }
        vekCoordinate offset;
        live->GetEOffset(offset);
        // Reads back what SetEOffset stored three commands earlier, with a different number on
        // each axis so that an exchange would show.
        Assert(220, Near(offset.GetX(), 1) && Near(offset.GetY(), 2) && Near(offset.GetZ(), 3), "The EOffset should read back");
        // With the checks off the release command must not go out. They are switched on again
        // before Inhibit(false) is tried, which then has to send it.
        live->SetProbeChecksOff(true);
        from = ReadFile(live.record).size();
        live->InhibitCommand(false);
        idle();
        Assert(221, ReadFile(live.record).find("YQUninhibit", from) == std::string::npos, "With probe checks off nothing is inhibited");
        live->SetProbeChecksOff(false);
        from = ReadFile(live.record).size();
        live->Inhibit(false);
        idle();
        Assert(221, ReadFile(live.record).find("YQUninhibit()", from) != std::string::npos, "Inhibit(false) should release the probe");

        vekVector out1;
        vekVector out2;
        // (-1, 0, 0) is the cross product of (0, -1, 0) and (0, 0, 1), and the second result is
        // the (0, 0, 1) itself. Swapping the factors would turn the sign of the first.
        Assert(222,
               live->GetRefToolAlignment(out1, out2) && Near(out1.GetI(), -1.0) && Near(out1.GetJ(), 0.0) &&
                   Near(out2.GetK(), 1.0),
               "The reference tool (0, 0, 1 / 0, -1, 0) gives (-1, 0, 0) and (0, 0, 1)");

        live->GoToMove(vekMove(vekMove::USER_INTERMEDIATE, vekCoordinate(5, 6, 7)), 2);
        // Answers true on failure, as ReQualify does, hence the negation.
        Assert(223, !live->CalibrateTool(1, 2, 3, 4, vekVector(0, 0, 1), 5, 6, 7, 8, vekVector(1, 0, 0), 9),
               "A calibration the server accepts is no failure");
        // The sphere result comes with the answer of the calibration, so it can be read only after
        // the groups have closed.
        idle();
        vekCoordinate centre;
        double sphericity = 0.0;
        live->GetSphereResult(centre, sphericity);
        Assert(224, Near(centre.GetZ(), 7.0) && Near(sphericity, 0.0015), "The calibration answer gives the sphere result");

        // The pitch is a length along the arc. On radius 10 a pitch of 0.5 is 0.05 radians, or
        // 2.8648 degrees, which is the step expected in the command.
        live->SetPointPitch(0.5);
        from = ReadFile(live.record).size();
        // The 180 in the last angle gives the full 360 degrees in the command, so this angle
        // counts to both sides of the middle.
        vekArc arc(vekVPoint(vekCoordinate(0, 0, 0), vekVector(0, 0, 1)), vekAngle(0, 0), vekAngle(0, 0), vekAngle(0, 180), 10.0);
        Assert(225, live->ScanArc(arc), "A full-circle arc should be scanned");
        idle();
        const std::string circle = LineOf(ReadFile(live.record), from, "ScanOnCircle");
        Assert(226, circle.find(",360.0000,") != std::string::npos && circle.find(",2.8648)") != std::string::npos,
               ("A full circle of radius 10 at pitch 0.5 scans 360 degrees in steps of 2.8648; sent " + circle).c_str());

        // The mount is shared by all head orientations in the process. It is saved here and
        // restored at the end, or later tests would work out head angles with these axes.
        const vekHeadOrientation::Mount mount = vekHeadOrientation::GetMount();
        Assert(227, zolServerInterface::SetHeadReferenceAxes(vekVector(0, 1, 0), vekVector(0, 0, 1)) &&
                        Near(vekHeadOrientation::GetMount().m_secondary.GetI(), -1.0),
               "The head axes (0, 1, 0) and (0, 0, 1) give the secondary (0, 0, 1) x (0, 1, 0) = (-1, 0, 0)");
        vekHeadOrientation::SetMount(mount);
    }

    // Tool numbers the server reports with a decimal point read the same when the user's
    // language writes numbers with a decimal comma.
    void CheckNumbersInCommaLanguage()
    {
        LiveSession live;
        if (!Open(live, {}))
            return;
        // Selected while the usual number format is still in force, so only the reading of the
        // radius is exposed to the comma language.
        live->SelectTool("TouchProbe");
        PumpUntil([&] { return !live->IsBusy(); });
        // The number switch as the program's frame answers it, so that neutral readings
        // really leave the comma language while they last.
        const vekLanguageCallback previous = GetLanguageCallback();
        // Answers the number switch alone and gives 0 for any other request. A non-null data
        // pointer asks for the language's numbers, null for the neutral ones.
        SetLanguageCallback([](vekCallbackInfo& info) -> int {
            if (info.GetId() != vekNLSNeutralNumbers::SWITCH_NUMBERS)
                return 0;
            return vekNLSUtils::UseLanguageNumbers(info.GetData() != nullptr) ? 1 : 0;
        });
        const vekUTestCommaLocale comma;
        // Read only when the comma language is really active. The 1.5 used otherwise is never
        // checked, because the method returns with a note first.
        const double radius = comma.IsActive() ? live->GetAvrRadius() : 1.5;
        // Put back before anything can return or fail, so the callback of this check does not stay
        // installed for others.
        SetLanguageCallback(previous);
        if (!comma.IsActive())
        {
            // A note and not a failure: whether such a language is installed depends on the
            // machine, not on the code under test.
            AddNote("No language with a decimal comma is installed: tool numbers not read in one");
            return;
        }
        vekString message;
        message.Format("TouchProbe's radius 1.5 should read as 1.5 in %s, read %g (tool %s)", comma.GetName(), radius,
                       live->GetToolName().GetString());
        // A reading that followed the language would stop at the point of "1.5" and give 1, well
        // outside the tolerance.
        Assert(260, std::fabs(radius - 1.5) < 1e-9, message);
    }

    // Every operation that sends, called through the server interface a caller holds,
    // reaches the client's own: its command line goes to the server.
    void CheckThroughInterface()
    {
        LiveSession live;
        if (!Open(live, {}, "interface.txt"))
            return;
        // All calls below go through this base reference. An operation the client did not override
        // would run the empty one of the base and send nothing, so its line would be missing.
        vekServerInterface& through = *live;
        vekCoordinateSystem fixture("Fixture1");
        fixture.SetOrigin(vekCoordinate(1, 2, 3));
        // Filled by the GetCsyTransformation row and checked after the loop, as is max by the
        // GetPropertyLimits row.
        vekCoordinateSystem asked;
        vekMoveCO moves;
        moves.Add(vekMove(vekMove::USER_INTERMEDIATE, vekCoordinate(5, 6, 7)));
        double max = 0.0;
        // The call takes and returns nothing: the rows capture what they need and drop the
        // operation's answer, because the line on the wire is what counts.
        struct Row
        {
            const char* operation;
            std::function<void()> call;
            const char* line;
        };
        // In this order: a refused command would leave the interface in error, and EnumTools
        // sends nothing then.
        const Row rows[] = {
            {"SelectTool", [&] { through.SelectTool("TouchProbe"); }, "ChangeTool(\"TouchProbe\")"},
            {"SetTool", [&] { through.SetTool("RefTool"); }, "SetTool(\"RefTool\")"},
            {"EnumTools", [&] { through.EnumTools(); }, "EnumTools()"},
            {"EnumToolProperties", [&] { through.EnumToolProperties(); }, "EnumAllProp(Tool())"},
            {"GetPropertyLimits", [&] { through.GetPropertyLimits("GoToPar.Speed", nullptr, &max, nullptr, nullptr); },
             "GetProp(Tool.GoToPar.Speed.Act()"},
            {"SetNumericProperty", [&] { through.SetNumericProperty("GoToPar.Speed", 12.5); }, "SetProp(Tool.GoToPar.Speed(12.5"},
            {"GoToMove", [&] { through.GoToMove(vekMove(vekMove::USER_INTERMEDIATE, vekCoordinate(10, 20, 30)), 2); }, "GoTo(X(10."},
            {"GetPosition", [&] { through.GetPosition(true); }, "Get(X(),Y(),Z(),Tool.A(),Tool.B(),Tool.C())"},
            // Clears the results first, so before the touch whose point is checked below.
            {"ScanOnCircleArc",
             [&] {
                 // The closing parenthesis is missing from most expected lines, here all the
                 // arguments too, so the rows do not depend on how the rest is formatted.
                 through.ScanOnCircleArc(vekCoordinate(0, 0, 0), vekCoordinate(10, 0, 0), vekVector(0, 0, 1), vekAngle(0, 90),
                                         vekAngle(0, 0), vekAngle(0, 10));
             },
             "ScanOnCircle("},
            {"PtMeasMove", [&] { through.PtMeasMove(vekMove(vekMove::TOUCH_TRIGGER_POINT, vekCoordinate(1, 2, 0), vekVector(0, 0, 1))); },
             "PtMeas(X(1."},
            {"ExecuteMoves", [&] { through.ExecuteMoves(moves); }, "GoTo(X(5."},
            {"HomeAndCheck", [&] { through.HomeAndCheck(true); }, "Home()"},
            {"UseMachineCsy", [&] { through.UseMachineCsy(); }, "SetCoordSystem(MachineCsy)"},
            {"EnumCoordSystems", [&] { through.EnumCoordSystems(); }, "EnumCoordSystems()"},
            {"SaveNamedCsyTransformation", [&] { through.SaveNamedCsyTransformation(fixture); },
             "SaveNamedCsyTransformation(\"Fixture1\", 1.0000, 2.0000, 3.0000"},
            {"GetCsyTransformation", [&] { through.GetCsyTransformation("Fixture1", asked); },
             "GetNamedCsyTransformation(\"Fixture1\")"},
            {"LoadCoordSystem", [&] { through.LoadCoordSystem("Fixture1"); }, "LoadCoordSystem(\"Fixture1\")"},
            {"GetCoordSystem", [&] { through.GetCoordSystem(); }, "GetCoordSystem()"},
            {"GetPartCsy", [&] { through.GetPartCsy(); }, "GetCsyTransformation(PartCsy)"},
            {"DeleteCoordSystem", [&] { through.DeleteCoordSystem("Fixture1"); }, "DeleteCoordSystem(\"Fixture1\")"},
            {"SetReportFormats", [&] { through.SetReportFormats(1); }, "OnPtMeasReport(X(),Y(),Z(),IJK(),ER(),Tool.A(),Tool.B())"},
            {"SetMoveReports on", [&] { through.SetMoveReports(true); }, "OnMoveReportE(Dis(0.5)"},
            {"SetMoveReports off", [&] { through.SetMoveReports(false); }, "StopDaemon(E"},
            {"Inhibit", [&] { through.Inhibit(true); }, "YQInhibit()"},
            {"Disconnect", [&] { through.Disconnect(); }, "EndSession()"},
        };
        // A notification to the manager sends nothing and leaves the session as it was.
        {
            const size_t from = ReadFile(live.record).size();
            live->NotifyManager(7);
            PumpUntil([&] { return live->AllGroupsIdle(); });
            Assert(229, ReadFile(live.record).size() == from && live->IsSessionOpen() && !live->IsBusy(),
                   "NotifyManager should send nothing and leave the session open and idle");
        }
        // The 25 rows take the numbers 230 to 254 and the three checks after the loop 255 to 257.
        // The next free number is small comfort for new rows, as 260 is used by the comma-language
        // check.
        int check = 230;
        for (const Row& row : rows)
        {
            // Measured again for every row, so a command sent by an earlier row cannot satisfy a
            // later one.
            const size_t from = ReadFile(live.record).size();
            row.call();
            // Disconnect is the last row for a reason: after it nothing more is sent, and any row
            // behind it would fail.
            PumpUntil([&] { return live->AllGroupsIdle(); });
            vekString message;
            message.Format("%s through the server interface should send %s", row.operation, row.line);
            Assert(check++, ReadFile(live.record).find(row.line, from) != std::string::npos, message);
        }
        AssertText(check++, asked.GetName(), "Fixture1", "GetCsyTransformation through the interface names the system as asked");
        // max started at 0, so a value above it can only have been written through the pointer
        // given in the row.
        Assert(check++, max > 0.0, "GetPropertyLimits through the interface should read the speed's maximum");
        vekString message;
        message.Format("The touch measured through the interface should give one point, gave %d",
                       through.GetMeasuredPoints().GetCount());
        // The scan cleared the results before the touch, and neither the moves after it nor the
        // disconnection may add to the one point or remove it.
        Assert(check++, through.GetMeasuredPoints().GetCount() == 1, message);
    }
};

VEK_REGISTER_UTEST(zolServerInterfaceTest);
