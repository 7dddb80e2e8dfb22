#pragma once
// The operator panel of the machine type "Mill": connects the Mill link to its I++ server,
// runs a G-code program file, sets the move parameters and device outputs, shows the
// position, moves, jogs and homes the machine, and lists, creates, edits and selects
// coordinate systems. It does none of this itself: every button becomes a callback code with
// one data item sent to its event target (the frame's event router, which passes it to the
// Mill interface), and the interface answers through the panel's Mill event handler.
//
// A command that needs the machine (home, move, jog, run, move parameters, device status,
// coordinate systems) is refused with a message while the panel is not connected, so nothing
// is sent to a link that would drop it unnoticed.
//
// Section "Mill" of the configuration: HOST (the IP field; written at Connect when the operator
// changed the field, so a host name the field cannot show is kept) and PATH (the last program
// file chosen).

#include "OrvaneMillInterface.h"
#include "OrvaneMillPanelIF.h"
#include "vekButton.h"
#include "vekDlgResizer.h"
#include "vekEdit.h"
#include "vekFileName.h"
#include "vekGroupBox.h"
#include "vekIPControl.h"
#include "vekListBox.h"
#include "vekMillEventHDLR.h"

#include "plButton.h"
#include "plTimer.h"

#include <cstdint>

class vekCoordinate;
class vekDlgCsyTPL;
class vekListener;

class vekDlgMill : public vekDlgResizer, public OrvaneMillPanelIF
{
public:
    static constexpr int TEMPLATE_ID = 57664;
    static constexpr int IDC_PICTURE = 9002;
    static constexpr int IDC_TITLE = 1005;
    static constexpr int IDC_CONNECTION_GROUP = 9013;
    static constexpr int IDC_CONNECT = 9014;
    static constexpr int IDC_IP_ADDRESS = 9018;
    static constexpr int IDC_HOME = 9025;
    static constexpr int IDC_RUN_GROUP = 9027;
    static constexpr int IDC_PROGRAM_NAME = 9030;
    static constexpr int IDC_RUN_LAST = 9028;
    static constexpr int IDC_BROWSE = 9026;
    static constexpr int IDC_MOVE_PARAMETERS_GROUP = 9015;
    static constexpr int IDC_MAX_VELOCITY = 9017;
    static constexpr int IDC_ACCELERATION = 9020;
    static constexpr int IDC_FROM_LINE = 9022;
    static constexpr int IDC_TOLERANCE = 9024;
    static constexpr int IDC_UPDATE_MOVE_PARAMETERS = 9031;
    static constexpr int IDC_DEVICE_GROUP = 9032;
    // Off and On of the five device switches: Off is the even id, On the next one.
    static constexpr int IDC_FIRST_SWITCH = 9034;
    static constexpr int IDC_LAST_SWITCH = 9043;
    static constexpr int IDC_UPDATE_DEVICE_STATUS = 9044;
    static constexpr int IDC_POSITION_GROUP = 1070;
    static constexpr int IDC_CUT_BOUNDARIES_GROUP = 1071;
    static constexpr int IDC_POSITION_X = 1077;   // to 1081 (X, Y, Z, D, E)
    static constexpr int IDC_MOVE_TO_GROUP = 1082;
    static constexpr int IDC_JOG_GROUP = 1083;
    static constexpr int IDC_MOVE_TO_X = 9049;    // to 9053 (X, Y, Z, D, E)
    static constexpr int IDC_MOVE = 9054;
    static constexpr int IDC_JOG_STEP = 9055;
    static constexpr int IDC_JOG_X = 9056;        // to 9060 (X, Y, Z, D, E)
    static constexpr int IDC_CSY_GROUP = 9061;
    static constexpr int IDC_SET_CSY = 9062;
    static constexpr int IDC_NEW_CSY = 9063;
    static constexpr int IDC_CSY_LIST = 1095;
    static constexpr int AXES = 5;
    static constexpr int DEVICES = 5;

    // Callback codes the panel sends: those the Mill interface takes.
    static constexpr int CODE_REGISTER_HANDLER = OrvaneMillInterface::CODE_REGISTER_HANDLER;
    static constexpr int CODE_HOME = OrvaneMillInterface::CODE_HOME;
    static constexpr int CODE_SAVE_CSY = OrvaneMillInterface::CODE_SAVE_CSY;
    static constexpr int CODE_FETCH_CSY = OrvaneMillInterface::CODE_FETCH_CSY;
    static constexpr int CODE_TOOL_NAME = OrvaneMillInterface::CODE_TOOL_NAME;
    static constexpr int CODE_CONNECT = OrvaneMillInterface::CODE_CONNECT;
    static constexpr int CODE_DISCONNECT = OrvaneMillInterface::CODE_DISCONNECT;
    static constexpr int CODE_RUN = OrvaneMillInterface::CODE_RUN;
    static constexpr int CODE_MOVE_SETTINGS = OrvaneMillInterface::CODE_MOVE_SETTINGS;
    // The interface takes no action on the device status.
    static constexpr int CODE_DEVICE_STATUS = OrvaneMillInterface::CODE_NO_ACTION;
    static constexpr int CODE_MOVE = OrvaneMillInterface::CODE_MOVE;
    static constexpr int CODE_SET_CSY = OrvaneMillInterface::CODE_LOAD_CSY;
    static constexpr int CODE_JOG = OrvaneMillInterface::CODE_JOG;
    static constexpr int CODE_MOVE_PARAMETERS = OrvaneMillInterface::CODE_MOVE_PARAMETERS;

    static constexpr const char* SECTION = "Mill";
    static constexpr const char* NO_TOOL = "UnDefTool";
    static constexpr const char* CONNECT_FAILED = "Connection to server failed, please try alternative IP address.";
    static constexpr const char* PROGRAM_NOT_RUN =
        "The program \"%s\" was not run: the file cannot be read, or a G-code client's lines are still going to the "
        "machine; the Milling page says which.";
    static constexpr const char* NOT_CONNECTED =
        "The machine is not connected to its I++ server; press Connect first.";

    // No window yet: the header shows the named bitmap and the title.
    vekDlgMill(platform::Window* parent, const vekString& headerBitmap, const vekString& title);
    ~vekDlgMill() override;

    // Makes the panel's window, a child of the parent given at construction, and shows it;
    // false when it cannot be made.
    bool CreateModeless();
    // Stores the target (not owned), points the Mill event handler at the panel and sends
    // CODE_REGISTER_HANDLER with the handler, so the interface reports to the panel.
    void SetEventTarget(vekListener* target);
    vekListener* GetEventTarget() const { return m_eventTarget; }
    virtual bool IsReady() { return true; }

    // What the Mill interface shows through the event handler.
    // A run starts (the program of PATH is sent, unless PATH is the temporary folder) or
    // stops (an empty file name is sent); the controls a run must not use are locked. A start
    // the interface refuses unlocks them again and is said in a box; no stop is sent, since
    // nothing of the panel runs.
    void SetRunning(bool run);
    // Max Velocity and Acceleration (and further fields in order) show the values per minute,
    // without decimals.
    void ShowMoveParameters(const vekDoubleArray& perMinute) override;
    // The list shows the names in order.
    void SetCsyList(const vekStringArray& names);
    // Back to the disconnected state; a run is stopped first.
    void OnDisconnected();
    // X, Y and Z with the length decimals; D and E keep what they show.
    void ShowPosition(const vekCoordinate& point);
    // The file becomes the program (PATH); Run shows and is enabled when connected.
    void SetProgramFile(const vekFileName& file);
    // Off disables the move parameters; on asks the interface for the tool (CODE_TOOL_NAME) and
    // enables them unless no tool is defined.
    void EnableMoveParameters(bool on);

    // The handler's calls. A tool change enables the move parameters only while connected and
    // not running; the end of a run is told only to a running panel.
    void ShowPosition(const vekMove& move) override;
    void LoadProgram(const vekString& file) override;
    void SetToolDefined(bool defined) override;
    void ShowDisconnected() override;
    void EndRun() override;
    // Kept (GetRunOutcome) and shown in a message box on a turn of its own, so the run's end
    // is never held by the box.
    void ShowRunOutcome(const vekString& text) override;
    void SetCoordSystemNames(const vekStringArray& names) override;

    // The buttons' commands.
    void OnConnect();
    void OnBrowse();
    void OnRunLast();
    void OnUpdateMoveParameters();
    void OnUpdateDeviceStatus();
    // On (odd id) sets the switch's bit, Off (even id) clears it.
    void OnDeviceSwitch(int id);
    void OnJog(int id);
    void OnMove();
    void OnHome();
    void OnNewCsy();
    void OnSetCsy();
    void OnCsySelected();
    // The focus left the list for the window given (null: none): unless it went to New Csy
    // or Set Csy, the selection is cleared.
    void OnCsyListLeft(platform::Window* newFocus);

    bool IsConnected() const { return m_connected; }
    bool IsRunning() const { return m_running; }
    // What the last run's end told the operator; empty when it had nothing to tell.
    const vekString& GetRunOutcome() const { return m_runOutcome; }
    uint8_t GetDeviceStatus() const { return m_deviceStatus; }
    const vekFileName& GetProgramFile() const { return m_programFile; }
    vekIPControl& GetAddressField() { return m_address; }
    // The radio button of a switch id (IDC_FIRST_SWITCH to IDC_LAST_SWITCH); null for another id.
    platform::Button* GetSwitch(int id);
    vekListBox& GetCsyList() { return m_csyList; }
    // The edit of a field or display id; null for another id.
    vekEdit* GetField(int id);
    vekGroupBox* GetGroup(int id);

protected:
    void DoDataExchange() override;
    bool OnInitDialog() override;
    void OnCommand(int id, int code) override;
    bool CreateDialogWindow(const vekDialogResource& resource, platform::Window* parent) override;
    // Enter in a move-parameter field updates them, in a Move To field moves; Enter elsewhere
    // and Escape are swallowed.
    bool OnKeyDown(int key) override;
    // A modeless panel is never ended by OK or Cancel.
    void OnOK() override {}
    void OnCancel() override {}

    // The dialogs the panel opens; tests answer them.
    virtual int ShowMessage(const vekString& text, uint32_t type);
    // The chosen program file; false when cancelled.
    virtual bool AskProgramFile(const vekString& initialPath, vekString& chosen);
    // vekDlgBase::IDOK when the system was accepted.
    virtual int EditCoordinateSystem(vekDlgCsyTPL& description);

private:
    // The list box tells the panel when it loses the focus.
    class CsyList : public vekListBox
    {
    public:
        explicit CsyList(vekDlgMill& panel) : m_panel(panel) {}

    protected:
        void OnFocus(bool gained) override;

    private:
        vekDlgMill& m_panel;
    };

    bool m_connected = false;
    bool m_running = false;
    bool m_initialised = false;
    vekIPControl m_address;
    vekButton m_connectButton;
    vekButton m_homeButton;
    vekGroupBox m_connectionGroup;
    vekGroupBox m_runGroup;
    vekGroupBox m_moveParametersGroup;
    vekGroupBox m_deviceGroup;
    vekGroupBox m_positionGroup;
    vekGroupBox m_cutBoundariesGroup;
    vekGroupBox m_csyGroup;
    vekGroupBox m_moveToGroup;
    vekGroupBox m_jogGroup;
    vekEdit m_programName;
    vekEdit m_moveParameters[4];
    vekEdit m_position[AXES];
    vekEdit m_moveTo[AXES];
    vekEdit m_jogStep;
    // Off and On of each device switch, in id order.
    platform::Button m_switches[2 * DEVICES];
    CsyList m_csyList;
    vekFileName m_programFile;
    uint8_t m_deviceStatus = 0;
    vekListener* m_eventTarget = nullptr;
    vekMillEventHDLR m_eventHandler;
    vekString m_runOutcome;
    platform::Timer m_outcomeTimer;

    void Initialise();
    // The controls a run must not use locked (run) or unlocked, and the running state kept.
    void LockForRun(bool run);
    void SetConnectedState(bool connected);
    void Connect();
    void ClearCsySelection();
    // The router's answer; nothing is sent without a target.
    int Send(int code, void* data);
    // True while connected to a target; otherwise the operator is told and false.
    bool CheckConnected();
    // Send for commands that need the machine: refused with a message while not connected.
    bool SendToMachine(int code, void* data);
    // The value of a field as the field parser reads it; an empty field reads 0.
    static double ReadNumber(const vekEdit& field);
    // The address the IP field shows for the host: a host name (which the field cannot show)
    // gives the field's "no address", so an unchanged field never replaces HOST.
    static vekString AsShownInAddressField(const vekString& host);
    // PATH of section Mill; the default when it is not set.
    static vekString ReadProgramPath(const vekString& defaultPath);
    void ShowProgramName();
    void EnableControl(int id, bool enable);
    void SetControlText(int id, const vekString& text);
    void ShowDeviceSwitches();
    static void RegisterTemplate();
};
