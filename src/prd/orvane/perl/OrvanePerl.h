#pragma once
// The script runner of the machine interfaces: a Perl interpreter for one script of the
// installation's scripts folder ("common/scripts/<name>"), with the standard include folders,
// parsed once and run any number of times. A failed run is logged through the owner and shown in
// a "Fatal Perl Error" text display.
//
// The owner is told each failure line (its machine interface logs it as an error line). The
// text display is a process-wide hook that the application framework replaces with its dialog;
// until then, and offscreen, the title and text go to standard error.

#include "vekDataPath.h"
#include "vekPerl.h"

#include <functional>

class OrvanePerl : public vekPerl
{
public:
    // Receives each error line of a failed run.
    using ErrorLog = std::function<void(const vekString& line)>;
    // Shows a text to the user and returns when the user closed it.
    using TextDisplay = void (*)(const vekString& title, const vekString& text);

    // The script path is resolved in the installation layout; the include folders are
    // "modules/perl" beside the executable (when that folder exists) and the scripts folder.
    OrvanePerl(const char* scriptName, ErrorLog owner);
    ~OrvanePerl() override;

    // True when the script path names a regular file.
    bool ScriptExists() const;
    const vekString& GetScriptPath() const { return m_script; }
    // Parses the script when it was not parsed yet, then runs it; 0 success. A missing script
    // logs "Operation failed (<path>) missing" and answers 1. A failed parse or run logs
    // "Operation failed (<path>)" and shows the error text ("Perl Parse failed", or the script's
    // g_Error), the script path and both argument lists in the "Fatal Perl Error" display. A run
    // the program's stop signal ended (kStopped) logs "Operation failed (<path>): <why>" only. A
    // run an alarm failed that no handler of the script's took (kAlarmed), which leaves no die
    // message of Perl's, logs "Operation failed (<path>): <why>" and shows why in the display too.
    int RunScript();
    // Ends the script now: its END blocks and the DESTROY methods of its objects run, waited for
    // as the runner's end waits for them. False when its END blocks failed as a run fails (a die
    // no eval caught, an exit with a status other than 0, an alarm no handler took), logged as
    // "Operation failed (<path>): its END blocks failed: <why>". END blocks a stop left running are
    // logged as at the runner's end and answer true: what ran has been told.
    bool EndScript();
    // Logs why the script's END blocks failed (EndBareWithin's answer) as EndScript does, for a
    // link that ends them itself.
    void LogEndFailure(std::string failure) const;
    bool IsParsed() const { return m_parsed; }

    // Replaces the text display of every runner; null restores the standard-error display.
    static void SetTextDisplay(TextDisplay display);
    static TextDisplay GetTextDisplay();

private:
    vekDataPath m_script;
    ErrorLog m_owner;
    bool m_parsed = false;

    void LogError(const vekString& line) const;
};
