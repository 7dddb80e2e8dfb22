#pragma once
// Process-wide functions for file-system paths and folders: the program's own path, the
// current folder, one canonical form for paths, absolute paths, the kind of object a path
// names, folder listing and creation, and thin wrappers of the file services.
//
// The separator is "/". Every path handed in may use "\" or "/"; both are accepted and
// normalised. Drive letters ("C:") and network names have no meaning here: "C:/temp" is a
// relative path. An existing entry is found by its exact name first and otherwise by the one
// entry of its folder whose name matches ignoring case; new entries get the name as given.

class vekString;
class vekStringList;

// Answers of GetPathType, and of the path lists' AddPath and Split.
enum vekPathCode
{
    vekPATH_FILE = 0,                     // success; a regular file or a character device
    vekPATHERROR_PATH_ALREADY_LOADED = 1, // the path is in the list already
    vekPATHERROR_NOT_FOUND = 2,
    vekPATHERROR_NO_HOME = 3,             // "~" used while "HOME" is not set
    vekPATHERROR_BAD_INDEX = 4,           // insertion after a negative index
    vekPATHERROR_OTHER = 5,               // any other error of the status query
    vekPATH_OTHER_KIND = 6,               // exists, neither a regular file nor a folder
    vekPATH_FOLDER = 7,
    vekPATHERROR_BUSY = 8,                // interrupted or busy sixteen times in a row
    vekPATHERROR_NAME_TOO_LONG = 10,      // for Split: the list text is empty
    vekPATHERROR_ACCESS_DENIED = 11,
    vekPATHERROR_TOO_MANY_LINKS = 12
};

// Access modes of Access.
enum vekAccessMode
{
    vekACCESS_EXISTS = 0,
    vekACCESS_WRITE = 2,
    vekACCESS_READ = 4,
    vekACCESS_READ_WRITE = 6
};

// Permission bit of ChangeMode: with it a file is made writable, without it read-only.
inline constexpr int vekMODE_WRITE = 0200;

// Program and current folder.

// The executable's full path, looked up on first use. Mode 1 replaces the kept path, for
// good, by its folder with a closing separator and answers that; any other mode answers
// the kept path (the folder once mode 1 was used). Empty when the executable is not known.
vekString GetProgramPath(int mode = 0);
// Replaces the kept program path (separators normalised).
void SetProgramPath(const char* path);
// The process's current folder; flag bit 0 appends the separator. Empty when the current
// folder is not known (for example it was removed), with or without the flag.
vekString GetCurrentDirectory(int flags = 0);

// Wrappers of the file services; each answers 0 on success and -1 on failure.
int ChangeDirectory(const char* path);
// mode: a vekAccessMode. 0 when the entry exists and allows the access.
int Access(const char* path, int mode);
// With vekMODE_WRITE in mode the owner may write the entry; without it every write
// permission is removed. Read permission is not changed.
int ChangeMode(const char* path, int mode);
// Removes a file or link; a folder is refused.
int Unlink(const char* path);
// Removes an empty folder.
int RemoveDirectory(const char* path);
// 0 when the path already names a folder (exact name); otherwise creates that one folder:
// -1 when its parent is missing or it cannot be made.
int MakeDirectory(const char* path);

// Adds to the list (its Add) the names of the folder's entries that match the pattern ("*"
// and "?", case ignored; "*.*" and an empty or null pattern match every name): folders
// when `folders` is set, everything else when clear. Names beginning with "." are never
// listed. An empty folder is the current folder. True when at least one name was added.
// A folder that cannot be listed (missing, not a folder, not readable) adds nothing and is
// reported to the error manager; nothing from any other folder is ever listed instead.
bool ListDirectory(const char* folder, vekStringList& list, bool folders, const char* pattern);

// Paths.

// "/".
const char* GetPathSeparator();
// In place: "\" and "/" become the separator. The first two characters are never
// collapsed; from the third on, a separator that follows a separator is dropped. With
// `trailing` a separator is appended when the path does not end in one; an empty path
// stays empty.
void NormalisePath(vekString& path, bool trailing = false);
// True when the path holds a "\" and an entry of exactly that name exists: on this system "\"
// is an ordinary character of a file name, so that entry is the one meant and the path is used
// as given, not normalised. A path without "\" answers false at once.
bool IsNamedAsGiven(const char* path);
// Copies the text with its terminator into out, every "\" or "/" written as "\", cut to
// size - 1 characters. Nothing for a null or sizeless buffer; a null text gives "".
void CopyWithBackslashes(char* out, int size, const char* text);
// NormalisePath towards "/": the same rules, with "/" as the separator.
void ToForwardSlashes(vekString& path, bool trailing = false);
// True when the path starts with "/" or "\".
bool IsAbsolutePath(const char* path);
// path := base + path. An empty base is the current folder with a closing separator; a
// non-empty base is used as it stands. Does not test whether the path is absolute.
void MakeAbsolute(vekString& path, const vekString& base);
// In place: a relative path is taken from the current folder; an absolute one stays.
void MakeAbsoluteFromCurrent(vekString& path);
// The kind of object the path names, or why that cannot be told: a vekPathCode
// (0 file, 6 other kind, 7 folder, else an error). Trailing separators are ignored.
int GetPathType(const char* path);

// The layout of a multi-selection file dialog: the first n bytes of data are a folder and
// data[n] its terminator, then zero-terminated names follow up to an empty one. Adds folder + name
// to the list for each name, the folder normalised with a closing separator. Answers the
// number of names added; 0 for null data or a negative n.
int AddPathList(vekStringList& list, const char* data, int n);
