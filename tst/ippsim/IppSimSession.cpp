/*
 * Serves one client connection: it reads bytes from the socket, cuts them into lines and answers
 * each command, bent by the rules of the script. Run owns the loop and the input buffer, Handle
 * decides the fate of a single line, and the replies collect in m_machine until Flush. Handle
 * returns false to end the session, and Run flushes once more before leaving. The waits block this
 * loop, so each is preceded by a flush where earlier replies must not be held up.
 */
#include "IppSimSession.h"

#include "IppSimCommands.h"
#include "IppSimText.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace ippsim {

IppSimSession::IppSimSession(int fd, const Script& script, FILE* record, FILE* log)
    : m_fd(fd), m_script(script), m_record(record), m_machine(fd, script, log)
{
}

void IppSimSession::Run()
{
    std::string input;
    char buffer[65536];
    for (;;)
    {
        // The stall happens once per session, before reading, when the number of counted commands
        // reaches the limit.
        if (m_script.stallAfter >= 0 && !m_stalled && m_commands >= m_script.stallAfter)
        {
            m_stalled = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(m_script.stallMs));
        }
        const ssize_t n = m_script.lineDelayMs > 0 ? ReceiveLine(buffer, sizeof buffer) : recv(m_fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            return;
        if (m_record != nullptr)
        {
            // The raw bytes are recorded before they are cut into lines, and flushed at once, so
            // the record holds the input even when handling it ends the session.
            std::fwrite(buffer, 1, static_cast<size_t>(n), m_record);
            std::fflush(m_record);
        }
        input.append(buffer, static_cast<size_t>(n));
        size_t start = 0;
        size_t end;
        // A line may arrive in pieces, even split between "\r" and "\n"; whatever follows the last
        // complete line stays in input for the next read.
        while ((end = input.find("\r\n", start)) != std::string::npos)
        {
            const std::string line = input.substr(start, end - start);
            start = end + 2;
            m_machine.Log("Received  ", line);
            if (!Handle(line))
            {
                Flush();
                return;
            }
            // Leaving the loop here lets the replies so far go out before the stall begins; lines
            // not yet handled stay in input.
            if (m_script.stallAfter >= 0 && !m_stalled && m_commands >= m_script.stallAfter)
                break;
        }
        input.erase(0, start);
        Flush();
    }
}

ssize_t IppSimSession::ReceiveLine(char* buffer, size_t size)
{
    // Without this, replies to the previous line would wait for the delay as well.
    Flush();
    std::this_thread::sleep_for(std::chrono::milliseconds(m_script.lineDelayMs));
    // Up to the next line end, or what there is when no line end has come yet.
    const ssize_t seen = recv(m_fd, buffer, size, MSG_PEEK);
    // MSG_PEEK leaves the bytes queued, so the second recv can take just one line. With "00001
    // A()\r\n00002 B()\r\n" waiting, it takes 11 bytes and the second command stays in the socket.
    if (seen <= 0)
        return seen;
    const void* end = memchr(buffer, '\n', static_cast<size_t>(seen));
    const size_t take = end != nullptr ? static_cast<size_t>(static_cast<const char*>(end) - buffer) + 1 : static_cast<size_t>(seen);
    return recv(m_fd, buffer, take, 0);
}

void IppSimSession::Flush()
{
    m_machine.Flush();
}

bool IppSimSession::Handle(const std::string& line)
{
    // A command starts with a five-character tag and a blank. Other lines are ignored without a
    // reply and do not count towards stall or drop.
    if (line.size() < 6 || line[5] != ' ')
        return true;
    ++m_commands;
    // The command is counted before this test, so with "drop 3" two commands are answered and the
    // third ends the session unanswered.
    if (m_script.dropAfter >= 0 && m_commands >= m_script.dropAfter)
        return false;
    const std::string tag = line.substr(0, 5);
    const std::string text = line.substr(6);
    const size_t open = text.find('(');
    const IppSimCommand* command = FindCommand(text.substr(0, open));
    // A found command goes by the table's spelling, so the rules below are looked up under that
    // name; an unknown one keeps what the client wrote.
    const std::string name = command != nullptr ? command->name : text.substr(0, open);
    // The arguments end at the parenthesis that closes the first; without one, at the last.
    size_t close = std::string::npos;
    int depth = 0;
    // Starts on the opening parenthesis, so depth is 1 after the first step. "A(b(c),d)" gives
    // "b(c),d"; in "A(b(c)" depth never returns to 0 and the last parenthesis is used, giving
    // "b(c".
    for (size_t at = open; open != std::string::npos && at < text.size(); ++at)
    {
        depth += text[at] == '(' ? 1 : text[at] == ')' ? -1 : 0;
        if (depth == 0)
        {
            close = at;
            break;
        }
    }
    if (close == std::string::npos)
        close = text.rfind(')');
    const std::string arguments =
        open != std::string::npos && close != std::string::npos && close > open ? text.substr(open + 1, close - open - 1) : "";
    if (m_script.delayMs > 0)
    {
        Flush();
        std::this_thread::sleep_for(std::chrono::milliseconds(m_script.delayMs));
    }
    // An unknown command is refused with the error line alone, as a real server does.
    if (!IsCommand(name))
    {
        m_machine.Out(tag, ErrorLine(3, 507, name, "Illegal command"));
        return true;
    }
    // A refusal comes instead of the "&", and no completion follows.
    auto refusal = m_script.refusals.find(name);
    if (refusal != m_script.refusals.end())
    {
        m_machine.Out(tag, "! " + refusal->second);
        return true;
    }
    m_machine.Out(tag, "&");
    if (std::find(m_script.silent.begin(), m_script.silent.end(), name) != m_script.silent.end())
        return true;
    // Counters advance only for names that have such a rule, and only when the command gets this
    // far. If abortnth and errornth both name the second X, the second is aborted and the third is
    // the second that m_seen counts.
    auto abort = m_script.nthAborts.find(name);
    if (abort != m_script.nthAborts.end() && ++m_aborted[name] == abort->second.first)
    {
        m_machine.Out("E0000", "! " + abort->second.second);
        return true;
    }
    auto nthLine = m_script.nthLines.find(name);
    if (nthLine != m_script.nthLines.end() && ++m_lined[name] == nthLine->second.first)
    {
        // "{TAG}" stands for the tag of the command the line belongs to.
        std::string line = nthLine->second.second;
        // The search resumes behind the inserted tag, so the replaced text is not scanned again.
        for (size_t at = line.find("{TAG}"); at != std::string::npos; at = line.find("{TAG}", at + tag.size()))
            line.replace(at, 5, tag);
        m_machine.OutLine(line);
    }
    // Must be set before RunCommand, so that it is in place when the command runs.
    auto interruption = m_script.errorsAfter.find(name);
    if (interruption != m_script.errorsAfter.end())
        m_machine.InterruptNextScan(interruption->second.first, interruption->second.second);
    auto partial = m_script.partials.find(name);
    if (partial != m_script.partials.end())
    {
        // Appended without tag or line end; returning false then makes Run flush it and stop, so
        // the client is left with an unfinished line.
        m_machine.m_output += partial->second;
        return false;
    }
    auto flood = m_script.floods.find(name);
    if (flood != m_script.floods.end())
    {
        // Also without a line end, but the session goes on and the command gets no completion.
        m_machine.m_output.append(static_cast<size_t>(flood->second), 'x');
        return true;
    }
    auto longLine = m_script.longLines.find(name);
    if (longLine != m_script.longLines.end())
    {
        std::string data = "# X(";
        // The configured length covers the data without its tag. For 10, "# X(" is filled up to 9
        // characters and the closing parenthesis makes 10; anything below 6 is raised to 6, giving
        // "# X(1)".
        data.resize(static_cast<size_t>(std::max(longLine->second, 6L)) - 1, '1');
        m_machine.Out(tag, data + ")");
    }
    else if (name == "Later")
    {
        // A long command (a move, a tool change): its data and completion come that much later.
        constexpr int kLongestLater = 60000;
        Flush();
        std::this_thread::sleep_for(
            std::chrono::milliseconds(std::clamp(std::atoi(arguments.c_str()), 0, kLongestLater)));
        m_machine.Out(tag, "# Later(" + arguments + ")");
    }
    else
        RunCommand(command, m_machine, tag, name, arguments);
    // Scripted errors follow whatever the command itself produced, and both kinds still leave the
    // completion to be sent.
    auto error = m_script.errors.find(name);
    if (error != m_script.errors.end())
        m_machine.Out(tag, "! Error(2, 1000, \"" + name + "\", \"" + error->second + "\")");
    auto rawError = m_script.rawErrors.find(name);
    if (rawError != m_script.rawErrors.end())
        m_machine.Out(tag, "! " + rawError->second);
    auto nthError = m_script.nthErrors.find(name);
    bool complete = true;
    if (nthError != m_script.nthErrors.end() && ++m_seen[name] == nthError->second.first)
    {
        m_machine.Out(tag, "! " + nthError->second.second);
        complete = !m_script.nthErrorsOpen;
    }
    auto nthOpen = m_script.nthOpen.find(name);
    // Withholds the completion of that one occurrence, whereas neverComplete below does so each
    // time.
    if (nthOpen != m_script.nthOpen.end() && ++m_opened[name] == nthOpen->second)
        complete = false;
    for (const std::string& never : m_script.neverComplete)
        complete = complete && never != name;
    if (complete)
        m_machine.Out(tag, "%");
    // Events go out under the tag E0000 after the completion, and also when the completion is
    // withheld.
    auto event = m_script.events.find(name);
    if (event != m_script.events.end())
        m_machine.Out("E0000", event->second);
    if (name == "SimEvent")
        m_machine.Out("E0000", arguments);
    return true;
}

bool IppSimSession::IsCommand(const std::string& name) const
{
    if (name == "SimEvent" || name == "Later" || FindCommand(name) != nullptr)
        return true;
    const Script& s = m_script;
    for (const std::string& never : s.neverComplete)
        if (never == name)
            return true;
    // A rule can make a name known that the command table lacks, so that a script may invent
    // commands. Refusals have to be included because Handle looks them up only after this test.
    return s.errors.count(name) > 0 || s.rawErrors.count(name) > 0 || s.refusals.count(name) > 0 ||
           s.events.count(name) > 0 || s.partials.count(name) > 0 || s.floods.count(name) > 0 ||
           s.longLines.count(name) > 0 || s.nthErrors.count(name) > 0 || s.nthOpen.count(name) > 0 ||
           s.nthAborts.count(name) > 0 || s.errorsAfter.count(name) > 0;
}

} // namespace ippsim
