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

#include <memory>

class vekAssembly;
class vekComponentPartCO;
class vekDataLoader;
class vekDataSaver;
class vekFileName;
class vekMenuDef;
class vekXMLCatalogCO;

// Commands and events of the assembly manager.
constexpr int vekASSEMBLYCMD_ADD_COMPONENT = 30190;
constexpr int vekASSEMBLYEVENT_OPEN_BUILDER = 111;
constexpr int vekASSEMBLYEVENT_INFORMATION = 10019;
constexpr int vekASSEMBLYEVENT_ADDED = 10006;
constexpr int vekASSEMBLYEVENT_MESSAGE = 10015;
constexpr int vekASSEMBLYEVENT_REMOVED = 10026;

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

    // One assembly per component file ("*.cfg") of the folder, in name order, each named
    // after its file without ".cfg"; names the manager already has are skipped. A folder
    // without component files, when the last catalogue's file is missing, reports "Catalog
    // file %s not found". With a PartsBox file, loaded is set (never cleared) when some
    // assembly uses a part of a catalogue after the first.
    void LoadFolder(const vekFileName& folder, bool* loaded = nullptr);
    // The assembly of the component file in the folder, built and added as the last child
    // (the grandparent hears vekASSEMBLYEVENT_ADDED); null when the file does not exist or the name is taken.
    vekAssembly* LoadComponentFile(const vekString& fileName, const vekFileName& folder);
    // A new empty assembly of that name, built and added (the grandparent hears vekASSEMBLYEVENT_ADDED); the
    // listeners hear vekASSEMBLYEVENT_ADDED with it, or with null when none was made. An empty or taken name
    // gives null, reported with code vekASSEMBLYEVENT_MESSAGE unless quiet.
    vekAssembly* CreateComponent(const vekString& name, bool quiet);
    // A new assembly (not added below the manager: the caller owns it) given the catalogue
    // part as its first part (vekAssembly::AddPart, so a part it refuses leaves it empty and
    // warns); null when no catalogue knows the part (the type plays no part in the search).
    std::unique_ptr<vekAssembly> CreateAssemblyFromPart(const vekString& name, const vekString& part,
                                                        const vekString& partType, bool menuAllowed,
                                                        bool ignoreJointRules);
    // Code vekASSEMBLYEVENT_GOING (a child assembly asks to be deleted): the child leaves the tree and the
    // user contexts, the listeners hear vekASSEMBLYEVENT_REBUILT and vekASSEMBLYEVENT_REMOVED, the
    // grandparent vekASSEMBLYEVENT_GOING, the child is
    // deleted and the listeners hear vekASSEMBLYEVENT_GOING with the manager. Other codes: nothing. 0.
    int OnChildEvent(int code, vekTree* child, void* data) override;

    // The session form: element "vekAssemblyMGR" with "GUID" and one "vekAssembly"
    // element (attribute "name") per child assembly.
    void Save(vekSessionSaver& saver) const override;
    // Reads that form: the GUID, then each assembly, added and built. A missing "GUID" is
    // reported (the manager keeps its own) and the assemblies are still read.
    void Load(vekSessionLoader& loader) override;

    // Writes every assembly (vekAssemblyIT order) as a "Component" element inside
    // "Components" below the root "vekXMLTree", making the file's folder and lifting its
    // read-only mark first; LoadXMLFrom reads it back. False, reported, when the file
    // cannot be written.
    bool SaveXML(const char* fileName);
    // Element "Components" with the node XML of every assembly vekAssemblyIT finds below the
    // node, looked up in this manager.
    void SaveComponentsOf(vekTree* node, vekDataSaver& writer);
    // The same for the manager itself, followed by the parts list (WriteAssemblyList).
    void SaveXMLTo(vekDataSaver& writer);
    // Reads what SaveXMLTo wrote, the reader standing on the parent of "Components": each
    // "Component" element or assembly node element (vekAssembly::GetNodeElementName) in
    // turn (LoadComponent); the reader stands there again afterwards. Nothing without that
    // element.
    void LoadXMLFrom(vekDataLoader& reader);
    // One assembly from the reader's "Component" element: named by its "Name" element (or,
    // without one, by its attribute "name", as SaveXML writes it), built from
    // its stored geometry (vekAssembly::BuildTreeFromXML) and added as the last child;
    // nobody is told. Answers it; null when the manager has a child of that name already,
    // or when the element has no name (reported, nothing added).
    vekAssembly* LoadComponent(vekDataLoader& reader);
    // Element "AssemblyList": one "Part" per distinct part name with its Name, Type (define
    // name), Quantity (every occurrence in every assembly) and PartNumber.
    void WriteAssemblyList(vekDataSaver& writer);
    // The PartsBox file: root "PartsBox", one element per part type holding a copy of the
    // last catalogue's element of each part of that type (the parts of the assemblies and
    // the head names, type "Head"), each part once. A type that is no XML name is left
    // out. False when there is nothing to write (no part, no catalogue or no PartsBox file)
    // or the file cannot be written (reported).
    bool WritePartsBox();

    // The probe-part and stylus nodes below the manager, depth first: each distinct label
    // (case ignored) is appended to names with its define name to types and its catalogue
    // part number ("Unspecified" when none) to numbers; the lists are appended to and kept
    // in step (empty items allowed). All, when given, becomes every label met, repeats
    // included. True when any such node was found.
    bool CollectParts(vekStringArray& names, vekStringArray& types, vekStringArray& numbers,
                      vekStringArray* all = nullptr);
    // One component record (number 0, the define name as type, the part, its part number,
    // azimuth 0) per distinct part name.
    void BuildComponentList(vekComponentPartCO& components);
    // The names of the complete assemblies, in child order, whose upper connector is the
    // connector (case ignored; any when it is blank), appended. True when names is not
    // empty afterwards.
    bool ListCompleteProbes(const vekString& connector, vekStringArray& names);
    // With a PartsBox file: whether some assembly uses a part of a catalogue after the first.
    bool UsesExtraCatalogues();

    // One assembly from the loader's current element (attribute "name"): loaded, added and
    // built; a complete one is announced (vekASSEMBLYEVENT_ADDED to the grandparent and the listeners) and
    // answered. A blank name gives null; an assembly that is not complete after building
    // is reported, removed again and answered null.
    vekAssembly* CreateItemFromLoader(vekSessionLoader& loader);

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
    int AcceptDrop(vekTree* other, vekTree**) override { return AddCopy(other); }

    const vekClassInfo* GetClassInfo() const override;
    static const vekClassInfo s_classInfo;
    static vekClassBase* CreateDefault();

private:
    vekCoordinate m_dockingOffset;
    vekString m_headConnector;
    vekStringArray m_headNames;
    vekString m_partsBoxFile;
    vekXMLCatalogCO* m_partsCatalogs = nullptr;

    // Makes the file's folder (one level) and lifts a read-only mark from the file.
    static void PrepareFile(const char* fileName);
    // Builds the new assembly, adds it as the last child and tells the grandparent.
    void Adopt(std::unique_ptr<vekAssembly> assembly);
    // A callback record from the manager with the code and data.
    int TellListeners(int code, void* data, const vekString& text = vekString());
};
