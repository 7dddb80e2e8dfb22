#include "vekDataSinkFile.h"

#include "vekXMLLibrary.h"

#include <string>

vekDataSinkFile::vekDataSinkFile(const char* fileName)
    : m_fileName(fileName)
{
    if (m_fileName.IsEmpty())
        return;
    const std::string path = vekXMLLibrary::ResolveFileName(fileName);
    if (vekXMLLibrary::IsReadOnlyFile(path))
        return;
    m_file = std::fopen(path.c_str(), "wb+");
    if (m_file != nullptr)
        std::setvbuf(m_file, nullptr, _IOFBF, 1 << 16);
}

vekDataSinkFile::~vekDataSinkFile()
{
    if (m_file != nullptr)
        std::fclose(m_file);
}

bool vekDataSinkFile::IsReady()
{
    return m_file != nullptr;
}

int vekDataSinkFile::Write(const char* text)
{
    if (m_file == nullptr)
        return 3;
    const bool failed = std::fputs(text != nullptr ? text : "", m_file) == EOF;
    const bool endFailed = std::fputc('\n', m_file) == EOF;
    return failed || endFailed ? 1 : 0;
}
