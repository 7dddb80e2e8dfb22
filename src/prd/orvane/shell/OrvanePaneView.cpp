#include "OrvanePaneView.h"

OrvanePaneView::OrvanePaneView() = default;

OrvanePaneView::~OrvanePaneView() = default;

void OrvanePaneView::SetContent(platform::Window* content)
{
    m_content = content;
    if (m_content != nullptr && m_content->IsCreated() && IsCreated()) {
        const platform::Rect client = GetClientRect();
        m_content->SetRect(platform::Rect{0, 0, client.Width(), client.Height()});
        m_content->Show(true);
    }
}

std::unique_ptr<vekView> OrvanePaneView::Make()
{
    return std::make_unique<OrvanePaneView>();
}

void OrvanePaneView::OnSize(int width, int height)
{
    vekView::OnSize(width, height);
    if (m_content != nullptr && m_content->IsCreated())
        m_content->SetRect(platform::Rect{0, 0, width, height});
}

void OrvanePaneView::OnDestroy()
{
    m_content = nullptr;
    vekView::OnDestroy();
}
