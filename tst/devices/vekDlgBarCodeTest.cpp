// The barcode dialog: on opening the first symbology is chosen and the barcode of "012345" is
// shown; EAN-13 limits new typing to 12 characters and keeps a longer text typed before;
// Enter and Escape do not close it; a ".txt" name saves the text, a picture name the barcode.

#include "vekDlgBarCode.h"
#include "vekFileName.h"
#include "vekUTest.h"
#include "vekUTestScratchFolder.h"

#include "plImage.h"
#include "plInput.h"
#include "plMessageLoop.h"

#include <string>

namespace
{
// Dark pixels of the picture: bars were drawn.
int DarkPixels(const platform::Image& image)
{
    int dark = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            dark += (image.GetPixel(x, y) & 0xFFFFFF) == 0 ? 1 : 0;
    return dark;
}
} // namespace

class vekDlgBarCodeTest : public vekUTest
{
public:
    bool Run() override
    {
        platform::MessageLoop::Initialise();
        vekUTestScratchFolder scratch("vekDlgBarCodeTest");
        vekDlgBarCode dialog(nullptr);
        if (!Assert(1, dialog.Create(), "the dialog was not built"))
            return HasPassed();
        platform::ComboBox& combo = dialog.GetSymbologyCombo();
        Assert(2, combo.GetCount() == 7 && combo.GetCurSel() == 0, "seven symbologies, the first chosen");
        AssertText(3, vekString(combo.GetItemText(6).c_str()), "CodeEan13", "the last symbology");
        AssertText(4, vekString(dialog.GetTextEdit().GetText().c_str()), "012345", "the text on opening");
        AssertText(5, vekString(dialog.GetBarcode()->GetClassName()), "vekBarCode39", "the barcode on opening");
        const platform::Image& shown = dialog.GetPictureControl().GetBitmap();
        Assert(6, shown.GetWidth() == 250 && shown.GetHeight() == 100 && DarkPixels(shown) > 500,
               "the picture should show the barcode, 250 x 100");

        // A text longer than 12 characters typed under Code 39 stays when EAN-13 is chosen;
        // typing more is refused, and deleting is allowed.
        platform::EditControl& edit = dialog.GetTextEdit();
        edit.SetText("01234567891234");
        combo.ChooseItem(6);
        AssertText(7, vekString(dialog.GetBarcode()->GetClassName()), "vekBarCodeEan13", "choosing EAN-13");
        Assert(8, dialog.GetTextLimit() == 12, "EAN-13 limits the text to 12 characters");
        AssertText(9, vekString(edit.GetText().c_str()), "01234567891234", "the longer text stays");
        edit.SetText("012345678912345");
        AssertText(10, vekString(edit.GetText().c_str()), "01234567891234", "typing beyond the limit is refused");
        edit.SetText("012345678912");
        AssertText(11, vekString(edit.GetText().c_str()), "012345678912", "a shorter text is taken");
        Assert(12, DarkPixels(dialog.GetPictureControl().GetBitmap()) > 500, "the EAN-13 barcode should be shown");
        combo.ChooseItem(1);
        Assert(13, dialog.GetTextLimit() == 30, "other symbologies allow 30 characters");

        platform::Input::PressKey(edit, platform::KeyReturn);
        platform::Input::PressKey(edit, platform::KeyEscape);
        platform::Input::PressKey(dialog, platform::KeyEscape);
        platform::MessageLoop::PumpPending();
        Assert(14, dialog.IsVisible(), "Enter or Escape closed the dialog");

        const vekString text = scratch / "saved.txt";
        Assert(15, dialog.SaveTo(vekFileName(text)), "saving as text failed");
        AssertText(16, scratch.ReadFile("saved.txt"), "012345678912", "a .txt file holds the text");
        const vekString picture = scratch / "saved.png";
        platform::Image saved;
        Assert(17, dialog.SaveTo(vekFileName(picture)) && saved.Load(picture.GetString()) && saved.GetWidth() == 250 &&
                       DarkPixels(saved) > 500,
               "a .png file holds the barcode");
        dialog.Destroy();
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekDlgBarCodeTest);
