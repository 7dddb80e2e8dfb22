#pragma once
// Base of the resizable dialogs: the control layout runs at every size change, the dialog
// cannot be made smaller than its design size, and its size is remembered with its position,
// so it reopens as large as it was closed.

#include "vekDlgBase.h"

class vekDlgResizer : public vekDlgBase
{
public:
    vekDlgResizer(platform::Window* parent, int templateId, int okImageId, int cancelImageId);
    ~vekDlgResizer() override;

    // Shows or hides; the position is restored when shown and saved when hidden.
    void Show(bool show) override;
    // A size request (a dialog in a scrolling view): the rectangle is kept at least at the
    // design size (losing a scroll bar's width on the other side when clamped) and applied to
    // the window; the layout follows from the size change. True.
    bool LayoutControls(platform::Rect& reference, const platform::Rect& newClient) override;
    bool IsResizable() const override { return true; }
    // Takes the rectangle's position and size.
    void SetWindowRect(const platform::Rect& rect) override;

protected:
    bool OnInitDialog() override;
    void OnSize(int width, int height) override;
};
