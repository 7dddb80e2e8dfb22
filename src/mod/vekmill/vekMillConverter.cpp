#include "vekMillConverter.h"

#include "vekConfig.h"
#include "vekOemInfo.h"
#include "vekPathUtils.h"
#include "vekPerl.h"
#include "vekPerlTemplate.h"
#include "vekzolPluginAPI.h"

namespace {

// The conversion script's output array.
constexpr char kCommandsArray[] = "l_IppCmds";

} // namespace

vekMillConverter::vekMillConverter()
{
    m_compiledScript.SetStopCheck([this] { return m_ending.load(); });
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

void vekMillConverter::Release()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_ending = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
    m_hasJob = false;
    m_converting = false;
    m_compiledScript.Release();
    m_ending = false;
}

bool vekMillConverter::IsReady() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return !m_converting;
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
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_converting)
        return vekzolPLUGIN_PENDING;
    if (m_hasJob && m_job.tag == tag && m_job.line == line)
    {
        const Conversion done = std::move(m_job);
        m_hasJob = false;
        lock.unlock();
        return Apply(done);
    }
    // A new line; a converted one nobody took any more is dropped.
    if (!m_thread.joinable())
        m_thread = std::thread([this] { Work(); });
    m_job = Conversion();
    m_job.tag = tag;
    m_job.line = line;
    m_hasJob = true;
    m_converting = true;
    lock.unlock();
    m_wake.notify_all();
    return vekzolPLUGIN_PENDING;
}

void vekMillConverter::Work()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;)
    {
        m_wake.wait(lock, [this] { return m_ending.load() || m_converting; });
        if (m_ending)
            return;
        const int tag = m_job.tag;
        const std::string line = m_job.line;
        lock.unlock();
        Conversion done = Convert(tag, line);
        lock.lock();
        m_job = std::move(done);
        m_converting = false;
    }
}

vekMillConverter::Conversion vekMillConverter::Convert(int tag, const std::string& line)
{
    Conversion done;
    done.tag = tag;
    done.line = line;
    const vekPerlTemplate::RunPtr run = m_compiledScript.NewRun(m_script.GetString(), vekString(line.c_str()));
    done.endFailures = m_compiledScript.TakeEndFailures();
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
    if (!done.opened)
    {
        vekString message;
        message.Format("Error: the conversion script \"%s\" (MACHINE of section Mill) could not be opened or compiled; "
                       "nothing was sent",
                       m_script.GetString());
        m_userMessages[tag].push_back(message);
        m_responses[tag].push_back(vekString("! Error(3, 0000, \"Script\", \"The conversion script could not be opened or "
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
        message.Format("Error: the END blocks of the conversion script \"%s\" failed after the line \"%s\": %s",
                       m_script.GetString(), shown.GetString(), reason.GetString());
        m_userMessages[tag].push_back(message);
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
    if (text != nullptr && text[0] == '%')
        m_completedTag = tag;
    return vekzolPLUGIN_ANSWERED;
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
