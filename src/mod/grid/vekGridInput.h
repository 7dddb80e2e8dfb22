#pragma once
// What the keyboard and the mouse do to a grid: the keys move the focus cell (and the selection
// with it), start editing and run the edit commands; a press selects cells, rows or columns,
// starts a drag or catches a divider of the headings, and the pointer's moves continue what the
// press started (the mouse mode); a double click on a divider sizes to the contents.
//
// The grid owns one and hands it its window's input notifications; it keeps the state of a
// press and of the modifier keys between them. It changes the grid only through the grid's own
// operations (focus, selection, sizes, editing, notifications).

#include "vekCellID.h"

#include "plRect.h"

class vekGridCtrl;

class vekGridInput
{
public:
    explicit vekGridInput(vekGridCtrl& grid);

    // The window's notifications; true when the grid used the input.
    bool OnKeyDown(int key);
    bool OnKeyUp(int key);
    bool OnMouseDown(int button, platform::Point point);
    bool OnMouseUp(int button, platform::Point point);
    bool OnMouseMove(platform::Point point);
    bool OnDoubleClick(int button, platform::Point point);
    bool OnMouseWheel(int delta);

    // The cell the keyboard's move goes to from the focus cell (the focus cell itself when the
    // key moves nothing); wrapped when Tab went on to the next or previous row. Paging and
    // Home/End scroll the view as they go.
    vekCellID NextCellForKey(int key, bool shift, bool control, bool& wrapped);

    int GetMouseMode() const { return m_mouseMode; }
    // Answers the previous mode.
    int SetMouseMode(int mode);
    bool IsLeftButtonDown() const { return m_leftButtonDown; }
    void SetLeftButtonDown(bool down) { m_leftButtonDown = down; }

private:
    // One step from `to` on by delta over the non-fixed rows (or columns), skipping hidden
    // ones; `from` when there is nothing to move to.
    int StepTo(int from, int to, int delta, bool rows) const;
    // The keyboard's moves: across the row (Tab and Shift+Tab wrap to the next or previous
    // row), a page down or up, to the first or last column (with Ctrl the first or last cell).
    vekCellID AcrossCell(bool tab, bool backwards, bool& wrapped) const;
    vekCellID PageCell(bool down);
    vekCellID HomeCell(bool control);
    vekCellID EndCell(bool control);
    // The title tip of the cell under the pointer while no button is down.
    void TrackHover(platform::Point point);
    // The middle and right buttons' releases: the click notifications.
    void OnOtherButtonUp(int button, platform::Point point);
    void StartColumnSizing(platform::Point point);
    void StartRowSizing(platform::Point point);
    void TrackColumnWidth(platform::Point point);
    void TrackRowHeight(platform::Point point);

    vekGridCtrl& m_grid;
    bool m_leftButtonDown = false;
    int m_mouseMode = 0;
    platform::Point m_leftDownPoint;
    platform::Point m_lastMousePoint{-1, -1};
    vekCellID m_leftClickDownCell;
    vekCellID m_keyboardFallbackCell{0, 0};
    vekCellID m_tipCell;
    // Shift and Ctrl as the keyboard last reported them.
    bool m_shiftHeld = false;
    bool m_controlHeld = false;
};
