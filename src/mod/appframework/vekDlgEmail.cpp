#include "vekDlgEmail.h"

#include "vekCallbackInfo.h"
#include "vekConfig.h"
#include "vekCryptTEA.h"
#include "vekDialogResource.h"
#include "vekErrorMGR.h"
#include "vekMailSender.h"
#include "vekOemInfo.h"
#include "vekUtils.h"

#include "plButton.h"
#include "plEditControl.h"

namespace {

const char* const SECTION = "EMAIL";

} // namespace

void vekDlgEmail::RegisterTemplate()
{
    const auto Units = &vekDialogResource::FromDialogUnits;
    const uint32_t edit = 0;
    vekDialogResource dialog = vekDialogResource::InDialogUnits(vekString("Email Settings"), 270, 234);
    dialog.AddControl("STATIC", vekString(), 9002, Units(2, 9, 58, 8))
        .AddControl("STATIC", vekString("xxxxxx"), 1000, Units(141, 7, 122, 16))
        .AddControl("STATIC", vekString("Host Name"), 1272, Units(32, 45, 87, 14))
        .AddControl("EDIT", vekString(), IDC_HOST, Units(124, 45, 126, 14), edit)
        .AddControl("STATIC", vekString("User Name"), 1274, Units(32, 61, 87, 14))
        .AddControl("EDIT", vekString(), IDC_USER, Units(124, 61, 126, 14), edit)
        .AddControl("STATIC", vekString("Password"), 1276, Units(32, 77, 87, 14))
        .AddControl("EDIT", vekString(), IDC_PASSWORD, Units(124, 77, 126, 14), platform::EditControl::EditPassword)
        .AddControl("STATIC", vekString("Port Number"), 1278, Units(32, 93, 87, 14))
        .AddControl("EDIT", vekString(), IDC_PORT, Units(124, 93, 126, 14), edit)
        .AddControl("BUTTON", vekString("Test Settings"), 1280, Units(7, 116, 256, 80), platform::Button::ButtonGroupBox)
        .AddControl("STATIC", vekString("Send Email To"), 109, Units(32, 132, 87, 14))
        .AddControl("EDIT", vekString(), IDC_RECIPIENT, Units(124, 132, 126, 14), edit)
        .AddControl("STATIC", vekString("Status"), 110, Units(32, 151, 40, 14))
        .AddControl("EDIT", vekString(), IDC_STATUS, Units(74, 151, 183, 14), platform::EditControl::EditReadOnly)
        .AddControl("BUTTON", vekString("Send Test Email"), IDC_SEND_TEST, Units(186, 169, 75, 19),
                    platform::Button::ButtonOwnerDraw)
        .AddControl("BUTTON", vekString("OK"), IDOK, Units(218, 210, 21, 16), platform::Button::ButtonOwnerDraw)
        .AddControl("BUTTON", vekString("Cancel"), IDCANCEL, Units(242, 210, 21, 16), platform::Button::ButtonOwnerDraw);
    vekDialogResource::Register(TEMPLATE_ID, dialog);
}

vekDlgEmail::vekDlgEmail(platform::Window* parent) : vekDlgBase(parent, TEMPLATE_ID, 2714, 715), m_testButton(214)
{
    if (vekDialogResource::Find(TEMPLATE_ID) == nullptr)
        RegisterTemplate();
    SetTitleAndPicture(9002, vekString("+737"), 1000, vekString("Email Settings"));
}

void vekDlgEmail::DoDataExchange()
{
    vekDlgBase::DoDataExchange();
    BindControl(IDC_HOST, m_host);
    BindControl(IDC_USER, m_user);
    BindControl(IDC_PASSWORD, m_password);
    BindControl(IDC_PORT, m_port);
    BindControl(IDC_RECIPIENT, m_recipient);
    BindControl(IDC_STATUS, m_status);
    BindControl(IDC_SEND_TEST, m_testButton);
}

bool vekDlgEmail::OnInitDialog()
{
    vekDlgBase::OnInitDialog();
    vekConfig config;
    config.SetSection(SECTION);
    m_host.SetText(config.ReadString("HOSTNAME", ""), true);
    m_port.SetText(config.ReadString("PORT", DEFAULT_PORT), true);
    m_user.SetText(config.ReadString("USERNAME", ""), true);
    const vekString stored = config.ReadString("PASSWORD", "");
    // The stored form, or the older padded one; an unreadable stored password leaves the field empty.
    m_password.SetText(stored.IsEmpty() ? vekString() : DecipherPassword(stored), true);
    m_port.SetPattern(vekString("[0-9]"));
    for (vekEdit* field : {&m_host, &m_user, &m_password, &m_port, &m_recipient})
        field->SetChangeCallback(&vekDlgEmail::OnFieldEvent, this);
    GetOkButton().Enable(!m_host.GetText().IsEmpty());
    m_testButton.Enable(false);
    return true;
}

void vekDlgEmail::OnFieldEvent(vekCallbackInfo* info)
{
    auto* dialog = static_cast<vekDlgEmail*>(info->GetData());
    auto* field = static_cast<vekEdit*>(info->GetObject());
    if (dialog == nullptr)
        return;
    if (field == &dialog->m_recipient) {
        if (info->GetId() == vekEdit::NOTIFY_TEXT_SET)
            dialog->OnRecipientChanged();
        return;
    }
    // The port is checked when it loses the focus, the other fields on every change.
    const bool portLeft = field == &dialog->m_port && info->GetId() == vekEdit::NOTIFY_FOCUS_LEFT;
    const bool changed = field != &dialog->m_port && info->GetId() == vekEdit::NOTIFY_TEXT_SET;
    if (portLeft || changed)
        dialog->OnSettingChanged();
}

void vekDlgEmail::OnSettingChanged()
{
    if (m_port.IsCreated() && m_port.GetText().IsEmpty())
        m_port.SetText(vekString(DEFAULT_PORT), false);
    GetOkButton().Enable(!m_host.GetText().IsEmpty());
}

void vekDlgEmail::OnRecipientChanged()
{
    const vekString recipient = m_recipient.GetText();
    m_testButton.Enable(recipient.FindChar('@') > 0 && !m_host.GetText().IsEmpty());
}

void vekDlgEmail::OnOK()
{
    vekConfig config;
    config.SetSection(SECTION);
    config.WriteString("HOSTNAME", m_host.GetText().GetString());
    config.WriteString("PORT", m_port.GetText().GetString());
    config.WriteString("USERNAME", m_user.GetText().GetString());
    config.WriteString("PASSWORD", EncipherPassword(m_password.GetText()).GetString());
    vekDlgBase::OnOK();
}

void vekDlgEmail::OnCommand(int id, int code)
{
    if (id == IDC_SEND_TEST) {
        SendTestMail();
        return;
    }
    vekDlgBase::OnCommand(id, code);
}

bool vekDlgEmail::SendTestMail()
{
    int port = 0;
    if (!m_port.GetText().GetAsInteger(port))
        port = 0;
    const vekString product = vekOemInfo::GetProductName();
    vekErrorMGR::ClearErrors();
    bool sent = false;
    std::unique_ptr<vekMailSender> sender =
        vekMailSender::Create(m_host.GetText(), m_user.GetText(), EncipherPassword(m_password.GetText()), port);
    if (sender) {
        vekString from(product);
        from += "@";
        from += MAIL_DOMAIN;
        sender->SetMessage(product + " Test E-Mail", vekString("E-Mail settings are correct"), from,
                           m_recipient.GetText());
        sent = sender->Send();
    }
    vekString status(sent ? SEND_OK : SEND_FAILED);
    // The reason the sender recorded goes with the failure, on the status field's one line.
    vekString reason = sent ? vekString() : vekErrorMGR::GetLastErrorText();
    reason.Replace("\r\n", " ");
    reason.ReplaceChar('\r', ' ');
    reason.ReplaceChar('\n', ' ');
    while (reason.TrimTrailing(" ")) {
    }
    if (!reason.IsEmpty())
        status += vekString(": ") + reason;
    m_status.SetText(status, false);
    // The verdict and the start of its reason are what the operator reads first; a reason longer
    // than the field is read whole from the field's tip.
    m_status.SetSelection(0, 0);
    m_status.SetToolTipText(status.GetString());
    return sent;
}
