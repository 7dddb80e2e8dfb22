/*
 * Filters, converts and reports the text of an edit field. After each key release the text is
 * read, passed through FilterText and written back by SetText, which also tells the change
 * callback; losing the focus does the same and clamps the value to the displayer's range. A value
 * display reaches the field through the nested Displayer, which forwards to SetValue and GetValue.
 * The context menu takes its state from the same selection, read-only and lock flags that
 * OnEditCommand works under.
 */
#include "vekEdit.h"

#include "vekCallbackInfo.h"
#include "vekUtils.h"
#include "vekValueFields.h"

#include "plMenu.h"

#include <algorithm>

namespace {

const double kDegreesPerRadian = 57.29577951308232;

std::string EditToStd(const vekString& text)
{
    return std::string(text.GetString(), text.Length());
}

std::string Translated(const char* text)
{
    return EditToStd(Translate(text));
}

// The length of the UTF-8 character that starts with this byte.
int CharacterLength(unsigned char lead)
{
    // The tests run from the highest lead byte down, so 0xE2 fails the first and gives 3. Bytes
    // below 0xC0, ASCII and stray continuation bytes alike, count as one.
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

} // namespace

vekEdit::vekEdit(int alignment)
    : m_extraStyle(alignment == 1 ? platform::EditControl::EditRight : 0u), m_displayer(*this)
{
}

vekEdit::~vekEdit() = default;

void vekEdit::SetText(const vekString& text, bool selectAll)
{
    // The alignment is applied again at each text set, not once at construction, when the window
    // does not exist yet.
    if (m_extraStyle != 0)
        SetAlignment(m_extraStyle);
    platform::Window::SetText(EditToStd(text));
    NotifyChange(NOTIFY_TEXT_SET, text);
    if (selectAll)
        SelectAll();
    else
        SetSelection(GetTextLength(), -1);
    ScrollCaret();
}

vekString vekEdit::GetText() const
{
    return vekString(platform::Window::GetText().c_str());
}

double vekEdit::GetLength() const
{
    // A field that cannot be read gives the same 0.0 as a real zero, so callers that must tell
    // them apart need GetLengthField itself.
    double mm = 0.0;
    return GetLengthField(this, mm) ? mm : 0.0;
}

int vekEdit::GetInteger() const
{
    int value = 0;
    return GetIntField(this, value) ? value : 0;
}

void vekEdit::SetColours(uint32_t text, uint32_t background)
{
    m_textColour = text;
    m_backColour = background;
    SetColors(text, background);
}

void vekEdit::SetChangeCallback(vekWndCallback callback, void* data)
{
    m_callback = callback;
    m_callbackData = data;
}

bool vekEdit::SetPattern(const vekString& pattern)
{
    if (pattern.IsEmpty()) {
        m_pattern.SetPattern("");
        return true;
    }
    // A pattern that does not compile is replaced by the empty one, so neither it nor the former
    // pattern goes on filtering.
    if (m_pattern.SetPattern(pattern.GetString()) != vekPattern::PATTERN_OK) {
        m_pattern.SetPattern("");
        return false;
    }
    return true;
}

void vekEdit::SetValue(const vekString& text)
{
    double value = 0.0;
    if (!text.GetAsDouble(value))
        value = 0.0;
    // The number arrives in degrees and the angle field takes radians: 90 / 57.2958 gives about
    // 1.5708. A text that is no number is shown as 0.
    if (m_displayer.IsAngle())
        SetAngleField(this, value / kDegreesPerRadian);
    else
        SetLengthField(this, value, true);
}

void vekEdit::GetValue(vekString& out)
{
    double value = 0.0;
    if (m_displayer.IsAngle())
        GetAngleField(this, value);
    else
        SetClampedLengthField(this, value, 0.0, 100.0);
    out.Format("%.*f", 8, value);
}

int vekEdit::FilterText(vekString& text)
{
    if (!m_pattern.IsSet())
        return 0;
    vekString filtered;
    int changes = 0;
    for (int i = 0; i < text.Length();) {
        // The length is cut to the bytes left, so a character broken off at the end of the text is
        // not read past its end.
        const int length = std::min(CharacterLength(static_cast<unsigned char>(text.GetAt(i))), text.Length() - i);
        const std::string character(text.GetString() + i, static_cast<size_t>(length));
        i += length;
        if (m_pattern.Match(character.c_str())) {
            filtered += character.c_str();
            continue;
        }
        ++changes;
        // A replaced character becomes one byte whatever its length was, while in delete mode
        // nothing is added. With a digits-only pattern and '_', "1a2" becomes "1_2" or "12", and
        // the answer is 1 both times.
        if (m_replaceMode) {
            const char replacement[2] = {m_replacement, 0};
            filtered += replacement;
        }
    }
    text = filtered;
    return changes;
}

void vekEdit::NotifyChange(int id, const vekString& text)
{
    if (m_callback == nullptr)
        return;
    // The info lives on the stack, so a callback must not keep its address after returning.
    vekCallbackInfo info(id, m_callbackData);
    info.SetObject(this);
    info.SetText(text);
    m_callback(&info);
}

bool vekEdit::OnKeyDown(int)
{
    return m_keysLocked;
}

bool vekEdit::OnKeyUp(int)
{
    int start = 0;
    int end = 0;
    // The selection is read before SetText, which moves the caret to the end. In delete mode it
    // then moves back by the number of deleted characters: with "12a3" and the caret at 3, the
    // text becomes "123" and the caret goes to 2.
    GetSelection(start, end);
    vekString text = GetText();
    const int changes = FilterText(text);
    SetText(text, false);
    if (!m_replaceMode) {
        start = std::max(0, start - changes);
        end = std::max(0, end - changes);
    }
    SetSelection(start, end);
    ScrollCaret();
    return false;
}

void vekEdit::OnFocus(bool gained)
{
    if (gained)
        return;
    vekString text = GetText();
    FilterText(text);
    // Clamping comes after filtering, so the range check sees the text without unfitting
    // characters.
    if (m_displayer.HasRange())
        m_displayer.ClampText(text);
    SetText(text, false);
    // SetText has already sent id 10; id 26 follows only when GetFocus names a window.
    if (platform::Window::GetFocus() != nullptr)
        NotifyChange(NOTIFY_FOCUS_LEFT, text);
}

void vekEdit::BuildContextMenu(platform::Menu& menu) const
{
    int start = 0;
    int end = 0;
    GetSelection(start, end);
    const bool selection = start != end;
    const bool readOnly = IsReadOnly();
    const bool unlocked = !m_keysLocked;
    const int length = GetTextLength();
    // Select All is greyed when the selection already covers everything, such as 0 to 5 in a text
    // of length 5.
    const bool wholeSelected = selection && start == 0 && end >= length;
    menu.RemoveAll();
    menu.AppendItem(Translated("Undo"), COMMAND_UNDO, unlocked && CanUndo() && !readOnly);
    menu.AppendSeparator();
    menu.AppendItem(Translated("Cut"), COMMAND_CUT, unlocked && selection && !readOnly);
    menu.AppendItem(Translated("Copy"), COMMAND_COPY, unlocked && selection);
    menu.AppendItem(Translated("Paste"), COMMAND_PASTE, unlocked && ClipboardHasText() && !readOnly);
    menu.AppendItem(Translated("Delete"), COMMAND_DELETE, unlocked && selection && !readOnly);
    menu.AppendSeparator();
    menu.AppendItem(Translated("Select All"), COMMAND_SELECT_ALL, unlocked && length > 0 && !wholeSelected);
}

bool vekEdit::OnEditCommand(int command)
{
    // While locked, each command counts as handled, unknown ones too, and nothing is run.
    if (m_keysLocked)
        return true;
    switch (command) {
    case COMMAND_UNDO: Undo(); return true;
    case COMMAND_CUT: Cut(); return true;
    case COMMAND_COPY: Copy(); return true;
    case COMMAND_PASTE: Paste(); return true;
    case COMMAND_DELETE: Clear(); return true;
    case COMMAND_SELECT_ALL: SelectAll(); return true;
    default: return false;
    }
}

bool vekEdit::OnContextMenu(platform::Point screenPoint)
{
    SetFocus();
    platform::Menu menu;
    BuildContextMenu(menu);
    const int command = menu.Track(this, screenPoint);
    if (command != 0)
        OnEditCommand(command);
    return true;
}
