/*
 * Builds the on-screen keyboard's dialog and turns key touches into edits of one UTF-8 text.
 * PressKey sorts a touch by id range into character, control or cursor keys; edits go through
 * SetText, which keeps the key state, the list field and the caret in step. The caret m_caret
 * counts bytes while the list field's selection counts characters, so the index helpers convert
 * between them. Typing on a real keyboard comes back through OnListField, and accepted texts are
 * added to the list and, up to a limit, to the configuration. Help mode is checked before any
 * edit, so keys then only describe themselves.
 */
#include "vekDlgKeyboard.h"

#include "vekCallbackInfo.h"
#include "vekConfig.h"
#include "vekDialogResource.h"
#include "vekDlgKeypadHandler.h"

#include "plButton.h"
#include "plComboBox.h"

#include <cctype>
#include <string>

namespace {

// Captions of the keys 4014 to 4034, without and with Shift ("&&" shows and types "&").
const char* const PLAIN[21] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "\\",
                               ";", "'", "#", ",", ".", "/", "-", "=", "[", "]"};
// Entry i here and in PLAIN belong to the same key, id 4014 + i, so both tables must keep the same
// order and length. The character above "3" takes two bytes in UTF-8, which is why byte and
// character positions can differ.
const char* const SHIFTED[21] = {"!", "\"", "\xC2\xA3", "$", "%", "^", "&&", "*", "(", ")", "|",
                                 ":", "@", "~", "<", ">", "?", "_", "+", "{", "}"};
// Letters of the keys 4035 to 4060 in id order.
const char* const LETTERS = "QWERTYUIOPASDFGHJKLZXCVBNM";

// Help for keys whose caption does not explain them; a key without a row gets a sentence built by
// ShowHelp.
struct HelpRow
{
    int id;
    const char* text;
};
const HelpRow HELP_TEXTS[] = {
    {vekDlgKeyboard::IDC_LEFT, "Moves the cursor back through the string"},
    {vekDlgKeyboard::IDC_RIGHT, "Moves the cursor forward through the string"},
    {vekDlgKeyboard::IDC_UP, "Moves the cursor up through stored strings"},
    {vekDlgKeyboard::IDC_DOWN, "Moves the cursor down through stored strings"},
    {vekDlgKeyboard::IDC_SPACE, "Adds a space"},
    {vekDlgKeyboard::IDC_ENTER, "Accepts and adds string to list"},
    {vekDlgKeyboard::IDC_CLEAR, "Clears the current string"},
    {vekDlgKeyboard::IDC_BACK, "Removes last character from the string"},
    {vekDlgKeyboard::IDC_TAB, "Adds a tab"},
    {vekDlgKeyboard::IDC_SHIFT, "Switches characters on the same button"},
    {vekDlgKeyboard::IDC_CAPS_LOCK, "Changes the case to A-Z or a-z characters"},
    {vekDlgKeyboard::IDC_HELP, "Help mode"},
};

// Positions in the list field count characters, the text holds UTF-8 bytes.
int ByteIndex(const vekString& text, int characters)
{
    // In "a£b" (4 bytes) 2 characters give byte index 3, because the inner loop skips the
    // continuation byte of "£". A count past the end stops at the text's length.
    int index = 0;
    int seen = 0;
    while (index < text.Length() && seen < characters) {
        ++index;
        while (index < text.Length() && (static_cast<unsigned char>(text.GetAt(index)) & 0xC0) == 0x80)
            ++index;
        ++seen;
    }
    return index;
}

int CharacterIndex(const vekString& text, int bytes)
{
    // Counts the bytes that start a character, so in "a£b" 3 bytes give 2. This is the reverse of
    // ByteIndex.
    int characters = 0;
    for (int i = 0; i < bytes && i < text.Length(); ++i) {
        if ((static_cast<unsigned char>(text.GetAt(i)) & 0xC0) != 0x80)
            ++characters;
    }
    return characters;
}

// The text with the piece put in at the byte index.
vekString Inserted(const vekString& text, int at, const vekString& piece)
{
    // The index must lie between 0 and the length, since substr throws beyond the end; Insert
    // clamps it first. It must also fall on a character start, or a multi-byte character is split.
    const std::string whole(text.GetString(), static_cast<size_t>(text.Length()));
    std::string result = whole.substr(0, static_cast<size_t>(at));
    result.append(piece.GetString(), static_cast<size_t>(piece.Length()));
    result += whole.substr(static_cast<size_t>(at));
    return vekString(result.c_str());
}

// The text without the character that starts at the byte index.
vekString Removed(const vekString& text, int at)
{
    const std::string whole(text.GetString(), static_cast<size_t>(text.Length()));
    // The index must be below the length, so that end cannot pass it. For "a£b" at 1, end moves
    // from 2 to 3 and both bytes of "£" go, leaving "ab".
    int end = at + 1;
    while (end < text.Length() && (static_cast<unsigned char>(text.GetAt(end)) & 0xC0) == 0x80)
        ++end;
    return vekString((whole.substr(0, static_cast<size_t>(at)) + whole.substr(static_cast<size_t>(end))).c_str());
}

// The start of the character before the byte index.
int PreviousCharacter(const vekString& text, int at)
{
    // From index 3 in "a£b" this first lands on the second byte of "£" and steps back to 1. Index
    // 0 gives 0.
    int index = at - 1;
    while (index > 0 && (static_cast<unsigned char>(text.GetAt(index)) & 0xC0) == 0x80)
        --index;
    return index < 0 ? 0 : index;
}

std::string DlgKeyboardToStd(const vekString& text)
{
    return std::string(text.GetString(), static_cast<size_t>(text.Length()));
}

} // namespace

void vekDlgKeyboard::RegisterTemplate()
{
    auto r = &vekDialogResource::FromDialogUnits;
    const uint32_t toggle = platform::Button::ButtonAutoCheckBox;
    vekDialogResource dialog = vekDialogResource::InDialogUnits(vekString("Keyboard"), 332, 124);
    dialog.AddControl("COMBOBOX", vekString(), IDC_LIST, r(12, 6, 308, 14), platform::ComboBox::ComboDropDown);
    // A plain key is 22 by 16 dialog units, so neighbours in a row are placed 22 apart without
    // gaps.
    auto key = [&dialog, r](const char* caption, int id, int x, int y, int width = 22, uint32_t style = 0) {
        dialog.AddControl("BUTTON", vekString(caption), id, r(x, y, width, 16), style);
    };
    key("Clear", IDC_CLEAR, 12, 26);
    for (int i = 0; i < 10; ++i)
        key(PLAIN[i], IDC_FIRST_CHARACTER + i, 34 + 22 * i, 26);
    // The ids written as numbers follow the caption tables: "-" is entry 17 of PLAIN, hence 4014 +
    // 17 = 4031. UpdateCaptions overwrites the captions by that rule, so a wrong id would show
    // another key's character.
    key("-", 4031, 254, 26);
    key("=", 4032, 276, 26);
    key("Back", IDC_BACK, 298, 26);
    key("Tab", IDC_TAB, 12, 42, 44);
    for (int i = 0; i < 10; ++i) {
        const char text[2] = {LETTERS[i], 0};
        key(text, IDC_FIRST_LETTER + i, 56 + 22 * i, 42);
    }
    key("[", 4033, 276, 42);
    key("]", 4034, 298, 42);
    key("Caps Lock", IDC_CAPS_LOCK, 12, 58, 44, toggle);
    // The 26 letters are split into rows of 10, 9 and 7, so this row starts at entry 10 and the
    // next at 19. The same offset is used for the id, which keeps ids in LETTERS order.
    for (int i = 0; i < 9; ++i) {
        const char text[2] = {LETTERS[10 + i], 0};
        key(text, IDC_FIRST_LETTER + 10 + i, 56 + 22 * i, 58);
    }
    key(";", 4025, 254, 58);
    key("'", 4026, 276, 58);
    key("#", 4027, 298, 58);
    key("Shift", IDC_SHIFT, 12, 74, 22, toggle);
    key("\\", 4024, 34, 74);
    for (int i = 0; i < 7; ++i) {
        const char text[2] = {LETTERS[19 + i], 0};
        key(text, IDC_FIRST_LETTER + 19 + i, 56 + 22 * i, 74);
    }
    key(",", 4028, 210, 74);
    key(".", 4029, 232, 74);
    key("/", 4030, 254, 74);
    key("Enter", IDC_ENTER, 276, 74, 44);
    key("Up", IDC_UP, 63, 90);
    key("Down", IDC_DOWN, 85, 90);
    key("Space", IDC_SPACE, 107, 90, 118);
    key("<-", IDC_LEFT, 225, 90);
    key("->", IDC_RIGHT, 247, 90);
    key("Help", IDC_HELP, 12, 102, 22, toggle);
    dialog.AddControl("BUTTON", vekString("Close"), IDOK, r(304, 102, 16, 16), platform::Button::ButtonOwnerDraw);
    vekDialogResource::Register(TEMPLATE_ID, dialog);
}

vekDlgKeyboard::vekDlgKeyboard(vekDlgKeypadHandler* handler, platform::Window* parent)
    : vekDlgKeyPad(TEMPLATE_ID, parent)
{
    // The template is shared by id: the first keyboard registers it and later ones find it.
    if (vekDialogResource::Find(TEMPLATE_ID) == nullptr)
        RegisterTemplate();
    if (handler != nullptr) {
        SetHandler(handler);
        // Links both ways: the pad reports to the handler and the handler knows its keyboard.
        handler->SetKeyboard(this);
    }
}

vekDlgKeyboard::~vekDlgKeyboard() = default;

void vekDlgKeyboard::DoDataExchange()
{
    vekDlgKeyPad::DoDataExchange();
    BindControl(IDC_LIST, m_listField);
    // IsToggleDown reads the three toggle keys through these members, so they must be bound before
    // a toggle key is handled.
    BindControl(IDC_SHIFT, m_shiftKey);
    BindControl(IDC_CAPS_LOCK, m_capsLockKey);
    BindControl(IDC_HELP, m_helpKey);
}

bool vekDlgKeyboard::OnInitDialog()
{
    vekDlgKeyPad::OnInitDialog();
    // OnListField is static and gets the keyboard back from the data pointer passed here.
    m_listField.SetCallback(vekStringCombo::CALLBACK_CHANGE, &vekDlgKeyboard::OnListField, this);
    m_listField.SetCallback(vekStringCombo::CALLBACK_ENTER, &vekDlgKeyboard::OnListField, this);
    vekConfig config(vekConfig::GetDefaultFile().GetString(), SECTION);
    m_storedCount = config.ReadInt("String Count", 0);
    // Texts are read as Stored0 up to Stored(count - 1), the numbering Accept continues. An entry
    // that is missing is read as an empty text.
    for (int i = 0; i < m_storedCount; ++i) {
        vekString key;
        key.Format("Stored%d", i);
        vekString text;
        config.ReadStringInto(key.GetString(), text, "");
        m_listField.AddString(DlgKeyboardToStd(text));
    }
    // The letters are laid out in capitals; with Shift and Caps Lock off, this turns them to lower
    // case.
    UpdateCaptions();
    // Typing on a real keyboard goes to the text at once.
    m_listField.SetFocus();
    return true;
}

vekString vekDlgKeyboard::GetCaption(int id) const
{
    const platform::Window* key = GetControl(id);
    return key != nullptr ? vekString(key->GetText().c_str()) : vekString();
}

void vekDlgKeyboard::SetText(const vekString& text)
{
    // The accepted text follows every text set here, so it alone does not show that "Enter" was
    // pressed; the state ACCEPTED does.
    m_keyState.text = text;
    m_keyState.acceptedText = text;
    m_listField.SetText(text);
    // A text set anew has no selection, as a new text of an edit line has none.
    m_listField.SetEditSelection(0, 0);
    // The caret goes to the end in bytes. A method that wants it elsewhere must set m_caret after
    // calling SetText, as Insert and Backspace do.
    m_caret = text.Length();
}

void vekDlgKeyboard::PressKey(int id)
{
    // The ranges rest on the ids being consecutive: 4002 to 4009, 4010 to 4013 and 4014 to 4060.
    // Other ids, such as the list's 4001, do nothing.
    if (id >= IDC_SPACE && id <= IDC_HELP)
        OnControlKey(id);
    else if (id >= IDC_LEFT && id <= IDC_DOWN)
        OnCursorKey(id);
    else if (id >= IDC_FIRST_CHARACTER && id <= IDC_LAST_CHARACTER)
        OnCharacterKey(id);
}

void vekDlgKeyboard::OnCommand(int id, int code)
{
    if (id == IDC_LIST) {
        if (code == platform::ComboBox::ComboSelChange) {
            const int index = m_listField.GetCurSel();
            // Picking a stored text replaces the whole current text; without a selected entry the
            // text becomes empty.
            SetText(index >= 0 ? vekString(m_listField.GetItemText(index).c_str()) : vekString());
        }
        return;
    }
    // Code 0 is a button's click; its other notifications must not type anything.
    if (code == 0)
        PressKey(id);
}

bool vekDlgKeyboard::OnKeyDown(int key)
{
    // The Return key accepts; it does not close the keyboard.
    if (key == platform::KeyReturn) {
        Accept();
        return true;
    }
    return vekDlgKeyPad::OnKeyDown(key);
}

bool vekDlgKeyboard::GetSelection(int& start, int& end) const
{
    int first = 0;
    int last = 0;
    const_cast<vekStringCombo&>(m_listField).GetEditSelection(first, last);
    const vekString edit = m_listField.GetText();
    start = ByteIndex(edit, first);
    end = ByteIndex(edit, last);
    // Only 0,0 counts as no selection, which is what SetText leaves behind. A bare cursor at 2,2
    // still returns true, so Insert then uses that position in place of m_caret.
    return first != 0 || last != 0;
}

bool vekDlgKeyboard::IsToggleDown(int id) const
{
    // Any id other than Shift and Caps Lock reads the Help key.
    const platform::Button* button = id == IDC_SHIFT ? &m_shiftKey : id == IDC_CAPS_LOCK ? &m_capsLockKey : &m_helpKey;
    return button->IsChecked();
}

void vekDlgKeyboard::ShowHelp(int id, const vekString& caption)
{
    m_helpText.Clear();
    for (const HelpRow& row : HELP_TEXTS) {
        if (row.id == id)
            m_helpText = vekString(row.text);
    }
    // An ampersand is doubled because a single one in a caption marks a shortcut letter and would
    // not be shown.
    if (m_helpText.IsEmpty())
        m_helpText.Format("Adds '%s' to the current string", caption.Find("&") >= 0 ? "&&" : caption.GetString());
    if (platform::Window* key = GetControl(id))
        key->SetToolTipText(DlgKeyboardToStd(m_helpText));
}

void vekDlgKeyboard::RaiseTextChanged()
{
    if (GetHandler() != nullptr)
        GetHandler()->OnTextChanged(m_keyState);
}

void vekDlgKeyboard::Insert(const vekString& piece)
{
    int start = 0;
    int end = 0;
    // A copy is needed because SetText replaces m_keyState.text. The position is the selection's
    // start, else a caret inside the text, else the end.
    const vekString text = m_keyState.text;
    int at = text.Length();
    if (GetSelection(start, end))
        at = start;
    else if (m_caret < text.Length())
        at = m_caret;
    // The selection was measured in the list field's text, which may be longer than the key
    // state's text; Inserted needs an index within the latter.
    if (at > text.Length())
        at = text.Length();
    SetText(Inserted(text, at, piece));
    // Set after SetText, which moves the caret to the end. Putting "b" into "ac" at 1 gives "abc"
    // with the caret at 2.
    m_caret = at + piece.Length();
}

void vekDlgKeyboard::Backspace()
{
    int start = 0;
    int end = 0;
    const vekString text = m_keyState.text;
    if (text.IsEmpty())
        return;
    // This pairs with the left arrow key, which selects the character it passes: in "abc" it
    // selects "c" and puts the caret at 2, and Backspace then removes "c" and leaves the caret at
    // 2.
    if (GetSelection(start, end) && start < text.Length()) {
        SetText(Removed(text, start));
        m_caret = start;
    } else if (m_caret > 0 && m_caret < text.Length()) {
        // With the caret at 2 in "abc" and no selection, "b" at index 1 is removed and the caret
        // moves to 1.
        const int before = PreviousCharacter(text, m_caret);
        SetText(Removed(text, before));
        m_caret = before;
    } else {
        SetText(Removed(text, PreviousCharacter(text, text.Length())));
    }
}

void vekDlgKeyboard::OnCharacterKey(int id)
{
    vekString caption = GetCaption(id);
    // The key's caption needs "&&" to show one "&", but the text and the handler must get the
    // single character.
    if (caption.CompareWithCase("&&"))
        caption = vekString("&");
    m_keyState.lastKey = caption;
    // The handler hears of the key before the text changes, and in help mode too; OnTextChanged
    // follows only after a real edit.
    if (GetHandler() != nullptr)
        GetHandler()->OnKey(m_keyState);
    if (m_helpMode) {
        ShowHelp(id, caption);
        return;
    }
    Insert(caption);
    RaiseTextChanged();
    // Shift holds for one typed character and then releases itself, unlike Caps Lock. Help mode
    // returns earlier, so explaining a key leaves Shift down.
    if (m_shift) {
        m_shift = false;
        m_shiftKey.SetChecked(false);
        UpdateCaptions();
    }
}

void vekDlgKeyboard::OnControlKey(int id)
{
    const vekString caption = GetCaption(id);
    m_keyState.lastKey = caption;
    if (GetHandler() != nullptr)
        GetHandler()->OnKey(m_keyState);
    switch (id) {
    case IDC_SPACE:
        // Keys that edit or accept check help mode themselves, while the three toggle keys below
        // work in both modes; otherwise Help could not be switched off again.
        if (!m_helpMode)
            Insert(vekString(" "));
        break;
    case IDC_ENTER:
        if (!m_helpMode)
            Accept();
        break;
    case IDC_CLEAR:
        if (!m_helpMode) {
            // Only the key state is emptied here; the list field follows through the SetText after
            // the switch.
            m_keyState.text.Clear();
            m_keyState.secondText.Clear();
            m_keyState.acceptedText.Clear();
            m_keyState.state = vekKeyPadState::CLEARED;
            if (GetHandler() != nullptr)
                GetHandler()->OnCleared();
        }
        break;
    case IDC_BACK:
        if (!m_helpMode)
            Backspace();
        break;
    case IDC_TAB:
        // A tab is typed as four spaces, not as a tab character.
        if (!m_helpMode)
            Insert(vekString("    "));
        break;
    case IDC_SHIFT:
        // The button is an automatic check box that flips itself when clicked, so its state is
        // read here, not inverted.
        m_shift = IsToggleDown(IDC_SHIFT);
        UpdateCaptions();
        break;
    case IDC_CAPS_LOCK:
        m_capsLock = IsToggleDown(IDC_CAPS_LOCK);
        UpdateCaptions();
        break;
    case IDC_HELP:
        m_helpMode = IsToggleDown(IDC_HELP);
        break;
    default:
        break;
    }
    // Tested after the switch, so the touch that turns Help on already shows the Help key's own
    // text, and the one that turns it off does not.
    if (m_helpMode) {
        ShowHelp(id, caption);
        return;
    }
    // SetText moves the caret to the end, so the key's result is saved first. If a space went into
    // "ab" at 1, the caret 2 is restored in a text of length 3; after Clear the old caret is past
    // the end and 0 stays.
    const int caret = m_caret;
    SetText(m_keyState.text);
    // The caret stays where the key left it inside the text.
    if (caret < m_caret)
        m_caret = caret;
    RaiseTextChanged();
}

void vekDlgKeyboard::OnCursorKey(int id)
{
    if (m_helpMode) {
        ShowHelp(id, GetCaption(id));
        return;
    }
    const vekString edit = m_listField.GetText();
    // Caret and length are turned into characters here, as the list field expects, and the caret
    // goes back to bytes when stored.
    const int length = CharacterIndex(edit, edit.Length());
    int caret = CharacterIndex(edit, m_caret);
    switch (id) {
    case IDC_LEFT:
        if (caret <= length) {
            if (caret > 0) {
                // The character passed over is selected, which makes the move visible and gives
                // Backspace and Insert their position.
                m_listField.SetEditSelection(caret - 1, caret);
                caret -= 1;
            } else {
                // At the start there is nothing to the left, so the first character is selected
                // and the caret steps behind it.
                m_listField.SetEditSelection(0, 1);
                caret = 1;
            }
            m_caret = ByteIndex(edit, caret);
        }
        break;
    case IDC_RIGHT:
        if (caret >= 0 && caret <= length) {
            m_listField.SetEditSelection(caret, caret + 1);
            // At the end the caret stays put, as there is no further character to step over.
            if (caret != length)
                m_caret = ByteIndex(edit, caret + 1);
        }
        break;
    case IDC_UP:
    case IDC_DOWN: {
        m_listField.SetFocus();
        const int count = m_listField.platform::ComboBox::GetCount();
        int index = m_listField.GetCurSel();
        // Without a selected entry, Up starts at the last one and Down at the first. Of 3 entries,
        // Up goes 2, 1, 0.
        if (id == IDC_UP)
            index = index < 0 ? count - 1 : index - 1;
        else
            index = index < 0 ? 0 : index + 1;
        // Stepping past either end selects nothing and empties the text; the next press enters the
        // list again from the end that key starts at.
        if (index < 0 || index >= count)
            index = -1;
        m_listField.SetCurSel(index);
        SetText(index >= 0 ? vekString(m_listField.GetItemText(index).c_str()) : vekString());
        break;
    }
    default:
        break;
    }
}

void vekDlgKeyboard::Accept()
{
    // Text and state are set before the handler is called at the end, so OnAccepted can read both.
    m_keyState.acceptedText = m_keyState.text;
    m_keyState.state = vekKeyPadState::ACCEPTED;
    const vekString& text = m_keyState.text;
    // An empty text or one already in the list is accepted too, but not added a second time.
    if (!text.IsEmpty() && m_listField.FindStringExact(-1, DlgKeyboardToStd(text)) < 0) {
        const int index = m_listField.platform::ComboBox::AddString(DlgKeyboardToStd(text));
        m_listField.SetCurSel(index);
        m_listField.SetText(text);
        // With 2 texts stored, the count becomes 3 and the text is written as Stored2. Once 20 are
        // stored, further texts stay in this dialog's list only.
        if (m_storedCount < MAX_STORED) {
            ++m_storedCount;
            vekConfig config(vekConfig::GetDefaultFile().GetString(), SECTION, vekCONFIG_WRITE);
            config.WriteInt("String Count", m_storedCount);
            vekString key;
            key.Format("Stored%d", m_storedCount - 1);
            config.WriteString(key.GetString(), text.GetString());
        }
    }
    if (GetHandler() != nullptr)
        GetHandler()->OnAccepted();
}

void vekDlgKeyboard::UpdateCaptions()
{
    for (int i = 0; i < 21; ++i) {
        if (platform::Window* key = GetControl(IDC_FIRST_CHARACTER + i))
            key->SetText(m_shift ? SHIFTED[i] : PLAIN[i]);
    }
    // Shift does not reverse Caps Lock: letters are capitals when either is on, while the
    // character keys above follow Shift alone.
    const bool upper = m_shift || m_capsLock;
    for (int id = IDC_FIRST_LETTER; id <= IDC_LAST_CHARACTER; ++id) {
        platform::Window* key = GetControl(id);
        if (key == nullptr)
            continue;
        // The new case is made from the caption now shown, so the letter itself needs no table.
        // OnCharacterKey types the caption, so this also decides what is typed.
        std::string caption = key->GetText();
        for (char& c : caption)
            c = static_cast<char>(upper ? std::toupper(static_cast<unsigned char>(c)) : std::tolower(static_cast<unsigned char>(c)));
        key->SetText(caption);
    }
}

void vekDlgKeyboard::OnListField(vekCallbackInfo* info)
{
    auto* keyboard = static_cast<vekDlgKeyboard*>(info->GetData());
    // Return in the edit line arrives as a change whose text is "\r". It must be tested before the
    // general change case, which would treat it as ordinary typing.
    if (info->GetId() == vekStringCombo::NOTIFY_EDIT_CHANGED && info->GetText().CompareWithCase("\r")) {
        keyboard->Accept();
    } else if (info->GetId() == vekStringCombo::NOTIFY_EDIT_CHANGED) {
        // Typing in the field only updates the key state; the field already shows the text, so
        // SetText is not called and its selection is left alone.
        keyboard->m_keyState.text = keyboard->m_listField.GetText();
        keyboard->m_keyState.acceptedText = keyboard->m_keyState.text;
        keyboard->m_caret = keyboard->m_keyState.text.Length();
    } else if (info->GetId() == vekStringCombo::NOTIFY_SELECTION_CONFIRMED) {
        // A confirmed list entry becomes both the current and the accepted text, without changing
        // the pad's state to ACCEPTED.
        keyboard->m_keyState.text = keyboard->m_listField.GetSelected();
        keyboard->m_keyState.acceptedText = keyboard->m_keyState.text;
    }
}
