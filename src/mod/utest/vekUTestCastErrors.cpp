/*
 * Routes cast-error reports to a static handler, which finds the living recorder through
 * s_current.
 */
#include "vekUTestCastErrors.h"

vekUTestCastErrors* vekUTestCastErrors::s_current = nullptr;

vekUTestCastErrors::vekUTestCastErrors()
    : m_previous(SetCastErrorHandler(&Record))
{
    s_current = this;
}

vekUTestCastErrors::~vekUTestCastErrors()
{
    SetCastErrorHandler(m_previous);
    s_current = nullptr;
}

int vekUTestCastErrors::Record(const char* file, int line, const char* message)
{
    if (s_current != nullptr)
    {
        ++s_current->m_count;
        // Only the pointers are kept, so both texts must outlive their use through the getters.
        s_current->m_lastFile = file;
        s_current->m_lastLine = line;
        s_current->m_lastMessage = message;
    }
    return 0;
}
