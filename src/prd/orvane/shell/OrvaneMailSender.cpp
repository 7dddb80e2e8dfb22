/*
 * Adapts a vekEmail object to the vekMailSender interface: SetMessage fills it, and Send then
 * sends it and returns its result.
 */
#include "OrvaneMailSender.h"

namespace {

// The caller owns the new sender; the password passes through still in its stored form.
std::unique_ptr<vekMailSender> MakeSender(const vekString& host, const vekString& user, const vekString& storedPassword,
                                          int port)
{
    return std::make_unique<OrvaneMailSender>(host, user, storedPassword, port);
}

} // namespace

OrvaneMailSender::OrvaneMailSender(const vekString& host, const vekString& user, const vekString& storedPassword, int port)
    : m_email(host, user, storedPassword, port)
{
}

void OrvaneMailSender::SetMessage(const vekString& subject, const vekString& text, const vekString& sender,
                                  const vekString& recipient)
{
    m_email.SetMessage(subject, text, sender, recipient);
}

bool OrvaneMailSender::Send()
{
    return m_email.Send();
}

// Registers just the function's address, so no sender or connection details exist until the
// factory is called.
vekMailSender::Factory OrvaneMailSender::Install()
{
    return vekMailSender::SetFactory(&MakeSender);
}
