#pragma once
// A view of the model database (the application's view window derives from it) and the one
// process-wide current view that database objects ask to redraw after a change of their
// display. The registration never owns the view; destroying any view clears it, so it can
// never point at a view that is gone. User-interface thread only.

#include "vekListenerCO.h"

class vekDBView : public vekListenerCO
{
public:
    vekDBView();
    vekDBView(const vekDBView& other);
    vekDBView& operator=(const vekDBView&) = delete;
    // Clears the current-view registration (whether or not this view is current); the
    // listeners are not deleted.
    ~vekDBView() override;

    virtual void ViewHook10() {}
    virtual void ViewHook11() {}
    // Called on the current view by RequestRedraw.
    virtual void Redraw() {}
    virtual bool ViewQuery13(int, int, int, int, void*) { return false; }
    virtual void ViewHook14(void*) {}
    virtual void ViewHook15(int, void*) {}
    virtual void ViewHook16(int, void*) {}
    virtual bool ViewQuery17(void*) { return false; }

    static void SetCurrentView(vekDBView* view);
    static void ClearCurrentView();
    static vekDBView* GetCurrentView();
    static bool HasCurrentView();
    // Redraw of the current view; nothing without one.
    static void RequestRedraw();

private:
    int m_pair[2] = {0, 0};
};
