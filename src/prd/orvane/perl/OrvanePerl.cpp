#include "OrvanePerl.h"

#include "vekPathUtils.h"
#include "vekPerlTemplate.h"

#include <cstdio>

namespace {

void ShowOnStandardError(const vekString& title, const vekString& text)
{
    std::fprintf(stderr, "%s: %s\n", title.GetString(), text.GetString());
    std::fflush(stderr);
}

OrvanePerl::TextDisplay s_display = ShowOnStandardError;

void AppendList(vekString& text, const char* heading, const vekStringArray& items)
{
    text += heading;
    for (int i = 0; i < items.GetCount(); ++i) {
        text += "\r\n";
        text += items.GetString(i);
    }
}

} // namespace

OrvanePerl::OrvanePerl(const char* scriptName, ErrorLog owner)
    : m_script((vekString("common/scripts/") + scriptName).GetString(), vekDATAPATH_INSTALL),
      m_owner(std::move(owner))
{
    vekString modules = GetProgramPath(1);
    NormalisePath(modules, true);
    modules += "modules/perl";
    if (GetPathType(modules) == vekPATH_FOLDER)
        AddInclude(modules);
    AddInclude(vekDataPath("common/scripts", vekDATAPATH_INSTALL));
}

OrvanePerl::~OrvanePerl()
{
    EndScript();
}

bool OrvanePerl::EndScript()
{
    // The script's END blocks and the DESTROY methods of its objects run as it ends, as long as
    // they take, but a stop of the program waits for them no longer than it waits for any
    // script's END blocks.
    std::string failure;
    vekString line;
    if (!EndBareWithin(Detach(), vekPerlTemplate::kEndWaitSeconds, EndWait::FromStop, &failure))
    {
        line.Format("The end of %s (its END blocks or DESTROY methods) still ran %d s after the program's stop; it "
                    "was left running",
                    m_script.GetString(), vekPerlTemplate::kEndWaitSeconds);
        LogError(line);
        return true;
    }
    if (failure.empty())
        return true;
    LogEndFailure(std::move(failure));
    return false;
}

void OrvanePerl::LogEndFailure(std::string failure) const
{
    // Perl adds a line of its own after the message of a die in an END block.
    const std::string aborted = "\nEND failed--call queue aborted.";
    if (failure.size() > aborted.size() &&
        failure.compare(failure.size() - aborted.size(), aborted.size(), aborted) == 0)
        failure.resize(failure.size() - aborted.size());
    vekString line;
    line.Format("Operation failed (%s): its END blocks failed: %s", m_script.GetString(), failure.c_str());
    LogError(line);
}

bool OrvanePerl::ScriptExists() const
{
    return GetPathType(m_script) == vekPATH_FILE;
}

int OrvanePerl::RunScript()
{
    vekString line;
    if (!ScriptExists()) {
        line.Format("Operation failed (%s) missing", m_script.GetString());
        LogError(line);
        return 1;
    }
    vekString error;
    int result = 0;
    if (!m_parsed) {
        result = Parse(m_script);
        if (result != 0)
            error = "Perl Parse failed";
        else
            m_parsed = true;
    }
    if (m_parsed) {
        result = Run();
        if (result != 0)
            GetScalar(vekPERL_ERROR, error);
    }
    // A run the program's stop ended is told in the log only: a dialog would hold the program's end.
    if (result == kStopped)
    {
        line.Format("Operation failed (%s): %s", m_script.GetString(), GetFailure().c_str());
        LogError(line);
        return result;
    }
    if (result != 0) {
        // A die's message reaches standard error from Perl itself; an alarm that no handler took
        // leaves none, so its reason is told here.
        const bool alarmed = result == kAlarmed && !GetFailure().empty();
        if (alarmed)
            line.Format("Operation failed (%s): %s", m_script.GetString(), GetFailure().c_str());
        else
            line.Format("Operation failed (%s)", m_script.GetString());
        LogError(line);
        vekString text = error;
        if (alarmed)
        {
            if (!text.IsEmpty())
                text += "\r\n";
            text += GetFailure().c_str();
        }
        text += "\r\n";
        text += m_script;
        AppendList(text, "\r\nProg Args\r\n=========", GetArguments());
        AppendList(text, "\r\nPerl Args\r\n=========", GetOptions());
        s_display(vekString("Fatal Perl Error"), text);
    }
    return result;
}

void OrvanePerl::SetTextDisplay(TextDisplay display)
{
    s_display = display != nullptr ? display : ShowOnStandardError;
}

OrvanePerl::TextDisplay OrvanePerl::GetTextDisplay()
{
    return s_display;
}

void OrvanePerl::LogError(const vekString& line) const
{
    if (m_owner)
        m_owner(line);
}
