#pragma once
// The mail server the e-mail tests send to: an SMTP server on 127.0.0.1 that a test run
// started (the suite's aiosmtpd), on the port set here. Without a port the tests that need
// the server note that it is not there and pass. The server offers AUTH LOGIN for ACCOUNT
// with PASSWORD, takes mail for LOCAL_DOMAIN from anyone, refuses to relay elsewhere without
// a login and relays after one.

class vekUTestMailServer
{
public:
    vekUTestMailServer() = delete;

    static constexpr const char* HOST = "127.0.0.1";
    static constexpr const char* LOCAL_DOMAIN = "orvane.test";
    static constexpr const char* ACCOUNT = "tester@orvane.test";
    static constexpr const char* PASSWORD = "qorbidulex";
    static constexpr const char* OUTSIDE = "someone@elsewhere.test";

    // 0: no server.
    static void SetPort(int port);
    static int GetPort();
};
