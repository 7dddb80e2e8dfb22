#pragma once
// The plug-in host of the I++ proxy: offers every tagged line to the loaded plug-in and turns
// its results into the lines the proxy sends and the messages it logs. A command that the
// plug-in answers while an earlier forwarded command is still open at the server is held:
// its "&" goes out at once, its data, completion and messages only after the server's
// completion of the command forwarded before it, so the clients see answers in order. A held
// answer dropped (the session ends, the plug-in is ended) still has its messages logged, so
// a line the plug-in failed on or did not convert is named in the log all the same. The
// plug-in is asked for a held answer's lines when it is released, so an answer that waits
// on the commands before it (an End of a run) is the one they led to.
//
// An error line of severity 2 or more ends its command as a completion does (such an error
// aborts the command, and a server need not complete it), releasing what was held behind it;
// a completion that still follows ends nothing more. Such an error under the event tag E0000
// aborts every command: nothing stays open, every held answer goes out behind it, and the
// plug-in is told (its Error, vekzolNOTICE_COMMANDS_ABORTED), since that line never
// reaches it. What the server still sends for an aborted command ends nothing more and never
// reaches the client: its lines under its tag up to its completion, or, once a new command
// went out under the tag, up to that command's acknowledgement. The plug-in is shown them only
// while no new command went out under the tag (so it follows its own aborted commands),
// never as lines of the new command.
//
// The open count and the held answers belong to one downstream session: ResetSession
// forgets them when the link closes and tells the plug-in (vekzolNOTICE_SESSION_ENDED, or,
// where the run in the plug-in outlives the session, vekzolNOTICE_LINK_ENDED), and
// a command that could not be sent is not counted and holds nothing.
//
// A command the plug-in replaces by several commands sends them all, in order: the first
// under the client's tag, each further one under a tag of the proxy's own (counting down
// from 99999, skipping tags in use, its own and those the clients have open), so that every
// answer can be told apart. The server's
// lines of such a group go back to the clients under the client's tag: the first
// acknowledgement, every data and error line, and one completion once every command of the
// group has completed. A group goes to the server a window at a time: the first
// REPLACEMENT_WINDOW commands at once, each further one as one before it completes
// (TakeServerLines). When the machine refuses one of them with an error of severity 2 or
// more, those not yet sent are dropped and the log says which.
//
// An error of severity 2 or more (or one whose severity cannot be read) under a tag no open
// command has (one completed long ago, one never used) is the machine's own, as an E0000 is:
// it stopped in error. Every replaced line's commands not yet sent are dropped (the log says
// which) and the plug-in is told (vekzolNOTICE_MACHINE_STOPPED), but the commands already at
// the server stay open until the server ends them, so each client still gets its line's
// completion; the error line itself goes to the clients as the server sent it.

#include "vekError.h"
#include "vekString.h"
#include "vekStringArray.h"
#include "vekzolVerdict.h"

#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>

class vekzolProxyIF;

class vekzolProxyMGR
{
public:
    vekzolProxyMGR();
    vekzolProxyMGR(const vekzolProxyMGR&) = delete;
    vekzolProxyMGR& operator=(const vekzolProxyMGR&) = delete;

    // A line from a client. Answers the plug-in's verdict: answered (send `responses` to the
    // clients), replaced (send every one of `responses` to the server, in order), anything
    // else forward the line unchanged. Messages are appended for the log. A line Prepare
    // offered takes the verdict it found; a plug-in that still works on a line is waited for
    // here (Prepare first where the caller must not wait).
    virtual vekzolVerdict ProcessCommand(const vekString& line, vekStringArray& responses, vekStringArray& messages);
    // A line from the server. Answers swallowed when the line is to be dropped; otherwise `responses`
    // go to the clients when there are any, else the line itself (a line of a group always
    // comes back in `responses`, under the client's tag). Lines released by a
    // dropped completion are in `responses` all the same and go out at once.
    virtual vekzolVerdict ProcessResponse(const vekString& line, vekStringArray& responses, vekStringArray& messages);
    // The plug-in's diagnostic report into the folder; on success "E0000 " and the plug-in's
    // message are appended to `messages`; on failure an error with code -1 and the plug-in's
    // text as its hint.
    virtual vekError ReportTo(const char* folder, vekStringArray& messages);
    // ReportTo in its two steps. WriteReport calls nothing of the plug-in but its ReportTo, so
    // it may run on a thread of its own while the loop goes on (the plug-in stays loaded
    // until it returns); TakeReportOutcome, on the loop, tells its outcome as ReportTo does.
    bool WriteReport(const char* folder);
    vekError TakeReportOutcome(bool written, vekStringArray& messages);
    // Destroy of the plug-in, then the library is unloaded; held answers are deleted.
    virtual ~vekzolProxyMGR();
    // Destroy of the plug-in before this manager ends; the messages of held answers that will
    // not go out, then the user messages it still holds under tag 0 (the rows of what ended
    // with Destroy), are appended to `messages`.
    void EndPlugIn(vekStringArray& messages);

    // Loads the library, binds its entry points and calls Init. False, with the reason in
    // GetLoadError, when nothing could be loaded or an entry point is missing; every line then
    // passes unchanged.
    bool Load(const char* path);
    bool IsLoaded() const { return m_plugin != nullptr; }
    // Whether the plug-in takes a command of the tag now without waiting (see vekzolProxyIF).
    bool IsReady(int tag);
    // Offers the line to the plug-in ahead of ProcessCommand: false while the plug-in still
    // works on it apart from the program's thread (offer it again once IsReady holds); true
    // once ProcessCommand of the line answers at once. Waits at most a moment and a half of a
    // millisecond for a plug-in that works on the line.
    bool Prepare(const vekString& line);
    // The line Prepare offered will not be processed (it was dropped): a plug-in still working
    // on it is told (vekzolNOTICE_COMMAND_DROPPED), so that the same line offered later is
    // worked on anew.
    void ForgetPrepared();
    const vekString& GetLoadError() const { return m_loadError; }

    // The downstream session ended: nothing is open any more, held answers are dropped (their
    // messages go to `messages`) and
    // the plug-in is told: that the session ended (its run ends with its clients), or, when
    // the run is the operator's (runOutlives), only that every open command was aborted. The
    // commands of replaced lines not sent yet go with it: `messages` names them, as `why`.
    void ResetSession(bool runOutlives, const char* why, vekStringArray& messages);
    void ResetSession(bool runOutlives = false);
    // The command just offered to ProcessCommand could not be sent to the server: it is
    // not counted, and the tags of its replacement commands are free again.
    void OnCommandNotSent();

    // The commands of replaced lines that completions released since the last call, for the
    // server, in order; false when there are none.
    bool TakeServerLines(vekStringArray& lines);
    // How many commands of one replaced line are at the server at once.
    static constexpr int REPLACEMENT_WINDOW = 64;

    int GetOpenCount() const { return m_openCount; }
    int GetHeldCount() const { return static_cast<int>(m_held.size()); }
    // True while the plug-in's own answer to the command of the tag (nothing of it went to the
    // server) waits behind the commands forwarded before it.
    bool IsAnswerHeld(int tag) const;
    // True while a replaced line has commands not sent yet: a later command sent now would
    // reach the server before them.
    bool HasUnsentCommands() const;
    // Tags of replacement commands the server has not completed yet.
    int GetRoutedCount() const { return static_cast<int>(m_routes.size()); }

    // The client's tag whose command a server line under `tag` answers: that of the replaced
    // line while a further command of it is out under the tag, else the tag itself.
    int ClientTagOf(int tag) const;
    // True while a further command of a replaced line is out under the tag.
    bool IsOwnTagInUse(int tag) const { return m_routes.count(tag) != 0 || IsAbortedOwnTagHeld(tag); }
    // How long after the stop a tag stays refused whose aborted command the server has neither
    // acknowledged nor ended: a server silent that long about it never will answer it.
    static constexpr int ABORTED_TAG_HELD_SECONDS = 10;
    // True while an E0000 aborted the tag's command before the server acknowledged it and the
    // server has neither acknowledged nor ended it since, for at most ABORTED_TAG_HELD_SECONDS:
    // the acknowledgement of a new command under the tag could not be told from the aborted one's.
    bool IsAbortedTagUnanswered(int tag) const;
    // Tells whether a client has a command open under a tag: such a tag is never taken for
    // a further command of the proxy's own.
    void SetClientTagCheck(std::function<bool(int tag)> check) { m_clientTagInUse = std::move(check); }

    // The number in the first five characters when they are all digits; otherwise -1.
    static int ParseTag(const vekString& line);
    static int ParseTag(const char* text, size_t length);
    // The number of a server line's tag read as every reader of the server's lines reads it
    // (blanks or tabs before the tag allowed); -1 when it is no number.
    static int ParseServerTag(const vekString& line);
    // An error line of severity 2 or more, or one whose severity cannot be read: it aborts
    // the command of its tag, whether or not the server sends a completion after it.
    static bool IsEndingError(const vekString& line);
    // The server's own error (under the event tag E0000, or under no I++ tag) of severity 2 or
    // more: it aborts every command.
    static bool IsAbortingError(const vekString& line);

private:
    // An answer of the plug-in waiting for the server's completion of `tag`.
    struct HeldAnswer
    {
        int tag = 0;        // the forwarded command it waits for
        int answerTag = 0;  // the answered command
    };

    // The commands that stand for one client command while the server works on them.
    struct Group
    {
        int pending = 0;            // commands sent and not yet completed
        bool acknowledged = false;  // the client has its "&"
        std::deque<vekString> waiting; // texts not sent yet, in order
    };

    std::unique_ptr<vekzolProxyIF> m_plugin;
    int m_openCount = 0;
    int m_lastForwardedTag = 0;
    int m_previousForwardedTag = 0; // the one forwarded before it, for a command not sent
    std::deque<HeldAnswer> m_held;
    std::map<int, int> m_routes;    // tag on the wire -> the client's tag
    std::map<int, Group> m_groups;  // by the client's tag
    vekStringArray m_toServer;      // released commands of groups, for TakeServerLines
    int m_nextOwnTag = 99999;
    int m_lastGroupTag = -1;        // the group ProcessCommand made last, -1 for none
    std::set<int> m_endedByError;   // tags whose command an error aborted before any completion
    std::set<int> m_openTags;       // tags of forwarded commands the server has not ended
    std::set<int> m_acknowledgedTags; // open tags whose command the server acknowledged
    struct AbortedTag
    {
        bool followed = false;                    // a new command went out under it
        bool acknowledged = false;                // the server acknowledged the aborted command
        std::chrono::steady_clock::time_point at; // when the E0000 aborted it
    };
    std::map<int, AbortedTag> m_abortedTags; // tags an E0000 aborted
    // The proxy's own tags an E0000 aborted (a replaced line's commands already at the server):
    // what the server still sends under them is swallowed until it completes them, for
    // ABORTED_TAG_HELD_SECONDS at most, and no command goes out under them meanwhile.
    std::map<int, std::chrono::steady_clock::time_point> m_abortedOwnTags;
    bool IsAbortedOwnTagHeld(int tag) const;
    vekString m_loadError;
    std::function<bool(int)> m_clientTagInUse;
    // What the plug-in decided about the line Prepare offered last.
    bool m_prepared = false;
    bool m_offered = false; // the plug-in answered the line pending and its verdict is not taken
    vekString m_preparedLine;
    vekzolVerdict m_preparedVerdict = vekzolVerdict::Pass;

    // The plug-in's verdict on the line: the one Prepare found, or the plug-in's Command,
    // waited for while it works on the line.
    vekzolVerdict Convert(int tag, const vekString& line);

    // A tag for a further replacement command that no group uses; -1 when all are taken.
    int TakeOwnTag();
    void ForgetGroup(int clientTag);
    // What is read once of a server line, its tag found after any blanks: its status character
    // ('\0' when it has none) and where its text, from that character on, starts.
    struct ServerLine
    {
        char kind = '\0';
        int text = 0;
    };
    // A server line of a group, under the client's tag; false when the line goes no further
    // (a further acknowledgement, or the completion of a command before the group's last).
    bool RouteToClient(vekString& line, int& tag, ServerLine& read, vekStringArray& messages);
    // Sends the group's waiting commands while fewer than REPLACEMENT_WINDOW are at the server;
    // `lines` gets them. When no tag is free for one, the rest are dropped.
    void SendWaiting(int clientTag, Group& group, vekStringArray& lines, vekStringArray& messages);
    // Drops what the group has not sent and says so in `messages`.
    void DropWaiting(int clientTag, Group& group, const char* why, vekStringArray& messages);
    // The messages of the held answers, which are about to be dropped, into `messages`.
    void TakeHeldMessages(vekStringArray& messages);
    // Every command ended by an aborting error: what was held goes out behind the line.
    void AbortAll(const vekString& line, vekStringArray& responses, vekStringArray& messages);
    // The plug-in's lines, completion and messages of a held answer.
    void Release(const HeldAnswer& held, vekStringArray& responses, vekStringArray& messages);
    // Whether the line is one the server still sends for a command an E0000 aborted.
    bool IsLateLine(int tag, char kind);
    // Whether a command is open under the tag, or was until lately (the server may still send
    // for it): forwarded and not ended, of a group, ended by an error and not completed,
    // aborted by an E0000, or open for a client.
    bool IsTagKnown(int tag) const;
    // The machine stopped in error under a tag no open command has: what the groups have not
    // sent is dropped, named in `messages`, and the plug-in is told.
    void StopGroups(vekStringArray& messages);
    // The plug-in's part of ProcessResponse for a line of the client's tag.
    // A stray line (an error under a tag no open command has) ends no command.
    vekzolVerdict Respond(const vekString& line, int tag, const ServerLine& read, bool stray, vekStringArray& responses,
                          vekStringArray& messages);
};
