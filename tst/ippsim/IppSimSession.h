#pragma once
// One client served from connect to leaving: reads its lines, answers each through the
// command table on a simulated machine of its own, and applies the rules that make the
// server misbehave (delays, stalls, drops, errors, refusals, events, partial lines, floods).

#include "IppSimMachine.h"
#include "IppSimRules.h"

#include <cstdio>
#include <map>
#include <string>
#include <sys/types.h>

namespace ippsim {

class IppSimSession
{
public:
    // Serves the connected socket fd; record (may be null) gets the bytes received, log (may
    // be null) the session in the replay format.
    IppSimSession(int fd, const Script& script, FILE* record, FILE* log);

    // Serves the client until it leaves or is dropped.
    void Run();

private:
    int m_fd;
    const Script& m_script;
    FILE* m_record;
    long m_commands = 0;
    bool m_stalled = false;
    std::map<std::string, long> m_seen; // by command name: how often each came (errornth)
    std::map<std::string, long> m_aborted; // the same for abortnth
    std::map<std::string, long> m_lined;   // the same for linenth
    std::map<std::string, long> m_opened;  // the same for opennth
    IppSimMachine m_machine;

    // Answers one line; false when the client is to be dropped.
    bool Handle(const std::string& line);
    // Whether this server runs the command: one of the table, SimEvent, or one a rule names.
    bool IsCommand(const std::string& name) const;
    // Sends what the machine has written.
    void Flush();
    // The slow link: after the line delay, the next line with its end (or what has come of
    // it); recv's answer.
    ssize_t ReceiveLine(char* buffer, size_t size);
};

} // namespace ippsim
