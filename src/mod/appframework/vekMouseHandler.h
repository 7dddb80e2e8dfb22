#pragma once
// Receives a view's mouse input as coded calls: the code is an action (BUTTON_DOWN,
// BUTTON_UP, MOVE, WHEEL_AWAY from the user, WHEEL_TOWARDS the user) plus a button (LEFT,
// MIDDLE, RIGHT).

class vekMouseHandler
{
public:
    static constexpr int BUTTON_DOWN = 0x400;
    static constexpr int BUTTON_UP = 0x800;
    static constexpr int MOVE = 0x1000;
    static constexpr int WHEEL_AWAY = 0x2000;
    static constexpr int WHEEL_TOWARDS = 0x4000;
    static constexpr int LEFT = 1;
    static constexpr int MIDDLE = 2;
    static constexpr int RIGHT = 4;

    virtual ~vekMouseHandler() = default;
    // True when the handler consumed the event.
    virtual bool OnMouseEvent(int keyFlags, int x, int y, int code) = 0;
    // True when the handler shows a context menu of its own.
    virtual bool OnContextMenu(int x, int y) = 0;
};
