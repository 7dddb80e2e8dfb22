#pragma once
// A user context for the duration of a task: made on top of the program's contexts and
// searched first while it exists; taken away again when it goes.

#include "vekUserContext.h"

class vekUserContextEx
{
public:
    vekUserContextEx();
    vekUserContextEx(const vekUserContextEx&) = delete;
    vekUserContextEx& operator=(const vekUserContextEx&) = delete;
    virtual ~vekUserContextEx();

    vekUserContext& GetContext() { return m_context; }

private:
    vekUserContext m_context;
};
