#include "OrvaneSerialInterface.h"

#include "OrvanePerl.h"
#include "vekPerlTemplate.h"
#include "vekCallbackInfo.h"
#include "vekCastError.h"
#include "vekCommsReceiveList.h"
#include "vekConfig.h"
#include "vekDataPath.h"
#include "vekSerialComms.h"
#include "vekStringArray.h"

#include "plMessageLoop.h"

OrvaneSerialInterface::OrvaneSerialInterface(const char* name, int manual)
    : OrvaneInterface(name, manual)
{
}

OrvaneSerialInterface::~OrvaneSerialInterface()
{
    Disconnect();
}

void OrvaneSerialInterface::Start()
{
    OnConnect();
}

void OrvaneSerialInterface::OnConnect()
{
    if (IsPolling())
    {
        Disconnect();
        return;
    }
    if (m_port || m_runner)
        return;
    const char* section = GetName().GetString();
    vekConfig config;
    const vekString script = config.ReadSectionString(section, "ExportPerl", "none");
    const vekString include = config.ReadSectionString(section, "PerlInclude", "");
    const vekString param = config.ReadSectionString(section, "PerlParam", "");
    const vekString plugin = config.ReadSectionString(section, "PerlPlugin", "");
    const vekString settingsName = config.ReadSectionString(section, "PortSettings", "");
    const int pollTime = config.ReadSectionInt(section, "PollTime", 200);

    m_runner = std::make_unique<OrvanePerl>(script.GetString(),
                                            [this](const vekString& line) { LogError("%s", line.GetString()); });
    vekStringArray folders;
    if (!include.Splice(';', folders) && !include.IsEmpty())
        folders.Add(include);
    for (int i = 0; i < folders.GetCount(); ++i)
    {
        if (!m_runner->AddInclude(folders.GetString(i).GetString()))
        {
            // The script would run without the folders it was given: no connection.
            LogError("PerlInclude names more folders than a script's command line holds (%s is the first that does "
                     "not fit); the link does not connect",
                     folders.GetString(i).GetString());
            EndRunner();
            return;
        }
    }

    if (RunScript() != 0)
    {
        EndRunner();
        return;
    }
    m_runner->SetScalar(vekPERL_PARAM, param);
    m_runner->SetScalar(vekPERL_PLUGIN, plugin);
    if (RunScript() != 0)
    {
        EndRunner();
        return;
    }

    const vekDataPath settingsPath(settingsName.GetString(), vekDATAPATH_INSTALL);
    vekConfig settings(settingsPath.GetString(), "DEFAULT");
    const vekString portName = settings.ReadSectionString("COMMSETUP", "CommPort", "COM1");
    const int baudRate = settings.ReadSectionInt("COMMSETUP", "BaudRate", 9600);
    const int dataBits = settings.ReadSectionInt("COMMSETUP", "DataBits", 8);
    const int parity = settings.ReadSectionInt("COMMSETUP", "Parity", 0);
    // The port's code (0 one, 1 one and a half, 2 two) kept as a number: "1.5" gives 1.
    const int stopBits = ClampToIntReported(settings.ReadSectionDouble("COMMSETUP", "StopBits", 2.0),
                                            "src/prd/orvane/link/serial/OrvaneSerialInterface.cpp", __LINE__);
    const bool xonXoff = settings.ReadSectionBool("COMMSETUP", "XonXoff", true);
    m_port = std::make_unique<vekSerialComms>(portName, baudRate, dataBits, parity, stopBits, xonXoff);
    m_receiveList = std::make_unique<vekCommsReceiveList>(*m_port);

    if (m_port->Open())
        StartPolling(pollTime);
    else
    {
        LogError("Failed to open serial port %s", portName.GetString());
        Disconnect();
    }
}

void OrvaneSerialInterface::Disconnect()
{
    if (!m_port)
    {
        // A connection whose script failed before the port existed leaves nothing else.
        EndRunner();
        return;
    }
    if (m_draining)
        return;
    if (IsPolling())
        StopPolling();
    m_port->Close();
    m_draining = true;
    HandRecords();
    m_draining = false;
    ReleasePort();
}

void OrvaneSerialInterface::EndRunner()
{
    if (!m_runner)
        return;
    // The script's END blocks run on a thread of their own: a stop or a Disconnect waits for
    // them no longer than the bound. END blocks that failed (a die, an exit with a status, an
    // alarm no handler took) are told as a run's failure is.
    std::string failure;
    if (!vekPerl::EndBareWithin(m_runner->Detach(), vekPerlTemplate::kEndWaitSeconds, vekPerl::EndWait::FromNow,
                                &failure))
        LogError("The script's END blocks still ran after %d s; the link ended without waiting for them",
                 vekPerlTemplate::kEndWaitSeconds);
    else if (!failure.empty())
        m_runner->LogEndFailure(std::move(failure));
    m_runner.reset();
}

void OrvaneSerialInterface::ReleasePort()
{
    if (m_port && m_receiveList)
        m_port->Remove(m_receiveList.get());
    m_receiveList.reset();
    m_port.reset();
    EndRunner();
}

void OrvaneSerialInterface::OnUpdateExport(OrvaneCommandUI& ui)
{
    ui.enabled = false;
}

void OrvaneSerialInterface::OnUpdateImport(OrvaneCommandUI& ui)
{
    ui.enabled = false;
}

void OrvaneSerialInterface::OnUpdateCaptureInfo(OrvaneCommandUI& ui)
{
    ui.enabled = false;
}

void OrvaneSerialInterface::OnPoll()
{
    if (!m_port || m_draining)
        return;
    if (!HandRecords())
    {
        Disconnect();
        return;
    }
    // The records read before the line went have reached the script; then the link goes down,
    // so the operator sees it and can connect again once the line is back.
    if (const int error = m_port->GetLineError())
    {
        LogError("Serial port %s hung up or failed (error %d); disconnected", m_port->GetPortName().GetString(), error);
        Disconnect();
    }
}

bool OrvaneSerialInterface::HandRecords()
{
    if (!m_runner || !m_receiveList)
        return false;
    bool handed = false;
    bool closing = false;
    vekCallbackInfo record;
    while (m_receiveList->GetNext(record))
    {
        if (record.GetId() == IDLE_CODE || record.GetText().IsEmpty())
            continue;
        // At a stop signal every run of the script ends at its first operation: the closing run
        // would only fail, naming a line it never ran.
        if (record.GetId() == vekSerialComms::NOTIFY_CLOSED &&
            platform::MessageLoop::StopSignalled().load(std::memory_order_relaxed))
        {
            LogError("The port's closing run was not run: the program is stopping");
            closing = true;
            continue;
        }
        handed = true;
        m_runner->SetScalar(vekPERL_STATE, vekString(record.GetId()));
        m_runner->SetScalar(vekPERL_DATA, record.GetText());
        if (RunScript() != 0)
            return false;
    }
    // The poll's own run is not made in place of a closing run left out.
    if (handed || closing)
        return true;
    m_runner->SetScalar(vekPERL_STATE, vekString(IDLE_CODE));
    return RunScript() == 0;
}

int OrvaneSerialInterface::RunScript()
{
    if (!m_runner)
        return 1;
    const int result = m_runner->RunScript();
    // A run the program's stop ended gives no rows: what the messages hold then is an earlier
    // run's, already logged, or this run's unfinished.
    if (result == vekPerl::kStopped)
        return result;
    vekString messages;
    if (m_runner->GetScalar(vekPERL_MESSAGES, messages) == 0 && !messages.IsEmpty())
    {
        vekStringArray rows;
        if (!messages.Splice('|', rows))
            rows.Add(messages);
        for (int i = 0; i < rows.GetCount(); ++i)
            AddLogRow(rows.GetString(i), ';');
    }
    return result;
}
