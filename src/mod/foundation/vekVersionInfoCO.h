#pragma once
// The known rack versions, as (version text, number) pairs taken in order from one constant
// table: "20060721141", "20060803142", "20060804143" and "*", each with the number 1.

#include "vekContainer.h"
#include "vekString.h"

#include <cstdint>
#include <cstddef>
#include <vector>

class vekVersionInfoCO : public vekContainer
{
public:
    // Every row of the table.
    vekVersionInfoCO();
    // The rows from the one whose text equals firstVersion (ignoring case) up to and
    // including the one equal to lastVersion, or to the end of the table. Empty when
    // firstVersion is not in the table.
    vekVersionInfoCO(const char* firstVersion, const char* lastVersion);
    ~vekVersionInfoCO() override;

    // Room for 8 pairs.
    void Expand() override;

    // The version text of the pair at the index; no check (see IsValidIndex).
    const vekString& GetVersion(int index) const { return m_items[static_cast<std::size_t>(index)].version; }
    // The number of the pair at the index; no check.
    int32_t GetNumber(int index) const { return m_items[static_cast<std::size_t>(index)].number; }

private:
    struct Pair
    {
        vekString version;
        int32_t number;
    };
    std::vector<Pair> m_items;

    void Add(const char* version, int32_t number);
};
