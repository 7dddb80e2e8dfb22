/*
 * Keeps one file-local pointer to the current view and forwards redraw requests to it while it is
 * set.
 */
#include "vekDBView.h"

namespace
{
vekDBView* s_currentView = nullptr;
}

vekDBView::vekDBView() = default;

// The listener base is default-constructed, so only the pair is taken over from the other view.
vekDBView::vekDBView(const vekDBView& other) : vekListenerCO()
{
    m_pair[0] = other.m_pair[0];
    m_pair[1] = other.m_pair[1];
}

vekDBView::~vekDBView()
{
    ClearCurrentView();
}

void vekDBView::SetCurrentView(vekDBView* view)
{
    s_currentView = view;
}

void vekDBView::ClearCurrentView()
{
    s_currentView = nullptr;
}

vekDBView* vekDBView::GetCurrentView()
{
    return s_currentView;
}

bool vekDBView::HasCurrentView()
{
    return s_currentView != nullptr;
}

void vekDBView::RequestRedraw()
{
    if (s_currentView != nullptr)
        s_currentView->Redraw();
}
