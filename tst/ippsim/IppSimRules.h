#pragma once
// The rules that make the simulator misbehave on purpose, from options or a script file.

#include <map>
#include <string>
#include <vector>

namespace ippsim {

struct Script
{
    int delayMs = 0;
    // A slow link: lines are taken in (and recorded) one at a time, this long apart.
    int lineDelayMs = 0;
    long stallAfter = -1;
    int stallMs = 0;
    long dropAfter = -1;
    std::vector<std::string> neverComplete;
    std::vector<std::string> silent; // acknowledged, then nothing more is sent for them
    std::map<std::string, std::string> errors;
    std::map<std::string, std::string> rawErrors;
    std::map<std::string, std::string> refusals;
    std::map<std::string, std::string> events;
    std::map<std::string, std::string> partials;
    std::map<std::string, long> floods;
    std::map<std::string, long> longLines;
    std::map<std::string, std::pair<long, std::string>> nthErrors;
    // The Nth command's error is left without its completion (erroropen).
    bool nthErrorsOpen = false;
    std::map<std::string, long> nthOpen; // the Nth command of that name is never completed (opennth)
    std::map<std::string, std::pair<long, std::string>> nthAborts;
    // A whole line (its tag as written, any text, blanks kept) after the Nth command's "&"; the
    // command then goes on as usual (linenth).
    std::map<std::string, std::pair<long, std::string>> nthLines;
    std::map<std::string, std::pair<long, std::string>> errorsAfter; // after so many scan points
    std::vector<std::string> refusedProperties;
    std::string startTool = "RefTool";
    bool homed = false;
    std::vector<std::string> storedCsy;
    std::map<std::string, long> probeTypes; // by tool name
};

// Stored coordinate systems named at start, each without offset or rotation.
std::map<std::string, std::vector<double>> StoredSystems(const std::vector<std::string>& names);

// Applies one rule given as words; false when it is not understood.
bool ApplyRule(Script& script, const std::vector<std::string>& words);

// Applies the rules of a script file, one a line ("#" starts a comment); false when it cannot be read.
bool ReadScript(Script& script, const char* path);

} // namespace ippsim
