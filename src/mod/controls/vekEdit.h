#pragma once
// The single-line edit field of the toolkit: filters typed characters against a pattern,
// reports every change to one callback, shows and reads back lengths and angles in the user's
// units, can be coloured, and has its own translated context menu.
// Notifications to the change callback (vekCallbackInfo: id, the callback data, the text):
// 10 the text was set (by the program or after each key release), 26 the focus went to another
// window.

#include "vekPattern.h"
#include "vekString.h"
#include "vekValueDisplayer.h"
#include "vekWnd.h"

#include "plEditControl.h"

namespace platform {
class Menu;
}

class vekEdit : public platform::EditControl, public vekWnd
{
public:
    // Notification ids.
    static constexpr int NOTIFY_TEXT_SET = 10;
    static constexpr int NOTIFY_FOCUS_LEFT = 26;
    // Context-menu commands.
    static constexpr int COMMAND_UNDO = 199;
    static constexpr int COMMAND_CUT = 768;
    static constexpr int COMMAND_COPY = 769;
    static constexpr int COMMAND_PASTE = 770;
    static constexpr int COMMAND_DELETE = 771;
    static constexpr int COMMAND_SELECT_ALL = 0x7400;

    // Alignment 1 makes the field right-aligned whenever its text is set.
    explicit vekEdit(int alignment = 0);
    ~vekEdit() override;

    using vekWnd::Enable;
    using vekWnd::Show;
    platform::Window* GetWnd() override { return this; }

    // Sets the text (notifying id 10), then selects it all or puts the caret at its end.
    void SetText(const vekString& text, bool selectAll);
    vekString GetText() const;
    // The text as a length in the user's unit, in millimetres; 0 when empty or unreadable.
    double GetLength() const;
    // The text as an integer; 0 when empty.
    int GetInteger() const;

    // Text and background colours; both 0 means the platform's colours.
    void SetColours(uint32_t text, uint32_t background);
    void SetChangeCallback(vekWndCallback callback, void* data);
    // Each character of the text must match the pattern on its own; empty turns filtering off.
    // False when the pattern does not compile (filtering is then off).
    bool SetPattern(const vekString& pattern);
    const vekString& GetPatternText() const { return m_pattern.GetPattern(); }
    void SetReplacementChar(char replacement) { m_replacement = replacement; }
    // True: characters that do not fit are replaced; false: they are deleted.
    void SetReplaceMode(bool replace) { m_replaceMode = replace; }
    // Typing and the context menu's commands are disabled for good.
    void LockKeys() { m_keysLocked = true; }
    bool AreKeysLocked() const { return m_keysLocked; }

    // The field as a value display: range, clamping and the angle flag; set and read the value.
    vekValueDisplayer& GetValueDisplayer() { return m_displayer; }
    // Shows the number in the text: as an angle (the number in degrees) when the displayer's
    // angle flag is set, else as a length in millimetres.
    void SetValue(const vekString& text);
    // Reads the field back (an angle, or a length limited to 0..100 mm, written back) into the
    // text as "%.8f".
    void GetValue(vekString& out);

    // Fills the context menu with its items, greyed as the edit's state says.
    void BuildContextMenu(platform::Menu& menu) const;
    // Runs a context-menu command; false for a command the edit does not know.
    bool OnEditCommand(int command);

protected:
    bool OnKeyDown(int key) override;
    bool OnKeyUp(int key) override;
    void OnFocus(bool gained) override;
    bool OnContextMenu(platform::Point screenPoint) override;
    void NotifyChange(int id, const vekString& text);

private:
    // Reports the displayer's text operations to the edit.
    class Displayer : public vekValueDisplayer
    {
    public:
        explicit Displayer(vekEdit& edit) : vekValueDisplayer(false), m_edit(edit) {}
        void SetLabelText(int, const vekString&) override {}
        void SetText(const vekString& text, bool) override { m_edit.SetValue(text); }
        void GetText(vekString& text) override { m_edit.GetValue(text); }

    private:
        vekEdit& m_edit;
    };

    uint32_t m_extraStyle = 0;
    uint32_t m_textColour = 0;
    uint32_t m_backColour = 0;
    vekWndCallback m_callback = nullptr;
    void* m_callbackData = nullptr;
    vekPattern m_pattern;
    char m_replacement = '_';
    bool m_replaceMode = true;
    bool m_keysLocked = false;
    Displayer m_displayer;

    // Filters the text against the pattern; answers the number of characters changed.
    int FilterText(vekString& text);
};
