/*
 * Turns key and mouse events into moves of the focus cell, selections, edits, drags and new sizes.
 * A key going down tracks Shift and Ctrl and opens the editor for typing; commands and moves run
 * when the key comes up. For the mouse, the press picks a mode from what lies under the pointer,
 * the moves act by that mode, and the left button's release sets it back to nothing. The pressed
 * cell is kept in between; while sizing, it names the row or column being sized.
 */
#include "vekGridInput.h"

#include "vekCallbackInfo.h"
#include "vekGridCellBase.h"
#include "vekGridCtrl.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Keys that type a character (letters, digits, space and the rest): they start editing.
bool TypesCharacter(int key)
{
    return (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z') || key == platform::KeySpace
        || key == platform::KeyOther;
}

const int KEY_INSERT = 0x2D;
// The mouse's key flags, and the pointer's moves too small to count.
const int KEYS_SHIFT = 0x4;
const int KEYS_CONTROL = 0x8;
const int IGNORED_MOVE = 2;

} // namespace

vekGridInput::vekGridInput(vekGridCtrl& grid)
    : m_grid(grid)
{
}

bool vekGridInput::OnKeyDown(int key)
{
    if (key == platform::KeyShift)
        m_shiftHeld = true;
    else if (key == platform::KeyControl)
        m_controlHeld = true;
    else if (TypesCharacter(key)) {
        m_grid.m_titleTip.Hide();
        // Ctrl is left out because its letters are commands that OnKeyUp runs. The mode must be
        // nothing so that typing cannot open an editor in the middle of a mouse selection or a
        // sizing.
        if (!m_controlHeld && m_mouseMode == vekGridCtrl::MOUSE_NOTHING && m_grid.IsValid(m_grid.m_focusCell)
            && !m_grid.IsCellFixed(m_grid.m_focusCell) && m_grid.m_editable) {
            m_grid.OnEditCell(m_grid.m_focusCell);
            m_grid.NotifyListeners(vekGridCtrl::LISTEN_KEY, m_grid.m_focusCell, key);
        }
    }
    // Tab (without Ctrl, which moves on in the dialog), the arrows and the paging keys stay in
    // the grid; the rest goes on to the widget.
    return (key == platform::KeyTab && !m_controlHeld) || (key >= platform::KeyPageUp && key <= platform::KeyDown);
}

vekCellID vekGridInput::NextCellForKey(int key, bool shift, bool control, bool& wrapped)
{
    const vekCellID focus = m_grid.m_focusCell;
    wrapped = false;
    switch (key) {
    case platform::KeyDown:
    case platform::KeyUp: {
        const int delta = key == platform::KeyDown ? 1 : -1;
        // Hidden rows are passed over: from row 5 with row 6 of height 0, Down starts at 6 and
        // lands on 7. With no shown row that way, StepTo gives back the focus row and the cell
        // does not change.
        return vekCellID(StepTo(focus.GetRow(), focus.GetRow() + delta, delta, true), focus.GetColumn());
    }
    case platform::KeyLeft:
        return vekCellID(focus.GetRow(), StepTo(focus.GetColumn(), focus.GetColumn() - 1, -1, false));
    case platform::KeyRight:
        return AcrossCell(false, false, wrapped);
    case platform::KeyTab:
        return AcrossCell(true, shift, wrapped);
    case platform::KeyPageDown:
    case platform::KeyPageUp:
        return PageCell(key == platform::KeyPageDown);
    case platform::KeyHome:
        return HomeCell(control);
    case platform::KeyEnd:
        return EndCell(control);
    default:
        return focus;
    }
}

int vekGridInput::StepTo(int from, int to, int delta, bool rows) const
{
    const int first = rows ? m_grid.m_fixedRowCount : m_grid.m_fixedColumnCount;
    const int count = rows ? m_grid.GetRowCount() : m_grid.GetColumnCount();
    // The start is tested as well, so one already past either end gives the fallback at once.
    // Fixed rows and columns lie below first, so walking backwards ends before the headings.
    for (int at = to; at >= first && at < count; at += delta) {
        if ((rows ? m_grid.GetRowHeight(at) : m_grid.GetColumnWidth(at)) > 0)
            return at;
    }
    return from;
}

vekCellID vekGridInput::AcrossCell(bool tab, bool backwards, bool& wrapped) const
{
    const vekCellID focus = m_grid.m_focusCell;
    vekCellID next = focus;
    const int fixedColumns = m_grid.m_fixedColumnCount;
    const int delta = backwards ? -1 : 1;
    int column = next.GetColumn() + delta;
    // Tab goes on to the next row's first column (Shift+Tab to the previous row's last one).
    if (tab && backwards && column == fixedColumns - 1 && next.GetRow() > m_grid.m_fixedRowCount) {
        // With one fixed column, Shift+Tab in column 1 steps to 0, a heading, so the move goes on
        // from the last column of the row above. The first non-fixed row has none above it and
        // does not wrap.
        next.OffsetRow(-1);
        column = m_grid.GetColumnCount() - 1;
        wrapped = true;
    } else if (tab && !backwards && column == m_grid.GetColumnCount() && next.GetRow() < m_grid.GetRowCount() - 1) {
        next.OffsetRow(1);
        column = fixedColumns;
        wrapped = true;
    }
    // No column has the index -1, so as the fallback it tells a failed search from a find; the
    // focus column in its place would hide the failure from the undoing of the wrap below.
    const int found = StepTo(-1, column, delta, false);
    if (found >= 0) {
        next.SetColumn(found);
    } else if (wrapped) {
        next = focus;
        wrapped = false;
    }
    return next;
}

// The view scrolls first and the focus then moves by as many rows as the top row did: if the top
// goes from row 4 to 14, a focus on row 6 goes to 16. When the top row stays the same, the focus
// goes to the last or the first non-fixed row.
vekCellID vekGridInput::PageCell(bool down)
{
    vekCellID next = m_grid.m_focusCell;
    const int before = m_grid.GetTopleftNonFixedCell().GetRow();
    // The space below the fixed rows is one page. It is at least 1, or a view filled by its
    // headings would give a zero or negative step and Page Down could scroll the wrong way.
    const int page = std::max(1, m_grid.GetViewRect().Height() - m_grid.m_metrics.GetFixedRowHeight());
    const int position = m_grid.GetScrollPos(platform::ScrollView::Vertical);
    m_grid.SetScrollPos(platform::ScrollView::Vertical, down ? position + page : std::max(0, position - page));
    const int moved = m_grid.GetTopleftNonFixedCell().GetRow() - before;
    const int lastRow = m_grid.GetRowCount() - 1;
    const int firstRow = m_grid.m_fixedRowCount;
    if (down)
        next.SetRow(moved != 0 ? std::min(next.GetRow() + moved, lastRow) : lastRow);
    else
        next.SetRow(moved != 0 ? std::max(next.GetRow() + moved, firstRow) : firstRow);
    return next;
}

vekCellID vekGridInput::HomeCell(bool control)
{
    vekCellID next = m_grid.m_focusCell;
    m_grid.SetScrollPos(platform::ScrollView::Horizontal, 0);
    if (control) {
        m_grid.SetScrollPos(platform::ScrollView::Vertical, 0);
        next = vekCellID(m_grid.m_fixedRowCount, m_grid.m_fixedColumnCount);
    } else {
        next.SetColumn(m_grid.m_fixedColumnCount);
    }
    // Hidden leading columns are passed over: with one fixed column and column 1 of width 0, Home
    // gives 2. The loop stops at the last column whatever its width, so the index stays in the
    // grid; the rows below go the same way.
    while (next.GetColumn() < m_grid.GetColumnCount() - 1 && m_grid.GetColumnWidth(next.GetColumn()) == 0)
        next.OffsetColumn(1);
    while (next.GetRow() < m_grid.GetRowCount() - 1 && m_grid.GetRowHeight(next.GetRow()) == 0)
        next.OffsetRow(1);
    return next;
}

vekCellID vekGridInput::EndCell(bool control)
{
    vekCellID next = m_grid.m_focusCell;
    m_grid.SetScrollPos(platform::ScrollView::Horizontal, m_grid.GetScrollLimit(platform::ScrollView::Horizontal));
    if (control) {
        m_grid.SetScrollPos(platform::ScrollView::Vertical, m_grid.GetScrollLimit(platform::ScrollView::Vertical));
        next = vekCellID(m_grid.GetRowCount() - 1, m_grid.GetColumnCount() - 1);
    } else {
        next.SetColumn(m_grid.GetColumnCount() - 1);
    }
    // The reverse of Home's search: with one fixed column and 8 in all, a hidden column 7 makes
    // End give 6.
    while (next.GetColumn() > m_grid.m_fixedColumnCount + 1 && m_grid.GetColumnWidth(next.GetColumn()) == 0)
        next.OffsetColumn(-1);
    while (next.GetRow() > m_grid.m_fixedRowCount + 1 && m_grid.GetRowHeight(next.GetRow()) == 0)
        next.OffsetRow(-1);
    return next;
}

bool vekGridInput::OnKeyUp(int key)
{
    if (key == platform::KeyShift) {
        m_shiftHeld = false;
        return false;
    }
    if (key == platform::KeyControl) {
        m_controlHeld = false;
        return false;
    }
    m_grid.m_titleTip.Hide();
    int code = vekGridCtrl::LISTEN_KEY;
    // When the focus cell is not valid, the cell the last key acted on stands in, (0, 0) at first,
    // so that the keyboard still has a place to move from.
    if (!m_grid.IsValid(m_grid.m_focusCell))
        m_grid.m_focusCell = m_keyboardFallbackCell;
    if (!m_grid.IsValid(m_grid.m_focusCell)) {
        m_grid.m_focusCell = vekCellID();
        return false;
    }
    m_keyboardFallbackCell = m_grid.m_focusCell;
    const bool shift = m_shiftHeld;
    const bool control = m_controlHeld;
    if (control) {
        // Ctrl with any key is reported to the listeners with code 0 instead of LISTEN_KEY, even
        // when it is none of these commands; Ctrl+Home passes through here and still moves below.
        code = 0;
        if (key == KEY_INSERT || key == 'C')
            m_grid.OnEditCopy();
        else if (key == 'A')
            m_grid.OnEditSelectAll();
        else if (key == 'V')
            m_grid.OnEditPaste();
        else if (key == 'X')
            m_grid.OnEditCut();
    } else if (shift && key == KEY_INSERT) {
        code = 0;
        m_grid.OnEditPaste();
    }
    if (key == platform::KeyDelete) {
        if (m_grid.IsCellEditable(m_grid.m_focusCell)) {
            m_grid.SetItemText(m_grid.m_focusCell, vekString());
            m_grid.SetModified(true, m_grid.m_focusCell);
            m_grid.RedrawCell(m_grid.m_focusCell);
        }
    } else if (key == platform::KeyF2) {
        if (m_grid.m_editable)
            m_grid.OnEditCell(m_grid.m_focusCell);
    } else if (key == platform::KeyEscape) {
        // Escape puts the title tips off; TrackHover turns them on again at a pointer move while
        // the grid is without the focus.
        m_grid.m_titleTips = false;
    }
    bool wrapped = false;
    const vekCellID next = NextCellForKey(key, shift, control, wrapped);
    // Keys that move nothing give back the focus cell. In a grid with headings only, Ctrl+Home
    // names a cell that does not exist, hence the validity test.
    if (next != m_grid.m_focusCell && m_grid.IsValid(next)) {
        if (m_mouseMode == vekGridCtrl::MOUSE_NOTHING) {
            m_grid.m_selection.ClearPrevious();
            m_mouseMode = m_grid.m_listMode ? vekGridCtrl::MOUSE_SELECT_ROWS : vekGridCtrl::MOUSE_SELECT_CELLS;
            // With Shift the start stays put and the selection stretches from it: started at (2,
            // 2), Shift+Down gives (2, 2) to (3, 2). Otherwise the new cell is the start. Tab
            // starts anew even with Shift, which there only sets the direction.
            if (!shift || key == platform::KeyTab)
                m_grid.m_selection.SetStart(next);
            m_grid.SelectByMouseMode(next, true);
            // The mode was borrowed for the one call above, which selects by it; left standing, it
            // would make the next keys skip the selection.
            m_mouseMode = vekGridCtrl::MOUSE_NOTHING;
        }
        m_grid.SetFocusCell(next, true);
        m_grid.EnsureVisible(next);
        m_grid.Refresh();
    }
    m_grid.NotifyListeners(code, m_grid.m_focusCell, key);
    return true;
}

bool vekGridInput::OnMouseMove(platform::Point point)
{
    // The last point is not updated on this way out, so slow moves add up: from x 10, the
    // positions 11 and 12 are dropped and 13 counts.
    if (std::abs(point.x - m_lastMousePoint.x) <= IGNORED_MOVE
        && std::abs(point.y - m_lastMousePoint.y) <= IGNORED_MOVE)
        return true;
    const platform::Rect client = m_grid.GetViewRect();
    // Outside the view only a drag goes on. The right and bottom edges already count as outside,
    // and here too the last point stays as it was.
    if (m_mouseMode != vekGridCtrl::MOUSE_DRAGGING
        && (point.x < client.left || point.y < client.top || point.x >= client.right || point.y >= client.bottom))
        return true;
    // There is no press to continue, so the mode only tells whether the pointer is over a divider,
    // worked out anew at each counted move. Columns are asked first and win where both kinds of
    // divider meet.
    if (!m_leftButtonDown || m_mouseMode == vekGridCtrl::MOUSE_NOTHING) {
        if (m_grid.m_allowColumnResize && m_grid.IsOnColumnDivider(point))
            m_mouseMode = vekGridCtrl::MOUSE_OVER_COL_DIVIDE;
        else if (m_grid.m_allowRowResize && m_grid.IsOnRowDivider(point))
            m_mouseMode = vekGridCtrl::MOUSE_OVER_ROW_DIVIDE;
        else
            m_mouseMode = vekGridCtrl::MOUSE_NOTHING;
        if (m_mouseMode == vekGridCtrl::MOUSE_NOTHING)
            TrackHover(point);
        m_lastMousePoint = point;
        return true;
    }
    if (!m_grid.IsValid(m_leftClickDownCell)) {
        m_lastMousePoint = point;
        return true;
    }
    switch (m_mouseMode) {
    case vekGridCtrl::MOUSE_SELECT_COLUMNS:
    case vekGridCtrl::MOUSE_SELECT_ROWS:
    case vekGridCtrl::MOUSE_SELECT_CELLS: {
        const vekCellID cell = m_grid.GetCellFromPoint(point, true);
        if (m_grid.IsValid(cell) && cell != m_grid.m_focusCell) {
            m_grid.SelectByMouseMode(cell, true);
            // While cells are being selected, the focus does not follow the pointer onto a
            // heading, though SelectByMouseMode is still given that cell.
            if (!m_grid.IsCellFixed(cell) || m_mouseMode != vekGridCtrl::MOUSE_SELECT_CELLS)
                m_grid.SetFocusCell(cell, true);
        }
        break;
    }
    case vekGridCtrl::MOUSE_SIZING_ROW:
        TrackRowHeight(point);
        break;
    case vekGridCtrl::MOUSE_SIZING_COL:
        TrackColumnWidth(point);
        break;
    case vekGridCtrl::MOUSE_PREPARE_EDIT:
    case vekGridCtrl::MOUSE_PREPARE_DRAG:
        // A counted move turns a press on an editable focus cell into a drag, so the release no
        // longer finds MOUSE_PREPARE_EDIT and does not open the editor.
        m_mouseMode = vekGridCtrl::MOUSE_PREPARE_DRAG;
        m_grid.OnBeginDrag();
        break;
    default:
        break;
    }
    m_lastMousePoint = point;
    return true;
}

void vekGridInput::TrackHover(platform::Point point)
{
    const vekCellID cell = m_grid.GetCellFromPoint(point, true);
    if (m_grid.m_titleTips) {
        if (vekGridCellBase* c = m_grid.GetCell(cell))
            c->OnMouseOver();
    }
    if (!m_grid.HasFocus())
        m_grid.m_titleTips = true;
    // The grid's own tip goes when the pointer leaves its cell.
    if (cell != m_tipCell && m_grid.IsValid(m_tipCell)) {
        m_grid.m_titleTip.Hide();
        m_tipCell = vekCellID();
    }
    platform::Rect rect;
    // No tip while one of the low five key flags is set, Shift (0x4) and Ctrl (0x8) among them.
    // The test against m_tipCell keeps moves inside one cell from showing its tip again.
    if (m_grid.m_titleTips && cell != m_tipCell && (m_grid.GetMouseKeyFlags() & 0x1F) == 0 && m_grid.IsValid(cell)
        && !m_grid.IsEditing()) {
        const vekString text = m_grid.GetCellText(cell);
        if (!text.IsEmpty() && m_grid.GetCellRect(cell, rect) && m_grid.m_titleTip.Show(point, text))
            m_tipCell = cell;
    }
}

bool vekGridInput::OnMouseDown(int button, platform::Point point)
{
    if (button == platform::MouseRight) {
        m_grid.m_titleTip.Hide();
        m_grid.SendMessageToParent(m_grid.GetCellFromPoint(point, true), vekGridCtrl::NOTIFY_RIGHTCLICK);
        return true;
    }
    if (button != platform::MouseLeft)
        return false;
    m_grid.m_titleTip.Hide();
    if (!m_grid.m_selectionEnabled) {
        m_lastMousePoint = point;
        return true;
    }
    const int keys = m_grid.GetMouseKeyFlags();
    // An open editor ends its edit on losing the focus, so the grid takes the focus before the
    // press changes the focus cell.
    m_grid.SetFocus();
    m_leftButtonDown = true;
    m_leftDownPoint = point;
    m_leftClickDownCell = m_grid.GetCellFromPoint(point, true);
    m_grid.EndEditing();
    if (!m_grid.IsValid(m_leftClickDownCell)) {
        m_lastMousePoint = point;
        return true;
    }
    // The mode the pointer's position gave before the press.
    if (m_grid.m_allowColumnResize && m_grid.IsOnColumnDivider(point))
        m_mouseMode = vekGridCtrl::MOUSE_OVER_COL_DIVIDE;
    else if (m_grid.m_allowRowResize && m_grid.IsOnRowDivider(point))
        m_mouseMode = vekGridCtrl::MOUSE_OVER_ROW_DIVIDE;
    // Shift extends the selection from where it started (or from the focus cell); any other
    // press starts a new one at the pressed cell.
    const vekCellID anchor
        = m_grid.IsValid(m_grid.m_selection.GetStart()) ? m_grid.m_selection.GetStart() : m_grid.m_focusCell;
    const bool extend = (keys & KEYS_SHIFT) != 0 && m_grid.IsValid(anchor) && !m_grid.IsCellFixed(m_leftClickDownCell);
    m_grid.m_selection.SetStart(extend ? anchor : m_leftClickDownCell);
    if (vekGridCellBase* cell = m_grid.GetCell(m_leftClickDownCell))
        cell->OnButtonDown(m_grid.GetPointInCell(m_leftClickDownCell, point));
    // The editor does not open yet: OnMouseUp does that if no drag came of the press. This test
    // comes before the one for selected cells, so Ctrl on an editable focus cell does not take it
    // out of the selection.
    if (m_leftClickDownCell == m_grid.m_focusCell && m_grid.IsCellEditable(m_leftClickDownCell)) {
        m_mouseMode = vekGridCtrl::MOUSE_PREPARE_EDIT;
    } else if (m_grid.IsCellSelected(m_leftClickDownCell)) {
        if (keys & KEYS_CONTROL) {
            m_grid.SetFocusCell(m_leftClickDownCell, true);
            if (m_grid.m_listMode) {
                m_grid.SelectRows(m_leftClickDownCell, true, false);
            } else {
                m_grid.SetItemState(
                    m_leftClickDownCell, m_grid.GetItemState(m_leftClickDownCell) & ~vekGridCellBase::SELECTED);
                m_grid.RedrawCell(m_leftClickDownCell);
                m_grid.m_selection.RemoveFromPrevious(m_leftClickDownCell);
            }
            // Leaving here keeps the code below from selecting the cell again.
            return true;
        }
        // The selection has to outlive the press, or there would be nothing to drag; OnMouseUp
        // resets it if the press ends as a click.
        if (m_grid.m_allowDragAndDrop)
            m_mouseMode = vekGridCtrl::MOUSE_PREPARE_DRAG;
    } else if (m_mouseMode != vekGridCtrl::MOUSE_OVER_COL_DIVIDE && m_mouseMode != vekGridCtrl::MOUSE_OVER_ROW_DIVIDE
        && m_grid.GetRowCount() > m_grid.m_fixedRowCount && m_grid.GetColumnCount() > m_grid.m_fixedColumnCount) {
        // A press on a heading moves the focus to the nearest non-fixed cell: with one fixed row
        // and one fixed column, (0, 3) gives (1, 3). The counts tested above make sure that such a
        // cell exists.
        m_grid.SetFocusCell(vekCellID(std::max(m_grid.m_fixedRowCount, m_leftClickDownCell.GetRow()),
                                std::max(m_grid.m_fixedColumnCount, m_leftClickDownCell.GetColumn())),
            true);
    }
    if (m_mouseMode == vekGridCtrl::MOUSE_OVER_COL_DIVIDE) {
        StartColumnSizing(point);
    } else if (m_mouseMode == vekGridCtrl::MOUSE_OVER_ROW_DIVIDE) {
        StartRowSizing(point);
    } else if (m_mouseMode != vekGridCtrl::MOUSE_PREPARE_EDIT && m_mouseMode != vekGridCtrl::MOUSE_PREPARE_DRAG) {
        m_grid.m_selection.ClearPrevious();
        if ((keys & KEYS_CONTROL) != 0)
            m_grid.m_selection.KeepAsPrevious();
        // Rows are tested first, so the corner where fixed rows and columns cross counts as a
        // fixed row.
        if (m_leftClickDownCell.GetRow() < m_grid.m_fixedRowCount) {
            m_grid.OnFixedRowClick(m_leftClickDownCell);
        } else if (m_leftClickDownCell.GetColumn() < m_grid.m_fixedColumnCount) {
            m_grid.OnFixedColumnClick(m_leftClickDownCell);
        } else {
            m_mouseMode = m_grid.m_listMode ? vekGridCtrl::MOUSE_SELECT_ROWS : vekGridCtrl::MOUSE_SELECT_CELLS;
            m_grid.SelectByMouseMode(m_leftClickDownCell, true);
        }
    }
    m_lastMousePoint = point;
    return true;
}

void vekGridInput::OnOtherButtonUp(int button, platform::Point point)
{
    const vekCellID cell = m_grid.GetCellFromPoint(point, true);
    m_grid.EndEditing();
    if (button == platform::MouseMiddle) {
        if (m_grid.IsValid(cell))
            m_grid.NotifyListenersAt(vekGridCtrl::LISTEN_MIDDLECLICK, cell, point, 0);
        return;
    }
    if (!m_grid.IsValid(cell)) {
        m_grid.SendMessageToParent(vekCellID(), vekGridCtrl::NOTIFY_RIGHTCLICK);
        vekCallbackInfo info(&m_grid, vekGridCtrl::LISTEN_RIGHTCLICK_NOWHERE, nullptr);
        m_grid.m_listeners.Notify(info);
        return;
    }
    if (vekGridCellBase* c = m_grid.GetCell(cell)) {
        c->OnRightClick(m_grid.GetPointInCell(cell, point));
        // Fixed is asked before selected, so a heading inside the selection is reported as fixed.
        const int code = m_grid.IsCellFixed(cell) ? vekGridCtrl::LISTEN_RIGHTCLICK_FIXED
            : m_grid.IsCellSelected(cell)         ? vekGridCtrl::LISTEN_RIGHTCLICK_SELECTED
                                                  : vekGridCtrl::LISTEN_RIGHTCLICK;
        m_grid.NotifyListenersAt(code, cell, point, 23);
    }
    m_grid.SendMessageToParent(cell, vekGridCtrl::NOTIFY_RIGHTCLICK);
}

bool vekGridInput::OnMouseUp(int button, platform::Point point)
{
    if (button == platform::MouseMiddle || button == platform::MouseRight) {
        OnOtherButtonUp(button, point);
        return true;
    }
    if (button != platform::MouseLeft)
        return false;
    const int keys = m_grid.GetMouseKeyFlags();
    m_leftButtonDown = false;
    switch (m_mouseMode) {
    case vekGridCtrl::MOUSE_PREPARE_EDIT:
        if (m_grid.m_editable)
            m_grid.OnEditCell(m_grid.m_focusCell);
        break;
    case vekGridCtrl::MOUSE_PREPARE_DRAG:
        if (vekGridCellBase* cell = m_grid.GetCell(m_grid.m_focusCell))
            cell->OnClick(m_grid.GetPointInCell(m_grid.m_focusCell, point));
        m_grid.SendMessageToParent(m_leftClickDownCell, vekGridCtrl::NOTIFY_CLICK);
        m_grid.ResetSelectedRange();
        break;
    case vekGridCtrl::MOUSE_SIZING_COL:
        // OnMouseMove drops the smallest moves, so the release sets the final width from its own
        // position. A release exactly where the press was changes nothing here, nor does one at
        // (0, 0).
        if ((point.x != m_leftDownPoint.x || point.y != m_leftDownPoint.y) && (point.x != 0 || point.y != 0))
            TrackColumnWidth(point);
        break;
    case vekGridCtrl::MOUSE_SIZING_ROW:
        if ((point.x != m_leftDownPoint.x || point.y != m_leftDownPoint.y) && (point.x != 0 || point.y != 0))
            TrackRowHeight(point);
        break;
    default: {
        const vekCellID cell = m_grid.GetCellFromPoint(point, true);
        if (!m_grid.IsValid(cell)) {
            m_grid.ResetSelectedRange();
            break;
        }
        if (vekGridCellBase* focused = m_grid.GetCell(m_grid.m_focusCell))
            focused->OnClick(m_grid.GetPointInCell(m_grid.m_focusCell, point));
        m_grid.SendMessageToParent(m_grid.m_focusCell, vekGridCtrl::NOTIFY_CLICK);
        // The listeners get a click only if press and release met on the same non-fixed cell. Ctrl
        // alone sends neither code; Shift makes it a shift click, with or without Ctrl.
        if (!m_grid.IsCellFixed(cell) && cell == m_leftClickDownCell) {
            if ((keys & (KEYS_SHIFT | KEYS_CONTROL)) == 0) {
                m_grid.NotifyListenersAt(vekGridCtrl::LISTEN_CLICK, m_leftClickDownCell, point, 0);
            } else if (keys & KEYS_SHIFT) {
                m_grid.NotifyListenersAt(vekGridCtrl::LISTEN_SHIFTCLICK, m_leftClickDownCell, point, 0);
            }
        }
        break;
    }
    }
    m_mouseMode = vekGridCtrl::MOUSE_NOTHING;
    m_leftClickDownCell = vekCellID();
    return true;
}

bool vekGridInput::OnDoubleClick(int button, platform::Point point)
{
    if (button != platform::MouseLeft)
        return false;
    const vekCellID cell = m_grid.GetCellFromPoint(point, true);
    if (!m_grid.IsValid(cell))
        return false;
    platform::Point origin;
    // The position is tested as well as the mode, because the release of the first click has set
    // the mode back to nothing.
    if (m_mouseMode == vekGridCtrl::MOUSE_OVER_COL_DIVIDE || m_grid.IsOnColumnDivider(point)) {
        int column = cell.GetColumn();
        // The divider at a column's left edge belongs to the column before it, and hidden columns
        // are passed over: at the left edge of column 4 with column 3 hidden, column 2 is sized.
        // With no shown column on the way, the index ends at -1 and nothing is sized.
        if (m_grid.GetCellOrigin(vekCellID(0, column), origin) && point.x - origin.x <= vekGridCtrl::DIVIDER_CAPTURE)
            --column;
        while (column >= 0 && m_grid.GetColumnWidth(column) <= 0)
            --column;
        if (column >= 0) {
            m_grid.AutoSizeColumn(column, m_grid.m_autoSizeStyle, true);
            m_grid.Refresh();
        }
    } else if (m_mouseMode == vekGridCtrl::MOUSE_OVER_ROW_DIVIDE || m_grid.IsOnRowDivider(point)) {
        int row = cell.GetRow();
        if (m_grid.GetCellOrigin(vekCellID(row, 0), origin) && point.y - origin.y <= vekGridCtrl::DIVIDER_CAPTURE)
            --row;
        while (row >= 0 && m_grid.GetRowHeight(row) <= 0)
            --row;
        if (row >= 0) {
            m_grid.AutoSizeRow(row, true);
            m_grid.Refresh();
        }
    } else if (m_mouseMode == vekGridCtrl::MOUSE_NOTHING) {
        const platform::Point inCell = m_grid.GetPointInCell(cell, point);
        // Cells of the fixed rows are never opened here, and those of the fixed columns only in
        // list mode.
        if (m_grid.m_editable) {
            if (cell.GetRow() >= m_grid.m_fixedRowCount && cell.GetColumn() >= m_grid.m_fixedColumnCount)
                m_grid.OnEditCell(cell);
            else if (m_grid.m_listMode && cell.GetRow() >= m_grid.m_fixedRowCount
                && cell.GetColumn() < m_grid.m_fixedColumnCount)
                m_grid.OnEditCell(cell);
        }
        if (vekGridCellBase* c = m_grid.GetCell(cell))
            c->OnDoubleClick(inCell);
        m_grid.SendMessageToParent(cell, vekGridCtrl::NOTIFY_DOUBLECLICK);
        m_grid.NotifyListenersAt(vekGridCtrl::LISTEN_DOUBLECLICK, cell, point, 0);
    }
    return true;
}

bool vekGridInput::OnMouseWheel(int delta)
{
    const int lines = 3;
    // A delta of 120 is one notch of a usual wheel and gives 3 lines; 40 gives 1 and 30 gives
    // none, as the division drops the rest. A positive delta lowers the position: from 100 with
    // lines of 20, one notch leads to 40.
    const int steps = delta * lines / 120;
    const int line = std::max(1, m_grid.GetDefaultCell(false, false)->GetHeight());
    m_grid.SetScrollPos(platform::ScrollView::Vertical,
        std::max(0, m_grid.GetScrollPos(platform::ScrollView::Vertical) - steps * line));
    m_grid.Refresh();
    return true;
}

void vekGridInput::StartColumnSizing(platform::Point point)
{
    m_mouseMode = vekGridCtrl::MOUSE_SIZING_COL;
    const bool lastHidden = m_grid.GetColumnCount() > 0
        && m_grid.GetColumnWidth(m_grid.GetColumnCount() - 1) < vekGridCtrl::DIVIDER_CAPTURE;
    if (lastHidden) {
        platform::Rect visible;
        m_grid.GetVisibleNonFixedCellRange(&visible);
        // A press near the right end of the shown columns picks the last column when that is too
        // narrow to catch, so that it can be pulled open again.
        if (std::abs(point.x - visible.right) < vekGridCtrl::DIVIDER_CAPTURE)
            m_leftClickDownCell.SetColumn(m_grid.GetColumnCount() - 1);
    }
    platform::Point origin;
    if (!m_grid.GetCellOrigin(vekCellID(0, m_leftClickDownCell.GetColumn()), origin))
        return;
    // A press at a column's left edge sizes the one before it. The narrow last column is exempt:
    // each point of it lies near its left edge, so it could otherwise not be chosen.
    // TrackColumnWidth then sizes the column left in m_leftClickDownCell.
    if (point.x - origin.x <= vekGridCtrl::DIVIDER_CAPTURE
        && !(m_leftClickDownCell.GetColumn() == m_grid.GetColumnCount() - 1 && lastHidden))
        m_leftClickDownCell.OffsetColumn(-1);
}

void vekGridInput::StartRowSizing(platform::Point point)
{
    m_mouseMode = vekGridCtrl::MOUSE_SIZING_ROW;
    const bool lastHidden
        = m_grid.GetRowCount() > 0 && m_grid.GetRowHeight(m_grid.GetRowCount() - 1) < vekGridCtrl::DIVIDER_CAPTURE;
    if (lastHidden) {
        platform::Rect visible;
        m_grid.GetVisibleNonFixedCellRange(&visible);
        if (std::abs(point.y - visible.bottom) < vekGridCtrl::DIVIDER_CAPTURE)
            m_leftClickDownCell.SetRow(m_grid.GetRowCount() - 1);
    }
    platform::Point origin;
    if (!m_grid.GetCellOrigin(m_leftClickDownCell, origin))
        return;
    // The same choice as for columns: the top edge belongs to the row above, unless the last row
    // is too low to be caught elsewhere.
    if (point.y - origin.y <= vekGridCtrl::DIVIDER_CAPTURE
        && !(m_leftClickDownCell.GetRow() == m_grid.GetRowCount() - 1 && lastHidden))
        m_leftClickDownCell.OffsetRow(-1);
}

void vekGridInput::TrackColumnWidth(platform::Point point)
{
    platform::Point origin;
    if (!m_grid.GetCellOrigin(m_leftClickDownCell, origin))
        return;
    int width = std::max(0, point.x - origin.x);
    if (m_grid.m_imageMargin > 0) {
        const vekGridCellBase* cell = m_grid.GetCell(m_leftClickDownCell);
        // Room for the image, the cell's margin on both sides and 2 more: an image margin of 16
        // and a cell margin of 3 give a least width of 24, so with images a column cannot be
        // dragged shut.
        width = std::max(width, m_grid.m_imageMargin + 2 * static_cast<int>(cell ? cell->GetMargin() : 0) + 2);
    }
    m_grid.SetColumnWidth(m_leftClickDownCell.GetColumn(), width);
    m_grid.Refresh();
}

void vekGridInput::TrackRowHeight(platform::Point point)
{
    platform::Point origin;
    if (!m_grid.GetCellOrigin(m_leftClickDownCell, origin))
        return;
    // Rows have no such least size: dragged to 0, the row is hidden and the arrow keys step over
    // it.
    m_grid.SetRowHeight(m_leftClickDownCell.GetRow(), std::max(0, point.y - origin.y));
    m_grid.Refresh();
}

int vekGridInput::SetMouseMode(int mode)
{
    const int old = m_mouseMode;
    m_mouseMode = mode;
    return old;
}
