#pragma once
// The program's command line: the framework's switches ("-test", "-utest", "-assert", "-r",
// "-lang", the shell's switches), the program path and the names derived from it. The
// program's own switches come through ParseExtraSwitch, the test words through ParseTestWords.

#include "vekString.h"

class vekCommandLineInfo
{
public:
    // What the shell asked the program to do.
    enum ShellCommand
    {
        FILE_NEW = 0,       // a new (empty) document: the main window
        FILE_OPEN = 1,      // open the file named on the command line
        FILE_PRINT = 2,
        FILE_DDE = 3,
        APP_UNREGISTER = 4,
        AUTOMATION = 5      // "-Embedding" or "-Automation": an automation server, no window
    };

    vekCommandLineInfo();
    virtual ~vekCommandLineInfo();
    vekCommandLineInfo(const vekCommandLineInfo&) = delete;
    vekCommandLineInfo& operator=(const vekCommandLineInfo&) = delete;

    // Reads the whole command line: argv[0] is the program path; baseFolder (with a closing
    // separator) is put in front of a relative test log name and script path. Also selects
    // the edition by the program path and makes its product name the default configuration.
    virtual void Parse(char** argv, int argc, const vekString& baseFolder);
    void ParseCommandLine(char** argv, int argc, const vekString& baseFolder) { Parse(argv, argc, baseFolder); }

    // Consumes the unit-test words after argv[index] ("-utest"); on return index is the last
    // word consumed. Nothing here.
    virtual void ParseTestWords(char** argv, int argc, int& index, const vekString& baseFolder);
    // A word no framework switch matches; true when it was consumed (index may move on past
    // an argument). False here.
    virtual bool ParseExtraSwitch(char** argv, int argc, int& index);

    const vekString& GetMacroPath() const { return m_scriptPath; }
    const vekString& GetTestLogName() const { return m_testLogName; }
    const vekString& GetExePath() const { return m_programPath; }
    bool IsTestMode() const { return m_testFlag; }
    bool HasLanguage() const { return m_languageGiven; }
    const vekString& GetLanguage() const { return m_language; }

    int GetShellCommand() const { return m_shellCommand; }
    const vekString& GetFileName() const { return m_fileName; }
    bool IsAutomation() const { return m_shellCommand == AUTOMATION; }
    // The parser's complaints, one per line, in order ("Unknown arg : x").
    const vekString& GetMessages() const { return m_messages; }

private:
    bool m_testFlag = false;
    bool m_languageGiven = false;
    vekString m_scriptPath;
    vekString m_testLogName;
    vekString m_programPath;
    vekString m_language;
    int m_shellCommand = FILE_NEW;
    vekString m_fileName;
    vekString m_messages;

    // A flag of the shell ("p", "Unregister", "Embedding" ...), without its '-'.
    void ParseShellFlag(const vekString& flag);
    // Shown in an OK box; during a unit-test run only noted.
    void Complain(const vekString& text);
};
