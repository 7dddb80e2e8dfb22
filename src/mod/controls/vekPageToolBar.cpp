/*
 * Creates a row of controls on a dialog, owns them and lays them out beside, below or inside a
 * reference rectangle. New controls pass through Append, which stores them and sets their tooltip;
 * lookups then go by help id. Layout walks the controls in the order added, moves a running edge
 * along and registers each one with the dialog's layout list. Removal undoes those registrations
 * before the window is destroyed. The dialog must therefore outlive the controls.
 */
#include "vekPageToolBar.h"

#include "vekButton.h"
#include "vekDlgBase.h"
#include "vekEdit.h"
#include "vekEditSlider.h"
#include "vekMenuDef.h"
#include "vekSeparatorButton.h"
#include "vekSeparatorToggleButton.h"
#include "vekStringCombo.h"
#include "vekWndUtils.h"

#include "plComboBox.h"

#include <algorithm>
#include <cstdlib>

namespace {
// Room between a frame's left edge and the first control laid out inside it.
constexpr int FRAME_MARGIN = 6;

// The caption of a button without its picture: the tooltip up to a tab, else its first word.
vekString ShortCaption(const vekString& toolTip)
{
    const std::string text(toolTip.GetString(), static_cast<size_t>(toolTip.Length()));
    const size_t tab = text.find('\t');
    // "Open file", a tab and "Ctrl+O" gives "Open file"; "Print report" gives "Print". With
    // neither tab nor space, end is npos and the whole text is kept.
    const size_t end = tab != std::string::npos ? tab : text.find(' ');
    return vekString(text.substr(0, end).c_str());
}
} // namespace

vekPageToolBar::vekPageToolBar(vekDlgBase* dialog)
    : m_dialog(dialog)
{
}

vekPageToolBar::~vekPageToolBar()
{
    // Delete calls into the dialog, so a toolbar that still has controls must go before its dialog
    // does.
    RemoveAll();
}

bool vekPageToolBar::AddControl(Kind kind, int id, int bitmapId, const vekString& toolTip, bool enabled)
{
    // The controls become children of the dialog's window, so that window must exist first.
    if (m_dialog == nullptr || !m_dialog->IsCreated())
        return false;
    switch (kind) {
    case KIND_STRING_COMBO: {
        auto combo = std::make_unique<vekStringCombo>();
        if (!combo->Create(platform::ComboBox::ComboDropDownList | platform::StyleChild | platform::StyleVisible
                               | platform::StyleTabStop,
                           platform::Rect{0, 0, 230, 100}, m_dialog, id))
            return false;
        combo->SetHelpID(id);
        // Naming vekWnd picks that class's Enable directly, whatever a derived class declares.
        combo->vekWnd::Enable(enabled);
        SetControlFont(*combo, CONTROL_FONT_SIZE);
        Append(std::move(combo), toolTip);
        return true;
    }
    case KIND_BUTTON: {
        const platform::Rect client = m_dialog->GetClientRect();
        auto button = std::make_unique<vekButton>();
        // The button starts as an empty rectangle in the lower right corner of the client area;
        // Layout positions it later.
        if (!button->Create(bitmapId, platform::Rect{client.right, client.bottom, client.right, client.bottom}, m_dialog,
                            enabled, id))
            return false;
        button->SetHelpID(id);
        // A button whose picture is not installed shows a caption instead: the tooltip up to a
        // tab, or its first word, so that a row of them stays about as short as the pictures.
        if (button->GetImageSize().width == 0)
            button->SetCaption(ShortCaption(toolTip));
        Append(std::move(button), toolTip);
        return true;
    }
    case KIND_EDIT_SLIDER: {
        auto slider = std::make_unique<vekEditSlider>();
        if (!slider->Create(m_dialog, id, platform::Rect{10, 0, 100, 20}, platform::Rect{0, 0, 90, 15}, enabled))
            return false;
        if (slider->GetEdit() != nullptr)
            SetControlFont(*slider->GetEdit(), CONTROL_FONT_SIZE);
        slider->SetHelpID(id);
        Append(std::move(slider), toolTip);
        return true;
    }
    }
    return false;
}

void vekPageToolBar::Append(std::unique_ptr<vekWnd> control, const vekString& toolTip)
{
    // Stored before the tooltip is set, because SetToolTip finds the control by index. m_count
    // still holds the old count there, which is the new control's position.
    m_controls.push_back(std::move(control));
    SetToolTip(m_count, toolTip);
    ++m_count;
}

void vekPageToolBar::AddButtonsFromMenu(const vekMenuDef& menu)
{
    for (int i = 0; i < menu.GetCount(); ++i) {
        if (menu.IsSeparator(i))
            continue;
        // The raw id can be negative; the button is created and looked up with its absolute value.
        const int id = std::abs(menu.GetRawId(i));
        // The menu's extra value serves as the bitmap id and the item text as the tooltip. An item
        // whose button cannot be made is skipped and the rest still follow.
        if (!AddControl(KIND_BUTTON, id, menu.GetExtra(i), menu.GetString(i), menu.IsEnabled(i)))
            continue;
        if (vekButton* button = FindButton(id))
            button->SetChecked(menu.IsChecked(i));
    }
}

bool vekPageToolBar::AddSeparator(int id, platform::Size size)
{
    if (m_dialog == nullptr || !m_dialog->IsCreated())
        return false;
    // The default applies only when neither side is positive: 0 by 0 becomes 10 by 35, while 0 by
    // 20 is kept.
    if (size.width <= 0 && size.height <= 0)
        size = platform::Size{10, 35};
    auto separator = std::make_unique<vekSeparatorButton>(true);
    if (!separator->Create(m_dialog, platform::Rect{0, 0, size.width, size.height}, id))
        return false;
    Append(std::move(separator), vekString());
    return true;
}

// Answers the number of controls, not an index: the new toggle sits at the answer minus one. On
// failure the count comes back unchanged, so compare it with the count before the call.
int vekPageToolBar::AddToggle(int id, bool state, const vekString& toolTip, bool enabled)
{
    if (m_dialog == nullptr || !m_dialog->IsCreated())
        return m_count;
    auto toggle = std::make_unique<vekSeparatorToggleButton>();
    const int image = state ? vekSeparatorToggleButton::IMAGE_STATE_ON : vekSeparatorToggleButton::IMAGE_STATE_OFF;
    const platform::Rect client = m_dialog->GetClientRect();
    if (!toggle->Create(image, platform::Rect{client.right, client.bottom, client.right, client.bottom}, m_dialog, enabled,
                        id))
        return m_count;
    toggle->SetState(state ? 1 : 0);
    toggle->SetHelpID(id);
    Append(std::move(toggle), toolTip);
    return m_count;
}

void vekPageToolBar::SetToolTip(int index, const vekString& text)
{
    vekWnd* control = GetControl(index);
    // An empty text leaves the control's texts alone; separators rely on this.
    if (control != nullptr && !text.IsEmpty())
        m_dialog->SetControlTexts(control, text);
}

void vekPageToolBar::SetControlFont(platform::Window& window, int size)
{
    platform::FontDescription description;
    BuildLogFont(description, size, false);
    // The font is made only when the size asks for another; the one it replaces stays alive
    // for the controls that were given it.
    if (!m_font.Equals(description)) {
        // The old handle is kept before CreateIndirect replaces the font, since earlier controls
        // may still draw with it. A default font has nothing to keep.
        if (!m_font.IsDefault())
            m_givenFonts.push_back(m_font.GetHandle());
        m_font.CreateIndirect(description);
    }
    window.SetFont(m_font.GetFont());
}

vekWnd* vekPageToolBar::GetControl(int index) const
{
    return index >= 0 && index < static_cast<int>(m_controls.size()) ? m_controls[static_cast<size_t>(index)].get()
                                                                      : nullptr;
}

vekWnd* vekPageToolBar::FindControl(int id) const
{
    for (const auto& control : m_controls) {
        // With duplicate ids the control added first is found.
        if (control->GetHelpID() == id)
            return control.get();
    }
    return nullptr;
}

platform::Window* vekPageToolBar::GetControlWindow(int id) const
{
    vekWnd* control = FindControl(id);
    return control != nullptr ? control->GetWnd() : nullptr;
}

vekButton* vekPageToolBar::FindButton(int id) const
{
    for (const auto& control : m_controls) {
        auto* button = dynamic_cast<vekButton*>(control.get());
        // Unlike FindControl, this passes over a control with the same id that is not a vekButton.
        if (button != nullptr && button->GetHelpID() == id)
            return button;
    }
    return nullptr;
}

void vekPageToolBar::Delete(size_t index)
{
    vekWnd* control = m_controls[index].get();
    platform::Window* window = control->GetWnd();
    if (m_dialog != nullptr) {
        // The dialog's layout list and translator must drop the control while it still exists, or
        // they would keep pointers to a destroyed one.
        m_dialog->RemoveFromLayout(control);
        // A slider's edit field is anchored on its own in Layout, so it has to be taken out on its
        // own too.
        if (auto* slider = dynamic_cast<vekEditSlider*>(control); slider != nullptr && slider->GetEdit() != nullptr) {
            m_dialog->RemoveFromLayout(slider->GetEdit());
            m_dialog->GetTranslator().Remove(*slider->GetEdit());
        }
        if (window != nullptr)
            m_dialog->GetTranslator().Remove(*window);
    }
    // A button's clean-up runs as its window goes.
    if (window != nullptr)
        window->Destroy();
    // This frees the control, so control and window must not be used afterwards. The count is left
    // to the callers.
    m_controls.erase(m_controls.begin() + static_cast<std::ptrdiff_t>(index));
}

void vekPageToolBar::RemoveControl(int id)
{
    for (size_t i = 0; i < m_controls.size(); ++i) {
        if (m_controls[i]->GetHelpID() == id) {
            Delete(i);
            --m_count;
            // Only the first match is removed, and the loop ends because the later controls have
            // moved down.
            return;
        }
    }
}

void vekPageToolBar::RemoveAll()
{
    // Taking the last one each time means no remaining control has to move.
    while (!m_controls.empty())
        Delete(m_controls.size() - 1);
    m_count = 0;
}

void vekPageToolBar::Anchor(vekWnd* control, int flags)
{
    // Layout runs repeatedly; the check keeps a control from being added to the layout list twice.
    if (control != nullptr && control->GetWnd() != nullptr && m_dialog->GetLayoutList().IndexOf(control->GetWnd()) < 0)
        m_dialog->AddToLayout(control, flags);
}

// The rectangle is passed by value and serves as a cursor: each control placed moves one of its
// edges along.
void vekPageToolBar::Layout(platform::Rect running, int mode)
{
    const int dialogBottom = m_dialog->GetClientRect().bottom;
    int extent = 0;
    for (const auto& control : m_controls) {
        platform::Window* window = control->GetWnd();
        // A control hidden itself is left out; one whose dialog is not shown yet is laid out.
        if (window == nullptr || (window->GetStyle() & platform::StyleVisible) == 0)
            continue;
        if (auto* slider = dynamic_cast<vekEditSlider*>(control.get())) {
            // Sliders are placed below the rectangle in every mode, and both the slider and its
            // edit field are anchored.
            slider->MoveTo(platform::Point{running.left + 3, running.bottom + 5});
            const int step = slider->GetSize().width + 10;
            running.left += step;
            extent += step;
            Anchor(slider, LAYOUT_SLIDER);
            Anchor(slider->GetEdit(), LAYOUT_SLIDER);
            continue;
        }
        const platform::Rect rect = window->GetRect();
        const int step = rect.Width() + 3;
        int x;
        int y;
        if (mode == 1) {
            x = running.left;
            // Centres the control between the rectangle and the dialog's bottom: with bottom 40,
            // dialog bottom 100 and height 20, y is 40 + (60 - 20) / 2 = 60.
            y = running.bottom + (dialogBottom - running.bottom - rect.Height()) / 2;
            running.left += step;
        } else if (mode == LAYOUT_INSIDE) {
            // The margin shifts the whole row once and does not add up: from left 0 with widths of
            // 24, the controls start at 6 and 33, a gap of 3.
            x = running.left + FRAME_MARGIN;
            y = running.top + (running.Height() - rect.Height()) / 2;
            running.left += step;
        } else {
            // The row continues to the right of the rectangle, aligned with its top edge.
            x = running.right + 6;
            y = running.top;
            running.right += step;
        }
        window->SetRect(platform::Rect{x, y, x + rect.Width(), y + rect.Height()});
        extent += step;
        Anchor(control.get(), LAYOUT_CONTROL);
    }
    // The sum of all steps, including the gap after the last control: two buttons 24 and 30 wide
    // give 27 + 33 = 60.
    m_extent = extent;
}

void vekPageToolBar::Relayout(platform::Window& reference, int mode)
{
    if (m_dialog == nullptr || !m_dialog->IsCreated())
        return;
    const platform::Rect screen = reference.GetScreenRect();
    // Only the corner needs converting, because width and height are the same in screen and client
    // coordinates.
    const platform::Point topLeft = m_dialog->ScreenToClient(platform::Point{screen.left, screen.top});
    Layout(platform::Rect{topLeft.x, topLeft.y, topLeft.x + screen.Width(), topLeft.y + screen.Height()}, mode);
    m_dialog->Invalidate();
    m_dialog->Update();
}
