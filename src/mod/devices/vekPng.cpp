#include "vekPng.h"

#include "plImage.h"
#include "vekFile.h"

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// Deflate turns at most about 1032 bytes into one; a little room above that.
constexpr int64_t kMaxInflateRatio = 1100;

} // namespace

// Everything a decode touches between setjmp and a libpng error lives here, outside the
// decoding function's frame, so a jump out of libpng skips no destructor and loses nothing.
struct vekPng::Decoder
{
    FILE* stream = nullptr;
    int64_t fileSize = 0;
    png_structp read = nullptr;
    png_infop info = nullptr;
    unsigned char* buffer = nullptr;
    png_bytep* rows = nullptr;
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bitDepth = 0;
    int colourType = 0;
    int channels = 0;
    char error[200] = {};

    ~Decoder()
    {
        std::free(rows);
        std::free(buffer);
        if (read != nullptr)
            png_destroy_read_struct(&read, info != nullptr ? &info : nullptr, nullptr);
    }

    static void OnError(png_structp read, png_const_charp message)
    {
        auto* decoder = static_cast<Decoder*>(png_get_error_ptr(read));
        std::snprintf(decoder->error, sizeof(decoder->error), "%s", message != nullptr ? message : "error");
        png_longjmp(read, 1);
    }

    static void OnWarning(png_structp, png_const_charp)
    {
    }

    void Refuse(const char* reason) { std::snprintf(error, sizeof(error), "%s", reason); }

    // Reads the header, checks the stated size against the limits and the file's length,
    // then decodes every row bottom-up into one buffer. Only plain values live in this
    // frame: a libpng error jumps back to the setjmp below.
    bool Decode()
    {
        if (setjmp(png_jmpbuf(read)) != 0)
            return false;
        png_init_io(read, stream);
        png_set_sig_bytes(read, 8);
        png_read_info(read, info);
        png_get_IHDR(read, info, &width, &height, &bitDepth, &colourType, nullptr, nullptr, nullptr);
        if (width == 0 || height == 0 || int64_t(width) * height > platform::Image::MaxPixels) {
            std::snprintf(error, sizeof(error), "the file states a picture of %u x %u pixels, more than can be loaded",
                unsigned(width), unsigned(height));
            return false;
        }
        const int64_t packedRows = int64_t(height) * (int64_t(png_get_rowbytes(read, info)) + 1);
        if (packedRows > fileSize * kMaxInflateRatio) {
            std::snprintf(error, sizeof(error),
                "the file is too short for the picture of %u x %u pixels its header states: truncated or damaged",
                unsigned(width), unsigned(height));
            return false;
        }

        if (colourType == PNG_COLOR_TYPE_PALETTE)
            png_set_palette_to_rgb(read);
        if (colourType == PNG_COLOR_TYPE_GRAY && bitDepth < 8)
            png_set_expand_gray_1_2_4_to_8(read);
        if (png_get_valid(read, info, PNG_INFO_tRNS) != 0)
            png_set_tRNS_to_alpha(read);
        if (bitDepth == 16)
            png_set_strip_16(read);
        if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA)
            png_set_gray_to_rgb(read);
        double fileGamma = 0.0;
        if (png_get_gAMA(read, info, &fileGamma) != 0)
            png_set_gamma(read, 1.0, fileGamma);
        png_set_interlace_handling(read);
        png_read_update_info(read, info);

        const size_t rowBytes = png_get_rowbytes(read, info);
        channels = png_get_channels(read, info);
        if ((channels != 3 && channels != 4) || rowBytes != size_t(width) * size_t(channels)) {
            Refuse("the picture's pixels do not decode to 8-bit RGB or RGBA");
            return false;
        }
        buffer = static_cast<unsigned char*>(std::malloc(rowBytes * height));
        rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * height));
        if (buffer == nullptr || rows == nullptr) {
            Refuse("no memory for the picture's pixels");
            return false;
        }
        for (png_uint_32 row = 0; row < height; ++row)
            rows[row] = buffer + size_t(height - 1 - row) * rowBytes;
        png_read_image(read, rows);
        png_read_end(read, nullptr);
        std::free(rows);
        rows = nullptr;
        return true;
    }
};

vekPng::vekPng() = default;

vekPng::vekPng(const char* fileName)
    : m_fileName(fileName)
{
}

vekPng::~vekPng() = default;

void vekPng::SetFileName(const char* fileName)
{
    m_fileName = fileName;
}

bool vekPng::Fail(const char* reason)
{
    m_error = vekString("Cannot read the PNG file ") + m_fileName + ": " + reason;
    return false;
}

bool vekPng::Read()
{
    m_loaded = false;
    m_channels = 0;
    m_width = 0;
    m_height = 0;
    m_data.reset();
    m_error = "";

    vekFile file(m_fileName.GetString(), 'r');
    if (!file.IsOpen())
        return Fail("the file cannot be opened");
    Decoder decoder;
    decoder.stream = file.GetHandle();
    if (std::fseek(decoder.stream, 0, SEEK_END) != 0)
        return Fail("the file cannot be read");
    decoder.fileSize = std::ftell(decoder.stream);
    std::rewind(decoder.stream);
    if (decoder.fileSize < 8)
        return Fail("the file is too short to be a PNG file");
    png_byte signature[8] = {};
    if (std::fread(signature, 1, sizeof(signature), decoder.stream) != sizeof(signature)
        || png_sig_cmp(signature, 0, sizeof(signature)) != 0)
        return Fail("the file is no PNG file");

    decoder.read = png_create_read_struct(PNG_LIBPNG_VER_STRING, &decoder, Decoder::OnError, Decoder::OnWarning);
    if (decoder.read != nullptr)
        decoder.info = png_create_info_struct(decoder.read);
    if (decoder.read == nullptr || decoder.info == nullptr)
        return Fail("the PNG decoder cannot be made");
    if (!decoder.Decode())
        return Fail(decoder.error);

    m_bitDepth = decoder.bitDepth;
    m_colourType = decoder.colourType;
    m_width = decoder.width;
    m_height = int(decoder.height);
    m_channels = decoder.channels;
    m_data.reset(decoder.buffer);
    decoder.buffer = nullptr;
    m_loaded = true;
    return m_loaded;
}
