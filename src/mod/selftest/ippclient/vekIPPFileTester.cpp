/*
 * Replays a text file of I++ commands over one connection and waits for the answers. The
 * constructor puts one counting handler, whose mask covers nearly all client commands, into the
 * collection that Connect and each sent entry use. RunProgram resets that handler, turns each
 * matching line into a tagged entry, sends the entries one after the other and ends in
 * WaitForCompletion, which pumps messages until nothing is pending. Connect must have succeeded
 * first, or RunProgram stops right after the reset.
 */
#include "vekIPPFileTester.h"

#include "vekFile.h"
#include "vekIPPDMEClient.h"
#include "vekIPPRxFileTestHandler.h"
#include "vekIPPRxMasks.h"
#include "vekIPPRxTaggedEntry.h"
#include "vekIPPRxUtils.h"
#include "vekPattern.h"
#include "vekTimer.h"
#include "vekUtils.h"

#include <chrono>
#include <cstring>
#include <memory>
#include <thread>

namespace
{
// Tag, blanks, command name, its arguments in parentheses, trailing white space.
const char* const PROGRAM_LINE = "^\\([CEF0-9][0-9][0-9][0-9][0-9]\\)[ ][ ]*\\([A-Za-z_]*\\)("
                                 "\\([/A-Za-z0-9-+'\\[\\]{}=><:@().,\" _]*\\)[ ]*)[ \t\n\r]*$";
} // namespace

vekMask vekIPPFileTester::GetAllCommandMask()
{
    vekMask mask = VEK_IPP_MASK_NONE;
    for (const vekIPPCommandName& command : VEK_IPP_COMMANDS)
    {
        if (std::strcmp(command.name, "CalcToolAngles") != 0 && std::strcmp(command.name, "CalcToolAlignment") != 0 &&
            std::strcmp(command.name, "ReadAllTemperatures") != 0)
            mask |= vekIPPRxUtils::GetCommandMask(command.name);
    }
    mask |= VEK_IPP_GROUP_EVENT;
    return mask;
}

vekIPPFileTester::vekIPPFileTester()
{
    // The collection takes over the handler; m_handler is a second, non-owning pointer to it and
    // is of use only while m_handlers keeps the object.
    m_handler = static_cast<vekIPPRxFileTestHandler*>(m_handlers.Add(std::make_unique<vekIPPRxFileTestHandler>(GetAllCommandMask())));
}

vekIPPFileTester::~vekIPPFileTester() = default;

bool vekIPPFileTester::Connect(const vekString& host, int port)
{
    m_connected = vekIPPRxCommandMGR::Connect(host, &m_handlers, 0, 0.0, port);
    return m_connected;
}

void vekIPPFileTester::Disconnect()
{
    if (vekIPPDMEClient* client = GetClient())
        client->Disconnect();
    m_connected = false;
}

bool vekIPPFileTester::WaitForCompletion()
{
    const vekTimer timer(0);
    while (IsBusy())
    {
        // The limit is looked at before each pump, so the wait can end one pump and one 50 ms wait
        // late.
        if (timer.GetElapsed() > COMPLETION_LIMIT_SECONDS)
            return false;
        PumpMessages();
        if (vekIPPDMEClient* client = GetClient())
            client->WaitForData(50);
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

bool vekIPPFileTester::RunProgram(const vekString& path)
{
    // Reset comes before the early returns, so a run that cannot start leaves zero counts and not
    // those of the program before.
    m_handler->Reset();
    if (!m_connected)
        return false;
    vekFile file(path.GetString(), 'r');
    if (!file.IsOpen())
        return false;
    vekPattern pattern(PROGRAM_LINE);
    vekString line;
    while (file.ReadLine(line) == 13)
    {
        if (!pattern.Match(line))
            continue;
        const vekString tag(line.GetString(), line.Length() < 5 ? line.Length() : 5);
        const vekString name = pattern.GetRegister(2);
        const vekString arguments = pattern.HasRegister(3) ? pattern.GetRegister(3) : vekString();
        auto entry = std::make_unique<vekIPPRxTaggedEntry>(vekIPPRxUtils::GetCommandMask(name.GetString()), &m_handlers, arguments);
        int number = 0;
        // E0009 loses its E and goes out as an event with tag 9; 00007 goes out as an ordinary
        // command with tag 7. A number that is not above 0 leaves the tag unset.
        if (tag.GetString()[0] == 'E')
        {
            const char* digits = tag.GetString();
            while (*digits == 'E')
                ++digits;
            if (vekString(digits).GetAsInteger(number) && number > 0)
                entry->SetTag(number, true);
            SendEventCommand(std::move(entry), false);
        }
        else
        {
            if (tag.GetAsInteger(number) && number > 0)
                entry->SetTag(number, false);
            SendCommand(std::move(entry), false);
        }
    }
    file.Close();
    return WaitForCompletion();
}
