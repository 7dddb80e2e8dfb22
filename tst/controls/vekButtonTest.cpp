// The image button driven by mouse and keyboard, and its drawing saved as PNG and checked
// pixel by pixel: transparent magenta, the greyed picture, the checked dither, the sunken and
// raised edges, commands only for releases over the button, one command for a double click,
// the keyboard mode, and the one hot button.

#include "vekButton.h"
#include "vekControlsFixture.h"
#include "vekStringArray.h"
#include "vekUTest.h"
#include "vekWndUtils.h"

#include "plCursor.h"
#include "plDesktop.h"
#include "plImage.h"
#include "plInput.h"

#include <cstdlib>
#include <string>
#include <vector>
#include <unistd.h>

using namespace platform;

namespace {

// The three colours of the test picture. The button is expected to treat them differently: magenta
// becomes background, and when the picture is greyed red is a dark part and white a light one.
const uint32_t kMagenta = MakeColor(255, 0, 255);
const uint32_t kRed = MakeColor(200, 0, 0);
const uint32_t kWhite = MakeColor(255, 255, 255);
// The number is also the file name: the picture for this id is saved as 4711.png in a folder added
// to the bitmap paths.
const int kImageId = 4711;
const int kOtherImageId = 4712;

std::string ColourText(uint32_t colour)
{
    char text[32];
    std::snprintf(text, sizeof(text), "(%d,%d,%d)", RedOf(colour), GreenOf(colour), BlueOf(colour));
    return text;
}

} // namespace

class vekButtonTest : public vekUTest
{
public:
    bool Run() override
    {
        if (!Assert(1, m_dialog.Open(), "the dialog was not created") || !MakePictures())
            return false;
        // Taken from the running desktop rather than fixed, so the expected pixels follow its
        // colours. Hence the next check: where two of them are equal, a pixel could match the
        // wrong state. Shadow must differ from red because the disabled picture turns red into
        // shadow.
        m_face = Desktop::GetSystemColor(Desktop::ColorButtonFace);
        m_shadow = Desktop::GetSystemColor(Desktop::ColorButtonShadow);
        m_light = Desktop::GetSystemColor(Desktop::ColorButtonHighlight);
        Assert(2, m_face != m_shadow && m_face != m_light && m_shadow != m_light && m_shadow != kRed,
               "the system colours cannot be told apart");
        TestDrawing();
        TestMouse();
        TestKeyboard();
        TestHot();
        Cleanup();
        return HasPassed();
    }

private:
    vekTestDialog m_dialog;
    std::string m_folder;
    uint32_t m_face = 0;
    uint32_t m_shadow = 0;
    uint32_t m_light = 0;

    // A 20 x 12 picture: magenta left (x 0..7), red middle (8..15), white right (16..19).
    bool MakePictures()
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/vekButtonTest.XXXXXX";
        // mkdtemp writes the name it chose over the six X in place, so it gets the string's own
        // buffer, and m_folder is set only after it succeeded.
        if (!Assert(3, mkdtemp(pattern.data()) != nullptr, "no scratch folder"))
            return false;
        m_folder = pattern;
        // Starts all red; the loops paint columns 0 to 7 and 16 to 19 over it, which leaves the
        // red middle.
        Image picture(20, 12, kRed);
        for (int y = 0; y < 12; ++y) {
            for (int x = 0; x < 8; ++x)
                picture.SetPixel(x, y, kMagenta);
            for (int x = 16; x < 20; ++x)
                picture.SetPixel(x, y, kWhite);
        }
        const bool saved = picture.Save(m_folder + "/" + std::to_string(kImageId) + ".png")
            && picture.Save(m_folder + "/" + std::to_string(kOtherImageId) + ".png");
        // Has to happen before a button is created, since buttons are given an image id, not a
        // path.
        GetBitmapPaths().Add(vekString(m_folder.c_str()));
        return Assert(4, saved, "the test pictures were not saved");
    }

    // rmdir removes only an empty folder, so every file the test writes there has to be deleted
    // first; a new one needs its own line here.
    void Cleanup()
    {
        for (int id : {kImageId, kOtherImageId})
            std::remove((m_folder + "/" + std::to_string(id) + ".png").c_str());
        std::remove((m_folder + "/button.png").c_str());
        rmdir(m_folder.c_str());
    }

    // The button's drawing saved as PNG and read back.
    Image Drawn(vekButton& button)
    {
        Image image;
        const std::string path = m_folder + "/button.png";
        // Without this, a failed save could load the drawing of the state before, and its pixels
        // might pass. As it is, a failure gives back an image nothing was loaded into, which check
        // 12 catches as null.
        std::remove(path.c_str());
        if (button.SaveImage(path))
            image.Load(path);
        return image;
    }

    void ExpectPixel(int check, const Image& image, int x, int y, uint32_t expected, const char* what)
    {
        vekString message;
        message.Format("%s: pixel (%d,%d) is %s, expected %s", what, x, y, ColourText(image.GetPixel(x, y)).c_str(),
                       ColourText(expected).c_str());
        Assert(check, image.GetPixel(x, y) == expected, message);
    }

    void TestDrawing()
    {
        vekButton button;
        // Asked for 50 x 50, the button must shrink to the picture's 20 x 12. The pixels below and
        // the mouse points in the other tests rely on that size.
        Assert(10, button.Create(kImageId, Rect{10, 10, 60, 60}, &m_dialog, true, 300), "the button was not created");
        Assert(11, button.GetImageSize().width == 20 && button.GetImageSize().height == 12
                       && button.GetRect().Width() == 20 && button.GetRect().Height() == 12,
               "the button was not sized to its picture");
        Assert(12, !Drawn(button).IsNull(), "the drawing was not saved");

        // Each state of the button, and pixels of its drawing: (x, y), colour, what it shows.
        struct Pixel
        {
            int x;
            int y;
            uint32_t colour;
            const char* what;
        };
        struct State
        {
            const char* name;
            void (*set)(vekButton& button, bool on);
            std::vector<Pixel> pixels;
        };
        // Worked from the picture: red starts at x = 8. Checked moves it by one, so x = 9 is red
        // and x = 8 shows the magenta column 7, where the dither comes through: 8 + 5 = 13 is odd,
        // so light. In the magenta area (3,4) sums to 7, light, and (3,5) to 8, face. (0,0) and
        // (19,11) are the first and last pixels of a 20 x 12 drawing, so they lie on the edge.
        const State states[] = {
            {"plain", [](vekButton&, bool) {},
             {{3, 5, m_face, "a magenta area"}, {10, 5, kRed, "the picture"}, {0, 0, m_face, "the corner (no edge)"}}},
            {"disabled", [](vekButton& b, bool on) { b.Enable(!on); },
             {{10, 5, m_shadow, "a dark part of the greyed picture"},
              {17, 5, m_face, "a light part of the greyed picture"},
              {3, 5, m_face, "a magenta area"}}},
            {"checked", [](vekButton& b, bool on) { b.SetChecked(on); },
             {{3, 4, m_light, "the dither (x + y odd)"},
              {3, 5, m_face, "the dither (x + y even)"},
              {0, 0, m_shadow, "the sunken edge's top-left"},
              {19, 11, m_light, "the sunken edge's bottom-right"},
              {9, 5, kRed, "the picture moved by one pixel"},
              {8, 5, m_light, "left of the moved picture"}}},
            {"hot", [](vekButton& b, bool on) { b.SetHot(on); },
             {{0, 0, m_light, "the raised edge's top-left"},
              {3, 11, m_shadow, "the raised edge's bottom-right"},
              {8, 5, kRed, "the picture in place"}}},
        };
        for (const State& state : states) {
            state.set(button, true);
            const Image image = Drawn(button);
            for (const Pixel& pixel : state.pixels) {
                vekString what;
                what.Format("%s button, %s", state.name, pixel.what);
                ExpectPixel(13, image, pixel.x, pixel.y, pixel.colour, what);
            }
            // Left again before the next state, so that each drawing shows one state alone.
            state.set(button, false);
        }
    }

    void TestMouse()
    {
        vekButton button;
        button.Create(kImageId, Rect{10, 10, 60, 60}, &m_dialog, true, 310);
        struct Case
        {
            const char* name;
            void (*act)(vekButton&);
            int commands;
        };
        // Points are relative to the button: (5,5) and (6,6) lie inside its 20 x 12, (40,40)
        // outside. Each case puts back the checked, click-when-checked and enabled settings it
        // changed, because all cases share one button.
        const Case cases[] = {
            {"a click", [](vekButton& b) { Input::Click(b, MouseLeft, Point{5, 5}); }, 1},
            {"press, move off, release",
             [](vekButton& b) {
                 Input::MouseDown(b, MouseLeft, Point{5, 5});
                 Input::MouseMove(b, Point{40, 40});
                 Input::MouseUp(b, MouseLeft, Point{40, 40});
             },
             0},
            {"press, move off and back, release",
             [](vekButton& b) {
                 Input::MouseDown(b, MouseLeft, Point{5, 5});
                 Input::MouseMove(b, Point{40, 40});
                 Input::MouseMove(b, Point{6, 6});
                 Input::MouseUp(b, MouseLeft, Point{6, 6});
             },
             1},
            {"a double click",
             [](vekButton& b) {
                 // The first click is complete in itself, then the double click brings a second
                 // release. Two releases over the button, yet just one command is expected.
                 Input::Click(b, MouseLeft, Point{5, 5});
                 Input::DoubleClick(b, MouseLeft, Point{5, 5});
                 Input::MouseUp(b, MouseLeft, Point{5, 5});
             },
             1},
            {"a right click", [](vekButton& b) { Input::Click(b, MouseRight, Point{5, 5}); }, 0},
            {"a click on a checked button",
             [](vekButton& b) {
                 b.SetChecked(true);
                 Input::Click(b, MouseLeft, Point{5, 5});
                 b.SetChecked(false);
             },
             0},
            {"a click on a checked button that clicks when checked",
             [](vekButton& b) {
                 b.SetChecked(true);
                 b.SetClickWhenChecked(true);
                 Input::Click(b, MouseLeft, Point{5, 5});
                 b.SetClickWhenChecked(false);
                 b.SetChecked(false);
             },
             1},
            {"a click on a disabled button",
             [](vekButton& b) {
                 b.Enable(false);
                 Input::Click(b, MouseLeft, Point{5, 5});
                 b.Enable(true);
             },
             0},
        };
        for (const Case& c : cases) {
            m_dialog.commands.clear();
            c.act(button);
            // Counted before the message loop runs: a posted command has not arrived yet, so
            // anything here was sent directly. PumpPending then delivers the posted ones for the
            // count.
            const size_t sentAtOnce = m_dialog.commands.size();
            MessageLoop::PumpPending();
            vekString message;
            message.Format("%s: %d commands, expected %d", c.name, m_dialog.CountCommands(310), c.commands);
            Assert(30, m_dialog.CountCommands(310) == c.commands, message);
            message.Format("%s: the command was sent instead of posted", c.name);
            Assert(31, sentAtOnce == 0, message);
        }
        button.SetToggleOnClick(true);
        Input::Click(button, MouseLeft, Point{5, 5});
        Assert(32, button.IsChecked(), "a click on a toggle button did not check it");
        // The button is checked now, and by default a checked button ignores clicks, as the cases
        // above expect; without this setting the second click could not uncheck it.
        button.SetClickWhenChecked(true);
        Input::Click(button, MouseLeft, Point{5, 5});
        Assert(33, !button.IsChecked(), "a second click on a toggle button did not uncheck it");
        MessageLoop::PumpPending();
    }

    void TestKeyboard()
    {
        vekButton button;
        button.Create(kImageId, Rect{10, 10, 60, 60}, &m_dialog, true, 320);
        button.SetKeyboardMode(true);
        button.SetFocus();
        m_dialog.commands.clear();
        // Only the press: the button is then held down, which the drawing below shows by the
        // shadow colour at its top-left corner.
        Input::KeyDown(button, KeyReturn);
        Assert(40, m_dialog.commands.empty(), "Enter pressed (not yet released) sent a command");
        Image image = Drawn(button);
        ExpectPixel(41, image, 0, 0, m_shadow, "a button held down by Enter");
        Input::KeyUp(button, KeyReturn);
        // Counted without pumping, so the release has to send the command directly, unlike a mouse
        // click, which posts it.
        Assert(42, m_dialog.CountCommands(320) == 1, "releasing Enter did not send one command at once");
        Input::PressKey(button, KeySpace, " ");
        Input::PressKey(button, KeyEscape);
        MessageLoop::PumpPending();
        // The list is not cleared in between, so the count stays at the 1 from Enter if the keys
        // do nothing; check 44 works the same way.
        Assert(43, m_dialog.CountCommands(320) == 1, "Space or Escape acted on a button in keyboard mode");
        button.SetKeyboardMode(false);
        Input::PressKey(button, KeyReturn);
        MessageLoop::PumpPending();
        Assert(44, m_dialog.CountCommands(320) == 1, "Enter clicked a button outside keyboard mode");
        m_dialog.commands.clear();
        button.Click();
        Assert(45, m_dialog.CountCommands(320) == 1, "Click did not send the command");
    }

    void TestHot()
    {
        vekButton first;
        vekButton second;
        vekButton plain;
        first.Create(kImageId, Rect{10, 10, 60, 60}, &m_dialog, true, 330);
        second.Create(kOtherImageId, Rect{40, 10, 90, 60}, &m_dialog, true, 331);
        plain.Create(0, Rect{70, 10, 120, 60}, &m_dialog, true, 332);
        Input::MouseMove(first, Point{3, 3});
        Assert(50, first.IsHot() && vekButton::GetHotButton() == &first, "the mouse over a button did not make it hot");
        Input::MouseMove(second, Point{3, 3});
        Assert(51, second.IsHot() && !first.IsHot() && vekButton::GetHotButton() == &second,
               "moving to another button left the first lit or the second dark");
        Input::MouseMove(plain, Point{3, 3});
        Assert(52, !plain.IsHot(), "a button without an image id became hot");

        // The hover timer puts the light out once the cursor has left.
        Cursor::SetPosition(Point{700, 500});
        // Reads the position back because a platform may ignore the request; without a real move
        // the timer would have nothing to notice, so a note replaces the check.
        if (Cursor::GetPosition().x == 700) {
            MessageLoop::PumpUntil([&second] { return !second.IsHot(); }, 30000);
            Assert(53, !second.IsHot() && vekButton::GetHotButton() == nullptr,
                   "the hot button stayed lit after the cursor left");
        } else {
            AddNote("The cursor cannot be moved on this platform: the hover timer was not checked.");
        }
        {
            // The inner scope destroys the button while it is hot. GetHotButton hands out a plain
            // pointer, so destruction has to clear it or it would dangle.
            vekButton gone;
            gone.Create(kImageId, Rect{10, 10, 60, 60}, &m_dialog, true, 333);
            Input::MouseMove(gone, Point{3, 3});
        }
        Assert(54, vekButton::GetHotButton() == nullptr, "a destroyed button is still the hot button");
    }
};

VEK_REGISTER_UTEST(vekButtonTest);
