#include "vekUsesCOM.h"

namespace {

// How often the library was set up on this thread and not yet undone.
thread_local int t_initialisations = 0;

} // namespace

vekUsesCOM::vekUsesCOM() : m_initialised(t_initialisations == 0)
{
    ++t_initialisations;
}

vekUsesCOM::~vekUsesCOM()
{
    if (t_initialisations > 0)
        --t_initialisations;
}
