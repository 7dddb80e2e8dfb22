#pragma once
// The printer queues of the machine's print scheduler (CUPS). The scheduler is the one the
// CUPS client library finds: the CUPS_SERVER environment variable, the client configuration,
// else the local scheduler. An unreachable scheduler lists no printer and says why once on
// standard error; nothing waits longer than the library's connection time-out. The client
// library is loaded when printers are first asked for; without it there is no printer (said
// once on standard error).

#include <string>
#include <vector>

namespace platform {

class Image;

struct PrinterInfo
{
    std::string name;
    std::string location;   // the queue's location text
    std::string port;       // where the queue sends its output (its device URI)
    std::string shareName;  // the name it is shared under; empty when not shared
    bool isDefault = false;
    bool isConnection = false;   // a queue of another scheduler, reached over the network
    bool isOffline = false;      // stopped, or not accepting jobs
    bool isAccepting = true;     // takes new jobs (a stopped queue keeps them until restarted)
};

class Printers
{
public:
    // Appends the queues in the scheduler's order; false when there is none (or no
    // scheduler answers).
    static bool List(std::vector<PrinterInfo>& printers);
    // The queue of that name (exact); false when there is no such queue.
    static bool Find(const std::string& name, PrinterInfo& printer);
    // Talks to the scheduler at "host:port" from now on; empty goes back to the default.
    static void SetServer(const std::string& server);

    // The queue's page in landscape, in pixels at the resolution: from the queue's default
    // media, or a label of 89 x 36 mm when the queue names none. False for an unknown queue.
    static bool GetPageSize(const std::string& queue, int dpi, int& width, int& height);
    // Sends the picture as one landscape page of that size (a PDF document) to the queue and
    // waits until the scheduler has finished the job: true when it completed; false when the
    // queue is unknown or refuses the job, or the job was stopped, cancelled or aborted
    // (also when the queue goes away meanwhile), each with a line on standard error.
    static bool PrintPage(const std::string& queue, const std::string& title, const Image& page, int dpi);
    // Whether the last request this thread sent to the scheduler (through this program or
    // the toolkit's printing) failed, and the scheduler's reason then.
    static bool LastRequestFailed(std::string& why);
};

} // namespace platform
