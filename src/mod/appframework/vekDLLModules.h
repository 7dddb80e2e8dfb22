#pragma once
// The program files loaded into this process, taken once at construction: the program and
// every shared object, each a full path in ascending order of its lower-case form (equal
// paths side by side, the later-loaded first). Paths keep their letter case, since file
// names here are case-sensitive.

#include "vekContainer.h"
#include "vekString.h"

#include <vector>

class vekDLLModules : public vekContainer
{
public:
    vekDLLModules();
    ~vekDLLModules() override = default;

    // The path at the index (head to tail); empty outside the list.
    vekString GetAt(int index) const;
    int GetCount() const override { return static_cast<int>(m_paths.size()); }
    // The list is fixed once taken.
    void Expand() override {}

private:
    std::vector<vekString> m_paths;
};
