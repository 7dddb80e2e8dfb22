/*
 * Holds one parsed comparator request and turns the names in it into paths confined to a folder.
 * Both the full constructor and copying go through SetCsy, so each object has its own coordinate
 * system. The path getters of the class share ResolveInFolder, which checks the path as text first
 * and then as the file system resolves it.
 */
#include "vekYQCompareInfo.h"

#include "vekCoordinateSystem.h"
#include "vekFileName.h"

#include "plFileSystem.h"

vekYQCompareInfo::vekYQCompareInfo() = default;

vekYQCompareInfo::vekYQCompareInfo(const vekComparatorState& state, const vekComparatorAction& action,
                                   const vekString& name, const vekString& file, const vekString& map,
                                   const vekCoordinateSystem* csy)
    : vekCMPStateInfo(state, action), m_name(name), m_file(file), m_map(map)
{
    SetCsy(csy);
}

vekYQCompareInfo::vekYQCompareInfo(const vekYQCompareInfo& other)
    : vekBaseInfo(other), vekCMPStateInfo(other), m_name(other.m_name), m_file(other.m_file), m_map(other.m_map)
{
    SetCsy(other.GetCsy());
}

vekYQCompareInfo& vekYQCompareInfo::operator=(const vekYQCompareInfo& other)
{
    if (this == &other)
        return *this;
    vekBaseInfo::operator=(other);
    vekCMPStateInfo::operator=(other);
    m_name = other.m_name;
    m_file = other.m_file;
    m_map = other.m_map;
    // The owning pointer cannot be copied member by member, so this makes a fresh copy, or clears
    // it for null.
    SetCsy(other.GetCsy());
    return *this;
}

// Defined here because the header only forward-declares vekCoordinateSystem, and destroying the
// owning pointer needs the complete type.
vekYQCompareInfo::~vekYQCompareInfo() = default;

void vekYQCompareInfo::SetCsy(const vekCoordinateSystem* csy)
{
    // The copy is made before the old object is released, so passing this object's own GetCsy()
    // works.
    m_csy = csy != nullptr ? std::make_unique<vekCoordinateSystem>(*csy) : nullptr;
}

bool vekYQCompareInfo::IsEqual(const vekYQCompareInfo& other) const
{
    return GetState() == other.GetState() && GetAction() == other.GetAction() && m_file == other.m_file &&
           m_map == other.m_map && m_name == other.m_name;
}

bool vekYQCompareInfo::ResolveInFolder(const vekString& folder, const vekString& name, vekString& path)
{
    path.Clear();
    if (name.IsBlank() || folder.IsBlank() || name.GetAt(1) == ':')
        return false;
    const vekFileName root(folder);
    vekString joined(name);
    joined.ReplaceChar('\\', '/');
    if (joined.GetAt(0) != '/')
        joined = root.GetFullName() + "/" + joined;
    vekFileName target(joined);
    // Taken now because MakeRelative rewrites target. With folder "/m" and name "sub\a.x", full is
    // "/m/sub/a.x" and target becomes "sub/a.x".
    const vekString full = target.GetFullName();
    if (!target.MakeRelative(root))
        return false;
    const vekString& relative = target;
    // "." would be the folder itself, which is no file in it.
    if (relative == "." || relative == ".." || relative.Find("../") == 0)
        return false;
    // A link in the folder may lead out of it: the resolved path is what must lie inside.
    if (!platform::FileSystem::IsInsideFolder(root.GetFullName().GetString(), full.GetString()))
        return false;
    path = full;
    return true;
}
