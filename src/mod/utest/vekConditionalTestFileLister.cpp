/*
 * Decides for each file met whether to list it: without a filter every file is taken, otherwise
 * its extension is looked up in a single list whose meaning m_filter sets.
 */
#include "vekConditionalTestFileLister.h"

#include "vekFileName.h"

vekConditionalTestFileLister::~vekConditionalTestFileLister() = default;

bool vekConditionalTestFileLister::HandleDirectory(const vekString&)
{
    return m_recurse;
}

bool vekConditionalTestFileLister::HandleFile(const vekString& path)
{
    if (m_filter == NO_FILTER)
    {
        AddFile(path);
        return true;
    }
    const vekFileName name(path);
    const vekString& extension = name.GetSuffix();
    // A file without an extension is left out under either kind of filter.
    if (extension.IsEmpty())
        return true;
    const bool listed = m_extensions.Find(extension) != -1;
    // With "txt" excluded, a.txt is found but the filter is not INCLUDE, so it is skipped; b.xml
    // is added.
    if (listed == (m_filter == INCLUDE))
        AddFile(path);
    return true;
}

void vekConditionalTestFileLister::AddInclude(const char* extension)
{
    AddExtension(extension, INCLUDE);
}

void vekConditionalTestFileLister::AddExclude(const char* extension)
{
    AddExtension(extension, EXCLUDE);
}

void vekConditionalTestFileLister::AddExtension(const char* extension, int filter)
{
    if (m_filter != NO_FILTER && m_filter != filter)
        return;
    m_filter = filter;
    m_extensions.Add(vekString(extension));
}
