#pragma once
// A tab page of the main window that holds one window (the report view, the connections
// tree, the command or Mill view) and keeps it the size of the page. A page whose window has
// nothing to show yet (the report view before the first report) shows its title instead.

#include "vekView.h"

#include <memory>
#include <string>

namespace platform {
class Label;
} // namespace platform

class OrvanePaneView : public vekView
{
public:
    OrvanePaneView();
    ~OrvanePaneView() override;

    // The page's window, made as a child of this view (not owned); null clears it. Unless
    // shown, it stays hidden (the title shows) until ShowContent.
    void SetContent(platform::Window* content, bool shown = true);
    platform::Window* GetContent() const { return m_content; }
    // The title shown while the page's window is hidden.
    void SetTitle(const std::string& title);
    // The page's window in place of the title.
    void ShowContent();
    // The title's label; null without a title.
    const platform::Label* GetTitleLabel() const { return m_title.get(); }

    // For a page of the tabbed splitter.
    static std::unique_ptr<vekView> Make();

protected:
    void OnSize(int width, int height) override;
    void OnDestroy() override;

private:
    platform::Window* m_content = nullptr;
    std::unique_ptr<platform::Label> m_title;
};
