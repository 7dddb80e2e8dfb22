// The extended error status against the I++ server simulator: error lines become server
// errors that reach the event sink with their I++ numbers and controller codes, the
// metrology-temperature warning 4706 is dropped, and the flags and recorded errors are
// read and cleared.

#include "vekIppRxError.h"
#include "vekIPPUTestWaitWhileBusy.h"
#include "vekIppTestEvents.h"
#include "vekRxExtErrEventHDLR.h"
#include "vekUTest.h"
#include "vekUTestIPPSimulator.h"
#include "zolServerInterface.h"

#include <memory>

// Run checks one handler on a live connection and a second one on an interface without a
// connection. The fixed numbers 100, 101 and 200 to 205 stay clear of the running count, which
// goes from 2 to 16 in CheckLines.
class vekRxExtErrEventHDLRUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekUTestIPPSimulator simulator;
        int check = 0;
        if (!Assert(check++, simulator.StartOnFreePort(), "Offline Controller not running! (the I++ simulator did not start)"))
            return HasPassed();
        vekIppTestEvents events;
        m_interface = std::make_unique<zolServerInterface>("127.0.0.1", &events);
        events.SetInterface(m_interface.get());
        const bool connected = m_interface->Initialise(true, 0, 0.0, true, simulator.GetPort(), 0);
        m_interface->SetReportFormats(0);
        // Initialise and SetReportFormats leave commands running, so the session and homing state
        // is read only after the interface is idle or 20 seconds have passed.
        WaitWhileBusy(*m_interface, 20.0);
        Assert(2, connected, "Initialise failed - probably unable to connect to server!");
        check = 2;
        if (connected)
        {
            Assert(100, m_interface->IsSessionOpen() && m_interface->IsHomed(),
                   "After Initialise the session should be open and the machine homed");
            // CheckLines addresses records by their absolute index, so the warning list has to be
            // empty at this point.
            Assert(101, events.GetWarnings().GetCount() == 0 && !m_interface->InError(),
                   "A server without errors should report none");
            CheckLines(check, events);
        }
        // The interface is a member but was given the address of the local events sink, so it is
        // destroyed here, before the sink and the simulator leave scope.
        m_interface.reset();
        CheckFlagsAndList();
        return HasPassed();
    }

private:
    std::unique_ptr<zolServerInterface> m_interface;

    // The code (or, with extended, the controller code) of a record; -1 when it is absent.
    static int CodeAt(vekIppTestEvents& events, int index, bool extended)
    {
        // A record that did not arrive gives -1, which equals none of the expected codes, so the
        // check fails instead of reading past the end of the list.
        if (index >= events.GetWarnings().GetCount())
            return -1;
        const vekIppRxErrorPTR record = events.GetWarnings().GetAt(index);
        if (record.Get() == nullptr)
            return -1;
        return extended ? record->GetExtendedCode() : record->GetCode();
    }

    // Hands the lines straight to a handler, which reports through the live interface to the event
    // sink. The five plain lines give records 0 to 4 and the five extended ones records 5 to 8,
    // because one of them is dropped.
    void CheckLines(int& check, vekIppTestEvents& events)
    {
        // The first two lines are the same on purpose: records 0 and 1 are both expected, so a
        // repeated error must not be merged with the one before it.
        const char* const plain[] = {"1000: Machine in error state", "1000: Machine in error state", "2000: Tool not calibrated",
                                     "2001: Head error excessive force", "1011: Unable to move"};
        const char* const extended[] = {
            "1000: [4706] Active Head Status Byte 1 Bit 6 - Metrology temperature error",
            "1000: [4031] Probe Touch failed to record the data point",
            "2000: [4263] Calibration COM failed (no error info)",
            "2001: [4701] Active Head Status Byte 1 Bit 1 - Head locked",
            "1011: [4053] Automatically engaging servos is disabled, use MCU or EnableUser() to engage servos",
        };
        auto handler = std::make_unique<vekRxExtErrEventHDLR>(m_interface.get());
        for (const char* line : plain)
            handler->OnData(line);
        struct Expected
        {
            int record;
            bool extended;
            int code;
            const char* message;
        };
        const Expected plainCodes[] = {{0, false, 1000, "IPP Error 1 not correct"},
                                       {1, false, 1000, "IPP Error 2 not correct"},
                                       {2, false, 2000, "IPP Error 3 not correct"},
                                       {3, false, 2001, "IPP Error 4 not correct"},
                                       {4, false, 1011, "IPP Error 5 not correct"}};
        for (const Expected& row : plainCodes)
            CheckCode(check, events, row.record, row.extended, row.code, row.message);
        // Reset concerns the handler alone. The sink keeps its five records, which is why the next
        // expected index is 5 and not 0.
        handler->Reset();
        for (const char* line : extended)
            handler->OnData(line);
        // The first extended line carries 4706 and makes no record, so record 5 belongs to the
        // second line, with code 1000 and controller code 4031. The first four rows check the
        // codes, the last four the controller codes of the same records.
        const Expected extendedCodes[] = {
            {5, false, 1000, "ZOL Error 2 not correct"}, {6, false, 2000, "ZOL Error 3 not correct"},
            {7, false, 2001, "ZOL Error 4 not correct"}, {8, false, 1011, "ZOL Error 5 not correct"},
            {5, true, 4031, "ZOL Error 2 not correct"},  {6, true, 4263, "ZOL Error 3 not correct"},
            {7, true, 4701, "ZOL Error 4 not correct"},  {8, true, 4053, "ZOL Error 5 not correct"}};
        for (const Expected& row : extendedCodes)
            CheckCode(check, events, row.record, row.extended, row.code, row.message);
        vekString message;
        message.Format("The warning 4706 should make no record: 9 records expected, %d arrived",
                       events.GetWarnings().GetCount());
        // The rows above look no further than index 8; the total also catches a surplus record
        // behind them.
        Assert(check++, events.GetWarnings().GetCount() == 9, message);
        Assert(check++, events.GetErrors().GetCount() == 0, "No command failed, so no command error should arrive");
    }

    void CheckCode(int& check, vekIppTestEvents& events, int record, bool extended, int code, const char* what)
    {
        const int got = CodeAt(events, record, extended);
        vekString message;
        message.Format("%s: record %d should carry %s %d, carries %d", what, record, extended ? "the controller code" : "the code",
                       code, got);
        Assert(check++, got == code, message);
    }

    // Without a server: the flags, the recorded list and the temperature warning.
    void CheckFlagsAndList()
    {
        zolServerInterface offline;
        vekRxExtErrEventHDLR handler(&offline);
        handler.OnData("IsHomed(1)");
        handler.OnData("IsUserEnabled(0)");
        handler.OnData("ErrStatus(1)");
        Assert(200, handler.IsHomed() && !handler.IsUserEnabled() && handler.GetErrStatus(),
               "IsHomed(1), IsUserEnabled(0), ErrStatus(1) should give true, false, true");
        // ErrStatus(1) above left the status true, so this step shows the warning turning it back
        // to false. It needs the error list still empty.
        handler.OnData("1000: [4706] Metrology temperature error");
        Assert(201, !handler.GetErrStatus() && !handler.HasErrors(),
               "The temperature warning alone should clear the error status and record nothing");
        // Each entry of the list text is the number, a space and the message, without the colon,
        // and ends in a carriage return and line feed, the last entry included.
        handler.OnData("509: Tool not found");
        handler.OnData("1000: Unexpected probe contact");
        Assert(202, handler.GetErrorListText().CompareWithCase("509 Tool not found\r\n1000 Unexpected probe contact\r\n"),
               "The error list should hold both errors, one line each");
        Assert(203, handler.HasErrorNumber(509) && !handler.HasErrorNumber(510), "509 is recorded, 510 is not");
        // The same warning as before, but now two errors are recorded: it may clear the list no
        // more than it may add to it.
        handler.OnData("1000: [4706] Metrology temperature error");
        Assert(204, handler.HasErrors(), "A temperature warning after real errors should keep them");
        // Unlike the temperature warning, an explicit ErrStatus(0) drops the recorded errors
        // together with the flag.
        handler.OnData("ErrStatus(0)");
        Assert(205, !handler.HasErrors() && !handler.GetErrStatus(), "ErrStatus(0) should empty the lists");
    }
};

VEK_REGISTER_UTEST(vekRxExtErrEventHDLRUTest);
