/*
 * Fills a container with rows of a constant version table, either all of them or a run between two
 * version texts. Both constructors store through Add, which expands a full container first and
 * keeps the base class's count equal to the number of stored pairs.
 */
#include "vekVersionInfoCO.h"

namespace
{
struct Row
{
    const char* version;
    int32_t number;
};

const Row kRows[] = {{"20060721141", 1}, {"20060803142", 1}, {"20060804143", 1}, {"*", 1}};
} // namespace

vekVersionInfoCO::vekVersionInfoCO()
    : vekContainer(4)
{
    m_items.reserve(4);
    for (const Row& row : kRows)
        Add(row.version, row.number);
}

vekVersionInfoCO::vekVersionInfoCO(const char* firstVersion, const char* lastVersion)
    : vekContainer(4)
{
    m_items.reserve(4);
    const vekString first(firstVersion);
    const vekString last(lastVersion);
    bool taking = false;
    for (const Row& row : kRows)
    {
        // The start is tested before the end within one round, so equal first and last texts give
        // exactly one row. A last version that stands before the first is never met, and the rows
        // run to the table's end.
        if (!taking && first == row.version)
            taking = true;
        if (!taking)
            continue;
        Add(row.version, row.number);
        if (last == row.version)
            break;
    }
}

vekVersionInfoCO::~vekVersionInfoCO() = default;

void vekVersionInfoCO::Expand()
{
    m_maxSize = 8;
    m_items.reserve(8);
}

void vekVersionInfoCO::Add(const char* version, int32_t number)
{
    if (IsFull())
        Expand();
    m_items.push_back(Pair{vekString::Literal(version), number});
    m_count = static_cast<int32_t>(m_items.size());
}
