/*
 * Changes one variable in the constructor and restores it in the destructor, so nested objects for
 * the same name must end in reverse order.
 */
#include "vekUTestEnvironment.h"

#include <cstdlib>

vekUTestEnvironment::vekUTestEnvironment(const char* name, const char* value) : m_name(name)
{
    const char* previous = std::getenv(name);
    m_wasSet = previous != nullptr;
    // A variable set to an empty text is still set, so it comes back empty instead of being unset.
    if (m_wasSet)
        m_previous = previous;
    if (value != nullptr)
        setenv(name, value, 1);
    else
        unsetenv(name);
}

vekUTestEnvironment::~vekUTestEnvironment()
{
    if (m_wasSet)
        setenv(m_name.c_str(), m_previous.c_str(), 1);
    else
        unsetenv(m_name.c_str());
}
