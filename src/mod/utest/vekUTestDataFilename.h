#pragma once
// The path of a test-data file, resolved through a test, whose read-only mark, where it has
// one, is lifted while the object lives and put back when it goes. A file that was
// writable stays writable: a test leaves the data as it found it.

#include "vekString.h"

class vekUTest;

class vekUTestDataFilename : public vekString
{
public:
    // The test's data path of the name; a read-only file is made writable.
    vekUTestDataFilename(vekUTest* test, const char* name);
    vekUTestDataFilename(const vekUTestDataFilename&) = delete;
    vekUTestDataFilename& operator=(const vekUTestDataFilename&) = delete;
    // Marks the file read-only again when it was.
    ~vekUTestDataFilename() override;

    // Gives the current file back as it was found and takes the data path of the new name;
    // the new file's mark is left as it is.
    void SetFileName(const char* name);
    // Whether the last change of the read-only mark changed it (false for a missing or
    // writable file).
    bool WasChanged() const { return m_changed; }

private:
    bool m_changed = false;
    bool m_wasReadOnly = false;
    vekUTest* m_test;

    // Notes whether the file is read-only and lifts the mark.
    void Take();

    // Marks the file read-only again when it was and still exists.
    void Release();
};
