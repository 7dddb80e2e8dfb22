// Bitmaps and DIB images: a decoded PNG made into a bitmap and saved in every format chosen
// by suffix; null bitmaps refused; a DIB of its own made disabled and detached; a grey ramp
// saved and loaded again in every format with its size. Then what the images must do
// beyond that: truncated, damaged and oversized files refused with a reason; pixels kept
// through PNG and BMP; premultiplied and 24-bit bitmaps; resampling, resizing, tiling,
// colorizing, key colours and masks; drawing onto a device context and copying into
// bitmaps; sizes refused.

#include "plDeviceContext.h"
#include "plImage.h"
#include "plSystemColors.h"
#include "vekCastError.h"
#include "vekBitmapResources.h"
#include "vekDIB.h"
#include "vekFileName.h"
#include "vekFileUtils.h"
#include "vekImageFile.h"
#include "vekImageUTestFiles.h"
#include "vekPng.h"
#include "vekString.h"
#include "vekTmpUTestDir.h"
#include "vekTmpUTestFile.h"
#include "vekUTest.h"
#include "vekUTestDataFilename.h"

#include <cstring>
#include <string>
#include <vector>

using vekImageUTestFiles::Contains;

namespace {

// The pixel word 0xAARRGGBB at (x, y), y counted from the top.
uint32_t PixelAt(const vekDIB& dib, int x, int y)
{
    // Rows are stored bottom-up, four bytes a pixel with no padding between rows. In a 4 x 4 image
    // (1, 0) therefore lies at byte (3 * 4 + 1) * 4 = 52. Neither the position nor the image is
    // checked, so callers must pass a valid image and a point inside it.
    const platform::Size size = dib.GetSize();
    uint32_t pixel = 0;
    // memcpy reads the word without asking for an aligned pointer. On a little-endian machine the
    // bytes blue, green, red, alpha come out as 0xAARRGGBB.
    std::memcpy(&pixel, dib.GetBits() + (size_t(size.height - 1 - y) * size_t(size.width) + size_t(x)) * 4, 4);
    return pixel;
}

// Counterpart of PixelAt with the same row flip. It replaces all four bytes, so the alpha has to
// be part of the word given.
void SetPixelAt(vekDIB& dib, int x, int y, uint32_t pixel)
{
    const platform::Size size = dib.GetSize();
    std::memcpy(dib.GetBits() + (size_t(size.height - 1 - y) * size_t(size.width) + size_t(x)) * 4, &pixel, 4);
}

vekString Hex(uint32_t value)
{
    vekString text;
    text.Format("0x%08X", value);
    return text;
}

// Texts collected by RecordCastError. They sit at file scope because the handler is a plain
// function without a context argument; TestBitsErrors clears them before it installs the handler.
std::vector<std::string> s_castErrors;

// Stands in for the cast error handler during TestBitsErrors. The text is copied into a
// std::string, so the caller's message need not outlive the call.
int RecordCastError(const char*, int, const char* message)
{
    s_castErrors.push_back(message);
    return 0;
}

// One way of shortening a good bitmap file and the wording its refusal must contain.
struct CutRow
{
    long length;          // bytes kept; a negative length counts from the end
    const char* reason;   // a part of the error text
};

// A BMP opens with a 14-byte file header, so 10 bytes stop inside it. With a 40-byte info header
// after that the pixels start at byte 54, so 30 bytes cut the second header and 54 leave no pixels
// at all. The negative rows drop the last 32000 bytes and the very last byte.
const CutRow kBitmapCuts[] = {
    {10, "ends inside its header"},
    {30, "damaged or ends early"},
    {54, "truncated"},
    {-32000, "truncated"},
    {-1, "truncated"},
};

// A width and a height. The refused sizes use it, and so do the target sizes in TestResample.
struct CreateRow
{
    int width;
    int height;
};

struct SuffixRow
{
    const char* name;
    // Compared over strlen bytes, so a signature listed here must not contain a zero byte.
    const char* magic;   // the first bytes of the file
};

// A .gif name, an unknown suffix and no suffix at all are expected to give a BMP. The two names
// with double suffixes show that the last one decides. Kind and Kind2 keep the upper-case names
// distinct from the lower-case ones even where file names ignore case.
const SuffixRow kSuffixRows[] = {
    {"Kind.png", "\x89PNG"}, {"Kind2.PNG", "\x89PNG"}, {"Kind.jpg", "\xFF\xD8\xFF"}, {"Kind2.JPG", "\xFF\xD8\xFF"},
    {"Kind.Jpeg", "\xFF\xD8\xFF"}, {"Kind.gif", "BM"}, {"Kind.xxx", "BM"}, {"Kind.bmp", "BM"}, {"Kind", "BM"},
    {"Kind.png.bmp", "BM"}, {"Kind.bmp.jpg", "\xFF\xD8\xFF"},
};

// 100000 x 100000 pixels of 4 bytes need 40,000,000,000 bytes, more than 32 bits can count. 70000
// x 1000 needs 280,000,000, which does fit, so a check for overflow alone would let that row
// through.
const CreateRow kRefusedSizes[] = {{0, 5}, {5, 0}, {-1, 5}, {5, -3}, {100000, 100000}, {70000, 1000}};

} // namespace

// Runs its parts in a fixed order and hands one check number through them by reference, so the
// numbers go on from part to part. The ramp's PNG and BMP, saved early in Run, are the input of
// TestPixelsKept and TestRefusedFiles, so those two must come after the saving and while the
// temporary file objects are alive.
class vekDIBUTest : public vekUTest
{
public:
    bool Run() override
    {
        // Each part takes the number by reference and leaves it one past its last check: SavePng
        // uses 1 to 10, Failures 11 to 14 and OwnDib 15 to 18, so the ramp starts at 19.
        int check = 1;
        SavePng(check);
        Failures(check);
        OwnDib(check);

        // Part 4: a grey ramp saved and loaded in every format.
        std::vector<unsigned char> ramp(size_t(255) * 255 * 4);
        // All four bytes of a pixel get the row number, alpha included: row 200 is 0xC8C8C8C8
        // throughout. With 255 rows the largest value is 254, which fits a byte. As the rows
        // differ, a picture that comes back upside down is noticed, and as alpha varies, so is a
        // lost alpha.
        for (int row = 0; row < 255; ++row)
            std::memset(ramp.data() + size_t(row) * 255 * 4, row, size_t(255) * 4);
        const platform::Image test = CreateBitmapFromBits(255, 255, ramp.data(), 32);
        Assert(check++, !test.IsNull(), "Failed to create test image");
        vekTmpUTestFile png(this, "Image.png");
        vekTmpUTestFile jpeg(this, "Image.jpeg");
        vekTmpUTestFile jpg(this, "Image.jpg");
        vekTmpUTestFile gif(this, "Image.gif");
        vekTmpUTestFile bmp(this, "Image.bmp");
        Assert(check++, SaveImageFile(test, vekFileName(png)), "Failed to save png");
        Assert(check++, SaveImageFile(test, vekFileName(jpeg)), "Failed to save jpeg");
        Assert(check++, SaveImageFile(test, vekFileName(jpg)), "Failed to save jpg");
        Assert(check++, SaveImageFile(test, vekFileName(gif)), "Failed to save gif");
        Assert(check++, SaveImageFile(test, vekFileName(bmp)), "Failed to save bmp");
        // The paths are pointers taken from the temporary file objects above, so those objects
        // must outlive the table.
        const struct
        {
            const char* path;
            const char* message;
        } loads[] = {{png, "Failed to load png file"}, {jpeg, "Failed to load jpeg file"},
            {jpg, "Failed to load jpg file"}, {gif, "Failed to load gif file"}, {bmp, "Failed to load bmp file"}};
        // Three checks for each of the five files, numbers 25 to 39. Just the size is compared
        // here, as JPEG does not keep pixels exactly; TestPixelsKept compares the pixels of the
        // PNG and the BMP.
        for (const auto& load : loads) {
            const platform::Image loaded = LoadImageFile(vekFileName(load.path));
            Assert(check++, !loaded.IsNull(), load.message);
            Assert(check++, loaded.GetWidth() == test.GetWidth(), "Image widths not equal");
            Assert(check++, loaded.GetHeight() == test.GetHeight(), "Image heights not equal");
        }
        // Its suffix says PNG but its content is no picture, so the refusal has to come from
        // reading the content. The reason given is checked in TestRefusedFiles.
        vekUTestDataFilename ferrite(this, "Ferrite.png");
        Assert(check++, LoadImageFile(vekFileName(ferrite)).IsNull(), "Should not of loaded invalid image file");

        // The checks above end at 40, so the number is 41 already and this line changes nothing. A
        // check added above needs this value raised as well, or two checks would share a number.
        check = 41;
        TestPixelsKept(ramp, png, bmp, check);
        TestRefusedFiles(bmp, png, check);
        TestPremultiplied(check);
        TestBitmap24(check);
        TestBitsErrors(check);
        TestCreateRefusals(check);
        TestResample(check);
        TestResize(check);
        TestTile(check);
        TestColorize(check);
        TestMasks(check);
        TestDraw(check);
        TestCopyToBitmap(check);
        TestResources(check);
        TestFormatBySuffix(test, check);
        return HasPassed();
    }

private:
    // Part 1: the decoded sample as a bitmap, saved in each format by suffix.
    void SavePng(int& check)
    {
        vekUTestDataFilename sample(this, "Sample.png");
        // The decoder's pixels go to the bitmap at 32 bits, four bytes a pixel, with the width
        // converted to int for the call.
        vekPng png(sample);
        Assert(check++, png.Read(), "Failed to read png image");
        Assert(check++, png.GetData() != nullptr, "No data returned from vekPng::Read()");
        const platform::Image bitmap
            = CreateBitmapFromBits(int(png.GetWidth()), png.GetHeight(), png.GetData(), 32);
        Assert(check++, !bitmap.IsNull(), "Failed to create HBITMAP");
        vekTmpUTestFile bmp(this, "TestImage.bmp");
        vekTmpUTestFile pngFile(this, "TestImage.png");
        vekTmpUTestFile jpeg(this, "TestImage.jpeg");
        vekTmpUTestFile jpg(this, "TestImage.jpg");
        vekTmpUTestFile xxx(this, "TestImage.xxx");
        Assert(check++, SaveImageFile(bitmap, vekFileName(bmp)), "Failed to save image as bmp");
        Assert(check++, SaveImageFile(bitmap, vekFileName(pngFile)), "Failed to save image as png");
        Assert(check++, SaveImageFile(bitmap, vekFileName(jpeg)), "Failed to save image as jpeg");
        Assert(check++, SaveImageFile(bitmap, vekFileName(jpg)), "Failed to save image as jpg");
        Assert(check++, SaveImageFile(bitmap, vekFileName(xxx)), "Failed to save image as bmp");
        // Both files hold the same picture, so the smaller one shows that the .png name really led
        // to compressed output.
        Assert(check++, GetFileSize(pngFile) < GetFileSize(bmp), "BMP image size should be greater than the PNG image size");
        // Equal length is the evidence here that an unknown suffix falls back to BMP;
        // TestFormatBySuffix looks at the first bytes as well.
        Assert(check++, GetFileSize(xxx) == GetFileSize(bmp), "Unknown file type not saved as a bmp");
    }

    // Part 2: no pixels make no bitmap, and a null bitmap is not saved.
    void Failures(int& check)
    {
        // The null pixel pointer is expected to raise one assert inside the call. The count has to
        // be announced before the call and checked after it, and it is announced afresh for the
        // null bitmap below.
        SetExpectedAsserts(1);
        const platform::Image none = CreateBitmapFromBits(100, 100, nullptr, 32);
        Assert(check++, none.IsNull(), "HBITMAP should be 0");
        CheckExpectedAsserts(check++);
        SetExpectedAsserts(1);
        vekTmpUTestFile bmp(this, "TestImage.bmp");
        Assert(check++, !SaveImageFile(none, vekFileName(bmp)), "Should not have saved the image");
        CheckExpectedAsserts(check++);
        // The number is 15 by now, so check - 2 is 13, the number of the check that saving was
        // refused. Both belong to one case, and no new number is used up.
        Assert(check - 2, GetFileSize(bmp) == 0, "Nothing should have been written for a null bitmap");
    }

    // Part 3: a new DIB made disabled, detached and saved.
    void OwnDib(int& check)
    {
        vekDIB dib;
        Assert(check++, dib.Create(50, 50, nullptr), "Failed to create new dib");
        // What is checked afterwards is that the image is still valid and can be saved, not which
        // colours it got.
        dib.MakeDisabled(platform::GetButtonFaceColor());
        Assert(check++, dib.IsValid(), "DIB is invalid");
        // Detach moves the bitmap out of the image, which must then be empty: no size, no pixel
        // pointer. From here on the bitmap is held by this variable, not by the DIB.
        const platform::Image bitmap = dib.Detach();
        Assert(check++, !bitmap.IsNull(), "Failed to get HBITMAP");
        // Shares number 17 with the check just above, so the numbering of the later parts is not
        // shifted.
        Assert(check - 1, !dib.IsValid() && dib.GetSize().width == 0 && dib.GetBits() == nullptr,
            "A detached DIB should be empty");
        vekTmpUTestFile bmp(this, "TestImage.bmp");
        Assert(check++, SaveImageFile(bitmap, vekFileName(bmp)), "Failed to save image as bmp");
    }

    // PNG keeps all four bytes of every pixel; BMP keeps the colour bytes.
    void TestPixelsKept(const std::vector<unsigned char>& ramp, const char* png, const char* bmp, int& check)
    {
        // The mask selects the bytes that the format has to keep. For a ramp pixel 0xC8C8C8C8 the
        // PNG must return the whole word, the BMP 0x00C8C8C8 with its alpha byte ignored.
        const struct
        {
            const char* path;
            uint32_t mask;
        } files[] = {{png, 0xFFFFFFFFu}, {bmp, 0x00FFFFFFu}};
        for (const auto& file : files) {
            vekDIB dib;
            const bool set = dib.SetBitmap(LoadImageFile(vekFileName(file.path)));
            int wrong = 0;
            if (set && dib.GetSize().width == 255 && dib.GetSize().height == 255) {
                // Ramp and loaded image are compared at the same byte offset. That works because
                // both hold their rows in the same order, so no flip is needed as in PixelAt.
                for (size_t i = 0; i < ramp.size(); i += 4) {
                    uint32_t expected = 0;
                    uint32_t actual = 0;
                    std::memcpy(&expected, ramp.data() + i, 4);
                    std::memcpy(&actual, dib.GetBits() + i, 4);
                    // The comparison gives 0 or 1, so the sum counts the differing pixels for the
                    // message.
                    wrong += (expected & file.mask) != (actual & file.mask);
                }
            }
            vekString message;
            message.Format("%s: loaded %d, %d pixels differ from the saved ramp", file.path, set, wrong);
            Assert(check++, set && wrong == 0, message.GetString());
        }
    }

    // A file is never trusted: cut bitmap files, a bitmap header stating a giant picture, a
    // cut PNG and a text are refused with the file's name and a reason.
    void TestRefusedFiles(const char* bmp, const char* png, int& check)
    {
        // The whole good file is read once; the cuts are written to another file, so the ramp's
        // BMP stays intact.
        const std::string bitmapBytes = vekImageUTestFiles::ReadBytes(bmp);
        vekTmpUTestFile cut(this, "TruncatedImage.bmp");
        for (const CutRow& row : kBitmapCuts) {
            // A length of -1 gives size - 1, the file without its last byte. The subtraction is
            // unsigned, so the file must be longer than 32000 bytes: otherwise the result wraps to
            // a huge number, substr returns the whole file, and the row would test an undamaged
            // picture.
            const size_t length = row.length >= 0 ? size_t(row.length) : bitmapBytes.size() - size_t(-row.length);
            vekImageUTestFiles::WriteBytes(cut, bitmapBytes.substr(0, length));
            ExpectRefused(cut, row.reason, check);
        }
        // The size stated in its header must appear in the error text, so the refusal has to name
        // the dimensions and not just say that loading failed.
        vekUTestDataFilename huge(this, "HugeImage.bmp");
        ExpectRefused(huge, "100000 x 100000 pixels", check);
        const std::string pngBytes = vekImageUTestFiles::ReadBytes(png);
        vekTmpUTestFile cutPng(this, "TruncatedImage.png");
        // Half the file still has its PNG signature, so it is recognised as a PNG and the failure
        // comes from decoding.
        vekImageUTestFiles::WriteBytes(cutPng, pngBytes.substr(0, pngBytes.size() / 2));
        ExpectRefused(cutPng, "cannot be decoded", check);
        vekUTestDataFilename ferrite(this, "Ferrite.png");
        ExpectRefused(ferrite, "no picture", check);
    }

    // Loads the file with an error text and passes when three things hold: the image is null, the
    // text contains the reason, and the text contains the file's name.
    void ExpectRefused(const char* path, const char* reason, int& check)
    {
        vekString error;
        const platform::Image loaded = LoadImageFile(vekFileName(path), &error);
        vekString message;
        message.Format("%s (%ld bytes) should be refused saying \"%s\"; loaded: %d, error: %s", path,
            long(GetFileSize(path)), reason, !loaded.IsNull(), error.GetString());
        // The error needs to contain the bare file name, so the folders are cut off at the last
        // slash; a path without a slash is used whole.
        const char* slash = std::strrchr(path, '/');
        const char* name = slash != nullptr ? slash + 1 : path;
        Assert(check++, loaded.IsNull() && Contains(error, reason) && Contains(error, name), message.GetString());
    }

    // The sample's bottom row premultiplied: (176, 32, 255, 255) and (1, 240, 254, 129) become
    // blue, green, red, alpha 255, 32, 176, 255 and 128, 121, 0, 129.
    void TestPremultiplied(int& check)
    {
        vekUTestDataFilename sample(this, "Sample.png");
        vekPng png(sample);
        vekDIB dib;
        // When decoding or conversion fails the image may hold no pixels, so the two reads below
        // are skipped and 0 is compared instead, which fails the check.
        const bool made = png.Read()
            && dib.SetBitmap(CreatePremultipliedBitmap(int(png.GetWidth()), png.GetHeight(), png.GetData()));
        // Row 96 from the top is the sample's bottom row. For the second pixel, 240 * 129 / 255 =
        // 121.4 gives 121 and 254 * 129 / 255 = 128.5 gives 128. Red, 1 * 129 / 255 = 0.51, gives
        // 0, so the results are truncated and not rounded.
        const uint32_t first = made ? PixelAt(dib, 0, 96) : 0;
        const uint32_t second = made ? PixelAt(dib, 1, 96) : 0;
        Assert(check++, first == 0xFFB020FFu && second == 0x81007980u,
            (vekString("Premultiplied bottom-left pixels should be 0xFFB020FF 0x81007980, are ") + Hex(first) + " "
                + Hex(second))
                .GetString());
    }

    // 3 x 2 pixels of 4 bytes packed into 24-bit rows of 12 bytes keep their colours.
    void TestBitmap24(int& check)
    {
        // The bytes run from 10 to 171 in steps of 7, so no two are equal and a swapped channel,
        // pixel or row shows up. Three pixels of 3 bytes fill 9 bytes of a row, and padding to a
        // multiple of four makes the 12.
        unsigned char pixels[3 * 2 * 4];
        for (int i = 0; i < int(sizeof(pixels)); ++i)
            pixels[i] = static_cast<unsigned char>(10 + i * 7);
        // Taken before the call, so the comparison holds even if CreateBitmap24 writes into the
        // buffer it is given.
        const std::vector<unsigned char> original(pixels, pixels + sizeof(pixels));
        vekDIB dib;
        const bool made = dib.SetBitmap(CreateBitmap24(3, 2, pixels));
        bool same = made;
        // Compares the three colour bytes and then wants alpha 255. The fourth source bytes, such
        // as 31 in the first pixel, are never 255, so an alpha merely carried over would fail.
        for (int i = 0; made && i < 6; ++i)
            same = same && std::memcmp(dib.GetBits() + i * 4, original.data() + i * 4, 3) == 0
                && dib.GetBits()[i * 4 + 3] == 255;
        Assert(check++, same, "A 24-bit bitmap should keep every pixel's colour, opaque");
    }

    // Depths outside 16 bits are reported as conversion errors; depths that cannot be made
    // give null bitmaps.
    void TestBitsErrors(int& check)
    {
        unsigned char pixels[16] = {};
        // Must be empty before the handler is installed, because the check below counts exactly
        // two entries.
        s_castErrors.clear();
        // The handler is shared by the whole program, so the previous one is kept and put back
        // before the results are checked.
        const vekCastErrorHandler previous = SetCastErrorHandler(&RecordCastError);
        const bool aboveNull = CreateBitmapFromBits(2, 2, pixels, 70000).IsNull();
        const bool belowNull = CreateBitmapFromBits(2, 2, pixels, -1).IsNull();
        // 16 fits the 16-bit range, so it adds no cast error; it is refused as a depth that makes
        // no bitmap. Hence two reports but three null results.
        const bool sixteenNull = CreateBitmapFromBits(2, 2, pixels, 16).IsNull();
        const bool plain = !CreateBitmapFromBits(2, 2, pixels, 32).IsNull();
        SetCastErrorHandler(previous);
        // The size is tested first so that the two indexes are valid, and the order follows the
        // calls: 70000, then -1. vekCAST_ABOVE_MIN is the text expected for a value below the
        // minimum.
        Assert(check++, s_castErrors.size() == 2 && s_castErrors[0] == vekCAST_ABOVE_MAX
                && s_castErrors[1] == vekCAST_ABOVE_MIN,
            "Depths 70000 and -1 should each be reported once, above the maximum and below the minimum");
        Assert(check++, aboveNull && belowNull && sixteenNull && plain,
            "Only 24 and 32 bits per pixel should make bitmaps");
    }

    void TestCreateRefusals(int& check)
    {
        for (const CreateRow& row : kRefusedSizes) {
            vekDIB dib;
            // The image gets a valid 4 x 4 picture first, so the check proves that a refused
            // Create drops the old pixels and does not merely leave an empty image empty.
            dib.Create(4, 4);
            vekString message;
            message.Format("Create(%d, %d) should be refused and leave no image", row.width, row.height);
            Assert(check++, !dib.Create(row.width, row.height) && !dib.IsValid() && dib.GetBits() == nullptr,
                message.GetString());
        }
        vekDIB empty;
        vekDIB copy;
        // The copy owns pixels before the assignment, so assigning the empty image has to remove
        // them.
        copy.Create(3, 3);
        copy = empty;
        Assert(check++, !copy.IsValid() && copy.GetSize().width == 0, "Copying an empty image should empty the copy");
        Assert(check++, empty.Detach().IsNull(), "An empty image should detach a null bitmap");
    }

    // Fills the image with a fixed byte pattern, alpha included: 11, 48, 85, 122 and so on. As 37
    // is odd, any 256 consecutive bytes all differ, so misplaced pixels or channels are detected.
    // The image must have been created first.
    static void FillPattern(vekDIB& dib)
    {
        const platform::Size size = dib.GetSize();
        for (int i = 0; i < size.width * size.height * 4; ++i)
            dib.GetBits()[i] = static_cast<uint8_t>((i * 37 + 11) & 0xFF);
    }

    void TestResample(int& check)
    {
        // 4 x 4 into 2 x 2: each output byte is the truncated mean of its 2 x 2 block.
        vekDIB source;
        source.Create(4, 4);
        FillPattern(source);
        vekDIB half;
        bool same = source.ResampleInto(half, 2, 2);
        for (int row = 0; same && row < 2; ++row)
            for (int x = 0; x < 2; ++x)
                for (int k = 0; k < 4; ++k) {
                    // Each channel is averaged by itself, alpha too. For the first output byte the
                    // four source bytes lie at offsets 0, 4, 16 and 20 and hold 11, 159, 91 and
                    // 239; their sum of 500 gives 125. Both images store rows in the same order,
                    // so blocks can be addressed without a flip.
                    int sum = 0;
                    for (int dy = 0; dy < 2; ++dy)
                        for (int dx = 0; dx < 2; ++dx)
                            sum += source.GetBits()[((row * 2 + dy) * 4 + x * 2 + dx) * 4 + k];
                    same = same && half.GetBits()[(row * 2 + x) * 4 + k] == sum / 4;
                }
        Assert(check++, same, "Halving should give each pixel the truncated mean of its 2 x 2 block");

        vekDIB copy;
        // 64 is 4 x 4 pixels of 4 bytes, so alpha has to match as well.
        Assert(check++, source.ResampleInto(copy, 4, 4) && std::memcmp(copy.GetBits(), source.GetBits(), 64) == 0,
            "Resampling to the same size should copy exactly");

        // 2 x 1 into 4 x 1: each source pixel twice.
        vekDIB narrow;
        narrow.Create(2, 1);
        FillPattern(narrow);
        vekDIB wide;
        const bool widened = narrow.ResampleInto(wide, 4, 1);
        Assert(check++, widened && PixelAt(wide, 0, 0) == PixelAt(narrow, 0, 0) && PixelAt(wide, 1, 0) == PixelAt(narrow, 0, 0)
                && PixelAt(wide, 2, 0) == PixelAt(narrow, 1, 0) && PixelAt(wide, 3, 0) == PixelAt(narrow, 1, 0),
            "Doubling should repeat each pixel");

        // One axis shrinking while the other grows, in both ways: an even colour stays.
        const CreateRow mixed[] = {{2, 8}, {8, 2}, {3, 7}, {7, 3}};
        // 5 is not a multiple of 2, 3, 7 or 8, so source pixels are shared unevenly between target
        // pixels. If the shares did not add up exactly, an even colour would drift, and that is
        // what the loop looks for.
        for (const CreateRow& size : mixed) {
            vekDIB even;
            even.Create(5, 5);
            // Fill takes a colour reference, 0x00BBGGRR, whereas PixelAt returns 0xAARRGGBB.
            // 0x204060 is red 0x60, green 0x40, blue 0x20 and reads back as 0x604020.
            even.Fill(0x204060);
            vekDIB into;
            bool kept = even.ResampleInto(into, size.width, size.height);
            for (int y = 0; kept && y < size.height; ++y)
                for (int x = 0; x < size.width; ++x)
                    kept = kept && (PixelAt(into, x, y) & 0x00FFFFFFu) == 0x604020u;
            vekString message;
            message.Format("5 x 5 of one colour resampled to %d x %d should keep the colour", size.width, size.height);
            Assert(check++, kept, message.GetString());
        }
    }

    // The steps share one image and depend on their order: the first two must leave it at 100 x
    // 50, the third makes it 50 x 25, and the last starts from that.
    void TestResize(int& check)
    {
        vekDIB dib;
        dib.Create(100, 50);
        FillPattern(dib);
        const std::vector<uint8_t> before(dib.GetBits(), dib.GetBits() + 100 * 50 * 4);
        // With the aspect kept, the height decides and the width asked for is ignored. The height
        // is 50 already, so the call returns false and the pixels stay byte for byte.
        Assert(check++, !dib.Resize(platform::Size{30, 50}, true) && dib.GetSize().width == 100
                && std::memcmp(before.data(), dib.GetBits(), before.size()) == 0,
            "Resizing to the same height keeping the aspect should do nothing");
        Assert(check++, !dib.Resize(platform::Size{100, 0}, false) && dib.GetSize().height == 50,
            "Resizing to no height should be refused");
        // A width of 0 is accepted here because it is worked out from the height: 100 * 25 / 50 =
        // 50.
        Assert(check++, dib.Resize(platform::Size{0, 25}, true) && dib.GetSize().width == 50 && dib.GetSize().height == 25,
            "100 x 50 resized to height 25 keeping the aspect should be 50 x 25");
        Assert(check++, dib.Resize(platform::Size{80, 25}, false) && dib.GetSize().width == 80 && dib.GetSize().height == 25,
            "Resizing the width alone should give 80 x 25");
    }

    // A 40 x 5 tile on a 100 x 10 image: copies at x 0 and 40, each 50 wide; the tile's
    // magenta column 39 is left out, so x 89 keeps the background.
    void TestTile(int& check)
    {
        // The same colour as the Fill below in the other byte order: the colour reference 0xEFCDAB
        // is red 0xAB, green 0xCD, blue 0xEF.
        const uint32_t background = 0x00ABCDEFu;
        vekDIB image;
        image.Create(100, 10);
        image.Fill(0xEFCDAB);
        vekDIB tile;
        tile.Create(40, 5);
        // Every tile pixel carries its own column in red and its row in green, so a pixel in the
        // result tells which tile pixel it came from. Column 39 gets the key colour instead.
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 40; ++x)
                SetPixelAt(tile, x, y, x == 39 ? 0x00FF00FFu : uint32_t(x) << 16 | uint32_t(y) << 8);
        image.Tile(tile);
        // The 40 x 5 tile is stretched to 50 x 10, so x 39 takes column 39 * 40 / 50 = 31 and y 9
        // takes row 9 * 5 / 10 = 4. The second copy starts at 40 and covers the first one's end: x
        // 45 takes column 5 * 40 / 50 = 4. At x 88 column 38 is drawn, at x 89 column 39 is
        // skipped, and x 95 lies past both copies.
        const struct
        {
            int x;
            int y;
            uint32_t expected;
        } spots[] = {{0, 0, 0}, {39, 0, 31u << 16}, {45, 0, 4u << 16}, {49, 9, 7u << 16 | 4u << 8},
            {88, 3, 38u << 16 | 1u << 8}, {89, 0, background}, {95, 9, background}};
        for (const auto& spot : spots) {
            const uint32_t actual = PixelAt(image, spot.x, spot.y) & 0x00FFFFFFu;
            vekString message;
            message.Format("Tiled pixel (%d, %d) should be 0x%06X, is 0x%06X", spot.x, spot.y, spot.expected, actual);
            Assert(check++, actual == spot.expected, message.GetString());
        }
        vekDIB wide;
        wide.Create(120, 5);
        // The tiled image stays as the reference while the copy is drawn on, so any change shows
        // in the comparison.
        vekDIB untouched(image);
        untouched.Tile(wide);
        Assert(check++, std::memcmp(untouched.GetBits(), image.GetBits(), 100 * 10 * 4) == 0,
            "A tile wider than the image should draw nothing");
        untouched.Tile(vekDIB());
        Assert(check++, std::memcmp(untouched.GetBits(), image.GetBits(), 100 * 10 * 4) == 0,
            "An empty tile should draw nothing");
    }

    void TestColorize(int& check)
    {
        // These are colour references with red in the low byte, so 0x000040 is a dark red that
        // appears as 0x00400000 in a pixel word. The greys and the pure green read the same in
        // both orders.
        const uint32_t dark = 0x000040;    // colour references
        const uint32_t mid = 0x808080;     // luminance 128
        const uint32_t light = 0xFFFFFF;
        const uint32_t transparent = 0x00FF00;
        vekDIB dib;
        dib.Create(3, 1);
        SetPixelAt(dib, 0, 0, 0x0000FF00u);   // the transparent colour, alpha 0
        SetPixelAt(dib, 1, 0, 0x4D808080u);   // luminance 128, alpha 77
        SetPixelAt(dib, 2, 0, 0x22000000u);   // black, alpha 34
        // One pixel for each case: the transparent colour is skipped, luminance 128 lands on the
        // mid colour, and black lands on the dark end. The alphas 77 and 34 must come through
        // unchanged.
        dib.Colorize(dark, mid, light, transparent, 0);
        Assert(check++, PixelAt(dib, 0, 0) == 0x0000FF00u, "Colorize should leave the transparent colour alone");
        Assert(check++, PixelAt(dib, 1, 0) == 0x4D808080u,
            (vekString("A pixel of the mid luminance should become the mid colour, alpha kept; is ") + Hex(PixelAt(dib, 1, 0)))
                .GetString());
        Assert(check++, PixelAt(dib, 2, 0) == 0x22400000u,
            (vekString("Black should become the dark colour, alpha kept; is ") + Hex(PixelAt(dib, 2, 0))).GetString());
        // The colours go in as colour references, but the result is in pixel order: the dark
        // colour 0x000040 comes back as 0x400000.
        Assert(check++, ColorizePixel(0x808080u, dark, mid, light) == 0x808080u && ColorizePixel(0, dark, mid, light) == 0x400000u,
            "ColorizePixel should map mid grey to the mid colour and black to the dark colour");

        // A black mid colour has luminance 0: white maps onto the mid-to-light ramp.
        vekDIB white;
        white.Create(1, 1);
        white.Fill(0xFFFFFF);
        // With mid at luminance 0 the dark-to-mid ramp has no length, so white has to be handled
        // by the upper ramp. The expected 254 is what 255 * 255 / 256 truncates to, one short of
        // the light colour.
        white.Colorize(0x000000, 0x000000, 0xFFFFFF, transparent, 0);
        Assert(check++, (PixelAt(white, 0, 0) & 0x00FFFFFFu) == 0x00FEFEFEu,
            (vekString("With a black mid colour white should become 254 grey; is ") + Hex(PixelAt(white, 0, 0))).GetString());
        Assert(check++, ColorizePixel(0xFFFFFF, 0, 0, 0xFFFFFF) == 0xFEFEFEu, "ColorizePixel with a black mid colour");

        vekDIB tinted;
        tinted.Create(2, 1);
        SetPixelAt(tinted, 0, 0, 0x11C86432u);
        SetPixelAt(tinted, 1, 0, 0x0000FF00u);
        // For 0x11C86432 red is 200 * 64 / 256 = 50 (0x32), green becomes 0 and blue is 50 * 128 /
        // 256 = 25 (0x19). Alpha 0x11 stays, giving 0x11320019.
        tinted.Tint(0x800040, transparent);   // red x 64, green x 0, blue x 128 (/ 256)
        Assert(check++, PixelAt(tinted, 0, 0) == 0x11320019u && PixelAt(tinted, 1, 0) == 0x0000FF00u,
            (vekString("Tint should scale each channel and skip the transparent colour; is ") + Hex(PixelAt(tinted, 0, 0)))
                .GetString());
    }

    // Magenta keyed out, and turned into a colour when a file is loaded masked.
    void TestMasks(int& check)
    {
        vekDIB dib;
        dib.Create(4, 4);
        dib.Fill(vekDIB_KEY_COLOUR);
        SetPixelAt(dib, 1, 1, 0x000000FFu);   // blue
        // Keying is done on a copy because the original must keep its magenta for the masked file
        // below.
        vekDIB keyed(dib);
        keyed.SetTransparentColour(vekDIB_KEY_COLOUR);
        // The blue pixel was set with alpha 0, so its 0xFF shows that keying makes the remaining
        // pixels opaque.
        Assert(check++, PixelAt(keyed, 0, 0) == 0 && PixelAt(keyed, 3, 3) == 0 && PixelAt(keyed, 1, 1) == 0xFF0000FFu,
            "Keyed pixels should become 0 and the others opaque");

        vekTmpUTestFile masked(this, "Masked.bmp");
        // Detach empties the image, which is not used again; the bitmap it returns lives until the
        // save has finished.
        const bool saved = SaveImageFile(dib.Detach(), vekFileName(masked));
        vekDIB loaded;
        // The replacement is a colour reference: 0x123456 is red 0x56, green 0x34, blue 0x12, so
        // the pixel word becomes 0x00563412.
        const bool load = saved && loaded.LoadFileMasked(masked, 0x123456);
        Assert(check++, load && PixelAt(loaded, 0, 0) == 0x00563412u && PixelAt(loaded, 3, 2) == 0x00563412u
                && (PixelAt(loaded, 1, 1) & 0x00FFFFFFu) == 0x0000FFu,
            "Loading masked should turn magenta into the colour with alpha 0 and keep the rest");
        // The result is a colour reference again, so red and blue are back in the order given to
        // LoadFileMasked. The argument is the default for an image without pixels.
        Assert(check++, loaded.GetTopLeftColour(0) == 0x123456u, "The top-left colour should be the mask colour");
        vekUTestDataFilename ferrite(this, "Ferrite.png");
        // The image still holds the masked picture, so the failed load has to discard it; the
        // default colour is returned after that. The conditions run left to right, so the load
        // comes first.
        Assert(check++, !loaded.LoadFileMasked(ferrite, 0x123456) && !loaded.IsValid()
                && loaded.GetTopLeftColour(0xABCDEF) == 0xABCDEFu,
            "A file that is no picture should leave no image and the default top-left colour");
    }

    // Pixels are copied onto the device context as they are, alpha 0 or not.
    void TestDraw(int& check)
    {
        vekDIB dib;
        dib.Create(2, 2);
        dib.Fill(0x0000FF);   // red, alpha 0
        SetPixelAt(dib, 0, 0, 0x0000FF00u);
        platform::Image target(10, 10, platform::MakeColor(255, 255, 255));
        {
            // The inner block ends the device context before the target's pixels are read.
            platform::DeviceContext context(target);
            dib.Draw(context, 5, 6);
        }
        // The 2 x 2 image covers (5, 6) to (6, 7). Its first and last pixels are checked, then (4,
        // 6) and (7, 8) just outside, which must still be white.
        Assert(check++, target.GetPixel(5, 6) == platform::MakeColor(0, 255, 0)
                && target.GetPixel(6, 7) == platform::MakeColor(255, 0, 0)
                && target.GetPixel(4, 6) == platform::MakeColor(255, 255, 255)
                && target.GetPixel(7, 8) == platform::MakeColor(255, 255, 255),
            "Drawing should copy the pixels with the top-left one at (5, 6), whatever their alpha");
    }

    // Pixels go into a bitmap of exactly the image's size, and only into such a one.
    void TestCopyToBitmap(int& check)
    {
        vekDIB dib;
        dib.Create(3, 2);
        FillPattern(dib);
        platform::Image bitmap(3, 2);
        vekDIB back;
        // The copy has to come first, as SetBitmap then reads back what it wrote. All 24 bytes
        // must match, so alpha makes the round trip too.
        Assert(check++, dib.CopyToBitmap(bitmap) && back.SetBitmap(bitmap)
                && std::memcmp(back.GetBits(), dib.GetBits(), 3 * 2 * 4) == 0,
            "Pixels copied into a bitmap of the same size should come back unchanged");
        platform::Image other(4, 2, platform::MakeColor(1, 2, 3));
        Assert(check++, !dib.CopyToBitmap(other) && other.GetPixel(0, 0) == platform::MakeColor(1, 2, 3),
            "A bitmap of another size should be refused and left unchanged");
        Assert(check++, !vekDIB().CopyToBitmap(bitmap), "An empty image should copy into no bitmap");
    }

    // Bitmap resources by name (case ignored, BMP before PNG) and number, masked or not; a
    // missing resource or a name leading out of the folder loads nothing.
    void TestResources(int& check)
    {
        vekTmpUTestDir folder(this, "BitmapResources");
        vekDIB picture;
        picture.Create(3, 3);
        // Magenta everywhere except one blue pixel, so a masked load differs visibly from a plain
        // one.
        picture.Fill(vekDIB_KEY_COLOUR);
        SetPixelAt(picture, 2, 2, 0x000000FFu);
        const platform::Image bitmap = picture.Detach();
        const vekString root = folder.GetPathText();
        // Toolbar.bmp and 130.png hold the same 3 x 3 picture. Outside.bmp is a good 5 x 5 picture
        // that waits for the last check, where it lies one level above the resource folder.
        const bool saved = SaveImageFile(bitmap, vekFileName(root + "/Toolbar.bmp"))
            && SaveImageFile(bitmap, vekFileName(root + "/130.png"))
            && SaveImageFile(platform::Image(5, 5), vekFileName(root + "/Outside.bmp"));
        // The resource folder is a setting shared by the program, so the old one is kept here and
        // restored at the end.
        const vekString previous = vekBitmapResources::GetFolder();
        vekBitmapResources::SetFolder(folder.GetPathText());

        vekDIB dib;
        // The name asked for differs in case from the file, so the lookup has to match it even on
        // a file system that tells case apart.
        Assert(check++, saved && dib.LoadResourceMasked("TOOLBAR", 0x123456) && PixelAt(dib, 0, 0) == 0x00563412u
                && (PixelAt(dib, 2, 2) & 0x00FFFFFFu) == 0x0000FFu,
            "The resource \"TOOLBAR\" should load Toolbar.bmp with magenta turned into the colour");
        Assert(check++, dib.LoadResource(130) && dib.GetSize().width == 3 && (PixelAt(dib, 0, 0) & 0x00FFFFFFu) == 0xFF00FFu,
            "Resource 130 should load 130.png unmasked");
        // The image holds picture 130 at this point, so the check also shows that a failed load
        // drops the previous picture.
        Assert(check++, !dib.LoadResource("Missing") && !dib.IsValid(), "A missing resource should leave no image");
        Assert(check++, !dib.LoadResourceMasked(131, 0) && !dib.IsValid(), "A missing number should leave no image");
        vekTmpUTestDir inner(this, "BitmapResources/Inner");
        vekBitmapResources::SetFolder(inner.GetPathText());
        // Seen from the inner folder, "../Outside" names the bitmap saved above. The file exists,
        // so an empty result means that the name itself was refused, not that nothing was found.
        Assert(check++, vekBitmapResources::FindFile("../Outside").IsEmpty() && !dib.LoadResource("../Outside"),
            "A resource name should not reach outside the resource folder");
        vekBitmapResources::SetFolder(previous);
    }

    // The format written follows the name's last suffix alone, case ignored.
    void TestFormatBySuffix(const platform::Image& bitmap, int& check)
    {
        for (const SuffixRow& row : kSuffixRows) {
            vekTmpUTestFile file(this, row.name);
            const bool saved = SaveImageFile(bitmap, vekFileName(file));
            const std::string bytes = vekImageUTestFiles::ReadBytes(file);
            vekString message;
            message.Format("%s should be saved in the format that starts with the bytes of \"%s\"", row.name, row.magic);
            // compare looks at no more than the signature's length, and a file shorter than that
            // simply compares as unequal, so an empty file fails the check without reading past
            // its end.
            Assert(check++, saved && bytes.compare(0, std::strlen(row.magic), row.magic) == 0, message.GetString());
        }
    }
};

VEK_REGISTER_UTEST(vekDIBUTest);
