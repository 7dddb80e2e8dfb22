#pragma once
// Dragging text out of a window and dropping text on one, between windows of the program and
// other programs, through the display's drag and drop.

#include "plRect.h"

#include <memory>
#include <string>

namespace platform {

class Window;

// What a drag over a target may do.
enum DropEffect : int
{
    DropNone = 0,
    DropCopy = 1,
    DropMove = 2,
};

// The receiving side, implemented by the window that takes drops.
class DropHandler
{
public:
    virtual ~DropHandler() = default;
    // A drag entered or moved over the window: whether it carries text, whether the copy key
    // (Ctrl) is held, and the client point. Answers the effect the drop would have.
    virtual int OnDragEnter(bool hasText, bool copyKey, Point point) = 0;
    virtual int OnDragOver(bool hasText, bool copyKey, Point point) = 0;
    virtual void OnDragLeave() = 0;
    // The text dropped at the client point; true when taken.
    virtual bool OnDrop(const std::string& text, Point point) = 0;
};

// Routes the drags over a created window to its handler from Register until the object goes.
class DropTarget
{
public:
    DropTarget();
    ~DropTarget();
    DropTarget(const DropTarget&) = delete;
    DropTarget& operator=(const DropTarget&) = delete;
    // False when the window is not created or a window is registered already.
    bool Register(Window& window, DropHandler& handler);
    bool IsRegistered() const;
    void Unregister();

private:
    struct Filter;
    std::unique_ptr<Filter> m_filter;
};

// Starts a drag of the text from the window and waits until it is dropped or given up (the
// message loop runs meanwhile). Answers the effect the target chose: DropNone when nobody took
// it, DropMove when the source should remove what was dragged.
int RunTextDrag(Window& source, const std::string& text);

} // namespace platform
