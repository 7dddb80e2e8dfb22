// Labels with their own colours, pictures from bitmap resources with magenta made the
// background, text after a picture, measured texts; list boxes that widen to their longest
// item, drop items on Delete through their callback, and save their items.

#include "vekControlsFixture.h"
#include "vekFile.h"
#include "vekFont.h"
#include "vekLabel.h"
#include "vekListBox.h"
#include "vekPicture.h"
#include "vekStringArray.h"
#include "vekUTest.h"
#include "vekWndUtils.h"

#include "plImage.h"
#include "plInput.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

using namespace platform;

namespace {

// Spells a pixel for the failure messages. The longest text, (255,255,255), has 13 characters, so
// the buffer has room to spare.
std::string ColourText(uint32_t colour)
{
    char text[32];
    std::snprintf(text, sizeof(text), "(%d,%d,%d)", RedOf(colour), GreenOf(colour), BlueOf(colour));
    return text;
}

// The fields are static because the callback is a plain function registered without data of the
// test's own, so Record has no object to write to.
struct DeleteLog
{
    static int calls;
    static int id;
    static intptr_t index;
    static std::string text;
    static void Record(vekCallbackInfo* info)
    {
        ++calls;
        id = info->GetId();
        // The pointer is not an address here: it carries the item's index itself and is turned
        // back into a number.
        index = reinterpret_cast<intptr_t>(info->GetData());
        text = info->GetText().GetString();
    }
};
int DeleteLog::calls = 0;
int DeleteLog::id = 0;
// Starts at -1, which is no item's index, so a callback that never ran cannot pass for one about
// item 0.
intptr_t DeleteLog::index = -1;
std::string DeleteLog::text;

} // namespace

class vekLabelTest : public vekUTest
{
public:
    // The picture and list tests share one scratch folder. Each removes the files it wrote,
    // because rmdir at the end takes only an empty folder.
    bool Run() override
    {
        if (!Assert(1, m_dialog.Open(), "the dialog was not created"))
            return false;
        const char* tmp = std::getenv("TMPDIR");
        m_folder = std::string(tmp && *tmp ? tmp : "/tmp") + "/vekLabelTest.XXXXXX";
        // mkdtemp writes the real name over the six X characters, so it needs the string's own
        // writable buffer; afterwards m_folder holds the folder that was made.
        if (!Assert(2, mkdtemp(m_folder.data()) != nullptr, "no scratch folder"))
            return false;
        TestColours();
        TestPictures();
        TestMeasure();
        TestListBox();
        TestPicture();
        rmdir(m_folder.c_str());
        return HasPassed();
    }

private:
    vekTestDialog m_dialog;
    std::string m_folder;

    void TestColours()
    {
        vekLabel label;
        Assert(10, label.Create("Caption", &m_dialog, Rect{10, 10, 110, 40}), "the label was not created");
        label.SetBackgroundMode(2);
        label.SetBackColour(MakeColor(0, 0, 128));
        label.SetTextColour(MakeColor(255, 255, 0));
        Image drawn;
        label.Render(drawn);
        // The label is 100 wide and 30 high, so (95, 25) lies near the bottom right corner, away
        // from the short caption, and shows the background.
        Assert(11, drawn.GetPixel(95, 25) == MakeColor(0, 0, 128),
               ("an opaque coloured label does not fill its background: " + ColourText(drawn.GetPixel(95, 25))).c_str());
        // Colour 0 is not taken as black here: it gives up the label's own colours. The dark blue
        // background has to go too, although only the text colour is set.
        label.SetTextColour(0);
        label.Render(drawn);
        Assert(12, drawn.GetPixel(95, 25) != MakeColor(0, 0, 128), "text colour 0 did not give the platform's look back");
    }

    void TestPictures()
    {
        // Picture 4711: magenta left half, red right half.
        Image picture(8, 4, MakeColor(200, 0, 0));
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                picture.SetPixel(x, y, MakeColor(255, 0, 255));
        const std::string path = m_folder + "/4711.png";
        picture.Save(path);
        // The resource is looked up as 4711.png in the listed bitmap folders, so the folder has to
        // be on the list before SetBitmapResource is called.
        GetBitmapPaths().Add(vekString(m_folder.c_str()));
        vekLabel label;
        label.Create("", &m_dialog, Rect{10, 50, 60, 60});
        const uint32_t background = MakeColor(0, 128, 0);
        Assert(20, label.SetBitmapResource(4711, background) && label.HasImage()
                       && label.GetPictureSource().CompareWithCase("BY_RESOURCE_ID") && label.GetPictureResourceId() == 4711,
               "the bitmap resource was not shown");
        // The size is that of the picture itself, 8 by 4, not that of the label, which is 50 by
        // 10.
        Assert(21, label.GetPictureSize().width == 8 && label.GetPictureSize().height == 4, "the picture size is wrong");
        label.SetText(vekString("Words"));
        // Text and picture exclude each other on the label, yet the number of the last picture
        // resource outlives the picture.
        Assert(22, !label.HasImage() && label.GetText() == "Words" && label.GetPictureResourceId() == 4711,
               "SetText after a picture did not show the text, or lost the resource id");
        // No file named 4799.png exists. The failed call must leave the source empty, where the
        // successful one gave BY_RESOURCE_ID.
        Assert(23, !label.SetBitmapResource(4799, background) && label.GetPictureSource().IsEmpty(),
               "a missing resource did not leave an empty picture source");
        Assert(24, !label.SetBitmapFile(vekString((m_folder + "/none.png").c_str()), background), "a missing file loaded");
        Assert(25, label.SetBitmapFile(vekString(path.c_str()), background), "the picture file did not load");
        std::remove(path.c_str());
    }

    void TestMeasure()
    {
        vekLabel label;
        label.Create("x", &m_dialog, Rect{10, 70, 60, 90});
        vekFont font;
        label.SetFont(&font);
        // No MeasureText call comes before this check: creating the label and setting its font
        // must already have measured the text. After SetText the test measures explicitly before
        // it reads a size.
        Assert(30, label.GetTextSize().width > 0 && label.GetTextSize().height > 0, "a one-character text was not measured");
        label.SetText(vekString("one\nthe longest line"));
        label.MeasureText();
        const Size two = label.GetTextSize();
        // Measures the longer of the two lines alone as a yardstick: the two-line text must be
        // exactly as wide and twice as high.
        label.SetText(vekString("the longest line"));
        label.MeasureText();
        const Size one = label.GetTextSize();
        Assert(31, two.width == one.width && two.height == 2 * one.height,
               "a two-line text is not as wide as its longest line and twice as high");
        label.SetText(vekString(""));
        label.MeasureText();
        // Only the width is held to 0; the height of an empty text is left open.
        Assert(32, label.GetTextSize().width == 0, "an empty text has a width");
    }

    void TestPicture()
    {
        // A 4 x 4 picture: magenta except a red 2 x 2 centre.
        Image source(4, 4, MakeColor(255, 0, 255));
        for (int y = 1; y < 3; ++y)
            for (int x = 1; x < 3; ++x)
                source.SetPixel(x, y, MakeColor(200, 0, 0));
        const std::string path = m_folder + "/picture.png";
        source.Save(path);
        vekPicture picture;
        Assert(50, picture.Create(vekString(""), &m_dialog, Rect{10, 10, 30, 30}), "the picture control was not created");
        Assert(51, picture.SetBitmapFromFile(vekString(path.c_str())) && picture.GetBitmapSize().width == 4,
               "the picture file did not load");
        Assert(52, !picture.SetBitmapFromFile(vekString((m_folder + "/none.png").c_str())), "a missing file loaded");
        // Blue occurs nowhere in the picture. Blue at (8, 8), the picture's magenta corner,
        // therefore shows the background coming through and not the picture.
        picture.SetBackground(MakeColor(0, 0, 255));
        picture.SetAlignment(vekPicture::ALIGN_CENTRE | vekPicture::ALIGN_MIDDLE);
        Image drawn;
        picture.Render(drawn);
        // Centred in 20 x 20: the picture at (8, 8); its red centre at (9..10, 9..10).
        Assert(53, drawn.GetPixel(9, 9) == MakeColor(200, 0, 0) && drawn.GetPixel(8, 8) == MakeColor(0, 0, 255)
                       && drawn.GetPixel(1, 1) == MakeColor(0, 0, 255),
               ("the centred picture is not drawn with its magenta transparent: " + ColourText(drawn.GetPixel(9, 9)) + " "
                + ColourText(drawn.GetPixel(8, 8)))
                   .c_str());
        // Flush right and bottom, the picture starts at 20 - 4 = 16 and its red centre at 17.
        // Pixel (9, 9) was red in the drawing before, so blue there also shows that the old
        // drawing was cleared.
        picture.SetAlignment(vekPicture::ALIGN_RIGHT | vekPicture::ALIGN_BOTTOM);
        picture.Render(drawn);
        Assert(54, drawn.GetPixel(17, 17) == MakeColor(200, 0, 0) && drawn.GetPixel(9, 9) == MakeColor(0, 0, 255),
               "the picture is not at the bottom right");
        std::remove(path.c_str());
    }

    void TestListBox()
    {
        vekListBox list;
        Assert(40, list.Create(StyleChild | StyleVisible | ListBox::ListBoxNotify, Rect{10, 100, 200, 190}, &m_dialog, 600),
               "the list box was not created");
        list.AddItem("a");
        const int small = list.GetHorizontalExtent();
        list.AddItem("a very much longer item than the first one");
        const int wide = list.GetHorizontalExtent();
        // Shorter than the item before it. The extent follows the widest text so far and must not
        // shrink to fit the newest one.
        list.AddItem("b");
        Assert(41, wide > small && list.GetHorizontalExtent() == wide, "the scroll range did not widen once and stay");
        // Index 9 is far past the last item and must answer an empty text.
        Assert(42, list.GetItemText(1).CompareWithCase("a very much longer item than the first one")
                       && list.GetItemText(9).IsEmpty(),
               "item texts are not read back");

        list.SetDeleteCallback(&DeleteLog::Record);
        // Delete acts on the current item and the key goes to the focused list, so both are set
        // before it is pressed.
        list.SetCurSel(1);
        list.SetFocus();
        Input::PressKey(list, KeyDelete);
        // The callback is handed the item's text and index, which means it runs while the item is
        // still in the list; after it, two of the three items are left.
        Assert(43, DeleteLog::calls == 1 && DeleteLog::id == 11 && DeleteLog::index == 1
                       && DeleteLog::text == "a very much longer item than the first one" && list.GetCount() == 2,
               "Delete did not call the callback once with id 11, text and index, then remove the item");

        vekListBox save;
        save.Create(StyleChild | StyleVisible, Rect{10, 100, 200, 190}, &m_dialog, 601);
        save.AddItem("a");
        save.AddItem("");
        save.AddItem("b");
        const std::string path = m_folder + "/items.txt";
        {
            // Has a block of its own so that the file object is gone before the content is read
            // back.
            vekFile file(vekString(path.c_str()));
            file.Open('w');
            Assert(44, save.SaveItems(&file), "saving the items failed");
        }
        // Opened as binary so that the CR LF pairs arrive unchanged and can be compared.
        std::ifstream in(path, std::ios::binary);
        std::stringstream content;
        content << in.rdbuf();
        // Three items give two lines: the empty one is left out, and each saved text ends in CR
        // LF, the last one too.
        Assert(45, content.str() == "a\r\nb\r\n", ("the saved items are \"" + content.str() + "\"").c_str());
        std::remove(path.c_str());
        Assert(46, !save.SaveItems(nullptr), "saving without a file answered true");
    }
};

VEK_REGISTER_UTEST(vekLabelTest);
