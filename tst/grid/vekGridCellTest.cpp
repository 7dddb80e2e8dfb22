// Grid cells: the values of a new cell and of the default cells, the background a cell draws
// with in each state, copying and resetting, the shared selection colour, text measuring; the
// column descriptions; the memory drawing surface.

#include "vekGridCell.h"
#include "vekGridColumnCO.h"
#include "vekGridCtrl.h"
#include "vekGridDefaultCell.h"
#include "vekMemDC.h"
#include "vekUTest.h"

#include "plDesktop.h"
#include "plDeviceContext.h"
#include "plImage.h"
#include "plMessageLoop.h"

#include <cstdio>
#include <string>

using namespace platform;

// Checks cells on their own and as members of a grid, then the column collection, the memory
// surface and printing. Most tests build their own grid, so they do not disturb each other, but
// the selection colour is shared by all cells. TestSelectionColour therefore has to run before
// anything sets that colour, and TestBackColour afterwards works with the one it left behind.
// Drawing is checked by reading pixels from images in memory.
class vekGridCellTest : public vekUTest
{
public:
    bool Run() override
    {
        // Comes first because the tests below create grids, fonts and a window.
        MessageLoop::Initialise();
        TestSelectionColour();
        TestNewCell();
        TestBackColour();
        TestCopyAndReset();
        TestTextExtent();
        TestColumns();
        TestMemDC();
        TestPrintCell();
        return HasPassed();
    }

private:
    void TestSelectionColour()
    {
        const uint32_t system = Desktop::GetSystemColor(Desktop::ColorHighlight);
        // The setter answers the colour it replaces. That is the system's highlight only while no
        // colour has been set in this process, so an earlier call elsewhere would break check 1.
        const uint32_t first = vekGridCellBase::SetSelectionColour(MakeColor(255, 200, 150));
        Assert(1, first == system, "the first SetSelectionColour did not answer the system's highlight colour");
        // The second call answers the first colour and leaves (0, 0, 200) in force for the tests
        // that follow.
        Assert(2, vekGridCellBase::SetSelectionColour(MakeColor(0, 0, 200)) == MakeColor(255, 200, 150),
               "SetSelectionColour did not answer the previous colour");
    }

    void TestNewCell()
    {
        // Three rows and columns, the first of each fixed, which gives all four kinds of cell that
        // check 8 asks for.
        vekGridCtrl grid(3, 3, 1, 1);
        vekGridCell cell;
        // Without a grid there is no default cell to ask, so format and margin answer 0; data and
        // image use -1 for none.
        Assert(3, cell.GetFormat() == 0 && cell.GetMargin() == 0 && cell.GetData() == -1 && cell.GetImage() == -1,
               "a cell without a grid does not answer the neutral values");
        // From here the cell can reach its default cell, and the format it answers changes from 0
        // to 0x8824.
        cell.SetGrid(&grid);
        const vekGridDefaultCell* normal = grid.GetDefaultCell(false, false);
        char message[160];
        std::snprintf(message, sizeof message, "a new cell answers format 0x%x and margin %u, its default cell 0x%x, %u",
                      cell.GetFormat(), cell.GetMargin(), normal->GetFormat(), normal->GetMargin());
        Assert(4, cell.GetFormat() == 0x8824 && normal->GetFormat() == 0x8824 && cell.GetMargin() == normal->GetMargin(),
               message);
        // A cell always has a stored background, so a stored value does not mean the cell has a
        // colour of its own; HasOwnBackColour tells the two apart.
        Assert(5, !cell.HasOwnBackColour() && cell.IsDefaultFont() && cell.GetStoredBackColour() == 0x00E0F0FF,
               "a new cell claims a background or a font of its own");
        vekGridDefaultCell plain;
        Assert(6, (plain.GetState() & vekGridCellBase::READ_ONLY) != 0 && plain.GetWidth() > 0 && plain.GetHeight() > 0,
               "a default cell is not read-only or has no size from its font");
        // Cells the grid makes take their default cell's format as their own.
        vekGridCellBase* made = grid.GetCell(1, 1);
        Assert(7, made != nullptr && made->GetFormat() == 0x8824 && made->GetGrid() == &grid,
               "a cell the grid made has not its grid or its default cell's format");
        // The first flag stands for a fixed row and the second for a fixed column: cell (0, 1)
        // lies in the fixed row only and gets (true, false).
        Assert(8, grid.GetCell(0, 0)->GetDefaultCell() == grid.GetDefaultCell(true, true)
                      && grid.GetCell(0, 1)->GetDefaultCell() == grid.GetDefaultCell(true, false)
                      && grid.GetCell(1, 0)->GetDefaultCell() == grid.GetDefaultCell(false, true)
                      && made->GetDefaultCell() == normal,
               "a cell is served by the wrong default cell");
    }

    void TestBackColour()
    {
        vekGridCtrl grid(2, 2);
        // Read from the shared setting instead of written as a constant, so the rows hold whatever
        // colour is in force.
        const uint32_t selection = vekGridCellBase::GetSelectionColour();
        const uint32_t def = grid.GetDefaultCell(false, false)->GetStoredBackColour();
        const uint32_t own = MakeColor(10, 20, 30);
        struct Row
        {
            const char* what;
            uint32_t state;
            uint32_t stored;
            bool leftButton;
            uint32_t expected;
        };
        // The selection colour appears only when a cell is selected and its stored background
        // equals the default cell's. A colour of its own wins over the selection, CLR_DEFAULT is
        // answered as it stands, and focus without selection changes nothing.
        const Row rows[] = {
            {"not selected, own", 0, own, false, own},
            {"selected, default's background", vekGridCellBase::SELECTED, def, false, selection},
            {"selected, own", vekGridCellBase::SELECTED, own, false, own},
            {"selected, CLR_DEFAULT", vekGridCellBase::SELECTED, vekGridCellBase::CLR_DEFAULT, false,
             vekGridCellBase::CLR_DEFAULT},
            {"focused and selected, default's", vekGridCellBase::SELECTED | vekGridCellBase::FOCUSED, def, false,
             selection},
            {"focused and selected, own", vekGridCellBase::SELECTED | vekGridCellBase::FOCUSED, own, false, own},
            {"focused, default's", vekGridCellBase::FOCUSED, def, false, def},
        };
        for (const Row& row : rows) {
            // A new cell for each row keeps state and colour from leaking into the next one.
            vekGridCell cell;
            cell.SetGrid(&grid);
            cell.SetState(row.state);
            cell.SetBackColour(row.stored);
            char message[160];
            // All rows share number 9, so the text names the row and both colours.
            std::snprintf(message, sizeof message, "%s: background 0x%08x, expected 0x%08x", row.what,
                          cell.GetBackColour(), row.expected);
            Assert(9, cell.GetBackColour() == row.expected, message);
        }
    }

    void TestCopyAndReset()
    {
        vekGridCtrl grid(2, 2);
        vekGridCell source;
        source.SetGrid(&grid);
        source.SetText(vekString("text"));
        source.SetData(42);
        vekGridCell copy;
        FontDescription font;
        font.faceName = "Sans";
        font.height = -20;
        // The copy gets a font before the assignment so that check 12 can show the assignment
        // takes it away again, as the source has none.
        copy.SetFont(&font);
        copy = source;
        Assert(10, copy.GetText().CompareWithCase("text") && copy.GetData() == 42 && copy.GetGrid() == &grid,
               "copying lost text, data or grid");
        // The source never set a format and answers its default cell's. Changing that default
        // after the copy separates the two possibilities: a copy that still asked it would answer
        // 0x25, one that took the value over keeps 0x8824.
        grid.GetDefaultCell(false, false)->SetFormat(0x25);
        Assert(11, copy.GetFormat() == 0x8824, "a format taken from the default cell did not become the copy's own");
        // Puts the default cell's format back for the rest of the test.
        grid.GetDefaultCell(false, false)->SetFormat(0x8824);
        Assert(12, copy.IsDefaultFont(), "copying a cell without a font of its own kept the destination's font");
        copy.SetImage(3);
        copy.SetItemValue(9);
        copy.Reset();
        // Reset also detaches the cell from its grid, so it needs SetGrid again before it can use
        // a default cell. The data word 42 survives on purpose of this check; text, image, item
        // value and state go back to their starting values.
        Assert(13, copy.GetData() == 42 && copy.GetText().IsEmpty() && copy.GetImage() == -1 && copy.GetGrid() == nullptr
                       && copy.GetItemValue() == 0 && copy.GetState() == 0,
               "Reset did not give a new cell's values back, or dropped the data word");
    }

    void TestTextExtent()
    {
        // The host is declared before the grid, so the parent window is destroyed after the grid
        // that lives in it.
        vekDialogHost host;
        vekGridCtrl grid(2, 2);
        // Measuring needs a real window; without one GetTextExtent falls back to the default
        // cell's size, as check 17 shows.
        Assert(14, grid.Create(Rect{0, 0, 200, 100}, &host.window, 1), "the grid window was not created");
        vekGridCellBase* cell = grid.GetCell(1, 1);
        cell->SetMargin(3);
        const Font font = grid.GetFont();
        const Size text = font.MeasureText("Measured");
        const Size extent = cell->GetTextExtent(vekString("Measured"), nullptr);
        char message[160];
        std::snprintf(message, sizeof message, "extent %dx%d for text %dx%d with margin 3", extent.width, extent.height,
                      text.width, text.height);
        // With a margin of 3 the width grows by four margins, 12, and the height by two, 6.
        Assert(15, extent.width == text.width + 12 && extent.height == text.height + 6, message);
        FontDescription vertical = font.GetDescription();
        // Turns the text upright, so width and height change places in the expected extent.
        vertical.escapement = 900;
        cell->SetFont(&vertical);
        const Size turned = cell->GetTextExtent(vekString("Measured"), nullptr);
        const Size turnedText = Font(vertical).MeasureText("Measured");
        std::snprintf(message, sizeof message, "vertical extent %dx%d for text %dx%d", turned.width, turned.height,
                      turnedText.width, turnedText.height);
        // The cell's width is the text's height plus 6, and its height is the text's width plus
        // 24. The margin is still 3, so the extra along the text is twice that of the horizontal
        // case.
        Assert(16, turned.width == turnedText.height + 6 && turned.height == turnedText.width + 24, message);
        // Without a window the default cell's size.
        vekGridCtrl windowless(2, 2);
        const Size fallback = windowless.GetCell(1, 1)->GetTextExtent(vekString("x"), nullptr);
        const vekGridDefaultCell* normal = windowless.GetDefaultCell(false, false);
        Assert(17, fallback.width == normal->GetWidth() && fallback.height == normal->GetHeight(),
               "a cell of a grid without a window did not answer its default cell's size");
    }

    void TestColumns()
    {
        vekGridColumnCO columns;
        columns.Add(vekGridColumn(vekString("Title"), nullptr));
        columns.Add(vekGridColumn(vekString("TITLE"), nullptr));
        // The search ignores case, so both titles match, and the later one at index 1 wins.
        Assert(18, columns.Find(vekString("title")) == 1, "Find did not answer the last column of that title");
        Assert(19, columns.GetMaxSize() == 32, "the first Add did not make room for 32 columns");
        // The two columns above and the 31 added here make 33, one more than the first room of 32.
        for (int i = 2; i < 33; ++i)
            columns.Add(vekGridColumn(vekString("c"), nullptr));
        Assert(20, columns.GetCount() == 33 && columns.GetMaxSize() == 64, "the 33rd Add did not grow the room to 64");
        // Indexes outside the collection are refused.
        Assert(21, columns.GetAt(33) == nullptr && columns.GetAt(-1) == nullptr && !columns.SetAt(33, vekGridColumn())
                       && !columns.InsertAt(35, vekGridColumn()) && !columns.InsertAt(-2, vekGridColumn()),
               "an index outside the columns was accepted");
        // RemoveAt is called for its effect alone; the unchanged count is the proof that nothing
        // was removed.
        columns.RemoveAt(33);
        columns.RemoveAt(-1);
        Assert(22, columns.GetCount() == 33, "removing outside the columns changed the count");
        // Inserting at 0 shifts every column up by one, so "Title" moves from index 0 to 1. Any
        // index or column pointer a caller kept from before has to be looked up again.
        Assert(23, columns.InsertAt(0, vekGridColumn(vekString("first"), nullptr)) && columns.GetCount() == 34
                       && columns.GetAt(0)->GetTitle().CompareWithCase("first")
                       && columns.GetAt(1)->GetTitle().CompareWithCase("Title") && columns.GetAt(0)->GetWidth() == 0,
               "InsertAt did not move the columns up");
        // Takes out the column inserted above, which brings "Title" back to index 0 and the count
        // to 33.
        columns.RemoveByTitle(vekString("first"));
        Assert(24, columns.GetCount() == 33 && columns.GetAt(0)->GetTitle().CompareWithCase("Title"),
               "RemoveByTitle did not remove the column");
    }

    void TestMemDC()
    {
        Image target(200, 100, MakeColor(0, 0, 0));
        {
            // The inner block sets the order of destruction: memory goes first and copies its
            // pixels back, so the context and the image it writes to must still exist then.
            DeviceContext dc(target);
            // The rectangle runs from (10, 20) to (110, 70), hence a bitmap of 100 by 50.
            vekMemDC memory(dc, Rect{10, 20, 110, 70}, MakeColor(0, 255, 0));
            Assert(25, memory.GetBitmap().GetWidth() == 100 && memory.GetBitmap().GetHeight() == 50,
                   "the memory surface is not as large as the rectangle");
            // Drawing uses the target's coordinates, not the bitmap's: the red square starts at
            // the surface's own corner, (10, 20).
            memory.GetDC().FillRect(Rect{10, 20, 20, 30}, MakeColor(255, 0, 0));
            // Has to be tested while memory is alive, as the copy happens only when it is
            // destroyed.
            Assert(26, target.GetPixel(12, 22) == MakeColor(0, 0, 0), "drawing reached the target before the end");
        }
        // The four pixels lie in the red square, in the green fill, before the rectangle and at
        // its far corner. (110, 70) stays black because the right and bottom edges do not belong
        // to the rectangle.
        Assert(27, target.GetPixel(12, 22) == MakeColor(255, 0, 0) && target.GetPixel(50, 50) == MakeColor(0, 255, 0)
                       && target.GetPixel(5, 5) == MakeColor(0, 0, 0) && target.GetPixel(110, 70) == MakeColor(0, 0, 0),
               "the memory surface was not copied back at the rectangle's place");
    }

    // Printed cells keep a background of their own and leave the default one out; a fixed
    // cell prints its default cell's background; an empty rectangle prints nothing.
    void TestPrintCell()
    {
        vekGridCtrl grid(3, 3, 1, 1);
        // White paper makes a skipped background visible: a pixel that stays white was not filled.
        Image paper(300, 100, MakeColor(255, 255, 255));
        DeviceContext dc(paper);
        vekGridCellBase* own = grid.GetCell(1, 1);
        own->SetBackColour(MakeColor(0, 128, 0));
        vekGridCellBase* plain = grid.GetCell(1, 2);
        // Stores the very colour of the default cell, which counts as no background of its own, so
        // printing must leave it out.
        plain->SetBackColour(grid.GetDefaultCell(false, false)->GetStoredBackColour());
        vekGridCellBase* fixed = grid.GetCell(0, 1);
        // The rectangles start at x = 0, 100 and 200, so the pixels read below at 10, 110 and 210
        // each fall inside one cell.
        Assert(28, own->PrintCell(dc, 1, 1, Rect{0, 0, 49, 29}) && plain->PrintCell(dc, 1, 2, Rect{100, 0, 149, 29})
                       && fixed->PrintCell(dc, 0, 1, Rect{200, 0, 249, 29}),
               "PrintCell answered false for a cell with a rectangle");
        char message[200];
        std::snprintf(message, sizeof message, "printed backgrounds: own 0x%06x, default 0x%06x, fixed 0x%06x",
                      paper.GetPixel(10, 10) & 0xFFFFFF, paper.GetPixel(110, 10) & 0xFFFFFF,
                      paper.GetPixel(210, 10) & 0xFFFFFF);
        const uint32_t face = grid.GetDefaultCell(true, false)->GetBackColour();
        // The fixed cell is compared by its lower 24 bits only, so a difference in the top byte
        // does not matter.
        Assert(29, paper.GetPixel(10, 10) == MakeColor(0, 128, 0) && paper.GetPixel(110, 10) == MakeColor(255, 255, 255)
                       && (paper.GetPixel(210, 10) & 0xFFFFFF) == (face & 0xFFFFFF),
               message);
        // A width of 0 and a negative height both count as empty, and the answer is false.
        Assert(30, !own->PrintCell(dc, 1, 1, Rect{0, 0, 0, 29}) && !own->PrintCell(dc, 1, 1, Rect{0, 0, 49, -3}),
               "PrintCell answered true for an empty rectangle");
    }

    // A top-level window for the grids that need one.
    struct vekDialogHost
    {
        Window window;
        vekDialogHost()
        {
            // No parent is given, so the window stands alone and can be the parent of a grid.
            window.Create(DialogClassName, "grid", StylePopup | StyleVisible, Rect{40, 40, 640, 440}, nullptr);
        }
    };
};

VEK_REGISTER_UTEST(vekGridCellTest);
