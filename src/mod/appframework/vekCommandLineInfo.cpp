/*
 * Turns the argument words into the settings that the getters answer. Parse first settles the
 * program path, because the edition and the default configuration file follow from it, then walks
 * the words once and finally resolves relative names against the base folder. Words outside the
 * built-in switches go to ParseExtraSwitch, then are tried as a path, and what is left ends in
 * Complain.
 */
#include "vekCommandLineInfo.h"

#include "vekConfig.h"
#include "vekFileUtils.h"
#include "vekMessageBox.h"
#include "vekOemInfo.h"
#include "vekPathUtils.h"
#include "vekUTestRegister.h"

#include <cstdio>

vekCommandLineInfo::vekCommandLineInfo() : m_testLogName("test.log")
{
}

vekCommandLineInfo::~vekCommandLineInfo() = default;

void vekCommandLineInfo::ParseTestWords(char** /*argv*/, int /*argc*/, int& /*index*/, const vekString& /*baseFolder*/)
{
}

bool vekCommandLineInfo::ParseExtraSwitch(char** /*argv*/, int /*argc*/, int& /*index*/)
{
    return false;
}

void vekCommandLineInfo::Parse(char** argv, int argc, const vekString& baseFolder)
{
    if (argc > 0 && argv[0] != nullptr) {
        m_programPath = argv[0];
        if (m_programPath.Find("~") >= 0)
            ExpandLongPath(m_programPath);
        NormalisePath(m_programPath);
    }

    // The order matters: the product name is read only after the edition has been selected.
    // Without a usable argv[0] the path comes from GetProgramPath.
    vekOemInfo edition(vekOemInfo::GetProgramType());
    edition.SelectFromExecutable(m_programPath.IsEmpty() ? GetProgramPath().GetString() : m_programPath.GetString());
    vekConfig::SetDefaultFile(vekOemInfo::GetProductName());

    m_testFlag = false;
    for (int i = 1; i < argc; ++i) {
        const vekString word(argv[i]);
        const bool last = i == argc - 1;
        if (word == "-test") {
            m_testFlag = true;
            // The log name is optional: "-test run.log" takes run.log, while "-test -r" keeps the
            // name set before and leaves "-r" to the next round.
            if (i + 1 < argc && argv[i + 1][0] != '-')
                m_testLogName = argv[++i];
        } else if (word == "-utest") {
            m_testFlag = true;
            // The index goes by reference, so the words an override consumes are skipped by this
            // loop.
            ParseTestWords(argv, argc, i, baseFolder);
        } else if (word == "-assert") {
        } else if (word == "-r") {
            if (last)
                Complain("Missing macro after -r");
            else {
                m_scriptPath = argv[++i];
                NormalisePath(m_scriptPath);
            }
        } else if (word == "-lang") {
            if (last)
                Complain("Missing language after -lang, command ignored.");
            else {
                m_language = argv[++i];
                m_languageGiven = true;
            }
        } else if (word == "-p" || word == "-Unregister" || word == "-Unregserver" || word == "-dde" ||
                   word == "-Embedding" || word == "-Automation") {
            // The pointer is moved past the '-', so "-dde" arrives as "dde".
            ParseShellFlag(vekString(word.GetString() + 1));
        } else if (!ParseExtraSwitch(argv, argc, i)) {
            const int kind = GetPathType(word.GetString());
            if (kind == vekPATH_FILE || kind == vekPATH_FOLDER || kind == vekPATH_OTHER_KIND) {
                m_fileName = word;
                NormalisePath(m_fileName);
                // Only the initial command is replaced, so a file named after "-p" is still
                // printed; with "-p" after the file, the flag overwrites FILE_OPEN.
                if (m_shellCommand == FILE_NEW)
                    m_shellCommand = FILE_OPEN;
            } else
                Complain(vekString("Unknown arg : ") + word);
        }
    }

    // Done after the loop so that the default log name is resolved like a given one. An empty
    // script path stays empty, which keeps "no script" distinct from the base folder.
    if (!IsAbsolutePath(m_testLogName))
        MakeAbsolute(m_testLogName, baseFolder);
    NormalisePath(m_testLogName);
    if (!m_scriptPath.IsEmpty() && !IsAbsolutePath(m_scriptPath))
        MakeAbsolute(m_scriptPath, baseFolder);
}

void vekCommandLineInfo::ParseShellFlag(const vekString& flag)
{
    if (flag == "p")
        m_shellCommand = FILE_PRINT;
    else if (flag == "dde")
        m_shellCommand = FILE_DDE;
    else if (flag == "Unregister" || flag == "Unregserver")
        m_shellCommand = APP_UNREGISTER;
    else
        m_shellCommand = AUTOMATION;
}

void vekCommandLineInfo::Complain(const vekString& text)
{
    // Recorded before the mode is checked, so GetMessages has the text whether it went to a box or
    // to stderr.
    m_messages += text;
    m_messages += "\n";
    if (IsUnitTestMode()) {
        std::fprintf(stderr, "%s\n", text.GetString());
        return;
    }
    vekMessageBox box(text);
    box.ShowOK();
}
