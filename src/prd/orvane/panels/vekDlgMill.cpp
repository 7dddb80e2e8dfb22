/*
 * Builds and runs the operator panel of a milling machine: every button press ends in a coded
 * request to the event target, and the handler's calls come back in to update the displays. Two
 * flags, m_connected and m_running, decide which groups of controls are enabled. SetEventTarget
 * must come before connecting, since without a target no request has a receiver and Connect fails.
 * The host address and the program path live in the configuration, and a run takes its program
 * from there, not from the display. Requests carry addresses of local variables, so a receiver may
 * use them only during the call.
 */
#include "vekDlgMill.h"

#include "OrvanePanelEvent.h"
#include "vekConfig.h"
#include "vekCoordinate.h"
#include "vekCoordinateSystem.h"
#include "vekDBCoordinateSystem.h"
#include "vekDialogResource.h"
#include "vekDlgCsy.h"
#include "vekDlgCsyTPL.h"
#include "vekDlgFile.h"
#include "vekDoubleArray.h"
#include "vekFileUtils.h"
#include "vekMessageBox.h"
#include "vekMove.h"
#include "vekStringArray.h"
#include "vekUnits.h"
#include "vekUtils.h"

#include "plButton.h"
#include "plEditControl.h"
#include "plListBox.h"

namespace {

// The control rectangles in RegisterTemplate are absolute positions inside this size, so a new
// size means checking them as well.
constexpr int WIDTH = 620;
constexpr int HEIGHT = 530;
// This order is shared by the labels, the default texts, the values shown after connecting and the
// values sent by OnUpdateMoveParameters. Change it in all of them together.
constexpr int MOVE_PARAMETER_IDS[4] = {vekDlgMill::IDC_MAX_VELOCITY, vekDlgMill::IDC_ACCELERATION,
                                       vekDlgMill::IDC_FROM_LINE, vekDlgMill::IDC_TOLERANCE};
// The Cut Boundaries group uses just the first three names, and the jog buttons build their
// captions from all five.
constexpr const char* AXIS_NAMES[vekDlgMill::AXES] = {"X", "Y", "Z", "D", "E"};
// The template text of displays that have no data source.
constexpr const char* NO_VALUE = "--- . ---";
// The device switches in bit order: the bit, its name.
struct DeviceSwitch
{
    // The mask of this device in m_deviceStatus. The row's index in the table also fixes the ids
    // of its two radio buttons, so rows cannot be reordered without moving the bits to other
    // buttons.
    uint8_t bit;
    const char* name;
};
constexpr DeviceSwitch SWITCHES[vekDlgMill::DEVICES] = {
    {1, "Spindle Airflow"}, {2, "Spindle State"}, {4, "Part Airflow"}, {8, "Vacuum Airflow"}, {16, "Strut Airflow"}};

constexpr uint32_t GROUP = platform::Button::ButtonGroupBox;
constexpr uint32_t READ_ONLY = platform::EditControl::EditReadOnly;

// The name the program display shows: name, "." and suffix.
vekString DisplayName(const vekFileName& file)
{
    vekString text(file.GetName());
    text += ".";
    text += file.GetSuffix();
    return text;
}

// A folder name without its closing separators, for comparing.
vekString WithoutClosingSeparator(const vekString& path)
{
    vekString text(path);
    // The length test keeps a lone root: "/jobs//" becomes "/jobs", while "/" stays "/" and does
    // not shrink to an empty text.
    while (text.Length() > 1 && (text.GetString()[text.Length() - 1] == '/' || text.GetString()[text.Length() - 1] == '\\'))
        text = vekString(text.GetString(), text.Length() - 1);
    return text;
}

} // namespace

void vekDlgMill::RegisterTemplate()
{
    vekDialogResource dialog(vekString("Mill"), WIDTH, HEIGHT);
    dialog.AddControl("STATIC", vekString(), IDC_PICTURE, platform::Rect{7, 7, 39, 39})
        .AddControl("STATIC", vekString(), IDC_TITLE, platform::Rect{46, 12, 400, 34})
        .AddControl("BUTTON", vekString("Home\tMove the machine to its home position"), IDC_HOME,
                    platform::Rect{490, 10, 610, 36});

    // Left column: connection, run, move parameters, device status.
    dialog.AddControl("BUTTON", vekString("Controller Connection"), IDC_CONNECTION_GROUP, platform::Rect{7, 46, 300, 100}, GROUP)
        .AddControl("EDIT", vekString(), IDC_IP_ADDRESS, platform::Rect{17, 68, 160, 90})
        .AddControl("BUTTON", vekString("Connect"), IDC_CONNECT, platform::Rect{170, 66, 290, 92})
        .AddControl("BUTTON", vekString("Run"), IDC_RUN_GROUP, platform::Rect{7, 106, 300, 188}, GROUP)
        .AddControl("EDIT", vekString(), IDC_PROGRAM_NAME, platform::Rect{17, 126, 290, 148}, READ_ONLY)
        .AddControl("BUTTON", vekString("Run Last"), IDC_RUN_LAST, platform::Rect{17, 156, 150, 182})
        .AddControl("BUTTON", vekString("Browse..."), IDC_BROWSE, platform::Rect{160, 156, 290, 182})
        .AddControl("BUTTON", vekString("Move Parameters"), IDC_MOVE_PARAMETERS_GROUP, platform::Rect{7, 194, 300, 344}, GROUP);
    const char* parameterLabels[4] = {"Max Velocity (mm/min):", "Acceleration (mm/min\xC2\xB2):", "From Line:", "Tolerance (mm):"};
    for (int i = 0; i < 4; ++i) {
        // Rows start at 212, 238, 264 and 290. The last one ends at 312, just above the Update
        // button at 316.
        const int top = 212 + i * 26;
        dialog.AddControl("STATIC", vekString(parameterLabels[i]), -1, platform::Rect{17, top, 165, top + 22})
            .AddControl("EDIT", vekString(), MOVE_PARAMETER_IDS[i], platform::Rect{170, top, 290, top + 22});
    }
    dialog.AddControl("BUTTON", vekString("Update"), IDC_UPDATE_MOVE_PARAMETERS, platform::Rect{170, 316, 290, 340})
        .AddControl("BUTTON", vekString("Device Status"), IDC_DEVICE_GROUP, platform::Rect{7, 350, 300, 522}, GROUP);
    for (int i = 0; i < DEVICES; ++i) {
        const int top = 368 + i * 24;
        // Each device takes two neighbouring ids, Off first and On second. For the third row (i =
        // 2) Off is IDC_FIRST_SWITCH + 4 and On is IDC_FIRST_SWITCH + 5. OnDeviceSwitch and
        // ShowDeviceSwitches rely on this pairing.
        const int off = IDC_FIRST_SWITCH + 2 * i;
        dialog.AddControl("STATIC", vekString(SWITCHES[i].name), -1, platform::Rect{17, top, 140, top + 22})
            .AddControl("BUTTON", vekString("On"), off + 1, platform::Rect{150, top, 210, top + 22}, platform::Button::ButtonRadio)
            .AddControl("BUTTON", vekString("Off"), off, platform::Rect{220, top, 290, top + 22}, platform::Button::ButtonRadio);
    }
    dialog.AddControl("BUTTON", vekString("Update"), IDC_UPDATE_DEVICE_STATUS, platform::Rect{170, 492, 290, 516});

    // Right column: position, cut boundaries, move to, jog, coordinate systems.
    dialog.AddControl("BUTTON", vekString("Position"), IDC_POSITION_GROUP, platform::Rect{310, 46, 460, 200}, GROUP);
    for (int i = 0; i < AXES; ++i) {
        // The field ids run upwards from IDC_POSITION_X in axis order, which lets DoDataExchange
        // and GetField work by index.
        const int top = 64 + i * 26;
        dialog.AddControl("STATIC", vekString(AXIS_NAMES[i]), -1, platform::Rect{320, top, 340, top + 22})
            .AddControl("EDIT", vekString(NO_VALUE), IDC_POSITION_X + i, platform::Rect{345, top, 450, top + 22}, READ_ONLY);
    }
    dialog.AddControl("BUTTON", vekString("Cut Boundaries"), IDC_CUT_BOUNDARIES_GROUP, platform::Rect{470, 46, 610, 200}, GROUP);
    // These displays take the three ids right after the group's own id, so those ids must stay
    // free for them. They are not bound to members.
    for (int i = 0; i < 3; ++i) {
        const int top = 64 + i * 26;
        dialog.AddControl("STATIC", vekString(AXIS_NAMES[i]), -1, platform::Rect{480, top, 500, top + 22})
            .AddControl("EDIT", vekString(NO_VALUE), IDC_CUT_BOUNDARIES_GROUP + 1 + i, platform::Rect{505, top, 600, top + 22},
                        READ_ONLY);
    }
    dialog.AddControl("BUTTON", vekString("Move To"), IDC_MOVE_TO_GROUP, platform::Rect{310, 206, 460, 384}, GROUP);
    for (int i = 0; i < AXES; ++i) {
        const int top = 224 + i * 26;
        dialog.AddControl("STATIC", vekString(AXIS_NAMES[i]), -1, platform::Rect{320, top, 340, top + 22})
            .AddControl("EDIT", vekString(), IDC_MOVE_TO_X + i, platform::Rect{345, top, 450, top + 22});
    }
    dialog.AddControl("BUTTON", vekString("Move"), IDC_MOVE, platform::Rect{345, 354, 450, 378})
        .AddControl("BUTTON", vekString("Jog"), IDC_JOG_GROUP, platform::Rect{470, 206, 610, 384}, GROUP)
        .AddControl("STATIC", vekString("Step:"), -1, platform::Rect{480, 224, 515, 246})
        .AddControl("EDIT", vekString(), IDC_JOG_STEP, platform::Rect{520, 224, 600, 246});
    for (int i = 0; i < AXES; ++i) {
        // The ids run on from IDC_JOG_X in axis order, and OnJog subtracts IDC_JOG_X to get the
        // axis back.
        const int top = 252 + i * 25;
        vekString caption("Jog ");
        caption += AXIS_NAMES[i];
        dialog.AddControl("BUTTON", caption, IDC_JOG_X + i, platform::Rect{480, top, 600, top + 22});
    }
    dialog.AddControl("BUTTON", vekString("Coordinate Systems"), IDC_CSY_GROUP, platform::Rect{310, 390, 610, 522}, GROUP)
        .AddControl(platform::ListBox::ClassName, vekString(), IDC_CSY_LIST, platform::Rect{320, 408, 480, 514},
                    platform::ListBox::ListBoxNotify | platform::ListBox::ListBoxVScroll)
        .AddControl("BUTTON", vekString("New Csy"), IDC_NEW_CSY, platform::Rect{490, 408, 600, 432})
        .AddControl("BUTTON", vekString("Set Csy"), IDC_SET_CSY, platform::Rect{490, 438, 600, 462});
    vekDialogResource::Register(TEMPLATE_ID, dialog);
}

vekDlgMill::vekDlgMill(platform::Window* parent, const vekString& headerBitmap, const vekString& title)
    : vekDlgResizer(parent, TEMPLATE_ID, 0, 0), m_csyList(*this)
{
    // The template is registered under its id for all panels, so a second panel finds it and skips
    // the building.
    if (vekDialogResource::Find(TEMPLATE_ID) == nullptr)
        RegisterTemplate();
    SetTitleAndPicture(IDC_PICTURE, headerBitmap, IDC_TITLE, title);
}

vekDlgMill::~vekDlgMill()
{
    // Takes back the pointer that SetEventTarget gave the handler, so it does not refer to a panel
    // that is being destroyed.
    m_eventHandler.SetPanel(nullptr);
}

bool vekDlgMill::CreateModeless()
{
    return Create();
}

bool vekDlgMill::CreateDialogWindow(const vekDialogResource& resource, platform::Window* parent)
{
    // A panel with a host is a child window of the host; without one it stands alone.
    if (parent == nullptr || !parent->IsCreated())
        return vekDlgResizer::CreateDialogWindow(resource, parent);
    // The child starts at the host's top left corner in the size of the template. The host view
    // moves and resizes it later.
    return platform::Window::Create(platform::DialogClassName, std::string(), platform::StyleChild,
                                    platform::Rect{0, 0, resource.GetWidth(), resource.GetHeight()}, parent,
                                    GetTemplateId());
}

// The handler learns its panel before it is registered, so a call that arrives during the
// registration already finds it. The cast to vekEventHDLR has to happen before the pointer becomes
// a void*, because the receiver can only cast back to the exact type that went in.
void vekDlgMill::SetEventTarget(vekListener* target)
{
    m_eventTarget = target;
    m_eventHandler.SetPanel(this);
    Send(CODE_REGISTER_HANDLER, static_cast<vekEventHDLR*>(&m_eventHandler));
}

// Sends without asking for a connection, which registering, connecting, disconnecting, the tool
// query and the run requests need. Requests that need a connected machine go through SendToMachine
// instead. The answer is 0 when there is no target.
int vekDlgMill::Send(int code, void* data)
{
    return OrvanePanelEvent::Send(m_eventTarget, code, data);
}

// Tells the operator when there is no connection, so callers just return on false and must not
// show a second message.
bool vekDlgMill::CheckConnected()
{
    if (m_connected && m_eventTarget != nullptr)
        return true;
    ShowMessage(vekString(NOT_CONNECTED), vekMessageBox::MB_OK | vekMessageBox::MB_ICONWARNING);
    return false;
}

// True means that the request was handed over, not that the machine carried it out: the router's
// answer is dropped here.
bool vekDlgMill::SendToMachine(int code, void* data)
{
    if (!CheckConnected())
        return false;
    Send(code, data);
    return true;
}

void vekDlgMill::DoDataExchange()
{
    vekDlgResizer::DoDataExchange();
    BindControl(IDC_IP_ADDRESS, m_address);
    BindControl(IDC_CONNECT, m_connectButton);
    BindControl(IDC_HOME, m_homeButton);
    // A group box object is no window itself, so its inner window is bound.
    BindControl(IDC_CONNECTION_GROUP, m_connectionGroup.GetWindow());
    BindControl(IDC_RUN_GROUP, m_runGroup.GetWindow());
    BindControl(IDC_MOVE_PARAMETERS_GROUP, m_moveParametersGroup.GetWindow());
    BindControl(IDC_DEVICE_GROUP, m_deviceGroup.GetWindow());
    BindControl(IDC_POSITION_GROUP, m_positionGroup.GetWindow());
    BindControl(IDC_CUT_BOUNDARIES_GROUP, m_cutBoundariesGroup.GetWindow());
    BindControl(IDC_CSY_GROUP, m_csyGroup.GetWindow());
    BindControl(IDC_MOVE_TO_GROUP, m_moveToGroup.GetWindow());
    BindControl(IDC_JOG_GROUP, m_jogGroup.GetWindow());
    BindControl(IDC_PROGRAM_NAME, m_programName);
    for (int i = 0; i < 4; ++i)
        BindControl(MOVE_PARAMETER_IDS[i], m_moveParameters[i]);
    for (int i = 0; i < AXES; ++i) {
        BindControl(IDC_POSITION_X + i, m_position[i]);
        BindControl(IDC_MOVE_TO_X + i, m_moveTo[i]);
    }
    BindControl(IDC_JOG_STEP, m_jogStep);
    // Bound in id order, so m_switches[2 * i] is the Off button of device i and m_switches[2 * i +
    // 1] its On button.
    for (int i = 0; i < 2 * DEVICES; ++i)
        BindControl(IDC_FIRST_SWITCH + i, m_switches[i]);
    BindControl(IDC_CSY_LIST, m_csyList);
}

bool vekDlgMill::OnInitDialog()
{
    vekDlgResizer::OnInitDialog();
    // The switches show the bits (all Off at first) whenever the controls are made.
    ShowDeviceSwitches();
    if (!m_initialised)
        Initialise();
    return true;
}

// Fills the fields once per panel object. The groups collect their controls before
// SetConnectedState(false) switches whole groups for the first time, and m_initialised is set
// last.
void vekDlgMill::Initialise()
{
    const vekConfig config;
    const vekString host(config.ReadSectionString(SECTION, "HOST", "127.0.0.1"));
    EnableControl(IDC_RUN_LAST, false);
    // Without a stored path the translated "No scripts found" itself is kept as the file.
    // ShowProgramName and SetConnectedState recognise this state by comparing with the same text,
    // so the wording must match in all three places.
    m_programFile = vekFileName(ReadProgramPath(Translate("No scripts found")));
    ShowProgramName();
    m_address.SetAddress(host);
    for (vekGroupBox* group : {&m_connectionGroup, &m_runGroup, &m_moveParametersGroup, &m_deviceGroup, &m_positionGroup,
                               &m_cutBoundariesGroup, &m_csyGroup, &m_moveToGroup, &m_jogGroup})
        group->CollectControls();
    // In the order of MOVE_PARAMETER_IDS: velocity, acceleration, first line, tolerance. Connect
    // overwrites as many of them as the interface reports.
    const char* defaults[4] = {"6000", "90000", "1", "0.005"};
    for (int i = 0; i < 4; ++i)
        m_moveParameters[i].SetText(vekString(defaults[i]), false);
    for (vekEdit& field : m_moveTo)
        field.SetText(vekString("0.0"), false);
    m_jogStep.SetText(vekString("0.0"), false);
    SetConnectedState(false);
    m_initialised = true;
}

vekString vekDlgMill::AsShownInAddressField(const vekString& host)
{
    int bytes[4] = {255, 255, 255, 255};
    if (!vekIPControl::ParseAddress(host, bytes))
        return vekString("255.255.255.255");
    vekString text;
    text.Format("%d.%d.%d.%d", bytes[0], bytes[1], bytes[2], bytes[3]);
    return text;
}

// A blank entry counts as missing. The caller picks the fallback: the "No scripts found" text for
// the display, the start folder for browsing and running.
vekString vekDlgMill::ReadProgramPath(const vekString& defaultPath)
{
    const vekConfig config;
    const vekString path(config.ReadSectionString(SECTION, "PATH", ""));
    return path.IsBlank() ? defaultPath : path;
}

void vekDlgMill::ShowProgramName()
{
    const vekString noScripts = Translate("No scripts found");
    // The placeholder has no suffix, so it is shown by its name alone. DisplayName would add a dot
    // and give "No scripts found.", which the test in SetConnectedState would no longer match.
    if (m_programFile == noScripts)
        m_programName.SetText(m_programFile.GetName(), false);
    else
        m_programName.SetText(DisplayName(m_programFile), false);
}

// Switches the controls only; callers set m_connected themselves. The Move To and Jog groups and
// the Home button are left as they are, because their requests go through SendToMachine, which
// reports a missing connection. Enabling a group enables its members too, so the exceptions for
// Run Last and Set Csy must come after it.
void vekDlgMill::SetConnectedState(bool connected)
{
    m_runGroup.EnableGroup(connected);
    if (m_programName.GetText() == Translate("No scripts found"))
        EnableControl(IDC_RUN_LAST, false);
    EnableMoveParameters(connected);
    for (vekGroupBox* group : {&m_deviceGroup, &m_positionGroup, &m_cutBoundariesGroup, &m_csyGroup})
        group->EnableGroup(connected);
    // Set Csy acts on the selected system, so it stays off until one is selected.
    if (m_csyList.GetCurSel() < 0)
        EnableControl(IDC_SET_CSY, false);
}

// Being connected is not enough: the interface is asked for the current tool each time, and the
// group stays disabled while the answer is NO_TOOL.
void vekDlgMill::EnableMoveParameters(bool on)
{
    if (!on) {
        m_moveParametersGroup.EnableGroup(false);
        return;
    }
    vekString tool;
    Send(CODE_TOOL_NAME, &tool);
    m_moveParametersGroup.EnableGroup(!(tool == NO_TOOL));
}

void vekDlgMill::OnConnect()
{
    // The caption of the button tells which of its two jobs is due. CompareWithCase is true for
    // equal texts, so this branch is the one that connects.
    if (m_connectButton.GetText().CompareWithCase(Translate("Connect").GetString())) {
        Connect();
        return;
    }
    // The panel goes first: if a program runs, this sends the stop while the interface has not yet
    // been told to disconnect.
    OnDisconnected();
    Send(CODE_DISCONNECT, nullptr);
}

void vekDlgMill::Connect()
{
    m_connectButton.SetText(Translate("Connecting..."));
    vekConfig config;
    const vekString address = m_address.GetAddress();
    // Compared in the form the field shows, so connecting with an unchanged address leaves the
    // configuration alone.
    if (!(address == AsShownInAddressField(config.ReadSectionString(SECTION, "HOST", "127.0.0.1"))))
        config.WriteSectionString(SECTION, "HOST", address.GetString());
    // The interface writes the answer as one byte: 1 connected, 0 not.
    uint8_t connected = 0;
    Send(CODE_CONNECT, &connected);
    m_connected = connected != 0;
    // On failure the caption goes back to "Connect" and the groups keep their disconnected state,
    // ready for another try.
    if (!m_connected) {
        m_connectButton.SetText(Translate("Connect"));
        ShowMessage(vekString(CONNECT_FAILED), vekMessageBox::MB_OK);
        return;
    }
    m_connectButton.SetText(Translate("Disconnect"));
    SetConnectedState(true);
    // The interface counts in seconds and the fields in minutes: a velocity of 100 mm/s is shown
    // as 6000 mm/min.
    vekDoubleArray perSecond;
    Send(CODE_MOVE_PARAMETERS, &perSecond);
    vekDoubleArray perMinute;
    vekMillEventHDLR::ToPerMinute(perSecond, perMinute);
    ShowMoveParameters(perMinute);
}

// Shared by the Disconnect button and by a connection that the interface reports as ended. It does
// not send CODE_DISCONNECT, which is left to OnConnect.
void vekDlgMill::OnDisconnected()
{
    m_connectButton.SetText(Translate("Connect"));
    // Not connected before the run stops, so unlocking the run's controls cannot enable those
    // that need the machine.
    m_connected = false;
    // With m_running set, OnRunLast skips the connection check and takes the stop path, so no "not
    // connected" message appears here.
    if (m_running)
        OnRunLast();
    SetConnectedState(false);
}

void vekDlgMill::ShowMoveParameters(const vekDoubleArray& perMinute)
{
    // Stops at the shorter of the two, so fields without a reported value keep their text.
    for (int i = 0; i < perMinute.GetCount() && i < 4; ++i)
        m_moveParameters[i].SetText(vekString(*perMinute.GetAt(i), 0), false);
}

void vekDlgMill::OnUpdateMoveParameters()
{
    // All four values go out in field order and as they stand in the fields, that is per minute. A
    // blank field counts as 0.
    vekDoubleArray values;
    for (const vekEdit& field : m_moveParameters)
        values.Add(ReadNumber(field));
    SendToMachine(CODE_MOVE_SETTINGS, &values);
}

// Changes the panel's bits only; the machine hears of it when the operator presses Update.
void vekDlgMill::OnDeviceSwitch(int id)
{
    // Both ids of a pair give the same index. IDC_FIRST_SWITCH + 5 gives 5 / 2 = 2, the third row,
    // whose bit is 4.
    const int index = (id - IDC_FIRST_SWITCH) / 2;
    if (index < 0 || index >= DEVICES)
        return;
    // An odd id is an On button. This holds only as long as IDC_FIRST_SWITCH is even.
    if (id % 2 == 1)
        m_deviceStatus = static_cast<uint8_t>(m_deviceStatus | SWITCHES[index].bit);
    else
        m_deviceStatus = static_cast<uint8_t>(m_deviceStatus & ~SWITCHES[index].bit);
    ShowDeviceSwitches();
}

// Sets both buttons of every pair from the bits, so the two can never disagree. With a status of 5
// (1 + 4), Spindle Airflow and Part Airflow show On and the other three Off.
void vekDlgMill::ShowDeviceSwitches()
{
    for (int i = 0; i < DEVICES; ++i) {
        const bool on = (m_deviceStatus & SWITCHES[i].bit) != 0;
        m_switches[2 * i + 1].SetChecked(on);
        m_switches[2 * i].SetChecked(!on);
    }
}

void vekDlgMill::OnUpdateDeviceStatus()
{
    // A copy is sent, so whatever the receiver writes through the pointer does not reach
    // m_deviceStatus.
    uint8_t bits = m_deviceStatus;
    SendToMachine(CODE_DEVICE_STATUS, &bits);
}

void vekDlgMill::OnBrowse()
{
    const vekString initial = ReadProgramPath(GetDialogStartFolder());
    vekString chosen;
    if (AskProgramFile(vekFileName(initial).GetFullName(), chosen))
        SetProgramFile(vekFileName(chosen));
}

// Used for the operator's choice and for a program that the handler loads. The path must be
// written to the configuration, because SetRunning reads the program from there.
void vekDlgMill::SetProgramFile(const vekFileName& file)
{
    m_programFile = file;
    vekConfig config;
    config.WriteSectionString(SECTION, "PATH", file.GetString());
    ShowProgramName();
    // A newly chosen program is offered as "Run" instead of "Run Last". Without a connection the
    // button stays as it is, and SetConnectedState enables it later.
    if (m_connected) {
        SetControlText(IDC_RUN_LAST, Translate("Run"));
        EnableControl(IDC_RUN_LAST, true);
    }
}

void vekDlgMill::OnRunLast()
{
    // Only a start needs the connection. A stop must also pass without one, because OnDisconnected
    // clears m_connected before it ends the run.
    if (!m_running && !CheckConnected())
        return;
    SetRunning(!m_running);
}

// Disables what must not be used during a run, or gives it back. The Run Last button is left out
// on purpose, since it is also the Stop button.
void vekDlgMill::LockForRun(bool run)
{
    const bool enabled = !run;
    for (vekGroupBox* group : {&m_connectionGroup, &m_moveToGroup, &m_jogGroup})
        group->EnableGroup(enabled);
    // The groups that need the machine come back only while it is connected.
    for (vekGroupBox* group : {&m_deviceGroup, &m_csyGroup})
        group->EnableGroup(enabled && m_connected);
    EnableMoveParameters(enabled && m_connected);
    m_homeButton.Enable(enabled);
    EnableControl(IDC_BROWSE, enabled);
    // Enabling the coordinate system group has enabled Set Csy with it, so it is turned off again
    // when nothing is selected.
    if (enabled && m_csyList.GetCurSel() < 0)
        EnableControl(IDC_SET_CSY, false);
    m_running = run;
}

void vekDlgMill::SetRunning(bool run)
{
    // Locked before the request goes out, so m_running is already true if the interface calls
    // EndRun while the start is still being handled.
    LockForRun(run);
    if (run) {
        // The text of an earlier run must not be taken for the outcome of this one.
        m_runOutcome.Clear();
        vekFileName program(ReadProgramPath(GetDialogStartFolder()));
        if (WithoutClosingSeparator(program) == WithoutClosingSeparator(GetDialogStartFolder()))
            return;
        SetControlText(IDC_RUN_LAST, Translate("Stop"));
        // An answer of 0 means that the program was not started. An EndRun during this call has
        // already unlocked the panel and cleared m_running, so the unlocking below is done only if
        // the flag is still set.
        if (Send(CODE_RUN, &program) == 0) {
            // Nothing runs: the operator hears it where he pressed, with the controls back. No
            // stop goes: it would stop what others feed the machine.
            if (m_running)
            {
                LockForRun(false);
                SetControlText(IDC_RUN_LAST, Translate("Run Last"));
            }
            ShowMessage(FormatText(PROGRAM_NOT_RUN, program.GetString()), vekMessageBox::MB_OK | vekMessageBox::MB_ICONWARNING);
        }
        return;
    }
    SetControlText(IDC_RUN_LAST, Translate("Run Last"));
    // An empty file name under the same code is the request to stop.
    vekFileName none;
    Send(CODE_RUN, &none);
}

void vekDlgMill::OnMove()
{
    // The target is made from the X, Y and Z fields, and a blank field counts as 0.
    const vekCoordinate point(ReadNumber(m_moveTo[0]), ReadNumber(m_moveTo[1]), ReadNumber(m_moveTo[2]));
    vekMove move(2, point);
    SendToMachine(CODE_MOVE, &move);
}

void vekDlgMill::OnJog(int id)
{
    const int axis = id - IDC_JOG_X;
    // Jog D and Jog E have no action.
    if (axis < 0 || axis > 2)
        return;
    // The step goes to the pressed axis and the other two get 0: Jog Y with 0.5 sends (0, 0.5, 0).
    // A negative step moves the other way.
    const double step = ReadNumber(m_jogStep);
    vekCoordinate offset(axis == 0 ? step : 0.0, axis == 1 ? step : 0.0, axis == 2 ? step : 0.0);
    SendToMachine(CODE_JOG, &offset);
}

void vekDlgMill::OnHome()
{
    SendToMachine(CODE_HOME, nullptr);
}

void vekDlgMill::ShowPosition(const vekCoordinate& point)
{
    // The number of decimals follows the length unit in use: with three, 12.5 is shown as
    // "12.500".
    const int decimals = vekUnits::GetLengthDecimals();
    const double values[3] = {point.GetX(), point.GetY(), point.GetZ()};
    for (int i = 0; i < 3; ++i) {
        vekString text;
        text.Format("%.*f", decimals, values[i]);
        m_position[i].SetText(text, false);
    }
}

void vekDlgMill::SetCsyList(const vekStringArray& names)
{
    m_csyList.ResetContent();
    for (int i = 0; i < names.GetCount(); ++i)
        m_csyList.AddItem(names[i]->GetString());
}

// With a selection the New Csy button edits the selected system instead of adding one, so its
// caption changes. ClearCsySelection turns both back.
void vekDlgMill::OnCsySelected()
{
    if (m_csyList.GetCurSel() < 0)
        return;
    SetControlText(IDC_NEW_CSY, Translate("Edit Csy"));
    EnableControl(IDC_SET_CSY, true);
}

void vekDlgMill::OnCsyListLeft(platform::Window* newFocus)
{
    // Pressing one of these two buttons takes the focus from the list, but their handlers still
    // need the selection. If the focus goes anywhere else, or to no window, the selection is
    // dropped.
    if (newFocus != nullptr && (newFocus == GetControl(IDC_NEW_CSY) || newFocus == GetControl(IDC_SET_CSY)))
        return;
    ClearCsySelection();
}

void vekDlgMill::ClearCsySelection()
{
    m_csyList.SetCurSel(-1);
    EnableControl(IDC_SET_CSY, false);
    SetControlText(IDC_NEW_CSY, Translate("New Csy"));
}

// Adds a system when nothing is selected, else edits the selected one. The connection is checked
// before the dialog opens, so no input is wasted, and again by SendToMachine after OK, as it can
// be lost while the dialog is open. Each way out clears the selection.
void vekDlgMill::OnNewCsy()
{
    const int selected = m_csyList.GetCurSel();
    if (!CheckConnected()) {
        ClearCsySelection();
        return;
    }
    vekDBCoordinateSystem system(selected < 0 ? vekString("CoordinateSystem") : m_csyList.GetItemText(selected));
    // The description points at the local system, so the dialog's edits land there and both must
    // live until the save request has returned. The second argument is 0 for adding and 1 for
    // editing.
    vekDlgCsyTPL description(&system, selected < 0 ? 0 : 1);
    if (selected < 0) {
        description.SetTitle(vekString("Add Coordinate System"));
    } else {
        // Until now the system has only its name; the interface fills in the rest before the
        // dialog shows it.
        Send(CODE_FETCH_CSY, &system);
        description.SetTitle(Translate("Edit Coordinate System"));
    }
    // The interface reads the system as its coordinate-system base.
    if (EditCoordinateSystem(description) == IDOK)
        SendToMachine(CODE_SAVE_CSY, static_cast<vekCoordinateSystem*>(&system));
    ClearCsySelection();
}

void vekDlgMill::OnSetCsy()
{
    const int selected = m_csyList.GetCurSel();
    if (selected >= 0) {
        // The name is copied out of the list, because the request needs the address of a string
        // that lasts through the call.
        vekString name = m_csyList.GetItemText(selected);
        SendToMachine(CODE_SET_CSY, &name);
    }
    ClearCsySelection();
}

void vekDlgMill::OnCommand(int id, int code)
{
    // The switches and the jog buttons are handled as id ranges, so the range limits must match
    // the ids given out in RegisterTemplate.
    if (id >= IDC_FIRST_SWITCH && id <= IDC_LAST_SWITCH) {
        OnDeviceSwitch(id);
        return;
    }
    if (id >= IDC_JOG_X && id < IDC_JOG_X + AXES) {
        OnJog(id);
        return;
    }
    switch (id) {
    case IDC_CONNECT: OnConnect(); return;
    case IDC_BROWSE: OnBrowse(); return;
    case IDC_RUN_LAST: OnRunLast(); return;
    case IDC_UPDATE_MOVE_PARAMETERS: OnUpdateMoveParameters(); return;
    case IDC_UPDATE_DEVICE_STATUS: OnUpdateDeviceStatus(); return;
    case IDC_MOVE: OnMove(); return;
    case IDC_HOME: OnHome(); return;
    case IDC_NEW_CSY: OnNewCsy(); return;
    case IDC_SET_CSY: OnSetCsy(); return;
    case IDC_CSY_LIST:
        // Other notifications of the list are dropped here and do not reach the base class.
        if (code == platform::ListBox::ListBoxSelChange)
            OnCsySelected();
        return;
    default: vekDlgResizer::OnCommand(id, code); return;
    }
}

bool vekDlgMill::OnKeyDown(int key)
{
    // Escape is consumed, so it never reaches the base dialog's key handling.
    if (key == platform::KeyEscape)
        return true;
    if (key != platform::KeyReturn)
        return vekDlgResizer::OnKeyDown(key);
    // Enter acts on the field that has the focus: in a move parameter it sends the parameters, in
    // a Move To field it starts the move at once. Anywhere else it is consumed without effect.
    platform::Window* focus = platform::Window::GetFocus();
    for (vekEdit& field : m_moveParameters)
        if (focus == &field) {
            OnUpdateMoveParameters();
            return true;
        }
    for (vekEdit& field : m_moveTo)
        if (focus == &field) {
            OnMove();
            return true;
        }
    return true;
}

void vekDlgMill::CsyList::OnFocus(bool gained)
{
    // The base class handles the change first; then the panel decides, from the window that now
    // has the focus, whether the selection may stay.
    vekListBox::OnFocus(gained);
    if (!gained)
        m_panel.OnCsyListLeft(platform::Window::GetFocus());
}

// The handler's calls.

void vekDlgMill::ShowPosition(const vekMove& move)
{
    ShowPosition(move.GetPosition());
}

void vekDlgMill::LoadProgram(const vekString& file)
{
    // Handled like the operator's own choice, so the path also becomes the stored one.
    SetProgramFile(vekFileName(file));
}

void vekDlgMill::SetToolDefined(bool defined)
{
    // A tool change while disconnected or running must not unlock the move parameters.
    EnableMoveParameters(defined && m_connected && !m_running);
}

void vekDlgMill::ShowDisconnected()
{
    // Here the interface already knows that the connection is gone, so no disconnect request goes
    // back to it.
    OnDisconnected();
}

void vekDlgMill::EndRun()
{
    // A run stopped from the panel has told the interface already.
    if (m_running)
        SetRunning(false);
}

void vekDlgMill::ShowRunOutcome(const vekString& text)
{
    // The text is kept in a member because the caller's string may be gone when the timer fires.
    // The zero delay lets the handler's call return first, so the message box does not hold it up.
    // A second outcome before that replaces the first.
    m_runOutcome = text;
    m_outcomeTimer.Start(0, [this] {
        ShowMessage(m_runOutcome, vekMessageBox::MB_OK | vekMessageBox::MB_ICONWARNING);
    });
}

void vekDlgMill::SetCoordSystemNames(const vekStringArray& names)
{
    SetCsyList(names);
}

// Dialogs.

int vekDlgMill::ShowMessage(const vekString& text, uint32_t type)
{
    return vekMessageBox(text).Show(type, vekString());
}

bool vekDlgMill::AskProgramFile(const vekString& initialPath, vekString& chosen)
{
    vekDlgFile dialog(vekDlgFile::MODE_OPEN, Translate("Open File..."), vekString(), initialPath,
                      vekString("Siemens Machine Files (*.gcode;*.nc;*.mpf)|*.gcode;*.nc;*.mpf|All Files(*.*)|*.*||"), 0);
    // After a cancel the caller's string is left untouched. An empty choice also counts as no
    // choice.
    if (dialog.DoModal() != vekDlgFile::IDOK)
        return false;
    chosen = dialog.GetChosenFile();
    return !chosen.IsEmpty();
}

int vekDlgMill::EditCoordinateSystem(vekDlgCsyTPL& description)
{
    vekDlgCsy dialog(description);
    return dialog.DoModal();
}

// Controls of the template that the panel does not bind.

vekEdit* vekDlgMill::GetField(int id)
{
    // Looks a bound field up by its template id. An id outside these groups, such as a Cut
    // Boundaries display, gives nullptr.
    for (int i = 0; i < 4; ++i)
        if (id == MOVE_PARAMETER_IDS[i])
            return &m_moveParameters[i];
    if (id >= IDC_POSITION_X && id < IDC_POSITION_X + AXES)
        return &m_position[id - IDC_POSITION_X];
    if (id >= IDC_MOVE_TO_X && id < IDC_MOVE_TO_X + AXES)
        return &m_moveTo[id - IDC_MOVE_TO_X];
    if (id == IDC_JOG_STEP)
        return &m_jogStep;
    if (id == IDC_PROGRAM_NAME)
        return &m_programName;
    return nullptr;
}

platform::Button* vekDlgMill::GetSwitch(int id)
{
    // Uses the same id order as the binding in DoDataExchange; an id outside the switch range
    // gives nullptr.
    return id >= IDC_FIRST_SWITCH && id <= IDC_LAST_SWITCH ? &m_switches[id - IDC_FIRST_SWITCH] : nullptr;
}

vekGroupBox* vekDlgMill::GetGroup(int id)
{
    // Must list the same nine groups that Initialise collects; any other id gives nullptr.
    switch (id) {
    case IDC_CONNECTION_GROUP: return &m_connectionGroup;
    case IDC_RUN_GROUP: return &m_runGroup;
    case IDC_MOVE_PARAMETERS_GROUP: return &m_moveParametersGroup;
    case IDC_DEVICE_GROUP: return &m_deviceGroup;
    case IDC_POSITION_GROUP: return &m_positionGroup;
    case IDC_CUT_BOUNDARIES_GROUP: return &m_cutBoundariesGroup;
    case IDC_CSY_GROUP: return &m_csyGroup;
    case IDC_MOVE_TO_GROUP: return &m_moveToGroup;
    case IDC_JOG_GROUP: return &m_jogGroup;
    default: return nullptr;
    }
}

double vekDlgMill::ReadNumber(const vekEdit& field)
{
    const vekString text = field.GetText();
    // A blank field is a valid 0, so callers get a number without having to check for input.
    return text.IsBlank() ? 0.0 : vekString::TextToDouble(text.GetString());
}

void vekDlgMill::EnableControl(int id, bool enable)
{
    // A control that does not exist is skipped, so callers need no check of their own.
    if (platform::Window* control = GetControl(id))
        control->Enable(enable);
}

void vekDlgMill::SetControlText(int id, const vekString& text)
{
    if (platform::Window* control = GetControl(id))
        control->SetText(std::string(text.GetString(), text.Length()));
}
