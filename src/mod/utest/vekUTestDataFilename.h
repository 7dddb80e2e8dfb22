#pragma once
// The path of a test-data file, resolved through a test, whose read-only mark is lifted
// while the object lives (test data files are kept read-only).

#include "vekString.h"

class vekUTest;

class vekUTestDataFilename : public vekString
{
public:
    // The test's data path of the name; the file is made writable when it exists.
    vekUTestDataFilename(vekUTest* test, const char* name);
    vekUTestDataFilename(const vekUTestDataFilename&) = delete;
    vekUTestDataFilename& operator=(const vekUTestDataFilename&) = delete;
    // Marks the file read-only again.
    ~vekUTestDataFilename() override;

    // Marks the current file read-only again and takes the data path of the new name; the
    // new file's mark is left as it is.
    void SetFileName(const char* name);
    // Whether the last change of the read-only mark changed it (false for a missing file).
    bool WasChanged() const { return m_changed; }

private:
    bool m_changed = false;
    vekUTest* m_test;

    // Marks the file read-only when it exists.
    void Release();
};
