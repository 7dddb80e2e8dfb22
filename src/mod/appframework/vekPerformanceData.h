#pragma once
// Reads one 32-bit value of the system's performance counters: the counter of an object
// (the process object is 230), of the instance with a given name or of the instance whose
// process-id counter (784) holds a given id. The object is read afresh for every query.
// Answers: the value; -1 when the counter or the instance is not found; NO_DATA when the
// system delivered no data for the object (GetStatus tells why: the query failed, or the
// object is not published) - a failure is never answered as a value of 0.

#include "vekString.h"

#include <memory>

namespace platform {
struct PerformanceObject;
}

class vekPerformanceData
{
public:
    static constexpr int NOT_FOUND = -1;
    static constexpr int NO_DATA = -2;
    static constexpr int PROCESS_ID_COUNTER = 784;
    // Status of the last query.
    static constexpr int STATUS_OK = 0;
    static constexpr int STATUS_NO_OBJECT = 1;
    static constexpr int STATUS_QUERY_FAILED = 2;

    vekPerformanceData();
    ~vekPerformanceData();
    vekPerformanceData(const vekPerformanceData&) = delete;
    vekPerformanceData& operator=(const vekPerformanceData&) = delete;

    // The instance name must match exactly (letter case included).
    int GetValueByInstanceName(int objectIndex, int counterIndex, const char* instanceName);
    int GetValueByProcessId(int objectIndex, int counterIndex, uint32_t processId);
    int GetStatus() const { return m_status; }
    // Why the last query failed; empty after a successful one.
    const vekString& GetStatusText() const { return m_statusText; }

private:
    std::unique_ptr<platform::PerformanceObject> m_object;
    int m_status = STATUS_OK;
    vekString m_statusText;

    // Reads the object into m_object; false (status and text set, reported) without data.
    bool Query(int objectIndex);
    // The position of the counter among the object's counters, -1 when absent.
    int FindCounter(int counterIndex) const;
};
