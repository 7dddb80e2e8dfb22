#pragma once
// The busy cursor for the life of a scope. Scopes may nest: the cursor stays busy until the
// last one ends, whatever order they end in.

class vekWaitCursor
{
public:
    vekWaitCursor();
    ~vekWaitCursor();
    vekWaitCursor(const vekWaitCursor&) = delete;
    vekWaitCursor& operator=(const vekWaitCursor&) = delete;

    // Shows the busy cursor again while any scope lives (after a box or dialog changed it).
    static void RestoreWaitCursors();
    // The number of living scopes.
    static int GetDepth();

private:
    vekWaitCursor* m_older = nullptr;
};
