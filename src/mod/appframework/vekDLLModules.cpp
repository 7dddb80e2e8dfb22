/*
 * Takes the process's module paths and keeps them sorted without regard to case. The constructor
 * inserts each path at its place, and GetAt then reads the finished list.
 */
#include "vekDLLModules.h"

#include "plProcessTable.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace {

std::string Lower(const std::string& text)
{
    std::string lower(text);
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF.
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

} // namespace

vekDLLModules::vekDLLModules()
{
    std::vector<std::string> keys;
    for (const std::string& path : platform::ProcessTable::GetLoadedModules()) {
        if (path.empty())
            continue;
        // Before the first entry that is not smaller, so an equal path goes ahead of its twin.
        const std::string key = Lower(path);
        // keys and m_paths stay parallel, so one index serves both: "/B" between "/a" and "/c"
        // gets index 1.
        const auto at = std::lower_bound(keys.begin(), keys.end(), key);
        const auto index = at - keys.begin();
        keys.insert(at, key);
        m_paths.insert(m_paths.begin() + index, vekString(path.c_str()));
    }
    m_count = static_cast<int32_t>(m_paths.size());
}

vekString vekDLLModules::GetAt(int index) const
{
    if (index < 0 || index >= GetCount())
        return vekString();
    return m_paths[static_cast<std::size_t>(index)];
}
