#pragma once
// A single-line edit control. Its text is the window text; text positions count characters.
// Notifications (OnNotify codes): EditChange whenever the text changes, by the user or by the
// program. Losing the focus reaches OnFocus(false).

#include "plWindow.h"

namespace platform {

class EditControl : public Window
{
public:
    static const char* const ClassName;   // "EDIT"

    // Style bits, with the values of the original platform.
    static constexpr uint32_t EditLeft = 0x0;
    static constexpr uint32_t EditCenter = 0x1;
    static constexpr uint32_t EditRight = 0x2;
    static constexpr uint32_t EditPassword = 0x20;
    static constexpr uint32_t EditReadOnly = 0x800;
    enum Notification
    {
        EditChange = 0x300,
    };

    bool Create(uint32_t style, const Rect& rect, Window* parent, int id, const std::string& text = std::string());

    // Selection from start to end (end not included); both equal the caret without one.
    void GetSelection(int& start, int& end) const;
    // Selects from start to end; a negative end selects to the end of the text.
    void SetSelection(int start, int end);
    void SelectAll();
    // The length of the text in characters.
    int GetTextLength() const;
    // Scrolls the caret into view.
    void ScrollCaret();
    // The alignment part of the style (EditLeft, EditCenter or EditRight).
    void SetAlignment(uint32_t alignment);
    bool IsReadOnly() const;
    void SetReadOnly(bool readOnly);

    bool CanUndo() const;
    void Undo();
    void Cut();
    void Copy();
    void Paste();
    // Deletes the selection.
    void Clear();

    // Text and background colours; both 0 restores the platform's colours.
    void SetColors(uint32_t text, uint32_t background);

    // The clipboard holds text.
    static bool ClipboardHasText();
    static void SetClipboardText(const std::string& text);
};

} // namespace platform
