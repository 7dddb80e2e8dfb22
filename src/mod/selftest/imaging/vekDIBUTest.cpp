// The DIB and the bitmap functions: a decoded PNG as a bitmap saved in every format, failures
// without pixels, a DIB of its own made disabled and detached, images saved and loaded back
// at their size, a file that is no image; then the DIB's own operations.

#include "vekDIB.h"
#include "vekFileName.h"
#include "vekFileUtils.h"
#include "vekPng.h"
#include "vekTmpUTestFile.h"
#include "vekUTest.h"
#include "vekUTestDataFilename.h"

#include "plDesktop.h"
#include "plImage.h"

#include <memory>
#include <vector>

// Drives the image functions from decoded bytes through bitmaps to files and back, then checks
// pixel operations on small DIBs against values worked out by hand. Run passes one running check
// number by reference through the first four steps, which use up 1 to 40; Operations has fixed
// numbers from 41 on. A check added to an earlier step therefore runs into Operations' numbers
// unless those are moved as well. Each step makes its own images, so the steps share nothing but
// that counter and the test object.
class vekDIBUTest : public vekUTest
{
public:
    bool Run() override
    {
        int check = 1;
        DecodedPng(check);
        Failures(check);
        OwnDib(check);
        SaveAndLoad(check);
        Operations();
        return HasPassed();
    }

private:
    void DecodedPng(int& check)
    {
        vekUTestDataFilename sample(this, "Sample.png");
        auto png = std::make_unique<vekPng>(sample);
        Assert(check++, png->Read(), "Failed to read png image");
        Assert(check++, png->GetData() != nullptr, "No data returned from vekPng::Read()");
        // The pixels belong to png, which therefore has to live at least until this call returns.
        vekBitmap bitmap = CreateBitmapFromBits(static_cast<int>(png->GetWidth()), png->GetHeight(), png->GetData(), 32);
        Assert(check++, bitmap != nullptr, "Failed to create HBITMAP");
        vekTmpUTestFile bmp(this, "TestImage.bmp");
        vekTmpUTestFile pngFile(this, "TestImage.png");
        vekTmpUTestFile jpeg(this, "TestImage.jpeg");
        vekTmpUTestFile jpg(this, "TestImage.jpg");
        vekTmpUTestFile xxx(this, "TestImage.xxx");
        Assert(check++, SaveImageFile(bitmap.get(), vekFileName(bmp)), "Failed to save image as bmp");
        Assert(check++, SaveImageFile(bitmap.get(), vekFileName(pngFile)), "Failed to save image as png");
        Assert(check++, SaveImageFile(bitmap.get(), vekFileName(jpeg)), "Failed to save image as jpeg");
        Assert(check++, SaveImageFile(bitmap.get(), vekFileName(jpg)), "Failed to save image as jpg");
        // An extension that names no known format is expected to fall back to BMP, not to fail;
        // the size comparison at the end of this method confirms it.
        Assert(check++, SaveImageFile(bitmap.get(), vekFileName(xxx)), "Failed to save image as bmp");
        Assert(check++, GetFileSize(pngFile) < GetFileSize(bmp), "BMP image size should be greater than the PNG image size");
        Assert(check++, GetFileSize(xxx) == GetFileSize(bmp), "Unknown file type not saved as a bmp");
    }

    void Failures(int& check)
    {
        // The null pixel pointer is expected to raise one assert inside the call. The expectation
        // is set before the call, checked after it, and set anew for the save below, which gets a
        // null bitmap.
        SetExpectedAsserts(1);
        vekBitmap none = CreateBitmapFromBits(100, 100, nullptr, 32);
        Assert(check++, none == nullptr, "HBITMAP should be 0");
        CheckExpectedAsserts(check++);
        SetExpectedAsserts(1);
        vekTmpUTestFile bmp(this, "TestImage.bmp");
        Assert(check++, !SaveImageFile(none.get(), vekFileName(bmp)), "Should not have saved the image");
        CheckExpectedAsserts(check++);
    }

    void OwnDib(int& check)
    {
        vekDIB dib;
        Assert(check++, dib.Create(50, 50, nullptr), "Failed to create new dib");
        dib.MakeDisabled(platform::Desktop::GetSystemColor(platform::Desktop::ColorButtonFace));
        Assert(check++, dib.IsValid(), "DIB is invalid");
        // Detach hands the picture over: the DIB is left invalid with width 0, while the returned
        // bitmap must still be good enough to save.
        vekBitmap bitmap = dib.Detach();
        Assert(check++, bitmap != nullptr && !dib.IsValid() && dib.GetWidth() == 0, "Failed to get HBITMAP");
        vekTmpUTestFile bmp(this, "TestImage.bmp");
        Assert(check++, SaveImageFile(bitmap.get(), vekFileName(bmp)), "Failed to save image as bmp");
    }

    void SaveAndLoad(int& check)
    {
        std::vector<uint8_t> ramp(255 * 255 * 4);
        // All four bytes of a pixel hold its row number, so row 200 is filled with 0xC8 and the
        // 255 rows are all different.
        for (int row = 0; row < 255; ++row)
            std::fill(ramp.begin() + row * 255 * 4, ramp.begin() + (row + 1) * 255 * 4, static_cast<uint8_t>(row));
        vekBitmap test = CreateBitmapFromBits(255, 255, ramp.data(), 32);
        // Swapping with an empty vector releases the 260100 bytes at once, which clear() need not
        // do. The saves below then run without the source buffer, so the bitmap must have pixels
        // of its own.
        std::vector<uint8_t>().swap(ramp);
        Assert(check++, test != nullptr, "Failed to create test image");
        struct Row
        {
            const char* name;
            const char* saveMessage;
            const char* loadMessage;
        };
        const Row rows[] = {
            {"Image.png", "Failed to save png", "Failed to load png file"},
            {"Image.jpeg", "Failed to save jpeg", "Failed to load jpeg file"},
            {"Image.jpg", "Failed to save jpg", "Failed to load jpg file"},
            {"Image.gif", "Failed to save gif", "Failed to load gif file"},
            {"Image.bmp", "Failed to save bmp", "Failed to load bmp file"},
        };
        // The file objects stay alive until the second loop has loaded them, and index i there
        // pairs a file with its row in the table.
        std::vector<std::unique_ptr<vekTmpUTestFile>> files;
        for (const Row& row : rows) {
            files.push_back(std::make_unique<vekTmpUTestFile>(this, row.name));
            Assert(check++, SaveImageFile(test.get(), vekFileName(*files.back())), row.saveMessage);
        }
        // If the bitmap was not made, -1 stands in for its size, which avoids a null access and
        // matches no loaded image.
        const int width = test ? test->GetWidth() : -1;
        const int height = test ? test->GetHeight() : -1;
        for (size_t i = 0; i < files.size(); ++i) {
            vekBitmap loaded = LoadImageFile(*files[i]);
            Assert(check++, loaded != nullptr, rows[i].loadMessage);
            // Only sizes are compared: JPEG is lossy, so its pixels need not come back exactly.
            Assert(check++, loaded && loaded->GetWidth() == width, "Image widths not equal");
            Assert(check++, loaded && loaded->GetHeight() == height, "Image heights not equal");
        }
        // The name ends in .png, so the extension alone must not be enough for a load to succeed.
        vekUTestDataFilename ferrite(this, "Ferrite.png");
        Assert(check++, LoadImageFile(ferrite) == nullptr, "Should not of loaded invalid image file");
    }

    // The DIB's own operations, beyond the row's checks.
    void Operations()
    {
        const uint32_t magenta = 0xFF00FF;
        const uint32_t grey = 0x808080;
        const uint32_t blue = 0xFF0000;   // a colour word: blue in the high byte
        vekDIB dib;
        dib.Create(4, 4);
        dib.Fill(grey);
        // Pixels are stored from the bottom row up, while GetPixel counts y from the top; index 0
        // of this 4 x 4 image is therefore read back as (0, 3).
        dib.GetPixels()[0] = 0x00FF00FF;   // a magenta pixel (bottom-left)
        vekDIB keyed(dib);
        keyed.ReplaceColour(magenta, blue);
        // Colour words and pixels order their bytes differently: blue is 0xFF0000 as a colour but
        // 0x0000FF as a pixel. Magenta and grey read the same both ways.
        Assert(41, keyed.GetPixel(0, 3) == 0x000000FF && keyed.GetPixel(1, 1) == 0x808080,
               "ReplaceColour did not turn the magenta pixel into the colour with alpha 0");
        vekDIB transparent(dib);
        transparent.SetTransparentColour(magenta);
        Assert(42, transparent.GetPixel(0, 3) == 0 && transparent.GetPixel(2, 2) == 0xFF808080u,
               "SetTransparentColour did not clear the key pixels and make the others opaque");

        // 4 x 4 into 2 x 2: each output pixel is the truncated mean of its block.
        vekDIB ramp;
        ramp.Create(4, 4);
        // The multiplication copies one value into all four bytes: pixel 5 becomes 50, or
        // 0x32323232. The largest value, 150, still fits a byte.
        for (int i = 0; i < 16; ++i)
            ramp.GetPixels()[i] = static_cast<uint32_t>(i * 10) * 0x01010101u;
        vekDIB half;
        ramp.ResampleInto(half, 2, 2);
        const uint8_t* p = reinterpret_cast<const uint8_t*>(half.GetPixels());
        // Bottom-left block holds pixels 0, 1, 4, 5: (0 + 10 + 40 + 50) / 4 = 25.
        Assert(43, half.GetWidth() == 2 && p != nullptr && p[0] == 25 && p[3] == 25,
               "resampling 4 x 4 to 2 x 2 did not give the block means");
        vekDIB same;
        ramp.ResampleInto(same, 4, 4);
        // Starting from validity keeps the loop from reading the pixels of a failed result.
        bool exact = same.IsValid();
        for (int i = 0; exact && i < 16; ++i)
            exact = same.GetPixels()[i] == ramp.GetPixels()[i];
        Assert(44, exact, "resampling to the same size did not copy the image exactly");

        vekDIB wide;
        wide.Create(100, 50);
        Assert(45, !wide.Resize(100, 50, true) && wide.GetWidth() == 100, "Resize to the same height with aspect changed it");
        // With the aspect kept, the width follows from the height, 100 x 25 / 50 = 50, and the 0
        // passed as width has no effect.
        Assert(46, wide.Resize(0, 25, true) && wide.GetWidth() == 50 && wide.GetHeight() == 25,
               "Resize of 100 x 50 to height 25 keeping the aspect is not 50 x 25");
        vekDIB big;
        big.Create(3, 3);
        big.Fill(0x102030);
        // The target already holds a 50 x 25 image, so this also shows that resampling replaces an
        // existing size.
        big.ResampleInto(wide, 7, 5);
        Assert(47, wide.GetWidth() == 7 && wide.GetPixel(6, 4) == 0x302010, "enlarging a plain image changed its colour");

        // Tiles of width 40 on 100: two copies stretched to 50.
        vekDIB tile;
        tile.Create(40, 10);
        tile.Fill(0x0000FF);
        vekDIB strip;
        strip.Create(100, 10);
        strip.Fill(0x00FF00);
        strip.Tile(tile);
        // The copies start 40 apart but are 50 wide, so they cover columns 0 to 49 and 40 to 89.
        // Column 89 is the last one tiled, and 95 keeps the green fill.
        Assert(48, strip.GetPixel(0, 5) == 0xFF0000 && strip.GetPixel(89, 5) == 0xFF0000 && strip.GetPixel(95, 5) == 0x00FF00,
               "the tiles are not two copies at 0 and 40, each 50 wide");
        vekDIB nothing;
        nothing.Create(10, 10);
        nothing.Tile(vekDIB());
        Assert(49, nothing.IsValid(), "a tile without an image broke the image");

        // Colorize: a pixel at the mid luminance becomes the mid colour; the key pixel is left.
        vekDIB colours;
        colours.Create(2, 1);
        colours.GetPixels()[0] = 0x808080;
        colours.GetPixels()[1] = 0x00FF00FF;
        colours.Colorize(0x000000, 0x808080, 0xFFFFFF, magenta, 0);
        Assert(50, colours.GetPixels()[0] == 0x808080 && colours.GetPixels()[1] == 0x00FF00FF,
               "Colorize changed a mid pixel or the transparent one");
        // The first two colours are both black, so there is no distance between them to scale by;
        // the check asks only that the image survives.
        colours.Colorize(0, 0, 0xFFFFFF, 0x123456, 0);
        Assert(51, colours.IsValid(), "Colorize with a black mid colour failed");
        // The source holds just two pixels, so the size has to be refused before anything is read
        // from it.
        Assert(52, CreateBitmapFromBits(1 << 20, 1 << 20, colours.GetPixels(), 32) == nullptr,
               "a bitmap far beyond the picture limit was made");
        // 65536 x 65536 is 2^32, which wraps to 0 in 32 bits, so the limit has to be tested in
        // wider arithmetic. The failed Create must also drop the 4 x 4 picture the DIB held
        // before.
        Assert(53, !dib.Create(1 << 16, 1 << 16) && !dib.IsValid(), "a DIB far beyond the picture limit was made");
    }
};

VEK_REGISTER_UTEST(vekDIBUTest);
