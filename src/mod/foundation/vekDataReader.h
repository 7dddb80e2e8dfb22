#pragma once
// Base of the data-file readers: opens the file for reading, found along the process-wide
// reader search list, and keeps an error code and the line where reading failed.

#include "vekFile.h"

#include <cstdint>

class vekPathList;

class vekDataReader : public vekFile
{
public:
    // Error code of a reader whose file could not be opened.
    static constexpr int16_t ERROR_NO_FILE = 1001;

    // Opens the name for reading: the first file of that name along the reader search list
    // when the list is not empty and holds one, else the name itself. Failure: error code
    // ERROR_NO_FILE and "Failed to start reader" recorded in the error handler with the file name.
    explicit vekDataReader(const char* fileName);
    ~vekDataReader() override;

    // Parses the file.
    virtual bool Read() = 0;

    int16_t GetErrorCode() const { return m_errorCode; }
    // The line where reading failed while the error code is not 0; else 0.
    int32_t GetErrorLine() const { return m_errorCode != 0 ? m_errorLine : 0; }

    // Replaces the reader search list by the folders of the list text (";" between them);
    // relative folders are made absolute against the current folder.
    static void SetReaderSearchPath(const char* listText);
    // Empty by default.
    static vekPathList& GetReaderSearchPaths();

protected:
    void SetError(int16_t code, int32_t line)
    {
        m_errorCode = code;
        m_errorLine = line;
    }

private:
    int16_t m_errorCode = 0;
    int32_t m_errorLine = 0;
};
