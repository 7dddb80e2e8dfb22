#pragma once
// The main window's "Commands" tab: a view that hosts one modeless command-log dialog, chosen
// by the frame for its machine type. The view owns the dialog from SetDialog on and destroys
// it with its own window.

#include "vekHandleWnd.h"

#include <memory>

class vekDlgCommand;
class vekListener;

class vekCommandView : public vekHandleWnd
{
public:
    // The smallest size the view reports without a dialog.
    static constexpr int NO_DIALOG_SIZE = 100;

    vekCommandView();
    ~vekCommandView() override;

    // Takes the dialog, makes it a modeless child of the view and shows it; the scroll size
    // and the dialog height become the dialog's. The view's window must exist. A dialog held
    // before is destroyed. False when the dialog's window cannot be made (the view still
    // owns the dialog).
    bool SetDialog(std::unique_ptr<vekDlgCommand> dialog);
    vekDlgCommand* GetDialog() const { return m_dialog.get(); }
    bool HasDialog() const { return m_dialog != nullptr; }

    // The hosted dialog's client size; 100 x 100 without one.
    platform::Size GetDialogSize() override;
    // The hosted dialog takes the size; nothing without one.
    void LayoutDialog(platform::Size size) override;
    // The dialog covers the view.
    bool FillsBackground() override { return false; }

    // Passed to the hosted dialog (49 reload the master, 161 the report view's state);
    // 0 without one.
    int OnEvent(int code, void* data);
    // The hosted dialog's event target (the frame's event router); not owned. Nothing
    // without a dialog.
    void SetEventTarget(vekListener* target);

protected:
    void OnDestroy() override;

private:
    std::unique_ptr<vekDlgCommand> m_dialog;

    void DestroyDialog();
};
