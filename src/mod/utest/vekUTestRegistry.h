#pragma once
// The table of the built-in suite: number, test class name and module of every test.

struct vekUTestRow
{
    int number;
    const char* className;
    const char* moduleName;
};

class vekUTestRegistry
{
public:
    // The row of a test number, or null outside 1..GetRowCount().
    static const vekUTestRow* GetRow(int number);
    static int GetRowCount();
    // The registry's generation stamp.
    static const char* GetRegistryStamp();
};
