/*
 * Turns text lines into a file: the constructor opens it for writing unless the name is empty or
 * the file read-only, and Write then reports 3 if that failed.
 */
#include "vekDataSinkFile.h"

#include "vekXMLLibrary.h"

#include <cstdio>
#include <string>

vekDataSinkFile::vekDataSinkFile(const char* fileName)
{
    SetFileName(fileName);
    if (GetFileName().IsEmpty() || vekXMLLibrary::IsReadOnlyFile(vekXMLLibrary::ResolveFileName(fileName)))
        return;
    // The buffer must be set before the first write to the stream.
    if (Open('w'))
        std::setvbuf(GetHandle(), nullptr, _IOFBF, 1 << 16);
}

vekDataSinkFile::~vekDataSinkFile() = default;

bool vekDataSinkFile::IsReady()
{
    return IsOpen();
}

int vekDataSinkFile::Write(const char* text)
{
    FILE* file = GetHandle();
    if (file == nullptr)
        return 3;
    const bool failed = std::fputs(text != nullptr ? text : "", file) == EOF;
    const bool endFailed = std::fputc('\n', file) == EOF;
    return failed || endFailed ? 1 : 0;
}
