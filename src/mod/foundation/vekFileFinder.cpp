/*
 * Walks a folder tree recursively and lets a handler decide what is entered and what counts as
 * handled. Search stores the start folder in the handler and WalkDirectory tidies the name; Walk
 * then lists each folder twice, files first, and calls itself for the subfolders the handler
 * accepts. The ancestors list, shared by all levels, holds the real paths of the folders being
 * walked and stops loops through links.
 */
#include "vekFileFinder.h"

#include "vekErrorMGR.h"
#include "vekFileFinderHandler.h"
#include "vekFileName.h"
#include "vekPathUtils.h"
#include "vekStringArray.h"
#include "vekUtils.h"

#include "plFileSystem.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// The real folders from the start of the walk down to the one being listed.
using Ancestors = std::vector<fs::path>;

void Skip(vekFileFinderHandler& handler, const vekString& folder)
{
    vekErrorMGR::Report(Translate("Failed to list folder"), folder, -1, -1, 4);
    handler.AddSkipped();
}

// Lists one folder (empty: the working folder) and walks below it.
bool Walk(vekFileFinderHandler& handler, const vekString& folder, const char* pattern, Ancestors& ancestors)
{
    const char* listed = folder.IsEmpty() ? "." : folder.GetString();
    std::error_code error;
    // Links are resolved so that a folder is known by its real path: below /a, a link b to /a
    // resolves to /a, is found in ancestors and is skipped.
    fs::path real = fs::canonical(listed, error);
    if (error || GetPathType(listed) != vekPATH_FOLDER || Access(listed, vekACCESS_READ) != 0 ||
        std::find(ancestors.begin(), ancestors.end(), real) != ancestors.end())
    {
        Skip(handler, folder);
        return false;
    }
    ancestors.push_back(std::move(real));

    vekString prefix(folder);
    if (!prefix.IsEmpty() && prefix.GetAt(prefix.Length() - 1) != '/')
        prefix.AppendChar('/');
    bool found = false;
    vekStringArray names;
    ListDirectory(listed, names, false, pattern);
    for (int i = 0; i < names.GetCount(); ++i)
    {
        if (handler.HandleFile(prefix + *names[i]))
            found = true;
    }
    names.RemoveAll();
    ListDirectory(listed, names, true, pattern);
    for (int i = 0; i < names.GetCount(); ++i)
    {
        const vekString path = prefix + *names[i];
        // HandleDirectory goes first: when it refuses, the folder is not entered and adds nothing
        // to the result.
        if (handler.HandleDirectory(path) && Walk(handler, path, pattern, ancestors))
            found = true;
    }
    // Only folders on the current path stay listed, so one reached through two separate branches
    // is walked both times.
    ancestors.pop_back();
    return found;
}
} // namespace

vekFileFinder::vekFileFinder(vekFileFinderHandler* handler)
    : m_handler(handler)
{
}

vekFileFinder::~vekFileFinder() = default;

bool vekFileFinder::Search(const vekFileName* folder)
{
    if (m_handler == nullptr)
        return false;
    m_handler->SetDirectory(folder != nullptr ? folder->GetString() : "");
    return WalkDirectory(m_handler, m_handler->GetDirectory(), "*.*");
}

bool WalkDirectory(vekFileFinderHandler* handler, const char* folder, const char* pattern)
{
    if (handler == nullptr)
        return false;
    vekString start((folder != nullptr && *folder != 0) ? folder : handler->GetDirectory().GetString());
    if (!start.IsEmpty())
    {
        // The real name of a folder given in another letter case, without closing separators.
        NormalisePath(start);
        int length = start.Length();
        // Stops at length 1 so that "/" survives, while "/a//" becomes "/a".
        while (length > 1 && start.GetAt(length - 1) == '/')
            --length;
        start.Truncate(length);
        start = platform::FileSystem::ResolveIgnoringCase(start.GetString()).c_str();
    }
    Ancestors ancestors;
    return Walk(*handler, start, pattern, ancestors);
}
