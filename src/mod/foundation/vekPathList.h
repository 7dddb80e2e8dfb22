#pragma once
// An ordered list of folders in which files are looked up as along a search path: the first
// folder that holds the name wins. Written as one text with ";" between the folders. Items
// are kept normalised ("/" separators, runs collapsed) and unique ignoring case.

#include "vekStringArray.h"

class vekPathListModifier;

class vekPathList : public vekStringArray
{
public:
    // Appends the folders of the list text.
    explicit vekPathList(const char* listText = nullptr);

    // Cuts the text at ";" (empty pieces skipped) and adds each piece with AddPath in the
    // mode; answers the first non-zero answer of AddPath, 0 when all went, 10 for an empty
    // text.
    int Split(const char* listText, int mode, int index = 0);
    int Append(const char* listText) { return Split(listText, 2); }
    int Prepend(const char* listText) { return Split(listText, 3); }
    int InsertAfter(const char* listText, int index) { return Split(listText, 1, index); }
    // Adds one folder: mode 1 after the item at the index (appended when the index is at or
    // beyond the count), 2 at the end, 3 at the front; any other mode adds nothing. A
    // leading "~" is the home folder. Answers a vekPathCode: 0 added, 1 listed already
    // (ignoring case), 3 "HOME" not set, 4 negative index, 10 empty path.
    int AddPath(const char* path, int mode, int index = 0);
    // Removes the item equal to the path (normalised, ignoring case).
    void RemovePath(const char* path);
    // An item equals the path (normalised, ignoring case).
    bool Contains(const char* path) const;
    bool IsEmpty() const { return !HasItems(); }
    using vekStringArray::Join;
    // The items joined with the separator, in the shared result text.
    const vekString& Join(const char* separator) const;
    // Every item that is not absolute becomes base + item (base: the working folder with a
    // closing separator when empty).
    void MakeAllAbsolute(const vekString& base);
    // The first path along the list that names a regular file: for a relative name each
    // folder + name in order ("." gives the name itself), an absolute name once. Answers the
    // shared result text, empty when nothing was found; copy it before the next look-up.
    const vekString& FindFile(const char* name);
    // As FindFile, with the modifier judging (and possibly replacing) each candidate.
    const vekString& FindFile(const char* name, vekPathListModifier& modifier);
    // As FindFile, accepting the first candidate the modifier judges with wantedType.
    const vekString& FindFile(const char* name, int wantedType, vekPathListModifier& modifier);

    // The separator of list texts: ";".
    static const char* GetListSeparator() { return ";"; }
};
