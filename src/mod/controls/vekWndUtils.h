#pragma once
// Helpers every window class shares: the dialog and title fonts, keeping windows on the work
// area, translating menus and window texts, measuring texts, drawing pictures, colours, and a
// few text helpers (system error texts, copyright line, date texts, file-dialog filters).
// Texts are answered by value: nothing is kept in storage shared between callers.

#include "vekFont.h"
#include "vekString.h"

#include "plRect.h"

#include <cstdint>

class vekStringArray;
class vekWnd;

namespace platform {
class DeviceContext;
class Image;
class Menu;
class Window;
}

// Fonts of the program.
vekFont& GetDialogFont();
// The title font: on first use a bold font 1.5 times 18 pixels high in the dialog font's face,
// when that face is installed; otherwise the construction font.
vekFont& GetTitleFont();
// Re-reads the dialog font from the system settings; true when it changed.
bool RefreshDialogFont();
// A description: the height (cut to int; values beyond the int range are reported as a
// conversion error), bold or normal weight, the dialog font's face, the other fields fixed.
void BuildLogFont(platform::FontDescription& description, double height, bool bold);
// Sets the dialog font on the window's direct children and the window, unless `applied`
// already is the dialog font; `applied` then takes it.
void ApplyDialogFont(vekWnd* window, vekFontHandle& applied);
// Sets the font on the window's direct children and the window; with keep false the font is
// first made anew from the dialog font's description.
void SetFontOnChildren(platform::Window* window, vekFont* font, bool keep);

// The program's bitmap resources are picture files in the bitmap folders: "<id>.png" (or
// ".bmp") for a numbered resource, "<name>.png" (or ".bmp") for a named one. The path of the
// first that exists; empty when none does.
vekString FindBitmapResource(const vekString& name);
vekString FindBitmapResource(int id);

// Icons of the edition row: the row's icon name as a file name when such a file exists, else
// "<name>.png" in one of the bitmap folders; loaded once; a null picture when there is none.
const platform::Image& GetProgramIcon();
// The same with the row's second (error) icon name.
const platform::Image& GetSecondIcon();
// The program icon as the window's icon; nothing when there is none.
void SetWindowIcon(platform::Window* window);

// Placement.
// The rectangle moved (not resized) so that it lies on the area: a right (bottom) edge beyond
// the area's moves back to it, else a left (top) edge before the area's moves forward to it.
platform::Rect KeepRectOnArea(const platform::Rect& rect, const platform::Rect& area);
// KeepRectOnArea for a top-level window and the desktop's work area; moves only on change.
void KeepOnWorkArea(platform::Window* window);
// Places the window at the centre of the reference window (plus the reference's top-left
// corner with screenCoordinates), without a size change, and shows it.
void CenterWindowOn(const platform::Window* reference, platform::Window* window, bool screenCoordinates);

// Texts.
// Translates every non-empty item text of the menu and its sub-menus.
void TranslateMenu(platform::Menu& menu);
// Translates the text of each direct child with a non-empty text.
void TranslateChildTexts(platform::Window* window);
vekString GetWindowTextString(const platform::Window* window);
void SetWindowTextString(platform::Window* window, const vekString& text);
// The extent of a text in a font (the window's own font without one).
platform::Size MeasureText(const platform::Window* window, const vekString& text, const vekFont* font);
platform::Size GetTextExtent(const platform::DeviceContext& dc, const vekString& text);
void DrawTextAt(platform::DeviceContext& dc, int x, int y, const char* text);
// Underscores become blanks and the text ends at its first "|".
void MenuTextToPlain(vekString& text);
// The text ends at its first "|".
void CutAtBar(vekString& text);

// Pictures and colours.
// Copies the picture to (x, y); DrawBitmapBlended blends a picture with transparency by its
// per-pixel alpha instead.
void DrawBitmap(platform::DeviceContext& dc, const platform::Image& image, int x, int y);
void DrawBitmapBlended(platform::DeviceContext& dc, const platform::Image& image, int x, int y);
// Each channel times the factor; above 254 gives 255, 0 or less gives 0.
uint32_t ScaleColour(uint32_t colour, double factor);
// Only channels at 255 are multiplied (and cut to 8 bits); the others are kept.
uint32_t ScaleFullChannels(uint32_t colour, double factor);

// The system's message text of an error number.
vekString FormatSystemMessage(int code);
// A message box with FormatSystemMessage(code) and the information icon; 0 means the calling
// thread's last error.
void ShowSystemError(int code);
// The copyright notice: the year line, the co-holder (+ " + ") when given, the company line
// and a closing line.
vekString FormatCopyright(const vekString& coHolder);
// The current local time in the C library's fixed text form ("Sun Dec 13 18:12:54 2026"),
// its weekday word, "day:month:year", and the time word "hh:mm:ss".
vekString GetDateText();
vekString GetWeekdayText();
vekString GetDayMonthYearText();
vekString GetTimeText();
// The text read as a number, written with "%.*f" at the precision and read back: the number
// rounded to that many decimals, as a field showing it would hold it. 0 when the text is no
// number.
void RoundToPrecision(double& out, const vekString& text, int precision);

// A file dialog's title and filter: the translated title, the filter pairs
// ("description|*.ext|...") and the pair (counted from 1) whose extension is the suffix; 0 and
// the warning box "Warning: Unknown suffix for this operation" when none is.
struct vekFileDialogFilter
{
    vekString title;
    vekString filter;
    int selected = 0;
};
vekFileDialogFilter SetupFileDialogFilter(const vekString& title, const vekString& filter, const vekString& suffix);

// The folder lists the frame fills from the `Path` keys of sections BITMAPPATHS and
// DATAFILEPATHS.
vekStringArray& GetBitmapPaths();
vekStringArray& GetDataFilePaths();
