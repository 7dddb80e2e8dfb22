#pragma once
// A two-state toolbar button: picture 9011 in state 0, 9012 in any other state; a click
// toggles it.

#include "vekButton.h"

class vekSeparatorToggleButton : public vekButton
{
public:
    static constexpr int IMAGE_STATE_OFF = 9011;
    static constexpr int IMAGE_STATE_ON = 9012;

    vekSeparatorToggleButton();
    ~vekSeparatorToggleButton() override;

    void SetState(int state);
    int GetState() const { return m_state; }

protected:
    bool OnMouseUp(int button, platform::Point point) override;
    bool OnDoubleClick(int button, platform::Point point) override;

private:
    int m_state = 0;
};
