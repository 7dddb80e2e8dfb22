#pragma once
// Follows a key pad while it is open. Every notification is empty here; an owner overrides
// those it needs.

struct vekKeyPadState;
class vekDlgKeyPad;

class vekDlgKeypadHandler
{
public:
    vekDlgKeypadHandler() = default;
    vekDlgKeypadHandler(const vekDlgKeypadHandler&) = delete;
    vekDlgKeypadHandler& operator=(const vekDlgKeypadHandler&) = delete;

    virtual void OnShown();
    virtual void OnHidden();
    virtual void OnAccepted();
    // Not raised by the keyboard.
    virtual void OnEvent();
    virtual void OnCleared();
    virtual void OnKey(const vekKeyPadState& state);
    virtual void OnTextChanged(const vekKeyPadState& state);
    virtual void OnClosing();
    virtual ~vekDlgKeypadHandler();

    vekDlgKeyPad* GetKeyboard() const { return m_keyboard; }
    void SetKeyboard(vekDlgKeyPad* keyboard) { m_keyboard = keyboard; }

private:
    vekDlgKeyPad* m_keyboard = nullptr;
};
