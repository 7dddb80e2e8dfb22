// The picture loader of the user interface (any image file the platform reads, magenta
// recoloured) on any file. Invariant: a file that loads gives an image with a size and
// pixels every operation can walk; one that does not leaves no image.

#include "vekDIB.h"
#include "vekFuzzCheck.h"

#include <cstdio>
#include <fstream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The first byte picks the name's extension, which some readers go by.
    const char* const extensions[] = {"bmp", "png", "jpg", "img"};
    const std::string path = FuzzScratchName("fuzz.") + extensions[size > 0 ? data[0] % 4 : 0];
    {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        if (size > 1)
            file.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    }
    vekDIB picture;
    if (picture.LoadFileMasked(vekString(path.c_str()), 0x00FF0000))
    {
        FuzzCheck(picture.IsValid() && picture.GetWidth() > 0 && picture.GetHeight() > 0, "a loaded picture has a size");
        picture.SetTransparentColour(0x000000FF);
        picture.Tint(0x00808080, 0);
        const uint32_t corner = picture.GetTopLeftColour(0x12345678);
        (void)corner;
        vekDIB copy(picture);
        FuzzCheck(copy.GetWidth() == picture.GetWidth() && copy.GetHeight() == picture.GetHeight(), "a copy has the same size");
    }
    else
        FuzzCheck(!picture.IsValid(), "a picture that did not load leaves no image");
    std::remove(path.c_str());
    return 0;
}
