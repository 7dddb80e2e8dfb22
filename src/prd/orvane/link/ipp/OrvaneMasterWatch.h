#pragma once
// Follows the master the comparator gauge uses from the comparator lines that pass through the
// proxy, whoever sent them (a client or the Gage page): a load that completes without an
// error makes its master the one in use, a load refused for its file leaves none, and one
// refused before its file is read (a run under way) leaves the master as it was; a reset of the
// master (or of every state) leaves none; a master run (Start with a name, then End) that ends
// without an error makes the run's master the one in use, one whose End is refused leaves none. Each change is handed to the callback: the master's name
// without folder and the suffix ".mst" (Part.v1 stays Part.v1), or an empty name for none.

#include "vekString.h"

#include <functional>
#include <map>
#include <string>

class OrvaneMasterWatch
{
public:
    using Changed = std::function<void(const vekString& name)>;

    explicit OrvaneMasterWatch(Changed changed);

    // A command line on its way to the plug-in (tag, space, command).
    void OnCommand(const vekString& line);
    // A line of the answers to the clients.
    void OnAnswer(const vekString& line);

private:
    enum class Kind
    {
        LOAD,
        START,
        END,
        RESET
    };
    struct Pending
    {
        Kind kind;
        vekString name;
        bool refused = false;
        bool fileRefused = false; // refused for a master file that cannot be used
    };
    Changed m_changed;
    std::map<std::string, Pending> m_pending;   // by tag
    vekString m_runName;                        // the master of the run under way
};
