// The server interface against the I++ server simulator: command groups that close once the
// server has completed everything (and a ring that grows rather than overwrite open groups),
// error answers reported once and cleared, an error line without an I++ number that still
// fails its command, and Disconnect that closes the connection.

#include "comms/vekCommsTestKit.h"
#include "vekClientTool.h"
#include "vekClientToolMGR.h"
#include "vekCoordinateSystem.h"
#include "vekIPPDMEClient.h"
#include "vekIPPRxHandler.h"
#include "vekIPPRxHandlerCO.h"
#include "vekIPPRxUtils.h"
#include "vekRxBoolHDLR.h"
#include "vekVector.h"
#include "vekIppRxError.h"
#include "vekIppRxErrorPTRCO.h"
#include "vekTimer.h"
#include "vekUTest.h"
#include "vekUTestIPPSimulator.h"
#include "zolServerEvents.h"
#include "zolServerInterface.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using vekCommsTestKit::PumpUntil;

class Sink : public zolServerEvents
{
public:
    vekIppRxErrorPTRCO errors;
    vekIppRxErrorPTRCO serverErrors;
    int commandsComplete = 0;
    void OnError(const vekIppRxErrorPTR& error) override { errors.Add(error); }
    void OnServerError(const vekIppRxErrorPTR& error) override { serverErrors.Add(error); }
    void OnCommandsComplete() override { ++commandsComplete; }
};

} // namespace

class zolServerInterfaceTest : public vekUTest
{
public:
    bool Run() override
    {
        CheckWithoutServer();
        CheckHandlers();
        CheckGroups();
        CheckRingGrows();
        CheckErrors();
        CheckToolSample();
        CheckDisconnect();
        return HasPassed();
    }

private:
    // A connected interface on a fresh simulator started with the rules; null when either
    // fails (reported).
    std::unique_ptr<zolServerInterface> Open(vekUTestIPPSimulator& simulator, Sink& sink, const std::vector<std::string>& rules)
    {
        std::vector<std::string> options{"-mutex", "OrvaneServerInterfaceTestMutex"};
        options.insert(options.end(), rules.begin(), rules.end());
        if (!Assert(1, simulator.StartOnFreePort(options), "The I++ simulator should start (is ippsim built?)"))
            return nullptr;
        auto serverInterface = std::make_unique<zolServerInterface>("127.0.0.1", &sink);
        if (!Assert(2, serverInterface->Initialise(true, 0, 0.0, true, simulator.GetPort(), 0),
                    "Initialise should connect to the simulator and open the session"))
            return nullptr;
        PumpUntil([&] { return !serverInterface->IsBusy(); });
        return serverInterface;
    }

    void CheckWithoutServer()
    {
        Sink sink;
        zolServerInterface offline("127.0.0.1", &sink);
        Assert(10, offline.AllGroupsIdle(), "A fresh interface has no busy group");
        Assert(11, offline.ClearAllErrors(), "ClearAllErrors with the session closed answers that no error is current");
        const int before = sink.commandsComplete;
        offline.BeginGroup();
        Assert(12, !offline.Send("Home", vekString(), false), "Nothing is sent without a connection");
        offline.EndGroup();
        Assert(13, offline.AllGroupsIdle() && sink.commandsComplete == before + 1,
               "A group that sent nothing closes at once (and tells of it once)");
    }

    // The data handlers fed directly, as the response path would call them.
    void CheckHandlers()
    {
        Sink sink;
        zolServerInterface owner("127.0.0.1", &sink);
        vekIPPRxHandlerCO& handlers = owner.GetHandlerRegistry();
        auto handlerOf = [&](const char* command) { return handlers.FindHandler(vekIPPRxUtils::GetCommandMask(command)); };

        handlerOf("GetCoordSystem")->OnData("CoordSystem(PartCsy)");
        Assert(70, owner.GetCurrentCsyName().CompareWithCase("PartCsy"), "CoordSystem(PartCsy) should name PartCsy");
        handlerOf("GetCoordSystem")->OnData("Nothing");
        Assert(71, owner.GetCurrentCsyName().CompareWithCase("Bad Name"), "An answer without a name gives Bad Name");
        handlerOf("EnumCoordSystems")->OnData("\"Fixture1\"");
        Assert(72, owner.GetCoordSystemNames().GetCount() == 1 && owner.GetCoordSystemNames()[0]->CompareWithCase("Fixture1"),
               "EnumCoordSystems should add the name without its quotes");
        handlerOf("GetErrorInfo")->OnData("ErrorInfo(509, \"Tool not found\")");
        Assert(73, owner.GetErrorInfoText().CompareWithCase("Tool not found"), "GetErrorInfo should keep the quoted text");

        owner.SetCurrentToolName("Probe9");
        handlerOf("GetProp")->OnData("Tool.A(90), Tool.B(180)");
        vekClientTool* current = owner.GetTool(false);
        Assert(74, current != nullptr && current->GetProperty("A").CompareWithCase("90") && current->GetProperty("B").CompareWithCase("180"),
               "A line of two properties should set both on the current tool");
        handlerOf("GetProp")->OnData("Tool.GoToPar.Speed.Max(10000)");
        Assert(75, owner.GetTool(false)->GetProperty("GoToPar.Speed.Max").CompareWithCase("10000"),
               "A dotted property should be stored whole");
        owner.SetToolName(true, "Found1");
        handlerOf("GetProp")->OnData("FoundTool.AvrRadius(1.25)");
        Assert(76, owner.GetTool(true)->GetProperty("AvrRadius").CompareWithCase("1.25"), "FoundTool properties go to the found tool");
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

        handlerOf("GetNamedCsyTransformation")->OnData("GetNamedCsyTransformation(10.5, -20, 30, 0, 0, 0)");
        vekCoordinateSystem fixture;
        owner.GetCsyTransformation("Fixture1", fixture);
        Assert(85, fixture.GetName().CompareWithCase("Fixture1") && fixture.GetOrigin().GetX() == 10.5 &&
                       fixture.GetOrigin().GetY() == -20.0 && fixture.GetOrigin().GetZ() == 30.0,
               "The transformation answer should give the origin, under the name asked for");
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
        const BoolRow bools[] = {{"IsHomed(1)", true}, {"IsHomed(0)", false}, {"true", false}, {"IsUserEnabled(12)", true}};
        for (const BoolRow& row : bools)
        {
            auto* handler = handlerOf("IsHomed");
            handler->OnValue(row.text);
            vekString message;
            message.Format("The boolean handler given %s should hold %s", row.text, row.value ? "true" : "false");
            Assert(80, static_cast<vekRxBoolHDLR*>(handler)->GetValue() == row.value, message);
        }
    }

    void CheckGroups()
    {
        vekUTestIPPSimulator simulator;
        Sink sink;
        auto serverInterface = Open(simulator, sink, {});
        if (!serverInterface)
            return;
        const int before = sink.commandsComplete;
        serverInterface->BeginGroup();
        serverInterface->Send("Home", vekString(), false);
        serverInterface->BeginGroup(); // a nested operation continues the group
        serverInterface->Send("GoTo", "X(1), Y(2), Z(3)", false);
        serverInterface->EndGroup();
        Assert(20, !serverInterface->AllGroupsIdle(), "A group with commands not yet completed is busy");
        PumpUntil([&] { return !serverInterface->IsBusy(); });
        Assert(21, sink.commandsComplete == before, "The group must not close before its operation ends");
        serverInterface->EndGroup();
        vekString message;
        message.Format("The group should close once, when its operation ended; it told of %d closes",
                       sink.commandsComplete - before);
        Assert(22, serverInterface->AllGroupsIdle() && sink.commandsComplete == before + 1, message);
    }

    void CheckRingGrows()
    {
        vekUTestIPPSimulator simulator;
        Sink sink;
        auto serverInterface = Open(simulator, sink, {});
        if (!serverInterface)
            return;
        const int groups = zolServerInterface::GROUP_RING_SIZE + 5;
        for (int i = 0; i < groups; ++i)
        {
            serverInterface->BeginGroup();
            serverInterface->Send("Home", vekString(), false);
            serverInterface->EndGroup();
        }
        vekString message;
        message.Format("All %d groups should be open at once (the ring holds %d, %d open)", groups,
                       serverInterface->GetGroupRingSize(), serverInterface->GetOpenGroupCount());
        Assert(30, serverInterface->GetOpenGroupCount() == groups, message);
        const int before = sink.commandsComplete;
        PumpUntil([&] { return serverInterface->AllGroupsIdle(); }, 10000);
        message.Format("Every group should close and the end be told once; told %d times", sink.commandsComplete - before);
        Assert(31, serverInterface->AllGroupsIdle() && sink.commandsComplete == before + 1, message);
    }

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
            {{"-rawerror", "ReQualify", "something went wrong"}, "ReQualify", vekIppRxError::UNRECOGNISED_ERROR},
        };
        for (const Row& row : rows)
        {
            vekUTestIPPSimulator simulator;
            Sink sink;
            auto serverInterface = Open(simulator, sink, row.rules);
            if (!serverInterface)
                continue;
            // The automatic ClearAllErrors waits inside the error's handler: its answer must
            // reach it there, not only after the wait limit ran out.
            serverInterface->GetCommandManager().SetWaitLimit(5000);
            const vekTimer timer(0);
            serverInterface->ReQualify(true);
            Assert(43, timer.GetElapsed() < 4.0, "A wait inside a handler ran into its limit (its answer never reached it)");
            PumpUntil([&] { return !serverInterface->IsBusy(); });
            const int number = sink.errors.GetCount() > 0 ? sink.errors.GetAt(0)->GetIPPError() : -1;
            vekString message;
            message.Format("%s %s: one command error %d expected; %d errors, the first %d", row.rules[0].c_str(),
                           row.rules[2].c_str(), row.number, sink.errors.GetCount(), number);
            Assert(40, sink.errors.GetCount() == 1 && number == row.number, message);
            Assert(41, serverInterface->GetErrorNumber() == 0 && !serverInterface->InError(),
                   "The error should be cleared after it was reported");
            Assert(42, serverInterface->AllGroupsIdle(), "The failed command still counts as completed");
        }
    }

    // The sample of tools at the positions 10, 17 and 25 from a server with two tools: none
    // is read (the positions are not there) and nothing outside the list is touched.
    void CheckToolSample()
    {
        vekUTestIPPSimulator simulator;
        Sink sink;
        auto serverInterface = Open(simulator, sink, {});
        if (!serverInterface)
            return;
        serverInterface->LoadSomeToolProperties();
        vekString message;
        message.Format("A server with %d tools has none at 10, 17 or 25; found tool \"%s\"",
                       serverInterface->GetToolNames().GetCount(), serverInterface->GetToolManager().GetFoundToolName().GetString());
        Assert(60, serverInterface->GetToolNames().GetCount() == 2 && !serverInterface->GetToolManager().HasFoundTool(), message);
    }

    void CheckDisconnect()
    {
        vekUTestIPPSimulator simulator;
        Sink sink;
        auto serverInterface = Open(simulator, sink, {});
        if (!serverInterface)
            return;
        serverInterface->Disconnect();
        const vekIPPDMEClient* client = serverInterface->GetCommandManager().GetClient();
        Assert(50, client == nullptr || !client->IsConnected(), "Disconnect should close the connection");
        Assert(51, !serverInterface->IsSessionOpen(), "After Disconnect the session is closed");
        Assert(52, !serverInterface->Send("Home", vekString(), false), "After Disconnect nothing is sent");
    }
};

VEK_REGISTER_UTEST(zolServerInterfaceTest);
