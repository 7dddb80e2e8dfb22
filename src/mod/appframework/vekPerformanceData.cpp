/*
 * Looks up single counter values in a block that Query fetches into m_object. Each public lookup
 * calls Query first, then has FindCounter turn counter ids into positions and scans the instances
 * for the wanted one. Query also sets the status and text that explain a NO_DATA answer; a missing
 * counter or instance gives NOT_FOUND and leaves the status at STATUS_OK.
 */
#include "vekPerformanceData.h"

#include "vekErrorMGR.h"

#include "plProcessTable.h"

#include <algorithm>
#include <string>

namespace {

// The 32-bit value of a counter, as the counter block holds it.
int Value32(int64_t value)
{
    // Keeps the low 32 bits, so 3000000000 comes back as -1294967296.
    return static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

} // namespace

vekPerformanceData::vekPerformanceData() : m_object(std::make_unique<platform::PerformanceObject>()) {}

vekPerformanceData::~vekPerformanceData() = default;

bool vekPerformanceData::Query(int objectIndex)
{
    std::string error;
    const int result = platform::ProcessTable::QueryPerformanceObject(objectIndex, *m_object, error);
    if (result == platform::ProcessTable::QUERY_OK) {
        m_status = STATUS_OK;
        m_statusText = vekString();
        return true;
    }
    if (result == platform::ProcessTable::QUERY_NO_OBJECT) {
        m_status = STATUS_NO_OBJECT;
        m_statusText.Format("The system publishes no performance object %d", objectIndex);
    } else {
        m_status = STATUS_QUERY_FAILED;
        m_statusText.Format("The performance data of object %d could not be read: %s", objectIndex, error.c_str());
    }
    // Both kinds of failure are reported here as well as kept in the status text.
    vekErrorMGR::Add(m_statusText.GetString());
    return false;
}

int vekPerformanceData::FindCounter(int counterIndex) const
{
    for (std::size_t i = 0; i < m_object->counters.size(); ++i) {
        if (m_object->counters[i] == counterIndex)
            return static_cast<int>(i);
    }
    return -1;
}

int vekPerformanceData::GetValueByInstanceName(int objectIndex, int counterIndex, const char* instanceName)
{
    if (!Query(objectIndex))
        return NO_DATA;
    const int counter = FindCounter(counterIndex);
    if (counter < 0)
        return NOT_FOUND;
    for (const auto& instance : m_object->instances) {
        // An object without instances is read from its first entry, whatever name was passed, even
        // null.
        if (!m_object->hasInstances || (instanceName != nullptr && instance.name == instanceName))
            return static_cast<std::size_t>(counter) < instance.values.size() ? Value32(instance.values[counter])
                                                                              : NOT_FOUND;
    }
    return NOT_FOUND;
}

int vekPerformanceData::GetValueByProcessId(int objectIndex, int counterIndex, uint32_t processId)
{
    if (!Query(objectIndex))
        return NO_DATA;
    const int idCounter = FindCounter(PROCESS_ID_COUNTER);
    const int counter = FindCounter(counterIndex);
    if (idCounter < 0 || counter < 0 || !m_object->hasInstances)
        return NOT_FOUND;
    for (const auto& instance : m_object->instances) {
        // Both positions must exist in this instance's values; a shorter one is skipped so that a
        // later instance can still match.
        if (static_cast<std::size_t>(std::max(idCounter, counter)) >= instance.values.size())
            continue;
        if (instance.values[idCounter] == static_cast<int64_t>(processId))
            return Value32(instance.values[counter]);
    }
    return NOT_FOUND;
}
