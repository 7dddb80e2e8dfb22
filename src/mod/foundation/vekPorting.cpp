#include "vekPorting.h"

#include <cstdlib>
#include <cstring>
#include <string.h>
#include <vector>

namespace
{
constexpr const char* LINE_END = "\r\n";

// A byte of the text, or a line end already found.
constexpr int LINE_END_MARK = 256;

// The glibc form of strerror_r answers the text; the XSI form fills the buffer.
[[maybe_unused]] const char* ErrorText(char* result, const char*)
{
    return result;
}

[[maybe_unused]] const char* ErrorText(int result, const char* buffer)
{
    return result == 0 ? buffer : nullptr;
}
} // namespace

const char* GetLineEnd()
{
    return LINE_END;
}

void NormaliseLineEnds(vekString& text)
{
    const char* data = text.GetString();
    const int length = text.Length();
    if (length == 0 || (!std::memchr(data, '\r', static_cast<size_t>(length)) &&
                        !std::memchr(data, '\n', static_cast<size_t>(length))))
        return;

    // Pass 1: "\r\n" pairs; pass 2: "\n\r" pairs among what is left.
    std::vector<int> marked;
    marked.reserve(static_cast<size_t>(length));
    for (int i = 0; i < length; ++i)
    {
        if (data[i] == '\r' && i + 1 < length && data[i + 1] == '\n')
        {
            marked.push_back(LINE_END_MARK);
            ++i;
        }
        else
            marked.push_back(static_cast<unsigned char>(data[i]));
    }
    size_t kept = 0;
    for (size_t i = 0; i < marked.size(); ++i)
    {
        if (marked[i] == '\n' && i + 1 < marked.size() && marked[i + 1] == '\r')
        {
            marked[kept++] = LINE_END_MARK;
            ++i;
        }
        else
            marked[kept++] = marked[i];
    }
    marked.resize(kept);

    // Pass 3: single "\r" and "\n" too; every line end becomes "\r\n".
    vekString result = vekString::WithRoom(length * 2);
    char* out = result.GetBuffer();
    int n = 0;
    for (const int c : marked)
    {
        if (c == LINE_END_MARK || c == '\r' || c == '\n')
        {
            out[n++] = '\r';
            out[n++] = '\n';
        }
        else
            out[n++] = static_cast<char>(c);
    }
    result.ReleaseBuffer(n);
    text = result;
}

vekString GetEnvironment(const char* name)
{
    const char* value = name ? std::getenv(name) : nullptr;
    return vekString(value);
}

vekString GetSystemErrorText(int errorNumber)
{
    // Numbers the system has no message for get a made-up "Unknown error" text.
    if (!strerrordesc_np(errorNumber))
        return vekString(" ");
    char buffer[256];
    const char* message = ErrorText(strerror_r(errorNumber, buffer, sizeof buffer), buffer);
    return vekString(message && *message ? message : " ");
}
