#include "vekProgressBase.h"

#include <atomic>

// Set by the application's frame on the UI thread, read by whoever reports progress.
static std::atomic<vekProgressBase*> s_current{nullptr};

vekProgressBase::vekProgressBase() = default;

bool vekProgressBase::GetState()
{
    return false;
}

int vekProgressBase::Step()
{
    return 0;
}

int vekProgressBase::SetPosition(int)
{
    return 0;
}

vekProgressBase::~vekProgressBase() = default;

vekProgressBase* vekProgressBase::GetCurrent()
{
    return s_current.load();
}

void vekProgressBase::SetCurrent(vekProgressBase* reporter)
{
    s_current.store(reporter);
}
