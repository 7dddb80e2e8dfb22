/*
 * Decodes a PNG file with libpng into 8-bit RGB or RGBA rows stored bottom-up. Read checks
 * signature, size and plausibility before it takes memory for the picture, then sets the
 * conversions and reads all rows. Every refusal goes through Fail, which drops any partial result
 * and gives the false that Read returns. Errors inside libpng arrive there by way of Error and a
 * jump back to the setjmp in Read.
 */
#include "vekPng.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <memory>

namespace {

struct FileCloser
{
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The libpng structures of one read, released however the read ends.
struct Reader
{
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~Reader()
    {
        if (png != nullptr)
            png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr);
    }
};

void Warning(png_structp, png_const_charp)
{
    // Warnings do not stop a read.
}

void Error(png_structp png, png_const_charp message)
{
    auto* text = static_cast<vekString*>(png_get_error_ptr(png));
    if (text != nullptr)
        *text = vekString(message);
    // libpng does not allow an error handler to return; the jump lands at the setjmp in Read.
    png_longjmp(png, 1);
}

} // namespace

vekPng::~vekPng() = default;

bool vekPng::Fail(const char* reason)
{
    m_loaded = false;
    m_channels = 0;
    m_width = 0;
    m_height = 0;
    // Swapping with an empty vector gives the memory back, which clear() would not do.
    std::vector<uint8_t>().swap(m_data);
    // A reason already set is kept, so Read can store a longer message and then call Fail("").
    if (m_error.IsEmpty())
        m_error = vekString(reason);
    return false;
}

bool vekPng::Read()
{
    m_error = vekString();
    // Fail serves here to drop the previous picture, so a failed read leaves no old pixels behind.
    Fail("");
    m_error = vekString();
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(m_fileName.GetString(), "rb"));
    if (!file)
        return Fail("The file cannot be opened");
    png_byte signature[8];
    if (std::fread(signature, 1, 8, file.get()) != 8)
        return Fail("The file is too short for a PNG file");
    if (png_sig_cmp(signature, 0, 8) != 0)
        return Fail("The file is not a PNG file");
    std::fseek(file.get(), 0, SEEK_END);
    const long long fileSize = std::ftell(file.get());
    // The eight signature bytes count as read; png_set_sig_bytes below tells libpng the same, and
    // the two must agree.
    std::fseek(file.get(), 8, SEEK_SET);

    Reader reader;
    vekString libraryError;
    reader.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &libraryError, Error, Warning);
    if (reader.png == nullptr || (reader.info = png_create_info_struct(reader.png)) == nullptr)
        return Fail("The PNG reader could not be made");
    // The largest picture accepted, checked by libpng against the header before any row.
    png_set_user_limits(reader.png, 1u << 20, 1u << 20);

    // Declared before the setjmp, so that a jump back does not skip its destructor.
    std::vector<png_bytep> rows;
    if (setjmp(png_jmpbuf(reader.png))) {
        vekString reason("The PNG file is damaged: ");
        reason += libraryError;
        m_error = reason;
        return Fail("");
    }
    png_init_io(reader.png, file.get());
    png_set_sig_bytes(reader.png, 8);
    png_read_info(reader.png, reader.info);
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int interlace = 0;
    png_get_IHDR(reader.png, reader.info, &width, &height, &m_bitDepth, &m_colourType, &interlace, nullptr, nullptr);
    if (static_cast<long long>(width) * height > MaxPixels)
        return Fail("The PNG picture is too large");
    // Deflate turns at most about 1032 bytes into one: a file too short for the rows its header
    // states is damaged, and is refused before its picture's memory is taken.
    const long long packedRows = static_cast<long long>(height) * (static_cast<long long>(png_get_rowbytes(reader.png, reader.info)) + 1);
    // The added 1 is the filter byte of each row. For 1000 x 1000 pixels of 8-bit RGB, packedRows
    // is 3001 * 1000 = 3001000, so a file under 2729 bytes is refused.
    if (packedRows > fileSize * 1100LL)
        return Fail("The PNG file is too short for the picture its header states");

    if (m_colourType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(reader.png);
    if (m_colourType == PNG_COLOR_TYPE_GRAY && m_bitDepth < 8)
        png_set_expand_gray_1_2_4_to_8(reader.png);
    if (png_get_valid(reader.png, reader.info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(reader.png);
    if (m_bitDepth == 16)
        png_set_strip_16(reader.png);
    if (m_colourType == PNG_COLOR_TYPE_GRAY || m_colourType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(reader.png);
    double gamma = 0.0;
    if (png_get_gAMA(reader.png, reader.info, &gamma))
        png_set_gamma(reader.png, 1.0, gamma);
    if (interlace != PNG_INTERLACE_NONE)
        png_set_interlace_handling(reader.png);
    // Applies the conversions requested above; only after this do the row size and channel count
    // describe the output.
    png_read_update_info(reader.png, reader.info);

    const size_t rowBytes = png_get_rowbytes(reader.png, reader.info);
    const int channels = png_get_channels(reader.png, reader.info);
    if (rowBytes != static_cast<size_t>(width) * static_cast<size_t>(channels) || (channels != 3 && channels != 4))
        return Fail("The PNG picture has a layout that cannot be read");
    m_data.resize(rowBytes * height);
    rows.resize(height);
    // Turns the picture upside down: with 3 rows, the first row read goes to offset 2 * rowBytes
    // and the last to offset 0.
    for (png_uint_32 i = 0; i < height; ++i)
        rows[i] = m_data.data() + (height - 1 - i) * rowBytes;
    png_read_image(reader.png, rows.data());
    png_read_end(reader.png, nullptr);

    m_width = width;
    m_height = static_cast<int>(height);
    m_channels = channels;
    m_loaded = true;
    return true;
}
