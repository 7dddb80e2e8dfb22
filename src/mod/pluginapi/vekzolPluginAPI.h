#pragma once
// The contract between the program and a plug-in library: nine plain C entry points, the
// result codes of Command and Response, and who owns the texts. Header-only, so that
// plug-ins include it without linking anything of the program.
//
// Texts passed in belong to the program and are valid during the call. Texts returned belong
// to the plug-in and stay valid until its next call of the same function; a queue with
// nothing in it answers null. Every call comes from the program's one user-interface thread,
// one at a time, but ReportTo: it comes from a thread of its own (one report at a time) while
// the other calls go on, so that writing a large report holds no client up. A plug-in reports
// its state as it was at the call and guards what ReportTo shares with the other calls. The
// program passes a line from its seventh character on (behind the five-digit tag and the
// blank), CR LF included, and only lines whose tag is five digits. After Destroy the program
// asks GetUserMessage(0) until it answers null, and logs the texts: what the plug-in has to
// tell about its own end (a plug-in with nothing to tell answers null); nothing else is called.

#ifdef __cplusplus
extern "C" {
#endif

// Results of Command: the plug-in answered the command itself (its responses go to the
// clients behind "&" and before "%"), or replaced it (one response goes to the server).
// Results of Response: replaced (the responses go to the clients instead), or swallowed.
// Any other result lets the line pass unchanged.
enum vekzolPluginResult
{
    vekzolPLUGIN_PASS = 0,
    vekzolPLUGIN_ANSWERED = 2,
    vekzolPLUGIN_REPLACED = 3,
    vekzolPLUGIN_SWALLOWED = 4,
    // Command only: the plug-in took the line but works on it apart from the program's thread.
    // The program asks ReadyResponse until it answers true, going on with its loop meanwhile,
    // and then offers the same line again, which answers the result. A plug-in offered another
    // line meanwhile forgets the first.
    vekzolPLUGIN_PENDING = 5
};

// What the program tells a plug-in through Error: commands that ended outside the plug-in,
// without the server's completion. A plug-in forgets what it followed for them.
enum vekzolPluginNotice
{
    // The server's own error (under E0000, severity 2 or more) aborted every open command.
    vekzolNOTICE_COMMANDS_ABORTED = -1,
    // The downstream session ended (the server's link was lost, or the last client left):
    // every open command ended, and the clients of the session are gone.
    vekzolNOTICE_SESSION_ENDED = -2,
    // The command the plug-in answered pending last will not be offered again (it was dropped
    // unsent): its result is not to be handed out, and a command offered later, the same text
    // under the same tag included, is a new one.
    vekzolNOTICE_COMMAND_DROPPED = -3,
    // The downstream session ended while the plug-in's run goes on (the operator's): every
    // open command ended, and the server sends nothing more for any command of that session.
    vekzolNOTICE_LINK_ENDED = -4,
    // The server's error of severity 2 or more came under a tag no open command has: the
    // machine stopped in error, as at an E0000, so what the open commands were to do may not
    // have run to its end; the server still ends them itself.
    vekzolNOTICE_MACHINE_STOPPED = -5
};

typedef void (*vekzolInitFN)(void);
typedef void (*vekzolDestroyFN)(void);
typedef int (*vekzolCommandFN)(int tag, const char* text);
typedef int (*vekzolResponseFN)(int tag, const char* text);
typedef const char* (*vekzolGetResponseFN)(int tag);
typedef const char* (*vekzolGetUserMessageFN)(int tag);
// True (one byte) when a report was written into the folder.
typedef bool (*vekzolReportToFN)(const char* folder);
// Asked before a client's command is offered: false when the plug-in cannot take it at once
// (the program offers it again later, and meanwhile goes on reading the server and its clients).
typedef bool (*vekzolReadyResponseFN)(int tag);
// A notice of the program (vekzolPluginNotice).
typedef void (*vekzolErrorFN)(int value);

#ifdef __cplusplus
}
#endif

// Marks an entry point of a plug-in built with hidden visibility.
#define VEKZOL_PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))
