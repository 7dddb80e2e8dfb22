#pragma once
// The SMTP settings of the program's mail sender: host, user name, password and port, kept in
// section EMAIL of the program's configuration with the password in the stored form the
// e-mail classes read (EncipherPassword, under the configured cipher key when there is one;
// one written in the older padded form still reads back). A test mail to an address typed in the
// dialog shows whether the settings work; a test changes no setting. Cancel writes nothing.

#include "vekButton.h"
#include "vekDlgBase.h"
#include "vekEdit.h"

class vekCallbackInfo;

class vekDlgEmail : public vekDlgBase
{
public:
    static constexpr int TEMPLATE_ID = 293;
    static constexpr int IDC_HOST = 1273;
    static constexpr int IDC_USER = 1275;
    static constexpr int IDC_PASSWORD = 1277;
    static constexpr int IDC_PORT = 1279;
    static constexpr int IDC_RECIPIENT = 1285;
    static constexpr int IDC_STATUS = 1287;
    // The status in lines, in the status field's place, when one line of the field cannot show it.
    static constexpr int IDC_STATUS_LINES = 1288;
    static constexpr int IDC_SEND_TEST = 1017;
    static constexpr const char* DEFAULT_PORT = "25";
    static constexpr const char* SEND_OK = "Send Successful";
    static constexpr const char* SEND_FAILED = "Sending Failed - Check Settings";
    // The domain of the test mail's sender address.
    static constexpr const char* MAIL_DOMAIN = "orvane.org";

    explicit vekDlgEmail(platform::Window* parent);

    // Registers the dialog's template (done by the constructor when it is missing).
    static void RegisterTemplate();

    vekEdit& GetHostField() { return m_host; }
    vekEdit& GetUserField() { return m_user; }
    vekEdit& GetPasswordField() { return m_password; }
    vekEdit& GetPortField() { return m_port; }
    vekEdit& GetRecipientField() { return m_recipient; }
    vekEdit& GetStatusField() { return m_status; }
    vekButton& GetTestButton() { return m_testButton; }
    // Sends the test mail and shows the outcome in the status field; true when sent. A
    // failure shows SEND_FAILED followed by ": " and the reason the sender recorded with the
    // error manager, when it recorded one. A status wider than the field is shown whole in
    // IDC_STATUS_LINES, broken into lines in the field's place, the dialog growing to hold them
    // (as far as the screen allows); the field keeps the text, and its tip holds the same text.
    bool SendTestMail();

protected:
    void DoDataExchange() override;
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCommand(int id, int code) override;

private:
    vekEdit m_host;
    vekEdit m_user;
    vekEdit m_password;
    vekEdit m_port;
    vekEdit m_recipient;
    vekEdit m_status;
    vekButton m_testButton;

    // Pixels the dialog grew by to show the status in lines.
    int m_grown = 0;

    void ShowStatus(const vekString& status);
    void OnSettingChanged();
    void OnRecipientChanged();
    static void OnFieldEvent(vekCallbackInfo* info);
};
