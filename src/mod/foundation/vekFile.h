#pragma once
// The system's text file: a C stream with its file name, a read-only flag and a status code
// that every operation sets. Reading, writing and access failures are reported to the error
// manager as plain messages with the file name as the source. A name may use "\" or "/";
// an existing file is found by its exact name first, else by the one entry of its folder
// that matches ignoring case; a new file gets the name as given. Sizes are 64-bit.

#include "vekString.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>

class vekStringArray;

// Status codes of a file. FormatStatusMessage gives each its text.
enum vekFileStatus
{
    vekFILE_NOT_FOUND = 0,
    vekFILE_NO_FILE = 1,           // nothing opened yet
    vekFILE_OPEN = 2,
    vekFILE_OPEN_FAILED = 3,
    vekFILE_EXISTS = 4,
    vekFILE_OPEN_FAILED_OTHER = 5,
    vekFILE_ACCESS_FAILED = 6,
    vekFILE_IN_USE = 7,
    vekFILE_DISK_ERROR = 8,
    vekFILE_SYSTEM_ERROR = 9,
    vekFILE_READ_FAILED = 10,
    vekFILE_ILLEGAL_READ = 11,     // read with no open file
    vekFILE_READ_PAST_END = 12,
    vekFILE_LINE_READ = 13,        // also: the file is readable
    vekFILE_WRITTEN = 14,          // also: the file is writable
    vekFILE_WRITE_REFUSED = 15,
    vekFILE_END = 16               // the end of the file was reached
};

class vekFile
{
public:
    // Copies a folder tree while a folder walk visits it (see CopyDirectoryTree).
    class vekCopyHandler;

    // No file: status 1, read-only.
    vekFile();
    // Open with the mode letter; nothing is opened (status 1) for a null or empty name.
    vekFile(const char* name, char mode);
    // Opens for appending and reading (created when missing), else for reading only; status
    // 2 when open, otherwise 3, reported. Nothing is opened for a null or empty name.
    explicit vekFile(const char* name);
    vekFile(const vekFile&) = delete;
    vekFile& operator=(const vekFile&) = delete;

    // Reads from the current position as many bytes as the file holds into the text;
    // answers the bytes read. No open file: status 11, reported, and 0; a file too large
    // for a text: status 10, reported, and 0.
    virtual int32_t ReadAll(vekString& text);
    // Writes the whole text; answers the bytes written, 0 when the file is not writable.
    virtual int32_t WriteAll(const vekString& text);
    virtual ~vekFile();

    // Closes any open stream and opens by the letter (either case): 'r' reads an existing
    // file (never a folder), 'a' appends and reads (created when missing), 'p' appends to a
    // file of this user only (made 0600 when missing, never through a link), any other letter
    // writes and reads (created or emptied). True and status 2 when open; otherwise status
    // 3, not reported.
    bool Open(char mode);
    // Closes the stream (the status stays); false when the last buffered data could not be
    // written. The stream is gone either way.
    bool Close();
    // Back to the start of an open file; status 2.
    void Rewind();
    void SetFileName(const char* name);
    const vekString& GetFileName() const { return m_fileName; }
    int32_t GetStatus() const { return m_status; }
    FILE* GetHandle() const { return m_stream; }
    bool IsOpen() const { return m_stream != nullptr; }
    bool IsWritable() const { return m_stream != nullptr && !m_readOnly; }
    // Sets the status and reports codes 3, 6, 10, 11 and 15 with their messages.
    void SetStatus(int32_t status);

    // One line of at most 2055 characters, cut at its first carriage return or line feed:
    // status 13. At the end of the file: status 16, not reported. A read error or no open
    // file: status 10, reported.
    int32_t ReadLine(vekString& line);
    // One line of at most size - 1 characters into the buffer, trailing carriage returns
    // and line feeds removed: status 13. At the end of the file status 16, not reported; an
    // error, no open file or a buffer of fewer than 2 bytes: status 10, reported.
    int32_t ReadLineToBuffer(char* buffer, int size);
    // Only with status 2: appends every line until the end of the file; 13 when a line was
    // read, else 10. Any other status is answered unchanged and nothing is read.
    int32_t ReadLines(vekStringArray& lines);
    // True when exactly count bytes were read. No open file: status 11, reported.
    bool ReadBlock(void* buffer, size_t count);

    // Converts the fields of the text (at most 1023 characters) or, for a null text, of the
    // next line of the file into the outputs that follow the format, one letter per field:
    //   D, l int32_t*   d int*   h short*   U unsigned short*   (cut toward zero)
    //   F, f double*   L uint32_t*   u unsigned*   (a field that does not convert is not counted)
    //   c char* (the field's first character; the next field starts right after it, so a
    //           letter standing alone ends the scan)
    //   s char*, int size: the field, cut to size - 1 characters and terminated
    //   r char*, int size: the rest of the input from the field on, cut likewise; later
    //                      letters go on after the field
    // "(x)" or "(x" before a letter makes x the field's delimiter: the input is skipped past
    // the next x and the field runs to the following x. Otherwise fields are separated by
    // blanks. Any other letter skips a field. Stops when the input is used up; answers the
    // number of fields taken.
    static int Scan(vekFile* file, const char* text, const char* format, ...);

    // Writes a non-empty text and flushes when asked. Not writable, or the write fails:
    // status 15, reported, and false.
    bool WriteString(const char* text, bool flush = false);
    // n times "\r\n", flushed after the last; false when a write failed.
    bool WriteNewLines(int n);
    // Formatted write: status 14 and the number of characters; not writable or failed:
    // status 15, reported, and -1.
    int Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // 0 when flushed; not writable or failed: status 15, reported, and -1.
    int Flush();
    // True when all count bytes were written; when the file is not writable, true only for 0.
    bool WriteBlock(const void* data, size_t count);
    // Only for an open file: rewinds it and appends each of its lines, followed by "\r\n", to
    // the file at the path (opened with 'a'). True when that file could be written. The
    // file itself is never a target (false).
    bool AppendTo(const char* path);

private:
    FILE* m_stream = nullptr;
    bool m_readOnly = true;
    vekString m_fileName;
    int32_t m_status = vekFILE_NO_FILE;

    // One line as fgets reads it, line end included; sets and answers the status (13, 16 at
    // the end of the file, 10 reported on failure).
    int32_t ReadRawLine(char* buffer, int size);
    // The file name as the file system takes it.
    vekString SystemName() const;
    // Reports the message of a status to the error manager with the file name.
    void Report(const char* message) const;
};

// FormatStatusMessage of the file's status and name.
vekString GetStatusMessage(const vekFile& file);
// The status text (translated) followed directly by the file name; codes without a text
// give the name alone.
vekString FormatStatusMessage(int32_t status, const char* fileName);
