// Every symbology drawn into a picture file and read back by zbarimg: the scanner must read
// exactly the text encoded (EAN-13 with its check digit). Texts a symbology refuses draw no
// bars, so the scanner finds nothing.

#include "vekBarCodeBase.h"
#include "vekBitmapDC.h"
#include "vekFileName.h"
#include "vekUTest.h"
#include "vekUTestScratchFolder.h"

#include "plImage.h"

#include <cstdio>
#include <string>
#include <vector>

namespace
{
struct ScanRow
{
    const char* symbology;
    const char* text;
    const char* enclosing; // null: none
    const char* scanned;   // what the scanner must read; null: nothing
};

// clang-format off
const ScanRow kRows[] = {
    {"Code39", "0123456789", nullptr, "0123456789"},
    {"Code39", "012345", "VEKXX", "VEKXX012345VEKXX"},
    {"Code39", "27665102", nullptr, "27665102"},
    {"Code39", "9587630198723", nullptr, "9587630198723"},
    {"Code39", "A-Z. $/+%", nullptr, "A-Z. $/+%"},
    {"Code93", "12345", nullptr, "12345"},
    {"Code93", "ABC123", nullptr, "ABC123"},
    {"Code93", "012345", "XVEKX", "XVEKX012345XVEKX"},
    {"Code128A", "01234567890", nullptr, "01234567890"},
    {"Code128A", "AA1234BC8", nullptr, "AA1234BC8"},
    {"Code128A", "012345", "VEK_X", "VEK_X012345VEK_X"},
    {"Code128B", "22691246", nullptr, "22691246"},
    {"Code128B", "AA12aabbCGs", nullptr, "AA12aabbCGs"},
    {"Code128B", "012345", "X_VEK", "X_VEK012345X_VEK"},
    {"Code128B", "ab\xC7" "1234\xC8" "cd", nullptr, "ab1234cd"},   // CODE C, then CODE B
    {"Code128C", "012345", nullptr, "012345"},
    {"Code128C", "12\xC9" "AB", nullptr, "12AB"},                   // CODE A
    {"CodeI2of5", "012345678912", nullptr, "012345678912"},
    {"CodeI2of5", "0123456789", nullptr, "0123456789"},
    {"CodeEan13", "012345678912", nullptr, "0123456789128"},
    {"CodeEan13", "975862198756", nullptr, "9758621987569"},
    {"CodeEan13", "367412856701", nullptr, "3674128567010"},
    {"CodeEan13", "506632157892", nullptr, "5066321578920"},
    {"CodeEan13", "9587630198723", nullptr, "9587630198723"},
    // Refused: never bars of another text.
    {"CodeI2of5", "12345", nullptr, nullptr},
    {"CodeEan13", "27665102", nullptr, nullptr},
    {"CodeEan13", "9587630198720", nullptr, nullptr},
    {"Code128C", "0123457", nullptr, nullptr},
    {"Code39", "abc", nullptr, nullptr},
};
// clang-format on

// The picture file magnified three times, each pixel a block of 3 x 3: the drawing has one
// pixel a module, finer than the scanner resolves reliably, as a printed label is read with
// several samples a module. The module sequence is unchanged.
bool Magnify(const std::string& file)
{
    platform::Image image;
    if (!image.Load(file))
        return false;
    const int width = image.GetWidth();
    const int height = image.GetHeight();
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    image.GetPixels(pixels.data());
    constexpr int SCALE = 3;
    std::vector<uint32_t> large(pixels.size() * SCALE * SCALE);
    for (int y = 0; y < height * SCALE; ++y)
        for (int x = 0; x < width * SCALE; ++x)
            large[static_cast<size_t>(y) * width * SCALE + x] = pixels[static_cast<size_t>(y / SCALE) * width + x / SCALE];
    return platform::Image::FromPixels(width * SCALE, height * SCALE, large.data(), false).Save(file);
}

// What zbarimg read from the file (one line per symbol), and its exit code.
int Scan(const std::string& file, std::string& output)
{
    output.clear();
    FILE* pipe = popen(("zbarimg -q --raw '" + file + "' 2>/dev/null").c_str(), "r");
    if (pipe == nullptr)
        return -1;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0)
        output.append(buffer, n);
    const int status = pclose(pipe);
    while (!output.empty() && (output.back() == '\n' || output.back() == '\r'))
        output.pop_back();
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
} // namespace

class vekBarCodeScanTest : public vekUTest
{
public:
    bool Run() override
    {
        vekUTestScratchFolder scratch("orvane-barcode");
        if (!Assert(1, scratch.IsValid(), "no scratch folder"))
            return HasPassed();
        std::string probe;
        if (!Assert(2, Scan("/nonexistent.png", probe) != 127, "zbarimg is not installed (package zbar-tools)"))
            return HasPassed();
        int index = 0;
        for (const ScanRow& row : kRows) {
            // With and without the human-readable line under the bars.
            for (bool showText : {false, true}) {
                std::unique_ptr<vekBarCodeBase> barcode = CreateBarcodeByName(row.symbology);
                if (!Assert(3, barcode != nullptr, "unknown symbology"))
                    break;
                barcode->SetText(row.text);
                if (row.enclosing != nullptr)
                    barcode->SetEnclosingText(row.enclosing);
                barcode->Encode(row.enclosing != nullptr ? barcode->GetEnclosedText() : barcode->GetText());
                // Quiet zones of 20 modules either side.
                const platform::Rect rect{0, 0, barcode->GetModuleCount() + 40, 90};
                vekBitmapDC surface(rect);
                barcode->SetDrawRect(rect);
                barcode->SetDeviceContext(&surface);
                barcode->SetShowText(showText);
                barcode->Draw();
                const std::string file = std::string((scratch / "scan").GetString()) + std::to_string(index++) + ".png";
                Assert(4, barcode->Save(vekFileName(file.c_str())) && Magnify(file), "the picture could not be saved");
                std::string scanned;
                const int status = Scan(file, scanned);
                vekString message;
                message.Format("%s \"%s\"%s: zbarimg read \"%s\" (exit %d), expected %s%s%s", row.symbology, row.text,
                               showText ? " with its text line" : "", scanned.c_str(), status,
                               row.scanned ? "\"" : "", row.scanned ? row.scanned : "nothing", row.scanned ? "\"" : "");
                if (row.scanned != nullptr)
                    Assert(5, status == 0 && scanned == row.scanned, message);
                else
                    Assert(6, scanned.empty(), message);
            }
        }
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekBarCodeScanTest);
