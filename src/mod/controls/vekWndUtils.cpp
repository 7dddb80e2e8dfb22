/*
 * Supplies windows with shared fonts, icons, placement, translated texts, colours and date texts
 * through free functions. The state they share is kept in function-local statics built on first
 * use: the dialog and title fonts, the two icons and the two folder lists. Order matters: the
 * icons are searched in the bitmap folders, so these must be filled before an icon is first asked
 * for, and the title font copies the dialog font's face when it is first made. Most other
 * functions work only on their arguments.
 */
#include "vekWndUtils.h"

#include "vekCastError.h"
#include "vekFileUtils.h"
#include "vekMessageBox.h"
#include "vekOemInfo.h"
#include "vekPattern.h"
#include "vekStringArray.h"
#include "vekUtils.h"
#include "vekWnd.h"

#include "plDesktop.h"
#include "plDeviceContext.h"
#include "plImage.h"
#include "plMenu.h"
#include "plWindow.h"

#include <cerrno>
#include <cstdio>
#include <climits>
#include <cmath>
#include <cstring>
#include <ctime>

namespace {

std::string ToStd(const vekString& text)
{
    return std::string(text.GetString(), text.Length());
}

vekString FromStd(const std::string& text)
{
    return vekString(text.c_str());
}

// The C library's fixed text form of the current local time, without its line end.
vekString TimeWords()
{
    const time_t now = time(nullptr);
    struct tm local;
    // localtime_r fills the caller's struct, so no static buffer is shared between threads.
    localtime_r(&now, &local);
    char buffer[64];
    strftime(buffer, sizeof(buffer), "%a %b %d %H:%M:%S %Y", &local);
    return vekString(buffer);
}

// Word n (from 0) of the blank-separated time words.
vekString TimeWord(int n)
{
    vekString words = TimeWords();
    vekString word;
    int index = 0;
    for (int i = 0; i < words.Length(); ++i) {
        const char c = words.GetAt(i);
        if (c == ' ') {
            // The counter rises only when a non-empty word ends, so repeated blanks do not count.
            // With "Sun Dec 13 18:12:54 2026", n = 2 passes "Sun" and "Dec" and answers "13".
            if (!word.IsEmpty() && index++ == n)
                return word;
            word = vekString();
            continue;
        }
        char piece[2] = {c, 0};
        word += piece;
    }
    // No blank follows the last word, so it is answered here: index is 4 once the year is read.
    return index == n ? word : vekString();
}

int CutChannel(double value)
{
    // Everything above 254 becomes 255, so 254.3 gives 255 while 127.5 is cut to 127.
    if (value > 254.0)
        return 255;
    if (value <= 0.0)
        return 0;
    return static_cast<int>(value);
}

platform::Image LoadIcon(const vekString& name)
{
    platform::Image icon;
    // The name is tried as a path of its own first; the folders are searched only when that load
    // fails.
    if (name.IsEmpty() || icon.Load(ToStd(name)))
        return icon;
    const vekStringArray& folders = GetBitmapPaths();
    for (int i = 0; i < folders.GetCount(); ++i) {
        vekString path = folders.GetString(i);
        path += "/";
        path += name;
        path += ".png";
        if (icon.Load(ToStd(path)))
            break;
    }
    return icon;
}

} // namespace

vekString FindBitmapResource(const vekString& name)
{
    if (name.IsEmpty())
        return vekString();
    const vekStringArray& folders = GetBitmapPaths();
    // Folder order goes before suffix order: a ".bmp" in the first folder wins over a ".png" in
    // the second.
    for (int i = 0; i < folders.GetCount(); ++i) {
        for (const char* suffix : {".png", ".bmp"}) {
            vekString path = folders.GetString(i);
            path += "/";
            path += name;
            path += suffix;
            if (FileExists(path.GetString()))
                return path;
        }
    }
    return vekString();
}

vekString FindBitmapResource(int id)
{
    vekString name;
    name.AppendInt(id);
    return FindBitmapResource(name);
}

const platform::Image& GetProgramIcon()
{
    // Set once, on the first call. A failed load is kept as well, so folders added later do not
    // bring the icon back.
    static const platform::Image icon = LoadIcon(vekOemInfo().GetIconName());
    return icon;
}

const platform::Image& GetSecondIcon()
{
    static const platform::Image icon = LoadIcon(vekOemInfo().GetErrorIconName());
    return icon;
}

void SetWindowIcon(platform::Window* window)
{
    if (window != nullptr && !GetProgramIcon().IsNull())
        window->SetIcon(GetProgramIcon());
}

vekFont& GetDialogFont()
{
    static vekFont font;
    return font;
}

vekFont& GetTitleFont()
{
    static vekFont font;
    static bool tried = false;
    // The flag is set before the family test, so a face that is not installed is not looked up
    // again at each call. A dialog font changed later does not rebuild the title font here.
    if (font.IsDefault() && !tried) {
        tried = true;
        const platform::FontDescription dialog = GetDialogFont().GetLogFont();
        if (platform::Font::IsFamilyInstalled(dialog.faceName)) {
            platform::FontDescription description;
            BuildLogFont(description, 18 * 1.5, true);
            font.CreateIndirect(description);
        }
    }
    return font;
}

bool RefreshDialogFont()
{
    return GetDialogFont().CreateIndirect(platform::Font::GetSystemFont().GetDescription());
}

void BuildLogFont(platform::FontDescription& description, double height, bool bold)
{
    // Written as a negated comparison so that NaN, which fails every ordering test, is reported
    // too.
    if (!(height <= static_cast<double>(INT_MAX)))
        ReportCastError(__FILE__, __LINE__, vekCAST_ABOVE_MAX);
    else if (height < static_cast<double>(INT_MIN))
        ReportCastError(__FILE__, __LINE__, vekCAST_ABOVE_MIN);
    description = platform::FontDescription();
    // Converting NaN or an out-of-range double to int is undefined behaviour, so such a height is
    // stored as 0. The title font's 18 * 1.5 gives 27.
    description.height = std::isfinite(height) && height >= INT_MIN && height <= INT_MAX ? static_cast<int>(height) : 0;
    description.weight = bold ? platform::FontDescription::WeightBold : platform::FontDescription::WeightNormal;
    description.charSet = 1;       // default character set
    description.outPrecision = 7;  // true-type precision
    description.clipPrecision = 0;
    description.quality = 2;       // proof quality
    description.pitchAndFamily = 4;
    description.faceName = GetDialogFont().GetLogFont().faceName;
}

void ApplyDialogFont(vekWnd* window, vekFontHandle& applied)
{
    const vekFontHandle& dialog = GetDialogFont().GetHandle();
    // Equal handles mean this window already took the current dialog font, so the fonts are not
    // set again and nothing is repainted.
    if (window == nullptr || applied == dialog)
        return;
    platform::Window* wnd = window->GetWnd();
    // Leaves `applied` untouched, so a later call tries again once the platform window exists.
    if (wnd == nullptr)
        return;
    for (platform::Window* child : wnd->GetChildren())
        child->SetFont(*dialog);
    wnd->SetFont(*dialog);
    applied = dialog;
    if (wnd->IsVisible()) {
        wnd->Invalidate();
        wnd->Update();
    }
}

void SetFontOnChildren(platform::Window* window, vekFont* font, bool keep)
{
    if (window == nullptr || font == nullptr)
        return;
    // This rewrites the caller's own font object; pass keep as true to use the font as it was set
    // up.
    if (!keep)
        font->CreateIndirect(GetDialogFont().GetLogFont());
    for (platform::Window* child : window->GetChildren()) {
        child->SetFont(font->GetFont());
        child->Invalidate();
    }
    window->SetFont(font->GetFont());
    window->Invalidate();
}

platform::Rect KeepRectOnArea(const platform::Rect& rect, const platform::Rect& area)
{
    int dx = 0;
    int dy = 0;
    // At most one edge per axis is corrected, the right and bottom ones first. With an area from 0
    // to 100, a rectangle from 90 to 120 gets dx = -20 and lies at 70 to 100. One wider than the
    // area that passes its right edge ends flush there, with its left edge still outside.
    if (rect.right > area.right)
        dx = area.right - rect.right;
    else if (rect.left < area.left)
        dx = area.left - rect.left;
    if (rect.bottom > area.bottom)
        dy = area.bottom - rect.bottom;
    else if (rect.top < area.top)
        dy = area.top - rect.top;
    return platform::Rect{rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
}

void KeepOnWorkArea(platform::Window* window)
{
    if (window == nullptr || !window->IsCreated())
        return;
    const platform::Rect rect = window->GetRect();
    const platform::Rect kept = KeepRectOnArea(rect, platform::Desktop::GetWorkArea());
    if (kept != rect)
        window->SetRect(kept);
}

void CenterWindowOn(const platform::Window* reference, platform::Window* window, bool screenCoordinates)
{
    if (reference == nullptr || window == nullptr)
        return;
    const platform::Rect outer = screenCoordinates ? reference->GetScreenRect() : reference->GetClientRect();
    const platform::Rect inner = window->GetRect();
    // With an outer width of 400 and an inner width of 100, x is 150, counted from the reference's
    // client area. In screen coordinates the outer left edge is added, so 1000 makes it 1150.
    int x = (outer.Width() - inner.Width()) / 2;
    int y = (outer.Height() - inner.Height()) / 2;
    if (screenCoordinates) {
        x += outer.left;
        y += outer.top;
    }
    window->SetRect(platform::Rect{x, y, x + inner.Width(), y + inner.Height()});
    window->Show(true);
}

void TranslateMenu(platform::Menu& menu)
{
    for (int position = 0; position < menu.GetCount(); ++position) {
        platform::Menu::Item* item = menu.GetItem(position);
        if (!item->separator && !item->text.empty())
            item->text = ToStd(Translate(item->text.c_str()));
        // Tested apart from the text, so a sub-menu is entered even when its own item has no text.
        // The recursion ends at items without a sub-menu.
        if (item->subMenu)
            TranslateMenu(*item->subMenu);
    }
}

void TranslateChildTexts(platform::Window* window)
{
    if (window == nullptr)
        return;
    // The window's own text and the texts of deeper descendants stay as they are.
    for (platform::Window* child : window->GetChildren()) {
        const std::string text = child->GetText();
        if (!text.empty())
            child->SetText(ToStd(Translate(text.c_str())));
    }
}

vekString GetWindowTextString(const platform::Window* window)
{
    return window != nullptr ? FromStd(window->GetText()) : vekString();
}

void SetWindowTextString(platform::Window* window, const vekString& text)
{
    if (window != nullptr)
        window->SetText(ToStd(text));
}

platform::Size MeasureText(const platform::Window* window, const vekString& text, const vekFont* font)
{
    // A given font wins over the window's; with neither, a default-constructed font does the
    // measuring.
    if (font != nullptr)
        return font->GetFont().MeasureText(ToStd(text));
    if (window != nullptr)
        return window->GetFont().MeasureText(ToStd(text));
    return platform::Font().MeasureText(ToStd(text));
}

platform::Size GetTextExtent(const platform::DeviceContext& dc, const vekString& text)
{
    return dc.GetTextExtent(ToStd(text));
}

void DrawTextAt(platform::DeviceContext& dc, int x, int y, const char* text)
{
    if (text != nullptr)
        dc.DrawText(x, y, text);
}

void MenuTextToPlain(vekString& text)
{
    // Cutting first leaves only the kept part to be replaced: "Save_as|Hint_text" becomes "Save
    // as".
    CutAtBar(text);
    text.Replace("_", " ");
}

void CutAtBar(vekString& text)
{
    const int bar = text.Find("|");
    if (bar >= 0)
        text.Truncate(bar);
}

void DrawBitmap(platform::DeviceContext& dc, const platform::Image& image, int x, int y)
{
    dc.DrawImage(x, y, image, true);
}

void DrawBitmapBlended(platform::DeviceContext& dc, const platform::Image& image, int x, int y)
{
    // A picture without alpha gets the same plain copy as in DrawBitmap; only one with alpha is
    // blended.
    dc.DrawImage(x, y, image, !image.HasAlpha());
}

uint32_t ScaleColour(uint32_t colour, double factor)
{
    return platform::MakeColor(CutChannel(platform::RedOf(colour) * factor), CutChannel(platform::GreenOf(colour) * factor),
                               CutChannel(platform::BlueOf(colour) * factor));
}

uint32_t ScaleFullChannels(uint32_t colour, double factor)
{
    auto scale = [factor](int channel) {
        // The mask keeps the low eight bits, so a factor above 1 wraps round: 0.5 gives 127, but
        // 1.5 gives 382 & 0xFF = 126.
        return channel == 255 ? static_cast<int>(channel * factor) & 0xFF : channel;
    };
    return platform::MakeColor(scale(platform::RedOf(colour)), scale(platform::GreenOf(colour)),
                               scale(platform::BlueOf(colour)));
}

vekString FormatSystemMessage(int code)
{
    char buffer[256];
    // The GNU form of strerror_r answers a pointer that need not point into the buffer, so the
    // text is taken from the return value.
    const char* text = strerror_r(code, buffer, sizeof(buffer));
    return vekString(text);
}

void ShowSystemError(int code)
{
    // errno is read while the argument is worked out, before the calls that format and show the
    // message could change it.
    vekMessageBox box(FormatSystemMessage(code == 0 ? errno : code));
    box.Show(vekMessageBox::MB_OK | vekMessageBox::MB_ICONINFORMATION, vekString());
}

vekString FormatCopyright(const vekString& coHolder)
{
    const char* built = __DATE__;   // "Mmm dd yyyy"
    vekString text("Copyright (c) ");
    // The last four characters of the compile date are its year, so the notice shows the year of
    // the build and not the current one.
    text += built + std::strlen(built) - 4;
    text += "\r\n";
    if (!coHolder.IsEmpty()) {
        text += coHolder;
        text += " + ";
    }
    text += "Orvane metrology software\r\n";
    text += "All rights reserved.";
    return text;
}

vekString GetDateText()
{
    return TimeWords();
}

vekString GetWeekdayText()
{
    return TimeWord(0);
}

vekString GetDayMonthYearText()
{
    // The words are taken out of their order in the time text: "Sun Dec 13 18:12:54 2026" gives
    // "13:Dec:2026".
    vekString text = TimeWord(2);
    text += ":";
    text += TimeWord(1);
    text += ":";
    text += TimeWord(4);
    return text;
}

vekString GetTimeText()
{
    return TimeWord(3);
}

vekFileDialogFilter SetupFileDialogFilter(const vekString& title, const vekString& filter, const vekString& suffix)
{
    vekFileDialogFilter result;
    result.title = Translate(title.GetString());
    result.filter = filter;
    // Register 1 takes the letters after "*." and register 2 all that follows the next bar. With
    // "Text|*.txt|Data|*.dat|" and the suffix "dat", the first match gives "txt" and leaves
    // "Data|*.dat|"; the second gives "dat" with count at 1, so pair 2 is selected.
    vekPattern pair("^[^|]*| *\\*.\\([a-zA-Z]*\\) *|\\(.*\\)");
    vekString rest = filter;
    int count = 0;
    bool known = true;
    while (pair.Match(rest)) {
        const vekString extension = pair.GetRegister(1);
        const vekString after = pair.GetRegister(2);
        if (extension == suffix)   // ignoring case
            break;
        // Nothing is left after a pair that did not fit, so `selected` keeps its 0 and the warning
        // is shown.
        if (after.IsEmpty()) {
            known = false;
            break;
        }
        rest = after;
        ++count;
    }
    if (known) {
        result.selected = count + 1;
    } else {
        vekMessageBox box(vekString("Warning: Unknown suffix for this operation"));
        box.ShowOK();
    }
    return result;
}

vekStringArray& GetBitmapPaths()
{
    // One list for the whole program, handed out by reference so that callers can fill it; its
    // order is the search order for bitmaps and icons.
    static vekStringArray paths;
    return paths;
}

vekStringArray& GetDataFilePaths()
{
    static vekStringArray paths;
    return paths;
}

void RoundToPrecision(double& out, const vekString& text, int precision)
{
    double value = 0.0;
    text.GetAsDouble(value);
    // Rounding goes through the written text, so the result is what reading the shown digits
    // gives: "3.14159" at precision 2 becomes 3.14.
    vekString(value, precision).GetAsDouble(out);
}
