#pragma once
// A data sink that writes each line, followed by a line feed, to a file it creates or
// truncates. A file carrying the read-only mark (no write permission for anyone) is not
// opened.

#include "vekDataSink.h"
#include "vekString.h"

#include <cstdio>

class vekDataSinkFile : public vekDataSink
{
public:
    explicit vekDataSinkFile(const char* fileName);
    // Closes the file.
    ~vekDataSinkFile() override;

    // True when the file is open.
    bool IsReady() override;
    // 3 when the file is not open, 1 when writing fails, else 0.
    int Write(const char* text) override;
    using vekDataSink::Write;

    const vekString& GetFileName() const { return m_fileName; }

private:
    vekString m_fileName;
    FILE* m_file = nullptr;
};
