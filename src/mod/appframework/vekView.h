#pragma once
// The framework's view: a window of the database views with tooltips for its parts, a
// pluggable mouse handler that gets every button, move and wheel event as one coded call, a
// right-click context menu built from item definitions, and paint and erase hooks.

#include "vekDBView.h"
#include "vekString.h"
#include "vekWnd.h"

#include "plWindow.h"

class vekMenuDef;
class vekMouseHandler;

namespace platform {
class DeviceContext;
}

class vekView : public platform::Window, public vekWnd, public vekDBView
{
public:
    // The pointer counts as moved beyond this many pixels in either direction.
    static constexpr int MOVE_THRESHOLD = 5;
    static constexpr int WHEEL_NOTCH = 120;

    vekView();
    ~vekView() override;

    platform::Window* GetWnd() override { return this; }

    // Answers the previous handler.
    vekMouseHandler* SetMouseHandler(vekMouseHandler* handler);
    // The window's tooltip becomes the translated text.
    void AddToolTip(platform::Window* window, const vekString& text);

    virtual void GetPopupMenuName(vekString& name, platform::Point point);
    virtual void OnMouseMoved(platform::Point /*point*/) {}
    virtual void OnMouseHover(platform::Point /*point*/) {}
    virtual void OnMouseStill() {}
    virtual void OnPaintView(platform::DeviceContext& /*dc*/, const platform::Rect& /*rect*/) {}
    virtual void OnEraseView(platform::DeviceContext& /*dc*/, const platform::Rect& /*client*/) {}
    virtual void FillPopupMenu(vekMenuDef& /*items*/) {}

    platform::Point GetLastPointerPosition() const { return m_lastPosition; }

protected:
    bool OnMouseDown(int button, platform::Point point) override;
    bool OnMouseUp(int button, platform::Point point) override;
    bool OnMouseMove(platform::Point point) override;
    bool OnMouseWheel(int delta, platform::Point point) override;
    void OnPaint(platform::DeviceContext& dc) override;
    // Builds the context menu and tracks it at the screen point; false when there is none.
    virtual bool ShowContextMenu(platform::Point screenPoint);

private:
    vekMouseHandler* m_handler = nullptr;
    platform::Point m_lastPosition{-1, -1};

    bool PassButton(int action, int button, platform::Point point);
};
