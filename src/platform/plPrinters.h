#pragma once
// The printer queues of the machine's print scheduler (CUPS). The scheduler is the one the
// CUPS client library finds: the CUPS_SERVER environment variable, the client configuration,
// else the local scheduler. An unreachable scheduler lists no printer and says why once on
// standard error; nothing waits longer than the library's connection time-out.

#include <string>
#include <vector>

namespace platform {

struct PrinterInfo
{
    std::string name;
    std::string location;   // the queue's location text
    std::string port;       // where the queue sends its output (its device URI)
    std::string shareName;  // the name it is shared under; empty when not shared
    bool isDefault = false;
    bool isConnection = false;   // a queue of another scheduler, reached over the network
    bool isOffline = false;      // stopped, or not accepting jobs
};

class Printers
{
public:
    // Appends the queues in the scheduler's order; false when there is none (or no
    // scheduler answers).
    static bool List(std::vector<PrinterInfo>& printers);
    // The queue of that name (exact); false when there is no such queue.
    static bool Find(const std::string& name, PrinterInfo& printer);
};

} // namespace platform
