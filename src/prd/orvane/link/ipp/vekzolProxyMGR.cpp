#include "vekzolProxyMGR.h"

#include "vekIppRxError.h"
#include "vekzolProxyIF.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <utility>

namespace {

// A command line of the client's from its seventh character on, behind the tag and the blank.
const char* TextOf(const vekString& line)
{
    // An error line's text starts at its "!", whatever blanks came before it.
    vekIppRxError::LineParts parts;
    if (vekIppRxError::ReadLineParts(line.GetString(), line.Length(), parts) && line.GetString()[parts.status] == '!')
        return line.GetString() + parts.status;
    return line.Length() > 6 ? line.GetString() + 6 : "";
}

// A plug-in's reply line can hold a whole scan (thousands of bytes): only the tag is
// formatted, the text is copied behind it. Where the line gets its own line end, those the
// plug-in left on its text are dropped: a second would send a line without a tag.
vekString Tagged(int tag, const char* text, bool lineEnd)
{
    char prefix[16];
    const int n = std::snprintf(prefix, sizeof prefix, "%05d ", tag);
    int length = static_cast<int>(std::strlen(text));
    while (lineEnd && length > 0 && (text[length - 1] == '\r' || text[length - 1] == '\n'))
        --length;
    vekString line = vekString::WithRoom(n + length + 2);
    line.Append(prefix, n);
    line.Append(text, length);
    if (lineEnd)
        line.Append("\r\n", 2);
    return line;
}

} // namespace

vekzolProxyMGR::vekzolProxyMGR() = default;

vekzolProxyMGR::~vekzolProxyMGR() = default;

void vekzolProxyMGR::EndPlugIn(vekStringArray& messages)
{
    if (m_plugin == nullptr)
        return;
    TakeHeldMessages(messages);
    m_held.clear();
    m_plugin->Destroy();
    // A plug-in that always answers is read no further than a log can use.
    constexpr int kMostRows = 1000;
    for (int i = 0; i < kMostRows; ++i)
    {
        const char* text = m_plugin->GetUserMessage(0);
        if (text == nullptr)
            break;
        messages.Add(vekString(text));
    }
}

bool vekzolProxyMGR::Load(const char* path)
{
    m_plugin.reset();
    m_loadError.Clear();
    auto plugin = std::make_unique<vekzolProxyIF>(path);
    if (!plugin->IsValid())
    {
        m_loadError = plugin->GetError();
        return false;
    }
    plugin->Init();
    m_plugin = std::move(plugin);
    return true;
}

bool vekzolProxyMGR::IsEndingError(const vekString& line)
{
    // An error whose severity cannot be read counts as the highest.
    return vekIppRxError::LevelOfErrorLine(line.GetString(), line.Length()) >= 2;
}

bool vekzolProxyMGR::IsAbortingError(const vekString& line)
{
    return vekIppRxError::IsServerErrorLine(line.GetString(), line.Length()) && IsEndingError(line);
}

int vekzolProxyMGR::ParseTag(const vekString& line)
{
    return ParseTag(line.GetString(), static_cast<size_t>(line.Length()));
}

int vekzolProxyMGR::ParseTag(const char* text, size_t length)
{
    if (length < 5)
        return -1;
    int tag = 0;
    for (int i = 0; i < 5; ++i)
    {
        if (text[i] < '0' || text[i] > '9')
            return -1;
        tag = tag * 10 + (text[i] - '0');
    }
    return tag;
}

int vekzolProxyMGR::ParseServerTag(const vekString& line)
{
    vekIppRxError::LineParts parts;
    if (!vekIppRxError::ReadLineParts(line.GetString(), line.Length(), parts) || !parts.HasTag())
        return -1;
    return ParseTag(line.GetString() + parts.tag, static_cast<size_t>(line.Length() - parts.tag));
}

bool vekzolProxyMGR::IsReady(int tag)
{
    return m_plugin == nullptr || m_plugin->IsReady(tag);
}

bool vekzolProxyMGR::Prepare(const vekString& line)
{
    const int tag = ParseTag(line);
    if (m_plugin == nullptr || tag < 0)
        return true;
    if (m_prepared && m_preparedLine.Length() == line.Length() &&
        std::memcmp(m_preparedLine.GetString(), line.GetString(), static_cast<size_t>(line.Length())) == 0)
        return true;
    m_prepared = false;
    vekzolVerdict verdict = m_plugin->Command(tag, TextOf(line));
    m_offered = verdict == vekzolVerdict::Pending;
    if (verdict == vekzolVerdict::Pending)
    {
        // Most lines convert in well under a millisecond: a short look saves them a turn of the
        // loop, and the caller waits no longer than that.
        constexpr auto kShortWait = std::chrono::microseconds(1500);
        const auto until = std::chrono::steady_clock::now() + kShortWait;
        while (!m_plugin->IsReady(tag) && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::microseconds(20));
        if (!m_plugin->IsReady(tag))
            return false;
        verdict = m_plugin->Command(tag, TextOf(line));
        if (verdict == vekzolVerdict::Pending)
            return false;
    }
    m_offered = false;
    m_prepared = true;
    m_preparedLine = line;
    m_preparedVerdict = verdict;
    return true;
}

vekzolVerdict vekzolProxyMGR::Convert(int tag, const vekString& line)
{
    if (Prepare(line))
    {
        m_prepared = false;
        return m_preparedVerdict;
    }
    // A caller that cannot go on without the verdict (a line of the program's own) waits.
    for (;;)
    {
        while (!m_plugin->IsReady(tag))
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        const vekzolVerdict verdict = m_plugin->Command(tag, TextOf(line));
        if (verdict != vekzolVerdict::Pending)
        {
            m_offered = false;
            return verdict;
        }
    }
}

vekzolVerdict vekzolProxyMGR::ProcessCommand(const vekString& line, vekStringArray& responses, vekStringArray& messages)
{
    const int tag = ParseTag(line);
    if (m_plugin == nullptr || tag < 0)
        return vekzolVerdict::Pass;
    vekzolVerdict result = Convert(tag, line);
    ++m_openCount;
    // A new command under the tag: its completion counts again.
    m_endedByError.erase(tag);
    m_lastGroupTag = -1;
    if (result == vekzolVerdict::Answered)
    {
        responses.Add(Tagged(tag, "&", true));
        if (m_openCount > 1)
            m_held.push_back(HeldAnswer{m_lastForwardedTag, tag});
        else
        {
            m_openCount = 0;
            Release(HeldAnswer{0, tag}, responses, messages);
        }
    }
    else if (result == vekzolVerdict::Replaced)
    {
        // Every replacement text goes to the server; without any the client's own line goes on.
        vekStringArray texts;
        while (const char* text = m_plugin->GetResponse(tag))
            texts.Add(vekString(text));
        if (texts.GetCount() == 0)
            result = vekzolVerdict::Pass;
        else if (texts.GetCount() == 1)
            responses.Add(Tagged(tag, texts.GetString(0).GetString(), true));
        else
        {
            ForgetGroup(tag);
            Group& group = m_groups[tag];
            m_lastGroupTag = tag;
            m_routes[tag] = tag;
            ++group.pending;
            responses.Add(Tagged(tag, texts.GetString(0).GetString(), true));
            for (int i = 1; i < texts.GetCount(); ++i)
                group.waiting.push_back(texts.GetString(i));
            SendWaiting(tag, group, responses, messages);
        }
    }
    if (result != vekzolVerdict::Answered)
    {
        m_openTags.insert(tag);
        m_acknowledgedTags.erase(tag);
        const auto aborted = m_abortedTags.find(tag);
        if (aborted != m_abortedTags.end())
            aborted->second.followed = true;
        m_previousForwardedTag = m_lastForwardedTag;
        m_lastForwardedTag = tag;
    }
    return result;
}

vekzolVerdict vekzolProxyMGR::ProcessResponse(const vekString& serverLine, vekStringArray& responses, vekStringArray& messages)
{
    if (m_plugin == nullptr)
        return vekzolVerdict::Pass;
    // The line is read once, as every road to the server reads it: its tag after any blanks.
    const char* text = serverLine.GetString();
    const int length = serverLine.Length();
    vekIppRxError::LineParts parts;
    ServerLine read;
    read.text = length;
    if (vekIppRxError::ReadLineParts(text, length, parts))
    {
        read.kind = text[parts.status];
        read.text = parts.status;
    }
    // A line with no tag is the server's own error, as one under E0000 is.
    const int serverTag =
        text != nullptr && parts.HasTag() ? ParseTag(text + parts.tag, static_cast<size_t>(length - parts.tag)) : -1;
    if (serverTag < 0 && read.kind == '!' && IsAbortingError(serverLine))
        AbortAll(serverLine, responses, messages);
    if (serverTag < 0)
        return vekzolVerdict::Pass;
    // A late line of a command of the proxy's own that the E0000 aborted: the client never sent it.
    if (m_routes.count(serverTag) == 0 && IsAbortedOwnTagHeld(serverTag))
    {
        if (read.kind == '%')
            m_abortedOwnTags.erase(serverTag);
        return vekzolVerdict::Swallowed;
    }
    // The machine's stopping error under a tag no open command has still stops what runs.
    const bool stray = read.kind == '!' && !IsTagKnown(serverTag) && IsEndingError(serverLine);
    if (stray)
        StopGroups(messages);
    int tag = serverTag;
    vekString line(serverLine);
    if (!RouteToClient(line, tag, read, messages))
        return vekzolVerdict::Swallowed;
    const vekzolVerdict result = Respond(line, tag, read, stray, responses, messages);
    // A line of a group goes on under the client's tag in place of the server's.
    if (tag != serverTag && responses.GetCount() == 0 && result != vekzolVerdict::Swallowed)
        responses.Add(line);
    return result;
}

vekzolVerdict vekzolProxyMGR::Respond(const vekString& line, int tag, const ServerLine& read, bool stray,
                                      vekStringArray& responses, vekStringArray& messages)
{
    const bool completion = read.kind == '%';
    const char* const text = line.GetString() + read.text;
    // A line of a command the E0000 aborted ends nothing (every command open then ended with
    // that line) and never reaches the client. The plug-in follows its own aborted commands
    // by it while no new command went out under the tag; once one did, the line would be
    // taken for the new command's (the aborted one may have been no command of the plug-in's).
    const auto aborted = m_abortedTags.find(tag);
    const bool followed = aborted != m_abortedTags.end() && aborted->second.followed;
    if (IsLateLine(tag, read.kind))
    {
        if (!followed)
            m_plugin->Response(tag, text);
        return vekzolVerdict::Swallowed;
    }
    // A command ends once: at its completion, or at an error that aborts it, whose
    // completion, if the server sends one after all, ends nothing more.
    const bool complete = completion ? m_endedByError.erase(tag) == 0
                                     : !stray && IsEndingError(line) && m_endedByError.insert(tag).second;
    if (complete)
    {
        m_openTags.erase(tag);
        m_acknowledgedTags.erase(tag);
    }
    else if (read.kind == '&' && m_openTags.count(tag) != 0)
        m_acknowledgedTags.insert(tag);
    const vekzolVerdict result = m_plugin->Response(tag, text);
    if (result == vekzolVerdict::Replaced)
    {
        while (const char* text = m_plugin->GetResponse(tag))
            responses.Add(Tagged(tag, text, true));
    }
    if (!complete)
        return result;

    bool released = false;
    for (;;)
    {
        if (m_openCount > 0)
            --m_openCount;
        if (m_held.empty() || m_held.front().tag != tag)
            break;
        // A dropped completion line stays dropped; what it releases goes out all the same.
        if (!released && result != vekzolVerdict::Swallowed)
            responses.Add(line);
        released = true;
        const HeldAnswer held = m_held.front();
        m_held.pop_front();
        Release(held, responses, messages);
    }
    // A replaced completion: the line itself after the replacement texts (none at all is the line
    // unchanged), and the command's user messages.
    if (result != vekzolVerdict::Replaced)
        return result;
    if (!released)
        responses.Add(line);
    while (const char* text = m_plugin->GetUserMessage(tag))
        messages.Add(Tagged(tag, text, false));
    return result;
}

void vekzolProxyMGR::TakeHeldMessages(vekStringArray& messages)
{
    if (m_plugin == nullptr)
        return;
    for (const HeldAnswer& held : m_held)
        while (const char* text = m_plugin->GetUserMessage(held.answerTag))
            messages.Add(Tagged(held.answerTag, text, false));
}

bool vekzolProxyMGR::IsAnswerHeld(int tag) const
{
    return std::any_of(m_held.begin(), m_held.end(), [tag](const HeldAnswer& held) { return held.answerTag == tag; });
}

int vekzolProxyMGR::ClientTagOf(int tag) const
{
    const auto route = m_routes.find(tag);
    return route != m_routes.end() ? route->second : tag;
}

bool vekzolProxyMGR::IsLateLine(int tag, char kind)
{
    const auto aborted = m_abortedTags.find(tag);
    if (aborted == m_abortedTags.end())
        return false;
    // The server ends a command before it takes the next: an acknowledgement after a new
    // command went out under the tag is that command's.
    if (kind == '&' && aborted->second.followed)
    {
        m_abortedTags.erase(aborted);
        return false;
    }
    if (kind == '&')
        aborted->second.acknowledged = true;
    if (kind == '%')
        m_abortedTags.erase(aborted);
    return true;
}

bool vekzolProxyMGR::IsTagKnown(int tag) const
{
    return m_openTags.count(tag) != 0 || m_routes.count(tag) != 0 || m_endedByError.count(tag) != 0 ||
           m_abortedTags.count(tag) != 0 || (m_clientTagInUse && m_clientTagInUse(tag));
}

void vekzolProxyMGR::StopGroups(vekStringArray& messages)
{
    for (auto& group : m_groups)
        DropWaiting(group.first, group.second, "the machine stopped in error (under a tag no open command has)",
                    messages);
    m_plugin->Notify(vekzolNOTICE_MACHINE_STOPPED);
}

bool vekzolProxyMGR::IsAbortedOwnTagHeld(int tag) const
{
    const auto aborted = m_abortedOwnTags.find(tag);
    return aborted != m_abortedOwnTags.end() &&
           std::chrono::steady_clock::now() - aborted->second < std::chrono::seconds(ABORTED_TAG_HELD_SECONDS);
}

bool vekzolProxyMGR::IsAbortedTagUnanswered(int tag) const
{
    const auto aborted = m_abortedTags.find(tag);
    return aborted != m_abortedTags.end() && !aborted->second.acknowledged && !aborted->second.followed &&
           std::chrono::steady_clock::now() - aborted->second.at < std::chrono::seconds(ABORTED_TAG_HELD_SECONDS);
}

void vekzolProxyMGR::Release(const HeldAnswer& held, vekStringArray& responses, vekStringArray& messages)
{
    while (const char* text = m_plugin->GetResponse(held.answerTag))
        responses.Add(Tagged(held.answerTag, text, true));
    responses.Add(Tagged(held.answerTag, "%", true));
    while (const char* text = m_plugin->GetUserMessage(held.answerTag))
        messages.Add(Tagged(held.answerTag, text, false));
}

void vekzolProxyMGR::AbortAll(const vekString& line, vekStringArray& responses, vekStringArray& messages)
{
    // The plug-in learns of the abort first: what it answers then is what the held
    // commands led to.
    m_plugin->Notify(vekzolNOTICE_COMMANDS_ABORTED);
    if (!m_held.empty())
        responses.Add(line);
    const std::deque<HeldAnswer> held = std::move(m_held);
    m_held.clear();
    for (const HeldAnswer& answer : held)
        Release(answer, responses, messages);
    m_openCount = 0;
    for (auto& group : m_groups)
        DropWaiting(group.first, group.second, "the machine aborted every command", messages);
    const auto abortedAt = std::chrono::steady_clock::now();
    for (const auto& route : m_routes)
        if (route.first != route.second)
            m_abortedOwnTags[route.first] = abortedAt;
    m_routes.clear();
    m_groups.clear();
    m_toServer = vekStringArray();
    m_lastGroupTag = -1;
    const auto now = std::chrono::steady_clock::now();
    for (const int tag : m_openTags)
        m_abortedTags[tag] = AbortedTag{false, m_acknowledgedTags.count(tag) != 0, now};
    m_openTags.clear();
    m_acknowledgedTags.clear();
}

vekError vekzolProxyMGR::ReportTo(const char* folder, vekStringArray& messages)
{
    return TakeReportOutcome(WriteReport(folder), messages);
}

bool vekzolProxyMGR::WriteReport(const char* folder)
{
    return m_plugin != nullptr && m_plugin->ReportTo(folder);
}

vekError vekzolProxyMGR::TakeReportOutcome(bool written, vekStringArray& messages)
{
    if (written)
    {
        vekString message("E0000 ");
        if (const char* text = m_plugin->GetUserMessage(0))
            message += text;
        messages.Add(message);
        return vekError();
    }
    vekString hint;
    if (m_plugin == nullptr)
        hint = "No plug-in is loaded";
    else if (const char* text = m_plugin->GetResponse(0))
        hint = text;
    return vekError(-1, hint);
}

void vekzolProxyMGR::ForgetPrepared()
{
    m_prepared = false;
    if (!m_offered)
        return;
    m_offered = false;
    if (m_plugin != nullptr)
        m_plugin->Notify(vekzolNOTICE_COMMAND_DROPPED);
}

void vekzolProxyMGR::ResetSession(bool runOutlives)
{
    vekStringArray messages;
    ResetSession(runOutlives, "the session ended", messages);
}

void vekzolProxyMGR::ResetSession(bool runOutlives, const char* why, vekStringArray& messages)
{
    for (auto& group : m_groups)
        DropWaiting(group.first, group.second, why, messages);
    m_prepared = false;
    m_openCount = 0;
    m_lastForwardedTag = 0;
    m_previousForwardedTag = 0;
    TakeHeldMessages(messages);
    m_held.clear();
    m_routes.clear();
    m_groups.clear();
    m_toServer = vekStringArray();
    m_lastGroupTag = -1;
    m_endedByError.clear();
    m_openTags.clear();
    m_acknowledgedTags.clear();
    m_abortedTags.clear();
    m_abortedOwnTags.clear();
    if (m_plugin != nullptr)
        m_plugin->Notify(runOutlives ? vekzolNOTICE_LINK_ENDED : vekzolNOTICE_SESSION_ENDED);
}

void vekzolProxyMGR::OnCommandNotSent()
{
    if (m_openCount > 0)
        --m_openCount;
    m_openTags.erase(m_lastForwardedTag);
    m_acknowledgedTags.erase(m_lastForwardedTag);
    if (m_lastGroupTag >= 0)
        ForgetGroup(m_lastGroupTag);
    m_lastGroupTag = -1;
    // The command forwarded before the next one is the last that did reach the server: an
    // answer held behind one that was never sent would never go out.
    m_lastForwardedTag = m_previousForwardedTag;
}

int vekzolProxyMGR::TakeOwnTag()
{
    for (int tries = 0; tries < 99999; ++tries)
    {
        const int tag = m_nextOwnTag;
        m_nextOwnTag = m_nextOwnTag > 1 ? m_nextOwnTag - 1 : 99999;
        if (m_routes.count(tag) == 0 && m_groups.count(tag) == 0 && !IsAbortedOwnTagHeld(tag) &&
            !(m_clientTagInUse && m_clientTagInUse(tag)))
            return tag;
    }
    return -1;
}

void vekzolProxyMGR::ForgetGroup(int clientTag)
{
    for (auto route = m_routes.begin(); route != m_routes.end();)
        route = route->second == clientTag ? m_routes.erase(route) : std::next(route);
    m_groups.erase(clientTag);
}

bool vekzolProxyMGR::TakeServerLines(vekStringArray& lines)
{
    if (m_toServer.GetCount() == 0)
        return false;
    lines = std::move(m_toServer);
    m_toServer = vekStringArray();
    return true;
}

bool vekzolProxyMGR::HasUnsentCommands() const
{
    for (const auto& group : m_groups)
    {
        if (!group.second.waiting.empty())
            return true;
    }
    return false;
}

void vekzolProxyMGR::SendWaiting(int clientTag, Group& group, vekStringArray& lines, vekStringArray& messages)
{
    while (group.pending < REPLACEMENT_WINDOW && !group.waiting.empty())
    {
        const int wire = TakeOwnTag();
        if (wire < 0)
        {
            DropWaiting(clientTag, group, "no free tag is left for them", messages);
            return;
        }
        m_routes[wire] = clientTag;
        ++group.pending;
        lines.Add(Tagged(wire, group.waiting.front().GetString(), true));
        group.waiting.pop_front();
    }
}

void vekzolProxyMGR::DropWaiting(int clientTag, Group& group, const char* why, vekStringArray& messages)
{
    if (group.waiting.empty())
        return;
    // The first and the last of them name the stretch of the line that the machine never got.
    auto bare = [](const vekString& text)
    {
        int length = text.Length();
        while (length > 0 && (text.GetString()[length - 1] == '\r' || text.GetString()[length - 1] == '\n'))
            --length;
        return std::string(text.GetString(), static_cast<size_t>(length));
    };
    const std::string text = group.waiting.size() == 1
                                 ? "The further command of this line was not sent, as " + std::string(why) + ": " +
                                       bare(group.waiting.front())
                                 : "The further " + std::to_string(group.waiting.size()) +
                                       " commands of this line were not sent, as " + why + ": from " +
                                       bare(group.waiting.front()) + " to " + bare(group.waiting.back());
    messages.Add(Tagged(clientTag, text.c_str(), false));
    group.waiting.clear();
}

bool vekzolProxyMGR::RouteToClient(vekString& line, int& tag, ServerLine& read, vekStringArray& messages)
{
    const auto route = m_routes.find(tag);
    if (route == m_routes.end())
        return true;
    const int clientTag = route->second;
    Group& group = m_groups[clientTag];
    const char kind = read.kind;
    if (kind == '&')
    {
        if (group.acknowledged)
            return false;
        group.acknowledged = true;
    }
    else if (kind == '!' && IsEndingError(line))
        DropWaiting(clientTag, group, "the machine refused an earlier one", messages);
    else if (kind == '%')
    {
        m_routes.erase(route);
        --group.pending;
        SendWaiting(clientTag, group, m_toServer, messages);
        if (group.pending > 0)
            return false;
        m_groups.erase(clientTag);
    }
    if (tag != clientTag)
    {
        // The text goes on behind the client's tag and one blank.
        line = Tagged(clientTag, line.GetString() + read.text, false);
        read.text = 6;
    }
    tag = clientTag;
    return true;
}
