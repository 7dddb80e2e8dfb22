#include "vekMillConverter.h"

#include "vekConfig.h"
#include "vekIppRxError.h"
#include "vekOemInfo.h"
#include "vekPathUtils.h"
#include "vekPerl.h"
#include "vekPerlTemplate.h"
#include "vekWriteStateFile.h"
#include "vekzolPluginAPI.h"

#include "plDynamicLibrary.h"
#include "plProgramPlace.h"
#include "plThread.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <string_view>

namespace
{

// The conversion script's output array.
constexpr char kCommandsArray[] = "l_IppCmds";
// The file in which the script keeps its position between starts of the program, when it names one.
constexpr char kStateScalar[] = "l_IppState";
// Coordinates nearer to 0 than the six decimals show are written as 0, never -0.
constexpr double kPrintZero = 5e-7;

// The text without the blanks around it.
std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

// A line's run is named after the line as its client sent it, tag first, so that the rows of
// its END blocks, told with a later line's answer, name the command they belong to.
std::string RunName(int tag, const std::string& line)
{
    char name[16];
    std::snprintf(name, sizeof name, "%05d ", tag);
    return name + line;
}

// The tag and the line of a run's name; -1 and the whole name when it starts with no tag.
int ReadRunName(const std::string& name, std::string& line)
{
    constexpr size_t kDigits = 5;
    int tag = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + std::min(name.size(), kDigits), tag);
    if (name.size() <= kDigits || error != std::errc() || end != name.data() + kDigits || name[kDigits] != ' ')
    {
        line = name;
        return -1;
    }
    line = name.substr(kDigits + 1);
    return tag;
}

} // namespace

vekMillConverter::vekMillConverter()
{
    Renew();
}

vekMillConverter::~vekMillConverter()
{
    Release();
}

void vekMillConverter::ReadSettings()
{
    vekOemInfo::UseProgramConfiguration();
    const vekConfig config(vekOemInfo::GetProductName(), "Mill");
    m_script = vekFileName(config.ReadString("MACHINE", ""));
    // The script names its state file again as it converts.
    m_stateFile.clear();
}

void vekMillConverter::Renew()
{
    m_shared = std::make_shared<Shared>();
    m_compiledScript = std::make_unique<vekPerlTemplate>();
    m_compiledScript->SetStopCheck([shared = m_shared] { return shared->ending.load(); });
    m_thread = std::make_unique<platform::Thread>();
}

void vekMillConverter::Release()
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(vekPerlTemplate::kEndWaitSeconds);
    bool left = false;
    bool running = false; // the line left was past its wait for a copy: its script runs
    std::string leftLine; // the line whose script body is left running
    std::vector<vekPerlTemplate::EndFailure> failures;
    {
        std::unique_lock<std::mutex> lock(m_shared->mutex);
        m_shared->ending = true;
        m_shared->wake.notify_all();
        left = !m_shared->wake.wait_until(lock, until, [this] { return !m_shared->converting; });
        if (left)
        {
            leftLine = m_shared->job.line;
            running = m_shared->running;
        }
        // Those of lines before the one dropped or left running: no answer will tell them.
        failures = std::move(m_shared->endFailures);
        m_shared->endFailures.clear();
    }
    // A thread left running is let go with its object (Renew); any other is waited for.
    if (!left)
        m_thread->Wait();
    if (left)
    {
        // The script still runs the line, with the compiled script's code: both stay, and so
        // does this code, until the process ends. The runs of the lines before it end as they
        // would, within what is left of the bound (a moment at least), and their failures, an
        // abandoned END or DESTROY among them, are told.
        static const char here = 0;
        platform::DynamicLibrary::KeepLoaded(&here);
        // The commands its script started (a qx, a piped open it waits on) would outlive the
        // program: they are told to end, as at any stop of a script's run.
        if (running)
            platform::Thread::EndChildrenOf(m_shared->worker);
        // A script that opened STDOUT or STDERR onto a file of its own holds the program's
        // standard output and error until its run returns, which it may never do: the program
        // takes them back, so that its rows from here on (this line's among them) are its own.
        if (running)
            platform::ProgramPlace::TakeBackStandardOutputFromLeft();
        if (running)
            for (vekPerlTemplate::EndFailure& failure : m_compiledScript->Abandon(0))
                failures.push_back(std::move(failure));
        static_cast<void>(m_compiledScript.release());
    }
    else
    {
        const auto rest =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        m_compiledScript->Release(static_cast<int>(std::max<std::chrono::milliseconds::rep>(rest.count(), 0)));
        for (vekPerlTemplate::EndFailure& failure : m_compiledScript->TakeEndFailures())
            failures.push_back(std::move(failure));
    }
    // No line is left to answer: the rows held for a completion that will not come, then the
    // END blocks that failed meanwhile (the last line's among them), are the plug-in's last user
    // messages, under tag 0.
    for (int pass = 0; pass < 2; ++pass)
    {
        if (pass == 1)
            ReportEndFailures(0, failures);
        for (auto& [tag, rows] : m_endRows)
            for (vekString& row : rows)
                m_userMessages[0].push_back(row);
        m_endRows.clear();
    }
    KeepCompleted();
    if (left)
    {
        // Nothing of the line is sent: that is told, naming it.
        vekString shown(leftLine.c_str());
        shown.RemoveChars("\r\n");
        vekString message;
        message.Format("Error: the conversion script \"%s\" was still running the line \"%s\" at the stop and was "
                       "abandoned; nothing was sent for it",
                       m_script.GetString(), shown.GetString());
        m_userMessages[0].push_back(message);
    }
    StartAfresh();
    Renew();
}

void vekMillConverter::StartAfresh()
{
    std::deque<vekString> last;
    const auto told = m_userMessages.find(0);
    if (told != m_userMessages.end())
        last = std::move(told->second);
    m_userMessages.clear();
    if (!last.empty())
        m_userMessages[0] = std::move(last);
    m_responses.clear();
    m_endRows.clear();
    m_completedTag = -1;
    m_position = Position();
    m_completed = Position();
    m_stateFile.clear();
    m_inFlight.clear();
    m_entryDueTag = -1;
}

bool vekMillConverter::IsReady() const
{
    const std::lock_guard<std::mutex> lock(m_shared->mutex);
    return !m_shared->converting;
}

void vekMillConverter::ForgetCompleted()
{
    if (m_completedTag < 0)
        return;
    m_responses.erase(m_completedTag);
    m_userMessages.erase(m_completedTag);
    m_completedTag = -1;
}

int vekMillConverter::Command(int tag, const char* text)
{
    const std::string line(text != nullptr ? text : "");
    Shared& shared = *m_shared;
    std::unique_lock<std::mutex> lock(shared.mutex);
    if (shared.converting)
        return vekzolPLUGIN_PENDING;
    if (shared.hasJob && shared.job.tag == tag && shared.job.line == line)
    {
        Conversion done = std::move(shared.job);
        done.endFailures = std::move(shared.endFailures);
        shared.endFailures.clear();
        shared.hasJob = false;
        lock.unlock();
        return Apply(done);
    }
    // A new line; a converted one nobody took any more is dropped.
    if (!m_thread->HasHandle() &&
        !m_thread->Start([shared = m_shared, compiled = m_compiledScript.get()] { Work(shared, compiled); }))
    {
        lock.unlock();
        Conversion failed;
        failed.tag = tag;
        failed.line = line;
        failed.failed = true;
        failed.opened = true;
        failed.failure = "no thread could be started to convert the line";
        return Apply(failed);
    }
    shared.job = Conversion();
    shared.job.tag = tag;
    shared.job.line = line;
    shared.job.position = m_position.Text();
    shared.script = m_script.GetString();
    shared.hasJob = true;
    shared.converting = true;
    shared.forgotten = false;
    lock.unlock();
    shared.wake.notify_all();
    return vekzolPLUGIN_PENDING;
}

void vekMillConverter::Forget()
{
    const std::lock_guard<std::mutex> lock(m_shared->mutex);
    if (m_shared->converting)
        m_shared->forgotten = true;
    else
        m_shared->hasJob = false;
}

void vekMillConverter::Work(const std::shared_ptr<Shared>& shared, vekPerlTemplate* compiled)
{
    shared->worker = platform::Thread::CurrentId();
    std::unique_lock<std::mutex> lock(shared->mutex);
    for (;;)
    {
        shared->wake.wait(lock, [&shared] { return shared->ending.load() || shared->converting; });
        if (shared->ending)
        {
            // A line offered but not yet begun is not converted: it is dropped, as the lines
            // behind it, and the stop does not wait for it.
            if (shared->converting)
            {
                shared->hasJob = false;
                shared->forgotten = false;
                shared->converting = false;
                shared->wake.notify_all();
            }
            return;
        }
        const int tag = shared->job.tag;
        const std::string line = shared->job.line;
        const std::string position = shared->job.position;
        lock.unlock();
        Conversion done = Convert(*compiled, *shared, tag, line, position);
        lock.lock();
        if (shared->forgotten)
            shared->hasJob = false;
        else
            shared->job = std::move(done);
        shared->forgotten = false;
        shared->running = false;
        shared->converting = false;
        shared->wake.notify_all();
    }
}

vekMillConverter::Conversion vekMillConverter::Convert(vekPerlTemplate& compiled, Shared& shared, int tag,
                                                       const std::string& line, const std::string& position)
{
    Conversion done;
    done.tag = tag;
    done.line = line;
    std::string script;
    {
        const std::lock_guard<std::mutex> lock(shared.mutex);
        script = shared.script;
    }
    const vekPerlTemplate::RunPtr run = compiled.NewRun(script.c_str(), vekString(line.c_str()), RunName(tag, line));
    std::vector<vekPerlTemplate::EndFailure> failures = compiled.TakeEndFailures();
    {
        const std::lock_guard<std::mutex> lock(shared.mutex);
        shared.endFailures.insert(shared.endFailures.end(), std::make_move_iterator(failures.begin()),
                                  std::make_move_iterator(failures.end()));
        shared.running = run != nullptr;
    }
    if (!run)
        return done;
    done.opened = true;
    // The script's moves start where the moves sent so far end.
    if (!position.empty())
        run->SetScalar(vekPERL_IPP_POSITION, vekString(position.c_str()));
    if (run->Run() != 0)
    {
        done.failed = true;
        done.failure = run->GetFailure();
        return done;
    }
    vekPerl& perl = *run;
    vekString state;
    if (perl.GetScalar(kStateScalar, state) == 0)
        done.stateFile = state.GetString();
    // A line the script cannot convert: it says why, and none of its commands is sent.
    vekString refusal;
    if (perl.GetScalar(vekPERL_IPP_ERROR, refusal) == 0 && !refusal.IsBlank())
    {
        done.refusal = refusal.GetString();
        return done;
    }
    const int count = perl.GetArrayCount(kCommandsArray);
    done.leftArray = count >= 1;
    for (int i = 0; i < count; ++i)
    {
        vekString command;
        if (perl.GetArrayElement(kCommandsArray, i, command) == 0 && !command.IsBlank())
            done.commands.push_back(command);
    }
    return done;
}

int vekMillConverter::Apply(const Conversion& done)
{
    const int tag = done.tag;
    ForgetCompleted();
    m_responses.erase(tag);
    m_userMessages.erase(tag);
    ReportEndFailures(tag, done.endFailures);
    if (!done.stateFile.empty())
        m_stateFile = done.stateFile;
    const int result = Answer(done);
    m_entryDueTag = result == vekzolPLUGIN_REPLACED ? tag : -1;
    // The program logs a command's user messages when the plug-in answers it itself; otherwise
    // the rows of failed END blocks go with the command's completion (Response).
    const auto rows = m_endRows.find(tag);
    if (rows != m_endRows.end() && result == vekzolPLUGIN_ANSWERED)
    {
        std::deque<vekString>& queue = m_userMessages[tag];
        queue.insert(queue.begin(), rows->second.begin(), rows->second.end());
        m_endRows.erase(rows);
    }
    return result;
}

int vekMillConverter::Answer(const Conversion& done)
{
    const int tag = done.tag;
    if (!done.opened)
    {
        vekString message;
        message.Format("Error: the conversion script \"%s\" (MACHINE of section Mill) could not be opened or compiled; "
                       "nothing was sent",
                       m_script.GetString());
        m_userMessages[tag].push_back(message);
        m_responses[tag].push_back(
            vekString("! Error(3, 0000, \"Script\", \"The conversion script could not be opened or "
                      "compiled; nothing was sent\")"));
        return vekzolPLUGIN_ANSWERED;
    }
    if (done.failed)
    {
        ReportNotSent(tag, done.line.c_str(), done.failure, true);
        return vekzolPLUGIN_ANSWERED;
    }
    if (!done.refusal.empty())
    {
        ReportNotSent(tag, done.line.c_str(), done.refusal, false);
        return vekzolPLUGIN_ANSWERED;
    }
    if (!done.leftArray)
        return vekzolPLUGIN_ANSWERED;
    for (const vekString& command : done.commands)
    {
        m_responses[tag].push_back(command);
        m_userMessages[tag].push_back(command);
    }
    return done.commands.empty() ? vekzolPLUGIN_PASS : vekzolPLUGIN_REPLACED;
}

void vekMillConverter::ReportEndFailures(int tag, const std::vector<vekPerlTemplate::EndFailure>& failures)
{
    for (const vekPerlTemplate::EndFailure& failure : failures)
    {
        std::string line;
        const int owner = ReadRunName(failure.line, line);
        vekString shown(line.c_str());
        shown.RemoveChars("\r\n");
        vekString reason(failure.reason.c_str());
        reason.RemoveChars("\r\n");
        vekString message;
        // A row of no line: a copy made ahead, or the compiled script itself.
        if (failure.line.empty())
            message.Format("Error: the conversion script \"%s\": %s", m_script.GetString(), reason.GetString());
        else if (owner < 0)
            message.Format("Error: the END blocks of the conversion script \"%s\" failed after the line \"%s\": %s",
                           m_script.GetString(), shown.GetString(), reason.GetString());
        else
            message.Format("Error: the END blocks of the conversion script \"%s\" (command %05d) failed after the "
                           "line \"%s\": %s",
                           m_script.GetString(), owner, shown.GetString(), reason.GetString());
        m_endRows[tag].push_back(message);
    }
}

void vekMillConverter::ReportNotSent(int tag, const char* line, const std::string& why, bool failed)
{
    vekString shown(line != nullptr ? line : "");
    shown.RemoveChars("\r\n");
    vekString reason(why.c_str());
    reason.RemoveTrailingCharSet(" \t\r\n");
    reason.RemoveChars("\r\n");
    vekString message;
    message.Format("Error: the conversion script \"%s\" %s the line \"%s\": %s; nothing was sent", m_script.GetString(),
                   failed ? "failed on" : "did not convert", shown.GetString(), reason.GetString());
    m_userMessages[tag].push_back(message);
    // The client's answer is an error: an I++ text holds no double quote of its own.
    reason.Replace("\"", "'");
    vekString error;
    if (failed)
        error.Format("! Error(3, 0000, \"Script\", \"The conversion script failed: %s\")", reason.GetString());
    else
        error.Format("! Error(3, 0000, \"Script\", \"The line was not converted: %s; nothing was sent\")",
                     reason.GetString());
    m_responses[tag].push_back(error);
}

int vekMillConverter::Response(int tag, const char* text)
{
    ForgetCompleted();
    m_userMessages[tag].push_back(vekString(text != nullptr ? text : ""));
    if (text != nullptr && text[0] == '!')
        Refused(tag, text);
    // The completion ends the command: its texts may still be taken until the next call.
    if (text == nullptr || text[0] != '%')
        return vekzolPLUGIN_ANSWERED;
    m_completedTag = tag;
    const auto line =
        std::find_if(m_inFlight.begin(), m_inFlight.end(),
                     [tag](const LineInFlight& inFlight) { return inFlight.tag == tag && !inFlight.ended; });
    // A refused line's completion tells of no move that ran.
    if (line != m_inFlight.end() && line->refused)
        line->ended = true;
    // The server completes in order: the line's moves, and those of the lines before it, ran.
    else if (line != m_inFlight.end())
    {
        m_completed = line->end;
        m_inFlight.erase(m_inFlight.begin(), std::next(line));
    }
    const auto rows = m_endRows.find(tag);
    if (rows == m_endRows.end())
        return vekzolPLUGIN_ANSWERED;
    // Failed END blocks before a command the script converted: the program logs the user messages
    // of a completion the plug-in replaces, and with no replacement text the completion goes on
    // unchanged. Only those rows are the command's messages then.
    m_userMessages[tag] = std::move(rows->second);
    m_endRows.erase(rows);
    return vekzolPLUGIN_REPLACED;
}

const char* vekMillConverter::Take(Queues& queues, int tag, vekString& last)
{
    const auto found = queues.find(tag);
    if (found == queues.end() || found->second.empty())
        return nullptr;
    last = found->second.front();
    found->second.pop_front();
    if (found->second.empty())
        queues.erase(found);
    return last.GetString();
}

const char* vekMillConverter::GetResponse(int tag)
{
    const char* text = Take(m_responses, tag, m_lastResponse);
    if (text == nullptr)
        return text;
    if (m_entryDueTag == tag)
    {
        m_entryDueTag = -1;
        if (m_inFlight.size() >= kTagCount)
        {
            if (!m_inFlight.front().refused)
                m_completed = m_inFlight.front().end;
            m_inFlight.pop_front();
        }
        m_inFlight.push_back(LineInFlight{tag, m_position, m_position});
    }
    if (TrackMove(text, m_position) && !m_inFlight.empty())
        m_inFlight.back().end = m_position;
    return text;
}

void vekMillConverter::RollBack()
{
    m_position = m_completed;
    m_inFlight.clear();
}

void vekMillConverter::KeepCompleted()
{
    if (m_stateFile.empty() || m_completed.Text().empty())
        return;
    std::string line;
    if (vekWriteStateFile(m_stateFile, {m_completed.axes[0], m_completed.axes[1], m_completed.axes[2]}, line))
        return;
    vekString message;
    message.Format("Error: the position where the last line completed ended (%s) could not be written to \"%s\" "
                   "(l_IppState of the conversion script); the next start may take another",
                   line.c_str(), m_stateFile.c_str());
    m_userMessages[0].push_back(message);
}

void vekMillConverter::Refused(int tag, const char* text)
{
    if (!IsStoppingError(text))
        return;
    const auto line = std::find_if(m_inFlight.begin(), m_inFlight.end(),
                                   [tag](const LineInFlight& inFlight)
                                   { return inFlight.tag == tag && !inFlight.refused && !inFlight.ended; });
    if (line == m_inFlight.end())
        return;
    line->refused = true;
    // Lines handed out after it go on from where it would have ended; with none, the next line
    // starts where the refused lines at the end started (the machine stopped there).
    if (std::next(line) != m_inFlight.end())
        return;
    auto first = line;
    while (first != m_inFlight.begin() && std::prev(first)->refused)
        --first;
    m_position = first->start;
}

bool vekMillConverter::IsStoppingError(const char* text)
{
    // Read as the proxy reads it: a severity of 2 or more, or one that cannot be read.
    return vekIppRxError::LevelOfErrorText(text) >= 2;
}

std::string vekMillConverter::Position::Text() const
{
    std::string text;
    for (const std::string& axis : axes)
    {
        if (axis.empty())
            return std::string();
        text += text.empty() ? axis : " " + axis;
    }
    return text;
}

bool vekMillConverter::TrackMove(const char* command, Position& position)
{
    std::string_view text = Trimmed(command);
    // Command names are read without regard to letter case.
    constexpr std::string_view kGoTo = "goto(";
    if (text.size() <= kGoTo.size() || text.back() != ')' ||
        !std::equal(kGoTo.begin(), kGoTo.end(), text.begin(),
                    [](char wanted, char c) { return wanted == std::tolower(static_cast<unsigned char>(c)); }))
        return false;
    text = text.substr(kGoTo.size(), text.size() - kGoTo.size() - 1);
    Position moved = position;
    while (!text.empty())
    {
        const size_t comma = text.find(',');
        const std::string_view piece = Trimmed(text.substr(0, comma));
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        constexpr std::string_view kAxes = "XYZ";
        const size_t axis = piece.size() >= 3 && piece[1] == '(' ? kAxes.find(piece[0]) : std::string_view::npos;
        if (axis == std::string_view::npos)
            continue;
        if (piece.back() != ')')
            return false;
        std::string_view number = Trimmed(piece.substr(2, piece.size() - 3));
        if (!number.empty() && number.front() == '+')
            number.remove_prefix(1);
        double value = 0.0;
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
        if (number.empty() || error != std::errc() || end != number.data() + number.size() || !std::isfinite(value))
            return false;
        if (std::fabs(value) < kPrintZero)
            value = 0.0;
        char digits[64];
        const auto written = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 6);
        if (written.ec != std::errc())
            return false;
        moved.axes[axis].assign(digits, written.ptr);
    }
    position = moved;
    return true;
}

const char* vekMillConverter::GetUserMessage(int tag)
{
    return Take(m_userMessages, tag, m_lastUserMessage);
}

int vekMillConverter::CountOf(const Queues& queues, int tag)
{
    const auto found = queues.find(tag);
    return found == queues.end() ? 0 : static_cast<int>(found->second.size());
}

int vekMillConverter::GetResponseCount(int tag) const
{
    return CountOf(m_responses, tag);
}

int vekMillConverter::GetUserMessageCount(int tag) const
{
    return CountOf(m_userMessages, tag);
}
