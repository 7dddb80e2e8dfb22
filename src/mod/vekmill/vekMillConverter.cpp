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

vekMillConverter::vekMillConverter() = default;

vekMillConverter::~vekMillConverter() = default;

void vekMillConverter::ReadSettings()
{
    vekOemInfo::UseProgramConfiguration();
    const vekConfig config(vekOemInfo::GetProductName(), "Mill");
    m_script = vekFileName(config.ReadString("MACHINE", ""));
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
    ForgetCompleted();
    m_responses.erase(tag);
    m_userMessages.erase(tag);
    const vekPerlTemplate::RunPtr run = m_compiledScript.NewRun(m_script.GetString(), vekString(text != nullptr ? text : ""));
    ReportEndFailures(tag);
    if (!run)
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
    if (run->Run() != 0)
    {
        ReportFailure(tag, text, run->GetFailure());
        return vekzolPLUGIN_ANSWERED;
    }
    vekPerl& perl = *run;
    const int count = perl.GetArrayCount(kCommandsArray);
    if (count < 1)
        return vekzolPLUGIN_ANSWERED;
    int result = vekzolPLUGIN_PASS;
    for (int i = 0; i < count; ++i)
    {
        vekString command;
        if (perl.GetArrayElement(kCommandsArray, i, command) != 0 || command.IsBlank())
            continue;
        m_responses[tag].push_back(command);
        m_userMessages[tag].push_back(command);
        result = vekzolPLUGIN_REPLACED;
    }
    return result;
}

void vekMillConverter::ReportEndFailures(int tag)
{
    for (const vekPerlTemplate::EndFailure& failure : m_compiledScript.TakeEndFailures())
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
