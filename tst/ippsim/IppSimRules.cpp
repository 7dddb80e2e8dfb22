/*
 * Turns rule words and script files into a Script, the settings the session consults while it
 * answers. ReadScript cuts a file into lines and words and passes them to ApplyRule, which alone
 * knows the rule names. Rules are added to the Script handed in, so several sources can be applied
 * one after another: lists grow, while for a single setting or a repeated command name the last
 * rule wins.
 */
#include "IppSimRules.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace ippsim {

std::map<std::string, std::vector<double>> StoredSystems(const std::vector<std::string>& names)
{
    std::map<std::string, std::vector<double>> systems;
    // Each name gets six zeros; a repeated name sets the same entry again.
    for (const std::string& name : names)
        systems[name] = std::vector<double>(6, 0.0);
    return systems;
}

// The text with each "\\xNN" (two hexadecimal digits) written as the byte NN.
std::string Unescaped(const std::string& text)
{
    // Besides control bytes, this lets a rule carry blanks that splitting into words would lose:
    // "\x20\x20" becomes two blanks.
    std::string bytes;
    for (size_t i = 0; i < text.size(); ++i)
    {
        // Needs all four characters inside the text; an incomplete or non-hexadecimal sequence is
        // copied unchanged. The casts are needed because isxdigit is undefined for negative char
        // values.
        if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x' &&
            std::isxdigit(static_cast<unsigned char>(text[i + 2])) &&
            std::isxdigit(static_cast<unsigned char>(text[i + 3])))
        {
            bytes += static_cast<char>(std::stoi(text.substr(i + 2, 2), nullptr, 16));
            // Skips three characters and the loop's own step the fourth, so "\x0D" yields one
            // byte.
            i += 3;
        }
        else
            bytes += text[i];
    }
    return bytes;
}

// A rule with too few words matches no branch and is reported as not understood, while surplus
// words after a fixed number of arguments are ignored. Numbers go through atoi and atol, so a word
// that is no number counts as 0.
bool ApplyRule(Script& script, const std::vector<std::string>& words)
{
    if (words.empty())
        return true;
    const std::string& name = words[0];
    // Joins the words with one blank each, whatever stood between them in the script line.
    auto rest = [&](size_t from) {
        std::string text;
        for (size_t i = from; i < words.size(); ++i)
            text += (i > from ? " " : "") + words[i];
        return text;
    };
    if (name == "delay" && words.size() >= 2)
        script.delayMs = std::atoi(words[1].c_str());
    else if (name == "linedelay" && words.size() >= 2)
        script.lineDelayMs = std::atoi(words[1].c_str());
    else if (name == "stall" && words.size() >= 3)
    {
        // The count is off at -1, so 0 is already a valid setting: "stall 0 500" waits 500 ms
        // before the first read.
        script.stallAfter = std::atol(words[1].c_str());
        script.stallMs = std::atoi(words[2].c_str());
    }
    else if (name == "drop" && words.size() >= 2)
        script.dropAfter = std::atol(words[1].c_str());
    else if (name == "nocomplete" && words.size() >= 2)
        script.neverComplete.push_back(words[1]);
    else if (name == "silent" && words.size() >= 2)
        script.silent.push_back(words[1]);
    else if (name == "error" && words.size() >= 3)
        script.errors[words[1]] = rest(2);
    else if (name == "rawerror" && words.size() >= 3)
        script.rawErrors[words[1]] = rest(2);
    else if (name == "refuse" && words.size() >= 3)
        script.refusals[words[1]] = rest(2);
    else if (name == "event" && words.size() >= 3)
        script.events[words[1]] = rest(2);
    else if (name == "flood" && words.size() >= 3)
        script.floods[words[1]] = std::atol(words[2].c_str());
    else if (name == "longline" && words.size() >= 3)
        script.longLines[words[1]] = std::atol(words[2].c_str());
    else if (name == "droppartial" && words.size() >= 3)
        script.partials[words[1]] = rest(2);
    else if (name == "errornth" && words.size() >= 4)
        script.nthErrors[words[1]] = {std::atol(words[2].c_str()), rest(3)};
    else if (name == "opennth" && words.size() >= 3)
        script.nthOpen[words[1]] = std::atol(words[2].c_str());
    else if (name == "erroropen" && words.size() >= 4)
    {
        // Shares its table with errornth, so a later rule for the same command replaces the
        // earlier one. The flag below holds for the whole script and therefore also leaves
        // errornth errors without completion.
        script.nthErrors[words[1]] = {std::atol(words[2].c_str()), rest(3)};
        script.nthErrorsOpen = true;
    }
    else if (name == "abortnth" && words.size() >= 4)
        script.nthAborts[words[1]] = {std::atol(words[2].c_str()), rest(3)};
    else if (name == "linenth" && words.size() >= 4)
        script.nthLines[words[1]] = {std::atol(words[2].c_str()), rest(3)};
    else if (name == "bytesnth" && words.size() >= 4)
        script.nthLines[words[1]] = {std::atol(words[2].c_str()), Unescaped(rest(3))};
    else if (name == "errorafter" && words.size() >= 4)
        script.errorsAfter[words[1]] = {std::atol(words[2].c_str()), rest(3)};
    else if (name == "refuseprop" && words.size() >= 2)
        script.refusedProperties.push_back(words[1]);
    else if (name == "tool" && words.size() >= 2)
        script.startTool = words[1];
    else if (name == "csy" && words.size() >= 2)
        script.storedCsy.push_back(words[1]);
    else if (name == "homed")
        script.homed = true;
    else if (name == "probetype" && words.size() >= 3)
        script.probeTypes[words[1]] = std::atol(words[2].c_str());
    else
        return false;
    return true;
}

bool ReadScript(Script& script, const char* path)
{
    std::ifstream file(path);
    if (!file)
        return false;
    std::string line;
    while (std::getline(file, line))
    {
        // getline removes only the line feed, so a script with Windows line ends still carries the
        // carriage return.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // The "#" counts only in the first column; after a rule it becomes part of the rule's
        // words.
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream words(line);
        std::vector<std::string> parts;
        std::string word;
        while (words >> word)
            parts.push_back(word);
        // A bad rule is reported and reading goes on, so the result is still true. A line of
        // blanks gives no words, which ApplyRule accepts.
        if (!ApplyRule(script, parts))
            std::fprintf(stderr, "ippsim: rule not understood: %s\n", line.c_str());
    }
    return true;
}

} // namespace ippsim
