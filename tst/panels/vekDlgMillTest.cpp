// The Mill panel as an operator works it. Against a router that answers like the Mill
// interface: the state after start-up, a refused connection (and the address stored only
// when it changed), every button and the Enter key giving its code and data item, the device
// switches, the coordinate-system buttons, Run Last twice, the displays the interface fills,
// and commands refused while not connected. Against the I++ server simulator: the panel drives
// a real Mill session (connect, home, move, jog, a program run ending in the panel's idle
// state).

#include "../appframework/vekAppFrameworkFixture.h"
#include "../link/OrvaneLinkTestKit.h"
#include "OrvaneMillInterface.h"
#include "vekCallbackInfo.h"
#include "vekConfig.h"
#include "vekCoordinate.h"
#include "vekCoordinateSystem.h"
#include "vekDBCoordinateSystem.h"
#include "vekDlgCallbackInfo.h"
#include "vekDlgCsy.h"
#include "vekDlgCsyTPL.h"
#include "vekDlgMill.h"
#include "vekDoubleArray.h"
#include "vekFileName.h"
#include "vekFileUtils.h"
#include "vekListener.h"
#include "vekMessageBox.h"
#include "vekMillView.h"
#include "vekMove.h"
#include "vekStringArray.h"
#include "vekUTest.h"
#include "vekUTestMillConfig.h"
#include "vekUnits.h"
#include "vekUtils.h"

#include "plButton.h"
#include "plInput.h"
#include "plMessageLoop.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// A request as the router saw it: the code and its data item described as text.
struct Sent
{
    // The pair compares by value, so a whole std::vector<Sent> can be held against an expected
    // list with one ==, which checks codes, data, order and number of requests at once.
    int code;
    std::string data;
    bool operator==(const Sent& other) const { return code == other.code && data == other.data; }
};

// The data item arrives as an untyped pointer, and the code alone says what it points to. Each
// cast here must therefore match the type the panel sends with that code; a code given a new data
// type needs its case changed too. Codes without a case describe as empty text even when they
// carry data, as 169 does with its answer byte.
std::string DlgMillDescribe(int code, const void* data)
{
    // Null data and an empty file name both describe as empty text, so a run request without a
    // program reads as {171, ""} in the checks.
    if (data == nullptr)
        return "";
    switch (code) {
    case vekDlgMill::CODE_RUN: return static_cast<const vekFileName*>(data)->GetString();
    // The values are joined by single spaces in the order the panel added them, for instance "1200
    // 3000 4 0" for velocity, acceleration, from line and tolerance.
    case vekDlgMill::CODE_MOVE_SETTINGS: {
        const auto* values = static_cast<const vekDoubleArray*>(data);
        std::string text;
        for (int i = 0; i < values->GetCount(); ++i)
            text += (i == 0 ? "" : " ") + Number(*values->GetAt(i));
        return text;
    }
    // std::to_string takes the byte as an integer, so bits 1, 8 and 16 read "25" and not as a
    // character.
    case vekDlgMill::CODE_DEVICE_STATUS: return std::to_string(*static_cast<const uint8_t*>(data));
    // The move type comes first and then X, Y and Z. A move of type 2 to 1.5, 0, -3 reads "2 1.5 0
    // -3"; D and E are not part of the text.
    case vekDlgMill::CODE_MOVE: {
        const auto* move = static_cast<const vekMove*>(data);
        const vekCoordinate& point = move->GetPosition();
        return std::to_string(move->GetType()) + " " + Number(point.GetX()) + " " + Number(point.GetY()) + " " +
               Number(point.GetZ());
    }
    case vekDlgMill::CODE_JOG: {
        const auto* point = static_cast<const vekCoordinate*>(data);
        return Number(point->GetX()) + " " + Number(point->GetY()) + " " + Number(point->GetZ());
    }
    case vekDlgMill::CODE_SET_CSY: return static_cast<const vekString*>(data)->GetString();
    case vekDlgMill::CODE_SAVE_CSY: return static_cast<const vekCoordinateSystem*>(data)->GetName().GetString();
    case vekDlgMill::CODE_FETCH_CSY: return static_cast<const vekDBCoordinateSystem*>(data)->GetName().GetString();
    default: return "";
    }
}

// Used for the failure messages: {169, ""} and {171, "a.nc"} become "169, 171 a.nc", and an empty
// list gives "(nothing)" so the message still reads as a sentence.
std::string Joined(const std::vector<Sent>& sent)
{
    std::string text;
    for (const Sent& request : sent)
        text += (text.empty() ? "" : ", ") + std::to_string(request.code) + (request.data.empty() ? "" : " " + request.data);
    return text.empty() ? "(nothing)" : text;
}

// The frame's event router: records each request, answers as the Mill interface does (or
// passes it to a real one) and gives its integer answer back.
class MillRouter : public vekListener
{
public:
    std::vector<Sent> sent;
    // Not owned. While it is null the router gives the fixed answers below; once set, requests are
    // recorded and then handed to this interface instead.
    OrvaneMillInterface* machine = nullptr;
    // Written back through the data of code 169: 1 lets the panel connect, 0 makes the interface
    // refuse.
    uint8_t connectAnswer = 1;
    std::string tool = "RefTool";
    // Velocity and acceleration per second, the two values added to the array of code 179. The
    // panel shows them per minute: 100 * 60 = 6000 and 1500 * 60 = 90000.
    std::vector<double> parameters = {100.0, 1500.0};
    // HOST of section Mill and the Connect button's caption when code 169 arrived.
    std::string hostAtConnect;
    std::string captionAtConnect;
    // Set by Open to the panel opened last. It stays null for a panel opened by other means, and
    // the caption is then recorded as empty.
    platform::Window* connectButton = nullptr;
    // The origin X the interface gives a fetched system.
    double fetchedX = 7.0;
    // The panel's Mill event handler, as code 15 registered it.
    vekEventHDLR* handler = nullptr;

    // Each request is recorded first, then answered by the real interface or by the switch, and
    // last the integer answer is put into the request. Requests the switch does not know are
    // answered with 1 and leave their data alone.
    void OnNotify(vekCallbackInfo& info) override
    {
        // The description is taken before any answer is written into the data, so the record holds
        // what the panel asked and not what it got back. A fetch, for one, is noted by name before
        // the origin is filled in.
        sent.push_back(Sent{info.GetId(), DlgMillDescribe(info.GetId(), info.GetData())});
        // Kept so that a check can call the handler itself and so play an event that comes from
        // the interface, such as a tool change or the end of a run.
        if (info.GetId() == vekDlgMill::CODE_REGISTER_HANDLER)
            handler = static_cast<vekEventHDLR*>(info.GetData());
        int result = 1;
        if (machine != nullptr) {
            result = machine->OnEvent(info.GetId(), info.GetData()) ? 1 : 0;
        } else {
            switch (info.GetId()) {
            case vekDlgMill::CODE_CONNECT:
                // HOST and the caption are read inside the request because both are about this
                // moment: the address has to be stored before the interface connects, and
                // "Connecting..." is gone again once the click has been handled.
                hostAtConnect = vekConfig().ReadSectionString("Mill", "HOST", "").GetString();
                captionAtConnect = connectButton != nullptr ? connectButton->GetText() : "";
                *static_cast<uint8_t*>(info.GetData()) = connectAnswer;
                break;
            case vekDlgMill::CODE_TOOL_NAME: *static_cast<vekString*>(info.GetData()) = vekString(tool.c_str()); break;
            case vekDlgMill::CODE_MOVE_PARAMETERS:
                for (double value : parameters)
                    static_cast<vekDoubleArray*>(info.GetData())->Add(value);
                break;
            case vekDlgMill::CODE_FETCH_CSY:
                // The fixed X of 7 differs from the 0 of a new system, so a dialog showing 7
                // proves that the fetched data reached it.
                static_cast<vekDBCoordinateSystem*>(info.GetData())->GetOrigin().Set(fetchedX, 0, 0);
                break;
            default: break;
            }
        }
        // The integer answer travels as text. Only a vekDlgCallbackInfo has a place for it, so
        // other callback types are recorded and answered through their data alone.
        vekString text;
        text.Format("%d", result);
        if (auto* request = dynamic_cast<vekDlgCallbackInfo*>(&info))
            request->SetReturn(text);
    }

    // Hands over the requests and leaves the record empty, so the next step sees only what it
    // caused itself. Calls that ignore the result use it just to clear the record.
    std::vector<Sent> Take()
    {
        std::vector<Sent> taken;
        taken.swap(sent);
        return taken;
    }
};

// The panel with its dialogs answered by the test.
class TestPanel : public vekDlgMill
{
public:
    // The three overrides below replace the panel's modal dialogs, which would otherwise wait for
    // an operator. They record what the panel asked and return the answers set in the public
    // members.
    TestPanel() : vekDlgMill(nullptr, vekString("VEKLOGOW60"), vekString("PelorMill")) {}
    std::vector<std::string> messages;
    // Empty means the operator cancels the file dialog, as AskProgramFile then returns false.
    std::string fileAnswer;
    std::string fileInitialPath;
    // Title, mode, name and origin X of each coordinate-system dialog.
    std::vector<std::string> csyDialogs;
    int csyAnswer = vekDlgBase::IDOK;
    // The name to type into the next coordinate-system dialog. Empty leaves the name the panel
    // proposed.
    std::string csyNewName;

protected:
    // The text is kept so a check can compare it with the panel's message constants. A message a
    // check did not expect also shows, as the size of the list.
    int ShowMessage(const vekString& text, uint32_t) override
    {
        messages.push_back(Str(text));
        return vekMessageBox::IDOK;
    }
    bool AskProgramFile(const vekString& initialPath, vekString& chosen) override
    {
        fileInitialPath = Str(initialPath);
        chosen = vekString(fileAnswer.c_str());
        return !fileAnswer.empty();
    }
    int EditCoordinateSystem(vekDlgCsyTPL& description) override
    {
        vekCoordinateSystem* system = description.GetCoordinateSystem();
        // Recorded before the name is changed, so the entry shows what the panel proposed. A new
        // system gives "Add Coordinate System|0|CoordinateSystem|0" and an edited one ends in
        // "|1|Base|7", mode 0 adding and mode 1 editing.
        csyDialogs.push_back(Str(description.GetTitle()) + "|" + std::to_string(description.GetMode()) + "|" +
                             Str(system->GetName()) + "|" + Number(system->GetOrigin().GetX()));
        if (!csyNewName.empty())
            system->SetName(vekString(csyNewName.c_str()));
        return csyAnswer;
    }
};

// Edit fields are looked up first and then all controls, so one helper reads fields, buttons and
// displays. An id the panel does not have gives "(no control)", which no check expects and which
// shows in the failure message.
std::string Text(vekDlgMill& panel, int id)
{
    if (vekEdit* field = panel.GetField(id))
        return Str(field->GetText());
    platform::Window* control = panel.GetControl(id);
    return control != nullptr ? control->GetText() : "(no control)";
}

// An id without a control counts as not enabled.
bool Enabled(vekDlgMill& panel, int id)
{
    platform::Window* control = panel.GetControl(id);
    return control != nullptr && control->IsEnabled();
}

// A click as the operator gives it: the image buttons send their command on release, the
// others through the platform's click.
void Press(vekDlgMill& panel, int id)
{
    platform::Window* control = panel.GetControl(id);
    if (control == nullptr)
        return;
    if (auto* button = dynamic_cast<vekButton*>(control))
        button->Click();
    else
        platform::Input::Click(*control, platform::MouseLeft, platform::Point{3, 3});
    // Anything the click posted is handled before Press returns, so callers can look at the record
    // and at the controls straight away.
    platform::MessageLoop::PumpPending();
}

// The text is put into the field directly, with no key events, so it sends no command by itself.
// That takes a button or the Enter key afterwards.
void Type(vekDlgMill& panel, int id, const char* text)
{
    if (vekEdit* field = panel.GetField(id))
        field->SetText(vekString(text), false);
}

void PressKeyIn(vekDlgMill& panel, int id, int key)
{
    platform::Window* control = panel.GetControl(id);
    if (control == nullptr)
        return;
    // The focus is given and its events are handled before the key goes in, so the field is really
    // the focused one when the panel sees the key.
    control->SetFocus();
    platform::MessageLoop::PumpPending();
    platform::Input::PressKey(*control, key);
    platform::MessageLoop::PumpPending();
}

// Reads one radio button of a device switch by its own id; an id without a switch counts as not
// checked.
bool Checked(vekDlgMill& panel, int id)
{
    platform::Button* button = panel.GetSwitch(id);
    return button != nullptr && button->IsChecked();
}

} // namespace

// Each check makes its own router and panel, so panel state does not pass from one check to the
// next. The configuration does pass on, as does the scratch folder.
class vekDlgMillTest : public vekUTest
{
public:
    bool Run() override
    {
        platform::MessageLoop::Initialise();
        vekUTestScratchFolder scratch("vekDlgMillTest");
        // Assert returns whether the condition held, which lets a check stop where the rest would
        // make no sense.
        if (!Assert(1, scratch.IsValid(), "no scratch folder"))
            return false;
        // Points to a local of Run, so it is valid only while Run is working; the checks that
        // write files use it.
        m_scratch = &scratch;
        {
            vekTestConfigFile file(scratch, "[Mill]\nHOST=10.0.0.5\n");
            CheckStartState();
            CheckRefusedWhileDisconnected();
            CheckFailedConnect();
            CheckButtons();
            CheckCoordinateSystems();
            CheckRun();
            CheckDisplays();
            CheckRealDialogs();
            CheckView();
        }
        // Outside the block because the live session brings its own Mill settings, with the
        // simulator's port.
        CheckLiveSession();
        return HasPassed();
    }

private:
    vekUTestScratchFolder* m_scratch = nullptr;

    // A panel shown on its own, its events going to the router.
    void Open(TestPanel& panel, MillRouter& router)
    {
        // The panel is created before its button is looked up, and the button is known to the
        // router before the event target is set, because setting the target sends code 15 at once.
        // Callers declare the router before the panel so that it outlives the panel that points to
        // it.
        panel.CreateModeless();
        router.connectButton = panel.GetControl(vekDlgMill::IDC_CONNECT);
        panel.SetEventTarget(&router);
        platform::MessageLoop::PumpPending();
    }

    // For checks that are about something else than connecting: the requests of the connect are
    // dropped, and the result says whether the panel took the answer.
    bool ConnectPanel(TestPanel& panel, MillRouter& router)
    {
        Press(panel, vekDlgMill::IDC_CONNECT);
        router.Take();
        return panel.IsConnected();
    }

    void CheckStartState()
    {
        MillRouter router;
        TestPanel panel;
        Open(panel, router);
        const std::vector<Sent> registered = router.Take();
        // Exactly one request is allowed. Without the handler the interface could not report
        // anything back, and the later checks that call router.handler depend on it.
        Assert(10, registered.size() == 1 && registered[0].code == vekDlgMill::CODE_REGISTER_HANDLER && router.handler != nullptr,
               ("Setting the event target sends code 15 with the handler, and nothing else; sent " + Joined(registered)).c_str());
        Assert(11, Str(panel.GetAddressField().GetAddress()) == "10.0.0.5",
               ("The IP field shows HOST of section Mill; it shows " + Str(panel.GetAddressField().GetAddress())).c_str());
        Assert(12, Text(panel, vekDlgMill::IDC_PROGRAM_NAME) == Str(Translate("No scripts found")),
               ("Without PATH the program display shows \"No scripts found\"; it shows \"" +
                Text(panel, vekDlgMill::IDC_PROGRAM_NAME) + "\"").c_str());
        struct FieldRow
        {
            int id;
            const char* text;
        };
        // The axes follow each other by id, X, Y, Z, D and E, so offset 3 is D and offset 4 is E.
        // The position displays show the dashes until a position arrives.
        const FieldRow fields[] = {{vekDlgMill::IDC_MAX_VELOCITY, "6000"}, {vekDlgMill::IDC_ACCELERATION, "90000"},
                                   {vekDlgMill::IDC_FROM_LINE, "1"},       {vekDlgMill::IDC_TOLERANCE, "0.005"},
                                   {vekDlgMill::IDC_MOVE_TO_X, "0.0"},     {vekDlgMill::IDC_MOVE_TO_X + 4, "0.0"},
                                   {vekDlgMill::IDC_JOG_STEP, "0.0"},      {vekDlgMill::IDC_POSITION_X + 3, "--- . ---"},
                                   {vekDlgMill::IDC_POSITION_X + 4, "--- . ---"}};
        for (const FieldRow& row : fields)
            Assert(13, Text(panel, row.id) == row.text,
                   ("Field " + std::to_string(row.id) + " starts as \"" + row.text + "\"; it shows \"" + Text(panel, row.id) + "\"").c_str());
        struct StateRow
        {
            int id;
            bool enabled;
        };
        // Move, Jog and Home are enabled although there is no connection; they refuse when used,
        // which CheckRefusedWhileDisconnected covers. The groups that show or change the machine's
        // data are disabled outright.
        const StateRow states[] = {{vekDlgMill::IDC_CONNECT, true},       {vekDlgMill::IDC_IP_ADDRESS, true},
                                   {vekDlgMill::IDC_MOVE, true},          {vekDlgMill::IDC_JOG_X, true},
                                   {vekDlgMill::IDC_HOME, true},          {vekDlgMill::IDC_RUN_LAST, false},
                                   {vekDlgMill::IDC_BROWSE, false},       {vekDlgMill::IDC_MAX_VELOCITY, false},
                                   {vekDlgMill::IDC_UPDATE_DEVICE_STATUS, false}, {vekDlgMill::IDC_CSY_LIST, false},
                                   {vekDlgMill::IDC_NEW_CSY, false},      {vekDlgMill::IDC_SET_CSY, false},
                                   {vekDlgMill::IDC_POSITION_X, false}};
        for (const StateRow& row : states)
            Assert(14, Enabled(panel, row.id) == row.enabled,
                   ("Disconnected, control " + std::to_string(row.id) + " should be " + (row.enabled ? "enabled" : "disabled")).c_str());
        Assert(15, Text(panel, vekDlgMill::IDC_CONNECT) == "Connect", "The Connect button starts as \"Connect\"");
        // The ids go in pairs, Off first and On next to it, so the first button of the pair is
        // checked at the start.
        Assert(16, Checked(panel, vekDlgMill::IDC_FIRST_SWITCH) && !Checked(panel, vekDlgMill::IDC_FIRST_SWITCH + 1),
               "The device switches start Off");
        // A tool change reported while disconnected leaves the move parameters locked.
        vekString tool("RefTool");
        vekCallbackInfo toolChanged(137, &tool);
        router.handler->HandleEvent(toolChanged);
        Assert(17, !Enabled(panel, vekDlgMill::IDC_MAX_VELOCITY), "A tool change while disconnected enabled the move parameters");
    }

    // Commands of the controls that stay enabled while disconnected reach nothing and say why.
    void CheckRefusedWhileDisconnected()
    {
        MillRouter router;
        TestPanel panel;
        Open(panel, router);
        // Drops the handler registration, so every request found after a row was caused by that
        // row.
        router.Take();
        struct Row
        {
            const char* what;
            int id;
            bool enter;
        };
        const Row rows[] = {{"Home", vekDlgMill::IDC_HOME, false},
                            {"Move", vekDlgMill::IDC_MOVE, false},
                            {"Jog X", vekDlgMill::IDC_JOG_X, false},
                            {"Enter in Move To Y", vekDlgMill::IDC_MOVE_TO_X + 1, true}};
        for (const Row& row : rows) {
            // Cleared for every row, because each refusal must bring exactly one message of its
            // own.
            panel.messages.clear();
            if (row.enter)
                PressKeyIn(panel, row.id, platform::KeyReturn);
            else
                Press(panel, row.id);
            const std::vector<Sent> sent = router.Take();
            Assert(20, sent.empty(), (std::string(row.what) + " while disconnected sent " + Joined(sent)).c_str());
            Assert(21, panel.messages.size() == 1 && panel.messages[0] == vekDlgMill::NOT_CONNECTED,
                   (std::string(row.what) + " while disconnected is refused with the not-connected message").c_str());
        }
        // The handler's run request (a dropped file) and the panel's own Run Last are refused too.
        panel.messages.clear();
        // Called directly because the button is disabled while disconnected and a click on it
        // would not reach the panel's code.
        panel.OnRunLast();
        Assert(22, router.Take().empty() && !panel.IsRunning() && panel.messages.size() == 1,
               "Run Last while disconnected starts nothing and says why");
    }

    void CheckFailedConnect()
    {
        MillRouter router;
        router.connectAnswer = 0;
        TestPanel panel;
        Open(panel, router);
        router.Take();
        // The same address: HOST is not written.
        Press(panel, vekDlgMill::IDC_CONNECT);
        std::vector<Sent> sent = router.Take();
        // One request and no more: after a refusal the panel must not go on to ask for the tool
        // (134) or the move parameters (179), as it does after a successful connect.
        Assert(30, !sent.empty() && sent[0].code == vekDlgMill::CODE_CONNECT && sent.size() == 1,
               ("A refused Connect sends only 169; sent " + Joined(sent)).c_str());
        Assert(36, router.captionAtConnect == Str(Translate("Connecting...")),
               ("While the interface connects the button shows \"Connecting...\"; it showed \"" + router.captionAtConnect + "\"").c_str());
        Assert(31, Text(panel, vekDlgMill::IDC_CONNECT) == "Connect" && !panel.IsConnected(),
               "A refused Connect leaves the button showing \"Connect\" and the panel disconnected");
        Assert(32, panel.messages.size() == 1 && panel.messages[0] == vekDlgMill::CONNECT_FAILED,
               ("A refused Connect shows the failure message; got " + std::to_string(panel.messages.size()) + " messages").c_str());
        Assert(33, !Enabled(panel, vekDlgMill::IDC_BROWSE), "A refused Connect leaves the Run group disabled");
        // Another address is stored before the interface is asked.
        panel.GetAddressField().SetAddress(vekString("192.168.1.20"));
        Press(panel, vekDlgMill::IDC_CONNECT);
        Assert(34, router.hostAtConnect == "192.168.1.20",
               ("A new address is written to HOST before code 169; HOST was \"" + router.hostAtConnect + "\"").c_str());
        panel.GetAddressField().SetAddress(vekString("10.0.0.5"));
        Press(panel, vekDlgMill::IDC_CONNECT);
        Assert(35, router.hostAtConnect == "10.0.0.5", "Connecting to the first address again stores it again");
        // A host name the field cannot show stays HOST when the field is left as it was.
        vekConfig().WriteSectionString("Mill", "HOST", "millhost.local");
        TestPanel named;
        // The second panel is made after HOST was changed, so it starts from the host name. Open
        // also points the router's button and handler to this panel.
        Open(named, router);
        Press(named, vekDlgMill::IDC_CONNECT);
        Assert(37, router.hostAtConnect == "millhost.local",
               ("Connecting with the field unchanged replaced the host name by \"" + router.hostAtConnect + "\"").c_str());
        // The configuration is shared with the checks that follow, so the address goes back to the
        // one they started from.
        vekConfig().WriteSectionString("Mill", "HOST", "10.0.0.5");
    }

    void CheckButtons()
    {
        MillRouter router;
        TestPanel panel;
        Open(panel, router);
        router.Take();
        Press(panel, vekDlgMill::IDC_CONNECT);
        const std::vector<Sent> connect = router.Take();
        // The order matters as well as the codes: the tool and the parameters can be asked only
        // after the interface has accepted the connection. None of the three has a description,
        // hence the empty texts.
        const std::vector<Sent> expectedConnect = {{169, ""}, {134, ""}, {179, ""}};
        Assert(40, connect == expectedConnect,
               ("Connect sends 169, asks the tool (134) and reads the move parameters (179); sent " + Joined(connect)).c_str());
        Assert(41, Text(panel, vekDlgMill::IDC_CONNECT) == "Disconnect", "Connected, the button shows \"Disconnect\"");
        const std::string shown = Text(panel, vekDlgMill::IDC_MAX_VELOCITY) + " " + Text(panel, vekDlgMill::IDC_ACCELERATION) +
                                  " " + Text(panel, vekDlgMill::IDC_FROM_LINE) + " " + Text(panel, vekDlgMill::IDC_TOLERANCE);
        // The router gives two values, 100 and 1500 per second, which show as 6000 and 90000. The
        // array has nothing for From Line and Tolerance, so these two keep their 1 and 0.005.
        Assert(42, shown == "6000 90000 1 0.005",
               ("Speed 100 and acceleration 1500 per second show per minute, the other fields kept; shown " + shown).c_str());
        Assert(43, Enabled(panel, vekDlgMill::IDC_MAX_VELOCITY) && Enabled(panel, vekDlgMill::IDC_UPDATE_DEVICE_STATUS) &&
                       Enabled(panel, vekDlgMill::IDC_CSY_LIST) && Enabled(panel, vekDlgMill::IDC_BROWSE),
               "Connected, the move parameters, device status, coordinate systems and Run groups are enabled");
        Assert(44, !Enabled(panel, vekDlgMill::IDC_SET_CSY), "Set Csy stays disabled without a selection");
        Assert(45, !Enabled(panel, vekDlgMill::IDC_RUN_LAST), "Run Last stays disabled while no program is chosen");

        // The values are picked so that each rule shows in the table below: the empty Y and the
        // empty tolerance must go out as 0, and the 9 in D must not appear in the move.
        Type(panel, vekDlgMill::IDC_MOVE_TO_X, "1.5");
        Type(panel, vekDlgMill::IDC_MOVE_TO_X + 1, "");
        Type(panel, vekDlgMill::IDC_MOVE_TO_X + 2, "-3");
        Type(panel, vekDlgMill::IDC_MOVE_TO_X + 3, "9");
        Type(panel, vekDlgMill::IDC_JOG_STEP, "0.25");
        Type(panel, vekDlgMill::IDC_MAX_VELOCITY, "1200");
        Type(panel, vekDlgMill::IDC_ACCELERATION, "3000");
        Type(panel, vekDlgMill::IDC_FROM_LINE, "4");
        Type(panel, vekDlgMill::IDC_TOLERANCE, "");
        struct Row
        {
            const char* what;
            int id;
            int key;   // 0: a click
            std::vector<Sent> expected;
        };
        // The rows run in order on one connected panel with the values typed above. Jog puts the
        // step on the pressed axis and 0 on the other two; D and E have no place in the point and
        // send nothing. Enter in the jog step names no axis, so it sends nothing either. The move
        // parameters go out as typed, per minute, without being divided by 60.
        const Row rows[] = {
            {"Home", vekDlgMill::IDC_HOME, 0, {{52, ""}}},
            {"Move", vekDlgMill::IDC_MOVE, 0, {{174, "2 1.5 0 -3"}}},
            {"Enter in Move To E", vekDlgMill::IDC_MOVE_TO_X + 4, platform::KeyReturn, {{174, "2 1.5 0 -3"}}},
            {"Jog X", vekDlgMill::IDC_JOG_X, 0, {{177, "0.25 0 0"}}},
            {"Jog Y", vekDlgMill::IDC_JOG_X + 1, 0, {{177, "0 0.25 0"}}},
            {"Jog Z", vekDlgMill::IDC_JOG_X + 2, 0, {{177, "0 0 0.25"}}},
            {"Jog D", vekDlgMill::IDC_JOG_X + 3, 0, {}},
            {"Jog E", vekDlgMill::IDC_JOG_X + 4, 0, {}},
            {"Enter in the jog step", vekDlgMill::IDC_JOG_STEP, platform::KeyReturn, {}},
            {"Update (Move Parameters)", vekDlgMill::IDC_UPDATE_MOVE_PARAMETERS, 0, {{172, "1200 3000 4 0"}}},
            {"Enter in Tolerance", vekDlgMill::IDC_TOLERANCE, platform::KeyReturn, {{172, "1200 3000 4 0"}}},
            {"Escape in Max Velocity", vekDlgMill::IDC_MAX_VELOCITY, platform::KeyEscape, {}},
            {"Update (Device Status)", vekDlgMill::IDC_UPDATE_DEVICE_STATUS, 0, {{173, "0"}}},
        };
        for (const Row& row : rows) {
            if (row.key != 0)
                PressKeyIn(panel, row.id, row.key);
            else
                Press(panel, row.id);
            const std::vector<Sent> sent = router.Take();
            // Comparing the whole list catches a missing request and also an extra one, for
            // instance a key that triggers both its field and a button.
            Assert(46, sent == row.expected,
                   (std::string(row.what) + " should send " + Joined(row.expected) + "; sent " + Joined(sent)).c_str());
        }
        // The messages were not cleared between the rows, so the empty list covers the whole
        // table.
        Assert(47, panel.IsVisible() && panel.messages.empty(), "Escape leaves the panel open; nothing was refused while connected");

        // The switches: On sets the bit, Off clears it, and the radio buttons show it.
        const int clicks[] = {9037, 9043, 9035, 9036, 9041};
        for (int id : clicks)
            Press(panel, id);
        Assert(48, panel.GetDeviceStatus() == (1 | 16 | 8),
               ("Spindle Airflow, Strut Airflow and Vacuum Airflow on, Spindle State off make 25; the bits are " +
                std::to_string(panel.GetDeviceStatus())).c_str());
        Assert(49, Checked(panel, 9035) && !Checked(panel, 9034) && Checked(panel, 9036) && !Checked(panel, 9037) &&
                       Checked(panel, 9043) && Checked(panel, 9041) && Checked(panel, 9038) && !Checked(panel, 9039),
               "Each switch shows its own state: one pair's choice does not clear another's");
        Press(panel, vekDlgMill::IDC_UPDATE_DEVICE_STATUS);
        const std::vector<Sent> bits = router.Take();
        Assert(50, bits == std::vector<Sent>{{173, "25"}}, ("Update sends 173 with the bits; sent " + Joined(bits)).c_str());

        // A tool change the interface reports without a tool disables the move parameters.
        vekString undefined("UnDefTool");
        vekCallbackInfo toolChanged(137, &undefined);
        // The event's data and the router's answer to 134 name the same missing tool, so the
        // outcome does not depend on which of the two the panel uses.
        router.tool = "UnDefTool";
        router.handler->HandleEvent(toolChanged);
        Assert(51, !Enabled(panel, vekDlgMill::IDC_MAX_VELOCITY), "A change to no tool disables the move parameters");

        // Disconnect: the button sends 170 and the panel is back to its start state.
        Press(panel, vekDlgMill::IDC_CONNECT);
        const std::vector<Sent> disconnect = router.Take();
        Assert(52, disconnect == std::vector<Sent>{{170, ""}}, ("Disconnect sends 170; sent " + Joined(disconnect)).c_str());
        Assert(53, Text(panel, vekDlgMill::IDC_CONNECT) == "Connect" && !panel.IsConnected() &&
                       !Enabled(panel, vekDlgMill::IDC_UPDATE_DEVICE_STATUS),
               "After Disconnect the panel is disconnected");
    }

    void CheckCoordinateSystems()
    {
        MillRouter router;
        TestPanel panel;
        Open(panel, router);
        // The coordinate-system controls are disabled while disconnected, so the panel has to
        // connect first. ConnectPanel also empties the record, which lets the first comparison
        // below be exact.
        Assert(60, ConnectPanel(panel, router), "The panel did not connect to the router");
        vekStringArray names;
        for (const char* name : {"Table", "Base", "G54"})
            names.Add(vekString(name));
        // Code 30000 carries the interface's full list of names. Table comes before Base here, so
        // a panel that sorted the names would fail the next assertion.
        vekCallbackInfo listed(30000, &names);
        router.handler->HandleEvent(listed);
        vekListBox& list = panel.GetCsyList();
        std::string shown;
        for (int i = 0; i < list.GetCount(); ++i)
            shown += (i == 0 ? "" : ",") + Str(list.GetItemText(i));
        Assert(61, shown == "Table,Base,G54", ("The list shows the interface's names in order; it shows " + shown).c_str());

        // New Csy without a selection adds "CoordinateSystem"; OK saves it with 126.
        panel.csyNewName = "Fixture";
        Press(panel, vekDlgMill::IDC_NEW_CSY);
        std::vector<Sent> sent = router.Take();
        Assert(62, panel.csyDialogs.size() == 1 && panel.csyDialogs[0] == "Add Coordinate System|0|CoordinateSystem|0",
               ("New Csy opens the add dialog on \"CoordinateSystem\"; got " + (panel.csyDialogs.empty() ? "none" : panel.csyDialogs[0])).c_str());
        Assert(63, sent == std::vector<Sent>{{126, "Fixture"}}, ("An accepted new system goes out as 126; sent " + Joined(sent)).c_str());

        // A selection: New Csy reads "Edit Csy", Set Csy is enabled.
        list.SetCurSel(1);
        // The test sets the row itself and then sends the notice that an operator's choice would
        // bring, because the panel changes its buttons in response to that notice.
        list.Notify(platform::ListBox::ListBoxSelChange);
        platform::MessageLoop::PumpPending();
        Assert(64, Text(panel, vekDlgMill::IDC_NEW_CSY) == Str(Translate("Edit Csy")) && Enabled(panel, vekDlgMill::IDC_SET_CSY),
               "Selecting a system makes New Csy \"Edit Csy\" and enables Set Csy");
        // With no new name set, the dialog keeps the fetched one, so the save must go out under
        // the same name as the fetch.
        panel.csyNewName.clear();
        panel.csyDialogs.clear();
        Press(panel, vekDlgMill::IDC_NEW_CSY);
        sent = router.Take();
        Assert(65, panel.csyDialogs.size() == 1 && panel.csyDialogs[0] == Str(Translate("Edit Coordinate System")) + "|1|Base|7",
               ("Edit Csy fetches the selected system (127) and edits it; got " + (panel.csyDialogs.empty() ? "none" : panel.csyDialogs[0])).c_str());
        // The fetch has to come first: the dialog edits what the interface holds now, and saving
        // without it would overwrite the origin with the values of a new system.
        Assert(66, sent == (std::vector<Sent>{{127, "Base"}, {126, "Base"}}), ("Edit sends 127 then 126; sent " + Joined(sent)).c_str());
        Assert(67, list.GetCurSel() < 0 && Text(panel, vekDlgMill::IDC_NEW_CSY) == Str(Translate("New Csy")) &&
                       !Enabled(panel, vekDlgMill::IDC_SET_CSY),
               "After the dialog the selection is cleared");

        // A cancelled edit saves nothing.
        list.SetCurSel(0);
        list.Notify(platform::ListBox::ListBoxSelChange);
        // Stays in force for the rest of this check. The steps after it do not open the dialog, so
        // they are not affected.
        panel.csyAnswer = vekDlgBase::IDCANCEL;
        Press(panel, vekDlgMill::IDC_NEW_CSY);
        sent = router.Take();
        Assert(68, sent == std::vector<Sent>{{127, "Table"}}, ("A cancelled edit only fetched; sent " + Joined(sent)).c_str());

        // Set Csy sends the selected name and clears the selection.
        list.SetCurSel(2);
        list.Notify(platform::ListBox::ListBoxSelChange);
        Press(panel, vekDlgMill::IDC_SET_CSY);
        sent = router.Take();
        Assert(69, sent == std::vector<Sent>{{176, "G54"}}, ("Set Csy sends 176 with the name; sent " + Joined(sent)).c_str());
        Assert(70, list.GetCurSel() < 0 && !Enabled(panel, vekDlgMill::IDC_SET_CSY), "Set Csy clears the selection");

        // The focus leaving the list for another control clears the selection; for Set Csy not.
        list.SetCurSel(1);
        list.Notify(platform::ListBox::ListBoxSelChange);
        // The argument is the control that receives the focus. Set Csy and New Csy work on the
        // selected row, so going to one of them must keep it; clearing it there would leave the
        // click with nothing to act on.
        panel.OnCsyListLeft(panel.GetControl(vekDlgMill::IDC_SET_CSY));
        Assert(71, list.GetCurSel() == 1, "Leaving the list for Set Csy keeps the selection");
        panel.OnCsyListLeft(panel.GetControl(vekDlgMill::IDC_MOVE));
        Assert(72, list.GetCurSel() < 0 && Text(panel, vekDlgMill::IDC_NEW_CSY) == Str(Translate("New Csy")),
               "Leaving the list for another control clears the selection");

        // The same when the focus really moves.
        list.SetCurSel(2);
        list.Notify(platform::ListBox::ListBoxSelChange);
        // The list needs the focus before it can lose it. The events are handled after each
        // change, so the panel has reacted before the selection is read.
        list.SetFocus();
        platform::MessageLoop::PumpPending();
        panel.GetControl(vekDlgMill::IDC_NEW_CSY)->SetFocus();
        platform::MessageLoop::PumpPending();
        Assert(73, list.GetCurSel() == 2, "The focus moving from the list to New Csy keeps the selection");
        list.SetFocus();
        platform::MessageLoop::PumpPending();
        panel.GetControl(vekDlgMill::IDC_JOG_STEP)->SetFocus();
        platform::MessageLoop::PumpPending();
        Assert(74, list.GetCurSel() < 0 && !Enabled(panel, vekDlgMill::IDC_SET_CSY),
               "The focus moving from the list to the jog step clears the selection");
    }

    void CheckRun()
    {
        MillRouter router;
        TestPanel panel;
        Open(panel, router);
        Assert(80, ConnectPanel(panel, router), "The panel did not connect to the router");
        const std::string program = Str(*m_scratch / "part.nc");
        m_scratch->WriteFile("part.nc", "N1 G01 X1 Y0 Z0\n");
        // The answer the replaced file dialog will give. The file is written as well, so the
        // chosen program really exists.
        panel.fileAnswer = program;
        // The user's folder here is the scratch folder, which the temporary folder is not.
        const char* home = std::getenv("HOME");
        // Copied at once, since the text getenv points to may no longer be valid after setenv
        // changes the variable.
        const std::string savedHome = home != nullptr ? home : "";
        // HOME is changed only around the click and put back before anything is asserted, so the
        // rest of the test process keeps its own folder. If it was not set before, it is removed
        // again and not left empty.
        setenv("HOME", Str(*m_scratch / "").c_str(), 1);
        Press(panel, vekDlgMill::IDC_BROWSE);
        // Run through vekFileName like a real path, so both sides of the comparison have the same
        // form.
        const std::string expected = Str(vekFileName(Str(*m_scratch / "").c_str()).GetFullName());
        if (home != nullptr)
            setenv("HOME", savedHome.c_str(), 1);
        else
            unsetenv("HOME");
        Assert(81, panel.fileInitialPath == expected,
               ("Without PATH the file dialog opens in the user's folder " + expected + ", never the shared temporary "
                "folder; it opened in " + panel.fileInitialPath).c_str());
        Assert(82, Str(vekConfig().ReadSectionString("Mill", "PATH", "")) == program, "The chosen program is written to PATH");
        // A freshly chosen program makes the button read "Run". It becomes "Run Last" only once
        // the program has been started, as the check after Stop shows.
        Assert(83, Text(panel, vekDlgMill::IDC_PROGRAM_NAME) == "part.nc" && Text(panel, vekDlgMill::IDC_RUN_LAST) == Str(Translate("Run")) &&
                       Enabled(panel, vekDlgMill::IDC_RUN_LAST),
               ("A chosen program shows as \"part.nc\" and Run is enabled; shown \"" + Text(panel, vekDlgMill::IDC_PROGRAM_NAME) + "\"").c_str());

        Press(panel, vekDlgMill::IDC_RUN_LAST);
        std::vector<Sent> sent = router.Take();
        Assert(84, sent == (std::vector<Sent>{{171, program}}), ("Run Last sends 171 with the program; sent " + Joined(sent)).c_str());
        struct StateRow
        {
            int id;
            bool enabled;
        };
        // Run Last is the one control listed that stays enabled, because during a run it is the
        // Stop button. Everything that could start another movement or drop the connection is
        // locked.
        const StateRow running[] = {{vekDlgMill::IDC_CONNECT, false}, {vekDlgMill::IDC_HOME, false},
                                    {vekDlgMill::IDC_BROWSE, false},  {vekDlgMill::IDC_MOVE, false},
                                    {vekDlgMill::IDC_JOG_X, false},   {vekDlgMill::IDC_MAX_VELOCITY, false},
                                    {vekDlgMill::IDC_UPDATE_DEVICE_STATUS, false}, {vekDlgMill::IDC_CSY_LIST, false},
                                    {vekDlgMill::IDC_RUN_LAST, true}};
        for (const StateRow& row : running)
            Assert(85, Enabled(panel, row.id) == row.enabled,
                   ("While running, control " + std::to_string(row.id) + " should be " + (row.enabled ? "enabled" : "disabled")).c_str());
        Assert(86, Text(panel, vekDlgMill::IDC_RUN_LAST) == Str(Translate("Stop")) && panel.IsRunning(), "While running Run Last shows \"Stop\"");
        vekString tool("RefTool");
        vekCallbackInfo toolChanged(137, &tool);
        router.handler->HandleEvent(toolChanged);
        Assert(94, !Enabled(panel, vekDlgMill::IDC_MAX_VELOCITY), "A tool change during a run enabled the move parameters");
        // Clears whatever the tool change made the panel ask, so the next comparison holds only
        // the requests of Stop.
        router.Take();
        Press(panel, vekDlgMill::IDC_RUN_LAST);
        sent = router.Take();
        // The tool is asked because the move parameters are unlocked again after a run, and that
        // depends on a tool being there. The empty name in 171 is what tells the interface to
        // stop.
        Assert(87, sent == (std::vector<Sent>{{134, ""}, {171, ""}}),
               ("Stop asks the tool again and sends 171 with an empty name; sent " + Joined(sent)).c_str());
        Assert(88, Text(panel, vekDlgMill::IDC_RUN_LAST) == Str(Translate("Run Last")) && !panel.IsRunning() &&
                       Enabled(panel, vekDlgMill::IDC_CONNECT) && Enabled(panel, vekDlgMill::IDC_MAX_VELOCITY) &&
                       Enabled(panel, vekDlgMill::IDC_HOME),
               "After Stop the controls are back and Run Last shows \"Run Last\"");

        // The interface's end of a run the panel stopped already changes nothing.
        vekCallbackInfo late(175, nullptr);
        router.handler->HandleEvent(late);
        sent = router.Take();
        Assert(95, sent.empty() && !panel.IsRunning(), ("The end of a stopped run sent " + Joined(sent)).c_str());

        // The interface ends the run (175): the panel stops and says so to the interface.
        Press(panel, vekDlgMill::IDC_RUN_LAST);
        router.Take();
        vekCallbackInfo finished(175, nullptr);
        router.handler->HandleEvent(finished);
        sent = router.Take();
        // Only the last request is fixed, since the panel may ask for the tool before it says that
        // the run is over.
        Assert(89, !panel.IsRunning() && !sent.empty() && sent.back() == Sent{171, ""}, "Code 175 ends the panel's run");

        // The connection goes while a run is under way: the run stops and the controls that
        // need the machine stay disabled.
        Press(panel, vekDlgMill::IDC_RUN_LAST);
        router.Take();
        vekCallbackInfo gone(170, nullptr);
        router.handler->HandleEvent(gone);
        sent = router.Take();
        // Compared exactly, unlike the ordinary end of a run: with the connection gone there is
        // nobody to ask for the tool, so 134 must not appear.
        Assert(90, sent == (std::vector<Sent>{{171, ""}}), ("A lost connection stops the run, and asks nothing else; sent " + Joined(sent)).c_str());
        Assert(91, !panel.IsRunning() && !panel.IsConnected() && Text(panel, vekDlgMill::IDC_CONNECT) == "Connect", "The panel is disconnected");
        // The same state as a panel that was never connected. Run Last is disabled although a
        // program is chosen, as it needs both a program and a connection.
        const StateRow after[] = {{vekDlgMill::IDC_CONNECT, true},         {vekDlgMill::IDC_MOVE, true},
                                  {vekDlgMill::IDC_MAX_VELOCITY, false},   {vekDlgMill::IDC_UPDATE_DEVICE_STATUS, false},
                                  {vekDlgMill::IDC_CSY_LIST, false},       {vekDlgMill::IDC_RUN_LAST, false}};
        for (const StateRow& row : after)
            Assert(92, Enabled(panel, row.id) == row.enabled,
                   ("After losing the connection during a run, control " + std::to_string(row.id) + " should be " +
                    (row.enabled ? "enabled" : "disabled")).c_str());

        // A program file dropped on the window (the handler's 49) becomes the program.
        vekCallbackInfo dropped(49, nullptr);
        // The path travels in the text of the callback and its data stays null. The panel is
        // disconnected here, which does not keep it from taking the program.
        dropped.SetText(vekString((Str(*m_scratch / "other.MPF")).c_str()));
        router.handler->HandleEvent(dropped);
        Assert(93, Text(panel, vekDlgMill::IDC_PROGRAM_NAME) == "other.MPF", "A dropped program file becomes the program");
    }

    void CheckDisplays()
    {
        MillRouter router;
        TestPanel panel;
        Open(panel, router);
        vekMove move(2, vekCoordinate(1.23456, -2.0, 300.5));
        vekCallbackInfo position(17, &move);
        router.handler->HandleEvent(position);
        // Taken from the unit settings and not fixed, so the expected text follows whatever length
        // unit is in use. With three decimals 1.23456 would read 1.235.
        const int decimals = vekUnits::GetLengthDecimals();
        char expected[96];
        // The move carries X, Y and Z only, so the dashes for D and E are written out as fixed
        // text.
        std::snprintf(expected, sizeof expected, "%.*f %.*f %.*f --- . --- --- . ---", decimals, 1.23456, decimals, -2.0,
                      decimals, 300.5);
        std::string shown;
        for (int i = 0; i < vekDlgMill::AXES; ++i)
            shown += (i == 0 ? "" : " ") + Text(panel, vekDlgMill::IDC_POSITION_X + i);
        Assert(100, shown == expected, ("The position shows X, Y, Z with the length decimals, D and E unchanged; shown " + shown).c_str());
        Assert(101, Text(panel, vekDlgMill::IDC_CUT_BOUNDARIES_GROUP + 1) == "--- . ---", "The cut boundaries keep their template text");
        vekDoubleArray perSecond;
        // The values show that the panel multiplies first and then rounds: 100.004 * 60 = 6000.24
        // shows as 6000, and 1499.995 * 60 = 89999.7 shows as 90000. Cutting off the decimals
        // would give 89999.
        perSecond.Add(100.004);
        perSecond.Add(1499.995);
        vekCallbackInfo parameters(179, &perSecond);
        router.handler->HandleEvent(parameters);
        const std::string fields = Text(panel, vekDlgMill::IDC_MAX_VELOCITY) + " " + Text(panel, vekDlgMill::IDC_ACCELERATION);
        Assert(102, fields == "6000 90000", ("The move parameters show per minute without decimals; shown " + fields).c_str());
    }

    // Browse... opens the program's open-file dialog with the panel's title and filter, and
    // New Csy the coordinate-system dialog, both as the operator sees them.
    void CheckRealDialogs()
    {
        MillRouter router;
        // The panel's own class and not TestPanel, so the real modal dialogs open. Each press that
        // opens one needs a driver started beforehand, or it would wait for an operator.
        vekDlgMill panel(nullptr, vekString("VEKLOGOW60"), vekString("PelorMill"));
        panel.CreateModeless();
        panel.SetEventTarget(&router);
        Press(panel, vekDlgMill::IDC_CONNECT);
        m_scratch->WriteFile("chosen.gcode", "G0 X1\n");
        const std::string chosen = Str(*m_scratch / "chosen.gcode");

        // With no program yet it opens in the start folder itself, proposes no file name and
        // lists each pattern once.
        vekConfig().WriteSectionString("Mill", "PATH", "");
        std::string start = Str(GetDialogStartFolder());
        // The dialog reports its folder without a closing slash, so that slash is removed here.
        // The size test keeps the root folder "/" from becoming empty.
        if (start.size() > 1 && start.back() == '/')
            start.pop_back();
        std::string shownFolder, shownName, shownFilters;
        vekFileDialogDriver first;
        // Started before the click because Press does not return while the dialog is open. The
        // callback reads the folder, name and filters from the open dialog and rejects it, which
        // lets Press come back.
        first.Start([&](platform::FileDialog& dialog) {
            shownFolder = dialog.GetShownFolder();
            shownName = dialog.GetNameText();
            for (const std::string& filter : dialog.GetShownFilters())
                shownFilters += "[" + filter + "]";
            dialog.Reject();
        });
        Press(panel, vekDlgMill::IDC_BROWSE);
        Assert(123, shownFolder == start && shownName.empty(),
               ("Browse... opens in " + start + " with no name proposed; it opened in " + shownFolder + " proposing \""
                + shownName + "\"").c_str());
        // The brackets mark where each filter begins and ends, so a type listed twice or a pattern
        // repeated inside one makes the text differ.
        const std::string filters = "[Siemens Machine Files (*.gcode *.nc *.mpf)][All Files (*.*)]";
        Assert(124, shownFilters == filters, ("Browse... lists the types " + filters + "; it listed " + shownFilters).c_str());

        std::string title;
        bool open = false;
        vekFileDialogDriver files;
        files.Start([&](platform::FileDialog& dialog) {
            title = dialog.GetTitle();
            open = dialog.IsOpenDialog();
            dialog.SelectFiles({chosen});
            // If the dialog does not take the file it is rejected, so the test goes on and fails
            // at the assertions below and does not hang in the open dialog.
            if (!dialog.Accept())
                dialog.Reject();
        });
        Press(panel, vekDlgMill::IDC_BROWSE);
        Assert(120, open && title == Str(Translate("Open File...")),
               ("Browse... opens an open-file dialog titled \"Open File...\"; it was titled \"" + title + "\"").c_str());
        Assert(121, Str(panel.GetProgramFile()) == chosen && Text(panel, vekDlgMill::IDC_PROGRAM_NAME) == "chosen.gcode",
               ("The file chosen in the dialog becomes the program; it is " + Str(panel.GetProgramFile())).c_str());

        // Clears the registration and the connect, which this check did not take before, so only
        // the save is compared.
        router.Take();
        std::string dialogTitle;
        vekTestDriver driver;
        driver.Start([&] {
            // The callback finds the coordinate-system dialog among the open ones by its type,
            // enters a name and clicks OK. The title is kept for the failure message, where an
            // empty one tells that no such dialog was found.
            for (vekDlgBase* open : GetOpenDialogs())
                if (auto* csy = dynamic_cast<vekDlgCsy*>(open)) {
                    dialogTitle = Str(csy->GetTitleText());
                    csy->GetNameField().SetText(vekString("Vice"), true);
                    if (platform::Window* ok = csy->GetControl(vekDlgBase::IDOK))
                        platform::Input::Click(*ok, platform::MouseLeft, platform::Point{3, 3});
                }
        });
        Press(panel, vekDlgMill::IDC_NEW_CSY);
        const std::vector<Sent> sent = router.Take();
        Assert(122, sent == std::vector<Sent>{{126, "Vice"}},
               ("The system named in the dialog is saved with 126; sent " + Joined(sent) + ", dialog title \"" + dialogTitle + "\"").c_str());
    }

    // The panel drives a Mill session against the I++ server simulator.
    // The Milling tab's view hosts the panel: a child of the view whose size it reports, its
    // event target passed on, a larger view widening it, and the panel deleted with the view.
    void CheckView()
    {
        auto view = std::make_unique<vekMillView>();
        view->Create("vekMillView", "", platform::StyleVisible, platform::Rect{0, 0, 400, 300});
        // Read before a panel exists, to see the fallback size the view reports on its own.
        const platform::Size none = view->GetDialogSize();
        Assert(130, none.width == 100 && none.height == 100 && !view->HasDialog(),
               "A view without a panel reports 100 x 100");
        MillRouter router;
        // Set once without a panel and again further down with one. The first call must send
        // nothing, as there is nobody to register a handler; the second must bring code 15.
        view->SetEventTarget(&router);
        Assert(131, router.sent.empty(), "A view without a panel passes no event target on");

        auto panel = std::make_unique<vekDlgMill>(view.get(), vekString("VEKLOGOW60"), vekString("PelorMill"));
        // Ownership moves to the view with SetDialog, so this plain pointer is kept for the
        // checks. It must not be used after view->Destroy().
        vekDlgMill* hosted = panel.get();
        // Everything below goes through the panel, so the check ends here if the view did not take
        // it.
        if (!Assert(132, view->SetDialog(std::move(panel)) && view->GetDialog() == hosted && hosted->IsCreated(),
                    "The view should make the panel"))
            return;
        Assert(133, hosted->GetParent() == view.get() && !hosted->IsTopLevel(), "The panel should be a child of the view");
        const platform::Size size = view->GetDialogSize();
        const platform::Rect client = hosted->GetClientRect();
        Assert(134, size.width == client.Width() && size.height == client.Height() &&
                        view->GetScrollSize().width == size.width && view->GetDialogHeight() == size.height,
               "The view's dialog size, scroll size and dialog height should be the panel's");
        view->SetEventTarget(&router);
        const std::vector<Sent> registered = router.Take();
        Assert(135, hosted->GetEventTarget() == &router && registered.size() == 1 &&
                        registered[0].code == vekDlgMill::CODE_REGISTER_HANDLER,
               ("The view should pass the event target on, so the panel registers its handler; sent " +
                Joined(registered)).c_str());
        // The size handed over is larger than the panel both ways, 200 wider and 100 higher, but
        // only the width is expected to follow.
        view->LayoutDialog(platform::Size{size.width + 200, size.height + 100});
        Assert(136, hosted->GetClientRect().Width() == size.width + 200, "A larger view should widen the panel");
        // From here on only the view is asked, because the panel is gone with it.
        view->Destroy();
        Assert(137, !view->HasDialog(), "Destroying the view should delete its panel");
    }

    void CheckLiveSession()
    {
        using namespace OrvaneLinkTestKit;
        const std::string record = ScratchFolder() + "/millpanel-record.txt";
        Simulator simulator;
        // A record left by an earlier run would add its lines to the counts below.
        std::remove(record.c_str());
        if (!Assert(110, simulator.Start(FreePorts(1)[0], {"-record", record, "-mutex", "OrvaneMillPanelTestMutex", "-csy", "Table",
                                                           "-csy", "Base", "-nocomplete", "OnMoveReportE"}),
                    "The simulator did not start"))
            return;
        MillRouter router;
        TestPanel panel;
        // Made after the simulator has started, because the settings need the port it was given.
        vekUTestMillConfig config(this,
                                  ("HOST=127.0.0.1\r\nPORT=" + std::to_string(simulator.GetPort()) +
                                   "\r\nRETRY=0\r\nRETRYINTERVAL=0.1\r\nPollTime=50\r\n").c_str());
        FrameDouble frame;
        LogDouble log;
        OrvaneMillInterface machine("Mill", 1, nullptr, nullptr);
        // The frame keeps the window responsive during a run, as its progress callback does.
        machine.Initialise(&frame, &log, false, [](vekCallbackInfo&) {
            platform::MessageLoop::PumpPending();
            return 0;
        });
        // Set before Open so that code 15 reaches the real interface. That gives it the panel's
        // handler, through which the list of systems, the positions and the end of a run come
        // back.
        router.machine = &machine;
        Open(panel, router);
        Press(panel, vekDlgMill::IDC_CONNECT);
        Assert(111, panel.IsConnected() && machine.IsConnected() && Text(panel, vekDlgMill::IDC_CONNECT) == "Disconnect",
               "Connect on the panel connects the Mill link to the simulator");
        // The server's coordinate systems fill the panel's list after the connect.
        std::string systems;
        // The list is filled by events that arrive after the connect, so the text is built anew on
        // every round until it matches or the wait runs out.
        PumpUntil([&] {
            systems.clear();
            vekListBox& list = panel.GetCsyList();
            for (int i = 0; i < list.GetCount(); ++i)
                systems += (i == 0 ? "" : ",") + Str(list.GetItemText(i));
            return systems == "Base,Table";
        }, 30000);
        Assert(119, systems == "Base,Table", ("After Connect the list shows the server's systems; it shows \"" + systems + "\"").c_str());
        // Reads the server's record afresh on each call, as the file keeps growing. A closing
        // carriage return and the first six characters of a longer line are cut off, so the
        // entries compare as plain commands such as "Home()". A last line without a line end is
        // taken as well.
        auto lines = [&] {
            std::vector<std::string> all;
            std::string text = ReadFile(record);
            size_t start = 0;
            while (start < text.size()) {
                size_t end = text.find('\n', start);
                if (end == std::string::npos)
                    end = text.size();
                std::string line = text.substr(start, end - start);
                if (!line.empty() && line.back() == '\r')
                    line.pop_back();
                all.push_back(line.size() > 6 ? line.substr(6) : line);
                start = end + 1;
            }
            return all;
        };
        auto settled = [&] {
            // The largest size_t cannot equal a real count, so the loop runs at least once. It
            // ends when the number of lines has stayed the same over one 150 pump, meaning the
            // server has nothing more to write for now.
            size_t last = static_cast<size_t>(-1);
            size_t now = lines().size();
            while (now != last) {
                last = now;
                platform::MessageLoop::PumpFor(150);
                now = lines().size();
            }
            return now;
        };
        // The count serves as a starting index: lines from the connect lie before it, and those
        // that Home and Move cause lie from it on.
        const size_t before = settled();
        Press(panel, vekDlgMill::IDC_HOME);
        Type(panel, vekDlgMill::IDC_MOVE_TO_X, "1");
        Type(panel, vekDlgMill::IDC_MOVE_TO_X + 1, "2");
        Type(panel, vekDlgMill::IDC_MOVE_TO_X + 2, "3");
        Press(panel, vekDlgMill::IDC_MOVE);
        PumpUntil([&] { return lines().size() >= before + 2; });
        // Waits for anything that follows the two expected lines, so the copy taken next is
        // complete.
        settled();
        const std::vector<std::string> all = lines();
        std::vector<std::string> sent(all.begin() + static_cast<long>(before), all.end());
        const int decimals = vekUnits::GetLengthDecimals();
        char moveLine[96];
        // A move from the panel goes out with the unit's decimals. The lines of a program further
        // down go out without them, as "GoTo(X(4), Y(0), Z(0))".
        std::snprintf(moveLine, sizeof moveLine, "GoTo(X(%.*f), Y(%.*f), Z(%.*f))", decimals, 1.0, decimals, 2.0, decimals, 3.0);
        std::string joined;
        for (const std::string& line : sent)
            joined += line + "\n";
        Assert(112, sent.size() >= 2 && sent[0] == "Home()" && sent[1] == moveLine,
               ("Home and Move reach the server as Home() and the GoTo; got\n" + joined).c_str());
        // The server reports where the move ended to the link's move report: the Position
        // display follows.
        char expectedPosition[96];
        std::snprintf(expectedPosition, sizeof expectedPosition, "%.*f %.*f %.*f", decimals, 1.0, decimals, 2.0, decimals, 3.0);
        auto position = [&] {
            return Text(panel, vekDlgMill::IDC_POSITION_X) + " " + Text(panel, vekDlgMill::IDC_POSITION_X + 1) + " "
                + Text(panel, vekDlgMill::IDC_POSITION_X + 2);
        };
        PumpUntil([&] { return position() == expectedPosition; }, 30000);
        Assert(117, position() == expectedPosition,
               ("After the move the Position display shows " + std::string(expectedPosition) + "; it shows " + position()).c_str());
        // The move parameters the server has, per minute, as Connect showed them.
        vekDoubleArray actual;
        // The interface is asked directly, past the panel and the router, so the expected text
        // comes from the server's own values and not from what the panel shows.
        machine.OnEvent(OrvaneMillInterface::CODE_MOVE_PARAMETERS, &actual);
        char expectedFields[64] = "";
        // The values are read through pointers, so both must be there. Otherwise the expected text
        // stays empty and the assertion fails.
        if (actual.GetCount() >= 2)
            std::snprintf(expectedFields, sizeof expectedFields, "%.0f %.0f", *actual.GetAt(0) * 60, *actual.GetAt(1) * 60);
        const std::string fields = Text(panel, vekDlgMill::IDC_MAX_VELOCITY) + " " + Text(panel, vekDlgMill::IDC_ACCELERATION);
        Assert(116, actual.GetCount() >= 2 && fields == expectedFields,
               ("Connect shows the server's speed and acceleration per minute (" + std::string(expectedFields) + "); shown " + fields).c_str());

        // A program run from the panel: its lines reach the server and the panel is idle after.
        const std::string program = ScratchFolder() + "/millpanel.nc";
        WriteFile(program, "N1 G01 X4 Y0 Z0\nN2 G01 X5 Y0 Z0\n");
        panel.SetProgramFile(vekFileName(program.c_str()));
        const size_t beforeRun = settled();
        router.Take();
        Press(panel, vekDlgMill::IDC_RUN_LAST);
        // Both conditions are needed: the lines may be out before the panel has heard of the end,
        // and the panel is also idle before the run has begun.
        PumpUntil([&] { return lines().size() >= beforeRun + 3 && !panel.IsRunning(); });
        const std::vector<std::string> afterRun = lines();
        std::vector<std::string> run(afterRun.begin() + static_cast<long>(beforeRun), afterRun.end());
        // The run asks where the machine stands, then sends the lines.
        Assert(113,
               run.size() >= 3 && run[0] == "Get(X(),Y(),Z(),Tool.A(),Tool.B(),Tool.C())" &&
                   run[1] == "GoTo(X(4), Y(0), Z(0))" && run[2] == "GoTo(X(5), Y(0), Z(0))",
               "The program's lines reach the server");
        const std::vector<Sent> requests = router.Take();
        // The first request must start the file and the last one must end the run with no name.
        // What the panel asks in between, such as the tool, is left open.
        Assert(114, !panel.IsRunning() && Text(panel, vekDlgMill::IDC_RUN_LAST) == Str(Translate("Run Last")) &&
                       !requests.empty() && requests.front() == Sent{171, Str(vekFileName(program.c_str()))} && requests.back() == Sent{171, ""},
               ("The run ends in the panel's idle state (171 with the file, then with none); requests " + Joined(requests) +
                ", running " + std::to_string(panel.IsRunning()) + ", Run Last shows " + Text(panel, vekDlgMill::IDC_RUN_LAST)).c_str());

        // Stop pressed while a long program runs: the run ends early and the interface hears
        // of the stop once.
        std::string longProgram;
        // Long enough that Stop comes while lines are still to be sent. X runs from 0 to 99
        // through i % 100, so two neighbouring lines never name the same point.
        for (int i = 1; i <= 5000; ++i)
            longProgram += "N" + std::to_string(i) + " G01 X" + std::to_string(i % 100) + " Y1 Z0\n";
        // The same file is overwritten, so the program chosen in the panel stays valid and does
        // not have to be set again.
        WriteFile(program, longProgram);
        const size_t beforeLong = settled();
        router.Take();
        vekTestDriver stopper;
        bool stopShown = false;
        // The stopper presses the button from inside the run: the press below starts the program,
        // the interface's progress callback handles pending events, and the driver's turn comes
        // there. The caption is read first, as it must say "Stop" at that point.
        stopper.Start([&] {
            stopShown = Text(panel, vekDlgMill::IDC_RUN_LAST) == Str(Translate("Stop"));
            Press(panel, vekDlgMill::IDC_RUN_LAST);
        }, 50);
        Press(panel, vekDlgMill::IDC_RUN_LAST);
        const size_t afterLong = settled();
        const std::vector<Sent> stopped = router.Take();
        int stops = 0;
        // The panel sends the empty name when Stop is pressed, and the interface then reports its
        // end of the run as well. Counting shows that the second does not lead to another stop.
        for (const Sent& request : stopped)
            stops += request == Sent{171, ""} ? 1 : 0;
        // Fewer than 5000 new lines prove that the program was cut short, and both the panel and
        // the interface must be idle afterwards.
        Assert(117, stopShown && afterLong - beforeLong < 5000 && stops == 1 && !panel.IsRunning() && !machine.IsRunning(),
               ("Stop during a run ends it early, told once; " + std::to_string(afterLong - beforeLong) + " lines went out, requests " +
                Joined(stopped)).c_str());

        // Disconnect from the panel: the link lets the server go.
        Press(panel, vekDlgMill::IDC_CONNECT);
        Assert(115, !machine.IsConnected() && !panel.IsConnected(), "Disconnect on the panel disconnects the link");
        // The interface is declared after the router and the panel, so it is destroyed before
        // them. With the pointer cleared, anything the panel still sends while it goes away meets
        // the fixed answers and not an object that no longer exists.
        router.machine = nullptr;
    }
};

VEK_REGISTER_UTEST(vekDlgMillTest);
