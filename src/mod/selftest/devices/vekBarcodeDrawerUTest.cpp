// Barcodes of six symbologies drawn into pictures through the drawer and through each
// barcode's own Draw, then saved by the file's suffix (and once as text); then the pattern
// rules the drawings rest on: module counts, check characters, and texts refused.

#include "vekBarCode128A.h"
#include "vekBarCode128B.h"
#include "vekBarCode128C.h"
#include "vekBarCode39.h"
#include "vekBarCode93.h"
#include "vekBarCodeEan13.h"
#include "vekBarCodeI2of5.h"
#include "vekBarcodeDrawer.h"
#include "vekBitmapDC.h"
#include "vekFileName.h"
#include "vekTmpUTestFile.h"
#include "vekUTest.h"

#include <functional>
#include <memory>

namespace
{
using BarcodeDrawerMake = std::function<std::unique_ptr<vekBarCodeBase>()>;

template <typename T>
BarcodeDrawerMake Maker()
{
    return [] { return std::unique_ptr<vekBarCodeBase>(new T); };
}

struct DrawerRow
{
    BarcodeDrawerMake make;
    const char* text;
    int width;
    int height;
    const char* file;
    const char* message;
};

struct OwnRow
{
    BarcodeDrawerMake make;
    const char* code;
    const char* wrap; // null: none
    const char* file;
};

struct PatternRow
{
    const char* symbology;
    const char* text;
    bool encodes;
    int modules; // when it encodes
};
} // namespace

class vekBarcodeDrawerUTest : public vekUTest
{
public:
    bool Run() override
    {
        // clang-format off
        const DrawerRow drawerRows[] = {
            {Maker<vekBarCode39>(), "0123456789", 250, 100, "barcode/Draw39aTest.bmp", "Could not draw barcode 39"},
            {Maker<vekBarCode39>(), "0123456789", 400, 200, "barcode/Draw39bTest.bmp", "Could not draw barcode 39"},
            {Maker<vekBarCode93>(), "12345", 300, 175, "barcode/Draw93aTest.bmp", "Could not draw barcode 93"},
            {Maker<vekBarCode93>(), "ABC123", 425, 160, "barcode/Draw93bTest.bmp", "Could not draw barcode 93"},
            {Maker<vekBarCode128A>(), "01234567890", 330, 200, "barcode/Draw128AaTest.bmp", "Could not draw barcode 128A"},
            {Maker<vekBarCode128A>(), "AA1234BC8", 200, 80, "barcode/Draw128AbTest.bmp", "Could not draw barcode 128A"},
            {Maker<vekBarCode128B>(), "22691246", 450, 100, "barcode/Draw128BaTest.bmp", "Could not draw barcode 128B"},
            {Maker<vekBarCode128B>(), "AA12aabbCGs", 275, 100, "barcode/Draw128BbTest.bmp", "Could not draw barcode 128B"},
            {Maker<vekBarCodeI2of5>(), "12345", 100, 75, "barcode/DrawI2of5Test.bmp", "Could not draw barcode I2of5"},
            {Maker<vekBarCodeEan13>(), "012345678912", 150, 100, "barcode/DrawEan13Test.bmp", "Could not draw barcode Ean13"},
            {Maker<vekBarCodeEan13>(), "012345678912", 125, 90, "barcode/EanATest.bmp", "Could not draw barcode Ean13"},
            {Maker<vekBarCodeEan13>(), "975862198756", 150, 50, "barcode/EanBTest.bmp", "Could not draw barcode Ean13"},
            {Maker<vekBarCodeEan13>(), "367412856701", 225, 200, "barcode/EanCTest.bmp", "Could not draw barcode Ean13"},
            {Maker<vekBarCodeEan13>(), "506632157892", 310, 100, "barcode/EanDTest.bmp", "Could not draw barcode Ean13"},
            {Maker<vekBarCodeEan13>(), "506632157892", 126, 248, "barcode/EanETest.bmp", "Could not draw barcode Ean13"},
        };
        const OwnRow ownRows[] = {
            {Maker<vekBarCode39>(), "012345", "VEKXX", "barcode/l_SaveTest1.bmp"},
            {Maker<vekBarCode93>(), "012345", "XVEKX", "barcode/l_SaveTest2.jpg"},
            {Maker<vekBarCode128A>(), "012345", "VEK_X", "barcode/l_SaveTest3.png"},
            {Maker<vekBarCode128B>(), "012345", "X_VEK", "barcode/l_SaveTest4.jpeg"},
            {Maker<vekBarCodeI2of5>(), "012345678912", nullptr, "barcode/l_SaveTest5.bmp"},
            {Maker<vekBarCodeEan13>(), "012345678912", nullptr, "barcode/l_SaveTest6.bmp"},
        };
        // clang-format on
        int check = 1;
        for (const DrawerRow& row : drawerRows) {
            vekTmpUTestFile file(this, row.file);
            const platform::Rect rect{0, 0, row.width, row.height};
            vekBitmapDC dc(rect);
            std::unique_ptr<vekBarCodeBase> barcode = row.make();
            barcode->SetDeviceContext(&dc);
            barcode->SetText(row.text);
            vekBarcodeDrawer drawer(&dc, rect, barcode.get(), row.text);
            Assert(check++, drawer.Draw(), row.message);
            Assert(check++, barcode->Save(vekFileName(file)), "File not saved");
        }
        vekTmpUTestFile textFile(this, "barcode/l_SaveTest7.txt");
        for (const OwnRow& row : ownRows) {
            vekTmpUTestFile file(this, row.file);
            const platform::Rect rect{0, 0, 350, 100};
            vekBitmapDC dc(rect);
            std::unique_ptr<vekBarCodeBase> barcode = row.make();
            barcode->SetText(row.code);
            barcode->SetDrawRect(rect);
            barcode->SetDeviceContext(&dc);
            if (row.wrap != nullptr)
                barcode->SetEnclosingText(row.wrap);
            Assert(check++, barcode->Draw(), "Barcode could not be drawn");
            Assert(check++, barcode->Save(vekFileName(file)), "Barcode could not be saved");
            if (row.wrap == nullptr && vekString(barcode->GetClassName()).CompareWithCase("vekBarCodeEan13")) {
                Assert(43, barcode->Save(vekFileName(textFile)), "Could not save string to a text file");
                AssertText(44, textFile.ReadText(), "012345678912", "the text file should hold the code");
            }
        }
        TestPatterns(100);
        TestTexts(200);
        return HasPassed();
    }

private:
    // Module counts of texts that encode, and texts each symbology refuses with an empty
    // pattern (never bars of another text).
    void TestPatterns(int check)
    {
        // clang-format off
        const PatternRow rows[] = {
            {"Code128A", "01234567890", true, 156},
            {"Code128B", "AA12aabbCGs", true, 11 * 13 + 13},
            {"Code128A", "AA12aabbCGs", false, 0},       // lower case has no value in set A
            {"Code128C", "012345", true, 11 * 5 + 13},
            {"Code128C", "0123457", false, 0},           // an odd count of digits
            {"Code128C", "01 345", false, 0},            // a pair that is not two digits
            {"Code128B", "AB\xC6", false, 0},            // SHIFT with nothing after it
            {"Code128B", "AB\xCC", false, 0},            // a start value inside the text
            {"Code128C", "", true, 0},                   // an empty text draws no bars
            {"Code93", "ABC123", true, 91},
            {"Code93", "12345", true, 82},
            {"Code93", "", true, 37},
            {"Code93", "a", true, 9 * 5 + 10},
            {"Code93", "\xE9", false, 0},                // outside 0-127
            {"Code39", "0123456789", true, 192},
            {"Code39", "", true, 32},
            {"Code39", "AB#", false, 0},
            {"Code39", "AB*CD", false, 0},               // an asterisk would end the code early
            {"Code39", "abc", false, 0},                 // lower case has no code
            {"CodeI2of5", "0123456789", true, 99},
            {"CodeI2of5", "", true, 9},
            {"CodeI2of5", "12345", false, 0},            // an odd count of digits
            {"CodeI2of5", "0A", false, 0},
            {"CodeEan13", "012345678912", true, 95},
            {"CodeEan13", "0123456789128", true, 95},    // the right check digit
            {"CodeEan13", "0123456789120", false, 0},    // a wrong check digit
            {"CodeEan13", "012345", false, 0},           // too short
            {"CodeEan13", "01234567891234", false, 0},   // too long
            {"CodeEan13", "01234567891A", false, 0},
            {"CodeEan13", "", false, 0},
        };
        // clang-format on
        for (const PatternRow& row : rows) {
            std::unique_ptr<vekBarCodeBase> barcode = CreateBarcodeByName(row.symbology);
            if (!Assert(check, barcode != nullptr, "CreateBarcodeByName gave nothing"))
                continue;
            const bool encoded = barcode->Encode(row.text);
            const int modules = barcode->GetModuleCount();
            vekString message;
            message.Format("%s \"%s\": encoded %d with %d modules, expected %d with %d", row.symbology, row.text,
                           encoded, modules, row.encodes, row.modules);
            Assert(check + 1, encoded == row.encodes && modules == row.modules, message);
        }
        vekBarCode128B code128;
        Assert(check + 2, code128.ComputeCheckValue("A") == 34, "the check value of start B and A should be 34");
        Assert(check + 3, vekBarCodeEan13::ComputeCheckDigit("012345678912") == '8' &&
                              vekBarCodeEan13::ComputeCheckDigit("975862198756") == '9' &&
                              vekBarCodeEan13::ComputeCheckDigit("367412856701") == '0' &&
                              vekBarCodeEan13::ComputeCheckDigit("506632157892") == '0',
               "EAN-13 check digits");
        Assert(check + 4, !CreateBarcodeByName("Code128") && !CreateBarcodeByName("") && CreateBarcodeByName("code39"),
               "CreateBarcodeByName: only the seven short names, case ignored");
    }

    // Enclosed texts, the drawing rectangle, and what a text file holds.
    void TestTexts(int check)
    {
        vekBarCode39 code39;
        code39.SetText("012345");
        code39.SetEnclosingText("VEK");
        code39.SetEnclosingText("");
        AssertText(check, code39.GetEnclosedText(), "VEK012345VEK", "an empty enclosing text keeps the earlier one");
        vekBarCodeEan13 ean;
        ean.SetText("012345678912");
        ean.SetEnclosingText("VEK");
        AssertText(check + 1, ean.GetEnclosedText(), "", "EAN-13 never encloses its text");
        code39.SetDrawRect(platform::Rect{0, 0, 50, 40});
        code39.SetDrawRect(platform::Rect{0, 0, 0, 40});
        Assert(check + 2, code39.GetDrawRect().Width() == 50, "a rectangle without width should be ignored");
        vekTmpUTestFile file(this, "barcode/PercentTest.TXT");
        vekBarCode93 code93;
        code93.SetText("50% off");
        Assert(check + 3, code93.Save(vekFileName(file)), "a text file (suffix in capitals) should be written");
        AssertText(check + 4, file.ReadText(), "50% off", "a text file holds the text unchanged");
        vekBarCode39 noSurface;
        noSurface.SetText("A");
        Assert(check + 5, !noSurface.Draw(), "drawing without a surface should fail");
    }
};

VEK_REGISTER_UTEST(vekBarcodeDrawerUTest);
