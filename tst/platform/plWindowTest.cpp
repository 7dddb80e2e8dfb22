// The window model: properties, parents and children, focus, a modal dialog ended from a
// timer, drawing checked pixel by pixel in a saved PNG, and the offscreen message box.

#include "vekUTest.h"

#include "plButton.h"
#include "plDeviceContext.h"
#include "plEditControl.h"
#include "plFileSystem.h"
#include "plImage.h"
#include "plMessageBox.h"
#include "plMessageLoop.h"
#include "plWindow.h"

#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <string>
#include <unistd.h>

using namespace platform;

namespace {

// Drives the window classes without a display and judges them by what they leave behind:
// properties, pixels read back from saved pictures, and text written to standard error. Run must
// initialise the message loop before any window is made. The helper windows note in public fields
// what their protected handlers saw, and the checks read those fields once a pump, a modal run or
// SaveImage has let the handlers run. Files go to scratch paths and are removed by the check that
// wrote them.
const uint32_t kWhite = MakeColor(255, 255, 255);
const uint32_t kRed = MakeColor(255, 0, 0);
const uint32_t kBlue = MakeColor(0, 0, 255);
const uint32_t kBlack = MakeColor(0, 0, 0);

// A window that draws a framed rectangle and a line of text on white.
class PictureWindow : public Window
{
public:
    // Right and bottom are exclusive, so the box covers columns 20 to 69 and rows 10 to 39.
    Rect box{20, 10, 70, 40};
    // Top left corner of the text's cell. It starts ten rows below the box, so the two areas never
    // share a pixel.
    Point textAt{10, 50};
    // Set by OnPaint, so it means nothing until the window has painted once.
    Size textSize;
    int paints = 0;

protected:
    // White goes down first over the whole client area, which lets CheckPicture count any other
    // colour outside the box and the text as stray. The text is measured while the font it was
    // drawn with is still selected, so textSize matches what is on the picture.
    void OnPaint(DeviceContext& dc) override
    {
        ++paints;
        dc.FillRect(GetClientRect(), kWhite);
        dc.SetPen(kRed, 2);
        dc.SetBrush(kBlue);
        dc.DrawRect(box);
        dc.SetFont("DejaVu Sans", 16);
        dc.SetTextColor(kBlack);
        dc.DrawText(textAt.x, textAt.y, "Orvane");
        textSize = dc.GetTextExtent("Orvane");
    }
};

// A dialog whose timer acts on it.
class TimedDialog : public Window
{
public:
    // Called from inside the timer handler, so it may end the modal run or destroy the window
    // while that handler is still running.
    std::function<void(TimedDialog&)> action;
    bool modalSeen = false;
    int destroyed = 0;

protected:
    void OnTimer(int) override
    {
        // Must be read before the action, which may end the modal state or destroy the window.
        modalSeen = IsModal();
        if (action)
            action(*this);
    }
    void OnDestroy() override { ++destroyed; }
};

// Counts only focus gains; a loss leaves the number as it was, so a window focused once stays at 1
// after the focus has moved on.
class FocusWindow : public Window
{
public:
    int gained = 0;

protected:
    void OnFocus(bool got) override { gained += got ? 1 : 0; }
};

// The limit is half of 3 * 256, an average of 128 per channel: grey 127 adds up to 381 and is
// dark, grey 128 gives 384 and is not. Smoothed edges of letters thus count only when they are
// nearer to black.
bool IsDark(uint32_t color)
{
    return RedOf(color) + GreenOf(color) + BlueOf(color) < 384;
}

} // namespace

class plWindowTest : public vekUTest
{
public:
    bool Run() override
    {
        MessageLoop::Initialise();
        Assert(1, MessageLoop::IsOffscreen(), "tests must run on the offscreen platform");
        CheckProperties();
        CheckEditShowsStart();
        CheckChildren();
        CheckFocus();
        CheckModal();
        CheckDrawing();
        CheckPicture();
        CheckMessageBox();
        CheckButtonKinds();
        return HasPassed();
    }

private:
    // A text the program puts into a narrow field shows from its beginning, not its end.
    void CheckEditShowsStart()
    {
        Window parent;
        parent.Create("Parent", "", StyleOverlapped, Rect{0, 0, 300, 100});
        EditControl field;
        // The field is 75 pixels wide, far too narrow for the text below, so it has to choose
        // which part to show.
        field.Create(StyleChild | StyleVisible | EditControl::EditReadOnly, Rect{5, 5, 80, 25}, &parent, 1);
        field.SetText("llvmpipe (LLVM 15.0.6, 256 bits) on a long graphics card name");
        // -1 is no valid position, so GetSelection has to write both values for the assertion to
        // pass.
        int start = -1;
        int end = -1;
        field.GetSelection(start, end);
        // The selection stands in for the scroll position: an empty one at 0 means the caret is at
        // the front, while a caret left at the end would pull the view there.
        Assert(90, start == 0 && end == 0,
               ("a text set into a narrow field shows from character " + std::to_string(start) + ", not from its beginning").c_str());
    }

    // Takes one window through its whole life, and each step builds on the state the previous one
    // left, so the order of the calls matters.
    void CheckProperties()
    {
        Window w;
        Assert(10, !w.IsCreated() && w.GetRect().IsEmpty() && !w.IsVisible(), "a window that is not created has properties");
        Assert(11, w.Create("OrvaneFrame", "Orvane", StyleOverlapped, Rect{10, 20, 310, 220}, nullptr, 59648),
               "a top-level window could not be created");
        // The refused call carries the text "again"; the next assertion still expects "Orvane",
        // which shows that nothing of it was taken over.
        Assert(12, !w.Create("OrvaneFrame", "again", 0, Rect{}), "a created window was created again");
        Assert(13, w.GetClassName() == "OrvaneFrame" && w.GetId() == 59648 && w.GetText() == "Orvane",
               "class name, id or text were not kept");
        // The client area starts at 0, 0 and is as large as the whole rectangle: 310 - 10 = 300
        // and 220 - 20 = 200, with nothing taken off for a frame.
        Assert(14, w.GetRect() == (Rect{10, 20, 310, 220}) && w.GetClientRect() == (Rect{0, 0, 300, 200}),
               "the rectangle was not applied");
        Assert(15, w.IsTopLevel() && !w.IsVisible() && (w.GetStyle() & StyleVisible) == 0,
               "a window created without StyleVisible is visible");
        // Visibility is kept in two places, the state and the style bit, and both must follow
        // Show; Enable is checked in the same way below.
        w.Show(true);
        Assert(16, w.IsVisible() && (w.GetStyle() & StyleVisible) != 0, "Show did not make the window visible");
        w.SetText("Orvane - IPP");
        w.SetRect(Rect{0, 0, 200, 100});
        Assert(17, w.GetText() == "Orvane - IPP" && w.GetRect().Width() == 200, "text or rectangle did not change");
        w.Enable(false);
        Assert(18, !w.IsEnabled() && (w.GetStyle() & StyleDisabled) != 0, "Enable(false) left the window enabled");
        // The new style replaces the old one. StyleDisabled is not in it, so the window disabled
        // just above must become enabled again.
        w.SetStyle(StyleCaption | StyleVisible);
        Assert(19, w.IsEnabled() && w.IsVisible() && (w.GetStyle() & StyleCaption) == StyleCaption,
               "SetStyle did not apply the visible and enabled state or lost other bits");
        // The text outlives the window: it belongs to the object and can still be read after
        // Destroy.
        w.Destroy();
        Assert(20, !w.IsCreated() && w.GetText() == "Orvane - IPP", "Destroy left the window or lost its text");
    }

    // A group box keeps its title as its text; plain radio buttons of one parent keep their
    // own states, automatic ones clear each other.
    void CheckButtonKinds()
    {
        // Declared before the buttons, so it is destroyed after them, as C++ destroys locals in
        // reverse order.
        Window dialog;
        dialog.Create(DialogClassName, "Buttons", StylePopup | StyleVisible, Rect{0, 0, 300, 200}, nullptr);
        Button group;
        Assert(120, group.Create(StyleChild | StyleVisible | Button::ButtonGroupBox, Rect{5, 5, 295, 195}, &dialog, 10, "Run"),
               "a group box could not be made");
        Assert(121, group.GetText() == "Run", ("the group box's title reads \"" + group.GetText() + "\"").c_str());
        group.SetText("Jog");
        Assert(122, group.GetText() == "Jog", "the group box's title did not change");
        Button plain[2];
        Button automatic[2];
        for (int i = 0; i < 2; ++i) {
            // Each pair forms a column of its own: the second button sits 20 pixels below the
            // first, at 40 to 58 instead of 20 to 38. All four share one parent, so the button
            // kind alone decides whether they clear each other.
            plain[i].Create(StyleChild | StyleVisible | Button::ButtonRadio, Rect{10, 20 + 20 * i, 100, 38 + 20 * i}, &dialog, 20 + i, "P");
            automatic[i].Create(StyleChild | StyleVisible | Button::ButtonAutoRadio, Rect{110, 20 + 20 * i, 200, 38 + 20 * i},
                                &dialog, 30 + i, "A");
        }
        plain[0].SetChecked(true);
        plain[1].SetChecked(true);
        Assert(123, plain[0].IsChecked() && plain[1].IsChecked(), "checking a plain radio button cleared another");
        automatic[0].SetChecked(true);
        // The last one checked wins, and the first must be cleared without a call of its own.
        automatic[1].SetChecked(true);
        Assert(124, !automatic[0].IsChecked() && automatic[1].IsChecked(), "automatic radio buttons did not clear each other");
    }

    void CheckChildren()
    {
        Window parent;
        Window orphan;
        // parent is only declared here and created on the next line, so the refusal comes from its
        // missing window and not from a null pointer.
        Assert(30, !orphan.Create("STATIC", "", StyleChild, Rect{}, &parent, 1), "a child of a window that is not created was made");
        parent.Create("Panel", "", StyleVisible, Rect{0, 0, 200, 100});
        Window a;
        Window b;
        Window popup;
        Assert(31, a.Create("Plain", "a", StyleChild | StyleVisible, Rect{5, 5, 55, 25}, &parent, 1001)
                       && b.Create("Plain", "b", StyleChild | StyleVisible, Rect{60, 5, 110, 25}, &parent, 1002),
               "child windows could not be created");
        // A pop-up is placed on its own like any top-level window and yet belongs to its parent:
        // it is in the list of children below and goes when the parent is destroyed.
        Assert(32, popup.Create("Popup", "p", StylePopup, Rect{0, 0, 50, 50}, &parent, 1003) && popup.IsTopLevel(),
               "a pop-up with a parent is not top-level");
        // Three entries are a, b and popup in the order of their creation; the refused orphan must
        // have left no entry.
        Assert(33, a.GetParent() == &parent && parent.GetChildren().size() == 3 && parent.GetChildren()[0] == &a,
               "the parent does not list its children in order");
        Assert(34, parent.FindChild(1002) == &b && parent.FindChild(7) == nullptr, "FindChild did not find by id");
        Assert(35, a.GetRect() == (Rect{5, 5, 55, 25}) && !a.IsTopLevel(), "a child's rectangle is not in its parent");
        // IsVisible takes the parents into account, while the style bit tells only the child's own
        // wish. Hiding the parent changes the first and leaves the second alone.
        parent.Show(false);
        Assert(36, !a.IsVisible() && (a.GetStyle() & StyleVisible) != 0, "a child of a hidden parent counts as visible");
        b.Destroy();
        // Destroying b must break the link on both sides: two children remain in the list, and b
        // no longer names a parent.
        Assert(37, parent.GetChildren().size() == 2 && parent.FindChild(1002) == nullptr && b.GetParent() == nullptr,
               "a destroyed child is still listed");
        parent.Destroy();
        Assert(38, !a.IsCreated() && !popup.IsCreated(), "destroying the parent left children created");
        // The object can be used again after its window went with the parent. Without StyleChild
        // and without a parent it is now top-level.
        Assert(39, a.Create("Plain", "a", 0, Rect{0, 0, 10, 10}) && a.IsTopLevel(), "a window could not be created again");
    }

    void CheckFocus()
    {
        Window top;
        top.Create("Panel", "", StyleVisible, Rect{0, 0, 200, 100});
        FocusWindow first;
        FocusWindow second;
        first.Create("Plain", "", StyleChild | StyleVisible, Rect{0, 0, 50, 20}, &top, 1);
        second.Create("Plain", "", StyleChild | StyleVisible, Rect{60, 0, 110, 20}, &top, 2);
        MessageLoop::PumpFor(30);   // the new top-level window becomes active
        // HasFocus must be right at once, before any events are handled.
        Assert(40, first.SetFocus() && first.HasFocus() && !second.HasFocus(), "the first child did not take the focus");
        // Lets pending events run before the count is read, as the assertion on gained expects
        // OnFocus to have been called by then.
        MessageLoop::PumpPending();
        Assert(41, Window::GetFocus() == &first && first.gained == 1, "the focused window was not told or not found");
        Assert(42, second.SetFocus() && second.HasFocus() && !first.HasFocus(), "the focus did not move to the second child");
        MessageLoop::PumpPending();
        Assert(43, Window::GetFocus() == &second && second.gained == 1, "the focus move was not told");
        // Disabling the window that has the focus must take the focus away, and asking for it
        // again must be refused.
        second.Enable(false);
        Assert(44, !second.HasFocus() && !second.SetFocus(), "a disabled window kept or took the focus");
    }

    void CheckModal()
    {
        TimedDialog dialog;
        Assert(50, dialog.Create(DialogClassName, "Question", StylePopup | StyleCaption, Rect{50, 50, 250, 150}),
               "a dialog could not be created");
        // Both the action and the timer must be in place before RunModal, which does not return
        // until something ends the loop from within.
        dialog.action = [](TimedDialog& d) { d.EndModal(6); };
        dialog.SetTimer(1, 30);
        int result = dialog.RunModal();
        // EndModal leaves the window created, so its timer would go on firing the action without
        // this.
        dialog.KillTimer(1);
        Assert(51, result == 6 && dialog.modalSeen, "a modal dialog ended from a timer did not answer its result");
        // Ending the modal run only hides the dialog; that it is still created is what makes the
        // second run below possible.
        Assert(52, !dialog.IsModal() && !dialog.IsVisible() && dialog.IsCreated(), "after its modal loop the dialog is still shown");

        // Run again: a dialog can be shown modal more than once.
        dialog.SetTimer(1, 30);
        dialog.action = [](TimedDialog& d) { d.EndModal(2); };
        Assert(53, dialog.RunModal() == 2, "a second modal run did not answer its result");
        dialog.KillTimer(1);

        // Destroyed from its own timer: the loop ends with -1.
        dialog.action = [](TimedDialog& d) { d.Destroy(); };
        dialog.SetTimer(1, 30);
        // The count of 1 also shows that the two earlier runs, which ended through EndModal, did
        // not destroy the window.
        Assert(54, dialog.RunModal() == -1 && dialog.destroyed == 1, "destroying a modal dialog did not end its loop");

        // Quit ends the modal loop too.
        TimedDialog quitter;
        quitter.Create(DialogClassName, "", StylePopup, Rect{0, 0, 100, 100});
        quitter.action = [](TimedDialog& d) {
            // Stopped first so that the timer cannot fire again and call Quit a second time.
            d.KillTimer(1);
            MessageLoop::Quit(4);
        };
        quitter.SetTimer(1, 30);
        int modal = 0;
        Window starter;
        starter.Create("Plain", "", 0, Rect{0, 0, 10, 10});
        // Turns a message into a function call. This is how RunModal gets started from inside the
        // outer Run, which the nested case needs.
        class Starter : public Window
        {
        public:
            std::function<void()> run;

        protected:
            intptr_t OnMessage(uint32_t, uintptr_t, intptr_t) override
            {
                run();
                return 0;
            }
        } kick;
        kick.Create("Plain", "", 0, Rect{0, 0, 10, 10});
        kick.run = [&modal, &quitter] { modal = quitter.RunModal(); };
        // Posted and not called directly: the message waits in the queue until Run below takes it,
        // so the modal loop starts within the outer one.
        kick.PostMessage(MessageUser);
        int code = MessageLoop::Run();
        // One Quit ends both loops: the inner one answers -1 as it got no result, and the outer
        // one returns the code 4. modal starts as 0, so a modal run that never happened would fail
        // too.
        Assert(55, code == 4 && modal == -1, "Quit during a modal loop did not end it and the outer loop");

        Window child;
        child.Create("Plain", "", StyleChild, Rect{0, 0, 10, 10}, &starter, 3);
        // A window made with StyleChild gets -1 at once instead of a loop that nothing here would
        // end.
        Assert(56, child.RunModal() == -1, "a child window ran modal");
    }

    void CheckDrawing()
    {
        Image image(10, 10, kWhite);
        {
            // The inner scope ends the drawing context before the pixels are read.
            DeviceContext dc(image);
            Assert(60, dc.IsValid(), "no drawing onto a picture");
            // Covers three by three pixels, columns and rows 2 to 4; the assertion reads 4 as red
            // and 5 as still white.
            dc.FillRect(Rect{2, 2, 5, 5}, kRed);
            dc.SetPen(kBlue);
            // Unlike a filled rectangle, a line includes its end point, so x = 9 is drawn as well.
            dc.DrawLine(0, 9, 9, 9);
        }
        Assert(61, image.GetPixel(2, 2) == kRed && image.GetPixel(4, 4) == kRed && image.GetPixel(5, 4) == kWhite
                       && image.GetPixel(4, 5) == kWhite && image.GetPixel(1, 2) == kWhite,
               "FillRect did not cover exactly from left/top up to right/bottom");
        Assert(62, image.GetPixel(0, 9) == kBlue && image.GetPixel(9, 9) == kBlue && image.GetPixel(5, 8) == kWhite,
               "the line did not cover both end points and nothing else");
        // -1 and 10 are the first columns outside on either side; both must answer 0 rather than
        // read past the picture.
        Assert(63, image.GetPixel(-1, 0) == 0 && image.GetPixel(10, 0) == 0, "pixels outside the picture answered a colour");

        std::string path = GetScratchFilePath("plWindowTest_drawing.png").GetString();
        Image loaded;
        Assert(64, image.Save(path) && loaded.Load(path), "a picture did not go through a PNG file");
        bool same = loaded.GetWidth() == 10 && loaded.GetHeight() == 10;
        // same is part of both loop conditions, so the loops stop at the first difference and do
        // not run at all if the size is wrong.
        for (int y = 0; same && y < 10; ++y) {
            for (int x = 0; same && x < 10; ++x)
                same = loaded.GetPixel(x, y) == image.GetPixel(x, y);
        }
        Assert(65, same, "the PNG file did not keep every pixel");
        std::remove(path.c_str());
        // loaded still holds the picture from before, so this also shows that a failed load
        // empties it and does not keep the old content.
        Assert(66, !loaded.Load(path) && loaded.IsNull(), "a missing file loaded");
        // A name loads that very file: where none is, a file of that name with a picture suffix
        // added is not taken instead.
        const std::string stem = GetScratchFilePath("plWindowTest_stem").GetString();
        std::string missing;
        const bool savedStem = image.Save(stem + ".png");
        const bool loadedStem = loaded.Load(stem, &missing);
        Assert(125, savedStem && !loadedStem && loaded.IsNull() && missing == "the file cannot be opened",
               ("loading a name with no file beside its .png: expected a refusal \"the file cannot be opened\", got " +
                (loadedStem ? std::string("a picture") : "\"" + missing + "\""))
                   .c_str());
        std::remove((stem + ".png").c_str());

        // A bitmap file cut short is refused, never loaded with its missing rows left empty.
        std::string bmp = GetScratchFilePath("plWindowTest_cut.bmp").GetString();
        Image big(64, 64, kRed);
        Assert(68, big.Save(bmp, Image::Format::BMP) && loaded.Load(bmp), "a whole bitmap file did not load");
        long whole = 0;
        if (FILE* f = std::fopen(bmp.c_str(), "rb")) {
            std::fseek(f, 0, SEEK_END);
            whole = std::ftell(f);
            std::fclose(f);
        }
        for (long cut : {10L, 30L, whole - 1000, whole - 1}) {
            if (truncate(bmp.c_str(), cut) != 0)
                continue;
            std::string reason;
            Assert(69, !loaded.Load(bmp, &reason) && loaded.IsNull() && !reason.empty(),
                   ("a bitmap file cut to " + std::to_string(cut) + " bytes loaded").c_str());
        }
        std::remove(bmp.c_str());
        Image none(0, 5);
        DeviceContext nothing(none);
        Assert(67, none.IsNull() && !nothing.IsValid(), "a picture without size could be drawn on");
        // Drawing on an invalid context must be ignored; no assertion follows, and getting past
        // this line is the test.
        nothing.FillRect(Rect{0, 0, 5, 5}, kRed);
    }

    void CheckPicture()
    {
        PictureWindow w;
        w.Create("Picture", "", StyleVisible, Rect{0, 0, 120, 80});
        std::string path = GetScratchFilePath("plWindowTest_window.png").GetString();
        // Must come before any use of w.textSize, since the text's size is known only once the
        // window has painted.
        Assert(70, w.SaveImage(path), "the window could not be saved as PNG");
        Image image;
        Assert(71, image.Load(path) && image.GetWidth() == 120 && image.GetHeight() == 80,
               "the saved PNG does not have the window's client size");
        std::remove(path.c_str());
        // The lower limits are loose, because the exact text size depends on the fonts of the
        // machine.
        Assert(72, w.paints > 0 && w.textSize.width > 20 && w.textSize.height > 10, "the window did not paint its text");

        const Rect& box = w.box;
        // Rebuilds the cell of the text from its corner and measured size; a letter reaching out
        // of this cell would be counted as stray.
        Rect text{w.textAt.x, w.textAt.y, w.textAt.x + w.textSize.width, w.textAt.y + w.textSize.height};
        int wrongBox = 0;
        int strayPixels = 0;
        int textPixels = 0;
        for (int y = 0; y < 80; ++y) {
            for (int x = 0; x < 120; ++x) {
                uint32_t pixel = image.GetPixel(x, y);
                if (box.Contains(x, y)) {
                    // The 2-pixel pen must lie wholly inside the box: columns 20, 21, 68 and 69
                    // and rows 10, 11, 38 and 39 are red, the rest is blue.
                    bool border = x < box.left + 2 || x >= box.right - 2 || y < box.top + 2 || y >= box.bottom - 2;
                    wrongBox += pixel == (border ? kRed : kBlue) ? 0 : 1;
                } else if (text.Contains(x, y)) {
                    // Only dark pixels are counted, and other shades are accepted, as smoothing
                    // gives the edges of letters colours that cannot be foretold.
                    textPixels += IsDark(pixel) ? 1 : 0;
                } else {
                    strayPixels += pixel == kWhite ? 0 : 1;
                }
            }
        }
        Assert(73, wrongBox == 0, "the rectangle's 2-pixel red frame or blue inside is not exact");
        Assert(74, strayPixels == 0, "pixels outside the rectangle and the text are not white");
        Assert(75, textPixels > 40, "the text left too few dark pixels in its cell");
    }

    void CheckMessageBox()
    {
        struct Case
        {
            uint32_t type;
            int answer;
        };
        // Without a default flag the first button answers. DefaultButton2 picks the second, such
        // as Retry among Abort, Retry and Ignore. The last case asks for a third button where
        // there are only two and falls back to the first, OK.
        const Case cases[] = {
            {MessageBox::ButtonsOK, MessageBox::AnswerOK},
            {MessageBox::ButtonsOKCancel | MessageBox::DefaultButton2, MessageBox::AnswerCancel},
            {MessageBox::ButtonsYesNo | MessageBox::IconQuestion, MessageBox::AnswerYes},
            {MessageBox::ButtonsYesNo | MessageBox::DefaultButton2, MessageBox::AnswerNo},
            {MessageBox::ButtonsYesNoCancel | MessageBox::DefaultButton3, MessageBox::AnswerCancel},
            {MessageBox::ButtonsAbortRetryIgnore | MessageBox::DefaultButton2, MessageBox::AnswerRetry},
            {MessageBox::ButtonsRetryCancel, MessageBox::AnswerRetry},
            {MessageBox::ButtonsOKCancel | MessageBox::DefaultButton3, MessageBox::AnswerOK},
        };
        for (const Case& c : cases)
            Assert(80, MessageBox::GetDefaultAnswer(c.type) == c.answer, "a message box's default answer is wrong");

        // Offscreen the box writes its text to standard error; a question is answered as cancelled.
        std::string path = GetScratchFilePath("plWindowTest_stderr.txt").GetString();
        // Keeps a second descriptor for the real standard error, so that it can be put back after
        // descriptor 2 has been pointed at the file.
        int saved = dup(2);
        int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(file, 2);
        close(file);
        // Yes and No offer no Cancel, so a cancelled question is expected to answer No.
        int answer = MessageBox::Show("Port 1294 is in use", "Orvane", MessageBox::ButtonsYesNo | MessageBox::DefaultButton2);
        // Put back before the assertions, so that anything written from here on goes to the real
        // standard error and not into the file.
        dup2(saved, 2);
        close(saved);
        std::string written;
        if (FILE* f = std::fopen(path.c_str(), "r")) {
            char buffer[256];
            // The expected two lines fit well into 256 bytes. Longer output would be cut here but
            // would still differ from the expected text.
            size_t n = std::fread(buffer, 1, sizeof(buffer), f);
            written.assign(buffer, n);
            std::fclose(f);
        }
        std::remove(path.c_str());
        Assert(81, answer == MessageBox::AnswerNo, "an offscreen question was not answered as cancelled");
        Assert(82, written == "Orvane: Port 1294 is in use\nOrvane: could not ask without a display; answered No\n",
               "the offscreen box did not write its caption, text and unasked answer to standard error");
    }
};

VEK_REGISTER_UTEST(plWindowTest);
