#pragma once
// Base of the program's file dialogs: the platform's open or save dialog with a translated
// title, whose result is kept as a file name, whose name buffer can be enlarged for a
// multiple selection, and which gives derived dialogs one hook to prepare themselves.

#include "vekFileName.h"
#include "vekString.h"

#include "plFileDialog.h"

#include <cstdint>
#include <string>
#include <vector>

class vekStringList;

class vekDlgFileBase
{
public:
    // Flag of a dialog that lets several files be chosen.
    static constexpr int FLAG_MULTIPLE_SELECTION = 0x200;
    static constexpr int IDOK = 1;
    static constexpr int IDCANCEL = 2;

    // An open dialog when open is 1, else a save dialog; filter pairs "description|*.ext|...".
    // The dialog is the toolkit's own in either style.
    vekDlgFileBase(int open, const vekString& title, const vekString& defaultExtension, const vekString& fileName,
                   const vekString& filter, int flags, int vistaStyle);
    virtual ~vekDlgFileBase();
    vekDlgFileBase(const vekDlgFileBase&) = delete;
    vekDlgFileBase& operator=(const vekDlgFileBase&) = delete;

    // Shows the dialog: IDOK makes the file the chosen full path, any other answer leaves it
    // empty.
    virtual int DoModal();
    // Derived dialogs set flags, buffer and start folder from these before showing (mode 2
    // marks a save dialog there). Nothing here.
    virtual void Prepare(int mode, const vekString* a, const vekString* b, const vekString* c, const vekString* d);

    const vekFileName& GetChosenFile() const { return m_file; }
    vekString GetChosenFolder() const { return m_file.GetPath(); }
    vekFileName& GetSecondFile() { return m_secondFile; }
    const vekString& GetTitle() const { return m_title; }
    int GetFlags() const { return m_flags; }
    void SetFlags(int flags) { m_flags = flags; }
    void SetStartFolder(const vekString& folder);
    platform::FileDialog& GetDialog() { return m_dialog; }

    // A text that is not empty, normalised as a path without a trailing separator.
    static vekString NormaliseFolderText(const vekString& text);
    // Makes the name buffer hold size characters when it holds fewer; it starts empty.
    void EnsureBuffer(unsigned size);
    unsigned GetBufferSize() const { return static_cast<unsigned>(m_buffer.size()); }
    // Puts a prepared answer into the name buffer as the dialog leaves it after choosing
    // several files: the folder, a zero, each name and a zero, then a further zero. The buffer
    // grows to the length when smaller; the name offset becomes the folder's length plus one
    // (an offset above 65535 is reported as a conversion error); several files may be chosen.
    void SetFileBuffer(const char* bytes, int length);
    // Where the first name starts in the name buffer after SetFileBuffer.
    uint16_t GetFileOffset() const { return m_fileOffset; }
    // The dialog is on the screen (DoModal is running).
    bool HasWindow() const;
    // The chosen files (the name buffer) as full paths, added to out: with several, the
    // folder is put in front of each name that does not begin with it already; with one, its
    // path alone. Answers the number added; nothing without a list.
    int GetSelectedFiles(vekStringList* out) const;
    // The rule of GetSelectedFiles for a folder and the names a dialog gave.
    static int CollectSelectedFiles(const std::string& folder, const std::vector<std::string>& names, vekStringList& out);

private:
    int m_flags;
    vekString m_title;
    vekString m_defaultExtension;
    vekFileName m_file;
    vekFileName m_secondFile;
    std::vector<char> m_buffer;
    uint16_t m_fileOffset = 0;
    platform::FileDialog m_dialog;

    // The chosen files into the name buffer: one path alone, several as the folder and the
    // names, each ended by a zero, with a further zero after them.
    void FillBuffer(const std::string& folder, const std::vector<std::string>& names);
};
