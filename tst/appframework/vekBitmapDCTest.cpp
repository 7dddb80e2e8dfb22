// The off-screen drawing surface: its size and white fill, a detached picture that keeps what
// was drawn, and a picture centred in a rectangle or stretched to fill it.

#include "vekBitmapDC.h"
#include "vekUTest.h"

#include "plDeviceContext.h"
#include "plImage.h"

#include <memory>
#include <string>

namespace {

const uint32_t WHITE = platform::MakeColor(255, 255, 255);
const uint32_t RED = platform::MakeColor(255, 0, 0);

// The right and bottom edges of the area are exclusive: {0, 0, 100, 40} covers x 0 to 99 and y 0
// to 39. An empty area gives true, as no pixel is compared.
bool AllOf(const platform::Image& image, const platform::Rect& area, uint32_t colour)
{
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            if (image.GetPixel(x, y) != colour)
                return false;
        }
    }
    return true;
}

} // namespace

class vekBitmapDCTest : public vekUTest
{
public:
    bool Run() override
    {
        // The rectangle starts away from the origin, so that its corner has to be taken off: 105 -
        // 5 = 100 wide, 45 - 5 = 40 high.
        vekBitmapDC surface(platform::Rect{5, 5, 105, 45});
        const platform::Image* image = surface.GetBitmap();
        Assert(1, image != nullptr && image->GetWidth() == 100 && image->GetHeight() == 40,
               "a surface of a 100 x 40 rectangle is not 100 x 40 pixels");
        Assert(2, image != nullptr && AllOf(*image, platform::Rect{0, 0, 100, 40}, WHITE), "a new surface is not white everywhere");

        surface.GetDC()->FillRect(platform::Rect{0, 0, 10, 10}, RED);
        std::unique_ptr<platform::Image> taken = surface.DetachBitmap();
        Assert(3, taken != nullptr && taken->GetPixel(3, 3) == RED && taken->GetPixel(20, 20) == WHITE,
               "the detached picture does not hold what was drawn");
        Assert(4, surface.GetDC() == nullptr && surface.GetBitmap() == nullptr && surface.DetachBitmap() == nullptr,
               "the surface still offers a picture it handed over");

        // Centred, the tile starts at ((100 - 10) / 2, (50 - 10) / 2) = (45, 20) and covers x 45
        // to 54 and y 20 to 29. The white probes lie just left, just above and on the exclusive
        // corner (55, 30).
        const platform::Image tile(10, 10, RED);
        vekBitmapDC centred(100, 50, WHITE);
        vekBitmapDC::DrawBitmapInRect(tile, *centred.GetDC(), platform::Rect{0, 0, 100, 50}, false);
        std::unique_ptr<platform::Image> drawn = centred.DetachBitmap();
        Assert(5, AllOf(*drawn, platform::Rect{45, 20, 55, 30}, RED) && drawn->GetPixel(44, 20) == WHITE
                      && drawn->GetPixel(45, 19) == WHITE && drawn->GetPixel(55, 30) == WHITE,
               "a 10 x 10 picture centred in (0, 0, 100, 50) is not drawn at (45, 20)");

        vekBitmapDC stretched(100, 50, WHITE);
        // The 10 x 10 tile has to grow to 80 x 30. The pixels at x 9 and x 90 are the first ones
        // outside on the left and right.
        vekBitmapDC::DrawBitmapInRect(tile, *stretched.GetDC(), platform::Rect{10, 10, 90, 40}, true);
        drawn = stretched.DetachBitmap();
        Assert(6, AllOf(*drawn, platform::Rect{10, 10, 90, 40}, RED) && drawn->GetPixel(9, 10) == WHITE && drawn->GetPixel(90, 39) == WHITE,
               "a stretched picture does not fill exactly its rectangle");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekBitmapDCTest);
