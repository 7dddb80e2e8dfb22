#pragma once
// Choosing a master-data file (".mst") for the comparator gauge: in save mode the name a new
// master will be saved under, in load mode an existing master to load. The list shows the
// masters of the master folder (MasterData's DefaultPath, else the temporary folder) and, in
// load mode, the recently loaded masters of section MasterNames that still exist. The caller
// reads the chosen file after the modal run, also after Cancel.
//
// Save mode ends with a name unless the operator backs out with Escape: Cancel takes the
// default name in the master folder and says so; Escape chooses no file. OK on a master that exists asks first whether to overwrite it; No keeps the
// dialog open for another name. OK on a name the comparator's commands cannot carry (see
// vekComparator::CanCarry) says so and keeps the dialog open, in either mode.
//
// The caller's template gives the header bitmap, the title, the default master name (its
// text) and the mode (MODE_LOAD or MODE_SAVE).

#include "vekButton.h"
#include "vekDlgResizer.h"
#include "vekDlgTemplate.h"
#include "vekEdit.h"
#include "vekFileName.h"
#include "vekLabel.h"
#include "vekListCtrl.h"
#include "vekListener.h"

#include <cstdint>

class vekDlgMasterData : public vekDlgResizer, public vekListener
{
public:
    static constexpr int TEMPLATE_ID = 163;
    static constexpr int IDC_LIST = 1038;
    static constexpr int IDC_BROWSE = 2440;
    static constexpr int IDC_FILE = 1012;
    static constexpr int IDC_SELECTED_LABEL = 1097;
    static constexpr int IDC_LIST_LABEL = 1223;
    static constexpr int IDC_PICTURE = 9002;
    static constexpr int IDC_TITLE = 1000;
    static constexpr int IDC_REASON = 1098;
    static constexpr int MODE_LOAD = 2;
    static constexpr int MODE_SAVE = 3;
    static constexpr const char* SUFFIX = "mst";

    // Copies the template and reads the master folder.
    vekDlgMasterData(platform::Window* parent, const vekDlgTemplate& request);
    ~vekDlgMasterData() override;

    // Empty until a file is chosen.
    const vekFileName& GetChosenFile() const { return m_chosenFile; }
    const vekFileName& GetMasterFolder() const { return m_masterFolder; }
    bool IsSaveMode() const { return m_request.GetMode() == MODE_SAVE; }
    vekListCtrl& GetList() { return m_list; }
    vekEdit& GetFileField() { return m_fileField; }

    // A click or double click on a row of the list chooses its file.
    void OnNotify(vekCallbackInfo& info) override;
    using platform::Window::OnNotify;
    // The browse button: a file dialog for the mode; a chosen file becomes the choice (in
    // load mode also a row and a recent master).
    void OnBrowse();
    // A name typed into the file field names the master's file as the comparator reads it
    // (vekComparator::GetMasterFile; without a folder, in the master folder). A valid one (an
    // existing master to load, any name to save) becomes the choice and enables OK; for one
    // that leaves OK disabled the dialog says why (IDC_REASON).
    void OnFileTyped();
    // Where the "..." file dialog opens: the master folder itself (with a closing separator).
    vekString GetBrowseStart() const;
    // Adds the path as a recent master of section MasterNames unless one holds it already
    // (case ignored).
    static void AddToRecent(const vekString& path);

protected:
    void DoDataExchange() override;
    bool OnInitDialog() override;
    void OnCommand(int id, int code) override;
    void OnOK() override;
    void OnCancel() override;
    void OnEscape() override;

    // The file dialog of the browse button; true with the chosen path.
    virtual bool AskFile(vekString& path);
    // A message box of the type; answers the button that closed it.
    virtual int ShowMessage(const vekString& text, uint32_t type);

private:
    vekListCtrl m_list;
    vekButton m_browseButton;
    vekEdit m_fileField;
    vekLabel m_selectedLabel;
    vekLabel m_reasonLabel;
    vekFileName m_chosenFile;
    vekDlgTemplate m_request;
    vekFileName m_masterFolder;

    // Whether the comparator loads the file under the name a row shows (its suffix is "mst").
    static bool IsLoadable(const vekString& path);
    // Why a typed master cannot be loaded; empty when it can.
    vekString GetLoadRefusal(const vekFileName& named, const vekFileName& file) const;
    void ShowReason(const vekString& reason);
    void FillFromFolder();
    void FillFromRecent();
    // True when a row of the list holds the text (case ignored).
    bool HasRow(const vekString& text) const;
    void AddFileRow(const vekString& path);
    // The file becomes the choice: shown in the file field, OK enabled.
    void Choose(const vekString& path);
    static void RegisterTemplate();
};
