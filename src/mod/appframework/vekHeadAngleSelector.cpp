/*
 * Shows an A/B range of head angles as a grid, with a column for each A step and a row for each B
 * step. A calibration appears as a cell's picture and a mark as its background colour; the cells
 * themselves are the store, so GetHeadAngles reads marks back by turning colours into keys.
 * GetCell and GetHeadAngle convert between angles and cells from m_info, which is why
 * SetHeadAngleInfo refills the grid after changing it. Initialise has to run before pictures can
 * show, as it installs the image list.
 */
#include "vekHeadAngleSelector.h"

#include "vekCastError.h"
#include "vekGridCellColumnIT.h"
#include "vekGridCellRowIT.h"
#include "vekGridCtrlIT.h"
#include "vekHeadAngleCO.h"
#include "vekImageList.h"
#include "vekIntArray.h"
#include "vekOemInfo.h"

#include "plDesktop.h"

#include <cstdio>

namespace {

struct CalibrationImage
{
    int32_t flags;
    int image;
};

// Searched in this order; the whole flag word must match.
const CalibrationImage CALIBRATION_IMAGES[] = {
    {4, 0},  {132, 0}, {2, 1},   {130, 5}, {10, 2},  {0, 4},   {1, 3},   {20, 0},  {36, 0},
    {164, 0}, {5, 3},  {3, 3},   {64, 1},  {68, 1},  {66, 1},  {194, 1}, {100, 1}, {196, 1},
};

struct MarkColour
{
    int key;
    uint32_t colour;
};

// Searched in both directions, so the colours must differ from one another. ColourOfMark also
// takes the third row by index as its fallback, so the unmarked entry must stay there.
const MarkColour MARK_COLOURS[] = {
    {vekHeadAngleSelector::MARK_FIRST, platform::MakeColor(0, 255, 255)},
    {vekHeadAngleSelector::MARK_SECOND, platform::MakeColor(255, 0, 255)},
    {vekHeadAngleSelector::UNMARKED, platform::MakeColor(255, 240, 224)},
};

const uint32_t CORNER_FORMAT = 0x825;
const uint32_t HEADER_ROW_FORMAT = 0x8825;
const uint32_t HEADER_COLUMN_FORMAT = 0x8826;

// The values min, min + step, ... while not above max; none for a step that is not positive.
int CountSteps(double min, double max, double step)
{
    // Written as a negated comparison so that a NaN step is turned away as well; a step of 0 would
    // keep the loop below from ending.
    if (!(step > 0))
        return 0;
    int count = 0;
    // From 0 to 105 by 7.5 this counts 15 values, and from -180 to 180 it counts 49. Since 7.5 is
    // exact in binary, the sums hit the upper limit exactly and it is included.
    for (double value = min; value <= max; value += step)
        ++count;
    return count;
}

vekString OneDecimal(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.1f", value);
    return vekString(text);
}

} // namespace

vekHeadAngleSelector::vekHeadAngleSelector(platform::Window* parent) : m_info(true), m_parent(parent)
{
    m_info.SetA(0, 105, 7.5, 7.5, "A");
    m_info.SetB(-180, 180, 7.5, 7.5, "B");
    SetCellOrder(ORDER_ROWS);
}

// The cell order refers to this grid and goes first. The grid then lets go of the image list
// before the list is destroyed, as it was handed a plain pointer.
vekHeadAngleSelector::~vekHeadAngleSelector()
{
    m_cellOrder.reset();
    SetImageList(nullptr);
    m_imageList.reset();
}

int vekHeadAngleSelector::Initialise()
{
    AddListener(this);
    m_imageList = std::make_unique<vekImageList>(m_parent, 12,
                                                 platform::Desktop::GetSystemColor(platform::Desktop::ColorWindow));
    m_imageList->AddFromResourceId(IMAGE_STRIP_ID, vekImageList::LOOK_PLAIN, true);
    SetImageList(m_imageList.get());
    // Gives cells that were never marked the same look as those ClearMark has painted.
    GetDefaultCell(false, false)->SetBackColour(ColourOfMark(UNMARKED));
    SetGridLines(3);
    SetEditable(false);
    SetRowResize(false);
    SetColumnResize(false);
    // A static setting of the cell class, so it is not confined to this grid.
    vekGridCellBase::SetSelectionColour(platform::MakeColor(255, 200, 150));
    FillGrid();
    return 1;
}

void vekHeadAngleSelector::SetHeadAngleInfo(const vekHeadAngleInfo& info)
{
    m_info.Assign(info);
    FillGrid();
}

void vekHeadAngleSelector::FillGrid()
{
    const double aMin = m_info.GetARange().GetMin();
    const double bMin = m_info.GetBRange().GetMin();
    const double aStep = m_info.GetAIncrement(0);
    const double bStep = m_info.GetBIncrement(0);
    const int aCount = CountSteps(aMin, m_info.GetARange().GetMax(), aStep);
    const int bCount = CountSteps(bMin, m_info.GetBRange().GetMax(), bStep);
    // With the fixed counts at 0, the new row and column counts cannot fall below them on the way;
    // the headings are fixed again once the grid has its size.
    SetFixedRowCount(0);
    SetFixedColumnCount(0);
    // One more than the steps, for the heading row; the columns are counted likewise.
    SetRowCount(bCount + 1);
    SetColumnCount(aCount + 1);
    SetFixedRowCount(1);
    SetFixedColumnCount(1);

    SetColumnWidth(0, 50);
    vekString corner = m_info.GetBName();
    corner += " \\ ";
    corner += m_info.GetAName();
    SetItemText(vekCellID(0, 0), corner);
    SetItemFormat(vekCellID(0, 0), CORNER_FORMAT);
    SetItemBkColour(vekCellID(0, 0), static_cast<uint32_t>(vekOemInfo::GetColour(4)));
    // Column 1 stands for the minimum: from 0 by 7.5, column 3 is headed 15.0. GetHeadAngle uses
    // the same sum, so headings and angles agree.
    for (int column = 1; column <= aCount; ++column) {
        SetColumnWidth(column, 45);
        SetItemText(vekCellID(0, column), OneDecimal(aMin + (column - 1) * aStep));
        SetItemFormat(vekCellID(0, column), HEADER_ROW_FORMAT);
    }
    for (int row = 1; row <= bCount; ++row) {
        SetRowHeight(row, 15);
        SetItemText(vekCellID(row, 0), OneDecimal(bMin + (row - 1) * bStep));
        SetItemFormat(vekCellID(row, 0), HEADER_COLUMN_FORMAT);
    }
    Refresh();
}

void vekHeadAngleSelector::RedrawNow()
{
    if (!IsCreated())
        return;
    InvalidateView();
    UpdateView();
}

// Flags without a table entry give image -1, which removes the picture the cell had.
void vekHeadAngleSelector::SetHeadAngle(const vekHeadAngle& headAngle, bool redraw)
{
    SetItemImage(GetCell(headAngle), GetCalibrationImage(headAngle.GetCalibration().GetFlags()));
    if (redraw)
        RedrawNow();
}

// Replaces the pictures but leaves the marks, since Reset does not touch background colours. No
// redraw is asked for per angle.
void vekHeadAngleSelector::SetHeadAngles(const vekHeadAngleCO& headAngles, const vekHeadAngle& focus)
{
    Reset();
    for (int i = 0; i < headAngles.GetCount(); ++i)
        SetHeadAngle(headAngles.GetAt(i), false);
    SetFocusCell(GetCell(focus));
}

void vekHeadAngleSelector::Reset()
{
    for (int row = 0; row < GetRowCount(); ++row) {
        for (int column = 0; column < GetColumnCount(); ++column) {
            if (GetItemImage(vekCellID(row, column)) >= 0)
                SetItemImage(vekCellID(row, column), -1);
        }
    }
}

int vekHeadAngleSelector::GetImageCount() const
{
    int count = 0;
    for (int row = 0; row < GetRowCount(); ++row) {
        for (int column = 0; column < GetColumnCount(); ++column)
            count += GetItemImage(vekCellID(row, column)) >= 0 ? 1 : 0;
    }
    return count;
}

void vekHeadAngleSelector::MarkHeadAngles(const vekHeadAngleCO& headAngles, int key)
{
    // Just the last angle refreshes the grid, so a long list is drawn once and an empty one not at
    // all.
    for (int i = 0; i < headAngles.GetCount(); ++i)
        MarkHeadAngle(headAngles.GetAt(i), key, i == headAngles.GetCount() - 1);
}

void vekHeadAngleSelector::MarkHeadAngle(const vekHeadAngle& headAngle, int key, bool redraw)
{
    SetItemBkColour(GetCell(headAngle), ColourOfMark(key));
    if (redraw)
        Refresh();
}

// Fills two parallel lists: the key at an index belongs to the angle at that index. Both are
// emptied first, so without a cell order the caller gets empty lists and not old contents. The
// cell order decides the sequence.
void vekHeadAngleSelector::GetHeadAngles(vekHeadAngleCO& headAngles, vekIntArray& keys, int kinds)
{
    headAngles.Assign(vekHeadAngleCO());
    keys.Clear();
    if (!m_cellOrder)
        return;
    vekGridCtrlIT cells(*this, kinds, *m_cellOrder, vekCellRange(-1, -1, -1, -1));
    cells.Reset();
    while (cells.Next()) {
        headAngles.Add(GetHeadAngle(cells.GetCurrentCell()));
        keys.Add(MarkOfColour(GetItemBkColour(cells.GetCurrentCell())));
    }
}

bool vekHeadAngleSelector::HasMarks() const
{
    // Starts behind the headings, because FillGrid gives the corner a background colour that is
    // not a mark.
    for (int row = GetFixedRowCount(); row < GetRowCount(); ++row) {
        for (int column = GetFixedColumnCount(); column < GetColumnCount(); ++column) {
            const vekGridCellBase* cell = vekGridCtrl::GetCell(row, column);
            if (cell != nullptr && cell->HasOwnBackColour())
                return true;
        }
    }
    return false;
}

// An invalid cell stands for the whole grid, here and in ClearImage and Deselect. The headings are
// left out of that sweep, so the corner keeps its colour.
void vekHeadAngleSelector::ClearMark(const vekCellID& cell)
{
    const uint32_t unmarked = ColourOfMark(UNMARKED);
    if (IsValid(cell)) {
        SetItemBkColour(cell, unmarked);
    } else {
        for (int row = GetFixedRowCount(); row < GetRowCount(); ++row) {
            for (int column = GetFixedColumnCount(); column < GetColumnCount(); ++column)
                SetItemBkColour(vekCellID(row, column), unmarked);
        }
    }
    Refresh();
}

void vekHeadAngleSelector::ClearImage(const vekCellID& cell)
{
    if (IsValid(cell))
        SetItemImage(cell, -1);
    else
        Reset();
    Refresh();
}

void vekHeadAngleSelector::Deselect(const vekCellID& cell)
{
    // Takes away the selected bit alone; the cell's other state bits stay.
    if (IsValid(cell))
        SetItemState(cell, GetItemState(cell) & ~vekGridCellBase::SELECTED);
    else
        ResetSelectedRange();
    Refresh();
}

void vekHeadAngleSelector::ClearHeadAngle(const vekHeadAngle& headAngle)
{
    const vekCellID cell = GetCell(headAngle);
    ClearImage(cell);
    ClearMark(cell);
    RedrawNow();
}

// Lists the cells with a picture in the current cell order, then picks one by mode. On false,
// found is left unchanged.
bool vekHeadAngleSelector::FindImageCell(int mode, const vekHeadAngle& headAngle, vekHeadAngle& found)
{
    if (!m_cellOrder)
        return false;
    const vekCellID given = GetCell(headAngle);
    vekGridCtrlIT cells(*this, vekGridCtrlIT::ALL | vekGridCtrlIT::WITH_IMAGE, *m_cellOrder, vekCellRange(-1, -1, -1, -1));
    std::vector<vekCellID> withImage;
    cells.Reset();
    while (cells.Next())
        withImage.push_back(cells.GetCurrentCell());
    if (withImage.empty())
        return false;
    // Relies on a default cell id being invalid: that is how FIND_CELL notices that the given cell
    // has no picture.
    vekCellID taken;
    switch (mode) {
    case FIND_CELL:
        for (const vekCellID& cell : withImage) {
            if (cell == given)
                taken = cell;
        }
        if (!IsValid(taken))
            return false;
        break;
    case FIND_FIRST:
        // The only cell with a picture being the given one, that one is taken.
        taken = withImage.front() == given && withImage.size() > 1 ? withImage[1] : withImage.front();
        break;
    case FIND_LAST:
        // With three picture cells and the last one given, index 1 is taken, the cell before it.
        taken = withImage.back() == given && withImage.size() > 1 ? withImage[withImage.size() - 2] : withImage.back();
        break;
    default:
        return false;
    }
    found = GetHeadAngle(taken);
    return true;
}

// The result -1 is the cells' value for no picture. Flags 0 are listed and do have one, image 4,
// while an unlisted word such as 6 gives -1.
int vekHeadAngleSelector::GetCalibrationImage(int32_t flags)
{
    for (const CalibrationImage& row : CALIBRATION_IMAGES) {
        if (row.flags == flags)
            return row.image;
    }
    return -1;
}

uint32_t vekHeadAngleSelector::ColourOfMark(int key)
{
    for (const MarkColour& row : MARK_COLOURS) {
        if (row.key == key)
            return row.colour;
    }
    return MARK_COLOURS[2].colour;
}

int vekHeadAngleSelector::MarkOfColour(uint32_t colour)
{
    for (const MarkColour& row : MARK_COLOURS) {
        if (row.colour == colour)
            return row.key;
    }
    return UNMARKED;
}

// Works on copies of the angles, so Validate cannot alter the caller's. With a minimum of 0 and a
// step of 7.5, A 15 is 2 steps in and lands in column 3 behind one heading column; B 0 from -180
// is 24 steps in, row 25.
vekCellID vekHeadAngleSelector::GetCell(const vekHeadAngle& headAngle) const
{
    double a = headAngle.GetA();
    double b = headAngle.GetB();
    m_info.Validate(a, b);
    const double column = (a - m_info.GetARange().GetMin()) / m_info.GetAIncrement(0);
    const double row = (b - m_info.GetBRange().GetMin()) / m_info.GetBIncrement(0);
    return vekCellID(GetFixedRowCount() + ClampToIntReported(row, "vekHeadAngleSelector", __LINE__),
                     GetFixedColumnCount() + ClampToIntReported(column, "vekHeadAngleSelector", __LINE__));
}

// The reverse of GetCell: row 25, column 3 gives A 15 and B 0 in the same ranges. The calibration
// is 0 whatever picture the cell shows, since several flag words share one image and it cannot be
// turned back.
vekHeadAngle vekHeadAngleSelector::GetHeadAngle(const vekCellID& cell) const
{
    const double a = m_info.GetARange().GetMin() + (cell.GetColumn() - GetFixedColumnCount()) * m_info.GetAIncrement(0);
    const double b = m_info.GetBRange().GetMin() + (cell.GetRow() - GetFixedRowCount()) * m_info.GetBIncrement(0);
    return vekHeadAngle(a, b, 0.0, vekCalibration(0));
}

vekString vekHeadAngleSelector::GetHeadAngleText(const vekCellID& cell) const
{
    const vekHeadAngle angle = GetHeadAngle(cell);
    char text[96];
    // B keeps its sign behind the dash: A 7.5 with B -180 reads "A7.5-B-180.0".
    std::snprintf(text, sizeof text, "A%02.01f-B%02.01f", angle.GetA(), angle.GetB());
    return vekString(text);
}

// FillGrid stores text in the headings alone; for other cells it is worked out from their position
// on request.
vekString vekHeadAngleSelector::GetCellText(const vekCellID& cell) const
{
    return IsCellFixed(cell) ? vekGridCtrl::GetCellText(cell) : GetHeadAngleText(cell);
}

// An order that is neither of the two leaves none set, after which GetHeadAngles returns empty
// lists and FindImageCell returns false.
void vekHeadAngleSelector::SetCellOrder(int order)
{
    if (order == ORDER_ROWS)
        m_cellOrder = std::make_unique<vekGridCellRowIT>(*this);
    else if (order == ORDER_COLUMNS)
        m_cellOrder = std::make_unique<vekGridCellColumnIT>(*this);
    else
        m_cellOrder.reset();
}

void vekHeadAngleSelector::ShowInsteadOf(bool instead, platform::Window* other)
{
    // Recorded even before the window exists, when there is nothing of its own to show yet.
    m_shownInstead = instead;
    if (other != nullptr)
        other->Show(!instead);
    if (IsCreated())
        platform::Window::Show(instead);
}

void vekHeadAngleSelector::OnNotify(vekCallbackInfo&)
{
}
