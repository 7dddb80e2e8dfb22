/*
 * Edits the mail settings kept in one configuration section and tries them out with a test mail.
 * OnInitDialog loads the fields, OnFieldEvent sends each change to the check of the recipient or
 * of the settings, and OnOK stores them. The password is enciphered for the configuration and for
 * the mail sender alike, and deciphered only for its field. SendTestMail hands its result to
 * ShowStatus, which shows it in one line or wrapped and resizes the dialog to suit, with m_grown
 * carrying the added height from call to call.
 */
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
#include "plDesktop.h"
#include "plEditControl.h"
#include "plFont.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

const char* const SECTION = "EMAIL";
// What a one-line field's frame and inner margins take of its width.
const int FIELD_PADDING = 10;

// The end of the character that starts at `at` (a UTF-8 sequence stays whole).
size_t CharacterEnd(const std::string& text, size_t at)
{
    // Continuation bytes of UTF-8 have the bits 10xxxxxx, so the mask leaves 0x80 for them. For
    // the two bytes C3 A9 the second is passed over and the result is at + 2; a sequence cut short
    // stops at the end of the text.
    size_t end = at + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        ++end;
    return end;
}

// The text in lines no wider than `width` in the font: broken at spaces, a word wider than a
// line broken between its characters. At most `maxLines` lines; when the text needs more, the
// last one ends with "...".
std::vector<std::string> WrapText(const std::string& text, const platform::Font& font, int width, size_t maxLines)
{
    // Here `line` is the line being filled and `at` the first byte not yet taken. Each pass either
    // adds one word or finishes a line, and `at` moves on before an empty line could be finished,
    // so the loop ends.
    std::vector<std::string> lines;
    std::string line;
    size_t at = 0;
    while (at < text.size())
    {
        if (line.empty())
        {
            // Blanks at the start of a line are dropped, so a break at a space does not indent the
            // next line. If only blanks are left, the text is done.
            at = text.find_first_not_of(' ', at);
            if (at == std::string::npos)
                break;
        }
        // A word is taken together with the blanks before it, which keeps the spacing inside a
        // line. In "ab  cd" with `at` at 2 the word starts at 4 and ends at 6; min turns a search
        // without result into the end of the text.
        const size_t wordStart = text.find_first_not_of(' ', at);
        const size_t wordEnd =
            wordStart == std::string::npos ? text.size() : std::min(text.find(' ', wordStart), text.size());
        const std::string joined = line + text.substr(at, wordEnd - at);
        if (font.MeasureText(joined).width <= width)
        {
            line = joined;
            at = wordEnd;
            continue;
        }
        if (line.empty())
        {
            // One word wider than a line: as many of its characters as fit, at least one.
            size_t cut = at;
            while (cut < wordEnd)
            {
                const size_t next = CharacterEnd(text, cut);
                // The first character is accepted without measuring; otherwise a width below one
                // character would take nothing and the loop would never end.
                if (cut > at && font.MeasureText(text.substr(at, next - at)).width > width)
                    break;
                cut = next;
            }
            line = text.substr(at, cut - at);
            at = cut;
        }
        lines.push_back(line);
        line.clear();
        // Dots appear only when text is left over; text used up with the last permitted line gets
        // none.
        if (lines.size() == maxLines && at < text.size())
        {
            std::string& last = lines.back();
            // The dots count towards the width, so the line gives up its end until they fit. An
            // emptied line gets them at any width.
            while (!last.empty() && font.MeasureText(last + "...").width > width)
                last.erase(last.size() - 1);
            last += "...";
            return lines;
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

} // namespace

void vekDlgEmail::RegisterTemplate()
{
    const auto Units = &vekDialogResource::FromDialogUnits;
    const uint32_t edit = 0;
    vekDialogResource dialog = vekDialogResource::InDialogUnits(vekString("Email Settings"), 270, 234);
    // IDC_STATUS and IDC_STATUS_LINES are given the same place because ShowStatus shows only one
    // of them at a time.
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
        .AddControl("BUTTON", vekString("Test Settings"), 1280, Units(7, 116, 256, 80),
                    platform::Button::ButtonGroupBox)
        .AddControl("STATIC", vekString("Send Email To"), 109, Units(32, 132, 87, 14))
        .AddControl("EDIT", vekString(), IDC_RECIPIENT, Units(124, 132, 126, 14), edit)
        .AddControl("STATIC", vekString("Status"), 110, Units(32, 151, 40, 14))
        .AddControl("EDIT", vekString(), IDC_STATUS, Units(74, 151, 183, 14), platform::EditControl::EditReadOnly)
        .AddControl("STATIC", vekString(), IDC_STATUS_LINES, Units(74, 151, 183, 14))
        .AddControl("BUTTON", vekString("Send Test Email"), IDC_SEND_TEST, Units(186, 169, 75, 19),
                    platform::Button::ButtonOwnerDraw)
        .AddControl("BUTTON", vekString("OK"), IDOK, Units(218, 210, 21, 16), platform::Button::ButtonOwnerDraw)
        .AddControl("BUTTON", vekString("Cancel"), IDCANCEL, Units(242, 210, 21, 16),
                    platform::Button::ButtonOwnerDraw);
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
    // Attached after the fields were loaded, so loading does not run the handlers; the buttons are
    // therefore set directly below.
    for (vekEdit* field : {&m_host, &m_user, &m_password, &m_port, &m_recipient})
        field->SetChangeCallback(&vekDlgEmail::OnFieldEvent, this);
    GetOkButton().Enable(!m_host.GetText().IsEmpty());
    // The recipient is neither stored nor loaded, so the button waits until OnRecipientChanged
    // finds an address.
    m_testButton.Enable(false);
    if (platform::Window* lines = GetControl(IDC_STATUS_LINES))
        lines->Show(false);
    // A new window has the height of its layout. A value left from an earlier showing would make
    // ShowStatus move the controls by a wrong amount.
    m_grown = 0;
    return true;
}

void vekDlgEmail::OnFieldEvent(vekCallbackInfo* info)
{
    auto* dialog = static_cast<vekDlgEmail*>(info->GetData());
    auto* field = static_cast<vekEdit*>(info->GetObject());
    if (dialog == nullptr)
        return;
    // The recipient serves only the test, so it has no say in the OK button.
    if (field == &dialog->m_recipient) {
        if (info->GetId() == vekEdit::NOTIFY_TEXT_SET)
            dialog->OnRecipientChanged();
        return;
    }
    // The port is checked when it loses the focus, the other fields on every change.
    const bool portLeft = field == &dialog->m_port && info->GetId() == vekEdit::NOTIFY_FOCUS_LEFT;
    // A port checked at every change would get the default back the moment the operator empties
    // the field to type another.
    const bool changed = field != &dialog->m_port && info->GetId() == vekEdit::NOTIFY_TEXT_SET;
    if (portLeft || changed)
        dialog->OnSettingChanged();
}

void vekDlgEmail::OnSettingChanged()
{
    // An emptied port gets the default when it loses the focus or when another setting changes.
    if (m_port.IsCreated() && m_port.GetText().IsEmpty())
        m_port.SetText(vekString(DEFAULT_PORT), false);
    GetOkButton().Enable(!m_host.GetText().IsEmpty());
}

void vekDlgEmail::OnRecipientChanged()
{
    const vekString recipient = m_recipient.GetText();
    // The '@' needs something before it: at index 0 it is refused, at index 1 accepted.
    m_testButton.Enable(recipient.FindChar('@') > 0 && !m_host.GetText().IsEmpty());
}

void vekDlgEmail::OnOK()
{
    vekConfig config;
    config.SetSection(SECTION);
    config.WriteString("HOSTNAME", m_host.GetText().GetString());
    config.WriteString("PORT", m_port.GetText().GetString());
    config.WriteString("USERNAME", m_user.GetText().GetString());
    // OnInitDialog reads this back through DecipherPassword, so the two forms must change together
    // or stored passwords can no longer be loaded.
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
    // Text that is no number does not stop the test; the sender then gets port 0.
    int port = 0;
    if (!m_port.GetText().GetAsInteger(port))
        port = 0;
    const vekString product = vekOemInfo::GetProductName();
    // Old errors are removed first, so that the text read after a failure belongs to this attempt.
    vekErrorMGR::ClearErrors();
    bool sent = false;
    // The fields are used and not the configuration, so settings can be tried before OK stores
    // them. The password is passed in the enciphered form that is also stored.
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
    // Getting no sender at all counts as a failure too, since `sent` is then still false.
    vekString status(sent ? SEND_OK : SEND_FAILED);
    // The reason the sender recorded goes with the failure, as one line of text.
    vekString reason = sent ? vekString() : vekErrorMGR::GetLastErrorText();
    // The pair goes first, so that a line break becomes one blank and not two.
    reason.Replace("\r\n", " ");
    reason.ReplaceChar('\r', ' ');
    reason.ReplaceChar('\n', ' ');
    // Repeated until the call reports nothing more to trim, so a reason made of blanks alone ends
    // up empty and adds no colon.
    while (reason.TrimTrailing(" ")) {
    }
    if (!reason.IsEmpty())
        status += vekString(": ") + reason;
    ShowStatus(status);
    return sent;
}

// The text always goes into the one-line field; if it is too wide there, it is also wrapped into
// the control lying over it. Everything below then moves by the difference from the previous call,
// so a short text after a long one shrinks the dialog again.
void vekDlgEmail::ShowStatus(const vekString& status)
{
    m_status.SetText(status, false);
    // The verdict is what the operator reads first.
    m_status.SetSelection(0, 0);
    // The wrapped form may end in dots, so the tooltip keeps the whole text within reach.
    m_status.SetToolTipText(status.GetString());
    platform::Window* lines = GetControl(IDC_STATUS_LINES);
    if (lines == nullptr || !m_status.IsCreated())
        return;
    // This field is never moved here, so its rectangle is the fixed reference for each call.
    const platform::Rect field = m_status.GetRect();
    const std::string text = status.GetString();
    std::vector<std::string> wrapped;
    if (m_status.GetFont().MeasureText(text).width + FIELD_PADDING > field.Width())
    {
        // As many lines as the dialog can take and still fit on its screen.
        const platform::Font font = lines->GetFont();
        const platform::Rect frame = GetFrameRect();
        // The height added earlier is taken off first, so the room does not depend on the last
        // message. With a work area of 1040, a frame of 500 of which 40 were added, and a field of
        // 20, it is 1040 - 460 + 10 = 590.
        const int room =
            platform::Desktop::GetWorkAreaFor(frame).Height() - (frame.Height() - m_grown) + field.Height() / 2;
        // The two lower limits of 1 prevent a division by zero and allow one line even when there
        // is no room.
        wrapped = WrapText(text, font, field.Width(),
                           static_cast<size_t>(std::max(1, room / std::max(1, font.GetLineHeight()))));
    }
    std::string shown;
    for (const std::string& line : wrapped)
        shown += (shown.empty() ? "" : "\n") + line;
    // The first line lies where the field's one line would, level with the field's label.
    const int lineHeight = lines->GetFont().GetLineHeight();
    // For a field from 300 to 320 and a line height of 16 the text starts at 302. Three lines end
    // at 350, so the dialog needs 30 more than its layout; if 14 were added before, delta is 16.
    const int top = field.top + std::max(0, (field.Height() - lineHeight) / 2);
    const int bottom = std::max(field.bottom, top + static_cast<int>(wrapped.size()) * lineHeight);
    const int grown = wrapped.empty() ? 0 : bottom - field.bottom;
    const int delta = grown - m_grown;
    lines->SetText(shown);
    lines->SetRect(platform::Rect{field.left, top, field.right, bottom});
    lines->Show(!wrapped.empty());
    m_status.Show(wrapped.empty());
    // With an unchanged height only the text differs, and nothing has to move.
    if (delta == 0)
        return;
    // What lies below the field moves with its lower edge, and what holds the field grows.
    for (platform::Window* child : GetChildren())
    {
        if (child == lines || child == &m_status)
            continue;
        platform::Rect rect = child->GetRect();
        // Controls below were already shifted by the earlier growth, so the limit is shifted with
        // them.
        if (rect.top >= field.bottom + m_grown)
        {
            rect.top += delta;
            rect.bottom += delta;
        }
        else if (rect.top < field.top && rect.bottom > field.bottom + m_grown)
        {
            // A control that encloses the field, such as the group box, keeps its top and only
            // becomes taller.
            rect.bottom += delta;
        }
        else
        {
            continue;
        }
        child->SetRect(rect);
    }
    // Stored only after the loop, which still compares against the old growth.
    m_grown = grown;
    platform::Rect rect = GetRect();
    rect.bottom += delta;
    // A dialog grown past the bottom of its screen moves up.
    const platform::Rect area = platform::Desktop::GetWorkAreaFor(GetFrameRect());
    // The frame has not been resized yet, so delta is added to find where its bottom will be.
    const int below = GetFrameRect().bottom + delta - area.bottom;
    if (below > 0 && IsTopLevel())
    {
        // The dialog moves up by no more than the space above it, so its top does not leave the
        // work area.
        const int up = std::min(below, std::max(0, GetFrameRect().top - area.top));
        rect.top -= up;
        rect.bottom -= up;
    }
    SetRect(rect);
}
