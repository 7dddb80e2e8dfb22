#pragma once
// Sets an environment variable (unsets it for a null value) for the life of the object and
// puts back what it was before (unset again when it was unset), for tests that point the
// program at scratch folders.

#include <string>

class vekUTestEnvironment
{
public:
    vekUTestEnvironment(const char* name, const char* value);
    ~vekUTestEnvironment();
    vekUTestEnvironment(const vekUTestEnvironment&) = delete;
    vekUTestEnvironment& operator=(const vekUTestEnvironment&) = delete;

private:
    std::string m_name;
    std::string m_previous;
    bool m_wasSet = false;
};
