/*
 * Reads and writes whole files in binary mode, so that bytes pass unconverted, and looks for a
 * part in a text, where a null text counts as not holding it.
 */
#include "vekImageUTestFiles.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace vekImageUTestFiles {

std::string ReadBytes(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool WriteBytes(const char* path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // The flush comes before the state is read, so a write that fails only when the buffer goes
    // out is reported too.
    return static_cast<bool>(out.flush());
}

bool Contains(const char* text, const char* part)
{
    return text != nullptr && std::strstr(text, part) != nullptr;
}

} // namespace vekImageUTestFiles
