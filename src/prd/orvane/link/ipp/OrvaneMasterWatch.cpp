#include "OrvaneMasterWatch.h"

#include "vekFileName.h"

#include <cctype>
#include <string>
#include <utility>

namespace {

std::string LowerText(const char* text, int length)
{
    std::string lower(text, static_cast<std::size_t>(length));
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// The master's name as a heading shows it: without folder and suffix.
vekString ShownName(const vekString& name)
{
    return vekFileName(name.GetString()).GetName();
}

} // namespace

OrvaneMasterWatch::OrvaneMasterWatch(Changed changed) : m_changed(std::move(changed)) {}

vekString OrvaneMasterWatch::ArgumentOf(const vekString& command, const char* key)
{
    const std::string lower = LowerText(command.GetString(), command.Length());
    const std::string wanted = LowerText(key, static_cast<int>(std::char_traits<char>::length(key))) + "(";
    std::size_t at = 0;
    while ((at = lower.find(wanted, at)) != std::string::npos) {
        // A whole word: "Name(" and not "FileName(".
        if (at == 0 || !std::isalnum(static_cast<unsigned char>(lower[at - 1])))
            break;
        at += wanted.size();
    }
    if (at == std::string::npos)
        return vekString();
    const std::size_t start = at + wanted.size();
    int depth = 1;
    std::size_t end = start;
    for (; end < lower.size() && depth > 0; ++end) {
        if (lower[end] == '(')
            ++depth;
        else if (lower[end] == ')')
            --depth;
    }
    if (depth > 0)
        return vekString();
    std::string value(command.GetString() + start, end - 1 - start);
    while (!value.empty() && std::isspace(static_cast<unsigned char>(value.front())))
        value.erase(0, 1);
    while (!value.empty() && std::isspace(static_cast<unsigned char>(value.back())))
        value.pop_back();
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    vekString result;
    result.Assign(value.data(), static_cast<int>(value.size()));
    return result;
}

void OrvaneMasterWatch::OnCommand(const vekString& line)
{
    if (line.Length() < 7)
        return;
    const std::string tag(line.GetString(), 5);
    const char* text = line.GetString() + 6;
    while (*text == ' ')
        ++text;
    const vekString command(text);
    if (command.Length() < 10 || LowerText(command.GetString(), 10) != "yqcompare(")
        return;
    const vekString actionText = ArgumentOf(command, "Action");
    const vekString stateText = ArgumentOf(command, "State");
    const std::string action = LowerText(actionText.GetString(), actionText.Length());
    const std::string state = LowerText(stateText.GetString(), stateText.Length());
    const vekString name = ArgumentOf(command, "Name");
    if (action == "load" && !name.IsEmpty())
        m_pending[tag] = Pending{Kind::LOAD, name};
    else if (action == "start" && state == "master" && !name.IsEmpty())
        m_pending[tag] = Pending{Kind::START, name};
    else if (action == "end" && !m_runName.IsEmpty())
        m_pending[tag] = Pending{Kind::END, m_runName};
}

void OrvaneMasterWatch::OnAnswer(const vekString& line)
{
    if (line.Length() < 7 || m_pending.empty())
        return;
    const auto found = m_pending.find(std::string(line.GetString(), 5));
    if (found == m_pending.end())
        return;
    const char mark = line.GetString()[6];
    if (mark == '!') {
        found->second.refused = true;
        return;
    }
    if (mark != '%')
        return;
    const Pending done = found->second;
    m_pending.erase(found);
    switch (done.kind) {
    case Kind::LOAD: m_changed(done.refused ? vekString() : ShownName(done.name)); return;
    case Kind::START:
        if (!done.refused)
            m_runName = done.name;
        return;
    case Kind::END:
        m_runName = vekString();
        m_changed(done.refused ? vekString() : ShownName(done.name));
        return;
    }
}
