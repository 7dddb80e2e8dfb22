/*
 * Keeps one process-wide factory pointer and has Create pass its arguments straight to it, so
 * there is no sender until SetFactory has installed a function.
 */
#include "vekMailSender.h"

namespace {

vekMailSender::Factory& InstalledFactory()
{
    static vekMailSender::Factory factory = nullptr;
    return factory;
}

} // namespace

vekMailSender::Factory vekMailSender::SetFactory(Factory factory)
{
    // Read before it is overwritten, so that the caller can put the old factory back later.
    const Factory previous = InstalledFactory();
    InstalledFactory() = factory;
    return previous;
}

std::unique_ptr<vekMailSender> vekMailSender::Create(const vekString& host, const vekString& user,
                                                     const vekString& storedPassword, int port)
{
    const Factory factory = InstalledFactory();
    return factory != nullptr ? factory(host, user, storedPassword, port) : nullptr;
}
