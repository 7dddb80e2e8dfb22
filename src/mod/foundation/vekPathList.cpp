/*
 * Keeps an ordered search path of folders and looks files up along it. List text is cut by Split,
 * and its pieces enter through AddPath, which expands "~", normalises and refuses duplicates
 * before anything is stored. FindFile builds one candidate per folder in list order and hands it
 * to a modifier, which decides both what counts as a hit and which path is answered. Look-ups and
 * the one-argument Join write the same static text, so a call on one list also replaces the answer
 * got from another.
 */
#include "vekPathList.h"

#include "vekPathListModifier.h"
#include "vekPathUtils.h"
#include "vekPorting.h"

#include <cstring>

namespace
{
// The one result text of look-ups and joins, kept for the whole run.
vekString& SharedResult()
{
    static vekString result;
    return result;
}

vekString Normalised(const char* path)
{
    vekString result(path);
    NormalisePath(result);
    return result;
}
} // namespace

vekPathList::vekPathList(const char* listText)
{
    if (listText != nullptr && *listText != 0)
        Append(listText);
}

int vekPathList::Split(const char* listText, int mode, int index)
{
    if (listText == nullptr || *listText == 0)
        return vekPATHERROR_NAME_TOO_LONG;
    int answer = 0;
    const char* piece = listText;
    while (*piece != 0)
    {
        const char* end = std::strchr(piece, ';');
        const int length = end != nullptr ? static_cast<int>(end - piece) : static_cast<int>(std::strlen(piece));
        if (length > 0)
        {
            // A refused piece does not stop the rest; only the first non-zero code is kept. Each
            // piece gets the same mode and index, so in mode 3 the text "a;b" ends up with b
            // before a.
            const int added = AddPath(vekString(piece, length), mode, index);
            if (answer == 0)
                answer = added;
        }
        piece += length;
        if (*piece == ';')
            ++piece;
    }
    return answer;
}

int vekPathList::AddPath(const char* path, int mode, int index)
{
    vekString folder(path);
    if (folder.GetAt(0) == '~')
    {
        const vekString home = GetEnvironment("HOME");
        if (home.IsEmpty())
            return vekPATHERROR_NO_HOME;
        // Only the "~" itself is cut off: with HOME as "/home/u", "~/lib" becomes "/home/u/lib".
        folder = home + (folder.GetString() + 1);
    }
    NormalisePath(folder);
    if (folder.IsEmpty())
        return vekPATHERROR_NAME_TOO_LONG;
    // Comparing after normalisation makes "a\b" a duplicate of a listed "a/b". The test precedes
    // the switch, so a listed path answers 1 even when the index is negative.
    if (vekStringArray::Find(folder) >= 0)
        return vekPATHERROR_PATH_ALREADY_LOADED;
    switch (mode)
    {
    case 1:
        if (index < 0)
            return vekPATHERROR_BAD_INDEX;
        InsertAt(folder, index + 1);
        break;
    case 2:
        Add(folder);
        break;
    case 3:
        InsertAt(folder, 0);
        break;
    default:
        break;
    }
    return vekPATH_FILE;
}

void vekPathList::RemovePath(const char* path)
{
    Remove(Normalised(path));
}

bool vekPathList::Contains(const char* path) const
{
    return vekStringArray::Find(Normalised(path)) >= 0;
}

const vekString& vekPathList::Join(const char* separator) const
{
    vekString& result = SharedResult();
    Join(result, separator);
    return result;
}

void vekPathList::MakeAllAbsolute(const vekString& base)
{
    for (int i = 0; i < GetCount(); ++i)
    {
        vekString* item = ItemAt(i);
        if (item != nullptr && !IsAbsolutePath(*item))
            ::MakeAbsolute(*item, base);
    }
}

const vekString& vekPathList::FindFile(const char* name)
{
    vekPathListModifier modifier;
    return FindFile(name, vekPATH_FILE, modifier);
}

const vekString& vekPathList::FindFile(const char* name, vekPathListModifier& modifier)
{
    return FindFile(name, vekPATH_FILE, modifier);
}

const vekString& vekPathList::FindFile(const char* name, int wantedType, vekPathListModifier& modifier)
{
    vekString& result = SharedResult();
    result = vekString();
    const vekString file = Normalised(name);
    if (file.IsEmpty())
        return result;
    if (IsAbsolutePath(file))
    {
        if (modifier.SetPath(file) == wantedType)
            result = modifier.GetPath();
        return result;
    }
    for (int i = 0; i < GetCount(); ++i)
    {
        const vekString& folder = *(*this)[i];
        vekString candidate;
        if (folder == ".")
        {
            candidate = file;
        }
        else
        {
            candidate = folder;
            // A folder that already ends in a separator gets no second one: "lib" and "lib/" both
            // give "lib/a.txt".
            if (folder.GetAt(folder.Length() - 1) != '/')
                candidate.AppendChar('/');
            candidate += file;
        }
        if (modifier.SetPath(candidate) == wantedType)
        {
            // The modifier's path is taken instead of the candidate, because Judge may have
            // replaced it, for example through ReplaceBySuffix.
            result = modifier.GetPath();
            break;
        }
    }
    return result;
}
