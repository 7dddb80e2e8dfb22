/*
 * Takes a snapshot of the running processes in the constructor and answers the name queries by
 * walking it. NextProcess moves the one cursor and overwrites the status; CountProcesses and
 * TerminateProcesses use it too, so calling either restarts a walk the caller has under way. A
 * process started after construction is not seen. The free functions at the end read a performance
 * counter through vekPerformanceData instead of using the snapshot.
 */
#include "vekProcessInfo.h"

#include "vekPerformanceData.h"
#include "vekProcessModuleList.h"

#include "plProcessTable.h"
#include "plClock.h"

#include <climits>

vekProcessInfo::vekProcessInfo(bool /*preferProcessStatus*/)
{
    if (!platform::ProcessTable::IsAvailable()) {
        // The list stays empty after a failure here. The status has to be read before the first
        // NextProcess, which replaces it with STATUS_END.
        m_status = STATUS_NO_SERVICE;
        return;
    }
    std::vector<platform::ProcessEntry> processes;
    if (!platform::ProcessTable::GetProcesses(processes)) {
        m_status = STATUS_ENUMERATION_FAILED;
        return;
    }
    m_processes.reserve(processes.size());
    for (const platform::ProcessEntry& process : processes)
        m_processes.push_back(ProcessRecord{process.id, vekString(process.name.c_str())});
}

bool vekProcessInfo::NextProcess(ProcessRecord& record, vekProcessModuleList* modules)
{
    m_status = STATUS_OK;
    const int count = GetProcessCount();
    if (m_cursor > count) {
        m_status = STATUS_BEYOND_LIST;
        return false;
    }
    if (m_cursor == count) {
        m_status = STATUS_END;
        // Rewinds for the next walk: with two processes the third call returns false and the
        // fourth gives the first record again.
        m_cursor = 0;
        return false;
    }
    record = m_processes[static_cast<std::size_t>(m_cursor++)];
    if (modules != nullptr) {
        // Reset comes before the read, so no files of the previous process remain when the read
        // fails.
        modules->Reset();
        std::vector<platform::ModuleEntry> mapped;
        // A process whose files cannot be read (ended, another user's) leaves the list empty.
        if (platform::ProcessTable::GetProcessModules(record.id, mapped)) {
            for (const platform::ModuleEntry& module : mapped)
                modules->Add(vekProcessModuleList::ModuleRecord{module.base, module.size, vekString(module.path.c_str())});
        }
        modules->SetStatus(m_status);
    }
    return m_status == STATUS_OK;
}

vekString vekProcessInfo::ProgramName(const vekString& name)
{
    vekString program(name);
    // A name of four characters or fewer stays whole, so ".exe" alone is not trimmed to nothing.
    if (program.Length() > 4)
        program.TrimTrailing(".exe", false);
    return program;
}

int vekProcessInfo::CountProcesses(const vekString& name)
{
    const vekString program = ProgramName(name);
    int count = 0;
    ProcessRecord record;
    m_cursor = 0;
    while (NextProcess(record, nullptr)) {
        if (record.name == program)
            ++count;
    }
    // Replaces the STATUS_END with which a complete walk finishes.
    m_status = STATUS_OK;
    return count;
}

void vekProcessInfo::TerminateProcesses(const vekString& name)
{
    const vekString program = ProgramName(name);
    const uint32_t self = platform::ProcessTable::GetCurrentId();
    ProcessRecord record;
    m_cursor = 0;
    while (NextProcess(record, nullptr)) {
        if (record.id != self && record.name == program)
            platform::ProcessTable::Terminate(record.id);
    }
    m_status = STATUS_OK;
}

int vekProcessInfo::GetHeapUsage()
{
    platform::Clock::Sleep(10);
    const int64_t used = platform::ProcessTable::GetHeapInUse();
    // Capped rather than wrapped: 3221225472 bytes in use are answered as 2147483647.
    return used > INT_MAX ? INT_MAX : static_cast<int>(used);
}

void vekProcessInfo::Release()
{
    m_processes.clear();
    m_cursor = 0;
}

bool EnablePerformanceCounters()
{
    return platform::ProcessTable::IsAvailable();
}

int GetProcessCounter(uint32_t processId)
{
    // The check runs on the first call only, and its result does not affect the reading.
    static const bool enabled = EnablePerformanceCounters();
    (void)enabled;
    vekPerformanceData reader;
    return reader.GetValueByProcessId(platform::ProcessTable::OBJECT_PROCESS,
                                      platform::ProcessTable::COUNTER_WORKING_SET, processId);
}

int GetStableProcessCounter()
{
    const uint32_t self = platform::ProcessTable::GetCurrentId();
    int first = 0;
    int second = 0;
    int third = 0;
    do {
        // Every round takes three new readings and sleeps 40 ms in all, so the caller is blocked
        // at least that long.
        first = GetProcessCounter(self);
        platform::Clock::Sleep(20);
        second = GetProcessCounter(self);
        platform::Clock::Sleep(20);
        third = GetProcessCounter(self);
    } while (first != second && second != third);
    return first;
}
