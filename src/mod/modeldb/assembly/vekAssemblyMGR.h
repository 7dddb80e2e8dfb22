#pragma once
// The manager node "Components" of the model tree, whose children are the assemblies. It
// holds the parts catalogues every assembly builds from (not owned), and what the owner
// tells it about the probe head: the head's connector type, the docking offset that
// head-attached assembly lists start from, the head part names and the PartsBox file.
// Registered as "vekAssemblyMGR"; the program's user contexts hold the one that probe-path
// loaders consult.

#include "vekCoordinate.h"
#include "vekMGR.h"
#include "vekStringArray.h"

class vekMenuDef;
class vekXMLCatalogCO;

// Commands and events of the assembly manager.
constexpr int vekASSEMBLYCMD_ADD_COMPONENT = 30190;
constexpr int vekASSEMBLYEVENT_OPEN_BUILDER = 111;
constexpr int vekASSEMBLYEVENT_INFORMATION = 10019;

class vekAssemblyMGR : public vekMGR
{
public:
    // Not selectable; accepts dropped nodes and can be dragged.
    vekAssemblyMGR();
    ~vekAssemblyMGR() override;

    // The parts catalogues; not owned, null when none were given.
    vekXMLCatalogCO* GetPartsCatalog() const { return m_partsCatalogs; }
    void SetPartsCatalog(vekXMLCatalogCO* catalogs) { m_partsCatalogs = catalogs; }
    void SetCatalogs(vekXMLCatalogCO* catalogs) { SetPartsCatalog(catalogs); }

    const vekCoordinate& GetDockingOffset() const { return m_dockingOffset; }
    void SetDockingOffset(const vekCoordinate& offset) { m_dockingOffset = offset; }
    const vekString& GetHeadConnector() const { return m_headConnector; }
    void SetHeadConnector(const vekString& connector) { m_headConnector = connector; }
    // Copies the names.
    void SetHeadNames(const vekStringArray& names);
    const vekStringArray& GetHeadNames() const { return m_headNames; }
    const vekString& GetPartsBoxFile() const { return m_partsBoxFile; }
    void SetPartsBoxFile(const vekString& file) { m_partsBoxFile = file; }

    // The child labelled with the name (case ignored), or null.
    vekTree* FindComponent(const char* name) const;
    // The parent of the manager's parent, or null.
    vekTree* GetGrandParent() const;
    // Opens the file as a catalogue and evaluates the XPath: the texts of every matching
    // element appended in document order. False when nothing matched or the file could
    // not be read. The manager's own state is not used.
    static bool ResolveXPath(const char* fileName, const char* xpath, vekString& out);

    // The one item "Add Component...", enabled while the user contexts hold the manager.
    void BuildContextMenu(vekMenuDef& menu);
    bool HandlesCommand(int command) const;
    // "Add Component..." opens the builder; true for every command.
    bool OnCommand(int command) override;
    // Asks the application to show the builder (event 111 with "SwitchTab" = "True"); when
    // it does not answer 1, tells the user to finish the builder's current action first.
    void SwitchToBuilder();
    // A node dropped on the manager is not taken: 0.
    int AddCopy(vekTree* dropped);

    const vekClassInfo* GetClassInfo() const override;
    static const vekClassInfo s_classInfo;
    static vekClassBase* CreateDefault();

private:
    vekCoordinate m_dockingOffset;
    vekString m_headConnector;
    vekStringArray m_headNames;
    vekString m_partsBoxFile;
    vekXMLCatalogCO* m_partsCatalogs = nullptr;
};
