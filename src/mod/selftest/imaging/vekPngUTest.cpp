// A PNG decoded bottom-up: size, channels and the first (bottom-left) pixel of Sample.png;
// files that are cut short, damaged, too large or no PNG at all are refused with a reason.

#include "vekPng.h"
#include "vekTmpUTestFile.h"
#include "vekUTest.h"
#include "vekUTestDataFilename.h"

#include <cstdio>
#include <vector>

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
        const uint8_t* data = png.GetData();
        Assert(2, png.GetWidth() == 160, "Image width is incorrect");
        Assert(3, png.GetHeight() == 97, "Image height is incorrect");
        Assert(4, png.GetChannels() == 4, "Image channel count is incorrect");
        Assert(5, data[0] == 176, "Red value of first pixel wrong");
        Assert(6, data[1] == 32, "Green value of first pixel wrong");
        Assert(7, data[2] == 255, "Blue value of first pixel wrong");
        Assert(8, data[3] == 255, "Alpha value of first pixel wrong");
        TestBadFiles(sample);
        return HasPassed();
    }

private:
    // Files made from Sample.png's bytes: each must be refused, leave no data, and say why.
    void TestBadFiles(const vekString& sample)
    {
        std::vector<unsigned char> bytes;
        if (std::FILE* in = std::fopen(sample.GetString(), "rb")) {
            unsigned char buffer[4096];
            size_t n;
            while ((n = std::fread(buffer, 1, sizeof(buffer), in)) > 0)
                bytes.insert(bytes.end(), buffer, buffer + n);
            std::fclose(in);
        }
        struct Row
        {
            const char* what;
            std::vector<unsigned char> content;
        };
        std::vector<unsigned char> huge = bytes;
        // The header's width and height (bytes 16 to 23) set to 1,000,000 each; the checksum
        // of the header chunk stays as it was, so libpng or the size check must refuse it.
        for (int i : {16, 20}) {
            huge[i] = 0x00;
            huge[i + 1] = 0x0F;
            huge[i + 2] = 0x42;
            huge[i + 3] = 0x40;
        }
        std::vector<unsigned char> corrupt = bytes;
        for (size_t i = 60; i < corrupt.size() && i < 400; ++i)
            corrupt[i] ^= 0x5A;
        const Row rows[] = {
            {"a file of 5 bytes", std::vector<unsigned char>(bytes.begin(), bytes.begin() + 5)},
            {"a text file", std::vector<unsigned char>{'h', 'e', 'l', 'l', 'o', ' ', 'p', 'n', 'g', '\n'}},
            {"a PNG cut after 100 bytes", std::vector<unsigned char>(bytes.begin(), bytes.begin() + 100)},
            {"a PNG cut in half", std::vector<unsigned char>(bytes.begin(), bytes.begin() + bytes.size() / 2)},
            {"a PNG with damaged data", corrupt},
            {"a PNG stating 1,000,000 x 1,000,000 pixels", huge},
        };
        vekTmpUTestFile bad(this, "vekPngUTestBad.png");
        for (const Row& row : rows) {
            if (std::FILE* out = std::fopen(bad.GetString(), "wb")) {
                std::fwrite(row.content.data(), 1, row.content.size(), out);
                std::fclose(out);
            }
            vekPng png(bad);
            const bool read = png.Read();
            vekString message;
            message.Format("%s was read (or left data, or gave no reason: \"%s\")", row.what, png.GetError().GetString());
            Assert(9, !read && png.GetData() == nullptr && !png.GetError().IsEmpty(), message);
        }
        vekPng missing(vekString("/no/such/folder/none.png"));
        Assert(10, !missing.Read() && missing.GetData() == nullptr, "a missing file was read");

        // Whole, checksummed headers that lie: 60000 x 60000 pixels, and 8000 x 8000 pixels in a
        // file of 69 bytes. Both are refused before the picture's memory is taken.
        for (const char* name : {"HugeImage.png", "LyingImage.png"}) {
            vekPng lying(GetDataFilePath(name));
            const bool read = lying.Read();
            vekString message;
            message.Format("%s was read (or left data, or gave no reason)", name);
            Assert(11, !read && lying.GetData() == nullptr && !lying.GetError().IsEmpty(), message);
        }
    }
};

VEK_REGISTER_UTEST(vekPngUTest);
