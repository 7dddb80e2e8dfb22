// A plug-in that passes every line unchanged unless its rule file says otherwise. The rule
// file is named by the environment variable VEK_PASSTHROUGH_RULES and read by Init; each
// line is one rule, fields separated by " :: ", "#" starts a comment:
//
//   command :: <text> :: answer :: <response>|<response>... [:: <message>|<message>...]
//   command :: <text> :: replace :: <response>
//   command :: <text> :: result :: <number>              (any result, no responses)
//   command :: <text> :: pause :: <milliseconds>         (passes after that long: a slow plug-in)
//   response :: <text> :: replace :: <response>|<response>... [:: <message>|...]
//   response :: <text> :: drop
//   report :: fail :: <text>                             (ReportTo fails with this text)
//
// A rule applies to a line whose text (behind the tag) contains <text>; the first rule that
// applies wins. Responses and messages are queued per tag. The plug-in also watches how it
// is called: with VEK_PASSTHROUGH_TRACE set, Destroy writes every call of Command ("C") and
// Response ("R") with its tag and text, and the number of calls that came while another call
// was running ("reentered").

#include "vekzolPluginAPI.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Rule
{
    bool command = true;
    std::string match;
    std::string action;
    std::vector<std::string> responses;
    std::vector<std::string> messages;
    int result = 0;
};

struct State
{
    std::vector<Rule> rules;
    std::string reportFailure;
    bool reportFails = false;
    std::map<int, std::deque<std::string>> responses;
    std::map<int, std::deque<std::string>> messages;
    std::string lastResponse;
    std::string lastMessage;
    std::string trace;
    bool tracing = false;
    int depth = 0;
    long reentered = 0;
};

std::unique_ptr<State> g_state;

std::vector<std::string> Split(const std::string& text, const std::string& separator)
{
    std::vector<std::string> pieces;
    size_t start = 0;
    for (;;)
    {
        const size_t at = text.find(separator, start);
        if (at == std::string::npos)
        {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
}

void ReadRules(State& state, const char* path)
{
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line))
    {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        const std::vector<std::string> fields = Split(line, " :: ");
        if (fields[0] == "report" && fields.size() >= 3 && fields[1] == "fail")
        {
            state.reportFails = true;
            state.reportFailure = fields[2];
            continue;
        }
        if (fields.size() < 3 || (fields[0] != "command" && fields[0] != "response"))
            continue;
        Rule rule;
        rule.command = fields[0] == "command";
        rule.match = fields[1];
        rule.action = fields[2];
        if (fields.size() > 3)
        {
            if (rule.action == "result" || rule.action == "pause")
                rule.result = std::atoi(fields[3].c_str());
            else
                rule.responses = Split(fields[3], "|");
        }
        if (fields.size() > 4)
            rule.messages = Split(fields[4], "|");
        state.rules.push_back(rule);
    }
}

const Rule* FindRule(bool command, const char* text)
{
    for (const Rule& rule : g_state->rules)
    {
        if (rule.command == command && std::string(text).find(rule.match) != std::string::npos)
            return &rule;
    }
    return nullptr;
}

void Queue(int tag, const Rule& rule)
{
    for (const std::string& text : rule.responses)
        g_state->responses[tag].push_back(text);
    for (const std::string& text : rule.messages)
        g_state->messages[tag].push_back(text);
}

const char* Take(std::map<int, std::deque<std::string>>& queues, int tag, std::string& keep)
{
    auto found = queues.find(tag);
    if (found == queues.end() || found->second.empty())
        return nullptr;
    keep = found->second.front();
    found->second.pop_front();
    if (found->second.empty())
        queues.erase(found);
    return keep.c_str();
}

// Counts calls that arrive while another one runs.
class CallGuard
{
public:
    CallGuard()
    {
        if (g_state->depth++ > 0)
            ++g_state->reentered;
    }
    ~CallGuard() { --g_state->depth; }
};

void Trace(char kind, int tag, const char* text)
{
    if (!g_state->tracing)
        return;
    char head[32];
    std::snprintf(head, sizeof head, "%c %05d ", kind, tag);
    g_state->trace += head;
    g_state->trace += text;
    if (g_state->trace.empty() || g_state->trace.back() != '\n')
        g_state->trace += '\n';
}

} // namespace

VEKZOL_PLUGIN_EXPORT void Init(void)
{
    g_state = std::make_unique<State>();
    if (const char* rules = std::getenv("VEK_PASSTHROUGH_RULES"))
        ReadRules(*g_state, rules);
    g_state->tracing = std::getenv("VEK_PASSTHROUGH_TRACE") != nullptr;
}

VEKZOL_PLUGIN_EXPORT void Destroy(void)
{
    if (g_state == nullptr)
        return;
    if (const char* path = std::getenv("VEK_PASSTHROUGH_TRACE"))
    {
        if (FILE* file = std::fopen(path, "wb"))
        {
            std::fprintf(file, "reentered %ld\n", g_state->reentered);
            std::fwrite(g_state->trace.data(), 1, g_state->trace.size(), file);
            std::fclose(file);
        }
    }
    g_state.reset();
}

VEKZOL_PLUGIN_EXPORT int Command(int tag, const char* text)
{
    if (g_state == nullptr)
        return vekzolPLUGIN_PASS;
    CallGuard guard;
    Trace('C', tag, text);
    const Rule* rule = FindRule(true, text);
    if (rule == nullptr)
        return vekzolPLUGIN_PASS;
    if (rule->action == "answer")
    {
        Queue(tag, *rule);
        return vekzolPLUGIN_ANSWERED;
    }
    if (rule->action == "replace")
    {
        Queue(tag, *rule);
        return vekzolPLUGIN_REPLACED;
    }
    if (rule->action == "result")
        return rule->result;
    if (rule->action == "pause")
        std::this_thread::sleep_for(std::chrono::milliseconds(rule->result));
    return vekzolPLUGIN_PASS;
}

VEKZOL_PLUGIN_EXPORT int Response(int tag, const char* text)
{
    if (g_state == nullptr)
        return vekzolPLUGIN_PASS;
    CallGuard guard;
    Trace('R', tag, text);
    const Rule* rule = FindRule(false, text);
    if (rule == nullptr)
        return vekzolPLUGIN_PASS;
    if (rule->action == "replace")
    {
        Queue(tag, *rule);
        return vekzolPLUGIN_REPLACED;
    }
    if (rule->action == "drop")
        return vekzolPLUGIN_SWALLOWED;
    return vekzolPLUGIN_PASS;
}

VEKZOL_PLUGIN_EXPORT const char* GetResponse(int tag)
{
    if (g_state == nullptr)
        return nullptr;
    CallGuard guard;
    return Take(g_state->responses, tag, g_state->lastResponse);
}

VEKZOL_PLUGIN_EXPORT const char* GetUserMessage(int tag)
{
    if (g_state == nullptr)
        return nullptr;
    CallGuard guard;
    return Take(g_state->messages, tag, g_state->lastMessage);
}

VEKZOL_PLUGIN_EXPORT bool ReportTo(const char* folder)
{
    if (g_state == nullptr)
        return false;
    CallGuard guard;
    if (g_state->reportFails)
    {
        g_state->responses[0].push_back(g_state->reportFailure);
        return false;
    }
    const std::string path = std::string(folder) + "/passthrough-report.txt";
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
    {
        g_state->responses[0].push_back("Cannot write " + path);
        return false;
    }
    std::fprintf(file, "Pass-through plug-in: %zu rules\n", g_state->rules.size());
    std::fclose(file);
    g_state->messages[0].push_back("Report written");
    return true;
}

VEKZOL_PLUGIN_EXPORT bool ReadyResponse(int tag)
{
    return true;
}

VEKZOL_PLUGIN_EXPORT void Error(int value)
{
}
