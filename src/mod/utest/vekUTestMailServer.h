#pragma once
// The mail server the e-mail tests send to: an SMTP server on 127.0.0.1 that a test run
// started (the suite's aiosmtpd), on the port set here. Without a port the tests that need
// the server note that it is not there and pass. The suite's own run sets the port; a run of
// the built-in rows (orvane -utest) finds it in the environment variable PORT_VARIABLE. The server offers AUTH LOGIN for ACCOUNT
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

    // The environment variable a built-in run takes the server's port from.
    static constexpr const char* PORT_VARIABLE = "ORVANE_TEST_MAIL_PORT";

    // 0: no server (the environment's port then holds, when it gives one).
    static void SetPort(int port);
    // The port set here; else the environment's port; else 0.
    static int GetPort();
};
