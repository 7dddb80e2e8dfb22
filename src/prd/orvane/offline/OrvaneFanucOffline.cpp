/*
 * A dialog stands in for a control's macro memory, with the text of its edit fields as the storage
 * itself. ReadMacro, WriteMacro and SetField all go through FindMacroField, which maps a macro
 * number to a fixed field or to a fitting slot claimed on first use. OnTrigger sets
 * m_triggerPending, and ReadPMC turns that into a strobe pulse spread over successive reads. The
 * remaining code builds the dialog from a registered template, places it clear of the main
 * window's buttons and lets it be dragged.
 */
#include "OrvaneFanucOffline.h"

#include "vekDialogResource.h"
#include "vekFanucInterface.h"

#include "plButton.h"
#include "plDesktop.h"
#include "plEditControl.h"
#include "plLabel.h"
#include "plMessageLoop.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The screen rectangles of the window's visible buttons, at any depth.
void CollectButtons(const platform::Window& window, std::vector<platform::Rect>& buttons)
{
    for (const platform::Window* child : window.GetChildren()) {
        // A hidden window is skipped together with everything below it, since its children cannot
        // be seen either.
        if (!child->IsVisible())
            continue;
        if (child->GetClassName() == "BUTTON" && !child->GetRect().IsEmpty())
            buttons.push_back(child->GetScreenRect());
        CollectButtons(*child, buttons);
    }
}

struct FixedMacro
{
    int16_t number;
    int control;
    const char* label;
};

// In the order the fields are searched.
const FixedMacro FIXED[] = {
    {892, 1028, "Z (892)"}, {891, 1027, "Y (891)"},     {890, 1026, "X (890)"},     {857, 1025, "Z (857)"},
    {856, 1024, "Y (856)"}, {855, 1023, "X (855)"},     {854, 1022, "Tip Rad (854)"}, {853, 1021, "Z (853)"},
    {852, 1020, "Y (852)"}, {851, 1019, "X (851)"},     {850, 1018, "N (850)"},     {685, 1062, "L (685)"},
    {686, 1063, "U (686)"}, {687, 1064, "W (687)"},     {688, 1066, "O (688)"},
};

// This table and SLOT_LABELS are parallel, with the slot as index. A label's id cannot be computed
// from its field's: slot 0 pairs field 1029 with label 1030, but slot 1 pairs 1032 with 1031.
const int SLOT_EDITS[OrvaneFanucOffline::FITTING_SLOTS] = {1029, 1032, 1034, 1036, 1038, 1040, 1042, 1044,
                                                           1046, 1048, 1050, 1052, 1054, 1056, 1058, 1060};
const int SLOT_LABELS[OrvaneFanucOffline::FITTING_SLOTS] = {1030, 1031, 1033, 1035, 1037, 1039, 1041, 1043,
                                                            1045, 1047, 1049, 1051, 1053, 1055, 1057, 1059};

OrvaneFanucOffline* s_open = nullptr;

std::unique_ptr<OrvaneFanucLib> MakeOffline(bool tolerancesRead)
{
    return std::make_unique<OrvaneFanucOffline>(nullptr, tolerancesRead);
}

// The point tolerances' group, and its labels and fields.
constexpr int TOLERANCE_GROUP = 1114;
// The group box is left out on purpose: it stays visible and its caption then says that the
// tolerances are fixed.
const int TOLERANCE_CONTROLS[] = {1115, 1062, 1116, 1063, 1117, 1064, 1118, 1066};

// The simulator is there for every program that links it.
struct Installer
{
    Installer() { vekFanucInterface::SetOfflineLibraryFactory(&MakeOffline); }
} s_installer;

} // namespace

void OrvaneFanucOffline::Install()
{
    vekFanucInterface::SetOfflineLibraryFactory(&MakeOffline);
}

OrvaneFanucOffline* OrvaneFanucOffline::GetOpen()
{
    return s_open;
}

void OrvaneFanucOffline::RegisterTemplate()
{
    auto r = &vekDialogResource::FromDialogUnits;
    const uint32_t group = platform::Button::ButtonGroupBox;
    vekDialogResource dialog = vekDialogResource::InDialogUnits(vekString("Offline Fanuc emulator"), 330, 274);
    // A label wide enough for its text, its edit box right beside it.
    auto field = [&dialog, r](const char* label, int labelId, int edit, int x, int y, int labelWidth = 40, int editWidth = 48) {
        // The label sits two units lower than its edit box so that the texts line up. With the
        // default widths a field at x 8 has its label up to 48 and its box from 50 to 98, clear of
        // the next column at 110.
        dialog.AddControl("STATIC", vekString(label), labelId, r(x, y + 2, labelWidth, 8))
            .AddControl("EDIT", vekString(), edit, r(x + labelWidth + 2, y, editWidth, 12));
    };
    // The fields of a section sit inside its frame, below the caption the frame is drawn under.
    field("N (850)", 1100, 1018, 8, 8);
    field("Tip Rad (854)", 1101, 1022, 110, 8, 58);
    dialog.AddControl("BUTTON", vekString("Approach Point"), 1102, r(4, 24, 322, 30), group);
    field("X (851)", 1103, 1019, 8, 37);
    field("Y (852)", 1104, 1020, 110, 37);
    field("Z (853)", 1105, 1021, 212, 37);
    dialog.AddControl("BUTTON", vekString("Surface Measure Point (not probe centre)"), 1106, r(4, 56, 322, 30), group);
    field("X (855)", 1107, 1023, 8, 69);
    field("Y (856)", 1108, 1024, 110, 69);
    field("Z (857)", 1109, 1025, 212, 69);
    dialog.AddControl("BUTTON", vekString("Nominal Touch Point"), 1110, r(4, 88, 322, 30), group);
    field("X (890)", 1111, 1026, 8, 101);
    field("Y (891)", 1112, 1027, 110, 101);
    field("Z (892)", 1113, 1028, 212, 101);
    dialog.AddControl("BUTTON", vekString("Point Tolerances"), TOLERANCE_GROUP, r(4, 120, 322, 30), group);
    // Four fields share this row, hence the narrower label and box: the last starts at 242 and
    // ends at 242 + 32 + 2 + 40 = 316, inside the frame that ends at 326.
    field("L (685)", 1115, 1062, 8, 133, 32, 40);
    field("U (686)", 1116, 1063, 86, 133, 32, 40);
    field("W (687)", 1117, 1064, 164, 133, 32, 40);
    field("O (688)", 1118, 1066, 242, 133, 32, 40);
    dialog.AddControl("BUTTON", vekString("Fitting Macros"), 1119, r(4, 152, 322, 82), group);
    // Four slots to a row: slot 5 lies in column 1 of row 1, at x 88 and y 181. The last row
    // starts at y 213 and its boxes end at 225, above the frame's lower edge at 234.
    for (int slot = 0; slot < FITTING_SLOTS; ++slot) {
        const int x = 8 + (slot % 4) * 80;
        const int y = 165 + (slot / 4) * 16;
        dialog.AddControl("STATIC", vekString("F"), SLOT_LABELS[slot], r(x, y + 2, 24, 8))
            .AddControl("EDIT", vekString(), SLOT_EDITS[slot], r(x + 26, y, 48, 12));
    }
    dialog.AddControl("BUTTON", vekString("F1 bit[3] Checked = mm Else Inch?"), IDC_MM, r(8, 240, 160, 10),
                      platform::Button::ButtonAutoCheckBox)
        .AddControl("BUTTON", vekString("Trigger (R1463 bit[6])"), IDC_TRIGGER, r(8, 255, 100, 14))
        .AddControl("STATIC", vekString("Trigger Message"), IDC_MESSAGE, r(116, 258, 210, 10));
    vekDialogResource::Register(TEMPLATE_ID, dialog);
}

OrvaneFanucOffline::OrvaneFanucOffline(platform::Window* parent, bool tolerancesRead)
{
    // The template is registered once and found again by each later dialog.
    if (vekDialogResource::Find(TEMPLATE_ID) == nullptr)
        RegisterTemplate();
    const vekDialogResource& resource = *vekDialogResource::Find(TEMPLATE_ID);
    Create(platform::DialogClassName, resource.GetCaption().GetString(), platform::StyleCaption,
           platform::Rect{40, 40, 40 + resource.GetWidth(), 40 + resource.GetHeight()}, parent);
    // Any class other than BUTTON and EDIT becomes a label. Each control has this window as its
    // parent but is owned by m_controls, which the destructor empties first.
    for (const vekDialogItem& item : resource.GetItems()) {
        const uint32_t style = item.style | platform::StyleChild | platform::StyleVisible | platform::StyleTabStop;
        const std::string text(item.text.GetString(), static_cast<size_t>(item.text.Length()));
        std::unique_ptr<platform::Window> control;
        if (item.className == "BUTTON") {
            auto button = std::make_unique<platform::Button>();
            button->Create(style, item.rect, this, item.id, text);
            control = std::move(button);
        } else if (item.className == "EDIT") {
            auto edit = std::make_unique<platform::EditControl>();
            edit->Create(style, item.rect, this, item.id, text);
            control = std::move(edit);
        } else {
            auto label = std::make_unique<platform::Label>();
            label->Create(style, item.rect, this, item.id, text);
            control = std::move(label);
        }
        m_controls.push_back(std::move(control));
    }
    // The fields are only hidden: FindMacroField still finds them and Connect still fills them.
    if (!tolerancesRead) {
        for (int id : TOLERANCE_CONTROLS)
            if (platform::Window* control = GetControl(id))
                control->Show(false);
        if (platform::Window* caption = GetControl(TOLERANCE_GROUP))
            caption->SetText("Point Tolerances: fixed in manual mode");
    }
    s_open = this;
}

OrvaneFanucOffline::~OrvaneFanucOffline()
{
    // If a later simulator has taken over s_open, it must stay registered.
    if (s_open == this)
        s_open = nullptr;
    // The controls go before the window that holds them.
    m_controls.clear();
}

platform::Window* OrvaneFanucOffline::FindMacroField(int16_t number)
{
    // The fixed numbers are searched first, so they never use up a fitting slot.
    for (const FixedMacro& fixed : FIXED) {
        if (fixed.number == number)
            return GetControl(fixed.control);
    }
    // Slots are claimed from the front and not released, so the first free one marks the end of
    // those in use, and a number that has a slot is met before it. If 501 and then 502 are used,
    // they get slots 0 and 1, and a later 501 finds slot 0 again.
    for (int slot = 0; slot < FITTING_SLOTS; ++slot) {
        if (m_slotMacros[slot] == number)
            return GetControl(SLOT_EDITS[slot]);
        if (m_slotMacros[slot] == 0) {
            // Reading claims a slot just as writing does, since both come through here.
            m_slotMacros[slot] = number;
            if (platform::Window* label = GetControl(SLOT_LABELS[slot]))
                label->SetText(std::to_string(number));
            return GetControl(SLOT_EDITS[slot]);
        }
    }
    char text[96];
    std::snprintf(text, sizeof text, "No free fitting macro slot for #%d: all %d slots are in use", number, FITTING_SLOTS);
    SetMessage(text);
    std::fprintf(stderr, "Offline Fanuc emulator: %s\n", text);
    return nullptr;
}

vekString OrvaneFanucOffline::ReadMacro(int16_t number)
{
    platform::Window* field = FindMacroField(number);
    return field != nullptr ? vekString(field->GetText().c_str()) : vekString();
}

int16_t OrvaneFanucOffline::WriteMacro(int16_t number, double value, int16_t)
{
    platform::Window* field = FindMacroField(number);
    if (field == nullptr)
        return NO_FREE_SLOT;
    char text[64];
    // Six decimals are kept: 1.23456789 is stored as "1.234568", and that is the text a later
    // ReadMacro answers.
    std::snprintf(text, sizeof text, "%f", value);
    field->SetText(text);
    return 0;
}

void OrvaneFanucOffline::SetField(int16_t number, const char* text)
{
    if (platform::Window* field = FindMacroField(number))
        field->SetText(text);
}

int16_t OrvaneFanucOffline::Connect()
{
    Show(true);
    // The interface connects while the main window is being made, which is shown after it and
    // would cover the simulator: once the loop runs, the simulator comes to the front.
    PostMessage(MESSAGE_TO_FRONT);
    // These five fields are filled at every Connect, which replaces whatever was typed into them
    // before.
    SetField(850, "1");
    SetField(685, "-0.01");
    SetField(686, "0.01");
    SetField(687, "1");
    SetField(688, "0.0");
    return 0;
}

OrvaneFanucPMCByte OrvaneFanucOffline::ReadPMC(const vekString& area, int16_t address)
{
    OrvaneFanucPMCByte record;
    if (area.CompareWithCase("F") && address == 1) {
        auto* box = dynamic_cast<platform::Button*>(GetControl(IDC_MM));
        record.bit3 = box != nullptr && box->IsChecked() ? 1 : 0;
    } else if (area.CompareWithCase("R") && address == vekFanucInterface::STROBE_ADDRESS) {
        // The strobe falls on the read after the one that showed it, as a control's strobe does
        // between two points: the interface captures on a rising edge, so a trigger pressed
        // right after a detection must wait for that fall, or it would be shown as detected
        // and never captured.
        if (m_strobeHigh)
            m_strobeHigh = false;
        else if (m_triggerPending) {
            // For two triggers in a row the reads go: first trigger pressed, read 1; second
            // pressed, read 0; next read 1.
            record.bit6 = 1;
            m_triggerPending = false;
            m_strobeHigh = true;
            SetMessage("Trigger detected");
        }
    }
    return record;
}

void OrvaneFanucOffline::OnTrigger()
{
    // At most one trigger is pending; a second press is refused, not queued.
    if (m_triggerPending) {
        SetMessage("Already triggered");
        return;
    }
    platform::Window* n = GetControl(1018);
    // atoi answers 0 for an empty or non-numeric text, so only a field that starts with a negative
    // number is refused.
    if (n == nullptr || std::atoi(n->GetText().c_str()) < 0) {
        SetMessage("N must be >= 0");
        return;
    }
    m_triggerPending = true;
    SetMessage("Probe triggered");
}

std::string OrvaneFanucOffline::GetMessage() const
{
    const platform::Window* line = GetControl(IDC_MESSAGE);
    return line != nullptr ? line->GetText() : std::string();
}

void OrvaneFanucOffline::SetMessage(const char* text)
{
    if (platform::Window* line = GetControl(IDC_MESSAGE))
        line->SetText(text);
}

intptr_t OrvaneFanucOffline::OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    // The low 16 bits of wParam hold the control's id and the high 16 bits the notification;
    // notifications other than a click go on to the base class.
    if (message == platform::MessageCommand && static_cast<int>(wParam & 0xFFFF) == IDC_TRIGGER
        && static_cast<int>(wParam >> 16) == platform::Button::ButtonClicked) {
        OnTrigger();
        return 0;
    }
    if (message == MESSAGE_TO_FRONT) {
        // The dialog may have been closed, and so hidden, between the posting of the message and
        // its arrival; it must not be activated then.
        if (IsVisible()) {
            PlaceClearOfMainWindow();
            Activate();
        }
        return 0;
    }
    return platform::Window::OnMessage(message, wParam, lParam);
}

void OrvaneFanucOffline::PlaceClearOfMainWindow()
{
    const platform::Window* main = platform::MessageLoop::GetMainWindow();
    // Without a visible main window there is nothing to keep clear of, and the simulator stays
    // where it is.
    if (main == nullptr || main == this || !main->IsVisible())
        return;
    std::vector<platform::Rect> buttons;
    CollectButtons(*main, buttons);
    const platform::Rect frame = main->GetScreenRect();
    // The menu bar is kept in reach as the buttons are.
    if (main->HasMenuBar()) {
        const platform::Point top = main->ClientToScreen(platform::Point{0, 0});
        // The rectangle spans the frame's whole width, from its top edge down to the lower edge of
        // the menu bar.
        buttons.push_back(platform::Rect{frame.left, frame.top, frame.right, top.y + main->GetMenuBarHeight()});
    }
    const platform::Rect screen = platform::Desktop::GetWorkAreaFor(frame);
    const platform::Rect own = GetRect();
    const int width = own.Width();
    const int height = own.Height();
    const platform::Point places[] = {
        {frame.right, frame.top},          {frame.left - width, frame.top},  {frame.left, frame.bottom},
        {frame.left, frame.top - height},  {screen.left, screen.top},        {screen.right - width, screen.top},
        {screen.left, screen.bottom - height}, {screen.right - width, screen.bottom - height},
    };
    // If none of the places fits on the screen, best keeps this value and the window does not
    // move.
    platform::Point best{own.left, own.top};
    int fewest = INT_MAX;
    for (const platform::Point& place : places) {
        const platform::Rect rect{place.x, place.y, place.x + width, place.y + height};
        // A place must fit entirely. On a work area 1920 wide starting at 0, a frame ending at
        // 1700 and a simulator 500 wide would reach 2200, so the place to the right is passed
        // over.
        if (rect.left < screen.left || rect.top < screen.top || rect.right > screen.right || rect.bottom > screen.bottom)
            continue;
        int covered = 0;
        // The comparisons are strict, so rectangles that merely share an edge do not count as
        // covering each other.
        for (const platform::Rect& button : buttons)
            covered += rect.left < button.right && button.left < rect.right && rect.top < button.bottom
                    && button.top < rect.bottom ? 1 : 0;
        // On a tie the earlier place wins, which makes the order of the list a preference.
        if (covered < fewest) {
            fewest = covered;
            best = place;
        }
        if (covered == 0)
            break;
    }
    SetRect(platform::Rect{best.x, best.y, best.x + width, best.y + height});
}

bool OrvaneFanucOffline::OnMouseDown(int button, platform::Point point)
{
    if (button != platform::MouseLeft)
        return platform::Window::OnMouseDown(button, point);
    m_dragging = true;
    // Kept in screen coordinates, because the window's own coordinates move along with it during
    // the drag.
    m_dragFrom = ClientToScreen(point);
    m_dragStart = GetRect();
    return true;
}

bool OrvaneFanucOffline::OnMouseMove(platform::Point point)
{
    if (!m_dragging)
        return platform::Window::OnMouseMove(point);
    const platform::Point at = ClientToScreen(point);
    // Chosen from the rectangle at the start of the drag, so the limits stay the same throughout
    // it.
    const platform::Rect screen = platform::Desktop::GetWorkAreaFor(m_dragStart);
    // A strip of the window stays on the screen to be taken again.
    const int kept = 48;
    const int width = m_dragStart.Width();
    const int height = m_dragStart.Height();
    // The position is worked out from the start of the drag, not from the last move, so clamping
    // leaves no error behind. With a work area from 0 to 1920 and a width of 500, left stays
    // between -452 and 1872, and 48 pixels remain visible at either end.
    const int left =
        std::clamp(m_dragStart.left + at.x - m_dragFrom.x, screen.left + kept - width, screen.right - kept);
    // The top edge cannot go above the work area. The inner max keeps the upper bound from falling
    // below the lower one on a very low screen, which std::clamp does not allow.
    const int top =
        std::clamp(m_dragStart.top + at.y - m_dragFrom.y, screen.top, std::max(screen.top, screen.bottom - kept));
    SetRect(platform::Rect{left, top, left + width, top + height});
    return true;
}

bool OrvaneFanucOffline::OnMouseUp(int button, platform::Point point)
{
    // Releasing another button during a drag does not end it.
    if (button != platform::MouseLeft || !m_dragging)
        return platform::Window::OnMouseUp(button, point);
    m_dragging = false;
    return true;
}

void OrvaneFanucOffline::OnClose()
{
    // The interface owns the simulator: closing only hides it.
    Show(false);
}
