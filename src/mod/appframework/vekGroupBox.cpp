/*
 * Keeps a list of control ids and turns it back into windows whenever the group is enabled or
 * disabled. CollectControls fills the list by position, and EnableControls looks the ids up again
 * in the box's parent, so no window pointers are held between calls. Until the box has a parent,
 * both leave everything as it is.
 */
#include "vekGroupBox.h"

#include <vector>

namespace {

void EnableOne(platform::Window& control, bool enable)
{
    if (auto* wnd = dynamic_cast<vekWnd*>(&control))
        wnd->Enable(enable);
    else
        control.Enable(enable);
    control.Invalidate();
    control.Update();
}

} // namespace

vekGroupBox::vekGroupBox()
    : m_ids(32)
{
}

vekGroupBox::~vekGroupBox() = default;

bool vekGroupBox::Contains(const platform::Rect& rect) const
{
    const platform::Rect box = m_window.GetRect();
    // Edges that touch the frame count as inside.
    return rect.left >= box.left && rect.top >= box.top && rect.right <= box.right && rect.bottom <= box.bottom;
}

void vekGroupBox::CollectControls()
{
    platform::Window* parent = m_window.GetParent();
    if (parent == nullptr || !m_window.IsCreated())
        return;
    for (platform::Window* sibling : parent->GetChildren()) {
        if (sibling == &m_window || sibling == nullptr)
            continue;
        // The id test keeps duplicates out, so calling again adds just new ids, and labels sharing
        // an id are listed once.
        if (Contains(sibling->GetRect()) && m_ids.Find(sibling->GetId()) < 0)
            m_ids.Add(sibling->GetId());
    }
}

void vekGroupBox::EnableGroup(bool enable)
{
    EnableControls(enable);
    if (m_window.IsCreated())
        m_window.Enable(enable);
}

void vekGroupBox::EnableControls(bool enable)
{
    platform::Window* parent = m_window.GetParent();
    if (parent == nullptr)
        return;
    for (int i = 0; i < m_ids.GetCount(); ++i) {
        const int id = *m_ids.GetAt(i);
        platform::Window* control = parent->FindChild(id);
        if (control == nullptr)
            continue;
        // Controls without an id of their own (the labels share one) are told apart by where
        // they lie: each one inside the box follows it, not only the first of that id in the
        // parent.
        std::vector<platform::Window*> shared;
        for (platform::Window* sibling : parent->GetChildren())
            if (sibling != nullptr && sibling != &m_window && sibling != control && sibling->GetId() == id &&
                Contains(sibling->GetRect()))
                shared.push_back(sibling);
        // FindChild may have returned a namesake outside the box, which is dropped when others of
        // that id lie inside. A control with no namesake inside is switched wherever it lies now.
        if (!shared.empty() && !Contains(control->GetRect()))
            control = nullptr;
        if (control != nullptr)
            shared.push_back(control);
        for (platform::Window* each : shared)
            EnableOne(*each, enable);
    }
}
