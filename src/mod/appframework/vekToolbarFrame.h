#pragma once
// The direct base of a program's main frame: a bordered child window fills the client area
// and holds the frame's two-column splitter, in whose panes the derived frame puts up to two
// tabbed splitters. Tab pages are switched by name.

#include "vekFrame.h"
#include "vekSubFrame.h"

#include <memory>

class vekTabbedSplitter;

class vekToolbarFrame : public vekFrame
{
public:
    // The pane id of the sub-frame and of the splitter inside it.
    static constexpr int PANE_FIRST = 0xE900;

    vekToolbarFrame(const vekString& title, const vekIntArray& paneIds, const vekIntArray& paneWidths);
    ~vekToolbarFrame() override;

    // Page selection by name in tabbed splitter 1 or 2; previous gets the label that was current.
    virtual void SelectFirstTabPage(vekString& previous, const vekString& page);
    virtual void SelectSecondTabPage(vekString& previous, const vekString& page);
    // which 1 is the first tabbed splitter, any other number the second. A name no page has
    // leaves the selection as it is.
    virtual void SelectTabPage(vekString& previous, int which, const vekString& page);
    // Whether the derived frame's panes exist; only then is the splitter fitted to the client.
    virtual bool ArePanesReady() = 0;
    // Remembers the width of the splitter's first column after tabbed splitter 1 was resized
    // (below 26 pixels it counts as collapsed).
    virtual void OnTabSplitterResized(vekTabbedSplitter* splitter);

    // Creates the window titled with the application title, without parent or menu.
    int InitialiseFrame() override;
    // Creates the window with the resource id as help id; the menu only when MENUBAR of
    // DESKTOP (default true) holds. False when the window cannot be made.
    bool LoadFrame(int resourceId, uint32_t style, platform::Window* parent);
    // Places the sub-frame below the menu bar and above the status bar, and fits the splitter
    // into it once the panes are ready; until the user drags the bar, the splitter's first
    // column (unless collapsed) keeps the left pane width remembered at start (or as placing
    // the window fitted it to the screen, leaving the second column room) and the second
    // column takes the rest. Once dragged, a new size is shared out in the columns' proportion.
    void RecalcLayout();
    // The placement, then the columns as it left the left pane width.
    void RestorePlacement(platform::Window* view) override;
    // The narrowest the second column is made at start.
    static constexpr int SMALLEST_SECOND_COLUMN = 100;
    // The room the first layout leaves the second column (logical pixels): what the command log
    // and the Mill panel need to show their columns and buttons whole.
    static constexpr int ROOM_OF_SECOND_COLUMN = 640;

    vekTabbedSplitter* GetTabbedSplitter(int which) const;
    bool HasTabbedSplitter(int which) const;
    vekString GetSecondPageName() const;
    vekSubFrame& GetSubFrame() { return m_subFrame; }
    // The tabbed splitters, owned by the frame from here on (1: first, otherwise second).
    void SetTabbedSplitter(int which, std::unique_ptr<vekTabbedSplitter> splitter);

protected:
    bool OnCreateClient() override;
    void OnSize(int width, int height) override;
    void OnFocus(bool gained) override;
    void OnDestroy() override;

private:
    vekSubFrame m_subFrame;
    std::unique_ptr<vekTabbedSplitter> m_firstTabbedSplitter;
    std::unique_ptr<vekTabbedSplitter> m_secondTabbedSplitter;
    // The left pane width the configuration kept, before any layout changed it.
    int m_keptLeftPaneWidth = 0;
    // The width the first column keeps until the user drags the bar: the kept width, fitted.
    int m_startLeftPaneWidth = 0;
};
