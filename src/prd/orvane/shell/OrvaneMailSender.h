#pragma once
// The program's mail sender: the settings dialog's test mail (and any other vekMailSender
// user) sent through the e-mail classes, with the password in its stored form. Install()
// makes it the process-wide sender factory.

#include "vekEmail.h"
#include "vekMailSender.h"

class OrvaneMailSender : public vekMailSender
{
public:
    OrvaneMailSender(const vekString& host, const vekString& user, const vekString& storedPassword, int port);

    void SetMessage(const vekString& subject, const vekString& text, const vekString& sender,
                    const vekString& recipient) override;
    bool Send() override;

    // Installs the factory that makes this sender; answers the previous one.
    static vekMailSender::Factory Install();

private:
    vekEmail m_email;
};
