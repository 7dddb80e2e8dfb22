/*
 * Runs a child program and exchanges text with it through a platform process object. The
 * constructors only store what to run; Start joins it into a command line, splits that into an
 * argument vector and launches it. UsePipes and Detach set flags that Start reads, and the methods
 * that talk to the child answer a plain failure value while no process object exists.
 */
#include "vekChildProcess.h"

#include "vekPathUtils.h"

#include "plProcess.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{

constexpr int kReadSize = 1023;
constexpr int kEnoughOutput = 10240;
constexpr int kTerminatedCode = 99;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The argument vector of a command line. The program ends at the closing double quote, or
// at the first blank when it is not quoted. In the arguments blanks separate, double
// quotes group (two of them inside a group stand for one), and backslashes are literal
// except before a double quote: 2n of them and a quote give n and a group mark, 2n + 1
// give n and a literal quote.
std::vector<std::string> SplitCommandLine(const char* text)
{
    std::vector<std::string> arguments;
    const char* p = text;
    while (IsBlank(*p))
        ++p;
    // Text that is empty or all blanks gives an empty vector, which Start answers with false.
    if (*p == 0)
        return arguments;
    std::string program;
    // The program follows simpler rules than the arguments: backslashes are literal and the next
    // double quote always ends it. Text directly after that quote starts the first argument.
    if (*p == '"')
    {
        for (++p; *p != 0 && *p != '"'; ++p)
            program += *p;
        if (*p == '"')
            ++p;
    }
    else
    {
        for (; *p != 0 && !IsBlank(*p); ++p)
            program += *p;
    }
    arguments.push_back(std::move(program));

    for (;;)
    {
        while (IsBlank(*p))
            ++p;
        if (*p == 0)
            break;
        std::string argument;
        bool grouped = false;
        // Blanks end an argument only outside a group, so a pair of quotes alone gives an empty
        // argument, and an unclosed quote runs to the end of the text.
        while (*p != 0 && (grouped || !IsBlank(*p)))
        {
            if (*p == '\\')
            {
                size_t count = 0;
                for (; *p == '\\'; ++p)
                    ++count;
                if (*p == '"')
                {
                    // Three backslashes and a quote give one backslash and a literal quote. After
                    // an even number the quote is left in place, and the next round of the loop
                    // treats it as a group mark.
                    argument.append(count / 2, '\\');
                    if (count % 2 == 1)
                    {
                        argument += '"';
                        ++p;
                    }
                }
                else
                {
                    argument.append(count, '\\');
                }
            }
            else if (*p == '"')
            {
                // The group stays open after a doubled quote. Looking one character ahead is
                // within the text, as p[1] is at worst its terminating zero.
                if (grouped && p[1] == '"')
                {
                    argument += '"';
                    p += 2;
                }
                else
                {
                    grouped = !grouped;
                    ++p;
                }
            }
            else
            {
                argument += *p++;
            }
        }
        arguments.push_back(std::move(argument));
    }
    return arguments;
}

} // namespace

vekChildProcess::vekChildProcess(const char* program, const char* arguments, const char* workingDirectory)
    : m_arguments(arguments)
    , m_program(program)
{
    SetWorkingDirectory(workingDirectory);
}

vekChildProcess::vekChildProcess(const char* commandLine, const char* workingDirectory)
    : m_commandLine(commandLine)
{
    SetWorkingDirectory(workingDirectory);
}

vekChildProcess::~vekChildProcess() = default;

void vekChildProcess::SetWorkingDirectory(const char* folder)
{
    if (folder == nullptr || *folder == 0)
    {
        // The folder is taken at construction, so a later change of the current folder does not
        // affect Start.
        m_workingDirectory = GetCurrentDirectory(0);
        return;
    }
    m_workingDirectory = folder;
    NormalisePath(m_workingDirectory);
}

void vekChildProcess::UsePipes()
{
    m_ownConsole = false;
}

vekString vekChildProcess::BuildCommandLine() const
{
    // A whole command line takes precedence; program and arguments are empty in that case.
    if (!m_commandLine.IsEmpty())
        return m_commandLine;
    vekString line;
    // Space and tab are the characters IsBlank splits at, so a program "my tool" is quoted here
    // and comes back from SplitCommandLine in one piece.
    if (std::strpbrk(m_program.GetString(), " \t") != nullptr)
    {
        line = "\"";
        line += m_program;
        line += "\"";
    }
    else
    {
        line = m_program;
    }
    if (!m_arguments.IsEmpty())
    {
        line += " ";
        line += m_arguments;
    }
    return line;
}

bool vekChildProcess::Start()
{
    // The earlier child goes first, as it would with its object.
    m_handles = std::make_unique<platform::Process>();
    std::vector<std::string> arguments = SplitCommandLine(BuildCommandLine().GetString());
    if (arguments.empty())
        return false;
    // Program paths from outside may use either separator.
    vekString program(arguments[0].c_str());
    // Only the program is normalised; a backslash in an argument may be data and must reach the
    // child unchanged.
    NormalisePath(program);
    arguments[0] = program.GetString();
    const bool started =
        m_handles->Start(arguments, m_workingDirectory.GetString(),
                         m_ownConsole ? platform::Process::Mode::OwnSession : platform::Process::Mode::Pipes);
    // Applies a Detach that was called before there was a child.
    if (started && m_detached)
        m_handles->Detach();
    return started;
}

vekString vekChildProcess::ReadOutput()
{
    vekString output;
    if (!m_handles)
        return output;
    char buffer[kReadSize];
    // The length is tested before each read, so one call can return up to 10239 + 1023 = 11262
    // bytes.
    while (output.Length() < kEnoughOutput && m_handles->BytesWaiting() > 0)
    {
        const int n = m_handles->Read(buffer, kReadSize);
        // A read that yields nothing must end the loop, which could otherwise spin while bytes are
        // still reported as waiting.
        if (n <= 0)
            break;
        output.Append(buffer, n);
    }
    return output;
}

bool vekChildProcess::WriteInput(const char* text)
{
    if (!m_handles || text == nullptr)
        return false;
    // The text is sent without its terminating zero, and no line end is added.
    return m_handles->Write(text, static_cast<int>(std::strlen(text)));
}

bool vekChildProcess::IsRunning()
{
    return GetExitCode() == STILL_ACTIVE;
}

int vekChildProcess::GetExitCode()
{
    if (!m_handles)
        return -1;
    switch (m_handles->GetState())
    {
    case platform::Process::State::Running:
        return STILL_ACTIVE;
    case platform::Process::State::Ended:
        return m_handles->GetExitCode();
    default:
        return -1;
    }
}

bool vekChildProcess::Terminate()
{
    return m_handles && m_handles->Kill(kTerminatedCode);
}

void vekChildProcess::Detach()
{
    // The flag is never cleared, so children from later Start calls are detached as well.
    m_detached = true;
    if (m_handles)
        m_handles->Detach();
}
