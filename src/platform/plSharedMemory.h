#pragma once
// A named block of memory shared between the processes of the user. The block lives while
// some process has it open; the last one to close it (or to end) takes it away.

#include <cstddef>
#include <string>

namespace platform {

class SharedMemory
{
public:
    SharedMemory() = default;
    ~SharedMemory();
    SharedMemory(const SharedMemory&) = delete;
    SharedMemory& operator=(const SharedMemory&) = delete;

    // Maps the existing block of that name; false when there is none or it cannot be mapped.
    bool Open(const std::string& name);
    // Creates a block of `length` bytes filled with zeros, or maps the existing block of that
    // name with its own length; `created` tells which. False when neither works or the length
    // is 0.
    bool Create(const std::string& name, size_t length, bool& created);
    // Unmaps the block; the last holder removes it.
    void Close();

    bool IsValid() const { return m_data != nullptr; }
    void* GetData() const { return m_data; }
    size_t GetLength() const { return m_length; }

private:
    std::string m_systemName;
    int m_fd = -1;
    void* m_data = nullptr;
    size_t m_length = 0;

    // Takes a shared hold of the block and maps it; closes the descriptor on failure.
    bool Attach(int fd);
};

} // namespace platform
