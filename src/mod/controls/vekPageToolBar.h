#pragma once
// A row of controls that a dialog puts into itself at run time: image buttons, toggle buttons,
// separators, combo boxes and edit sliders, made as children of the dialog, laid out in a row
// next to or below a reference window of the dialog, registered with the dialog's layout (so
// they move when the dialog is resized), its tooltips and its translator. The toolbar is no
// window on the screen; it owns the control objects and knows their order.
// Combo boxes and the edit sliders' edits share the toolbar's font, made once for its size;
// a font of another size is made when asked for, and every font a control was given stays
// alive as long as the toolbar, so no control is left with a font that is gone.

#include "vekFont.h"
#include "vekWnd.h"

#include "plRect.h"
#include "plWindow.h"

#include <memory>
#include <vector>

class vekButton;
class vekDlgBase;
class vekMenuDef;

class vekPageToolBar : public platform::Window, public vekWnd
{
public:
    // The kinds of control AddControl makes.
    enum Kind
    {
        KIND_STRING_COMBO,
        KIND_BUTTON,
        KIND_EDIT_SLIDER,
    };
    // The size of the font of combo boxes and edit sliders.
    static constexpr int CONTROL_FONT_SIZE = 13;
    // Layout flags the controls are registered with: edit sliders move down with the dialog,
    // the others also are not erased.
    static constexpr int LAYOUT_SLIDER = 2;
    static constexpr int LAYOUT_CONTROL = 34;

    // The dialog is the parent of every control and must outlive the toolbar.
    explicit vekPageToolBar(vekDlgBase* dialog);
    ~vekPageToolBar() override;

    platform::Window* GetWnd() override { return this; }

    // Makes a control of the kind with the id (also its help id) as a child of the dialog,
    // enabled as asked, with the tooltip; false when the dialog has no window or the control
    // cannot be made.
    bool AddControl(Kind kind, int id, int bitmapId, const vekString& toolTip, bool enabled);
    // An image button for each entry of the menu that is no separator: the absolute command
    // id, the bitmap id (the entry's extra value), the caption as tooltip, enabled and
    // latched as the entry says.
    void AddButtonsFromMenu(const vekMenuDef& menu);
    // A vertical separator of the size, or 10 by 35 when neither dimension is above 0.
    bool AddSeparator(int id, platform::Size size);
    // A two-state button in the state; answers the new count.
    int AddToggle(int id, bool state, const vekString& toolTip, bool enabled);
    // A text that is not empty becomes the control's tooltip and status text in the dialog.
    void SetToolTip(int index, const vekString& text);
    // The toolbar's font of the dialog font's face at the size, given to the window.
    void SetControlFont(platform::Window& window, int size);
    // The font the toolbar gives now (shared with the controls that have it).
    const vekFontHandle& GetFontHandle() const { return m_font.GetHandle(); }

    bool HasControls() const { return m_count > 0; }
    int GetCount() const { return m_count; }
    // The width the last layout took; 0 without controls.
    int GetExtent() const { return m_count > 0 ? m_extent : 0; }
    // The control whose help id is the id; null when none.
    vekWnd* FindControl(int id) const;
    platform::Window* GetControlWindow(int id) const;
    vekButton* FindButton(int id) const;
    // The control of the index (in the order added); null outside.
    vekWnd* GetControl(int index) const;

    // Takes the control out of the dialog's layout and translator and deletes it; nothing
    // when no control has the id.
    void RemoveControl(int id);
    void RemoveAll();

    // Lays the visible controls out in a row from the reference window's rectangle (in the
    // dialog's client area): mode 1 below it, from its left edge, vertically centred in the
    // room below; LAYOUT_INSIDE inside it (see LayoutIn); any other mode to its right, at its
    // top. The dialog is redrawn.
    void Relayout(platform::Window& reference, int mode);
    void Relayout(platform::Window& reference) { Relayout(reference, 1); }
    // Lays the visible controls out in a row inside the window's rectangle (a frame around
    // them), from its left edge and vertically centred.
    void LayoutIn(platform::Window& frame) { Relayout(frame, LAYOUT_INSIDE); }

    static constexpr int LAYOUT_INSIDE = 2;

private:
    vekDlgBase* m_dialog;
    vekFont m_font;
    std::vector<std::unique_ptr<vekWnd>> m_controls;
    int m_count = 0;
    int m_extent = -1;
    // Fonts the toolbar gave before its current one, kept while controls may use them.
    std::vector<vekFontHandle> m_givenFonts;

    void Layout(platform::Rect running, int mode);
    // Registers the window with the dialog's layout unless it is registered already.
    void Anchor(vekWnd* control, int flags);
    void Delete(size_t index);
    void Append(std::unique_ptr<vekWnd> control, const vekString& toolTip);
};
