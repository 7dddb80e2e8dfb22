#pragma once
// The state and work of the converter plug-in: every command line offered is run through the
// conversion script (key MACHINE of section "Mill" of the program's configuration file) in a
// fresh Perl interpreter, a copy of the script compiled once (vekPerlTemplate); the I++ commands it leaves in the array "l_IppCmds" are queued as
// responses and as user messages, and every server line is queued as a user message.
//
// The queues are kept per tag, so that the texts of one command can never be handed out for
// another command in flight. A new command of a tag first forgets whatever its tag still
// held from an earlier command (tags wrap), and a command's texts that nobody took are
// forgotten at the next call once its completion ("%") has come, so the queues never hold
// more than the texts of the commands in flight, however many commands a shift sends.

#include "vekFileName.h"
#include "vekPerlTemplate.h"
#include "vekString.h"

#include <deque>
#include <map>
#include <string>

class vekMillConverter
{
public:
    vekMillConverter();
    vekMillConverter(const vekMillConverter&) = delete;
    vekMillConverter& operator=(const vekMillConverter&) = delete;
    ~vekMillConverter();

    // The script from the configuration file named after the edition of the program that
    // loaded the plug-in, in that program's folder; used as it stands.
    void ReadSettings();
    void SetScript(const vekFileName& script) { m_script = script; }
    const vekFileName& GetScript() const { return m_script; }

    // 3 when at least one command was queued, 0 when the script left only blank texts, 2
    // when it left none (or could not be parsed or run). A script that cannot be opened or
    // compiled leaves a user message that says so; one that dies (or exits non-zero) answers
    // the line with an error that gives Perl's message, and a user message names the line.
    int Command(int tag, const char* text);
    // Queues the server's line as a user message of its tag; 2.
    int Response(int tag, const char* text);
    // The oldest text of the tag's queue, or null; valid until the next call of the same
    // kind.
    const char* GetResponse(int tag);
    const char* GetUserMessage(int tag);

    // Ends the script's runs and lets go of the compiled script (the plug-in's Destroy).
    void Release() { m_compiledScript.Release(); }

    // True when Command would not wait for the END blocks of earlier lines.
    bool IsReady() const { return m_compiledScript.IsReady(); }

    // Texts waiting for the tag.
    int GetResponseCount(int tag) const;
    int GetUserMessageCount(int tag) const;

private:
    using Queues = std::map<int, std::deque<vekString>>;

    vekFileName m_script;
    vekPerlTemplate m_compiledScript;
    Queues m_responses;
    Queues m_userMessages;
    vekString m_lastResponse;
    vekString m_lastUserMessage;
    int m_completedTag = -1;   // the tag whose completion came last: forgotten at the next call

    // A script that failed on the line: a user message names the line and Perl's message, and
    // the line is answered with an error that gives the message.
    void ReportFailure(int tag, const char* line, const std::string& failure);
    // END blocks of earlier lines that failed (they run once their line was answered): a user
    // message of the tag for each, naming the line and Perl's message.
    void ReportEndFailures(int tag);
    // Forgets what the command completed last still holds.
    void ForgetCompleted();

    static const char* Take(Queues& queues, int tag, vekString& last);
    static int CountOf(const Queues& queues, int tag);
};
