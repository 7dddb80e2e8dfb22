// The callback records of the Mill link without a server: the server sink turns hooks into
// records, the interface's own handler stops runs and polling, the panel's handler drives a
// panel (placeholder tool names as the I++ client knows them, program suffixes in any case,
// values per minute), and the interface's log rows have four columns.

#include "OrvaneLinkTestKit.h"
#include "OrvaneMillInterface.h"
#include "OrvaneMillPanelIF.h"
#include "vekCallbackInfo.h"
#include "vekDoubleArray.h"
#include "vekEventHDLR.h"
#include "vekMessageBox.h"
#include "vekMillEventHDLR.h"
#include "vekMillServerEvents.h"
#include "vekMillServerInterface.h"
#include "vekMove.h"
#include "vekStringArray.h"
#include "vekMillProxyMGR.h"
#include "vekUTest.h"

using namespace OrvaneLinkTestKit;

namespace {

// Writes down each call the handler makes on the panel as one short text, in call order, so a
// single joined string checks the calls, their arguments and their sequence together.
class PanelDouble : public OrvaneMillPanelIF
{
public:
    std::vector<std::string> calls;
    void ShowPosition(const vekMove& move) override
    {
        // Only X is kept, cut to a whole number: the move to (7.0, 0, 0) is recorded as "position
        // 7".
        calls.push_back("position " + std::to_string(static_cast<int>(move.GetPosition().GetX())));
    }
    void LoadProgram(const vekString& file) override { calls.push_back(std::string("load ") + file.GetString()); }
    void SetToolDefined(bool defined) override { calls.push_back(defined ? "tool" : "no tool"); }
    void ShowDisconnected() override { calls.push_back("disconnected"); }
    void EndRun() override { calls.push_back("end"); }
    void ShowRunOutcome(const vekString& text) override { calls.push_back(std::string("outcome ") + text.GetString()); }
    void ShowMoveParameters(const vekDoubleArray& perMinute) override
    {
        std::string text = "parameters";
        for (int i = 0; i < perMinute.GetCount(); ++i)
            text += " " + std::to_string(static_cast<int>(*perMinute.GetAt(i)));
        calls.push_back(text);
    }
    void SetCoordSystemNames(const vekStringArray& names) override
    {
        std::string text = "names";
        for (int i = 0; i < names.GetCount(); ++i)
            text += std::string(" ") + names[i]->GetString();
        calls.push_back(text);
    }
};

// Keeps each record as its code, followed by the tool name or the number of names for the two
// codes whose data type it knows.
class Recorder : public vekEventHDLR
{
public:
    std::vector<std::string> records;
    int HandleEvent(vekCallbackInfo& info) override
    {
        std::string text = std::to_string(info.GetId());
        // The data pointer carries no type, so the code alone decides the cast; a record of
        // another code must not reach it.
        if (info.GetId() == vekMillServerEvents::CODE_TOOL_CHANGED && info.GetData() != nullptr)
            text += std::string(" ") + static_cast<const vekString*>(info.GetData())->GetString();
        // The count stands in for the names themselves: A and B give "30000 2".
        if (info.GetId() == vekMillServerEvents::CODE_CSY_NAMES && info.GetData() != nullptr)
            text += " " + std::to_string(static_cast<const vekStringArray*>(info.GetData())->GetCount());
        records.push_back(text);
        // 0 leaves the record to later handlers, so recording does not use it up.
        return 0;
    }
};

} // namespace

class OrvaneMillEventsTest : public vekUTest
{
public:
    bool Run() override
    {
        platform::MessageLoop::Initialise();
        // No return stands between this and the unmuting below, so a failed check cannot leave the
        // boxes muted for later tests.
        SetMessageBoxesMuted(true);
        CheckPanelHandler();
        CheckServerSink();
        CheckInterface();
        SetMessageBoxesMuted(false);
        return HasPassed();
    }

private:
    bool Same(int check, const std::string& actual, const std::string& expected, const char* what)
    {
        return Assert(check, actual == expected, (std::string(what) + ": expected \"" + expected + "\", got \"" + actual + "\"").c_str());
    }

    // Hands records straight to HandleEvent, without an event manager, so the return value can be
    // checked: 1 for handled, 0 for left to others. The check numbers run on from 1: six tool rows
    // and five file rows take two each (1 to 22) and the rest end at 26. New rows must keep them
    // below 50, where the sink's check starts.
    void CheckPanelHandler()
    {
        PanelDouble panel;
        vekMillEventHDLR handler;
        handler.SetPanel(&panel);
        struct ToolRow
        {
            const char* name;
            const char* seen;
        };
        // The spellings in other cases show that the comparison ignores case; RefTool is the
        // counter-example that must count as a real tool.
        const ToolRow tools[] = {{"UnDefTool", "no tool"}, {"undeftool", "no tool"}, {"NoTool", "no tool"},
                                 {"BaseTool", "no tool"},  {"UNKNOWNTOOL", "no tool"}, {"RefTool", "tool"}};
        int check = 0;
        for (const ToolRow& row : tools)
        {
            // Without this the joined text would still hold the calls of the rows before.
            panel.calls.clear();
            vekString name(row.name);
            vekCallbackInfo info(vekMillServerEvents::CODE_TOOL_CHANGED, &name);
            const int handled = handler.HandleEvent(info);
            Same(++check, Joined(panel.calls), row.seen, (std::string("Tool ") + row.name).c_str());
            Assert(++check, handled == 0, "Code 137 is left to later handlers too");
        }
        struct FileRow
        {
            const char* file;
            bool accepted;
        };
        // The last two rows are refused for different reasons: a suffix that is not a program's,
        // and no suffix at all.
        const FileRow files[] = {{"/p/part.NC", true}, {"/p/part.gcode", true}, {"/p/PART.Mpf", true},
                                 {"/p/part.txt", false}, {"/p/part", false}};
        for (const FileRow& row : files)
        {
            panel.calls.clear();
            vekCallbackInfo info(vekMillEventHDLR::CODE_OPEN_FILE, nullptr);
            // The file name travels as the record's text, not its data, and the same text carries
            // the refusal back by being emptied.
            info.SetText(row.file);
            const int handled = handler.HandleEvent(info);
            // A refused file must not reach the panel at all; no calls join to the empty string.
            const std::string expected = row.accepted ? std::string("load ") + row.file : "";
            Same(++check, Joined(panel.calls), expected, (std::string("Dropped file ") + row.file).c_str());
            Assert(++check, (handled == 1) == row.accepted && info.GetText().IsEmpty() == !row.accepted,
                   (std::string(row.file) + ": an accepted file is handled; a refused one is not and its text is cleared").c_str());
        }
        // Cleared once only: the calls of all the records below pile up and are compared in order
        // at the end.
        panel.calls.clear();
        vekDoubleArray perSecond;
        // 10 and 20 per second times 60 are the 600 and 1200 per minute expected below.
        perSecond.Add(10.0);
        perSecond.Add(20.0);
        vekCallbackInfo parameters(vekMillServerEvents::CODE_MOVE_PARAMETERS, &perSecond);
        Assert(++check, handler.HandleEvent(parameters) == 0, "Code 179 is left to later handlers too");
        vekStringArray names;
        names.Add("A");
        names.Add("G54");
        vekCallbackInfo csys(vekMillServerEvents::CODE_CSY_NAMES, &names);
        Assert(++check, handler.HandleEvent(csys) == 1, "Code 30000 is handled");
        vekMove move;
        move.SetPosition(vekCoordinate(7.0, 0.0, 0.0), true);
        vekCallbackInfo position(vekMillServerEvents::CODE_POSITION, &move);
        vekCallbackInfo gone(vekMillServerEvents::CODE_DISCONNECTED, nullptr);
        vekCallbackInfo finished(vekMillEventHDLR::CODE_PROGRAM_FINISHED, nullptr);
        vekCallbackInfo other(12345, nullptr);
        // The && sends the records from left to right and stops at the first wrong answer, so a
        // failure here also leaves calls missing from the next check.
        Assert(++check, handler.HandleEvent(position) == 1 && handler.HandleEvent(gone) == 1 &&
                            handler.HandleEvent(finished) == 1 && handler.HandleEvent(other) == 0,
               "Codes 17, 170 and 175 are handled, others not");
        Same(++check, Joined(panel.calls), "parameters 600 1200, names A G54, position 7, disconnected, end",
             "The panel sees per-minute values, the names, the position, the disconnection and the end");
    }

    void CheckServerSink()
    {
        // The manager is declared before the server interface that holds its address, so it is
        // destroyed after it.
        OrvaneIFEventMGR manager;
        Recorder recorder;
        manager.AddHandler(&recorder);
        vekMillServerInterface serverInterface("127.0.0.1", &manager, nullptr);
        vekServerEvents* sink = serverInterface.GetEvents();
        sink->OnToolChanged("RefTool");
        // No names are known yet, so this completion must leave no record; the same call after A
        // and B were added gives "30000 2".
        sink->OnCommandsComplete();
        serverInterface.AddCoordSystemName("A");
        serverInterface.AddCoordSystemName("B");
        sink->OnCommandsComplete();
        sink->OnServerDisconnected();
        // The stop hooks are called through the derived type. The cast is unchecked and holds only
        // while GetEvents returns a vekMillServerEvents.
        static_cast<vekMillServerEvents*>(sink)->OnStopRequest();
        static_cast<vekMillServerEvents*>(sink)->OnStopRequest2();
        Same(50, Joined(recorder.records), "137 RefTool, 30000 2, 170, 29, 29",
             "The sink's records (no 30000 while no coordinate-system names are known)");
    }

    void CheckInterface()
    {
        // The frame and the log must outlive the machine, which is given their addresses, so they
        // are declared first.
        FrameDouble frame;
        LogDouble log;
        OrvaneMillInterface machine("Mill", 1, nullptr, nullptr);
        machine.Initialise(&frame, &log, false, nullptr);
        // Needs at least one row from Initialise. The reference serves the next check only; once
        // LogLine adds a row, the last row is asked for again.
        const std::vector<std::string>& row = log.rows.back();
        // The time column changes from run to run and is left out. The minimum keeps a row that is
        // too short from being read past its end. The blank tag is a single space, hence the two
        // spaces between the commas.
        Same(60, Joined(std::vector<std::string>(row.begin(), row.begin() + std::min<size_t>(row.size(), 3))),
             "*M*,  , Created IPlusPlus", "Messages have the kind, a blank tag and the text");
        Assert(61, log.rows.back().size() == 4, "A message row has four columns: kind, tag, text, time");
        machine.LogLine("Sent", "00012 GoTo(X(1))\r\n");
        // The size is tested first, so the columns are read only when they exist.
        Assert(62, log.rows.back().size() == 4 && log.rows.back()[0] == "Sent" && log.rows.back()[1] == "00012" &&
                       log.rows.back()[2] == "GoTo(X(1))",
               "LogLine: status, tag, text without CR LF, time");

        Assert(63, !machine.StopRun(), "StopRun answers false without a run");
        vekDoubleArray settings;
        settings.Add(600.0);
        settings.Add(1200.0);
        settings.Add(3.0);
        // The start line is read after OnEvent has taken the settings, as && works from left to
        // right; it comes from the third value.
        Assert(64, machine.OnEvent(OrvaneMillInterface::CODE_MOVE_SETTINGS, &settings) && machine.GetStartLine() == 3,
               "Code 172 (600, 1200, 3) makes line 3 the start line");
        // Polling is started first so that the disconnection has something to stop.
        machine.StartPolling(50);
        vekCallbackInfo lost(vekMillServerEvents::CODE_DISCONNECTED, nullptr);
        machine.GetEventMGR().Notify(lost);
        Assert(65, !machine.IsPolling(), "Code 170 from the server stops polling");
        vekCallbackInfo stop(vekMillServerEvents::CODE_STOP, nullptr);
        machine.GetEventMGR().Notify(stop);
        Assert(66, !machine.IsRunning(), "Code 29 stops a run");
        vekString tool("unchanged");
        Assert(67, !machine.OnEvent(OrvaneMillInterface::CODE_TOOL_NAME, &tool), "Code 134 is not handled");
        Assert(68, machine.OnEvent(OrvaneMillInterface::CODE_NO_ACTION, nullptr), "Code 173 is handled and does nothing");
        Assert(69, !machine.OnEvent(4711, nullptr), "An unknown code is not handled");

        // Text of another source is cut into lines by the manager; without a server each line
        // is logged as not processed, once, when it is complete.
        const size_t rows = log.rows.size();
        // This piece ends inside the second line: "N2 G0" has to be kept until "1 X2" and its line
        // end complete it as "N2 G01 X2".
        machine.GetProxyMGR()->OnClientData("N1 G01 X1\r\nN2 G0");
        machine.GetProxyMGR()->OnClientData("1 X2\r\n");
        // Takes the text column of the rows added since the count above; a row without that column
        // gives an empty text and so fails the comparison.
        std::vector<std::string> texts;
        for (size_t i = rows; i < log.rows.size(); ++i)
            texts.push_back(log.rows[i].size() > 2 ? log.rows[i][2] : "");
        // The expected text is two rows: the comma and blank closing the first literal are the
        // separator Joined puts between them.
        Same(70, Joined(texts),
             "The line \"N1 G01 X1\" was not processed: the Mill link is not connected to a server, "
             "The line \"N2 G01 X2\" was not processed: the Mill link is not connected to a server",
             "Lines without a server are logged, each once and whole");
    }

    // Puts the separator before each entry but the first, so an empty list gives an empty string
    // and a single entry stands alone.
    static std::string Joined(const std::vector<std::string>& row)
    {
        std::string text;
        for (size_t i = 0; i < row.size(); ++i)
            text += (i == 0 ? "" : ", ") + row[i];
        return text;
    }
};

VEK_REGISTER_UTEST(OrvaneMillEventsTest);
