#pragma once
// Which processes run on the machine, which program files each has mapped, how many
// instances of a program run, the heap in use of this process, one performance counter of a
// process, and ending every other instance of a program. The process list is a snapshot
// taken at construction; a walk over it ends with status 5 and starts again at the first.
// Processes are named by their executables' file names; a name given with ".exe" (in any
// case) is matched without it, and names are compared ignoring case.

#include "vekString.h"

#include <cstdint>
#include <vector>

class vekProcessModuleList;

class vekProcessInfo
{
public:
    // Status codes.
    static constexpr int STATUS_OK = 0;
    static constexpr int STATUS_NO_SERVICE = 1;
    static constexpr int STATUS_SERVICE_INCOMPLETE = 2;
    static constexpr int STATUS_NO_LIST = 3;
    static constexpr int STATUS_ENUMERATION_FAILED = 4;
    static constexpr int STATUS_END = 5;
    static constexpr int STATUS_BEYOND_LIST = 6;

    struct ProcessRecord
    {
        uint32_t id = 0;
        vekString name;
    };

    // The system's process table is the one service; the preference between the two
    // services of other systems changes nothing here.
    explicit vekProcessInfo(bool preferProcessStatus = false);
    ~vekProcessInfo() { Release(); }
    vekProcessInfo(const vekProcessInfo&) = delete;
    vekProcessInfo& operator=(const vekProcessInfo&) = delete;

    int GetStatus() const { return m_status; }
    // The next record; with a module list, also the files that process has mapped (left
    // empty when they cannot be read). False at the end of the list (status 5) or beyond it.
    bool NextProcess(ProcessRecord& record, vekProcessModuleList* modules);
    int CountProcesses(const vekString& name);
    bool IsRunningTimes(const vekString& name, int times) { return CountProcesses(name) == times; }
    // Ends every process of the name other than this one; those that cannot be ended are skipped.
    void TerminateProcesses(const vekString& name);
    // Bytes of this process's heap in use (after a 10 ms pause, as the heap walk waited).
    int GetHeapUsage();
    // Frees the process list.
    void Release();
    int GetProcessCount() const { return static_cast<int>(m_processes.size()); }

private:
    std::vector<ProcessRecord> m_processes;
    int m_cursor = 0;
    int m_status = STATUS_OK;

    static vekString ProgramName(const vekString& name);
};

// Nothing needs switching on here: true when the process table can be read.
bool EnablePerformanceCounters();
// The working set in bytes (counter 180 of the process object 230) of the process, as a
// 32-bit value; -1 when the process is not found, vekPerformanceData::NO_DATA when the
// system gave no data.
int GetProcessCounter(uint32_t processId);
// The counter of this process once three readings 20 ms apart agree with their neighbours.
int GetStableProcessCounter();
