#pragma once
// A private print scheduler for tests: a cupsd of the test's own (its configuration, spool and
// logs in a scratch folder, a free port on 127.0.0.1) whose queues are "capture" devices that
// write each job's document to a file, so that what was printed can be read back. Where cupsd
// is missing or does not start, IsReady is false and Why says why.

#include "vekUTestScratchFolder.h"

#include "plProcess.h"

#include <string>
#include <vector>

class vekUTestPrintServer
{
public:
    vekUTestPrintServer();
    ~vekUTestPrintServer();
    vekUTestPrintServer(const vekUTestPrintServer&) = delete;
    vekUTestPrintServer& operator=(const vekUTestPrintServer&) = delete;

    bool IsReady() const { return m_ready; }
    const std::string& Why() const { return m_why; }
    // The end of the scheduler's error log, to show why a job failed.
    std::string LogTail() const;
    // "127.0.0.1:port", as the print system's clients take a scheduler's address.
    std::string Server() const { return "127.0.0.1:" + std::to_string(m_port); }
    // The file the queue writes its last job's document to.
    std::string Output(const char* queue) const;

    // Makes a queue, enabled and accepting jobs, that captures its jobs; true when made.
    bool AddQueue(const char* queue);
    // Runs an administration tool (lpadmin, cupsdisable, ...) against this scheduler: the
    // tool's name, then its arguments. Answers its exit code.
    int Admin(const std::vector<std::string>& arguments);

    // Runs a tool to its end; its exit code (-1 when it did not start or end), its output in `out`.
    static int RunTool(const std::vector<std::string>& arguments, std::string* out = nullptr);

private:
    vekUTestScratchFolder m_folder;
    platform::Process m_process;
    int m_port = 0;
    bool m_ready = false;
    std::string m_why;
};
