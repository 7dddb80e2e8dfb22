#pragma once
// The machine's rotary table as a node of the model database: a vekRotaryTable whose
// property children show the diameter, the axis, the calibration state and the calibration
// settings. Every setter keeps its property node up to date; the table joins its render
// database once it is calibrated; defaults and rotary-table configuration files fill it.
//
// The approach distance of the sphere touches is DEFAULT_APPROACH_DISTANCE both for a
// table set to its defaults and for a configuration file without the key "Approach", so a
// table reads the same whichever way it was filled.

#include "vekCoordinateSystem.h"
#include "vekRotaryTable.h"
#include "vekTree.h"

class vekFileName;

class vekDBRotaryTable : public vekRotaryTable, public vekTree
{
public:
    static constexpr double DEFAULT_APPROACH_DISTANCE = 20.0;
    static constexpr double DEFAULT_SEARCH_DISTANCE = 10.0;

    // The table's own defaults (vekRotaryTable), a node labelled with the name and typed
    // RotaryTable and Equipment, exclusive selection among siblings, its property nodes,
    // and grey display attributes (texture "stripe.png" when the data folder has it).
    explicit vekDBRotaryTable(const vekString& name);
    vekDBRotaryTable(const vekDBRotaryTable&) = delete;
    vekDBRotaryTable& operator=(const vekDBRotaryTable&) = delete;
    ~vekDBRotaryTable() override;

    const vekString& GetName() const { return GetLabel(); }

    // The setters of the table, each followed by its property node.
    void SetAxis(const vekVPoint& axis) override;
    void SetCalibrated(bool calibrated) override;
    void SetDoubleHeightCalibration(bool on) override;
    void SetPointsOnSphere(int32_t points) override;
    void SetTimesToMeasureSphere(int32_t times) override;
    void SetSearchDistance(double distance) override;
    void SetSphereRadius(double radius) override;
    void SetApproachDistance(double distance) override;
    void SetForm(double form) override;
    void SetEnabled(bool enabled) override;
    const vekString& SetLastCalibrated(const vekString& when) override;
    void SetMaxRotation(double degrees) override;
    void SetReversed(bool reversed) override;

    // Remembers the render database; a calibrated table moves from the former one into it.
    virtual void SetRenderDB(int renderDB);
    int GetRenderDB() const { return m_renderDB; }
    // Nominal radius = diameter / 2; the property follows and the display object goes.
    virtual void SetTableDiameter(double diameter);
    // Selected and calibrated, or marked with vekDBSTATE_EXTENDED.
    virtual bool IsLocated() const;
    // Axis (0, 0, 0) along (0, 0, 1), not calibrated, enabled, single height, 5 points,
    // 4 measurements, sphere radius 12.5, rotation 360, the default distances, "Never",
    // form 0, diameter 100, not reversed; then the display is rewritten.
    virtual void SetDefaults();
    virtual void BuildDisplayProperties();

    // Every property value rewritten from the members.
    void UpdateDisplay();
    // Takes the edited property values back through the setters (missing ones give false,
    // 0 or empty), TableForm included.
    void ReadDisplayProperties();
    // Fills the table from a rotary-table INI file (sections "General" and "Calibration").
    // False, nothing changed, when the file does not exist.
    bool LoadFromConfigFile(const vekFileName& fileName);
    // The table frame: Z along the axis, origin at the axis point, turned about the axis by
    // the angle (degrees).
    void UpdateTableCsy(double degrees);
    const vekCoordinateSystem& GetTableCsy() const { return m_tableCsy; }

    vekRotaryTable* GetClassBase() { return this; }
    const vekString& GetGUID() const override { return vekEquipment::GetGUID(); }
    void* GetEquipment() const override;
    using vekTree::GetBoundingBox;

private:
    int m_renderDB = 0;
    vekCoordinateSystem m_tableCsy;

    void ShowAxis();
    void ShowLocation();
};
