#pragma once
// Shared by the tree tests: a database view that counts its redraws, and a file read whole.

#include "vekDBView.h"

#include <fstream>
#include <sstream>
#include <string>

namespace vekTreeTestKit
{
class CountingView : public vekDBView
{
public:
    void Redraw() override { ++m_redraws; }
    int m_redraws = 0;
};

inline std::string ReadWhole(const char* path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}
} // namespace vekTreeTestKit
