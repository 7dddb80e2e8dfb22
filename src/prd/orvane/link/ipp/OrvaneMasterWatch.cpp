#include "OrvaneMasterWatch.h"

#include "OrvaneCompareLine.h"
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

void OrvaneMasterWatch::OnCommand(const vekString& line)
{
    const vekString command = OrvaneCompareLine::RequestOf(line);
    if (command.IsEmpty())
        return;
    const std::string tag(line.GetString(), 5);
    const vekString actionText = OrvaneCompareLine::ArgumentOf(command, "Action");
    const vekString stateText = OrvaneCompareLine::ArgumentOf(command, "State");
    const std::string action = LowerText(actionText.GetString(), actionText.Length());
    const std::string state = LowerText(stateText.GetString(), stateText.Length());
    const vekString name = OrvaneCompareLine::ArgumentOf(command, "Name");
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
