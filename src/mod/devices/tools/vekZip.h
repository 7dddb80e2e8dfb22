#pragma once
// ZIP archives: collects file names (a list, one path, or every file of a folder walk) and
// writes or extends an archive with them, and unpacks every item of an archive into a folder.
// Names are stored relative to the root folder, with "/" and in UTF-8. An archive that exists
// is extended: items of the same name are replaced, the others kept; the new archive is
// written beside the old one and put in its place only when complete, so a failure midway
// leaves the old archive as it was.
// Unpacking never writes outside the destination: an item named with ".." or an absolute path
// is reported and skipped. A damaged or cut archive is reported, naming what was unpacked.
// The working folder of the process is never changed.

#include "vekFileFinderHandler.h"
#include "vekFileName.h"
#include "vekStringArray.h"

class vekFileFinder;

class vekZip : public vekFileFinderHandler
{
public:
    // What an archive call comes to, one outcome for each Result below.
    enum class Outcome
    {
        OK,
        NOTHING_TO_DO,
        NO_DESTINATION,
        CANNOT_OPEN,
        ITEM_FAILED,
        WRITE_FAILED
    };
    // The integers the archive calls answer.
    enum Result
    {
        ZIP_OK = 0,
        ZIP_NOTHING_TO_DO = 1,        // an empty list
        ZIP_NO_DESTINATION = 2,       // Unzip: the destination is no folder
        ZIP_CANNOT_OPEN = 3,          // Unzip: no archive could be read under the name
        ZIP_ITEM_FAILED = 4,          // Unzip: an item could not be unpacked, or was skipped
        ZIP_WRITE_FAILED = 5,         // writing failed, or a folder walk found no file
    };
    // The integer an outcome is answered as.
    static int ToCode(Outcome outcome)
    {
        switch (outcome)
        {
        case Outcome::OK: return ZIP_OK;
        case Outcome::NOTHING_TO_DO: return ZIP_NOTHING_TO_DO;
        case Outcome::NO_DESTINATION: return ZIP_NO_DESTINATION;
        case Outcome::CANNOT_OPEN: return ZIP_CANNOT_OPEN;
        case Outcome::ITEM_FAILED: return ZIP_ITEM_FAILED;
        case Outcome::WRITE_FAILED: break;
        }
        return ZIP_WRITE_FAILED;
    }

    // An archive with no root folder: stored names are the names as given.
    explicit vekZip(const vekFileName& archive);
    vekZip(const vekFileName& archive, const vekFileName& root);
    vekZip(const vekZip&) = delete;
    vekZip& operator=(const vekZip&) = delete;
    ~vekZip() override;

    const vekStringArray& GetFileList() const { return m_fileList; }
    // The level as its first decimal character: 0 to 9 give '0' to '9' (10 gives '1', -1
    // gives '-'); a character that is no digit is taken as the default level 6.
    void SetCompression(int level);
    char GetCompression() const { return m_compression; }

    // Archives the names (relative names are taken from the root folder; a name that begins
    // with the root folder is stored without it; a folder with everything below it).
    // 1 for an empty list, 5 when writing failed, 0 on success.
    int ZipFiles(const vekStringArray& names);
    // The folder becomes the root; the finder (made over this object) walks it and every file
    // found joins the file list, which is not emptied first. 5 when the walk finds nothing,
    // else the result of ZipFiles.
    int ZipFolder(const vekFileName& folder, vekFileFinder& finder);
    // Archives the path relative to the folder under that relative name (a folder with
    // everything below it); the file list then holds just the path.
    int ZipPath(const vekFileName& folder, const vekFileName& path);
    // Unpacks every item below the destination (a relative archive name is taken from it).
    // The count is 0 first, then the number of items of the archive. 0 when every item was
    // unpacked; 2, 3 or 4 (see Result). Items after a skipped one are still unpacked; a
    // damaged item stops the unpacking.
    int Unzip(const vekFileName& destination, int& count);

    // The walk's files join the file list.
    bool HandleFile(const vekString& path) override;

    // Of the last Unzip: the items written (as stored) and the items skipped as unsafe.
    const vekStringArray& GetUnpacked() const { return m_unpacked; }
    const vekStringArray& GetSkipped() const { return m_skipped; }
    // Why the last call failed; empty after a success.
    const vekString& GetError() const { return m_error; }

private:
    vekFileName m_archive;
    vekFileName m_root;
    char m_compression = '6';
    vekStringArray m_fileList;
    vekStringArray m_unpacked;
    vekStringArray m_skipped;
    vekString m_error;

    // The outcome, with the message kept and reported.
    Outcome Fail(Outcome result, const vekString& message);
    // ZipFiles and Unzip as outcomes.
    Outcome Archive(const vekStringArray& names);
    Outcome Unpack(const vekFileName& destination, int& count);
};
