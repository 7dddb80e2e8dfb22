// The PNG reader on any file. Invariants: a file that reads gives pixels of its stated size
// (never more than the limit, 3 or 4 channels of 8 bits); one that does not read says why.

#include "vekFuzzCheck.h"
#include "vekPng.h"

#include <cstdio>
#include <fstream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = FuzzScratchName("fuzz.png");
    {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    vekPng png(vekString(path.c_str()));
    if (png.Read())
    {
        FuzzCheck(png.IsLoaded() && png.GetData() != nullptr && png.GetError().IsEmpty(), "a read picture has pixels and no error");
        FuzzCheck(png.GetWidth() > 0 && png.GetHeight() > 0, "a read picture has a size");
        FuzzCheck(static_cast<long long>(png.GetWidth()) * png.GetHeight() <= vekPng::MaxPixels, "a read picture is within the limit");
        FuzzCheck(png.GetChannels() == 3 || png.GetChannels() == 4, "a read picture has 3 or 4 channels");
        // Every pixel can be read: the last byte lies inside the data.
        const uint8_t* pixels = png.GetData();
        const size_t bytes = static_cast<size_t>(png.GetWidth()) * static_cast<size_t>(png.GetHeight()) *
                             static_cast<size_t>(png.GetChannels());
        volatile uint8_t last = pixels[bytes - 1];
        (void)last;
    }
    else
        FuzzCheck(!png.IsLoaded() && png.GetData() == nullptr && !png.GetError().IsEmpty(), "a refused file says why and has no pixels");
    std::remove(path.c_str());
    return 0;
}
