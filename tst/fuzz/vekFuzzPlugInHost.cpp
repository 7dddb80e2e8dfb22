// The I++ proxy's plug-in host between clients and a server, with the scripted pass-through
// plug-in (its rules below: commands it answers with two, one or no data lines, replaces or
// gives another result, server lines it replaces or drops). Each input line is one step:
//   C<text>  a client's command (the next tag) offered to the host
//   N        the command just offered could not be sent to the server
//   D<text>  the server sends a data line for its oldest open command
//   S        the server acknowledges, answers and completes its oldest open command
//   E<text>  the server sends an event
//   R        the downstream session ends
// At the end the server completes every open command. Invariants: every command the
// plug-in answered gets its data lines and "%" exactly once, never before the "%" of the
// command forwarded before it; nothing is held once the server completed everything.

#include "vekFuzzCheck.h"
#include "vekStringArray.h"
#include "vekzolProxyMGR.h"

#include <cstdio>
#include <dlfcn.h>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <map>
#include <string>

namespace
{
const char* const RULES = "command :: Answer2 :: answer :: # X(1)|# X(2) :: first note|second note\n"
                          "command :: Answer1 :: answer :: # Y(1)\n"
                          "command :: Answer0 :: answer\n"
                          "command :: Replace :: replace :: ReplacedCommand()\n"
                          "command :: Empty :: replace\n"
                          "command :: Result :: result :: 7\n"
                          "response :: DropMe :: drop\n"
                          "response :: Swap :: replace :: # swapped|# again :: swap note\n";

// What one command answered by the plug-in must see.
struct Answered
{
    int lastForwarded = 0;   // the command forwarded just before, 0 when none was open
    size_t expectedData = 0; // data lines of its rule
    int data = 0;            // data lines the clients got
    int completions = 0;     // "%" lines the clients got
    bool ended = false;      // the session ended before its answer went out
};

struct Run
{
    vekzolProxyMGR host;
    std::deque<int> open;         // commands forwarded, open at the server, oldest first
    std::map<int, bool> completed; // forwarded commands whose "%" the host has processed
    std::map<int, Answered> answered;
    int nextTag = 1;
    int lastForwarded = 0;
    bool justForwarded = false; // the last step offered a command that went to the server

    // Lines that went to the clients: count the answered commands' lines.
    void Deliver(const vekStringArray& lines)
    {
        for (int i = 0; i < lines.GetCount(); ++i)
        {
            const vekString& line = *lines[i];
            const int tag = vekzolProxyMGR::ParseTag(line);
            auto found = answered.find(tag);
            if (found == answered.end() || line.Length() < 7)
                continue;
            Answered& record = found->second;
            const char kind = line.GetString()[6];
            if (kind == '&')
                continue;
            if (record.lastForwarded != 0)
                FuzzCheck(completed[record.lastForwarded], "an answer goes out after the completion of the command forwarded before it");
            if (kind == '%')
                ++record.completions;
            else
                ++record.data;
        }
    }

    void Command(const std::string& text)
    {
        const int tag = nextTag;
        nextTag = nextTag % 99999 + 1;
        answered.erase(tag);
        completed.erase(tag);
        char line[64];
        std::snprintf(line, sizeof line, "%05d ", tag);
        vekStringArray responses;
        vekStringArray messages;
        const int openBefore = static_cast<int>(open.size());
        const vekzolVerdict result = host.ProcessCommand(vekString((line + text + "\r\n").c_str()), responses, messages);
        if (result == vekzolVerdict::Answered)
        {
            Answered record;
            record.lastForwarded = openBefore > 0 ? lastForwarded : 0;
            // The rules are tried in order: the first that applies decides.
            record.expectedData = text.find("Answer2") != std::string::npos   ? 2
                                  : text.find("Answer1") != std::string::npos ? 1
                                                                               : 0;
            answered[tag] = record;
        }
        else
        {
            open.push_back(tag);
            lastForwarded = tag;
        }
        justForwarded = result != vekzolVerdict::Answered;
        Deliver(responses);
    }

    // Only the command just offered, and only when it went to the server.
    void NotSent()
    {
        if (!justForwarded || open.empty() || open.back() != lastForwarded)
            return;
        justForwarded = false;
        open.pop_back();
        host.OnCommandNotSent();
        completed[lastForwarded] = true;
        // The command forwarded before the next one is the last that did reach the server.
        lastForwarded = open.empty() ? 0 : open.back();
    }

    void Response(const std::string& line)
    {
        vekStringArray responses;
        vekStringArray messages;
        const vekzolVerdict result = host.ProcessResponse(vekString(line.c_str()), responses, messages);
        if (result != vekzolVerdict::Swallowed && responses.GetCount() == 0)
            responses.Add(vekString(line.c_str()));
        Deliver(responses);
    }

    void Data(const std::string& text)
    {
        if (open.empty())
            return;
        char line[64];
        std::snprintf(line, sizeof line, "%05d # ", open.front());
        Response(line + text + "\r\n");
    }

    void Complete()
    {
        if (open.empty())
            return;
        const int tag = open.front();
        open.pop_front();
        char line[64];
        std::snprintf(line, sizeof line, "%05d &\r\n", tag);
        Response(line);
        std::snprintf(line, sizeof line, "%05d # X(%d)\r\n", tag, tag);
        Response(line);
        std::snprintf(line, sizeof line, "%05d %%%s\r\n", tag, tag % 3 == 0 ? " DropMe" : "");
        completed[tag] = true;
        Response(line);
    }

    void EndSession()
    {
        host.ResetSession();
        open.clear();
        for (auto& [tag, record] : answered)
            if (record.completions == 0)
                record.ended = true;
        completed.clear();
        lastForwarded = 0;
    }
};

const std::string& PluginPath()
{
    static const std::string path = [] {
        const std::string rules = FuzzScratchName("plugin-rules.txt");
        std::ofstream(rules) << RULES;
        setenv("VEK_PASSTHROUGH_RULES", rules.c_str(), 1);
        // Kept mapped for the whole run: a fuzzing build's plug-in carries coverage counters
        // the fuzzer goes on clearing after the host unloads it with each input.
        dlopen(VEK_PASSTHROUGH_PLUGIN, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        return std::string(VEK_PASSTHROUGH_PLUGIN);
    }();
    return path;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 8192)
        return 0;
    Run run;
    FuzzCheck(run.host.Load(PluginPath().c_str()), "the scripted plug-in loads");
    const std::string input(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    while (start < input.size())
    {
        size_t stop = input.find('\n', start);
        if (stop == std::string::npos)
            stop = input.size();
        std::string step = input.substr(start, stop - start);
        start = stop + 1;
        if (step.empty() || step.find('\0') != std::string::npos || step.find('\r') != std::string::npos)
            continue;
        const std::string text = step.substr(1);
        if (step[0] != 'N' && step[0] != 'C')
            run.justForwarded = false;
        switch (step[0])
        {
        case 'C':
            run.Command(text);
            break;
        case 'N':
            run.NotSent();
            break;
        case 'D':
            run.Data(text);
            break;
        case 'S':
            run.Complete();
            break;
        case 'E':
            run.Response("E0000 # " + text + "\r\n");
            break;
        case 'R':
            run.EndSession();
            break;
        default:
            break;
        }
    }
    while (!run.open.empty())
        run.Complete();
    FuzzCheck(run.host.GetHeldCount() == 0, "nothing is held once the server completed everything");
    for (const auto& [tag, record] : run.answered)
    {
        if (record.ended)
            continue;
        FuzzCheck(record.completions == 1, "an answered command gets its \"%\" exactly once");
        FuzzCheck(static_cast<size_t>(record.data) == record.expectedData, "an answered command gets its data lines exactly once");
    }
    return 0;
}
