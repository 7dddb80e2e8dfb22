#pragma once
// A group box that knows the controls lying inside its frame and enables or disables them
// together with itself. The owner binds GetWindow() to the dialog's group-box control, then
// calls CollectControls once the dialog's controls exist.

#include "vekIntArray.h"
#include "vekWnd.h"

#include "plRect.h"
#include "plWindow.h"

class vekGroupBox : public vekWnd
{
public:
    vekGroupBox();
    ~vekGroupBox() override;

    platform::Window* GetWnd() override { return &m_window; }
    platform::Window& GetWindow() { return m_window; }

    // Lists every sibling window (in window order) whose rectangle lies wholly inside the
    // group box's rectangle; a control that only partly overlaps the frame is left out.
    void CollectControls();
    // The rectangle (in the parent's client coordinates) lies wholly inside the box's.
    bool Contains(const platform::Rect& rect) const;
    // The listed controls, then the box itself.
    void EnableGroup(bool enable);
    // Each listed control, found by id in the box's parent, enabled or disabled and redrawn.
    void EnableControls(bool enable);
    const vekIntArray& GetControlIds() const { return m_ids; }

private:
    platform::Window m_window;
    vekIntArray m_ids;
};
