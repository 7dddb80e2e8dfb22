// The window helpers and value fields: fonts replaced and kept, windows kept on the work area,
// colours, menu texts, file-dialog filters, texts answered by value, and lengths, angles and
// integers shown and read in the user's units without changing them.

#include "vekControlsFixture.h"
#include "vekCastError.h"
#include "vekCoordinate.h"
#include "vekEdit.h"
#include "vekOemInfo.h"
#include "vekStringArray.h"
#include "vekUTest.h"
#include "vekUnits.h"
#include "vekValueFields.h"
#include "vekWndUtils.h"

#include "plDesktop.h"
#include "plImage.h"
#include "plMenu.h"
#include "plThread.h"

#include <cmath>
#include <cstdlib>
#include <deque>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace platform;

namespace {

// Angles in the tests are written in degrees, while FormatAngle takes and GetAngleField yields
// radians: multiply by this going in, divide by it coming out.
const double kRadiansPerDegree = 3.14159265358979323846 / 180.0;

} // namespace

// Run opens one dialog and then calls the test methods in a fixed order; that dialog is the parent
// of the child controls they create. A failed check does not stop the run, since the methods
// mostly ignore what Assert answers, and HasPassed gives the overall result. The settings in
// vekUnits belong to the whole program, so what one method sets is still in force in the next; a
// method that depends on a unit, a display mode or a number of decimals has to set it first.
class vekWndUtilsTest : public vekUTest
{
public:
    bool Run() override
    {
        // The later tests create their controls in this dialog and ask it for its client area, so
        // nothing else runs without it.
        if (!Assert(1, m_dialog.Open(), "the dialog was not created"))
            return false;
        TestFonts();
        TestPlacement();
        TestColours();
        TestTexts();
        TestFileFilter();
        TestTextsByValue();
        TestAngles();
        TestFields();
        TestIcon();
        return HasPassed();
    }

private:
    vekTestDialog m_dialog;

    // The handle serves as the identity of a font: the same handle means that no new font was
    // made, a different one that the old font was replaced.
    void TestFonts()
    {
        vekFont font;
        Assert(10, font.IsDefault(), "a new font does not count as its default font");
        const FontDescription current = font.GetLogFont();
        const vekFontHandle before = font.GetHandle();
        Assert(11, !font.CreateIndirect(current) && font.GetHandle() == before,
               "CreateIndirect with the current description made a new font");
        FontDescription bigger = current;
        // The sign belongs to the description and has to survive there, while GetHeight answers
        // the plain size: -30 is kept, 30 is answered.
        bigger.height = -30;
        Assert(12, font.CreateIndirect(bigger) && !font.IsDefault() && font.GetHandle() != before,
               "CreateIndirect with a new description did not make a new font");
        Assert(13, font.GetLogFont().height == -30 && font.GetHeight(nullptr) == 30,
               "the new description was not kept");
        FontDescription caseChanged = bigger;
        // toupper is undefined for negative values, and char may be signed, so each character
        // passes through unsigned char first.
        for (char& c : caseChanged.faceName)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // A face name without lower-case letters comes out of the loop unchanged; the first
        // condition lets that case pass, because there is then no difference for Equals to find.
        Assert(14, caseChanged.faceName == bigger.faceName || !font.Equals(caseChanged),
               "the face name is compared ignoring case");

        FontDescription title;
        // The fraction is cut off, not rounded: 27.9 has to give 27, not 28.
        BuildLogFont(title, 27.9, true);
        Assert(15, title.height == 27 && title.weight == FontDescription::WeightBold && title.pitchAndFamily == 4
                       && title.faceName == GetDialogFont().GetLogFont().faceName,
               "BuildLogFont did not make the title description");
        int reports = 0;
        // The handler below captures nothing, so it reaches the counter through this static
        // pointer. The counter itself is a local variable, which is why the previous handler must
        // be back in place before the method ends.
        static int* s_reports = nullptr;
        s_reports = &reports;
        vekCastErrorHandler previous = SetCastErrorHandler([](const char*, int, const char*) {
            ++*s_reports;
            return 0;
        });
        // 1e12 is far above the largest 32-bit int, about 2.1e9, so converting the height has to
        // call the handler, and exactly once.
        BuildLogFont(title, 1e12, false);
        SetCastErrorHandler(previous);
        Assert(16, reports == 1, "a height beyond the int range was not reported");

        EditControl edit;
        edit.Create(StyleChild | StyleVisible, Rect{10, 10, 100, 30}, &m_dialog, 1);
        vekFontHandle applied;
        // ApplyDialogFont takes a vekWnd, so this small wrapper hands it the test dialog through
        // GetWnd. The pointer has no initial value and must be set before the call.
        struct Mixed : vekWnd
        {
            Window* window;
            Window* GetWnd() override { return window; }
        } mixed;
        mixed.window = &m_dialog;
        ApplyDialogFont(&mixed, applied);
        // The font is looked up on the edit control, not on the dialog, to show that the call
        // reaches the children of the window it is given.
        Assert(17, applied == GetDialogFont().GetHandle()
                       && edit.GetFont().GetDescription().faceName == GetDialogFont().GetLogFont().faceName,
               "ApplyDialogFont did not set the dialog font on the children");
    }

    void TestPlacement()
    {
        const Rect area{0, 0, 800, 600};
        struct Row
        {
            Rect rect;
            Rect expected;
            const char* what;
        };
        // A rectangle is moved, not resized: 500 to 830 is 30 too far right and becomes 470 to
        // 800, still 330 wide. One that is larger than the area ends flush with the right and
        // bottom edges and sticks out at the left and top: -50 to 1000 is 1050 wide and becomes
        // -250 to 800.
        const Row rows[] = {
            {{500, 100, 830, 200}, {470, 100, 800, 200}, "30 pixels beyond the right edge"},
            {{-20, 100, 80, 200}, {0, 100, 100, 200}, "left of the area"},
            {{100, 550, 200, 650}, {100, 500, 200, 600}, "below the area"},
            {{100, -5, 200, 50}, {100, 0, 200, 55}, "above the area"},
            {{-50, -50, 1000, 700}, {-250, -150, 800, 600}, "larger than the area"},
            {{10, 10, 20, 20}, {10, 10, 20, 20}, "inside the area"},
        };
        for (const Row& row : rows) {
            const Rect kept = KeepRectOnArea(row.rect, area);
            vekString message;
            message.Format("%s: (%d,%d,%d,%d)", row.what, kept.left, kept.top, kept.right, kept.bottom);
            Assert(20, kept == row.expected, message);
        }
        Window popup;
        const Rect work = Desktop::GetWorkArea();
        // The popup is 100 wide and starts 70 before the right edge of the work area, so 30 pixels
        // lie beyond it. The position is derived from the real work area and so holds for any
        // screen size.
        popup.Create("Plain", "popup", StylePopup, Rect{work.right - 70, work.top + 10, work.right + 30, work.top + 60}, nullptr);
        KeepOnWorkArea(&popup);
        Assert(21, popup.GetRect().right == work.right && popup.GetRect().Width() == 100,
               "a window beyond the work area was not moved back onto it");
        Window child;
        // Created without StyleVisible, so that the IsVisible check below proves that
        // CenterWindowOn showed it.
        child.Create("Plain", "child", StyleChild, Rect{0, 0, 100, 50}, &m_dialog);
        CenterWindowOn(&m_dialog, &child, false);
        const Rect client = m_dialog.GetClientRect();
        Assert(22, child.GetRect().left == (client.Width() - 100) / 2 && child.GetRect().top == (client.Height() - 50) / 2
                       && child.IsVisible(),
               "CenterWindowOn did not centre and show the window");
    }

    void TestColours()
    {
        // Each channel is limited to 255: 200 * 1.5 would be 300 and becomes 255, while 100
        // becomes 150.
        Assert(30, ScaleColour(MakeColor(200, 100, 0), 1.5) == MakeColor(255, 150, 0), "ScaleColour(200,100,0; 1.5)");
        // Negative products stop at 0 instead of wrapping round to a bright channel.
        Assert(31, ScaleColour(MakeColor(10, 20, 30), -1.0) == MakeColor(0, 0, 0), "ScaleColour with a negative factor");
        // Just the channel standing at 255 is scaled, and its fraction is cut off: 127.5 becomes
        // 127. The 100 stays although the factor is 0.5.
        Assert(32, ScaleFullChannels(MakeColor(255, 100, 0), 0.5) == MakeColor(127, 100, 0), "ScaleFullChannels(255,100,0; 0.5)");
    }

    void TestTexts()
    {
        struct Row
        {
            const char* text;
            const char* plain;
            const char* cut;
        };
        // Both functions drop the bar and what follows it, but MenuTextToPlain also turns
        // underscores into spaces, whereas CutAtBar keeps them. A bar at the very start leaves an
        // empty text.
        const Row rows[] = {
            {"Save_As|Saves under a new name", "Save As", "Save_As"},
            {"No_bar_here", "No bar here", "No_bar_here"},
            {"|leading", "", ""},
            {"", "", ""},
        };
        for (const Row& row : rows) {
            vekString plain(row.text);
            MenuTextToPlain(plain);
            vekString cut(row.text);
            CutAtBar(cut);
            vekString message;
            message.Format("\"%s\": plain \"%s\", cut \"%s\"", row.text, plain.GetString(), cut.GetString());
            // CompareWithCase answers true for equal texts, unlike strcmp, which answers 0.
            Assert(40, plain.CompareWithCase(row.plain) && cut.CompareWithCase(row.cut), message);
        }
        Menu menu;
        menu.AppendItem("Open", 1);
        menu.AppendSeparator();
        // The inner item goes into the sub-menu that AppendSubMenu returns, so the outer menu has
        // three entries: item, separator and sub-menu. TranslateMenu must descend into the last
        // one without disturbing the positions.
        menu.AppendSubMenu("More", nullptr).AppendItem("Inner", 2);
        TranslateMenu(menu);
        Assert(41, menu.GetCount() == 3 && menu.GetItem(0)->text == "Open" && menu.GetItem(1)->separator
                       && menu.GetSubMenu(2) && menu.GetSubMenu(2)->GetItem(0)->text == "Inner" && menu.GetItem(0)->id == 1,
               "TranslateMenu changed positions, ids or sub-menus");
        // Two different codes are compared so that one fallback text used for every error would
        // fail.
        Assert(42, !FormatSystemMessage(2).IsEmpty() && FormatSystemMessage(2) != FormatSystemMessage(13),
               "the system's error texts are missing");
        const vekString copyright = FormatCopyright(vekString("Partner Ltd"));
        // Find answers a position, negative when there is no match. Above 0 means that the
        // co-holder stands after some other text, and without a co-holder the joining " + " must
        // be gone too.
        Assert(43, copyright.Find("Partner Ltd + ") > 0 && FormatCopyright(vekString()).Find(" + ") < 0,
               "the co-holder is not in the copyright notice, or is there without one");
    }

    void TestFileFilter()
    {
        struct Row
        {
            const char* suffix;
            int selected;
        };
        // The filter text holds pairs of description and pattern, and the selection counts these
        // pairs from 1. "DAT" matches "*.dat" regardless of case and gives 2; a suffix found in no
        // pattern gives 0.
        const Row rows[] = {{"DAT", 2}, {"txt", 1}, {"xml", 0}};
        for (const Row& row : rows) {
            const vekFileDialogFilter filter = SetupFileDialogFilter(
                vekString("Open data"), vekString("Text files|*.txt|Data files|*.dat|"), vekString(row.suffix));
            vekString message;
            message.Format("suffix %s: filter %d selected, expected %d", row.suffix, filter.selected, row.selected);
            Assert(50, filter.selected == row.selected, message);
            Assert(51, filter.title.CompareWithCase("Open data"), "the title was not kept");
        }
    }

    void TestTextsByValue()
    {
        // Each call answers its own text: a first answer stays as it was after later calls, on
        // this thread and on others at the same time.
        const vekString first = GetTimeText();
        const vekString kept = first;
        // A deque leaves its existing elements where they are when it grows at the end, so a
        // thread that is already running is never moved.
        std::deque<platform::Thread> threads;
        // One counter for each thread, all allocated before the first start: no two threads write
        // the same element, and the vector does not reallocate under them.
        std::vector<int> good(4, 0);
        // Text objects on other threads: the starter tells the text type they run.
        for (int t = 0; t < 4; ++t) {
            // The index is captured by value because the loop goes on changing it; the counters
            // are captured by reference and outlive the threads thanks to the Wait loop below.
            threads.emplace_back().Start(
                [&good, t]
                {
                    for (int i = 0; i < 200; ++i)
                    {
                        const vekString text = GetDayMonthYearText();
                        // The conditional applies to the whole && expression, so a text adds 1 if
                        // it passes both checks and 0 otherwise. A thread without a broken text
                        // ends at 200.
                        good[t] += text.Length() >= 10 && text.Find(":") > 0 ? 1 : 0;
                    }
                });
        }
        // The counters may be read only after every thread has finished.
        for (platform::Thread& thread : threads)
            thread.Wait();
        Assert(60, first.CompareWithCase(kept.GetString()) && first.Length() == 8, "a time text changed after later calls");
        Assert(61, good[0] == 200 && good[1] == 200 && good[2] == 200 && good[3] == 200,
               "date texts made on several threads at once were broken");
        Assert(62, GetWeekdayText().Length() == 3 && GetDateText().Length() >= 24, "the date words are wrong");
    }

    void TestAngles()
    {
        vekUnits::SetUnit(4);
        struct Row
        {
            double degrees;
            int width;
            // The literals are split after \xB0 because a hex escape takes in all hex digits that
            // follow; without the split, the 30 would become part of it.
            const char* expected;
        };
        // The first row keeps the minus sign although the whole degrees are 0. In the second,
        // 10.99999 degrees is 10 degrees, 59 minutes and 59.964 seconds; the seconds round to 60
        // and must carry through the minutes to give 11 degrees. In the third, the width counts
        // characters, not bytes: the text has 8 characters, with the two-byte degree sign as one,
        // and gets two spaces to reach 10.
        const Row rows[] = {
            {-0.5, 0, "-0\xC2\xB0" "30'0\""},
            {10.99999, 0, "11\xC2\xB0" "0'0\""},
            {12.5, 10, "  12\xC2\xB0" "30'0\""},
        };
        for (const Row& row : rows) {
            const vekString text = FormatAngle(row.degrees * kRadiansPerDegree, row.width);
            vekString message;
            message.Format("%g degrees in degrees-minutes-seconds: \"%s\", expected \"%s\"", row.degrees, text.GetString(),
                           row.expected);
            Assert(70, text.CompareWithCase(row.expected), message);
        }
        vekUnits::SetUnit(3);
        vekUnits::SetAngleDecimals(4);
        Assert(71, FormatAngle(90 * kRadiansPerDegree, 10).CompareWithCase("   90.0000"), "a right angle in degrees");

        vekUnits::SetDisplayMode(1);
        vekUnits::SetLengthUnit(1);
        vekUnits::SetLengthDecimals(3);
        // In the cylindrical display the radius comes from x and y, sqrt(9 + 16) = 5, and the
        // height is z unchanged.
        const vekCoordinate point(3.0, 4.0, 7.0);
        const vekString cylindrical = FormatCoordinate(point);
        Assert(72, cylindrical.Find("< Z  >     7.000") > 0 && cylindrical.Find("< R  >     5.000") >= 0,
               "the cylindrical display does not show radius 5 and height 7");
        // The display mode would otherwise stay cylindrical for whatever runs next.
        vekUnits::SetDisplayMode(0);
    }

    void TestIcon()
    {
        // The edition's icon found as "<icon name>.png" in a bitmap folder.
        const char* tmp = std::getenv("TMPDIR");
        // An empty TMPDIR counts as unset. mkdtemp overwrites the six X characters in place, so it
        // needs the string's own writable buffer, and the path used afterwards is the real one.
        std::string folder = std::string(tmp && *tmp ? tmp : "/tmp") + "/vekWndUtilsTest.XXXXXX";
        if (!Assert(100, mkdtemp(folder.data()) != nullptr, "no scratch folder"))
            return;
        const vekString name = vekOemInfo().GetIconName();
        const std::string path = folder + "/" + name.GetString() + ".png";
        // The picture must exist and its folder must be in the search list before GetProgramIcon
        // is called. Its size and plain colour let the check recognise it.
        Image(16, 16, MakeColor(0, 128, 0)).Save(path);
        GetBitmapPaths().Add(vekString(folder.c_str()));
        const Image& icon = GetProgramIcon();
        Assert(101, icon.GetWidth() == 16 && icon.GetPixel(3, 3) == MakeColor(0, 128, 0),
               "the program icon was not loaded from the bitmap folder");
        SetWindowIcon(&m_dialog);
        // rmdir removes empty folders only, so the file goes first.
        std::remove(path.c_str());
        rmdir(folder.c_str());
    }

    void TestFields()
    {
        EditControl field;
        field.Create(StyleChild | StyleVisible, Rect{10, 40, 100, 60}, &m_dialog, 2);

        // Degrees-minutes-seconds typed with unit 4 keep the unit; a plain number never changes it.
        vekUnits::SetUnit(4);
        field.SetText("12\xC2\xB0" "30'");
        double radians = 0.0;
        // GetAngleField works in both directions: it reads the text into radians and then rewrites
        // the field in the current unit, which is why the checks below look at the field text as
        // well.
        GetAngleField(&field, radians);
        Assert(80, std::fabs(radians / kRadiansPerDegree - 12.5) < 1e-9 && vekUnits::GetAngleUnit() == 4,
               "12 degrees 30 minutes was not read as 12.5 degrees, or the unit changed");
        Assert(81, field.GetText() == "12\xC2\xB0" "30'0\"", "the field was not rewritten in degrees-minutes-seconds");
        field.SetText("12.5");
        GetAngleField(&field, radians);
        Assert(82, std::fabs(radians / kRadiansPerDegree - 12.5) < 1e-9, "a plain 12.5 was not read as 12.5 degrees");
        Assert(83, vekUnits::GetAngleUnit() == 4, "typing a number with a point changed the program's angle unit");
        Assert(84, field.GetText() == "12\xC2\xB0" "30'0\"", "a plain number was not shown in the current unit");
        // Under unit 5 the same kind of plain number means radians, and it is rewritten with the
        // three decimals set here.
        vekUnits::SetUnit(5);
        vekUnits::SetAngleDecimals(3);
        field.SetText("1.5");
        GetAngleField(&field, radians);
        Assert(85, std::fabs(radians - 1.5) < 1e-9 && vekUnits::GetAngleUnit() == 5 && field.GetText() == "1.500",
               "a number in radians was not read as radians in the radians unit");
        // The variable still holds 1.5 from the step before, so reading 0 proves that a blank
        // field writes the value.
        field.SetText("  ");
        GetAngleField(&field, radians);
        Assert(86, radians == 0.0, "a blank angle field does not read 0");
        // The seconds exceed the 32-bit int range. The check asks for a finite result that keeps
        // the minus sign, not for a particular angle.
        field.SetText("-1\xC2\xB0" "0'99999999999\"");
        GetAngleField(&field, radians);
        Assert(87, std::isfinite(radians) && radians < 0.0, "an oversized seconds value was not read safely");

        struct IntRow
        {
            const char* text;
            int min;
            int max;
            const char* written;
            int value;
        };
        // Text without a number counts as 0 and is then brought into the range: "abc" in 5 to 10
        // gives 5, while an empty text in -3 to 3 stays 0 and does not fall to the minimum.
        const IntRow ints[] = {{"abc", 5, 10, "5", 5}, {"12", 5, 10, "10", 10}, {"7", 5, 10, "7", 7}, {"", -3, 3, "0", 0}};
        for (const IntRow& row : ints) {
            field.SetText(row.text);
            // -99 lies outside all the ranges, so a value that was never written is noticed.
            int value = -99;
            SetClampedIntField(&field, value, row.min, row.max);
            vekString message;
            message.Format("\"%s\" in [%d, %d]: wrote \"%s\", value %d", row.text, row.min, row.max, field.GetText().c_str(), value);
            Assert(88, field.GetText() == row.written && value == row.value, message);
        }
        int value = 0;
        field.SetText("");
        // GetIntField reports an empty field by answering false, whereas SetClampedIntField above
        // fills it in.
        Assert(89, !GetIntField(&field, value), "an empty integer field was read");

        vekUnits::SetLengthUnit(2);
        vekUnits::SetLengthDecimals(3);
        // Lengths are held in millimetres and converted for display alone: 25.4 mm is shown as
        // 1.000 inch and has to be read back as 25.4.
        SetLengthField(&field, 25.4, true);
        Assert(90, field.GetText() == "1.000", "25.4 mm in inches with 3 decimals is not 1.000");
        double mm = 0.0;
        Assert(91, GetLengthField(&field, mm) && std::fabs(mm - 25.4) < 1e-9, "1.000 inch was not read as 25.4 mm");
        field.SetText("");
        Assert(92, !GetLengthField(&field, mm), "an empty length field was read");
        field.SetText("9");
        // The limits are in millimetres although the field shows inches: 9 inches is 228.6 mm, is
        // cut to 50.8 mm and is written back as 2.000.
        SetClampedLengthField(&field, mm, 0.0, 50.8);
        Assert(93, std::fabs(mm - 50.8) < 1e-9 && field.GetText() == "2.000", "a length beyond the maximum was not clamped");
        vekUnits::SetLengthUnit(1);

        // 0 is the answer for "not found".
        Assert(94, FindStringResourceId(1, 100, vekString()) == 0, "an empty text found a string resource");
        RegisterStringResource(42, vekString("Probe"));
        RegisterStringResource(43, vekString("Stylus"));
        // The second search stops at 42, so the matching text under 43 is out of range, and number
        // 42 is in range but holds another text; the answer must be 0.
        Assert(95, FindStringResourceId(1, 100, vekString("stylus")) == 43 && FindStringResourceId(1, 42, vekString("Stylus")) == 0,
               "FindStringResourceId does not find by text ignoring case within the range");
    }
};

VEK_REGISTER_UTEST(vekWndUtilsTest);
