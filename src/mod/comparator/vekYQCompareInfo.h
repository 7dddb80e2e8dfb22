#pragma once
// A client's comparator request as the YQCompare command parsed it: the state to work in,
// the action, the master-data name, the calibration file, the map and, for a master run,
// a coordinate transformation (owned; null when none was given). The tag is the command's.

#include "vekBaseInfo.h"
#include "vekCMPStateInfo.h"
#include "vekString.h"

#include <memory>

class vekCoordinateSystem;

class vekYQCompareInfo : public vekBaseInfo, public vekCMPStateInfo
{
public:
    // Tag "BADTAG", Inactive, No Action, empty texts, no coordinate system.
    vekYQCompareInfo();
    // Copies everything; the coordinate system (null allowed) is copied too.
    vekYQCompareInfo(const vekComparatorState& state, const vekComparatorAction& action, const vekString& name,
                     const vekString& file, const vekString& map, const vekCoordinateSystem* csy);
    vekYQCompareInfo(const vekYQCompareInfo& other);
    vekYQCompareInfo& operator=(const vekYQCompareInfo& other);
    ~vekYQCompareInfo() override;

    const vekString& GetName() const { return m_name; }
    void SetName(const vekString& name) { m_name = name; }
    const vekString& GetFile() const { return m_file; }
    void SetFile(const vekString& file) { m_file = file; }
    const vekString& GetMap() const { return m_map; }
    void SetMap(const vekString& map) { m_map = map; }

    const vekCoordinateSystem* GetCsy() const { return m_csy.get(); }
    bool HasCsy() const { return m_csy != nullptr; }
    // Keeps a copy of the coordinate system in place of any earlier one (null removes it).
    void SetCsy(const vekCoordinateSystem* csy);

    // The full path of the master file (Name) or the calibration file (File) inside the
    // folder. The name may use "\" or "/"; a relative name is taken below the folder. False,
    // path empty, when the name is empty or would lie outside the folder (".." above it, an
    // absolute path elsewhere, a drive letter, a link in the folder that leads out).
    bool GetMasterPath(const vekString& folder, vekString& path) const { return ResolveInFolder(folder, m_name, path); }
    bool GetCalibratePath(const vekString& folder, vekString& path) const { return ResolveInFolder(folder, m_file, path); }
    static bool ResolveInFolder(const vekString& folder, const vekString& name, vekString& path);

    // Equal state and action values, and Name, File and Map equal ignoring case; the tag
    // and the coordinate system are not compared.
    bool IsEqual(const vekYQCompareInfo& other) const;
    bool IsNotEqual(const vekYQCompareInfo& other) const { return !IsEqual(other); }

private:
    vekString m_name;
    vekString m_file;
    vekString m_map;
    std::unique_ptr<vekCoordinateSystem> m_csy;
};
