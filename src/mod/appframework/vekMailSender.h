#pragma once
// The program's mail sender as the e-mail settings dialog uses it: one message set, then
// sent. The sender is made by the process-wide factory, given host, user name, the password
// in its stored form (EncipherPassword) and port; without a factory nothing can be sent. The
// program installs one that sends through its e-mail classes.

#include "vekString.h"

#include <memory>

class vekMailSender
{
public:
    virtual ~vekMailSender() = default;
    // An empty sender or recipient adds none.
    virtual void SetMessage(const vekString& subject, const vekString& text, const vekString& sender,
                            const vekString& recipient) = 0;
    // True when the server accepted the message.
    virtual bool Send() = 0;

    using Factory = std::unique_ptr<vekMailSender> (*)(const vekString& host, const vekString& user,
                                                        const vekString& storedPassword, int port);
    // Installs the factory (null: none); answers the previous one.
    static Factory SetFactory(Factory factory);
    // A new sender, or null without a factory.
    static std::unique_ptr<vekMailSender> Create(const vekString& host, const vekString& user,
                                                 const vekString& storedPassword, int port);
};
