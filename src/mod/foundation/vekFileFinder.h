#pragma once
// Walks a folder tree and hands every entry to a handler (vekFileFinderHandler): files of
// each folder first, then its subfolders depth first, each folder listed by its full path.
// Names beginning with "." are never handed on or entered. A folder that cannot be listed
// (missing, not a folder, not readable, or a link back into the folders being walked) is
// skipped: it is reported to the error manager and counted by the handler, and nothing of
// any other folder is listed in its place. The working folder is never changed.

class vekFileFinderHandler;
class vekFileName;

class vekFileFinder
{
public:
    // The handler is not owned and must outlive the finder.
    explicit vekFileFinder(vekFileFinderHandler* handler);
    vekFileFinder(const vekFileFinder&) = delete;
    vekFileFinder& operator=(const vekFileFinder&) = delete;
    virtual ~vekFileFinder();

    // Makes the folder (empty for null) the handler's start folder and walks it with "*.*";
    // answers the walk's result.
    bool Search(const vekFileName* folder);

private:
    vekFileFinderHandler* m_handler;
};

// Walks the folder (the handler's start folder when empty; the working folder when both are
// empty, whose entries are then handed on by their bare names) with the pattern, which
// applies to files and subfolders alike ("*.*" matches every name). True when the handler
// reported any file anywhere in the tree as handled.
bool WalkDirectory(vekFileFinderHandler* handler, const char* folder, const char* pattern);
