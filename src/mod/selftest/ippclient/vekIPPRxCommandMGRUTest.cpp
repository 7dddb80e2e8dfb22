// The command manager against the I++ server simulator: tagged commands sent and waited
// for, every acknowledge, completion and boolean answer reaching the handler whose mask
// covers the command, a handler's mask changed between commands, and the last tag of an
// entry with and without its own tag. Then a replayed recording: the move-report command
// and the standing event entry are answered by the server interface's server-event
// handler, before and after the line that completes the move-report command, and the
// report becomes the interface's position.

#include "vekIPPDMEClient.h"
#include "vekIPPFileClient.h"
#include "vekIPPRxCommandMGR.h"
#include "vekIPPRxHandlerCO.h"
#include "vekIPPRxMasks.h"
#include "vekIPPRxTestHandler.h"
#include "vekIPPRxUtils.h"
#include "vekMove.h"
#include "vekOemInfo.h"
#include "vekRxServerEventHDLR.h"
#include "vekUTest.h"
#include "vekUTestDataFilename.h"
#include "vekUTestIPPSimulator.h"
#include "zolServerEvents.h"
#include "zolServerInterface.h"

#include <cmath>
#include <memory>

namespace
{
// Counts the positions the interface reports.
class PositionSink : public zolServerEvents
{
public:
    // Read after the replay, where exactly one report is expected.
    int positions = 0;
    void OnPositionChanged(const vekMove&) override { ++positions; }
};
} // namespace

class vekIPPRxCommandMGRUTest : public vekUTest
{
public:
    bool Run() override
    {
        // Passed by reference through both parts, so the check numbers of the replay carry on from
        // where the live part stopped, or start at 0 when the live part is left out.
        int id = 0;
        // Only program types 1 and 5 run the live part, which needs a simulator and a running
        // controller; the replay needs neither and runs for every type.
        const int type = vekOemInfo::GetProgramType();
        if (type == 1 || type == 5)
            RunLive(id);
        TestMoveReportReplay(id);
        return HasPassed();
    }

    // Replays a recorded session through a manager of its own and follows a single move report
    // from the event handler into serverInterface and on to the sink. The checks run even when
    // Connect fails, and then report the missing entry and replay.
    void TestMoveReportReplay(int& id)
    {
        vekUTestDataFilename file(this, "vekIPPRxCommandMGRUTest/OnMoveReportEInit.log");
        // With this prefix in front of the file name the manager is expected to make a
        // vekIPPFileClient, which the cast further down relies on.
        vekString host("^fs:");
        host += file;
        // The server interface's own server-event handler, on an interface that is not
        // connected itself: the manager here carries the replay.
        PositionSink sink;
        // The sink is declared first because the interface gets its address: locals are destroyed
        // in reverse order, so the sink outlives the interface, and the interface outlives the
        // handler that points to it.
        zolServerInterface serverInterface(vekString(), &sink);
        vekIPPRxHandlerCO handlers;
        // The registry takes ownership of the handler. It is declared before the manager, which is
        // given its address, and so is destroyed after it.
        handlers.Add(std::make_unique<vekRxServerEventHDLR>(&serverInterface));
        vekIPPRxCommandMGR manager;
        if (manager.Connect(host, &handlers, 0, 0.0, 0))
        {
            // The order and number of these commands belong to the recording. Six of them go out
            // first, so the event command is the seventh and carries the tag E0007 that the checks
            // below look for; one command more or less would shift that tag.
            const char* session[] = {"StartSession", "ClearAllErrors", "GetErrStatusE", "GetDMEVersion", "IsHomed",
                                     "ClearAllErrors"};
            // Each command is waited for before the next one is sent, which keeps the session in
            // its recorded order.
            for (const char* command : session)
                manager.SendCommand(std::make_unique<vekIPPRxTaggedEntry>(vekIPPRxUtils::GetCommandMask(command), &handlers), true);
            // Not waited for, because the line that completes this command is handed to the
            // manager by hand further down, after the first check.
            manager.SendEventCommand(std::make_unique<vekIPPRxTaggedEntry>(vekIPPRxUtils::GetCommandMask("OnMoveReportE"), &handlers,
                                                                           vekString("Dis(0.5),X(),Y(),Z(),R(),Tool.A(),Tool.B()")),
                                     false);
        }
        // Here the command is still open, so its entry is found under its own tag, E0007.
        CheckEventHandler(id, manager);
        // Completes command 7 and takes its entry out of the list, so the second check has to
        // reach the same handler through the standing event entry E0000.
        manager.OnLine(vekString("E0007 %"));
        CheckEventHandler(id, manager);

        // The cast gives null when the manager has no file client; the check tests for that before
        // it reads the two counters.
        auto* replay = dynamic_cast<vekIPPFileClient*>(manager.GetClient());
        Assert(id++, replay != nullptr && replay->GetMismatchCount() == 0 && replay->GetUnmatchedLineCount() == 0,
               "The replay should run the recorded session exactly, every line of it understood");
        vekString message;
        // The interface has no connection of its own, so a Z of 10 can only have come from the
        // replayed report.
        const vekMove position = serverInterface.GetPosition(false);
        message.Format("The move report should reach the event handler once and become the position (0, 0, 10); %d reports, "
                       "Z %g",
                       sink.positions, position.GetPosition().GetZ());
        // One report is the exact number: 0 would mean that it never reached the sink, 2 that it
        // was handled twice. The tolerance allows for rounding in the conversion of Z.
        Assert(id++, sink.positions == 1 && std::fabs(position.GetPosition().GetZ() - 10.0) <= 1e-9, message.GetString());
        vekIPPRxTaggedEntry* entry = nullptr;
        // The lookup comes first, so the wait is reached only when the entry is gone. Waiting for
        // a tag that has already completed must return true and not block.
        Assert(id++, !manager.GetEntries().FindByTag(vekString("E0007"), entry) && manager.WaitForCompletion(7, true),
               "The completion line must end the move-report command, and a wait for it returns at once");
    }

    // Looks up the handler for a move report by tag first and by the standing event entry second,
    // and expects the server-event handler either way. It is called before and after the
    // completion line to cover both routes.
    void CheckEventHandler(int& id, vekIPPRxCommandMGR& manager)
    {
        // This line is parsed only to obtain the tag E0007. It is not passed to the manager, so it
        // adds nothing to the sink's count.
        const vekIPPRxTagHandler report(vekString("E0007 # X(0.0),Y(0.0),Z(10.0),R(0.0),Tool.A(0.0),Tool.B(0.0)"));
        vekIPPRxTaggedEntry* entry = nullptr;
        // E0000 is the tag of the standing event entry, which takes over once the command's own
        // entry has gone.
        if (!manager.GetEntries().FindByTag(report.GetTag(), entry))
            manager.GetEntries().FindByTag(vekString("E0000"), entry);
        Assert(id++, entry != nullptr, "Expected an Handler to be present");
        vekIPPRxHandler* handler = entry != nullptr ? entry->FindHandler() : nullptr;
        // A null handler makes the cast null as well, so the mask is read only from a handler that
        // exists.
        Assert(id++, dynamic_cast<vekRxServerEventHDLR*>(handler) != nullptr && handler->GetMask() == VEK_IPP_GROUP_EVENT,
               "Handler Incorrect, Expected SvrEventHDLR");
    }

private:
    // Runs commands against a simulator with one test handler, whose mask decides which replies it
    // gets. First seven plain commands are counted together, then the mask is switched before each
    // command, and last come the tag checks.
    void RunLive(int& id)
    {
        // Declared first so that it is destroyed last, after the manager that is connected to it.
        vekUTestIPPSimulator simulator;
        const bool started = simulator.StartOnFreePort();
        vekIPPRxHandlerCO handlers;
        // The registry owns the handler; this pointer serves to read counts and change the mask,
        // and is valid as long as the registry holds the handler.
        auto* handler = static_cast<vekIPPRxTestHandler*>(handlers.Add(std::make_unique<vekIPPRxTestHandler>()));
        vekIPPRxCommandMGR manager;
        const vekString host = GetServerAddress();
        // The port is asked for only once the simulator has started.
        const bool connected = started && manager.Connect(host, &handlers, 0, 0.0, simulator.GetPort());
        Assert(id++, connected, "Unable to connect to server!");
        // Without a connection no reply would come, and each check below would fail for the same
        // reason.
        if (!connected)
            return;
        Assert(id++, IsControllerRunning(), "Offline Controller not running!");

        // Sends a command by name and waits for its completion, so the handler's counts and flag
        // can be read as soon as the call returns.
        auto send = [&](const char* command) {
            return manager.SendCommand(std::make_unique<vekIPPRxTaggedEntry>(vekIPPRxUtils::GetCommandMask(command), &handlers), true);
        };
        // Seven commands without a Reset between them, so both counts must add up to 7. The
        // handler still has its default mask, the plain group, which covers them all.
        const char* plain[] = {"ClearAllErrors", "EndSession", "StartSession", "ClearAllErrors",
                               "ClearAllErrors", "ClearAllErrors", "EndSession"};
        for (const char* command : plain)
            send(command);
        vekString message;
        message.Format("Wrong number of Acknowledges, should have been 7, there were: %d", handler->GetAcknowledgeCount());
        Assert(id++, handler->GetAcknowledgeCount() == 7, message.GetString());
        message.Format("Wrong number of Completes, should have been 7, there were: %d", handler->GetCompleteCount());
        Assert(id++, handler->GetCompleteCount() == 7, message.GetString());

        struct Step
        {
            const vekMask* mask;
            const char* command;
        };
        // The checks in the loop go by position: 2 is IsHomed after Home, 4 is IsUserEnabled after
        // EnableUser, and 6 is the same question after DisableUser. A step inserted here moves
        // those positions.
        const Step steps[] = {{&VEK_IPP_GROUP_PLAIN, "StartSession"},  {&VEK_IPP_GROUP_PLAIN, "Home"},
                              {&VEK_IPP_GROUP_BOOL, "IsHomed"},        {&VEK_IPP_GROUP_PLAIN, "EnableUser"},
                              {&VEK_IPP_GROUP_BOOL, "IsUserEnabled"},  {&VEK_IPP_GROUP_PLAIN, "DisableUser"},
                              {&VEK_IPP_GROUP_BOOL, "IsUserEnabled"},  {&VEK_IPP_GROUP_PLAIN, "EndSession"}};
        for (int i = 0; i < 8; ++i)
        {
            // Clears the counts and the flag, so a count of 1 or a true flag must come from this
            // step's command.
            handler->Reset();
            // The mask must be set before sending, since the handler for a reply is found by the
            // overlap of its mask with the command's.
            handler->SetMask(*steps[i].mask);
            send(steps[i].command);
            if (i == 2)
            {
                Assert(id++, handler->GetFlag(), "IsHomed should have been true");
                message.Format("Wrong number of Acknowledges, should have been 1, there were: %d", handler->GetAcknowledgeCount());
                Assert(id++, handler->GetAcknowledgeCount() == 1, message.GetString());
                message.Format("Wrong number of Completes, should have been 1, there were: %d", handler->GetCompleteCount());
                Assert(id++, handler->GetCompleteCount() == 1, message.GetString());
            }
            else if (i == 4)
                Assert(id++, handler->GetFlag(), "IsUserEnabled should have been true");
            else if (i == 6)
                Assert(id++, !handler->GetFlag(), "IsUserEnabled should have been false");
        }

        // Built by hand and not through the lambda, because the tag has to be set before the entry
        // is sent.
        auto own = std::make_unique<vekIPPRxTaggedEntry>(vekIPPRxUtils::GetCommandMask("ClearAllErrors"), &handlers);
        // Lies well away from the tag the client would give next: with a counter of 20 the entry
        // gets 119, so the two cannot be confused.
        const int tag = manager.GetClient()->GetTagCounter() + 99;
        own->SetTag(tag, false);
        handler->Reset();
        handler->SetMask(VEK_IPP_GROUP_PLAIN);
        // The entry is moved away here, so the check compares with the local tag and not with the
        // entry.
        manager.SendCommand(std::move(own), true);
        Assert(id++, manager.GetLastTag() == tag, "Expect the last tag to be the same as the entry");

        // Read before sending: the counter holds the tag that the next entry without its own tag
        // will take.
        const int counter = manager.GetClient()->GetTagCounter();
        handler->Reset();
        handler->SetMask(VEK_IPP_GROUP_PLAIN);
        send("EndSession");
        Assert(id++, manager.GetLastTag() == counter, "Expect the last tag to be the same as the entry");
    }
};

VEK_REGISTER_UTEST(vekIPPRxCommandMGRUTest);
