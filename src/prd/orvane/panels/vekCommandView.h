#pragma once
// The main window's "Commands" tab: a view that hosts one modeless command-log dialog, chosen
// by the frame for its machine type. The view owns the dialog from SetDialog on and destroys
// it with its own window.

#include "vekDialogViewTPL.h"

class vekDlgCommand;
class vekListener;

class vekCommandView : public vekDialogViewTPL<vekDlgCommand>
{
public:
    vekCommandView();
    ~vekCommandView() override;

    // Passed to the hosted dialog (OrvanePanelEvent::CODE_RELOAD_MASTER reload the master,
    // OrvanePanelEvent::CODE_SHOW_REPORT the report view's state); 0 without one.
    int OnEvent(int code, void* data);
    // The hosted dialog's event target (the frame's event router); not owned. Nothing
    // without a dialog.
    void SetEventTarget(vekListener* target);
};
