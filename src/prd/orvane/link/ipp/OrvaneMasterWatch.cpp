#include "OrvaneMasterWatch.h"

#include "OrvaneCompareLine.h"
#include "vekComparator.h"
#include "vekFileName.h"
#include "vekIppRxError.h"

#include <cctype>
#include <cstdlib>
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

// The error number of an error line "<tag> ! Error(<class>, <number>, ...)"; 0 without one.
int ErrorNumber(const vekString& line)
{
    const std::string text(line.GetString(), static_cast<std::size_t>(line.Length()));
    const std::size_t open = text.find("Error(");
    const std::size_t comma = open == std::string::npos ? open : text.find(',', open);
    return comma == std::string::npos ? 0 : std::atoi(text.c_str() + comma + 1);
}

// The master's name as a heading shows it: without folder and the suffix "mst"; what follows
// another dot is part of the name (Part.v1 and Part.v2 are two masters).
vekString ShownName(const vekString& name)
{
    const vekFileName file(name.GetString());
    if (file.GetSuffix().IsEmpty() || vekComparator::HasMasterSuffix(file))
        return file.GetName();
    return file.GetName() + "." + file.GetSuffix();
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
    // A load without a state, or of the master state, loads a master; one of the calibration
    // state leaves the master as it is.
    if (action == "load" && !name.IsEmpty() && (state.empty() || state == "master"))
        m_pending[tag] = Pending{Kind::LOAD, name};
    // A reset of the master state, or of every state, leaves no master.
    else if (action == "reset" && (state == "master" || state == "reset"))
        m_pending[tag] = Pending{Kind::RESET, vekString()};
    else if (action == "start" && state == "master" && !name.IsEmpty())
        m_pending[tag] = Pending{Kind::START, name};
    else if (action == "end" && !m_runName.IsEmpty())
        m_pending[tag] = Pending{Kind::END, m_runName};
}

void OrvaneMasterWatch::OnAnswer(const vekString& line)
{
    // Read as every reader of the server's lines reads them: blanks or tabs before the tag.
    vekIppRxError::LineParts parts;
    if (m_pending.empty() || !vekIppRxError::ReadLineParts(line.GetString(), line.Length(), parts) || !parts.HasTag())
        return;
    const auto found = m_pending.find(std::string(line.GetString() + parts.tag, 5));
    if (found == m_pending.end())
        return;
    const char mark = line.GetString()[parts.status];
    if (mark == '!') {
        // The first error decides: a master file that cannot be used leaves no master; a
        // load refused before any file is read (a run under way, a file of the earlier rule
        // named otherwise) leaves the one in use.
        if (!found->second.refused)
            found->second.fileRefused = ErrorNumber(line) == vekComparator::ERROR_MASTER_FILE &&
                                        !vekComparator::IsEarlierRuleRefusal(line.GetString());
        found->second.refused = true;
        return;
    }
    if (mark != '%')
        return;
    const Pending done = found->second;
    m_pending.erase(found);
    switch (done.kind) {
    case Kind::LOAD:
        if (!done.refused)
            m_changed(ShownName(done.name));
        else if (done.fileRefused)
            m_changed(vekString());
        return;
    case Kind::RESET:
        if (done.refused)
            return;
        m_runName = vekString();
        m_changed(vekString());
        return;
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
