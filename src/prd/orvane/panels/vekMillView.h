#pragma once
// The main window's "Milling" tab of the machine type "Mill": a view that hosts the Mill
// control panel. The view owns the panel from SetDialog on and destroys it with its own
// window.

#include "vekDialogViewTPL.h"

class vekDlgMill;
class vekListener;

class vekMillView : public vekDialogViewTPL<vekDlgMill>
{
public:
    vekMillView();
    ~vekMillView() override;

    // The panel's event target (the frame's event router, not owned): the panel registers
    // its event handler through it. Nothing without a panel.
    void SetEventTarget(vekListener* target);
};
