/*
 * Swaps a page between a hosted window and a title label, so that the label gives way when the
 * window is shown. SetContent and OnSize stretch the window over the whole client area, while
 * SetTitle makes the label on first use and sizes it to its text. The window is only pointed at,
 * the label is owned, and OnDestroy lets go of both.
 */
#include "OrvanePaneView.h"

#include "plFont.h"
#include "plLabel.h"

namespace {

// The title's margin from the page's corner.
constexpr int TITLE_MARGIN = 8;

} // namespace

OrvanePaneView::OrvanePaneView() = default;

OrvanePaneView::~OrvanePaneView() = default;

void OrvanePaneView::SetContent(platform::Window* content, bool shown)
{
    m_content = content;
    // Before both windows exist only the pointer is kept; OnSize fits the content later.
    if (m_content != nullptr && m_content->IsCreated() && IsCreated()) {
        const platform::Rect client = GetClientRect();
        m_content->SetRect(platform::Rect{0, 0, client.Width(), client.Height()});
        m_content->Show(shown);
    }
    if (m_title != nullptr)
        m_title->Show(m_content == nullptr || !shown);
}

void OrvanePaneView::SetTitle(const std::string& title)
{
    if (!IsCreated())
        return;
    if (m_title == nullptr) {
        m_title = std::make_unique<platform::Label>();
        // A label that could not be created is dropped, so the next call tries again.
        if (!m_title->Create(platform::StyleChild, platform::Rect{}, this, 0, std::string())) {
            m_title.reset();
            return;
        }
        // Bold and half as large again as the page's text, as the other pages' titles.
        const platform::Font text = GetFont();
        platform::FontDescription title = text.GetDescription();
        title.weight = platform::FontDescription::WeightBold;
        // Multiplied before the integer division: a line height of 15 gives 45 / 2 = 22, stored as
        // -22.
        title.height = -(text.GetLineHeight() * 3 / 2);
        m_title->SetFont(platform::Font(title));
    }
    m_title->SetText(title);
    // Measured after the bold font is set, or the label would be too small for its text.
    const platform::Size size = m_title->GetFont().MeasureText(title);
    m_title->SetRect(platform::Rect{TITLE_MARGIN, TITLE_MARGIN, TITLE_MARGIN + size.width, TITLE_MARGIN + size.height});
    m_title->Show(m_content == nullptr || !m_content->IsVisible());
}

void OrvanePaneView::ShowContent()
{
    if (m_content != nullptr && m_content->IsCreated())
        m_content->Show(true);
    if (m_title != nullptr)
        m_title->Show(false);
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
    m_title.reset();
    vekView::OnDestroy();
}
