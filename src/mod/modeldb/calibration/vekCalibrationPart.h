#pragma once
// A calibration artefact on the machine bed (plane, plate, RVP or sphere): at once a
// persistent equipment object and a node under the calibration-part manager. It holds where
// the artefact stands and whether that was measured (when and with which tool), the probing
// distances, its height above the bed and the four diagonal directions of the XY plane in
// which the space around it is clear. It shows these as property nodes, writes itself into
// the tree XML, carries out its context-menu commands and loads its model assembly from
// the parts catalogue. Registered as "vekCalibrationPart"; the derived kinds report the
// same class record.

#include "vekCoordinate.h"
#include "vekEquipment.h"
#include "vekMask.h"
#include "vekPartPPLoader.h"
#include "vekTree.h"

#include <memory>

class vekAssembly;
class vekAssemblyMGR;
class vekCalPartMGR;
class vekConfig;
class vekDataLoader;
class vekDBMenuDef;
class vekParameterList;
class vekSessionLoader;
class vekStringArray;
class vekVector;
class vekXMLCatalogElement;

// Commands of a part's menus.
constexpr int vekCALPARTCMD_SET_DEFAULT = 30174;
constexpr int vekCALPARTCMD_DELETE = 30181;
constexpr int vekCALPARTCMD_CLONE = 30188;
constexpr int vekCALPARTCMD_EDIT = 30194;
constexpr int vekCALPARTCMD_LOCATE = 30195;
constexpr int vekCALPARTCMD_CLEAR_LOCATION = 30206;
// Events and message kinds a part sends.
constexpr int vekCALPARTEVENT_CHANGED = 10024;
constexpr int vekCALPARTEVENT_DELETED = 10007;
constexpr int vekCALPARTMSG_ERROR = 10015;
constexpr int vekCALPARTMSG_YESNO = 10016;
constexpr int vekCALPARTMSG_OKCANCEL = 10017;

class vekCalibrationPart : public vekEquipment, public vekTree
{
public:
    // The class registry's form: label "vekCalibrationPart", no manager, empty texts.
    vekCalibrationPart();
    // A named part of the manager (may be null); the extra mask is added to the node's
    // type. SetDefaults is not called: Type is empty and the distances 0.
    vekCalibrationPart(const vekString& name, vekCalPartMGR* manager, const vekMask& extraType);
    // Leaves every user context that holds it.
    ~vekCalibrationPart() override;

    const vekMemberTableEntry* GetMemberTable() const override;
    void* GetMemberBase() override { return this; }
    const vekClassInfo* GetClassInfo() const override;
    // Every kind saves its member table, then the equipment identity as a base part; loading
    // takes the equipment identity, then builds the property nodes.
    void Save(vekSessionSaver& saver) const override;
    void LoadBaseParts(const vekClassInfo* classInfo, vekSessionLoader& loader) override;
    static const vekClassInfo s_classInfo;
    static const vekMemberTableEntry s_memberTable[];
    static vekClassBase* CreateDefault();

    const vekString& GetName() const { return m_name; }
    const vekString& GetType() const { return m_type; }
    const vekString& GetPartName() const { return m_partName; }
    // A new catalogue part has a probe-path file of its own: the one found is forgotten.
    void SetPartName(const vekString& name)
    {
        if (!m_partName.CompareWithCase(name.GetString()))
            m_probePathLoader.Clear();
        m_partName = name;
    }
    double GetSearchDistance() const { return m_searchDistance; }
    double GetApproachDistance() const { return m_approachDistance; }
    // The member and the property node under "Distances".
    void SetSearchDistance(double distance);
    void SetApproachDistance(double distance);
    double GetHeightOffBed() const { return m_heightOffBed; }
    void SetHeightOffBed(double height) { m_heightOffBed = height; }
    const vekCoordinate& GetLocation() const { return m_location; }
    bool GetLocated() const { return m_located; }
    const vekString& GetLocatedWith() const { return m_locatedWith; }
    const vekString& GetLastLocated() const { return m_lastLocated; }
    vekCalPartMGR* GetManager() const { return m_manager; }
    vekAssembly* GetModel() const { return m_model.get(); }
    vekMask GetTypeMask() const { return GetMask(); }
    int GetRenderDB() const { return m_renderDB; }

    // In the order PlusXPlusY, PlusXMinusY, MinusXMinusY, MinusXPlusY.
    void GetClearDirections(bool& plusXPlusY, bool& plusXMinusY, bool& minusXMinusY, bool& minusXPlusY) const;
    void SetClearDirections(bool plusXPlusY, bool plusXMinusY, bool minusXMinusY, bool minusXPlusY);
    // The code (1 to 4) of the first clear direction in that order; 0 when none is clear.
    int GetClearDirection() const;

    // Location, tool and the current date and time (YYYYMMDDhhmm); located; refreshed.
    virtual void SetLocated(const vekCoordinate& location, const vekString& tool);
    // Moves the part; the located state and its texts stay.
    virtual void SetLocation(const vekCoordinate& location);
    // Back to not located at the origin.
    void ClearLocation();
    // Asks "Clear Located status?" (OK/Cancel) and clears on OK.
    void ConfirmClearLocation();
    // The located flag, or the node's extended state.
    virtual bool IsLocated() const;
    // The part has a manager that a user context holds.
    bool CanLocate() const;

    // Type "Unknown", not located at the origin, distances 10, height off bed 170.
    virtual void SetDefaults();
    // The calibration values of the other part (not Name, PartName or the model): the
    // base's, then those of the part's kind (CopyKindValues); then they are shown.
    void CopyFrom(const vekCalibrationPart& other);
    virtual double GetNominalSize() const { return 0; }
    virtual bool IsValid() const { return true; }
    virtual void UpdateGeometry() {}
    // Display, geometry, then the parent hears vekCALPARTEVENT_CHANGED.
    virtual void Refresh();

    // The dialog parameters (Name, Approach, Search, HeightOffBed, the four clear flags,
    // Type) and taking a dialog's answers (not the name or the type).
    virtual void FillDialogParameters(vekParameterList& list) const;
    virtual void ApplyDialogParameters(const vekParameterList& list);
    // Section "General" of a part configuration file; keys that are absent give their
    // defaults. A part of a kind keeps its type word: the file's "Type" must name that
    // kind. False, the part unchanged and the reason reported, when the file is missing,
    // is cut short (no section "General", or a line that is neither section, key nor
    // comment) or holds a value that is not of its key's kind (an empty value, a text for
    // a number, a word that is no boolean, a coordinate without three numbers) or a type
    // of another kind.
    virtual bool LoadFromConfigFile(const vekString& fileName);
    // Values present in the loader's current element (a property update); nothing here.
    virtual void UpdateFromLoader(vekSessionLoader& loader);

    // The property nodes under the part's node, and writing the values into them.
    virtual void BuildDisplayProperties();
    void CreateDisplayProperties() { BuildDisplayProperties(); }
    virtual void UpdateDisplay();
    // The property nodes back into the members; the parent hears vekCALPARTEVENT_CHANGED.
    virtual void ReadDisplayProperties();

    // The model assembly of the catalogue part PartName, through the assembly manager the
    // user contexts hold. False, nothing changed, when a model exists already, when there
    // is no assembly manager or when the catalogue has no such part.
    bool LoadModelsFromXML();
    // The names of the catalogue's calibration parts of the type, appended in document
    // order. False when no assembly manager with catalogues is held by a user context.
    static bool GetCatalogPartNames(vekStringArray& names, const vekString& type);

    // The probe-path file of the catalogue part PartName; looked up while the loader
    // knows no file (empty when the catalogue names none).
    vekPartPPLoader& GetProbePathLoader();
    // The property "type" with the part's type word.
    void AddTypeProperties(vekParameterList& list) const;
    // Enters the part again in its render database; nothing in a unit-test run. The flag
    // is not used.
    void RefreshRendering(bool flag);

    // Moves the node between render databases (0: none).
    virtual void SetRenderDB(int index);
    virtual void AddToRenderDB(int index);
    virtual void RemoveFromRenderDB(int index);

    void BuildMenu(vekDBMenuDef& menu) override;
    void BuildContextMenu(vekDBMenuDef& menu);
    bool HandlesCommand(int command) const;
    // Passes ids it does not know to the node. After "Delete" the part may be gone: the
    // command touches nothing of it afterwards.
    bool OnCommand(int command) override;

    // Inside "CalibrationPart_Equipment" when a user context holds the part; a part in no
    // user context is reported and not written. True when written.
    bool WritePart(vekDataSaver& saver) const;
    void WriteXML(vekDataSaver& saver) const override;
    void WriteProperties(vekDataSaver& saver) const override;
    const vekString& GetGUID() const override { return vekEquipment::GetGUID(); }
    void* GetEquipment() const override { return const_cast<vekCalibrationPart*>(this); }

    // The node's selection; the manager's listeners hear 30 and the part becomes the
    // default of its type.
    bool SetSelected(bool on);
    // Selectable, and selected when added under a node (which deselects its siblings).
    void SetParent(vekTree* node) override;

    // The edit dialog (107) with the part's values; accepted with valid fields, the part
    // takes them and the parent hears vekCALPARTEVENT_CHANGED; with invalid fields the user
    // is told "No name/value given.".
    void EditProperties();
    // The clone dialog (102); accepted, the manager makes a copy under the name answered
    // ("Return") while the default part stays selected. Answers the copy or null.
    vekCalibrationPart* ClonePart();
    // Asks "Delete part %s ?"; on Yes the part leaves its render database and the parent
    // hears vekCALPARTEVENT_DELETED, on which the manager deletes it. True when asked to go.
    bool ConfirmDelete();

protected:
    // Data masks of the display tree's nodes: a value, and a branch that holds values.
    static constexpr uint32_t DISPLAY_VALUE_MASK = 40;
    static constexpr uint32_t DISPLAY_BRANCH_MASK = 24;

    // The values a kind keeps beyond its base kind's, taken from a part of the same kind
    // (another kind gives none); each kind takes its base kind's first. Nothing here.
    virtual void CopyKindValues(const vekCalibrationPart& other);
    vekString m_type;
    vekString m_name;
    vekString m_partName;
    double m_searchDistance = 0;
    double m_approachDistance = 0;
    vekCoordinate m_location;
    vekString m_lastLocated;
    vekString m_locatedWith;
    bool m_located = false;
    vekCalPartMGR* m_manager = nullptr;
    int32_t m_renderDB = 0;
    double m_heightOffBed = 0;
    bool m_plusXPlusYClear = false;
    bool m_plusXMinusYClear = false;
    bool m_minusXMinusYClear = false;
    bool m_minusXPlusYClear = false;
    std::unique_ptr<vekAssembly> m_model;
    vekPartPPLoader m_probePathLoader;

    // What a part configuration file holds under a key.
    enum class ConfigValue
    {
        Number,
        Flag,
        Triple
    };
    struct ConfigKey
    {
        const char* key;
        ConfigValue kind;
    };
    // Every key of the table that the config's current section holds with a value that is
    // not of its kind is named in the faults.
    static void CheckConfigKeys(const vekConfig& config, const ConfigKey keys[], int count, vekString& faults);
    // The faults of the file's sections before anything is taken: section "General" here,
    // the kind's own sections in the derived classes. The current section may change.
    virtual void CheckConfigFile(vekConfig& config, vekString& faults) const;
    // The type word of the part's kind ("Sphere", "Plate", "Plane", "RVP") by its node
    // type, or null for a plain part.
    const char* GetKindWord() const;

    // A property update's value of that name into the member when it is there and reads;
    // an absent or unreadable value leaves the member as it was.
    static void TakeValue(vekDataLoader& reader, const char* name, double& member);
    static void TakeValue(vekDataLoader& reader, const char* name, bool& member);
    static void TakeValue(vekDataLoader& reader, const char* name, vekString& member);
    // The base's plain values of a property update: distances, located texts and flag,
    // height off bed, clear directions (not the location).
    void TakeBaseValues(vekDataLoader& reader);
    // Reads section "General" of an open part configuration file.
    void ReadGeneralSection(vekConfig& config);
    // The answer of the program's dialog callback to a message of that kind (0 without one).
    int Ask(int kind, const vekString& text);
    // The assembly manager the user contexts hold, or null.
    static vekAssemblyMGR* FindAssemblyManager();
    // Property nodes below the node, with the value data mask: a coordinate branch
    // (children X, Y, Z), a vector branch (children I, J, K) or a single value.
    static void AddCoordinateNode(vekTree& node, const char* path, const vekCoordinate& value);
    static void AddVectorNode(vekTree& node, const char* path, const vekVector& value);
    static void AddDoubleNode(vekTree& node, const char* path, double value);

    // The branch under the part's node where each kind shows its own values.
    static constexpr const char* TYPE_BRANCH = "Type specific parameters";
    // The branch TYPE_BRANCH, made (kept from saving) when missing.
    vekTree* AddTypeBranch();
    // TYPE_BRANCH, or null while the part shows none.
    vekTree* FindTypeBranch() { return FindByPath(TYPE_BRANCH); }
    // The flat kinds (plane, plate, RVP) show their sizes alike: "Dimensions" below the type
    // branch, kept from saving, with the calibration surface's length and width, then three
    // sizes under the labels given (a kind's own words, such as "Plate Height").
    struct SurfaceSizes
    {
        double surfaceLength = 0;
        double surfaceWidth = 0;
        double sizes[3] = {0, 0, 0};
    };
    static void AddDimensions(vekTree& typeBranch, const SurfaceSizes& values, const char* const sizeLabels[3]);
    // The Dimensions branch, or null while the part shows none.
    vekTree* FindDimensions() const;
    // The values shown in the Dimensions nodes; nothing while the part shows none.
    void ShowDimensions(const SurfaceSizes& values, const char* const sizeLabels[3]);
    // The values the Dimensions nodes hold; a missing one reads 0.
    static SurfaceSizes ReadDimensions(const vekTree& typeBranch, const char* const sizeLabels[3]);
    // A branch below the node with three value children (X, Y, Z or I, J, K).
    static void AddTriple(vekTree& node, const char* path, const char* const names[3], const double values[3]);
    // The node's tree data takes the data mask (nothing for a null node).
    static void MarkValue(vekTree* node, uint32_t mask);
    // The first catalogue Part of that name (quoted in the query), or false.
    static bool FindCatalogPart(const vekString& partName, vekXMLCatalogElement& part);
    // The catalogue's number of that child into the list under the entry; a child that
    // is absent or no number is reported and left out.
    static void TakeCatalogValue(const vekString& partName, const vekXMLCatalogElement& parent, const char* child,
                                 const char* entry, vekParameterList& list);
};
