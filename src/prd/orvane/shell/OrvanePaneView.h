#pragma once
// A tab page of the main window that holds one window (the report view, the connections
// tree, the command or Mill view) and keeps it the size of the page.

#include "vekView.h"

class OrvanePaneView : public vekView
{
public:
    OrvanePaneView();
    ~OrvanePaneView() override;

    // The page's window, made as a child of this view (not owned); null clears it.
    void SetContent(platform::Window* content);
    platform::Window* GetContent() const { return m_content; }

    // For a page of the tabbed splitter.
    static std::unique_ptr<vekView> Make();

protected:
    void OnSize(int width, int height) override;
    void OnDestroy() override;

private:
    platform::Window* m_content = nullptr;
};
