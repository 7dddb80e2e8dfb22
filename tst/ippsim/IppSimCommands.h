#pragma once
// The commands this server knows, as a table: each command's written name, whether it takes
// no arguments, whether it still runs while the server is in the error state, and what it
// answers. Command names are read without regard to letter case.

#include <string>

namespace ippsim {

class IppSimMachine;

struct IppSimCommand
{
    using Handler = void (*)(IppSimMachine& machine, const std::string& tag, const std::string& name, const std::string& arguments);
    const char* name; // as written in the protocol
    Handler handler;
    bool takesNoArguments; // arguments are refused (0509)
    bool runsInErrorState; // it ends, clears or reports the error state, so it runs there
};

// The command of that name; null for a command this server does not know.
const IppSimCommand* FindCommand(const std::string& name);
// Answers the command (null: one only a rule names) after the checks every command passes
// first: no '$' anywhere, no arguments where it takes none, no second StartSession, and in
// the error state only the commands that run there.
void RunCommand(const IppSimCommand* command, IppSimMachine& machine, const std::string& tag, const std::string& name,
                const std::string& arguments);

} // namespace ippsim
