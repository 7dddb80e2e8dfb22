#pragma once
// A file lister that takes only files whose extension is on an include list, or not on an
// exclude list, optionally without descending into sub-folders. The first kind of list
// used is kept for the lister's life; an extension of the other kind is ignored.

#include "vekTestFileLister.h"

class vekConditionalTestFileLister : public vekTestFileLister
{
public:
    vekConditionalTestFileLister() = default;
    ~vekConditionalTestFileLister() override;

    // Whether to descend: the recurse switch.
    bool HandleDirectory(const vekString& path) override;
    // Lists the file when its extension passes the filter; always true.
    bool HandleFile(const vekString& path) override;

    // An extension without its dot, compared ignoring case.
    void AddInclude(const char* extension);
    void AddExclude(const char* extension);
    void NoRecurse() { m_recurse = false; }
    void Recurse() { m_recurse = true; }

private:
    enum Filter
    {
        NO_FILTER = 0,
        INCLUDE = 1,
        EXCLUDE = 2
    };

    bool m_recurse = true;
    vekStringArray m_extensions;
    int m_filter = NO_FILTER;

    // Appends the extension and fixes the filter, unless the other filter is fixed already.
    void AddExtension(const char* extension, int filter);
};
