#pragma once

#include "vekString.h"

#include <cstdint>
#include <vector>

// The program files mapped into one process.
class vekProcessModuleList
{
public:
    struct ModuleRecord
    {
        uint64_t base = 0;
        uint64_t size = 0;
        vekString path;
    };

    vekProcessModuleList() = default;
    // Empties the list; status 0.
    void Reset();
    // The same cursor rules as vekProcessInfo::NextProcess.
    bool NextModule(ModuleRecord& record);
    int GetCount() const { return static_cast<int>(m_modules.size()); }
    int GetStatus() const { return m_status; }
    void SetStatus(int status) { m_status = status; }
    void Clear() { m_modules.clear(); }
    void Add(const ModuleRecord& record) { m_modules.push_back(record); }

private:
    std::vector<ModuleRecord> m_modules;
    int m_cursor = 0;
    int m_status = 0;
};
