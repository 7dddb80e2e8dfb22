#pragma once
// The on-screen keyboard: a typewriter key pad (dialog 272) for touch screens. The text being
// typed shows in the list field at the top; "Enter" accepts it and keeps it among the texts
// offered again (the first 20 different ones also in section "DLGKEYBOARD" of the
// configuration). A caller runs it modally and takes the accepted text when the last key
// pressed was "Enter". In help mode the keys explain themselves instead of typing.

#include "vekDlgKeyPad.h"
#include "vekStringCombo.h"

#include "plButton.h"

class vekCallbackInfo;

class vekDlgKeyboard : public vekDlgKeyPad
{
public:
    static constexpr int TEMPLATE_ID = 272;
    static constexpr int IDC_LIST = 4001;
    static constexpr int IDC_SPACE = 4002;
    static constexpr int IDC_ENTER = 4003;
    static constexpr int IDC_CLEAR = 4004;
    static constexpr int IDC_BACK = 4005;
    static constexpr int IDC_TAB = 4006;
    static constexpr int IDC_SHIFT = 4007;
    static constexpr int IDC_CAPS_LOCK = 4008;
    static constexpr int IDC_HELP = 4009;
    static constexpr int IDC_LEFT = 4010;
    static constexpr int IDC_RIGHT = 4011;
    static constexpr int IDC_UP = 4012;
    static constexpr int IDC_DOWN = 4013;
    static constexpr int IDC_FIRST_CHARACTER = 4014;
    static constexpr int IDC_FIRST_LETTER = 4035;
    static constexpr int IDC_LAST_CHARACTER = 4060;
    static constexpr int MAX_STORED = 20;
    static constexpr const char* SECTION = "DLGKEYBOARD";

    // With a handler, the handler's keyboard becomes this one.
    vekDlgKeyboard(vekDlgKeypadHandler* handler, platform::Window* parent);
    ~vekDlgKeyboard() override;

    // Current and accepted text and the list field's text become the text; the caret stands
    // at its end.
    void SetText(const vekString& text) override;
    // What a touch of the key does (the key's id).
    void PressKey(int id);
    int GetCaret() const { return m_caret; }
    bool IsShift() const { return m_shift; }
    bool IsCapsLock() const { return m_capsLock; }
    int GetStoredCount() const { return m_storedCount; }
    vekStringCombo& GetListField() { return m_listField; }
    // The help text shown last in help mode.
    const vekString& GetHelpText() const { return m_helpText; }
    // The caption a key shows now (empty for an id without a key).
    vekString GetCaption(int id) const;
    static void RegisterTemplate();

protected:
    void DoDataExchange() override;
    bool OnInitDialog() override;
    void OnCommand(int id, int code) override;
    bool OnKeyDown(int key) override;

private:
    vekStringCombo m_listField;
    platform::Button m_shiftKey;
    platform::Button m_capsLockKey;
    platform::Button m_helpKey;
    bool m_shift = false;
    bool m_capsLock = false;
    int m_caret = 0;
    int m_storedCount = 0;
    vekString m_helpText;

    void OnControlKey(int id);
    void OnCursorKey(int id);
    void OnCharacterKey(int id);
    // "Enter": the text accepted and offered again from now on.
    void Accept();
    void UpdateCaptions();
    // Puts the text in at the caret (at the selection's start when one is set); the caret
    // then stands behind it.
    void Insert(const vekString& piece);
    void Backspace();
    // The list field's edit selection in bytes of the text; false without one.
    bool GetSelection(int& start, int& end) const;
    void ShowHelp(int id, const vekString& caption);
    // The toggle key (Shift, Caps Lock or Help) is down.
    bool IsToggleDown(int id) const;
    void RaiseTextChanged();
    static void OnListField(vekCallbackInfo* info);
};
