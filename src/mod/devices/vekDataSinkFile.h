#pragma once
// A data sink that writes each line, followed by a line feed, to a file it creates or
// truncates. Through its file side it keeps the operations of vekFile. A file carrying the
// read-only mark (no write permission for anyone) is not opened.

#include "vekDataSink.h"
#include "vekFile.h"

class vekDataSinkFile : public vekDataSink, public vekFile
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
};
