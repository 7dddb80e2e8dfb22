/*
 * Runs a private print scheduler for tests, with its configuration, spool and logs in a scratch
 * folder. The constructor writes the files, starts cupsd and waits until lpstat gets an answer; if
 * a step fails, m_why says which. AddQueue then makes queues whose jobs the capture script writes
 * to files, and Output names the file of a queue. The command line tools go through RunTool, which
 * hands back their exit code.
 */
#include "vekUTestPrintServer.h"

#include "vekUTestPorts.h"
#include "vekUTestWaitFor.h"

#include "plFileSystem.h"
#include "plPrinters.h"

#include <sys/stat.h>

namespace {
const char* const kCupsd = "/usr/sbin/cupsd";
} // namespace

int vekUTestPrintServer::RunTool(const std::vector<std::string>& arguments, std::string* out)
{
    platform::Process process;
    if (!process.Start(arguments, std::string(), platform::Process::Mode::Pipes))
        return -1;
    std::string text;
    char buffer[4096];
    // The pipe is emptied during the wait, because a tool that writes more than a pipe holds would
    // otherwise stall and not end.
    const bool ended = vekUTestWaitFor([&] {
        int got = 0;
        while ((got = process.Read(buffer, sizeof buffer)) > 0)
            text.append(buffer, static_cast<size_t>(got));
        return process.GetState() == platform::Process::State::Ended;
    });
    // The tool may write between the last read and the check that it has ended; this picks up that
    // remainder.
    int got = 0;
    while ((got = process.Read(buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<size_t>(got));
    if (out != nullptr)
        *out = text;
    // The code -1 stands for a tool that did not start or did not end in time, so callers that
    // compare with 0 take both as failure.
    return ended ? process.GetExitCode() : -1;
}

vekUTestPrintServer::vekUTestPrintServer()
    : m_folder("cupsd")
{
    if (!platform::FileSystem::Exists(kCupsd)) {
        m_why = "cupsd is not installed";
        return;
    }
    m_port = vekUTestPorts::FindFree();
    if (m_port <= 0 || !m_folder.IsValid()) {
        m_why = "no free port or scratch folder";
        return;
    }
    const std::string root = m_folder.GetPath().GetString();
    // These folders must exist before cupsd starts, as the configuration below names them by full
    // path. The folder bin serves as ServerBin, which is why the backend goes below it.
    for (const char* sub : {"spool", "cache", "state", "log", "tmp", "out", "bin/backend"})
        m_folder.MakeFolder(sub);
    ::chmod((root + "/out").c_str(), 0777);
    m_folder.WriteFile("cupsd.conf", ("Listen 127.0.0.1:" + std::to_string(m_port) +
                                      "\nLogLevel warn\nWebInterface No\nBrowsing Off\nDefaultAuthType None\n"
                                      "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                      "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n")
                                         .c_str());
    m_folder.WriteFile("cups-files.conf", ("FileDevice Yes\nServerRoot " + root + "\nServerBin " + root + "/bin\nRequestRoot " +
                                           root + "/spool\nCacheDir " + root + "/cache\nStateDir " + root +
                                           "/state\nTempDir " + root + "/tmp\nErrorLog " + root + "/log/error_log\n"
                                           "AccessLog " + root + "/log/access_log\nPageLog " + root + "/log/page_log\n")
                                              .c_str());
    // CUPS calls a backend without arguments to list its devices, which the first test answers.
    // For a job, the document is the file in the sixth argument or, without one, standard input.
    // The target is the device URI without its scheme: capture:/tmp/q.pdf writes /tmp/q.pdf.
    m_folder.WriteFile("bin/backend/capture",
                       "#!/bin/sh\n"
                       "[ $# -eq 0 ] && { echo 'direct capture \"Unknown\" \"Document to a file\"'; exit 0; }\n"
                       "target=\"${DEVICE_URI#capture:}\"\n"
                       "if [ -n \"$6\" ]; then cat \"$6\" > \"$target\"; else cat > \"$target\"; fi\n");
    ::chmod((root + "/bin/backend/capture").c_str(), 0700);
    // The scheduler starts every backend through its own helper programs.
    RunTool({"ln", "-s", "/usr/lib/cups/daemon", root + "/bin/daemon"});
    // A test that crashes or is killed takes its scheduler with it.
    m_process.EndWithCaller();
    // The option -f keeps cupsd in the foreground, so m_process is the scheduler itself and the
    // destructor's Kill reaches it.
    if (!m_process.Start({kCupsd, "-f", "-c", root + "/cupsd.conf", "-s", root + "/cups-files.conf"}, std::string(),
                         platform::Process::Mode::OwnSession)) {
        m_why = "cupsd could not be started";
        return;
    }
    m_ready = vekUTestWaitFor([&] {
        // A running process may not be listening yet, so lpstat is asked again until it succeeds.
        return m_process.GetState() == platform::Process::State::Running && RunTool({"lpstat", "-h", Server(), "-r"}) == 0;
    });
    if (!m_ready)
        m_why = "cupsd did not answer (see " + root + "/log/error_log)";
}

vekUTestPrintServer::~vekUTestPrintServer()
{
    platform::Printers::SetServer(std::string());
    m_process.Kill(0);
}

std::string vekUTestPrintServer::LogTail() const
{
    // At most the last 1500 characters are returned: a log of 2000 starts at character 500.
    const std::string log = m_folder.ReadFile("log/error_log").GetString();
    return log.size() > 1500 ? log.substr(log.size() - 1500) : log;
}

std::string vekUTestPrintServer::Output(const char* queue) const
{
    // There is one file for each queue, so a later job on the same queue overwrites the earlier
    // one.
    return std::string((m_folder / "out").GetString()) + "/" + queue + ".pdf";
}

bool vekUTestPrintServer::AddQueue(const char* queue)
{
    // The order matters to lpadmin: -E after -p enables the queue and lets it accept jobs, while
    // before it the option asks for encryption. The raw model passes the document on unfiltered,
    // and the scheme of the URI picks the capture script.
    return RunTool({"lpadmin", "-h", Server(), "-p", queue, "-E", "-v", "capture:" + Output(queue), "-m", "raw"}) == 0;
}

int vekUTestPrintServer::Admin(const std::vector<std::string>& arguments)
{
    // The first argument is the tool's name and must be present. The server goes right behind it,
    // ahead of the rest: cupsdisable, q becomes cupsdisable, -h, the server, q.
    std::vector<std::string> all = {arguments[0], "-h", Server()};
    all.insert(all.end(), arguments.begin() + 1, arguments.end());
    return RunTool(all);
}
