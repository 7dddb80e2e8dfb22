// PNG decoding: size, channel count and first pixel of the sample picture; the bottom-up
// row order; interlaced, palette, transparency, 16-bit and 1-bit grey files expanded to 8-bit RGB or
// RGBA; and files that must be refused with a reason and no pixels: not a PNG, too short,
// missing, a header stating a giant picture, a header stating more than the file can hold,
// every truncation of the sample and damaged bytes.

#include "vekImageUTestFiles.h"
#include "vekPng.h"
#include "vekString.h"
#include "vekTmpUTestFile.h"
#include "vekUTest.h"
#include "vekUTestDataFilename.h"

#include <string>

using vekImageUTestFiles::Contains;

namespace {

struct DecodeRow
{
    const char* file;
    unsigned int width;
    int height;
    int channels;
    unsigned char firstPixels[8];   // the first two pixels of the data, channels bytes each
};

// Bottom rows: the palette file's is indexes 3, 2 (200,100,50 then 0,0,255, which the
// transparency chunk makes alpha 0); the 16-bit file's starts 0xABCD, 0x0102 (high bytes
// kept); the 1-bit file's is 0, 1; the interlaced file's pixel (x, 8) is (x * 20, 160, 7).
const DecodeRow kDecodeRows[] = {
    {"PaletteImage.png", 4, 3, 3, {200, 100, 50, 0, 0, 255}},
    {"PaletteAlphaImage.png", 4, 3, 4, {200, 100, 50, 255, 0, 0, 255, 0}},
    {"Grey16Image.png", 4, 3, 3, {0xAB, 0xAB, 0xAB, 0x01, 0x01, 0x01}},
    {"Grey1Image.png", 8, 2, 3, {0, 0, 0, 255, 255, 255}},
    {"InterlacedImage.png", 9, 9, 3, {0, 160, 7, 20, 160, 7}},
};

struct RefusalRow
{
    const char* file;
    const char* reason;   // a part of the error text
};

const RefusalRow kRefusalRows[] = {
    {"Ferrite.png", "no PNG file"},
    {"NoSuchImage.png", "cannot be opened"},
    {"HugeImage.png", "60000 x 60000 pixels, more than can be loaded"},
    {"LyingImage.png", "too short for the picture of 8000 x 8000 pixels"},
};

} // namespace

class vekPngUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekUTestDataFilename sample(this, "Sample.png");
        vekPng png;
        png.SetFileName(sample);
        if (!Assert(1, png.Read(), "Read png file failed"))
            return HasPassed();
        Assert(2, png.GetWidth() == 160, "Image width is incorrect");
        Assert(3, png.GetHeight() == 97, "Image height is incorrect");
        Assert(4, png.GetChannels() == 4, "Image channel count is incorrect");
        const unsigned char* data = png.GetData();
        Assert(5, data[0] == 176, "Red value of first pixel wrong");
        Assert(6, data[1] == 32, "Green value of first pixel wrong");
        Assert(7, data[2] == 255, "Blue value of first pixel wrong");
        Assert(8, data[3] == 255, "Alpha value of first pixel wrong");

        int check = 9;
        TestTopRowLast(png, check);
        TestExpansions(check);
        TestRefusals(check);
        TestTruncations(sample, check);
        TestDamagedBytes(sample, check);
        return HasPassed();
    }

private:
    // The last row of the data is the top of the picture, whose left pixel is (10, 20, 30, 255).
    void TestTopRowLast(const vekPng& png, int& check)
    {
        const unsigned char* top = png.GetData() + size_t(png.GetHeight() - 1) * png.GetWidth() * 4;
        Assert(check++, top[0] == 10 && top[1] == 20 && top[2] == 30 && top[3] == 255,
            "The last row of the data should be the top row of the picture");
    }

    void TestExpansions(int& check)
    {
        for (const DecodeRow& row : kDecodeRows) {
            vekUTestDataFilename file(this, row.file);
            vekPng png(file);
            vekString where(row.file);
            if (!Assert(check++, png.Read(), (where + ": should decode, error: " + png.GetError()).GetString())) {
                check += 2;
                continue;
            }
            vekString size;
            size.Format("%s: expected %u x %d x %d channels, got %u x %d x %d", row.file, row.width, row.height,
                row.channels, png.GetWidth(), png.GetHeight(), png.GetChannels());
            const bool sizeRight = png.GetWidth() == row.width && png.GetHeight() == row.height
                && png.GetChannels() == row.channels;
            Assert(check++, sizeRight, size.GetString());
            if (!sizeRight) {
                ++check;
                continue;
            }
            vekString pixels;
            pixels.Format("%s: bytes of the first two pixels:", row.file);
            bool same = true;
            for (int i = 0; i < 2 * row.channels; ++i) {
                vekString pair;
                pair.Format(" %d (expected %d)", png.GetData()[i], row.firstPixels[i]);
                pixels += pair;
                same = same && png.GetData()[i] == row.firstPixels[i];
            }
            Assert(check++, same, pixels.GetString());
        }
    }

    // Refused with the file's name and a reason, no pixels, and nothing kept from an
    // earlier successful read of the same object.
    void RefusedWell(vekPng& png, const char* file, const char* reason, int& check)
    {
        vekString where;
        where.Format("%s: ", file);
        Assert(check++, !png.Read(), (where + "should be refused").GetString());
        Assert(check++, png.GetData() == nullptr && png.GetChannels() == 0 && png.GetWidth() == 0
                && png.GetHeight() == 0 && !png.IsLoaded(),
            (where + "a refused file should leave no pixels and no size").GetString());
        Assert(check++, Contains(png.GetError(), reason) && Contains(png.GetError(), file),
            (where + "the error should name the file and say \"" + reason + "\", it is: " + png.GetError())
                .GetString());
    }

    void TestRefusals(int& check)
    {
        vekPng png;
        for (const RefusalRow& row : kRefusalRows) {
            vekUTestDataFilename sample(this, "Sample.png");
            png.SetFileName(sample);
            Assert(check++, png.Read() && png.GetError().IsEmpty(), "The sample should read before each refusal");
            vekString path = GetDataFilePath(row.file);
            png.SetFileName(path);
            RefusedWell(png, row.file, row.reason, check);
        }
        vekTmpUTestFile shortFile(this, "ShortImage.png");
        vekImageUTestFiles::WriteBytes(shortFile, std::string("\x89PNG\r", 5));
        png.SetFileName(shortFile);
        RefusedWell(png, "ShortImage.png", "too short to be a PNG file", check);
    }

    // Every length of the sample short of the whole file is refused.
    void TestTruncations(const char* sample, int& check)
    {
        const std::string whole = vekImageUTestFiles::ReadBytes(sample);
        vekTmpUTestFile cut(this, "TruncatedImage.png");
        vekPng png(cut);
        size_t accepted = 0;
        size_t firstAccepted = 0;
        for (size_t length = 0; length < whole.size(); ++length) {
            vekImageUTestFiles::WriteBytes(cut, whole.substr(0, length));
            if (png.Read() || png.GetData() != nullptr || png.GetError().IsEmpty()) {
                if (accepted++ == 0)
                    firstAccepted = length;
            }
        }
        vekString message;
        message.Format("%zu of %zu cut lengths were read or left pixels without an error, the first %zu bytes long",
            accepted, whole.size(), firstAccepted);
        Assert(check++, whole.size() > 1000 && accepted == 0, message.GetString());
    }

    // A changed byte in the pixel data, in its check sum, or a pixel-data length beyond the
    // file is refused.
    void TestDamagedBytes(const char* sample, int& check)
    {
        const std::string whole = vekImageUTestFiles::ReadBytes(sample);
        const size_t data = whole.find("IDAT");
        if (!Assert(check++, data != std::string::npos && data >= 4, "The sample should have a pixel-data chunk"))
            return;
        const size_t length = size_t(uint8_t(whole[data - 4])) << 24 | size_t(uint8_t(whole[data - 3])) << 16
            | size_t(uint8_t(whole[data - 2])) << 8 | size_t(uint8_t(whole[data - 1]));
        const size_t positions[] = {data + 4 + 10, data + 4 + length / 2, data + 4 + length - 1, data + 4 + length,
            data - 4};
        vekTmpUTestFile damaged(this, "DamagedImage.png");
        for (size_t position : positions) {
            std::string bytes = whole;
            bytes[position] = static_cast<char>(bytes[position] ^ 0x5A);
            vekImageUTestFiles::WriteBytes(damaged, bytes);
            vekPng png(damaged);
            vekString message;
            message.Format("A PNG file with byte %zu changed should be refused with a reason", position);
            Assert(check++, !png.Read() && png.GetData() == nullptr && !png.GetError().IsEmpty(), message.GetString());
        }
    }
};

VEK_REGISTER_UTEST(vekPngUTest);
