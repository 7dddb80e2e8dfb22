#pragma once
// Base of the on-screen key pads: a resizable dialog whose keys and key font grow and shrink
// with it (each key keeps its first rectangle, scaled by the dialog's size against its first
// size; the dialog is never made smaller than that), with the key state callers read and an
// optional handler that follows the pad.

#include "vekDlgResizer.h"
#include "vekFont.h"
#include "vekKeyPadState.h"
#include "vekRectCO.h"

class vekDlgKeypadHandler;

class vekDlgKeyPad : public vekDlgResizer
{
public:
    // The close button shows bitmap 119.
    vekDlgKeyPad(int templateId, platform::Window* parent);
    // State CLOSED, then the handler's OnClosing.
    ~vekDlgKeyPad() override;

    const vekKeyPadState& GetKeyState() const { return m_keyState; }
    int GetState() const { return m_keyState.state; }
    bool IsAccepted() const { return m_keyState.state == vekKeyPadState::ACCEPTED; }
    vekDlgKeypadHandler* GetHandler() const { return m_handler; }
    void SetHandler(vekDlgKeypadHandler* handler) { m_handler = handler; }
    int GetSpare() const { return m_spare; }
    void SetSpare(int value) { m_spare = value; }
    bool IsHelpMode() const { return m_helpMode; }
    // Sets the text; nothing in the pad itself.
    virtual void SetText(const vekString& text);

    // Scales every key (each child that is not an image button) and the key font for the
    // client rectangle; nothing when its size is that of the last one applied.
    void ScaleControls(const platform::Rect& rect);
    const platform::Rect& GetInitialSize() const { return m_initialSize; }
    const platform::Rect& GetLastApplied() const { return m_lastApplied; }
    const vekRectCO& GetInitialRects() const { return m_initialRects; }
    const vekFont& GetKeyFont() const { return m_keyFont; }

protected:
    bool OnInitDialog() override;
    // True: the handler's OnShown, state SHOWN and the keys scaled again; false: OnHidden and
    // state HIDDEN.
    void OnShowChanged(bool shown) override;
    void OnSize(int width, int height) override;

    vekKeyPadState m_keyState;
    bool m_helpMode = false;

private:
    vekDlgKeypadHandler* m_handler = nullptr;
    int m_spare = 0;
    vekRectCO m_initialRects;
    platform::Rect m_initialSize;
    platform::Rect m_lastApplied;
    vekFont m_keyFont;

    // The children scaled with the pad, in window order.
    std::vector<platform::Window*> GetKeys() const;
};
