/*
 * Wraps one C stream with a file name, a read-only flag and a status code, and builds line, block
 * and formatted access on it. Opening turns the stored name into a system path and settles the
 * flag; writing data then needs both a stream and a clear flag. The line readers meet in
 * ReadRawLine, which sets the status their callers loop on. ReadLines starts only from status 2,
 * so a second pass needs Rewind or Open first. Failures passed to SetStatus are reported, while
 * those stored directly in m_status stay silent.
 */
#include "vekFile.h"

#include "vekCRunTime.h"
#include "vekErrorMGR.h"
#include "vekPathUtils.h"
#include "vekStringArray.h"
#include "vekUtils.h"

#include "plFileSystem.h"

#include <climits>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace
{
constexpr int LINE_BUFFER = 2056;
constexpr int SCAN_BUFFER = 1024;

// The status texts, by code; null where a code has none.
const char* const STATUS_TEXTS[] = {
    "Cannot find file:",
    "Unhandled error",
    nullptr,
    "Failed to open file:",
    nullptr,
    "Failed for some reason to open file:",
    "Could not access file:",
    "Task failed because file in use:",
    "Disk error with file:",
    "Operation failed for system error with file:",
    "Read failed for file:",
    "Illegal read on file:",
    "Read past end of file:",
    nullptr,
    nullptr,
    "Illegal write for file:",
    "Unhandled error",
};
// The status code is the index, so the order must follow vekFileStatus. The 17 entries cover codes
// 0 to 16; FormatStatusMessage gives any code outside them its general text.
constexpr int STATUS_COUNT = static_cast<int>(sizeof STATUS_TEXTS / sizeof STATUS_TEXTS[0]);

bool IsLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// A double cut toward zero into the 32-bit range (out-of-range values stop at its ends).
int32_t CutToInt(double value)
{
    // NaN is the one value unequal to itself. It must go first, since it would fail both range
    // tests and reach the cast, which is undefined for it.
    if (!(value == value))
        return 0;
    if (value >= 2147483647.0)
        return INT32_MAX;
    if (value <= -2147483648.0)
        return INT32_MIN;
    return static_cast<int32_t>(value);
}

// Copies length bytes into the caller's buffer of size bytes, cut and terminated.
void CopyField(char* out, int size, const char* text, size_t length)
{
    if (out == nullptr || size <= 0)
        return;
    // Keeps a byte for the terminator: with size 4, "abcdef" becomes "abc". The size test above
    // keeps size - 1 from going negative and turning into a huge length.
    if (length > static_cast<size_t>(size - 1))
        length = static_cast<size_t>(size - 1);
    std::memcpy(out, text, length);
    out[length] = 0;
}

template <typename T>
void Store(T* out, T value)
{
    if (out != nullptr)
        *out = value;
}

// Converts the field with the C library's format into the output; false, output unchanged,
// when it does not convert.
template <typename Value, typename Out>
bool ScanNumber(Out* out, const char* field, const char* format)
{
    Value value{};
    // Value has the width the format names, and the cast fits it to the output. Reading %lu
    // straight into a uint32_t would overrun it where unsigned long has 64 bits.
    if (std::sscanf(field, format, &value) != 1)
        return false;
    Store(out, static_cast<Out>(value));
    return true;
}

// The fields of the input converted by the letters of the format (see vekFile::Scan).
int ScanFields(const char* input, const char* format, va_list args)
{
    const char* const end = input + std::strlen(input);
    const char* p = input;
    int counted = 0;
    bool afterCharacter = false; // the last field was a 'c': the next one starts right behind it
    // A field can be as long as the whole input, so the input must be shorter than SCAN_BUFFER, as
    // Scan ensures.
    char field[SCAN_BUFFER];
    for (const char* f = format; *f != 0; ++f)
    {
        char delimiter = 0;
        if (*f == '(')
        {
            if (f[1] == 0)
                break;
            delimiter = *++f;
            if (f[1] == ')')
                ++f;
            if (*++f == 0)
                break;
        }
        const char letter = *f;

        const char* start;
        const char* stop;
        if (delimiter != 0)
        {
            // The closing delimiter is not consumed, so it can open the next field. With "x,10,20"
            // and "(,)d(,)d" the first field spans indexes 2 to 3 and gives 10; the second search
            // finds the comma at 4 and gives 20. With no opening delimiter left, start is the end
            // and the scan stops below.
            const void* found = std::memchr(p, delimiter, static_cast<size_t>(end - p));
            start = found ? static_cast<const char*>(found) + 1 : end;
            found = std::memchr(start, delimiter, static_cast<size_t>(end - start));
            stop = found ? static_cast<const char*>(found) : end;
        }
        else
        {
            start = p;
            // After a 'c' blanks are not skipped, so the next field must touch the character:
            // "A12" with "cd" gives 'A' and 12, but "A 12" gives only 'A' and the answer 1.
            while (!afterCharacter && start < end && IsBlank(*start))
                ++start;
            stop = start;
            while (stop < end && !IsBlank(*stop))
                ++stop;
            // A lone letter ends the line's fields.
            if (afterCharacter && stop == start)
                break;
        }
        if (start >= end)
            break;
        afterCharacter = letter == 'c';

        // F, f, L and u take this back when the field does not convert. For d, h and U it stands
        // even for a text such as "abc", which atof turns into 0.
        ++counted;
        size_t length = static_cast<size_t>(stop - start);
        while (length > 0 && IsLineEnd(start[length - 1]))
            --length;
        std::memcpy(field, start, length);
        field[length] = 0;
        p = stop;

        // Each case must fetch exactly its letter's arguments, even for a field that does not
        // convert, or later letters would take the wrong ones. The letters s and r take a buffer
        // and its size; an unlisted letter takes none.
        switch (letter)
        {
        case 'D':
        case 'l':
            Store(va_arg(args, int32_t*), ParseLong(field, 10));
            break;
        case 'd':
            Store(va_arg(args, int*), static_cast<int>(CutToInt(std::atof(field))));
            break;
        case 'h':
            Store(va_arg(args, short*), static_cast<short>(CutToInt(std::atof(field))));
            break;
        case 'U':
            Store(va_arg(args, unsigned short*), static_cast<unsigned short>(CutToInt(std::atof(field))));
            break;
        case 'F':
        case 'f':
            if (!ScanNumber<double>(va_arg(args, double*), field, "%lf"))
                --counted;
            break;
        case 'L':
            if (!ScanNumber<unsigned long>(va_arg(args, uint32_t*), field, "%lu"))
                --counted;
            break;
        case 'u':
            if (!ScanNumber<unsigned>(va_arg(args, unsigned*), field, "%u"))
                --counted;
            break;
        case 'c':
            Store(va_arg(args, char*), field[0]);
            p = length > 0 ? start + 1 : start;
            break;
        case 's':
        {
            char* out = va_arg(args, char*);
            const int size = va_arg(args, int);
            CopyField(out, size, field, length);
            break;
        }
        case 'r':
        {
            char* out = va_arg(args, char*);
            const int size = va_arg(args, int);
            // Taken from the input because the field may have stopped at a blank or delimiter. p
            // stays at the field's end, so later letters can read part of this text again.
            size_t rest = static_cast<size_t>(end - start);
            while (rest > 0 && IsLineEnd(start[rest - 1]))
                --rest;
            CopyField(out, size, start, rest);
            break;
        }
        default:
            break;
        }
    }
    return counted;
}
} // namespace

vekFile::vekFile() = default;

vekFile::vekFile(const char* name, char mode)
    : m_fileName(name)
{
    if (!m_fileName.IsEmpty())
        Open(mode);
}

vekFile::vekFile(const char* name)
    : m_fileName(name)
{
    if (m_fileName.IsEmpty())
        return;
    const std::string path = SystemName().GetString();
    m_stream = platform::FileSystem::OpenFile(path, "ab+");
    // Settled by the first attempt: a file that opens only with "rb" has a stream but is not
    // writable.
    m_readOnly = m_stream == nullptr;
    if (m_stream == nullptr && GetPathType(path.c_str()) == vekPATH_FILE)
        m_stream = platform::FileSystem::OpenFile(path, "rb");
    if (m_stream != nullptr)
        m_status = vekFILE_OPEN;
    else
        SetStatus(vekFILE_OPEN_FAILED);
}

vekFile::~vekFile()
{
    // The answer of Close is lost here, so a caller who must know that buffered data was written
    // has to call Flush or Close before.
    Close();
}

bool vekFile::Open(char mode)
{
    Close();
    // Starting from the failed state means each early return leaves no stream, the read-only flag
    // set and status 3; only success changes it to 2.
    m_status = vekFILE_OPEN_FAILED;
    m_readOnly = true;
    if (m_fileName.IsEmpty())
        return false;
    const std::string path = SystemName().GetString();
    switch (mode)
    {
    case 'r':
    case 'R':
        // On POSIX systems fopen can open a folder for reading and only the reads fail, so the
        // type is checked first.
        if (GetPathType(path.c_str()) == vekPATH_FILE)
            m_stream = platform::FileSystem::OpenFile(path, "rb");
        break;
    case 'a':
    case 'A':
        m_stream = platform::FileSystem::OpenFile(path, "ab+");
        m_readOnly = false;
        break;
    case 'p':
    case 'P':
        m_stream = platform::FileSystem::OpenPrivateAppend(path);
        m_readOnly = false;
        break;
    default:
        m_stream = platform::FileSystem::OpenFile(path, "wb+");
        m_readOnly = false;
        break;
    }
    if (m_stream == nullptr)
    {
        m_readOnly = true;
        return false;
    }
    m_status = vekFILE_OPEN;
    return true;
}

bool vekFile::Close()
{
    if (m_stream == nullptr)
        return true;
    // The stream is released even when its last data could not be written: closing it
    // again would be undefined.
    const bool closed = std::fclose(m_stream) == 0;
    m_stream = nullptr;
    return closed;
}

void vekFile::Rewind()
{
    if (m_stream == nullptr)
        return;
    // This also clears the stream's end-of-file and error marks, so they agree with status 2.
    std::rewind(m_stream);
    m_status = vekFILE_OPEN;
}

void vekFile::SetFileName(const char* name)
{
    m_fileName = name;
}

void vekFile::SetStatus(int32_t status)
{
    m_status = status;
    switch (status)
    {
    case vekFILE_OPEN_FAILED:
        Report("Failed to open file");
        break;
    case vekFILE_ACCESS_FAILED:
        Report("Failed to access file");
        break;
    case vekFILE_READ_FAILED:
        Report("Failed to read from file");
        break;
    case vekFILE_ILLEGAL_READ:
        Report("No read permissions for file");
        break;
    case vekFILE_WRITE_REFUSED:
        Report("Don't have permissions to write to file");
        break;
    default:
        break;
    }
}

int32_t vekFile::ReadLine(vekString& line)
{
    char buffer[LINE_BUFFER];
    // A line longer than the buffer comes in pieces: 3000 characters give 2055, then 945, each
    // with status 13. When nothing is read, line keeps its old text.
    if (ReadRawLine(buffer, LINE_BUFFER) == vekFILE_LINE_READ)
        line.Assign(buffer, static_cast<int>(std::strcspn(buffer, "\r\n")));
    return m_status;
}

int32_t vekFile::ReadLineToBuffer(char* buffer, int size)
{
    if (ReadRawLine(buffer, size) == vekFILE_LINE_READ)
    {
        size_t length = std::strlen(buffer);
        while (length > 0 && IsLineEnd(buffer[length - 1]))
            buffer[--length] = 0;
    }
    return m_status;
}

int32_t vekFile::ReadRawLine(char* buffer, int size)
{
    if (buffer != nullptr && size > 0)
        buffer[0] = 0;
    // With a size of 1 there is room for the terminator alone, so no call would ever move forward
    // in the file.
    if (m_stream == nullptr || buffer == nullptr || size < 2)
    {
        SetStatus(vekFILE_READ_FAILED);
        return m_status;
    }
    if (std::fgets(buffer, size, m_stream) == nullptr)
    {
        buffer[0] = 0;
        // The end of the file is no failure.
        if (std::ferror(m_stream))
            SetStatus(vekFILE_READ_FAILED);
        else
            m_status = vekFILE_END;
        return m_status;
    }
    m_status = vekFILE_LINE_READ;
    return m_status;
}

int32_t vekFile::ReadLines(vekStringArray& lines)
{
    if (m_status != vekFILE_OPEN)
        return m_status;
    bool any = false;
    vekString line;
    while (ReadLine(line) == vekFILE_LINE_READ)
    {
        lines.Add(line);
        any = true;
    }
    // Sums up the run and may differ from the status, which the last ReadLine left at 16 or, after
    // an error, 10. An empty file answers 10 with nothing reported.
    return any ? vekFILE_LINE_READ : vekFILE_READ_FAILED;
}

int32_t vekFile::ReadAll(vekString& text)
{
    if (m_stream == nullptr)
    {
        SetStatus(vekFILE_ILLEGAL_READ);
        return 0;
    }
    // The size on disk, buffered writes included; the position is kept.
    const off_t position = ftello(m_stream);
    off_t size = -1;
    if (position >= 0 && fseeko(m_stream, 0, SEEK_END) == 0)
    {
        size = ftello(m_stream);
        fseeko(m_stream, position, SEEK_SET);
    }
    if (size <= 0)
    {
        text = vekString();
        return 0;
    }
    if (size >= INT_MAX)
    {
        SetStatus(vekFILE_READ_FAILED);
        return 0;
    }
    // Room is made for the whole file though reading starts at the kept position: at 100 of 300
    // bytes, 300 are reserved, 200 are read and ReleaseBuffer gets 200.
    vekString contents = vekString::WithRoom(static_cast<int>(size));
    const size_t read = std::fread(contents.GetBuffer(), 1, static_cast<size_t>(size), m_stream);
    contents.ReleaseBuffer(static_cast<int>(read));
    text = contents;
    return static_cast<int32_t>(read);
}

bool vekFile::ReadBlock(void* buffer, size_t count)
{
    if (m_stream == nullptr)
    {
        SetStatus(vekFILE_ILLEGAL_READ);
        return false;
    }
    if (count == 0)
        return true;
    return buffer != nullptr && std::fread(buffer, 1, count, m_stream) == count;
}

int vekFile::Scan(vekFile* file, const char* text, const char* format, ...)
{
    char input[SCAN_BUFFER];
    input[0] = 0;
    // A given text wins and the file is not read. A file line longer than 1023 characters leaves
    // its tail for the next read.
    if (text != nullptr)
    {
        const size_t length = strnlen(text, SCAN_BUFFER - 1);
        std::memcpy(input, text, length);
        input[length] = 0;
    }
    else if (file != nullptr && file->ReadLineToBuffer(input, SCAN_BUFFER) != vekFILE_LINE_READ)
    {
        input[0] = 0;
    }
    if (input[0] == 0 || format == nullptr)
        return 0;
    va_list args;
    va_start(args, format);
    const int counted = ScanFields(input, format, args);
    va_end(args);
    return counted;
}

bool vekFile::WriteString(const char* text, bool flush)
{
    if (!IsWritable())
    {
        SetStatus(vekFILE_WRITE_REFUSED);
        return false;
    }
    if (text != nullptr && *text != 0 && std::fputs(text, m_stream) == EOF)
    {
        SetStatus(vekFILE_WRITE_REFUSED);
        return false;
    }
    if (flush && std::fflush(m_stream) != 0)
    {
        SetStatus(vekFILE_WRITE_REFUSED);
        return false;
    }
    return true;
}

bool vekFile::WriteNewLines(int n)
{
    bool written = true;
    for (int i = 0; i < n && written; ++i)
        written = WriteString("\r\n", i == n - 1);
    return written;
}

int vekFile::Printf(const char* format, ...)
{
    if (!IsWritable() || format == nullptr)
    {
        SetStatus(vekFILE_WRITE_REFUSED);
        return -1;
    }
    va_list args;
    va_start(args, format);
    const int written = std::vfprintf(m_stream, format, args);
    va_end(args);
    if (written < 0)
    {
        SetStatus(vekFILE_WRITE_REFUSED);
        return -1;
    }
    m_status = vekFILE_WRITTEN;
    return written;
}

int vekFile::Flush()
{
    if (!IsWritable() || std::fflush(m_stream) != 0)
    {
        SetStatus(vekFILE_WRITE_REFUSED);
        return -1;
    }
    return 0;
}

int32_t vekFile::WriteAll(const vekString& text)
{
    if (!IsWritable() || text.IsEmpty())
        return 0;
    // A short write sets no status; it shows only as an answer below the text's length.
    return static_cast<int32_t>(std::fwrite(text.GetString(), 1, static_cast<size_t>(text.Length()), m_stream));
}

bool vekFile::WriteBlock(const void* data, size_t count)
{
    if (count == 0)
        return true;
    if (!IsWritable() || data == nullptr)
        return false;
    return std::fwrite(data, 1, count, m_stream) == count;
}

bool vekFile::AppendTo(const char* path)
{
    if (m_stream == nullptr || path == nullptr || *path == 0)
        return false;
    vekString targetName(path);
    NormalisePath(targetName);
    // Appending a file to itself would never reach its end.
    std::error_code error;
    // With the error_code a target that does not exist yet gives false instead of an exception,
    // and the copy goes on.
    if (std::filesystem::equivalent(platform::FileSystem::ResolveIgnoringCase(SystemName().GetString()),
                                    platform::FileSystem::ResolveIgnoringCase(targetName.GetString()), error))
        return false;
    Rewind();
    vekFile target(targetName, 'a');
    if (!target.IsWritable())
        return false;
    // Lines of any length are copied whole.
    bool written = true;
    std::string line;
    char chunk[LINE_BUFFER];
    while (written && std::fgets(chunk, LINE_BUFFER, m_stream) != nullptr)
    {
        line += chunk;
        if (line.back() != '\n' && !std::feof(m_stream))
            continue;
        // Strips either kind of line end, so that "a\n" and "a\r\n" both come out as "a\r\n".
        while (!line.empty() && IsLineEnd(line.back()))
            line.pop_back();
        line += "\r\n";
        written = target.WriteString(line.c_str());
        line.clear();
    }
    m_status = std::ferror(m_stream) ? vekFILE_READ_FAILED : vekFILE_END;
    // The flush brings out write errors still hidden in the buffer; the target's destructor would
    // drop them.
    return written && target.Flush() == 0;
}

vekString vekFile::SystemName() const
{
    if (IsNamedAsGiven(m_fileName.GetString()))
        return m_fileName;
    vekString name(m_fileName);
    NormalisePath(name);
    return name;
}

void vekFile::Report(const char* message) const
{
    vekErrorMGR::Report(Translate(message), m_fileName, -1, -1, 4);
}

vekString GetStatusMessage(const vekFile& file)
{
    return FormatStatusMessage(file.GetStatus(), file.GetFileName());
}

vekString FormatStatusMessage(int32_t status, const char* fileName)
{
    // Code 3 with "a.txt" gives the translated "Failed to open file:" and then the name, with no
    // space between.
    const char* text = (status >= 0 && status < STATUS_COUNT) ? STATUS_TEXTS[status] : "Unhandled error";
    vekString message = text != nullptr ? Translate(text) : vekString();
    message += fileName;
    return message;
}
