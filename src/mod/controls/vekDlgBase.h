#pragma once
// Base of every dialog of the program. The dialog is built from the dialog template registered
// under its template id (vekDialogResource): a pop-up window with the template's controls as
// real widgets; controls a derived dialog binds in DoDataExchange are its own objects, the rest
// are plain controls of the template's classes that the dialog owns.
// On top of that every dialog has: image OK and Cancel buttons in the bottom right corner, an
// optional picture and large title at the top; its position (and, for resizable dialogs, its
// size) remembered per dialog class in section DIALOGS of the configuration and restored on
// the work area of the screen there is now; control texts translated, with the tooltip after a
// tab, and translated again when the language changes; status-bar texts for the control under
// the mouse; context help (F1); controls that move or stretch with the dialog's size.
// Every dialog object is in the open-dialog registry from construction to destruction, so a
// language or font change reaches them all.

#include "vekButton.h"
#include "vekDlgTemplate.h"
#include "vekDlgTranslator.h"
#include "vekFont.h"
#include "vekLabel.h"
#include "vekString.h"
#include "vekWnd.h"
#include "vekWndCO.h"

#include "plWindow.h"

#include <memory>
#include <utility>
#include <vector>

class vekDialogResource;
class vekIntArray;

class vekDlgBase : public platform::Window, public vekWnd
{
public:
    // Control ids of the OK and Cancel buttons and the dialog's answers.
    static constexpr int IDOK = 1;
    static constexpr int IDCANCEL = 2;
    // Pixels a corner button showing its caption keeps from the dialog's edges.
    static constexpr int CAPTION_BUTTON_MARGIN = 6;
    // Layout flags (AddToLayout).
    static constexpr int LAYOUT_KEEP = 1;
    static constexpr int LAYOUT_MOVE_DOWN = 2;
    static constexpr int LAYOUT_STRETCH_RIGHT = 4;
    static constexpr int LAYOUT_STRETCH_DOWN = 8;
    static constexpr int LAYOUT_MOVE_RIGHT = 16;
    static constexpr int LAYOUT_NOT_ERASED = 32;
    static constexpr int LAYOUT_LEFT_OUT = 64;
    // Spacing of the title and button layout: the width of a sizing frame.
    static constexpr int FRAME_WIDTH = 4;

    // okImageId 0 makes a plain OK button; the Cancel button is the dialog's only when it
    // has an image id.
    vekDlgBase(platform::Window* parent, int templateId, int okImageId, int cancelImageId);
    ~vekDlgBase() override;

    platform::Window* GetWnd() override { return this; }
    using vekWnd::Enable;
    // Shows or hides; showing calls OnShowChanged(true) and activates the dialog.
    void Show(bool show) override;

    // Builds the dialog, runs it modally and destroys its window: IDOK or IDCANCEL (the
    // answer given to EndDialog), -1 when the template is missing or the window cannot be made.
    int DoModal();
    // Ends the dialog: a modal one answers the result, a modeless one is hidden.
    void EndDialog(int result);
    int GetTemplateId() const { return m_templateId; }

    // Before the dialog is shown: the picture control and its source ("+" and a bitmap
    // resource id, or an image name), the title control and the title (trailing full stops
    // are dropped).
    void SetTitleAndPicture(int pictureCtrlId, const vekString& pictureSource, int titleCtrlId, const vekString& title);
    void SetTitleAndPictureId(int pictureCtrlId, int bitmapId, int titleCtrlId, const vekString& title);
    // Shows another bitmap resource in the picture control.
    void SetPicture(int bitmapId);
    void SetBottomMargin(int margin) { m_bottomMargin = margin; }
    int GetBottomMargin() const { return m_bottomMargin; }
    void AddToolTip(platform::Window* control, const vekString& text);
    // A control added at run time: its text is split at the tab into caption (its vekWnd
    // tooltip) and tooltip (the status text of id and of minus id).
    void SetControlTexts(vekWnd* control, const vekString& text);
    // Replaces the status text of the id, or appends it.
    void SetStatusText(int id, const vekString& text);
    // The first status text of the id; " " when there is none.
    vekString GetStatusText(int id) const;
    // The status text shown for a control under the mouse: a checked image button's entry of
    // minus its id when that entry follows its own; " " for no id or a hidden control.
    vekString GetStatusTextFor(platform::Window* control) const;
    // Every child except the picture, the title line and static texts.
    void EnableControls(bool enable);
    // Positive ids are set to enable, negative ids to the opposite; a label shows its enabled
    // or disabled picture instead. Answers the number of controls found.
    int EnableControlsById(bool enable, const vekIntArray& ids);
    // Places picture, title line and the image buttons for the client rectangle.
    void LayoutTitleAndButtons(const platform::Rect& client);
    // Registers a control that moves or stretches with the dialog (LAYOUT_ flags).
    void AddToLayout(vekWnd* control, int flags);
    // The control no longer follows the dialog's size; nothing when it is not registered.
    void RemoveFromLayout(vekWnd* control);
    const vekWndCO& GetLayoutList() const { return m_layout; }
    const platform::Rect& GetReferenceRect() const { return m_reference; }
    platform::Point GetLastPosition() const { return platform::Point{m_lastX, m_lastY}; }
    vekButton& GetOkButton() { return m_okButton; }
    vekButton& GetCancelButton() { return m_cancelButton; }
    vekLabel& GetPicture() { return m_picture; }
    vekLabel& GetTitleLine() { return m_titleLine; }
    const vekString& GetTitleText() const { return m_title; }
    vekDlgTranslator& GetTranslator() { return m_translator; }
    // The created control with the id (bound or made from the template), or null.
    platform::Window* GetControl(int id) const { return FindChild(id); }
    bool IsInitialised() const { return m_initialised; }

    // Context-help mode's hit test: 0 without a help id, else the id of the control under the
    // point (client coordinates) in the high 16 bits and the template id in the low 16 bits.
    uint32_t HelpHitTest(platform::Point point);
    // The program's dialog font on the dialog and its controls, unless applied already.
    void ApplyProgramFont();
    // Context help for a control of this dialog (null: the dialog itself).
    void ShowHelpFor(platform::Window* control);

    // Operations a dialog may change, in this order.
    // Translates the control texts again, sets up the tooltips again and the title.
    virtual void RefreshLanguage();
    // Lays the controls out for the reference rectangle grown by delta.
    virtual void ResizeBy(platform::Size delta);
    // Stores the title and shows it translated in the title line, in the title font.
    virtual void SetTitle(const vekString& title);
    // Builds the dialog modeless and shows it; false when the template is missing.
    virtual bool Create();
    // The layout of the registered controls for a new client rectangle; true when they moved
    // (reference then becomes newClient).
    virtual bool LayoutControls(platform::Rect& reference, const platform::Rect& newClient);
    // Widens a client rectangle to the window rectangle. The window manager draws its frame
    // outside a window's client area here, so nothing is added.
    virtual void AddFrameToRect(platform::Rect& rect, bool withCaption);
    virtual bool IsResizable() const { return false; }
    // Called with true when shown through Show, with false after OK or Cancel.
    virtual void OnShowChanged(bool shown);
    virtual bool Relayout();
    // Moves the window to the rectangle's top-left corner (no size change).
    virtual void SetWindowRect(const platform::Rect& rect);
    virtual vekDlgTemplate* GetTemplate() { return &m_template; }
    virtual vekDlgTemplate* GetLayoutTemplate() { return &m_template; }
    virtual bool UsesToolTips() const { return true; }
    // The control of a tool bar with the id; null here.
    virtual vekWnd* FindControlWnd(int id);

protected:
    // Binds controls to ids of the template (BindControl); the base binds OK, Cancel (with an
    // image id), the picture and the title line.
    virtual void DoDataExchange();
    // After the controls exist: position, tooltips, fonts, picture, title, button layout and
    // translated texts. True.
    virtual bool OnInitDialog();
    // Save the position, end with IDOK or IDCANCEL, then OnShowChanged(false).
    virtual void OnOK();
    virtual void OnCancel();
    // The Escape key; the base cancels (OnCancel).
    virtual void OnEscape();
    // A command of a control other than OK and Cancel; the base does nothing.
    virtual void OnCommand(int id, int code);
    // The control id the template has; binds the object to it (created with the template's
    // class, text, rectangle and style). False when the template has no such control.
    bool BindControl(int id, platform::Window& control);
    // Sets each child's caption and tooltip from its untranslated text.
    void SetupToolTips();
    // Makes the dialog's own window for its template: a pop-up centred on the parent window
    // (on the work area without one). False when the window cannot be made.
    virtual bool CreateDialogWindow(const vekDialogResource& resource, platform::Window* parent);
    // Makes the window and its controls and initialises them; false without a template.
    bool Build();

    intptr_t OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    void OnClose() override;
    void OnDestroy() override;
    bool OnKeyDown(int key) override;
    void OnChildMouseMove(platform::Window& child) override;

    platform::Rect m_reference;

private:
    vekButton m_okButton;
    vekButton m_cancelButton;
    vekLabel m_picture;
    vekLabel m_titleLine;
    int m_pictureCtrlId = 0;
    vekString m_pictureSource;
    int m_titleCtrlId = 0;
    int m_templateId;
    vekString m_title;
    platform::Window* m_parentWindow;
    vekDlgTranslator m_translator;
    int m_lastX = -1;
    int m_lastY = -1;
    vekFontHandle m_appliedFont;
    vekWndCO m_layout;
    int m_bottomMargin = 7;
    std::vector<std::pair<int, vekString>> m_statusTexts;
    vekDlgTemplate m_template;
    bool m_initialised = false;
    std::vector<std::pair<int, platform::Window*>> m_bindings;
    std::vector<std::unique_ptr<platform::Window>> m_plainControls;

    void MakeControl(const struct vekDialogItem& item);
};

// Positions of section DIALOGS, keyed by the window's class name ("CWnd" for windows of no
// class of ours).
vekString GetRuntimeClassName(const platform::Window* window);
// The reference client rectangle at the window's top-left corner, as four numbers; a read-only
// configuration shows "Config file not writeable, dialog position cannot be stored".
void SaveDialogPosition(vekDlgBase* dialog);
void RestoreDialogPosition(vekDlgBase* dialog);
void RestoreWindowPosition(platform::Window* window);
void SaveWindowXY(platform::Window* window, int x, int y);
// The stored numbers of the key (at most four); answers how many were read.
int ReadDialogPosition(const vekString& key, int values[4]);

// Calls RefreshLanguage (ApplyDialogFont) of every dialog object, in registration order.
void RefreshLanguageOfAllDialogs();
void ApplyDialogFontToAllDialogs();
// The dialog objects alive now, in registration order.
std::vector<vekDlgBase*> GetOpenDialogs();
void SetToolTipsRelayed(bool relayed);
bool AreToolTipsRelayed();

// The main frame's status bar: where dialogs show the status text of the control under the
// mouse. Null: no frame, nothing is shown.
using vekStatusTextSink = void (*)(const vekString& text);
void SetDialogStatusTextSink(vekStatusTextSink sink);
// Shows the text in the main frame's status bar; nothing without a frame.
void ShowDialogStatusText(const vekString& text);

// The placement hook: places the next pop-up window that opens (dialogs where they were left,
// other windows at their stored x and y), remembers where such windows are moved, and removes
// itself when the window it placed closes. Answers the hook's handle.
int InstallDialogPlacementHook();
// Removes a hook that has not removed itself yet; false when it is gone already.
bool RemoveDialogPlacementHook(int handle);
// One placement hook for as long as the object lives: a dialog that ends in any way (an
// error included) never leaves its hook behind.
class vekDlgPlacementHook
{
public:
    vekDlgPlacementHook();
    ~vekDlgPlacementHook();
    vekDlgPlacementHook(const vekDlgPlacementHook&) = delete;
    vekDlgPlacementHook& operator=(const vekDlgPlacementHook&) = delete;

private:
    int m_handle;
};
// Makes every message box open through a placement hook that ends with the box.
void InstallMessageBoxPlacement();
