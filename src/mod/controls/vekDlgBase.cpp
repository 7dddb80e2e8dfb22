/*
 * Builds dialogs from registered templates, lays them out and remembers where they stood on the
 * screen. DoModal and Create both go through Build, which makes the window, lets DoDataExchange
 * bind member controls to template ids, creates the child windows and then runs OnInitDialog for
 * position, font, pictures, translation and tooltips. What the picture and title lines show has to
 * be set before that. A registry of living dialogs lets language and font changes reach them, and
 * positions go to the config under the window's class name. A window hook does the same placing
 * for windows that are not dialogs, message boxes among them.
 */
#include "vekDlgBase.h"

#include "vekConfig.h"
#include "vekDialogResource.h"
#include "vekEdit.h"
#include "vekHelp.h"
#include "vekIntArray.h"
#include "vekMessageBox.h"
#include "vekResString.h"
#include "vekStringCombo.h"
#include "vekUtils.h"
#include "vekWndUtils.h"

#include "plDesktop.h"
#include "plLabel.h"
#include "plWindowHook.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <functional>
#include <strings.h>
#include <typeinfo>

namespace {

const char* const SECTION_DIALOGS = "DIALOGS";

// The open-dialog registry: grows with the number of dialog objects alive.
std::vector<vekDlgBase*>& OpenDialogs()
{
    // Made on the first call, so a dialog object constructed during static initialisation already
    // finds the registry ready.
    static std::vector<vekDlgBase*> dialogs;
    return dialogs;
}

// The windows last shown in the status bar (compared only, never used).
const platform::Window* s_lastStatusWindow = nullptr;
bool s_toolTipsRelayed = false;
vekStatusTextSink s_statusSink = nullptr;

std::string ToStd(const vekString& text)
{
    return std::string(text.GetString(), static_cast<size_t>(text.Length()));
}

uint32_t ChildStyle(const vekDialogItem& item)
{
    return item.style | platform::StyleChild | platform::StyleVisible | platform::StyleTabStop;
}

bool IsOwnerDrawnButton(const std::string& className, uint32_t style)
{
    // The button type is a value within a field of the style, not a bit of its own, so the field
    // is masked out before it is compared.
    return vekString(className.c_str()) == vekString(platform::Button::ClassName)
        && (style & platform::Button::ButtonTypeMask) == platform::Button::ButtonOwnerDraw;
}

// Moves the rectangle to (x, y), keeping its size.
platform::Rect MovedTo(const platform::Rect& rect, int x, int y)
{
    return platform::Rect{x, y, x + rect.Width(), y + rect.Height()};
}

// The rectangle moved onto the work area of the screen it lies on, or of the primary screen
// when the screen it was saved on is gone.
platform::Rect KeepRectOnScreen(const platform::Rect& rect)
{
    return KeepRectOnArea(rect, platform::Desktop::GetWorkAreaFor(rect));
}

// Restores a window that is not a dialog from its stored numbers: four set position and size,
// two or three move it; then it is kept on the work area.
void RestoreRect(const vekString& key, platform::Rect rect, const std::function<void(const platform::Rect&)>& apply)
{
    int values[4] = {0, 0, 0, 0};
    // With no number or just one, the window keeps the rectangle it was given and is merely pulled
    // onto the work area.
    const int count = ReadDialogPosition(key, values);
    if (count == 4)
        rect = platform::Rect{values[0], values[1], values[2], values[3]};
    else if (count >= 2)
        rect = MovedTo(rect, values[0], values[1]);
    apply(KeepRectOnScreen(rect));
}

bool WriteDialogPosition(const vekString& key, const vekString& value)
{
    vekConfig config;
    config.SetSection(SECTION_DIALOGS);
    // The check comes before the write so that the user is told why the position is not kept; the
    // caller gets false and nothing is written.
    if (!config.IsWritable()) {
        vekMessageBox("Config file not writeable, dialog position cannot be stored").Show(vekMessageBox::MB_OK, vekString());
        return false;
    }
    return config.WriteString(key.GetString(), value.GetString());
}

} // namespace

// --- the dialog -----------------------------------------------------------------------------

vekDlgBase::vekDlgBase(platform::Window* parent, int templateId, int okImageId, int cancelImageId)
    : m_okButton(okImageId), m_cancelButton(cancelImageId), m_templateId(templateId), m_parentWindow(parent)
{
    // Entry 0 is the fallback text. Searches by id start at index 1, so it is neither found nor
    // replaced under an id, and front() is valid for the whole life of the dialog.
    m_statusTexts.emplace_back(0, vekString(" "));
    OpenDialogs().push_back(this);
}

vekDlgBase::~vekDlgBase()
{
    // The dialog leaves the registry before its window goes, so a walk over the open dialogs no
    // longer meets it. The derived part is already gone here: virtual calls made by Destroy reach
    // no further than this class.
    auto& dialogs = OpenDialogs();
    dialogs.erase(std::remove(dialogs.begin(), dialogs.end(), this), dialogs.end());
    Destroy();
}

void vekDlgBase::Show(bool show)
{
    // Does nothing before the window exists. Hiding through here does not call OnShowChanged; OnOK
    // and OnCancel report that themselves.
    if (!IsCreated())
        return;
    platform::Window::Show(show);
    if (show) {
        OnShowChanged(true);
        Activate();
    }
}

bool vekDlgBase::Build()
{
    // An existing window is kept as it is, so calling Create again on a hidden modeless dialog
    // just brings it back with its contents.
    if (IsCreated())
        return true;
    const vekDialogResource* resource = vekDialogResource::Find(m_templateId);
    if (resource == nullptr || !CreateDialogWindow(*resource, m_parentWindow))
        return false;
    // The order matters: the bindings must be complete before MakeControl runs, since an id
    // without a binding gets a plain window, and OnInitDialog needs the children to exist. Old
    // bindings are dropped first, or a second showing would hold them twice.
    m_bindings.clear();
    // A dialog object may be shown again: its controls register anew.
    m_layout.Reset();
    DoDataExchange();
    for (const vekDialogItem& item : resource->GetItems())
        MakeControl(item);
    OnInitDialog();
    return true;
}

bool vekDlgBase::CreateDialogWindow(const vekDialogResource& resource, platform::Window* parent)
{
    // Where the toolkit puts a new dialog: centred on its parent, else on the work area.
    const platform::Rect area = parent != nullptr && parent->IsCreated() ? parent->GetScreenRect()
                                                                         : platform::Desktop::GetWorkArea();
    // The zero keeps a dialog larger than the area from starting outside its left or top edge. In
    // an area 800 wide, a dialog of 300 starts 250 in, and one of 1000 starts at the area's left
    // edge.
    const int left = area.left + std::max(0, (area.Width() - resource.GetWidth()) / 2);
    const int top = area.top + std::max(0, (area.Height() - resource.GetHeight()) / 2);
    const platform::Rect rect{left, top, left + resource.GetWidth(), top + resource.GetHeight()};
    return platform::Window::Create(platform::DialogClassName, ToStd(Translate(resource.GetCaption().GetString())),
                                    platform::StylePopup | platform::StyleCaption, rect, parent, m_templateId);
}

void vekDlgBase::MakeControl(const vekDialogItem& item)
{
    const std::string className = ToStd(item.className);
    // The first binding with the item's id wins, and its member object becomes the window instead
    // of a new plain one.
    for (const auto& binding : m_bindings) {
        if (binding.first == item.id) {
            uint32_t style = ChildStyle(item);
            // Image buttons draw themselves.
            auto* button = dynamic_cast<vekButton*>(binding.second);
            if (button != nullptr && button->GetImageId() != 0)
                style = (style & ~platform::Button::ButtonTypeMask) | platform::Button::ButtonOwnerDraw;
            // The qualified call goes straight to the platform's Create, past any override in the
            // control's class, because class, style and rectangle come from the template here.
            binding.second->platform::Window::Create(className, ToStd(item.text), style, item.rect, this, item.id);
            return;
        }
    }
    uint32_t style = ChildStyle(item);
    // An owner-drawn button that no control of the dialog draws is drawn by the toolkit with
    // its caption; left owner-drawn it would show nothing.
    if (IsOwnerDrawnButton(className, style))
        style = (style & ~platform::Button::ButtonTypeMask) | platform::Button::ButtonPush;
    // These controls have no member object, so the dialog owns them in m_plainControls until
    // OnDestroy. One whose window could not be made is dropped at once.
    auto control = std::make_unique<platform::Window>();
    if (control->Create(className, ToStd(item.text), style, item.rect, this, item.id))
        m_plainControls.push_back(std::move(control));
}

bool vekDlgBase::BindControl(int id, platform::Window& control)
{
    // Asks the template, not the window, so it works before the children exist. An id the template
    // lacks gives false and leaves the control without a window; later code therefore tests
    // IsCreated before using such controls.
    const vekDialogResource* resource = vekDialogResource::Find(m_templateId);
    if (resource == nullptr || resource->FindItem(id) == nullptr)
        return false;
    m_bindings.emplace_back(id, &control);
    return true;
}

// Returns -1 when the dialog could not be built, otherwise the value given to EndDialog. The
// window is destroyed afterwards but the object stays, so the next call builds everything anew.
int vekDlgBase::DoModal()
{
    if (!Build())
        return -1;
    const int result = RunModal();
    Destroy();
    return result;
}

bool vekDlgBase::Create()
{
    if (!Build())
        return false;
    Show(true);
    return true;
}

void vekDlgBase::EndDialog(int result)
{
    // A modeless dialog is just hidden and keeps its window and controls; they go when the dialog
    // is destroyed.
    if (IsModal())
        EndModal(result);
    else
        platform::Window::Show(false);
}

void vekDlgBase::DoDataExchange()
{
    // Cancel, picture and title are bound when an image id, a control id or a title was set
    // beforehand. Without a cancel image, a cancel button in the template becomes a plain control,
    // which still reaches OnCancel through its command id.
    BindControl(IDOK, m_okButton);
    if (m_cancelButton.GetImageId() != 0)
        BindControl(IDCANCEL, m_cancelButton);
    if (m_pictureCtrlId != 0)
        BindControl(m_pictureCtrlId, m_picture);
    if (!m_title.IsEmpty())
        BindControl(m_titleCtrlId, m_titleLine);
}

bool vekDlgBase::OnInitDialog()
{
    // Taken before anything is moved or resized: LayoutControls measures every later change of
    // size against this rectangle, and SaveDialogPosition stores its size.
    m_reference = GetClientRect();
    m_template.SetRectangle(m_reference);
    RestoreDialogPosition(this);
    m_initialised = true;
    if (m_okButton.GetImageId() != 0)
        m_okButton.LoadImage();
    AddToolTip(&m_okButton, vekString(m_cancelButton.GetImageId() != 0 ? "Apply changes and close" : "Close"));
    ApplyDialogFont(this, m_appliedFont);
    if (m_pictureCtrlId != 0 && m_picture.IsCreated()) {
        const uint32_t face = platform::Desktop::GetSystemColor(platform::Desktop::ColorButtonFace);
        // A source starting with a plus sign is a bitmap number, as SetTitleAndPictureId writes
        // it: "+120" loads resource 120. Any other text is taken as a bitmap name.
        if (m_pictureSource.GetString()[0] == '+')
            m_picture.SetBitmapResource(std::atoi(m_pictureSource.GetString() + 1), face);
        else
            m_picture.SetBitmapName(m_pictureSource, face);
        // LayoutTitleAndButtons places the picture, so the general layout must pass over it.
        AddToLayout(&m_picture, LAYOUT_LEFT_OUT);
    }
    if (!m_title.IsEmpty())
        SetTitle(m_title);
    if (m_cancelButton.GetImageId() != 0) {
        m_cancelButton.LoadImage();
        AddToolTip(&m_cancelButton, vekString("Close"));
    }
    // Needs the loaded images and the title font, since the places of the title and the buttons
    // follow from their sizes.
    LayoutTitleAndButtons(GetClientRect());
    // The translator has to be attached and run before SetupToolTips, which takes a control's text
    // from it where it knows the control. RefreshLanguage repeats the last two steps without
    // attaching again.
    m_translator.Reset();
    m_translator.Attach(*this);
    m_translator.Translate();
    SetupToolTips();
    SetWindowIcon(this);
    return true;
}

void vekDlgBase::SetupToolTips()
{
    if (!UsesToolTips())
        return;
    for (platform::Window* child : GetChildren()) {
        if (child == &m_titleLine || child == &m_picture)
            continue;
        // A negative place means the translator does not hold this control, and the text is then
        // read from the window itself.
        const int place = m_translator.IndexOf(*child);
        const vekString source = place >= 0 ? m_translator.GetText(place) : GetWindowTextString(child);
        const vekResString split(source, true);
        // Such a window still shows its raw text with the tooltip behind the tab, so the caption
        // alone is put back.
        if (place < 0 && source.Find("\t") >= 0)
            SetWindowTextString(child, split.GetText());
        vekString tip = split.GetTip();
        const bool isCombo = dynamic_cast<vekStringCombo*>(child) != nullptr;
        const bool isEdit = dynamic_cast<vekEdit*>(child) != nullptr;
        // The text of an edit or combo box is its content, so an empty one has no tooltip to split
        // off. It takes the status text registered for its id instead.
        if ((isCombo || isEdit) && source.IsEmpty())
            tip = GetStatusText(child->GetId());
        if (tip.IsBlank())
            continue;
        child->SetToolTipText(ToStd(tip));
        SetStatusText(child->GetId(), tip);
    }
}

void vekDlgBase::AddToolTip(platform::Window* control, const vekString& text)
{
    if (control == nullptr)
        return;
    // A vekWnd is handed the text as given, while the platform window below gets the translated
    // one.
    if (auto* wnd = dynamic_cast<vekWnd*>(control))
        wnd->SetToolTip(text);
    control->SetToolTipText(ToStd(Translate(text.GetString())));
}

void vekDlgBase::SetControlTexts(vekWnd* control, const vekString& text)
{
    if (control == nullptr)
        return;
    // Splits at the first tab: "Save\tWrites the file" gives the tooltip "Save" and the status
    // text "Writes the file". Without a tab, both are the whole text.
    const int tab = text.Find("\t");
    vekString caption;
    vekString tip;
    if (tab >= 0) {
        caption.Assign(text.GetString(), tab);
        tip = text.GetString() + tab + 1;
    } else {
        caption = text;
        tip = text;
    }
    control->SetToolTip(caption);
    if (platform::Window* window = control->GetWnd()) {
        window->SetToolTipText(ToStd(Translate(caption.GetString())));
        SetStatusText(window->GetId(), tip);
        // The negative id holds the text for the checked state of a button. For a new control it
        // lands directly behind the positive entry, the place where GetStatusTextFor looks for it.
        SetStatusText(-window->GetId(), tip);
    }
}

void vekDlgBase::SetStatusText(int id, const vekString& text)
{
    // An entry already there is changed in place, which keeps the pair of id and negative id side
    // by side. New ids go to the end.
    for (size_t i = 1; i < m_statusTexts.size(); ++i) {
        if (m_statusTexts[i].first == id) {
            m_statusTexts[i].second = text;
            return;
        }
    }
    m_statusTexts.emplace_back(id, text);
}

vekString vekDlgBase::GetStatusText(int id) const
{
    for (size_t i = 1; i < m_statusTexts.size(); ++i) {
        if (m_statusTexts[i].first == id)
            return m_statusTexts[i].second;
    }
    return m_statusTexts.front().second;
}

vekString vekDlgBase::GetStatusTextFor(platform::Window* control) const
{
    // Controls without a positive id could clash with the negative entries for checked buttons, so
    // they get the fallback, as hidden ones do.
    if (control == nullptr || control->GetId() <= 0 || !control->IsVisible())
        return m_statusTexts.front().second;
    const int id = control->GetId();
    auto* button = dynamic_cast<vekButton*>(control);
    for (size_t i = 1; i < m_statusTexts.size(); ++i) {
        if (m_statusTexts[i].first != id)
            continue;
        // A checked button uses the entry right after its own if that carries the negated id: for
        // button 1005 the next entry must be -1005. Otherwise it shows its normal text.
        if (button != nullptr && button->IsChecked() && i + 1 < m_statusTexts.size() && m_statusTexts[i + 1].first == -id)
            return m_statusTexts[i + 1].second;
        return m_statusTexts[i].second;
    }
    return m_statusTexts.front().second;
}

void vekDlgBase::OnChildMouseMove(platform::Window& child)
{
    // Mouse moves arrive in quick succession; the text is sent again when the pointer reaches
    // another child. The pointer is shared by all dialogs and may outlive its window, so it must
    // not be dereferenced.
    if (&child == s_lastStatusWindow)
        return;
    s_lastStatusWindow = &child;
    ShowDialogStatusText(GetStatusTextFor(&child));
}

void vekDlgBase::EnableControls(bool enable)
{
    // The picture, the title and labels keep their state, so switching the controls off does not
    // grey the texts around them.
    for (platform::Window* child : GetChildren()) {
        if (child == &m_picture || child == &m_titleLine || strcasecmp(child->GetClassName().c_str(), platform::Label::ClassName) == 0)
            continue;
        if (auto* wnd = dynamic_cast<vekWnd*>(child))
            wnd->Enable(enable);
        else
            child->Enable(enable);
    }
}

int vekDlgBase::EnableControlsById(bool enable, const vekIntArray& ids)
{
    int found = 0;
    for (int i = 0; i < ids.GetCount(); ++i) {
        // The sign of an id chooses the direction: with enable true, the ids 1001 and -1002 switch
        // 1001 on and 1002 off. With enable false it is the other way round.
        const int id = *ids.GetAt(i);
        platform::Window* control = FindChild(std::abs(id));
        if (control == nullptr)
            continue;
        ++found;
        const bool state = id > 0 ? enable : !enable;
        if (auto* label = dynamic_cast<vekLabel*>(control))
            label->ShowEnabledPicture(state);
        else if (auto* wnd = dynamic_cast<vekWnd*>(control))
            wnd->Enable(state);
        else
            control->Enable(state);
    }
    // Counts the ids that had a window, not the controls whose state changed.
    return found;
}

// Packs the id of the first visible child under the point into the high 16 bits and the template
// id into the low 16. Child 1005 in template 102 gives 0x03ED0066. A point beside the children
// leaves the high half zero, and a dialog without a help id answers zero altogether.
uint32_t vekDlgBase::HelpHitTest(platform::Point point)
{
    if (GetHelpID() == 0)
        return 0;
    int childId = 0;
    for (platform::Window* child : GetChildren()) {
        if (child->IsVisible() && child->GetRect().Contains(point.x, point.y)) {
            childId = child->GetId();
            break;
        }
    }
    return static_cast<uint32_t>(childId & 0xFFFF) << 16 | static_cast<uint32_t>(m_templateId & 0xFFFF);
}

void vekDlgBase::ApplyProgramFont()
{
    if (IsCreated())
        ApplyDialogFont(this, m_appliedFont);
}

// Just stores the choices. DoDataExchange and OnInitDialog read them, so the call has to come
// before the window is built.
void vekDlgBase::SetTitleAndPicture(int pictureCtrlId, const vekString& pictureSource, int titleCtrlId, const vekString& title)
{
    m_pictureCtrlId = pictureCtrlId;
    m_pictureSource = pictureSource;
    m_titleCtrlId = titleCtrlId;
    m_title = title;
    m_title.RemoveTrailingChars('.');
}

void vekDlgBase::SetTitleAndPictureId(int pictureCtrlId, int bitmapId, int titleCtrlId, const vekString& title)
{
    vekString source("+");
    source.AppendInt(bitmapId);
    SetTitleAndPicture(pictureCtrlId, source, titleCtrlId, title);
}

void vekDlgBase::SetPicture(int bitmapId)
{
    if (m_picture.IsCreated())
        m_picture.SetBitmapResource(bitmapId, platform::Desktop::GetSystemColor(platform::Desktop::ColorButtonFace));
}

void vekDlgBase::SetTitle(const vekString& title)
{
    // Kept even while there is no title line, since OnInitDialog sets the stored title once the
    // line exists.
    m_title = title;
    if (!m_titleLine.IsCreated())
        return;
    m_titleLine.SetFont(&GetTitleFont());
    m_titleLine.SetText(title);
}

void vekDlgBase::LayoutTitleAndButtons(const platform::Rect& client)
{
    // Without a picture the title is placed as if a 40 by 40 one stood there. Square: x is 12, the
    // title's top 40 / 5 + 5 = 13 and its left FRAME_WIDTH + 57. A 60 by 40 picture gives x 3, top
    // 8 and left FRAME_WIDTH + 68.
    int w = 40;
    int h = 40;
    bool square = true;
    int x = 12;
    if (m_pictureCtrlId != 0 && m_picture.IsCreated()) {
        const platform::Size size = m_picture.GetPictureSize();
        w = size.width;
        h = size.height;
        square = w == h;
        x = square ? 12 : 3;
        m_picture.SetRect(platform::Rect{x, 3, x + w, 3 + h});
    }
    if (m_titleLine.IsCreated()) {
        const int top = h / 5 + (square ? 5 : 0);
        const int height = GetTitleFont().GetHeight(&m_titleLine);
        const int left = FRAME_WIDTH + w + x + 5;
        int right = client.right - FRAME_WIDTH - (square ? 17 : 7);
        // The line ends before a control placed in its row (a button beside the title).
        for (const platform::Window* child : GetChildren()) {
            // The test uses the edge as already shortened, so the leftmost control in the row
            // decides, whatever the order of the children. Controls at 200 and 150 leave the line
            // ending at 148.
            const platform::Rect r = child->GetRect();
            if (child != &m_titleLine && child != &m_picture && r.left > left && r.left < right && r.top < top + height
                && r.bottom > top)
                right = r.left - 2;
        }
        m_titleLine.SetRect(platform::Rect{left, top, right, top + height});
    }
    const int inset = m_pictureCtrlId != 0 ? 1 : 2;
    // Cancel in the corner, OK to its left, each by its own size; a button whose picture is
    // missing shows its whole caption in its own rectangle.
    int right = client.right - inset;
    // Cancel must come first, because OK is placed from the edge it leaves. In a client of 300 by
    // 200 with no picture id and two 24 by 24 images, Cancel goes to x 298 - 24 = 274 and y 174,
    // then OK to x 273 - 24 = 249.
    for (vekButton* button : {&m_cancelButton, &m_okButton}) {
        if (!button->IsCreated() || button->GetImageId() == 0)
            continue;
        button->FitCaption();
        const platform::Rect rect = button->GetRect();
        const platform::Size picture = button->GetImageSize();
        // A button showing its caption is a plain button: it keeps a margin from the edges
        // and from its neighbour, and is placed by its own (grown) size.
        const bool caption = button->ShowsCaption();
        // An image button is placed by its picture but keeps the width and height of its own
        // rectangle, which may differ.
        const platform::Size size = picture.width > 0 && !caption ? picture : platform::Size{rect.Width(), rect.Height()};
        const int margin = caption ? CAPTION_BUTTON_MARGIN : 0;
        const int x = right - margin - size.width;
        const int y = client.bottom - size.height - inset - margin;
        button->SetRect(platform::Rect{x, y, x + rect.Width(), y + rect.Height()});
        right = x - 1;
    }
}

void vekDlgBase::AddToLayout(vekWnd* control, int flags)
{
    if (control != nullptr && control->GetWnd() != nullptr)
        m_layout.Add(control->GetWnd(), flags);
}

void vekDlgBase::RemoveFromLayout(vekWnd* control)
{
    if (control != nullptr && control->GetWnd() != nullptr)
        m_layout.Remove(control->GetWnd());
}

bool vekDlgBase::LayoutControls(platform::Rect& reference, const platform::Rect& newClient)
{
    // Also a client smaller than the design (a screen that cannot hold the dialog whole):
    // the controls at the bottom and right move in with its edges.
    const int dw = newClient.Width() - reference.Width();
    const int dh = newClient.Height() - reference.Height();
    // A change of one pixel is ignored and the reference stays as it was, so several such steps
    // add up until they are large enough to be laid out.
    if (std::abs(dw) <= 1 && std::abs(dh) <= 1)
        return false;
    for (int i = 0; i < m_layout.GetCount(); ++i) {
        const vekWndItem item = m_layout.GetItem(i);
        if (item.flags == LAYOUT_LEFT_OUT || item.window == nullptr || !item.window->IsCreated())
            continue;
        platform::Rect rect = item.window->GetRect();
        if (item.flags & LAYOUT_MOVE_DOWN) {
            rect.top += dh;
            rect.bottom += dh;
            // Lifts the control so that m_bottomMargin stays free below it. With a client bottom
            // of 400, a margin of 10 and a control ending at 396, the lift is 6 and it ends at
            // 390.
            if (newClient.bottom - rect.bottom < m_bottomMargin) {
                const int lift = rect.bottom - (newClient.bottom - m_bottomMargin);
                rect.top -= lift;
                rect.bottom -= lift;
            }
            item.window->SetRect(rect);
            item.window->Invalidate();
        }
        // The steps share one rectangle, so flags combine: a control that moves down and right is
        // shifted both ways, and stretching starts from the moved place.
        if (item.flags & LAYOUT_MOVE_RIGHT) {
            rect.left += dw;
            rect.right += dw;
            item.window->SetRect(rect);
        }
        if (item.flags & (LAYOUT_STRETCH_RIGHT | LAYOUT_STRETCH_DOWN)) {
            int gx = (item.flags & LAYOUT_STRETCH_RIGHT) ? dw : 0;
            int gy = (item.flags & LAYOUT_STRETCH_DOWN) ? dh : 0;
            // A tree view fills its parent's client area, less a border for the group frame.
            if (strcasecmp(item.window->GetClassName().c_str(), "SysTreeView32") == 0) {
                // Reads the parent's present size, so a parent that is laid out as well has to
                // come before the tree in the list.
                platform::Rect parent = item.window->GetParent()->GetClientRect();
                rect = platform::Rect{parent.left + 1 + 8, parent.top + 8 + 14, parent.right + 1 - 8, parent.bottom + 8 - 14};
                // The rectangle is already the final one; adding the growth would count it twice.
                gx = 0;
                gy = 0;
            }
            // Never below 4 pixels, however far the client shrinks.
            int width = std::max(rect.Width() + gx, 4);
            int height = std::max(rect.Height() + gy, 4);
            // Growth that would make the control wider than the client, or in the next test reach
            // below it, is dropped whole rather than cut, and the size before stretching is used.
            if ((item.flags & LAYOUT_STRETCH_RIGHT) && width > newClient.Width())
                width = rect.Width();
            if ((item.flags & LAYOUT_STRETCH_DOWN) && rect.bottom + gy > newClient.bottom)
                height = rect.Height();
            item.window->SetRect(platform::Rect{rect.left, rect.top, rect.left + width, rect.top + height});
        }
    }
    Invalidate();
    // The next change is measured from here. Left at the old size, the reference would make the
    // same growth count again.
    reference = newClient;
    return true;
}

void vekDlgBase::ResizeBy(platform::Size delta)
{
    // Moves the controls as if the client had grown, without resizing the window. As the reference
    // then holds the grown size, a window resized to match finds nothing left to do in Relayout.
    platform::Rect grown = m_reference;
    grown.right += delta.width;
    grown.bottom += delta.height;
    LayoutControls(m_reference, grown);
}

bool vekDlgBase::Relayout()
{
    LayoutControls(m_reference, GetClientRect());
    return true;
}

void vekDlgBase::AddFrameToRect(platform::Rect&, bool)
{
}

void vekDlgBase::OnShowChanged(bool)
{
}

void vekDlgBase::SetWindowRect(const platform::Rect& rect)
{
    // Takes the position alone from the rectangle and keeps the window's present size, which is
    // why a stored size does not change a dialog when it is restored.
    SetRect(MovedTo(GetRect(), rect.left, rect.top));
    m_lastX = rect.left;
    m_lastY = rect.top;
}

vekWnd* vekDlgBase::FindControlWnd(int)
{
    return nullptr;
}

void vekDlgBase::RefreshLanguage()
{
    if (!IsCreated())
        return;
    // Translation comes first, since SetupToolTips takes the tooltips out of the freshly
    // translated texts.
    m_translator.Translate();
    SetupToolTips();
    if (!m_title.IsEmpty())
        SetTitle(m_title);
}

void vekDlgBase::ShowHelpFor(platform::Window* control)
{
    vekHelp help(this);
    help.ShowHelpFor(this, control);
}

void vekDlgBase::OnOK()
{
    // Saved while the window still stands in its place. OnShowChanged follows EndDialog, so it is
    // told about the hiding after the fact.
    SaveDialogPosition(this);
    EndDialog(IDOK);
    OnShowChanged(false);
}

void vekDlgBase::OnCancel()
{
    SaveDialogPosition(this);
    EndDialog(IDCANCEL);
    OnShowChanged(false);
}

void vekDlgBase::OnEscape()
{
    OnCancel();
}

void vekDlgBase::OnCommand(int, int)
{
}

intptr_t vekDlgBase::OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    if (message == platform::MessageCommand) {
        // The low 16 bits of wParam are the control id and the rest the notification code. OK and
        // Cancel are handled here and never reach OnCommand.
        const int id = static_cast<int>(wParam & 0xFFFF);
        if (id == IDOK)
            OnOK();
        else if (id == IDCANCEL)
            OnCancel();
        else
            OnCommand(id, static_cast<int>(wParam >> 16));
        return 0;
    }
    return platform::Window::OnMessage(message, wParam, lParam);
}

void vekDlgBase::OnClose()
{
    OnCancel();
}

void vekDlgBase::OnDestroy()
{
    m_initialised = false;
    // The plain controls belong to this one window and are freed with it. Bound controls are not
    // owned through the bindings and can get a new window at the next Build.
    m_plainControls.clear();
    platform::Window::OnDestroy();
}

bool vekDlgBase::OnKeyDown(int key)
{
    if (key == platform::KeyF1) {
        vekHelp help(this);
        help.ShowHelp(GetHelpID(), GetHelpID());
        return true;
    }
    if (key == platform::KeyEscape) {
        OnEscape();
        return true;
    }
    // Return on one of the dialog's push buttons presses that button, as Space does (the
    // owner-drawn button leaves Return to its dialog). OK is the dialog's default button:
    // Return in a field presses it while it can be pressed.
    if (key == platform::KeyReturn)
    {
        platform::Window* focus = platform::Window::GetFocus();
        auto* button = dynamic_cast<vekButton*>(focus);
        // The focus may be in another window, so the parents are climbed until this dialog or the
        // top is reached. A button inside a nested child window counts as the dialog's own.
        const platform::Window* above = button;
        while (above != nullptr && above != this)
            above = above->GetParent();
        if (button != nullptr && above == this)
        {
            button->Click();
            return true;
        }
        // A focused BUTTON that is not a vekButton is left to the base class, so that Return on it
        // does not close the dialog as OK.
        if (m_okButton.IsCreated() && m_okButton.IsVisible() && m_okButton.IsEnabled() &&
            (focus == nullptr || focus->GetClassName() != "BUTTON"))
        {
            OnOK();
            return true;
        }
    }
    return platform::Window::OnKeyDown(key);
}

// --- positions ------------------------------------------------------------------------------

vekString GetRuntimeClassName(const platform::Window* window)
{
    if (window == nullptr)
        return vekString("CWnd");
    // The dereferenced pointer yields the type of the actual object, so each dialog class has its
    // own config key: a class Options in a namespace ui gives "Options". Renaming the class loses
    // the stored position, and classes of one name in different namespaces share it.
    const char* mangled = typeid(*window).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : mangled;
    // The demangled text is allocated with malloc and must be freed here; for a failed call the
    // pointer is null, which free accepts.
    std::free(demangled);
    // Windows of the platform layer itself have no class of ours.
    if (name.rfind("platform::", 0) == 0)
        return vekString("CWnd");
    const size_t colon = name.rfind("::");
    if (colon != std::string::npos)
        name = name.substr(colon + 2);
    return vekString(name.c_str());
}

// Returns how many numbers were read from the front of the stored text: "120 80" gives 2 and "120
// x" gives 1. Places not read keep the caller's values, and the negative result for text without
// any input becomes 0.
int ReadDialogPosition(const vekString& key, int values[4])
{
    vekConfig config;
    config.SetSection(SECTION_DIALOGS);
    vekString text;
    config.ReadStringInto(key.GetString(), text, "");
    if (text.IsBlank())
        return 0;
    const int count = std::sscanf(text.GetString(), "%d %d %d %d", &values[0], &values[1], &values[2], &values[3]);
    return count < 0 ? 0 : count;
}

void SaveDialogPosition(vekDlgBase* dialog)
{
    if (dialog == nullptr || !dialog->IsTopLevel())
        return;
    const platform::Rect window = dialog->GetRect();
    // Joins the window's position with the size of the reference rectangle. A reference of 300 by
    // 200 in a window at 120, 80 is stored as "120 80 420 280".
    const platform::Rect stored = MovedTo(dialog->GetReferenceRect(), window.left, window.top);
    vekString value;
    value.Format("%d %d %d %d", stored.left, stored.top, stored.right, stored.bottom);
    WriteDialogPosition(GetRuntimeClassName(dialog), value);
}

void RestoreDialogPosition(vekDlgBase* dialog)
{
    if (dialog == nullptr || !dialog->IsTopLevel())
        return;
    int values[4] = {0, 0, 0, 0};
    const int count = ReadDialogPosition(GetRuntimeClassName(dialog), values);
    const platform::Rect window = dialog->GetRect();
    // With nothing stored the dialog stays where it was created, but SetWindowRect still records
    // that position as the last one.
    if (count == 0)
        dialog->SetWindowRect(MovedTo(dialog->GetReferenceRect(), window.left, window.top));
    else if (count == 4)
        dialog->SetWindowRect(platform::Rect{values[0], values[1], values[2], values[3]});
    else if (count >= 2)
        dialog->SetRect(MovedTo(window, values[0], values[1]));
    // Read back after the move, because the dialog keeps its own size and the screen check must
    // use the rectangle it really has.
    const platform::Rect placed = dialog->GetRect();
    const platform::Rect kept = KeepRectOnScreen(placed);
    if (kept != placed)
        dialog->SetRect(kept);
}

void RestoreWindowPosition(platform::Window* window)
{
    if (window == nullptr || !window->IsTopLevel())
        return;
    RestoreRect(GetRuntimeClassName(window), window->GetRect(), [window](const platform::Rect& rect) {
        if (rect != window->GetRect())
            window->SetRect(rect);
    });
}

void SaveWindowXY(platform::Window* window, int x, int y)
{
    if (window == nullptr || !window->IsTopLevel())
        return;
    vekString value;
    // Two numbers are enough here: RestoreRect takes them as a move and leaves the window its
    // size.
    value.Format("%d %d", x, y);
    WriteDialogPosition(GetRuntimeClassName(window), value);
}

// --- the registry ---------------------------------------------------------------------------

std::vector<vekDlgBase*> GetOpenDialogs()
{
    // Returned as a copy, so callers can walk it while dialogs open and close. The pointers in it
    // may go stale meanwhile.
    return OpenDialogs();
}

void RefreshLanguageOfAllDialogs()
{
    // A refresh may open or close dialogs: walk a copy and skip those gone meanwhile.
    for (vekDlgBase* dialog : GetOpenDialogs()) {
        const auto& now = OpenDialogs();
        if (std::find(now.begin(), now.end(), dialog) != now.end())
            dialog->RefreshLanguage();
    }
}

void ApplyDialogFontToAllDialogs()
{
    for (vekDlgBase* dialog : GetOpenDialogs())
        dialog->ApplyProgramFont();
}

void SetToolTipsRelayed(bool relayed)
{
    s_toolTipsRelayed = relayed;
}

bool AreToolTipsRelayed()
{
    return s_toolTipsRelayed;
}

void SetDialogStatusTextSink(vekStatusTextSink sink)
{
    s_statusSink = sink;
}

void ShowDialogStatusText(const vekString& text)
{
    // Without a sink the text is simply dropped.
    if (s_statusSink != nullptr)
        s_statusSink(text);
}

// --- the placement hook ---------------------------------------------------------------------

int InstallDialogPlacementHook()
{
    // The callback outlives this function, and its handle is known only after Install returns.
    // Sharing both values lets the callback see the handle assigned afterwards and remember that
    // it has placed a window.
    auto placed = std::make_shared<bool>(false);
    auto handle = std::make_shared<int>(0);
    *handle = platform::WindowHook::Install([placed, handle](platform::WindowHookEvent event, platform::HookedWindow& hooked) {
        if (hooked.IsMainWindow())
            return;
        platform::Window* window = hooked.GetWindow();
        switch (event) {
        case platform::WindowHookEvent::Shown:
            // One hook places one window, the first shown that is not the main window. Further
            // windows shown while it is installed stay where they are.
            if (*placed)
                return;
            *placed = true;
            if (auto* dialog = dynamic_cast<vekDlgBase*>(window))
                RestoreDialogPosition(dialog);
            else
                RestoreRect(GetRuntimeClassName(window), hooked.GetRect(), [&hooked](const platform::Rect& rect) {
                    if (rect != hooked.GetRect())
                        hooked.SetRect(rect);
                });
            if (!GetProgramIcon().IsNull())
                hooked.SetIcon(GetProgramIcon());
            break;
        case platform::WindowHookEvent::MovedOrSized:
            // Dialogs store their whole rectangle themselves when they close.
            if (dynamic_cast<vekDlgBase*>(window) == nullptr) {
                const platform::Rect rect = hooked.GetRect();
                vekString value;
                value.Format("%d %d", rect.left, rect.top);
                WriteDialogPosition(GetRuntimeClassName(window), value);
            }
            break;
        case platform::WindowHookEvent::Closed:
            // The hook removes itself once a window closes after the placing. A close before that,
            // of some other window, leaves it waiting.
            if (*placed)
                platform::WindowHook::Remove(*handle);
            break;
        }
    });
    return *handle;
}

bool RemoveDialogPlacementHook(int handle)
{
    return platform::WindowHook::Remove(handle);
}

// Ties the hook to a scope: the first window other than the main one that is shown during the
// object's life is placed, and the destructor removes the hook.
vekDlgPlacementHook::vekDlgPlacementHook()
    : m_handle(InstallDialogPlacementHook())
{
}

vekDlgPlacementHook::~vekDlgPlacementHook()
{
    RemoveDialogPlacementHook(m_handle);
}

namespace {

// A stack, because one message box can open while another is still up; the hook installed last is
// removed first.
std::vector<int> s_messageBoxHooks;

void BeforeMessageBox()
{
    s_messageBoxHooks.push_back(InstallDialogPlacementHook());
}

void AfterMessageBox()
{
    // An end without a matching start finds the stack empty and must not touch it, as back() needs
    // an element.
    if (s_messageBoxHooks.empty())
        return;
    RemoveDialogPlacementHook(s_messageBoxHooks.back());
    s_messageBoxHooks.pop_back();
}

} // namespace

void InstallMessageBoxPlacement()
{
    // The two callbacks belong together: what the first pushes before a box is shown, the second
    // takes off afterwards.
    SetMessageBoxPlacementHook(&BeforeMessageBox, &AfterMessageBox);
}
