#include "vekMillConverter.h"

#include "vekConfig.h"
#include "vekOemInfo.h"
#include "vekPathUtils.h"
#include "vekPerl.h"
#include "vekPerlTemplate.h"
#include "vekzolPluginAPI.h"

#include "plDynamicLibrary.h"
#include "plThread.h"

#include <algorithm>
#include <chrono>
#include <iterator>

namespace
{

// The conversion script's output array.
constexpr char kCommandsArray[] = "l_IppCmds";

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
    Renew();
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
        lock.unlock();
        Conversion done = Convert(*compiled, *shared, tag, line);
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
                                                       const std::string& line)
{
    Conversion done;
    done.tag = tag;
    done.line = line;
    std::string script;
    {
        const std::lock_guard<std::mutex> lock(shared.mutex);
        script = shared.script;
    }
    const vekPerlTemplate::RunPtr run = compiled.NewRun(script.c_str(), vekString(line.c_str()));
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
    if (run->Run() != 0)
    {
        done.failed = true;
        done.failure = run->GetFailure();
        return done;
    }
    vekPerl& perl = *run;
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
    const int result = Answer(done);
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
        ReportFailure(tag, done.line.c_str(), done.failure);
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
        vekString shown(failure.line.c_str());
        shown.RemoveChars("\r\n");
        vekString reason(failure.reason.c_str());
        reason.RemoveChars("\r\n");
        vekString message;
        // A row of no line: a copy made ahead, or the compiled script itself.
        if (failure.line.empty())
            message.Format("Error: the conversion script \"%s\": %s", m_script.GetString(), reason.GetString());
        else
            message.Format("Error: the END blocks of the conversion script \"%s\" failed after the line \"%s\": %s",
                           m_script.GetString(), shown.GetString(), reason.GetString());
        m_endRows[tag].push_back(message);
    }
}

void vekMillConverter::ReportFailure(int tag, const char* line, const std::string& failure)
{
    vekString shown(line != nullptr ? line : "");
    shown.RemoveChars("\r\n");
    vekString reason(failure.c_str());
    reason.RemoveChars("\r\n");
    vekString message;
    message.Format("Error: the conversion script \"%s\" failed on the line \"%s\": %s; nothing was sent",
                   m_script.GetString(), shown.GetString(), reason.GetString());
    m_userMessages[tag].push_back(message);
    // The client's answer is an error: an I++ text holds no double quote of its own.
    reason.Replace("\"", "'");
    vekString error;
    error.Format("! Error(3, 0000, \"Script\", \"The conversion script failed: %s\")", reason.GetString());
    m_responses[tag].push_back(error);
}

int vekMillConverter::Response(int tag, const char* text)
{
    ForgetCompleted();
    m_userMessages[tag].push_back(vekString(text != nullptr ? text : ""));
    // The completion ends the command: its texts may still be taken until the next call.
    if (text == nullptr || text[0] != '%')
        return vekzolPLUGIN_ANSWERED;
    m_completedTag = tag;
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
    return Take(m_responses, tag, m_lastResponse);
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
