#pragma once
// The file layer's functions on files and folders: existence and access tests, permissions,
// deletion of files and folder trees, folder creation, copying and moving files and trees,
// sizes and times, and the temporary folder. Paths may use "\" or "/"; an existing entry is
// found by its exact name first, else by the one entry of its folder that matches ignoring
// case. Nothing is reported except by CheckAccess; failures answer false or 0.

#include "vekString.h"

#include <cstdint>

class vekFileName;

// True when the path names an existing entry of any kind.
bool FileExists(const char* path);
// True when the path names a regular file (symbolic links followed): not a folder, FIFO,
// socket or device, whose reading could block or never end. Asking never blocks.
bool IsRegularFile(const char* path);
// Tests the access mode (0 exists, 2 write, 4 read, 6 read and write) and answers a file
// status: 4 for modes 0 and 6, 14 for 2, 13 for 4. Denied: 6, reported as "Failed to
// access file" with the path.
int32_t CheckAccess(const char* path, int mode);
// Of an existing entry: mode 2 or 8 makes it writable, 4 read-only. True when changed;
// false for a missing entry or any other mode.
bool SetFileAccess(const char* path, int mode);
// Size in bytes; 0 when the path is not a file that can be examined.
int64_t GetFileSize(const char* path);
// Last modification in seconds since 1970; 0 when the path cannot be examined.
int64_t GetModificationTime(const char* path);
// The last modification of the path, or of the first entry its last component matches as a
// wildcard pattern, as local "YYYY-MM-DDThh:mm:ss" followed by the zone's offset from UTC at
// that time ("+hh:mm", "-hh:mm", "Z" for none or unknown). False, text unchanged, when
// nothing matches.
bool GetFileTimeText(const char* path, vekString& text);
// True when the path does not exist or was deleted (a read-only file too). Folders are
// not deleted (false).
bool RemoveFile(const char* path);
// False when the target exists already or the rename fails.
bool RenameFile(const char* from, const char* to);
// Creates one folder; true when it exists afterwards. Parent folders are not made.
bool MakeDir(const char* path);
// True when the path is a folder; otherwise, with depth above 0, first makes the parent
// with depth - 1, then the folder itself, whose result is answered.
bool MakeDirPath(const char* path, int depth);
// True when the path names a folder.
bool DirectoryExists(const char* path);
// Deletes the folder with everything below it: subfolders first, then (only when all of
// them went) the files, then (only when all files went) the folder. A link is removed,
// never followed. True for a blank path; false as soon as a step failed, the other entries
// of that step still tried. Names beginning with "." are not listed, so a folder holding
// them stays.
bool DeleteDirectoryTree(const char* path);
// Copies a file; false when both names are the same (ignoring case), the source is not a
// file, or the target exists and overwrite is not set.
bool CopyFileTo(const char* from, const char* to, bool overwrite);
// Copies a file into the folder under its own name and suffix; false when file and folder
// are the same text or the copy fails.
bool CopyFileToDir(const char* file, const char* folder, bool overwrite);
// True when both are existing files with the same bytes (two empty files are the same).
bool IsSameFile(const char* first, const char* second);
// Copies the folder tree into the target folder (created when missing); true when the names
// are equal. Otherwise true only when a file was copied and every folder and file was; a
// target inside the source is refused (false).
bool CopyDirectoryTree(const char* from, const char* to);
// True when the names are equal. A target that is not a folder and has the same parent
// folder is renamed to; otherwise the tree is copied and the source deleted only when the
// whole copy succeeded, answering the deletion's result. A tree without files is not moved.
bool MoveDirectory(const vekFileName& from, const vekFileName& to);

// The temporary folder with a closing separator: $TMPDIR, else /tmp, computed once (again
// when refresh is set) - or the subfolder chosen by UseTempSubdirectory.
vekString GetTempDirectory(bool refresh = false);
// The user's own folders with a closing separator, made private when missing; empty when
// there is none (no HOME): the configuration folder ($XDG_CONFIG_HOME/orvane, else
// ~/.config/orvane) for what the user sets up, the state folder ($XDG_STATE_HOME/orvane,
// else ~/.local/state/orvane) for what is kept between runs (logs, script state).
vekString GetUserConfigDirectory();
vekString GetUserStateDirectory();
// The folder of masters when the configuration names none: "Masters" in the program's
// per-user data folder (kept from run to run, private to the user), created when missing,
// with a closing separator; empty when it cannot be made.
vekString GetDefaultMasterDirectory();
// Makes a folder private to this user the temporary folder until the next refresh: the
// folder of that name in the temporary folder, made with mode 0700 or taken when it is a
// real folder of this user closed to others; else a new folder "<name>-XXXXXX" beside it.
// The name must be one plain folder name (no separator, not "." or ".."); false, and the
// plain temporary folder, when it is not or no private folder can be made.
bool UseTempSubdirectory(const char* name);
// The path of a new, empty file with a unique name in the temporary folder; the file is
// created so that no one else can take the name. Empty when none could be made.
vekString GetTempFileName();
// The folder a file or folder dialog starts in when nothing is configured, with a closing
// separator: the user's home folder, else the program's own folder. Never the temporary
// folder, which other users of the machine share.
vekString GetDialogStartFolder();
// Paths have no short forms here: the path is left as it is.
void ExpandLongPath(vekString& path);
