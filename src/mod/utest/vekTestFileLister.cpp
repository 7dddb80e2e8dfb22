/*
 * Passes every path handed to HandleFile through AddFile into one growing list.
 */
#include "vekTestFileLister.h"

vekTestFileLister::~vekTestFileLister() = default;

bool vekTestFileLister::HandleFile(const vekString& path)
{
    AddFile(path);
    return true;
}

void vekTestFileLister::AddFile(const vekString& path)
{
    m_files.Add(path);
}
