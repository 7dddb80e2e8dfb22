/*
 * Picks comparator requests out of tagged lines and reads their arguments without regard to letter
 * case. RequestOf strips the tag and checks the opening word, ArgumentOf finds one argument by
 * counting brackets, and ChangesRun uses both to tell whether a line acts on a run. Searches go
 * through a lower-case copy of equal length, so a position found there also holds in the original
 * text, from which values are cut with their case kept.
 */
#include "OrvaneCompareLine.h"

#include <cctype>
#include <string>

namespace
{

std::string LowerText(const char* text, std::size_t length)
{
    std::string lower(text, length);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

} // namespace

vekString OrvaneCompareLine::RequestOf(const vekString& line)
{
    if (line.Length() < 7)
        return vekString();
    // The command starts after a five-character tag and one separator: "00012
    // YQCompare(Action(End))" gives "YQCompare(Action(End))".
    const char* text = line.GetString() + 6;
    while (*text == ' ')
        ++text;
    const vekString command(text);
    if (command.Length() < 10 || LowerText(command.GetString(), 10) != "yqcompare(")
        return vekString();
    return command;
}

vekString OrvaneCompareLine::ArgumentOf(const vekString& command, const char* key)
{
    const std::string lower = LowerText(command.GetString(), static_cast<std::size_t>(command.Length()));
    const std::string wanted = LowerText(key, std::char_traits<char>::length(key)) + "(";
    std::size_t at = 0;
    while ((at = lower.find(wanted, at)) != std::string::npos)
    {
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
    // The loop stops one past the matching bracket, hence end - 1 below: for "Name(a(1))" start is
    // 5 and end is 10, which leaves the four characters "a(1)".
    for (; end < lower.size() && depth > 0; ++end)
    {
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
    // One pair of quotes goes after the outer blanks; blanks inside the quotes stay.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    vekString result;
    result.Assign(value.data(), static_cast<int>(value.size()));
    return result;
}

bool OrvaneCompareLine::ChangesRun(const vekString& line)
{
    const vekString command = RequestOf(line);
    if (command.IsEmpty())
        return false;
    // Every Action argument counts, also one inside another argument's value: the comparator
    // reads the arguments by its own rules and may take that one.
    const std::string lower = LowerText(command.GetString(), static_cast<std::size_t>(command.Length()));
    // Stepping by one character, not past the argument, is what reaches a nested Action.
    for (std::size_t at = lower.find("action("); at != std::string::npos; at = lower.find("action(", at + 1))
    {
        if (at > 0 && std::isalnum(static_cast<unsigned char>(lower[at - 1])))
            continue;
        const vekString actionText = ArgumentOf(vekString(command.GetString() + at), "Action");
        const std::string action = LowerText(actionText.GetString(), static_cast<std::size_t>(actionText.Length()));
        if (action == "start" || action == "end" || action == "load" || action == "reset" || action == "align")
            return true;
    }
    return false;
}
