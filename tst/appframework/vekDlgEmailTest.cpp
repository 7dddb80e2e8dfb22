// The e-mail settings dialog: settings read and written in section EMAIL with the password in
// the stored form the e-mail classes read (under the configured cipher key), a password in the
// older padded form still read back, the port put back to 25, OK and the test button enabled
// by host and recipient, the test mail's outcome (the sender given the stored form; a failure
// shown with the reason the sender recorded), Cancel writing nothing. The padded text cipher itself keeps its own checks.

#include "vekDlgEmail.h"
#include "../vekLayoutCheck.h"
#include "vekAppFrameworkFixture.h"
#include "vekBase64.h"
#include "vekConfig.h"
#include "vekCryptTEA.h"
#include "vekDlgBase.h"
#include "vekErrorMGR.h"
#include "vekMailSender.h"
#include "vekUTest.h"

#include "plInput.h"
#include "plMessageLoop.h"

#include <memory>
#include <string>

namespace {

// Holds what the latest test mail was made from. The connection values come from MakeFake, the
// texts from SetMessage, so the record is complete only after both calls.
struct SentMail
{
    std::string host, user, password, subject, text, sender, recipient;
    int port = 0;
    int count = 0;
};

// One record for the whole run, made on the first call. It is kept outside FakeSender because the
// factory gives the sender away, and the tests read the values without holding the sender. Nothing
// clears it, so old values stay until the next mail overwrites them.
SentMail& Sent()
{
    static SentMail sent;
    return sent;
}

// Read at the moment of sending, so a test can switch between success and failure without setting
// the factory again. Tests that change it put back true when they finish.
bool g_accept = true;
// What a refusing sender records with the error manager; none when null.
const char* g_reason = nullptr;

// Stands in for a real mail sender: it copies the message into the shared record, and its answer
// is decided by g_accept and g_reason. No connection is made.
class FakeSender : public vekMailSender
{
public:
    void SetMessage(const vekString& subject, const vekString& text, const vekString& sender,
                    const vekString& recipient) override
    {
        Sent().subject = Str(subject);
        Sent().text = Str(text);
        Sent().sender = Str(sender);
        Sent().recipient = Str(recipient);
    }
    // The reason is recorded before false is returned, so the dialog can already find it when it
    // learns of the failure.
    bool Send() override
    {
        ++Sent().count;
        if (!g_accept && g_reason != nullptr)
            vekErrorMGR::Add(g_reason);
        return g_accept;
    }
};

// Passed to vekMailSender::SetFactory, and the only place where host, user, password and port can
// be seen. The password is noted exactly as the dialog hands it over, which lets TestFields check
// its stored form.
std::unique_ptr<vekMailSender> MakeFake(const vekString& host, const vekString& user, const vekString& password, int port)
{
    Sent().host = Str(host);
    Sent().user = Str(user);
    Sent().password = Str(password);
    Sent().port = port;
    return std::make_unique<FakeSender>();
}

} // namespace

// The tests share one configuration file and depend on their order. TestSettingsRoundTrip leaves
// the host "smtp.example.com" and the password "pw" in section EMAIL; TestFields and TestCancel
// later check that these are still there. The cipher key, the mail factory and the fake's answers
// are global, so whoever changes them puts them back.
class vekDlgEmailTest : public vekUTest
{
public:
    bool Run() override
    {
        platform::MessageLoop::Initialise();
        vekUTestScratchFolder scratch("vekDlgEmailTest");
        if (!Assert(1, scratch.IsValid(), "no scratch folder"))
            return false;
        vekTestConfigFile file(scratch, "[DEFAULT]\n");
        uint32_t previousKey[4];
        // The default key is shared by the whole process. It is saved before being replaced and
        // put back after the last test, so that other tests find it as it was.
        vekCryptTEA::GetDefaultKey(previousKey);
        // A configured key, as key CipherKey of section SETTINGS gives it at start-up.
        vekCryptTEA::SetDefaultKey(0x01234567, 0x89ABCDEF, 0x0F1E2D3C, 0x4B5A6978);
        TestCipher();
        TestSettingsRoundTrip();
        TestFields();
        TestStatusInLines();
        TestCancel();
        vekCryptTEA::SetDefaultKey(previousKey[0], previousKey[1], previousKey[2], previousKey[3]);
        return HasPassed();
    }

private:
    void TestCipher()
    {
        // The lengths matter to a cipher working on blocks of 8 bytes: nothing, part of a block,
        // exactly one block, and 27 bytes, which is three blocks and 3 bytes over.
        for (const char* text : {"", "a", "secret", "exactly8", "a longer password of 27 ch."}) {
            const vekString enciphered = EncipherText(vekString(text));
            const std::string message = std::string("the password \"") + text + "\"";
            Assert(2, DecipherText(enciphered).CompareWithCase(text), (message + " did not decipher to itself").c_str());
            const vekString bytes = vekBase64::Decode(enciphered);
            // The Base64 layer is taken off first, since it would hide readable text. The string
            // is built with its length because enciphered bytes may include zeros. The empty
            // password is let through, as every text begins with it.
            Assert(3, *text == 0 || std::string(bytes.GetString(), static_cast<std::size_t>(bytes.Length())).compare(0, std::string(text).size(), text) != 0,
                   (message + " is readable in its enciphered form").c_str());
        }
        uint32_t configured[4];
        vekCryptTEA::GetDefaultKey(configured);
        // Enciphered under the first key and kept, so that the same text can be tried under a
        // second key in both directions.
        const vekString underConfigured = EncipherText(vekString("secret"));
        vekCryptTEA::SetDefaultKey(1, 2, 3, 4);
        Assert(4, !EncipherText(vekString("secret")).CompareWithCase(underConfigured.GetString())
                      && !DecipherText(underConfigured).CompareWithCase("secret"),
               "the cipher should use the configured key, not another");
        // The later tests encipher and decipher with the configured key, so it has to return
        // before this test ends.
        vekCryptTEA::SetDefaultKey(configured[0], configured[1], configured[2], configured[3]);
        // The first text has characters outside the Base64 alphabet. The second is well formed,
        // but four characters carry only three bytes, less than one block.
        Assert(5, DecipherText(vekString("not Base64!")).IsEmpty() && DecipherText(vekString("QUJD")).IsEmpty(),
               "malformed or partial enciphered texts should give the empty text");
    }

    void TestSettingsRoundTrip()
    {
        {
            // The block ends the dialog's life before the settings are read back.
            vekDlgEmail dialog(nullptr);
            vekTestDriver driver;
            driver.Start([&dialog] {
                dialog.GetHostField().SetText(vekString("smtp.example.com"), false);
                dialog.GetUserField().SetText(vekString("gauge"), false);
                dialog.GetPasswordField().SetText(vekString("pw"), false);
                // Differs from the default 25, so the default cannot pass for the typed port.
                dialog.GetPortField().SetText(vekString("587"), false);
                platform::Input::Click(*dialog.GetControl(vekDlgBase::IDOK), platform::MouseLeft, platform::Point{3, 3});
            });
            Assert(10, dialog.DoModal() == vekDlgBase::IDOK, "OK should end the dialog with IDOK");
        }
        // Read through a fresh object, so the values come from what OK wrote and not from the
        // dialog's fields.
        vekConfig config;
        config.SetSection("EMAIL");
        Assert(11, config.ReadString("HOSTNAME", "").CompareWithCase("smtp.example.com"), "the host was not written");
        Assert(12, config.ReadString("PORT", "").CompareWithCase("587"), "the port was not written");
        Assert(13, config.ReadString("USERNAME", "").CompareWithCase("gauge"), "the user name was not written");
        const vekString stored = config.ReadString("PASSWORD", "");
        // Find gives a negative number when nothing is found. The comparison with a second
        // enciphering works because EncipherPassword gives the same result for the same text and
        // key.
        Assert(14, !stored.IsEmpty() && stored.Find("pw") < 0 && stored.CompareWithCase(EncipherPassword(vekString("pw")).GetString()),
               ("the file should hold the password in its stored form, not \"" + Str(stored) + "\"").c_str());
        vekDlgEmail again(nullptr);
        // Made without DoModal, so no button ends this dialog and the test destroys it itself.
        Assert(15, again.Create(), "the dialog could not be made again");
        Assert(16, again.GetPasswordField().GetText().CompareWithCase("pw"),
               "reopening should show the stored password in plain text");
        Assert(17, again.GetPortField().GetText().CompareWithCase("587"), "reopening should show the stored port");
        again.Destroy();
        TestStoredForms();
    }

    // Passwords of part, one and more blocks, written by the dialog and by the older padded
    // cipher, read back as typed; the dialog writes the e-mail classes' form.
    void TestStoredForms()
    {
        // The flag chooses the cipher that writes the password: EncipherText when padded,
        // EncipherPassword otherwise.
        struct Row
        {
            const char* password;
            bool padded;
        };
        // The passwords have 2, 8, 10 and 24 characters: part of a block, one block, one block and
        // 2 over, and three full blocks. Each is tried in both forms.
        const Row rows[] = {{"pw", false}, {"exactly8", false}, {"qorbidulex", false}, {"a password of 3 blocks..", false},
                            {"pw", true},  {"exactly8", true},  {"qorbidulex", true},  {"a password of 3 blocks..", true}};
        for (const Row& row : rows) {
            const std::string message = std::string("the password \"") + row.password + "\" in the "
                                        + (row.padded ? "padded" : "stored") + " form";
            const vekString stored = row.padded ? EncipherText(vekString(row.password)) : EncipherPassword(vekString(row.password));
            vekConfig config;
            config.SetSection("EMAIL");
            // Written past the dialog and before it is built, so that reading is tested apart from
            // the dialog's own writing.
            config.WriteString("PASSWORD", stored.GetString());
            vekDlgEmail dialog(nullptr);
            vekString shown;
            vekTestDriver driver;
            driver.Start([&dialog, &shown] {
                shown = dialog.GetPasswordField().GetText();
                // OK is clicked with nothing changed. It can be enabled only because the host
                // stored by TestSettingsRoundTrip fills the host field.
                platform::Input::Click(*dialog.GetControl(vekDlgBase::IDOK), platform::MouseLeft, platform::Point{3, 3});
            });
            Assert(18, dialog.DoModal() == vekDlgBase::IDOK, "OK should end the dialog with IDOK");
            // Shares number 18 with the check before it; the message tells them apart and names
            // the password and form.
            Assert(18, shown.CompareWithCase(row.password), (message + " did not read back").c_str());
            vekConfig written;
            written.SetSection("EMAIL");
            // The expected form is the same for padded rows, so a single OK turns an older
            // password into the stored form.
            Assert(19, written.ReadString("PASSWORD", "").CompareWithCase(EncipherPassword(vekString(row.password)).GetString()),
                   (message + " was not written back in the stored form").c_str());
        }
        vekConfig config;
        config.SetSection("EMAIL");
        // The rows above have overwritten the password; TestFields expects to find "pw" again.
        config.WriteString("PASSWORD", EncipherPassword(vekString("pw")).GetString());
    }

    void TestFields()
    {
        vekDlgEmail dialog(nullptr);
        Assert(20, dialog.Create(), "the dialog was not built");
        vekButton& ok = dialog.GetOkButton();
        // The stored host would otherwise keep OK enabled, so it is cleared first.
        dialog.GetHostField().SetText(vekString(), false);
        Assert(21, !ok.IsEnabled(), "OK should be disabled without a host");
        dialog.GetHostField().SetText(vekString("mail"), false);
        Assert(22, ok.IsEnabled(), "OK should be enabled with a host");
        dialog.GetPortField().SetText(vekString(), false);
        // The port field must hold the focus before it can lose it to the recipient field. Pending
        // messages are then pumped so that the change of focus has taken effect before the text is
        // read.
        dialog.GetPortField().SetFocus();
        dialog.GetRecipientField().SetFocus();
        platform::MessageLoop::PumpPending();
        Assert(23, dialog.GetPortField().GetText().CompareWithCase("25"), "leaving an empty port field should put 25 back");

        struct Case
        {
            const char* recipient;
            bool enabled;
        };
        // What counts is an @ with at least one character before it: "@example.com" has it in
        // first place and "nobody" has none, while "a@" is enough although nothing follows.
        const Case cases[] = {{"@example.com", false}, {"user@example.com", true}, {"nobody", false}, {"a@", true}};
        for (const Case& c : cases) {
            dialog.GetRecipientField().SetText(vekString(c.recipient), false);
            Assert(24, dialog.GetTestButton().IsEnabled() == c.enabled,
                   (std::string("the test button for the recipient \"") + c.recipient + "\" should be "
                    + (c.enabled ? "enabled" : "disabled")).c_str());
        }

        // Differs from the stored "pw", so check 27 shows that the field's password is sent, and
        // check 29 that it is not written.
        dialog.GetPasswordField().SetText(vekString("pw2"), false);
        dialog.GetRecipientField().SetText(vekString("user@example.com"), false);
        // SetFactory hands back the factory it replaces, which is kept and set again at the end of
        // this test.
        const vekMailSender::Factory previous = vekMailSender::SetFactory(nullptr);
        Assert(25, !dialog.SendTestMail() && dialog.GetStatusField().GetText().CompareWithCase(vekDlgEmail::SEND_FAILED),
               "without a mail sender the test should report failure");
        vekMailSender::SetFactory(&MakeFake);
        g_accept = true;
        Assert(26, dialog.SendTestMail() && dialog.GetStatusField().GetText().CompareWithCase(vekDlgEmail::SEND_OK),
               "an accepted test mail should read Send Successful");
        const SentMail& sent = Sent();
        // The port 25 is the one put back into the emptied field above. The subject and the sender
        // are checked only in part: a fixed ending or middle, and an @.
        Assert(27, sent.host == "mail" && sent.port == 25 && sent.password == Str(EncipherPassword(vekString("pw2")))
                       && sent.recipient == "user@example.com" && sent.text == "E-Mail settings are correct"
                       && sent.subject.find(" Test E-Mail") != std::string::npos && sent.sender.find('@') != std::string::npos,
               ("the test mail was not made from the fields: " + sent.host + " " + std::to_string(sent.port) + " "
                + sent.recipient + " " + sent.subject + " " + sent.sender).c_str());
        // No reason is set yet, so the status has to be the bare failure text.
        g_accept = false;
        Assert(28, !dialog.SendTestMail() && dialog.GetStatusField().GetText().CompareWithCase(vekDlgEmail::SEND_FAILED),
               "a refused test mail should read Sending Failed - Check Settings");
        // The reason the sender recorded is shown with the failure, on one line.
        vekErrorMGR::Add("an earlier report");
        // The line break in the middle has to become one space, and the one at the end has to
        // vanish.
        g_reason = "Failed to connect to the SMTP Server: TLS with the SMTP server failed: The certificate is self-signed,\r\nand untrusted\r\n";
        Assert(31, !dialog.SendTestMail(), "a refused test mail should report failure");
        AssertText(32, dialog.GetStatusField().GetText(),
                   "Sending Failed - Check Settings: Failed to connect to the SMTP Server: TLS with the SMTP server failed: "
                   "The certificate is self-signed, and untrusted",
                   "a refused test mail should show the reason recorded with the failure");
        g_reason = nullptr;
        vekMailSender::SetFactory(previous);
        vekConfig config;
        config.SetSection("EMAIL");
        // OK was never clicked in this test, so the password is still the one left by
        // TestStoredForms.
        Assert(29, DecipherPassword(config.ReadString("PASSWORD", "")).CompareWithCase("pw"), "a test should change no setting");
        dialog.Destroy();
    }

    // The outcomes one after another: a failure wider than the field is shown whole in lines,
    // the dialog taller by them and laid out whole; another such failure does not grow it again;
    // a success, or a failure without a reason, puts the one-line field and the dialog's own
    // height back.
    void TestStatusInLines()
    {
        vekDlgEmail dialog(nullptr);
        if (!Assert(33, dialog.Create(), "the dialog was not built"))
            return;
        dialog.Show(true);
        dialog.GetHostField().SetText(vekString("mail"), false);
        dialog.GetRecipientField().SetText(vekString("user@example.com"), false);
        platform::MessageLoop::PumpPending();
        // Taken after the dialog is shown and its pending messages are handled; every later height
        // is measured against it.
        const int height = dialog.GetClientRect().Height();
        const vekMailSender::Factory previous = vekMailSender::SetFactory(&MakeFake);
        struct Step
        {
            bool accept;
            const char* reason;
            bool taller; // the dialog is taller than as it opened
        };
        const Step steps[] = {
            {false,
             "550 5.7.1 Service unavailable; client host [127.0.0.1] blocked using zen.spamhaus.example; see "
             "https://www.spamhaus.example/query/ip/127.0.0.1",
             true},
            {false,
             "550 5.7.1 Service unavailable; client host [127.0.0.1] blocked using zen.spamhaus.example; see "
             "https://www.spamhaus.example/query/ip/127.0.0.1",
             true},
            {true, nullptr, false},
            {false, nullptr, false},
        };
        int tallerBy = 0;
        for (const Step& step : steps)
        {
            g_accept = step.accept;
            g_reason = step.reason;
            // Each step starts with an empty error list, so a reason left by the step before
            // cannot appear in its status.
            vekErrorMGR::ClearErrors();
            dialog.SendTestMail();
            platform::MessageLoop::PumpPending();
            const std::string status = Str(dialog.GetStatusField().GetText());
            const std::string what = " after \"" + status + "\"";
            Assert(34, vekLayoutCheck::ShowsWhole(dialog, status),
                   ("the dialog does not show the whole status" + what).c_str());
            const int grown = dialog.GetClientRect().Height() - height;
            // If the first failure makes the dialog 30 px taller, the second must also give 30,
            // not 60, since growth is measured from the opening height. The success must then give
            // exactly 0, and so must the failure without a reason.
            Assert(35, step.taller ? grown > 0 && (tallerBy == 0 || grown == tallerBy) : grown == 0,
                   ("the dialog is " + std::to_string(grown) + " px taller than as it opened" + what).c_str());
            tallerBy = step.taller ? grown : 0;
            const std::string faults = vekLayoutCheck::AllFaults(dialog);
            Assert(36, faults.empty(), ("the dialog's layout" + what + ":" + faults).c_str());
        }
        g_accept = true;
        g_reason = nullptr;
        vekMailSender::SetFactory(previous);
        dialog.Destroy();
    }

    void TestCancel()
    {
        vekDlgEmail dialog(nullptr);
        vekTestDriver driver;
        driver.Start([&dialog] {
            dialog.GetHostField().SetText(vekString("other.host"), false);
            platform::Input::Click(*dialog.GetControl(vekDlgBase::IDCANCEL), platform::MouseLeft, platform::Point{3, 3});
        });
        dialog.DoModal();
        vekConfig config;
        config.SetSection("EMAIL");
        // This host was written by TestSettingsRoundTrip. The tests in between typed "mail"
        // without clicking OK, so the check also covers them.
        Assert(30, config.ReadString("HOSTNAME", "").CompareWithCase("smtp.example.com"), "Cancel should write nothing");
    }
};

VEK_REGISTER_UTEST(vekDlgEmailTest);
