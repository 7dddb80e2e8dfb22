// The line assembler: the input cut into pieces at the places its first bytes choose.
// Invariant: the lines taken plus the rest are the input, byte for byte, every line ends
// with "\r\n" and holds no other "\r\n" (while nothing overflowed).

#include "vekFuzzCheck.h"
#include "vekIPCommandBuilder.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const int maxLine = 16 + data[0] * 4;
    const size_t step = 1 + data[1] % 31;
    const char* text = reinterpret_cast<const char*>(data + 2);
    const size_t length = size - 2;
    vekIPCommandBuilder builder(maxLine);
    std::string joined;
    for (size_t at = 0; at < length; at += step)
    {
        vekString piece;
        piece.Append(text + at, static_cast<int>(std::min(step, length - at)));
        builder.Add(piece);
        while (builder.GetLineCount() > 0)
        {
            const vekString line = builder.GetLine();
            const std::string bytes(line.GetString(), static_cast<size_t>(line.Length()));
            FuzzCheck(bytes.size() >= 2 && bytes.compare(bytes.size() - 2, 2, "\r\n") == 0, "a line ends with \\r\\n");
            FuzzCheck(bytes.find("\r\n") == bytes.size() - 2, "a line holds one line end");
            joined += bytes;
        }
    }
    if (!builder.HasOverflowed())
    {
        joined.append(builder.GetRest().GetString(), static_cast<size_t>(builder.GetRest().Length()));
        FuzzCheck(joined == std::string(text, length), "lines plus rest equal the input");
    }
    return 0;
}
