#pragma once
// One embedded Perl 5 interpreter: its command line (include folders, script, script
// arguments), parsing and running the script, and the scalars, arrays and hashes of the
// script's main package, read and written as byte texts (any bytes, zero bytes too).
//
// Parsing, running and ending a script leave the program's working folder and umask as they
// were: a script's chdir or umask holds until its parse, run or end returns, and an alarm it
// left pending is cancelled then. A script's fork is refused (it dies with the reason): a child
// would be a copy of the whole program. A child made otherwise (an open of "-|") ends with
// _exit as soon as it returns into the program.
//
// Variable operations answer small codes: 0 success, 1 the scalar, element or key does not
// exist, 2 the array does not exist, 3 the hash does not exist, 4 storing an array element
// failed, 5 creating or storing a hash entry failed. Look-up never creates a variable: a variable
// exists once the parsed script mentions it. Every operation first makes this interpreter the
// current one, so several objects may live at the same time. A script that dies inside a
// variable operation (a tied variable, a read-only value) makes the operation fail; it never
// ends the process.

#include "vekStringArray.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

struct interpreter;

// The script variable interface: variables of the main package that the machine links and the
// users' scripts exchange. A script that is to receive a value must mention the variable.
inline constexpr char vekPERL_ERROR[] = "g_Error";       // script: text heading the failure display
inline constexpr char vekPERL_STATE[] = "g_State";       // serial link: record code, IDLE_CODE when idle
inline constexpr char vekPERL_DATA[] = "g_Data";         // serial link: the received record
inline constexpr char vekPERL_PARAM[] = "g_Param";       // serial link: key PerlParam, at connection
inline constexpr char vekPERL_PLUGIN[] = "g_Plugin";     // serial link: key PerlPlugin, at connection
inline constexpr char vekPERL_MESSAGES[] = "g_Mess";     // script: log rows split by "|", columns by ";"
inline constexpr char vekPERL_OUT[] = "g_Out";           // export and import scripts: the text to log
inline constexpr char vekPERL_IPP_TAGS[] = "g_IppTags";  // machine script: I++ command numbers (array)
inline constexpr char vekPERL_IPP_ARGS[] = "g_IppArgs";  // machine script: their argument texts (array)
inline constexpr char vekPERL_IPP_POSITION[] = "g_IppPosition"; // machine script: "X Y Z" where the line starts
inline constexpr char vekPERL_IPP_ERROR[] = "g_IppError";       // machine script: why the line was not converted
inline constexpr char vekPERL_IPP_STATE[] = "l_IppState";       // machine script: the file it keeps its position in

class vekPerl
{
public:
    // Options and arguments together: the command line holds at most 100 entries with the
    // program name and the closing null entry.
    static constexpr int kMaxCommandLineEntries = 97;
    // The answer of Run when no script was parsed successfully: nothing ran.
    static constexpr int kNotParsed = 255;
    // The answer of Run when an alarm went off in a script without a handler of its own: the
    // run is a failure, as the alarm would have ended a separate Perl program.
    static constexpr int kAlarmed = 142;
    // The answer of Run in a copy whose making failed (a CLONE method of the script died or
    // exited meanwhile): nothing ran; GetFailure tells which method and why.
    static constexpr int kNotCopied = 254;
    // The answer of Run when the program's stop signal (SIGTERM, SIGINT, SIGHUP) came while the
    // script ran: the run died between two of its ops, whatever the script was doing.
    static constexpr int kStopped = 253;

    vekPerl();
    virtual ~vekPerl();
    vekPerl(const vekPerl&) = delete;
    vekPerl& operator=(const vekPerl&) = delete;

    // Appends the options "-I" and the folder; false (nothing added, the error manager told)
    // when options and arguments would exceed kMaxCommandLineEntries.
    bool AddInclude(const char* folder);
    // Appends one script argument; false as AddInclude.
    bool AddArgument(const char* text);
    const vekStringArray& GetOptions() const { return m_options; }
    const vekStringArray& GetArguments() const { return m_arguments; }

    // Parses the script with the options before it and the arguments after it, with the dynamic
    // loader available to the script; the library's result, 0 success. Parsing again starts a
    // fresh interpreter. A script without a name gives kNotParsed; kStopped when the program's stop
    // signal ended its BEGIN blocks or use lines (GetFailure says where the script was).
    int Parse(const char* scriptFile);
    // Runs the parsed script; the library's result, 0 success (a script's die gives non-zero);
    // kNotParsed without a successfully parsed script; kAlarmed when an alarm went off that no
    // handler of the script's own took.
    // kNotCopied in a copy whose CLONE methods failed; kStopped when the program's stop signal
    // ended it (GetFailure says where the script was).
    // The script may be run again: its package variables keep their values.
    int Run();
    // Why the last Run failed: the message of the die no eval caught (without its line end),
    // or the exit status; empty after a run that succeeded.
    const std::string& GetFailure() const { return m_failure; }
    // A new interpreter that is a copy of this one as its parse left it: the compiled script and
    // what its compile-time work (use lines, BEGIN blocks) made, with `arguments` as the script's
    // arguments (@ARGV). Run it like a parsed one. Null when no script was parsed successfully.
    // This interpreter must not have run (a copy would carry what the run left) and must
    // outlive the copy.
    std::unique_ptr<vekPerl> Clone(const vekStringArray& arguments);
    // An interpreter apart from any object, so that it can be copied or ended on another
    // thread: nothing of the program's own (texts, arrays) is touched there.
    struct Bare
    {
        struct interpreter* interpreter = nullptr;
        void* locale = nullptr;
        bool ran = false;
        // Why the copy is not to be run: a CLONE method of the script died or exited as it was
        // made; empty for a sound copy.
        std::string failure;
    };
    // A copy as Clone makes it, without its object and arguments; empty when no script was
    // parsed. A CLONE method of the script that dies or exits meanwhile ends neither the
    // process nor the copy: the copy tells it (failure), and its Run answers kNotCopied.
    // Nothing else may use this interpreter meanwhile.
    Bare CopyBare();
    // The object of a bare copy that CopyBare made of this interpreter, as Clone answers it.
    std::unique_ptr<vekPerl> AdoptCopy(Bare copy, const vekStringArray& arguments);
    // True once a CLONE_SKIP method's exit got past every guard as a copy was made: the compiled
    // script's own state was unwound, and it is to be compiled again before its next copy.
    bool IsSpoiled() const { return m_spoiled.load(); }
    // Hands over the interpreter and leaves this object without one.
    Bare Detach();
    // True when the script ran here and its END blocks wait for the interpreter's end (the
    // script's own or those of modules it loaded).
    bool HasEndBlocks();
    // Runs the END blocks of a bare interpreter that ran, as its end would have; its end then
    // runs them no more. Answers why they failed (the message of the die no eval caught, or the
    // exit status), empty when they did not.
    static std::string RunEndBlocks(Bare& bare);
    // Ends a bare interpreter as the object's end would have. An exit in a DESTROY method of the
    // script's objects meanwhile ends that method only, never the process. Answers what such an
    // exit did ("the script's DESTROY method ended the script with exit status <n>"), empty when
    // none came. An exit that still ends the end (outside any eval) leaves the interpreter half ended: it is never freed, and the answer says so.
    static std::string EndBare(Bare bare);
    // Where the wait of EndBareWithin starts: at once, or at the program's stop signal (until
    // then it waits as long as the END blocks run, as an interpreter's end on the caller's thread
    // would).
    enum class EndWait
    {
        FromNow,
        FromStop
    };
    // Ends a bare interpreter, END blocks included, on a thread of its own, waiting for it at
    // most `seconds` from `from`: false when its END blocks still ran then (they are left to run
    // while the process lasts; the interpreter is never freed). When they ended within the wait,
    // `endFailure` (unless null) receives why they failed, as RunEndBlocks answers it.
    static bool EndBareWithin(Bare bare, int seconds, EndWait from = EndWait::FromNow,
                              std::string* endFailure = nullptr);
    // Watches the calling thread, one that runs a script's END blocks or ends its copies and may
    // be left running at a stop: once `leftRunning` is set, each child it forks ends at once (a
    // command started then would outlive the program). Null ends the watch.
    static void EndChildrenOnceLeft(std::shared_ptr<const std::atomic<bool>> leftRunning);
    // Sets the script's arguments (@ARGV) of a parsed interpreter that has not run; false when
    // there is none or it ran (nothing changed), or the arguments could not be stored (the
    // interpreter is then no longer runnable).
    bool SetArguments(const vekStringArray& arguments);

    int GetScalar(const char* name, vekString& value);
    int SetScalar(const char* name, const vekString& value);
    int ScalarExists(const char* name);
    int GetArrayElement(const char* name, int index, vekString& value);
    // An existing element is set in place; a new one is stored (the array grows to the index).
    // A negative index gives 4.
    int SetArrayElement(const char* name, int index, const vekString& value);
    // Highest index plus one; -1 when the array does not exist.
    int GetArrayCount(const char* name);
    int ArrayExists(const char* name);
    // Empties the array and frees its storage.
    int ClearArray(const char* name);
    int GetHashValue(const char* name, const vekString& key, vekString& value);
    int SetHashValue(const char* name, const vekString& key, const vekString& value);
    int HashExists(const char* name);
    // Appends every key in the hash's own order.
    int GetHashKeys(const char* name, vekStringArray& keys);
    // A missing key is no error.
    int DeleteHashKey(const char* name, const vekString& key);
    int ClearHash(const char* name);

private:
    struct interpreter* m_interpreter = nullptr;
    vekStringArray m_options;
    vekStringArray m_arguments;
    // The command line of the last parse; the interpreter keeps pointers into it.
    std::vector<std::string> m_commandLine;
    std::vector<char*> m_argv;
    bool m_parseTried = false;
    bool m_parsed = false;
    // Whether the script ran here: one that was only parsed ends as "perl -c" leaves it,
    // without running its END blocks.
    bool m_ran = false;
    std::string m_failure;
    // Set in a copy whose making failed: Run answers kNotCopied with it.
    std::string m_copyFailure;
    // Set by CopyBare on a helper thread, read by the owner.
    std::atomic<bool> m_spoiled{false};
    // The thread locale the interpreter left in force when it last returned; null: the
    // process's (vekPerl.cpp).
    void* m_perlLocale = nullptr;

    struct Uncreated
    {
    };
    explicit vekPerl(Uncreated);

    void Create();
    void Destroy();
    bool HasRoomFor(int entries) const;
};
