#pragma once
// Base of the program's file dialogs: the platform's open or save dialog with a translated
// title, whose result is kept as a file name, whose name buffer can be enlarged for a
// multiple selection, and which gives derived dialogs one hook to prepare themselves.

#include "vekFileName.h"
#include "vekString.h"

#include "plFileDialog.h"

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
    // The chosen files as full paths, added to out: with several, the folder is put in front
    // of each name that does not begin with it already; with one, its path alone. Answers
    // out's count; nothing without a list.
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
    platform::FileDialog m_dialog;
};
