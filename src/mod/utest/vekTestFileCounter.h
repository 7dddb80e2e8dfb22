#pragma once
// A folder-walk handler that counts the files whose path matches a pattern.

#include "vekFileFinderHandler.h"

class vekPattern;

class vekTestFileCounter : public vekFileFinderHandler
{
public:
    // An empty or null pattern counts every file.
    explicit vekTestFileCounter(const char* pattern);
    vekTestFileCounter(const vekTestFileCounter&) = delete;
    vekTestFileCounter& operator=(const vekTestFileCounter&) = delete;
    ~vekTestFileCounter() override;

    // Counts the file when the pattern matches somewhere in its path; always true.
    bool HandleFile(const vekString& path) override;

    // Files counted over every walk of this counter.
    int GetCount() const { return m_count; }

private:
    int m_count = 0;
    vekPattern* m_pattern = nullptr;
};
