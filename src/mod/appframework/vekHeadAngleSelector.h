#pragma once
// A grid of every orientation an indexing probe head can take: one column per A angle (tilt),
// one row per B angle (rotation), a step of the head's increment apart, with one heading row
// and one heading column once filled. A cell shows a small picture of the calibration state of
// its orientation and a background that marks it as chosen; its tip names the orientation.
// The owner fills the grid from a head-angle description, puts head angles with their
// calibration states into it, marks them in one of two colours and reads them back.
//
// Angles outside the description's limits are clamped onto the border cells; cells outside
// the grid are ignored by every setter.

#include "vekGridCtrl.h"
#include "vekHeadAngle.h"
#include "vekHeadAngleInfo.h"

#include <memory>

class vekGridCellIT;
class vekHeadAngleCO;
class vekImageList;
class vekIntArray;

class vekHeadAngleSelector : public vekGridCtrl
{
public:
    // Cell orders of the queries that visit cells.
    static constexpr int ORDER_ROWS = 1;
    static constexpr int ORDER_COLUMNS = 2;
    // Mark keys; UNMARKED is the background of a cell that is not marked.
    static constexpr int MARK_FIRST = 1;
    static constexpr int MARK_SECOND = 2;
    static constexpr int UNMARKED = -1;
    // Modes of FindImageCell.
    static constexpr int FIND_CELL = 2;
    static constexpr int FIND_FIRST = 3;
    static constexpr int FIND_LAST = 4;
    // The picture strip of the calibration states (12 x 12 pictures).
    static constexpr int IMAGE_STRIP_ID = 246;

    // A from 0 to 105 and B from -180 to 180, both in steps of 7.5; cells in row order. The
    // grid is neither created nor filled.
    explicit vekHeadAngleSelector(platform::Window* parent);
    ~vekHeadAngleSelector() override;

    // After the window exists: listens to itself, attaches the calibration pictures, sets the
    // look (unmarked background, both grid lines, not editable, no resizing, the selection
    // colour) and fills the grid. Answers 1.
    int Initialise();
    // Copies the description and fills the grid from it.
    void SetHeadAngleInfo(const vekHeadAngleInfo& info);
    const vekHeadAngleInfo& GetHeadAngleInfo() const { return m_info; }
    // Lays out the rows, columns and headings from the description.
    void FillGrid();

    // The head angle's cell shows the picture of its calibration state; redraw repaints now.
    void SetHeadAngle(const vekHeadAngle& headAngle, bool redraw);
    // Reset, then every head angle shown; the focus moves to the focus head angle's cell.
    void SetHeadAngles(const vekHeadAngleCO& headAngles, const vekHeadAngle& focus);
    // Removes the picture of every cell that has one.
    void Reset();
    int GetImageCount() const;
    void MarkHeadAngles(const vekHeadAngleCO& headAngles, int key);
    void MarkHeadAngle(const vekHeadAngle& headAngle, int key, bool redraw);
    // Both lists emptied, then for every cell of the kinds (vekGridCtrlIT flags) in cell
    // order: its head angle and the mark key of its background.
    void GetHeadAngles(vekHeadAngleCO& headAngles, vekIntArray& keys, int kinds);
    bool HasMarks() const;
    // A cell outside the grid clears every mark (every picture, every selected cell).
    void ClearMark(const vekCellID& cell);
    void ClearImage(const vekCellID& cell);
    void Deselect(const vekCellID& cell);
    // Picture and mark of the head angle's cell removed, repainted now.
    void ClearHeadAngle(const vekHeadAngle& headAngle);
    // Over the cells with a picture, in cell order. FIND_CELL: whether the head angle's cell is
    // one. FIND_FIRST: the first one, or the next when the first is the head angle's cell.
    // FIND_LAST: the same from the end. True with `found` set when a cell was taken.
    bool FindImageCell(int mode, const vekHeadAngle& headAngle, vekHeadAngle& found);

    // Calibration flag word to picture number; -1 (no picture) for a word not in the table.
    static int GetCalibrationImage(int32_t flags);
    // Mark key to background colour (unknown keys give the unmarked one), and back (unknown
    // colours give UNMARKED).
    static uint32_t ColourOfMark(int key);
    static int MarkOfColour(uint32_t colour);
    // The head angle, snapped to the description, to its cell; and a cell back to its head
    // angle (C 0, calibration state 0).
    using vekGridCtrl::GetCell;
    vekCellID GetCell(const vekHeadAngle& headAngle) const;
    vekHeadAngle GetHeadAngle(const vekCellID& cell) const;
    // "A%02.01lf-B%02.01lf" of the cell's head angle, such as "A22.5-B-165.0".
    virtual vekString GetHeadAngleText(const vekCellID& cell) const;
    // The tip of a cell: a heading's own text, else the orientation's name.
    vekString GetCellText(const vekCellID& cell) const override;

    // ORDER_ROWS or ORDER_COLUMNS; any other order leaves the queries without cells.
    void SetCellOrder(int order);
    vekGridCellIT* GetCellOrder() const { return m_cellOrder.get(); }
    // True: the other window hidden and the selector shown; false the other way round.
    void ShowInsteadOf(bool instead, platform::Window* other);
    bool IsShownInstead() const { return m_shownInstead; }

    using platform::Window::OnNotify;
    void OnNotify(vekCallbackInfo& info) override;

private:
    // Repaints the whole grid now.
    void RedrawNow();

    bool m_shownInstead = false;
    vekHeadAngleInfo m_info;
    std::unique_ptr<vekImageList> m_imageList;
    std::unique_ptr<vekGridCellIT> m_cellOrder;
    platform::Window* m_parent;
};
