#pragma once
// Judges the candidate paths of a path-list search (vekPathList::FindFile) and may replace a
// candidate by a file derived from it. The search stops at the first candidate whose
// judgement is the code asked for and answers the modifier's path. The base accepts a
// candidate by the kind of object it names (a vekPathCode: 0 file, 7 folder, 2 missing ...).

#include "vekString.h"

class vekPathListModifier
{
public:
    vekPathListModifier();
    vekPathListModifier(const vekPathListModifier&) = default;
    vekPathListModifier& operator=(const vekPathListModifier&) = default;

    virtual ~vekPathListModifier();
    // The whole file at the path; false when it cannot be opened for reading.
    virtual bool ReadContents(vekString& text);
    // A hook for subclasses: the base answers the text unchanged.
    virtual vekString TransformText(const vekString& text);
    // GetPathType of the path.
    virtual int Judge();
    // Replaces the path (the source) by the same path with the suffix (the target) when the
    // target is up to date or Convert makes it; answers 0. Otherwise the path stays and the
    // answer is 0 when the source is a file and acceptSource is set, else 2.
    virtual int ReplaceBySuffix(const char* suffix, bool acceptSource);
    // Makes the target from the path's file; the base makes nothing (false).
    virtual bool Convert(const char* targetPath);

    // Stores the candidate and answers Judge.
    int SetPath(const char* candidate);
    const vekString& GetPath() const { return m_path; }
    // The last component of the path has a "." followed by the suffix (ignoring case).
    bool HasSuffix(const char* suffix) const;
    // The path with the text after the last "." of its last component replaced by the
    // suffix; a path without one gets "." and the suffix appended.
    vekString WithSuffix(const char* suffix) const;

protected:
    vekString m_path;

private:
    // The position of the suffix's "." in the last component; -1 when there is none.
    int SuffixDot() const;
};
