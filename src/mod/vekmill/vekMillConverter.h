#pragma once
// The state and work of the converter plug-in: every command line offered is run through the
// conversion script (key MACHINE of section "Mill" of the program's configuration file) in a
// fresh Perl interpreter, a copy of the script compiled once (vekPerlTemplate); the I++ commands it leaves in the array "l_IppCmds" are queued as
// responses and as user messages, and every server line is queued as a user message.
//
// A line is converted on a thread of the converter's own, so that the program goes on with its
// loop meanwhile: Command starts it and answers pending; once IsReady holds, Command of the same
// line answers its result. Lines are converted one at a time, each after the END blocks of the
// line before. Only that thread runs the script; the queues belong to the caller's thread. A
// line the program drops while it is converted (Forget) is finished, but its result is never
// handed out: the same line offered again is converted anew.
//
// The queues are kept per tag, so that the texts of one command can never be handed out for
// another command in flight. A new command of a tag first forgets whatever its tag still
// held from an earlier command (tags wrap), and a command's texts that nobody took are
// forgotten at the next call once its completion ("%") has come, so the queues never hold
// more than the texts of the commands in flight, however many commands a shift sends.
//
// The script's moves start where the machine goes: once the moves handed out for sending have
// named all three axes, each line gets the end of the last of them in the scalar
// "g_IppPosition" ("X Y Z"); before that it gets none, and the script keeps its own. A line
// dropped unsent moves nothing. When the server aborts every open command, or the session
// ends, the moves not completed did not run to their end: the position goes back to where the
// last line the server completed ended (none before the first line completed). A line the
// server refuses (an error of severity 2 or more under its tag, or one whose severity cannot be
// read) never ran: a completion that follows the error does not count it, and while nothing was
// handed out after it, the next line starts where the refused lines before it started.
//
// A script that keeps its position between starts of the program in a file writes it as each
// line is converted, whether or not the line then runs; it names that file in the scalar
// "l_IppState", and at the end (Release) the file gets where the last line the server
// completed ended, so that the next start's first line starts where the machine stopped.

#include "vekFileName.h"
#include "vekPerlTemplate.h"
#include "vekString.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform
{
class Thread;
}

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
    // when it left none (or could not be parsed or run, or left a reason in "g_IppError": the
    // line is then answered with an error that gives it, and nothing of it is sent). A script that cannot be opened or
    // compiled leaves a user message that says so; one that dies (or exits non-zero) answers
    // the line with an error that gives Perl's message, and a user message names the line.
    // 5 (pending) while the line is converted: offered again once IsReady holds, it answers
    // the result. Another line offered meanwhile waits for the first, whose result is dropped.
    int Command(int tag, const char* text);
    // The line last answered pending will not be offered again: its result, now or once it is
    // converted, is dropped, and the next line offered is converted anew.
    void Forget();
    // Every open command ended without its completion (the server's aborting error), or the
    // machine stopped in error while they were open: the position goes back to the end of the
    // last line completed, and no open line counts as run when its completion comes.
    void CommandsAborted() { RollBack(); }
    // The clients of the lines converted so far are gone: the next line waits for their END
    // blocks at most vekPerlTemplate::kEndWaitSeconds from now (those still running then are
    // abandoned, each in a row with the next line's answer). Every open command ended: the
    // position goes back as CommandsAborted takes it.
    void SessionEnded()
    {
        RollBack();
        m_compiledScript->SessionEnded();
    }
    // Queues the server's line as a user message of its tag; 2. A completion whose command
    // has rows of failed END blocks answers 3 with no replacement text: the rows are then the
    // tag's user messages.
    int Response(int tag, const char* text);
    // The oldest text of the tag's queue, or null; valid until the next call of the same
    // kind. A command text taken goes to the server: its move is where the machine goes.
    const char* GetResponse(int tag);
    const char* GetUserMessage(int tag);

    // Ends the script's runs and lets go of the compiled script (the plug-in's Destroy). A
    // line offered but not yet begun is dropped unconverted. A
    // line being converted and the END blocks still running are waited for, together, at most
    // vekPerlTemplate::kEndWaitSeconds; a script still running then is left to the process's
    // end, its result never used, and the next line starts on a fresh copy of the script.
    // The rows of END blocks that failed and were not yet told (those of lines before one left
    // running included), and one naming a line whose script was left running, wait under tag 0.
    // The script's state file gets the end of the last line completed (KeepCompleted). Then the
    // converter is as a new one (StartAfresh): the library may stay loaded until the plug-in's
    // next Init, which must not start from this life's position.
    void Release();

    // True when no line is being converted: Command answers at once.
    bool IsReady() const;

    // Texts waiting for the tag.
    int GetResponseCount(int tag) const;
    int GetUserMessageCount(int tag) const;

private:
    using Queues = std::map<int, std::deque<vekString>>;

    // Where the machine goes, as far as moves tell: each axis as the last move that named it,
    // in the form the script reads ("%.6f"); empty while no move named it.
    struct Position
    {
        std::string axes[3];
        // "X Y Z" once every axis is known; empty before.
        std::string Text() const;
    };
    // A line handed out for the server and not completed yet: its tag, where it starts and
    // where it ends; whether the server refused it, and whether a completion came after that.
    struct LineInFlight
    {
        int tag = 0;
        Position start;
        Position end;
        bool refused = false;
        bool ended = false;
    };

    // One line's conversion, made on the converter's thread.
    struct Conversion
    {
        int tag = 0;
        std::string line;
        std::string position;   // where the line starts ("X Y Z"); empty when not known
        bool opened = false;    // the script could be opened and compiled
        bool failed = false;    // the run died or exited non-zero
        std::string failure;    // Perl's message of the failure
        std::string refusal;    // why the script did not convert the line ("g_IppError"), if it says
        bool leftArray = false; // the script left at least one element in its array
        std::string stateFile;  // the file the script keeps its position in ("l_IppState"), if any
        std::vector<vekString> commands;
        // Failed END blocks of earlier lines, told with this line's answer.
        std::vector<vekPerlTemplate::EndFailure> endFailures;
    };

    vekFileName m_script;
    Queues m_responses;
    Queues m_userMessages;
    // Rows of failed END blocks, kept under the tag of the command converted after them until
    // that command is answered by the plug-in or completed by the server.
    Queues m_endRows;
    vekString m_lastResponse;
    vekString m_lastUserMessage;
    int m_completedTag = -1; // the tag whose completion came last: forgotten at the next call
    Position m_position;     // where the last move handed out ends: the next line starts there
    Position m_completed;    // where the last line the server completed ends
    // The file the script named for its position between starts (its scalar "l_IppState"):
    // at the end it gets m_completed, since the script wrote it as each line was converted.
    std::string m_stateFile;
    // Lines handed out for the server, oldest first, while it has not completed them; at most
    // kTagCount (older ones then count as completed).
    std::deque<LineInFlight> m_inFlight;
    // The tag of the line answered last when it was replaced by commands for the server and
    // has no entry in m_inFlight yet, else -1: the first of its texts taken makes one, so every
    // completion of the server's has its line, however the clients reuse their tags.
    int m_entryDueTag = -1;
    static constexpr size_t kTagCount = 100000;

    // What the converter's thread shares with the caller: the one line it works on, and
    // whether it converts. Kept by the thread too, so that a thread left running at the end
    // (Release) never reaches into this object.
    struct Shared
    {
        std::mutex mutex;
        std::condition_variable wake;
        bool hasJob = false;
        bool converting = false;
        bool forgotten = false; // the line being converted was dropped: its result is not kept
        bool running = false;   // the line's script runs (past NewRun, which set up the helper)
        std::atomic<bool> ending = false;
        std::atomic<long> worker = 0; // the system's id of the converter's thread, once it runs
        Conversion job;
        // Failed END blocks the conversions took from the script and no answered line told yet:
        // a line dropped or left running at the stop must not take them along.
        std::vector<vekPerlTemplate::EndFailure> endFailures;
        std::string script; // the script the line is converted with
    };
    std::shared_ptr<Shared> m_shared;
    std::unique_ptr<vekPerlTemplate> m_compiledScript;
    // Started through the platform's starter, which has this plug-in's texts take their lock
    // while it runs: the caller's thread uses them meanwhile.
    std::unique_ptr<platform::Thread> m_thread;

    // A fresh compiled script and shared state (at the start, and after a Release).
    void Renew();
    // The converter's thread: converts the lines of `shared` with `compiled` until it ends.
    static void Work(const std::shared_ptr<Shared>& shared, vekPerlTemplate* compiled);
    // Converts the line on the converter's thread; the failed END blocks it finds go to
    // `shared` before the line's script runs.
    static Conversion Convert(vekPerlTemplate& compiled, Shared& shared, int tag, const std::string& line,
                              const std::string& position);
    // The conversion's result into the queues of its tag, as Command answers it.
    int Apply(const Conversion& done);
    // Apply without the rows of failed END blocks.
    int Answer(const Conversion& done);

    // A line nothing was sent for: the script failed on it (`failed`, `why` Perl's message) or did
    // not convert it (it left the reason in "g_IppError"). A user message names the line and the
    // reason, and the line is answered with an error that gives it.
    void ReportNotSent(int tag, const char* line, const std::string& why, bool failed);
    // END blocks of earlier lines that failed (they run once their line was answered): a row
    // for the tag's command for each, naming the command and the line they belong to and Perl's
    // message.
    void ReportEndFailures(int tag, const std::vector<vekPerlTemplate::EndFailure>& failures);
    // Forgets all that the plug-in's life learnt: the machine's position (unknown until moves
    // name it again), the lines in flight, the state file and every queue but the user messages
    // of tag 0, which the program reads after the plug-in's Destroy.
    void StartAfresh();
    // Forgets what the command completed last still holds.
    void ForgetCompleted();
    // The moves not completed did not run to their end: the position is the last completed.
    void RollBack();
    // The end of the last line completed into the script's state file ("X Y Z"), when both are
    // known; a file that cannot be written leaves a user message under tag 0.
    void KeepCompleted();
    // The server's error line under the tag: an error that stops its command refuses the oldest
    // line of the tag that is neither refused nor ended yet.
    void Refused(int tag, const char* text);
    // Whether an error line stops its command: severity 2 or more, or a severity not readable.
    static bool IsStoppingError(const char* text);
    // The axes a GoTo command text names ("GoTo(X(1), Y(2), Z(3))") into the position; false,
    // nothing changed, for another command or an axis that is no number.
    static bool TrackMove(const char* command, Position& position);

    static const char* Take(Queues& queues, int tag, vekString& last);
    static int CountOf(const Queues& queues, int tag);
};
