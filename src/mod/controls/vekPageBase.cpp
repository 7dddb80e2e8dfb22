/*
 * Runs a property page as a hidden child window of its sheet, from creation to closing. The sheet
 * must be set and have a window before CreatePage, which stores the rectangle and starts the
 * dialog's building. Initialisation then loads the button pictures and refreshes texts and
 * tooltips, which can be repeated when the language changes. OK and Cancel run the page's own
 * handler and then hand over to the sheet. Mouse moves feed a status line whose last window is
 * remembered across all pages.
 */
#include "vekPageBase.h"

#include "vekDialogResource.h"
#include "vekHelp.h"
#include "vekIntArray.h"
#include "vekTabDlgBase.h"
#include "vekUtils.h"
#include "vekWndUtils.h"

#include "plDesktop.h"
#include "plLabel.h"

#include <strings.h>

namespace {

// The window the status line last spoke of (compared only, never used).
const platform::Window* s_lastCursorWindow = nullptr;

std::string PageBaseToStd(const vekString& text)
{
    return std::string(text.GetString(), static_cast<size_t>(text.Length()));
}

} // namespace

vekPageBase::vekPageBase(int templateId, int extraButtonCount, const vekPageButtonDescription* descriptions)
    : vekDlgBase(nullptr, templateId, 0, 0), m_descriptions(descriptions)
{
    SetHeader(0, 0, 0, vekString(), 0, 0);
    // A null description table or a count that is not positive gives no extra buttons, so
    // m_descriptions is only indexed where a button exists.
    const int count = descriptions != nullptr && extraButtonCount > 0 ? extraButtonCount : 0;
    for (int i = 0; i < count; ++i)
        m_extraButtons.push_back(std::make_unique<vekButton>(descriptions[i].bitmapId));
}

vekPageBase::~vekPageBase()
{
    // The window goes here, while the buttons and the font are still alive; members are destroyed
    // only after this body.
    Destroy();
}

void vekPageBase::SetHeader(int pictureLabelId, int pictureId, int titleLabelId, const vekString& title,
                            int applyBitmapId, int closeBitmapId)
{
    SetTitleAndPictureId(pictureLabelId, pictureId, titleLabelId, title);
    m_applyBitmapId = applyBitmapId;
    m_closeBitmapId = closeBitmapId;
    GetOkButton().SetImageId(applyBitmapId);
    GetCancelButton().SetImageId(closeBitmapId);
}

bool vekPageBase::CreatePage(const platform::Rect& rect)
{
    if (m_sheet == nullptr || !m_sheet->IsCreated())
        return false;
    // Kept in a member because CreateDialogWindow, which needs it, has no parameter for it.
    m_createRect = rect;
    return Build();
}

bool vekPageBase::CreateDialogWindow(const vekDialogResource& resource, platform::Window*)
{
    // A page lies inside its sheet, hidden until the sheet shows it.
    return platform::Window::Create(platform::DialogClassName, PageBaseToStd(resource.GetCaption()), platform::StyleChild,
                                    m_createRect, m_sheet, GetTemplateId());
}

void vekPageBase::DoDataExchange()
{
    vekDlgBase::DoDataExchange();
    // Button i belongs to description i; the two must stay in the same order, here and in
    // RefreshTexts.
    for (size_t i = 0; i < m_extraButtons.size(); ++i)
        BindControl(m_descriptions[i].id, *m_extraButtons[i]);
}

bool vekPageBase::OnInitDialog()
{
    vekDlgBase::OnInitDialog();
    for (const auto& button : m_extraButtons) {
        // A control that did not get a window is passed over.
        if (button->IsCreated())
            button->LoadImage();
    }
    RefreshTexts();
    return true;
}

void vekPageBase::Setup()
{
    ApplyFonts();
    // The texts are kept once, untranslated: attaching again would keep the texts shown.
    if (GetTranslator().GetDialog() != this) {
        GetTranslator().Reset();
        GetTranslator().Attach(*this);
    }
}

void vekPageBase::RefreshTexts()
{
    if (!IsCreated())
        return;
    // Translation comes first because the general tooltips are taken from the control texts; the
    // buttons' own tooltips follow.
    GetTranslator().Translate();
    SetupToolTips();
    if (GetOkButton().IsCreated() && m_applyBitmapId != 0)
        AddToolTip(&GetOkButton(), vekString("Apply changes and close"));
    if (GetCancelButton().IsCreated() && m_closeBitmapId != 0)
        AddToolTip(&GetCancelButton(), vekString("Close"));
    for (size_t i = 0; i < m_extraButtons.size(); ++i) {
        // A null toolTip in the description means this button gets none from here.
        if (m_extraButtons[i]->IsCreated() && m_descriptions[i].toolTip != nullptr)
            AddToolTip(m_extraButtons[i].get(), vekString(m_descriptions[i].toolTip));
    }
    if (!GetTitleText().IsEmpty())
        SetTitle(GetTitleText());
}

void vekPageBase::ApplyFonts()
{
    if (!IsCreated())
        return;
    SetFontOnChildren(this, &m_font, false);
    // The title is set again after the common font has gone over the children.
    if (GetTitleLine().IsCreated())
        SetTitle(GetTitleText());
}

void vekPageBase::LayoutHeader()
{
    if (IsCreated())
        LayoutTitleAndButtons(GetClientRect());
}

vekButton& vekPageBase::GetButton(int which)
{
    return which == 2 ? GetCancelButton() : GetOkButton();
}

vekButton* vekPageBase::GetExtraButton(int index) const
{
    return index >= 0 && index < static_cast<int>(m_extraButtons.size()) ? m_extraButtons[static_cast<size_t>(index)].get()
                                                                          : nullptr;
}

bool vekPageBase::OnSetActive()
{
    // OnActivated runs before the flag is read, so a page can call AllowActivation(false) there
    // and refuse this very activation. It also runs when the page then refuses.
    OnActivated();
    return m_allowActivation;
}

bool vekPageBase::OnKillActive()
{
    return true;
}

void vekPageBase::EnableControlsExcept(bool enable, const vekIntArray& except)
{
    for (platform::Window* child : GetChildren()) {
        // Class names are compared without regard to case, and labels are left as they are.
        if (strcasecmp(child->GetClassName().c_str(), platform::Label::ClassName) == 0)
            continue;
        // Find answers a position, so 0 or more means the id is on the list of exceptions.
        if ((child->GetStyle() & platform::StyleTabStop) == 0 || except.Find(child->GetId()) >= 0)
            continue;
        // Toolkit controls are enabled through vekWnd's own Enable, others through the plain
        // window's.
        if (auto* wnd = dynamic_cast<vekWnd*>(child))
            wnd->Enable(enable);
        else
            child->Enable(enable);
    }
}

void vekPageBase::EnableOtherPages(bool enable)
{
    if (m_sheet != nullptr)
        m_sheet->EnablePages(enable);
}

void vekPageBase::OnOK()
{
    // The page's handler runs while the sheet is still open, so it can still read its controls. It
    // returns nothing and so cannot stop the closing.
    OnPageOK();
    if (m_sheet != nullptr)
        m_sheet->CloseWithOK(this);
}

void vekPageBase::OnCancel()
{
    OnPageCancel();
    if (m_sheet != nullptr)
        m_sheet->CloseWithCancel();
}

bool vekPageBase::OnKeyDown(int key)
{
    if (key == platform::KeyF1) {
        vekHelp help(this);
        help.ShowHelp(GetHelpID(), GetHelpID());
        return true;
    }
    // Every other key is the sheet's (Escape, Enter, Ctrl+Tab).
    return platform::Window::OnKeyDown(key);
}

bool vekPageBase::OnMouseMove(platform::Point point)
{
    // A move over a control can reach the page too: what counts is the window under the point.
    const platform::Window* under = this;
    // The first visible child containing the point wins; if none does, the page itself counts as
    // the window under the mouse.
    for (platform::Window* child : GetChildren()) {
        if (child->IsVisible() && child->GetRect().Contains(point.x, point.y)) {
            under = child;
            break;
        }
    }
    ShowStatusFor(under, under == this);
    return vekDlgBase::OnMouseMove(point);
}

void vekPageBase::OnChildMouseMove(platform::Window& child)
{
    ShowStatusFor(&child, false);
}

void vekPageBase::ShowStatusFor(const platform::Window* window, bool overPage)
{
    // Moves within one window stop here, so the status line is not rewritten for each of them.
    if (window == s_lastCursorWindow)
        return;
    s_lastCursorWindow = window;
    // Over the bare page the empty text clears what a control had shown.
    ShowDialogStatusText(vekString(overPage ? "" : "Statusbar help here"));
}
