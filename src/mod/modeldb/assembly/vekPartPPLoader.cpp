/*
 * Turns a part name or a catalogue element into the path of a probe-path file. LoadForPart finds
 * the element, ReadFromElement takes the name out of it, and SetProbePathFile checks the name and
 * puts the folder in front. Each of the three clears the stored name first, so a failure leaves it
 * empty.
 */
#include "vekPartPPLoader.h"

#include "vekAssemblyMGR.h"
#include "vekDataPath.h"
#include "vekPathUtils.h"
#include "vekUserContextCO.h"
#include "vekXMLCatalogCO.h"
#include "vekXMLCatalogElement.h"
#include "vekXMLElement.h"

namespace
{
const char* const PROBE_PATH_FOLDER = "Data/ProbePaths/";

// A relative name that stays below its folder: no leading separator, no ".." level.
bool StaysInside(vekString name)
{
    // Comes first because the loop below splits at "/" only; a ".." between backslashes would
    // otherwise pass as part of a longer level.
    ToForwardSlashes(name);
    if (name.IsEmpty() || IsAbsolutePath(name))
        return false;
    vekString rest(name);
    // Compares whole levels: "a/../b" yields "a", then ".." and is refused, while "a..b/c" passes.
    while (!rest.IsEmpty())
    {
        const int cut = rest.Find("/");
        const vekString level = cut < 0 ? rest : vekString(rest.GetString(), cut);
        if (level.CompareWithCase(".."))
            return false;
        rest = cut < 0 ? vekString() : vekString(rest.GetString() + cut + 1);
    }
    return true;
}
} // namespace

vekPartPPLoader::vekPartPPLoader() : m_nodeName("ProbePath")
{
}

bool vekPartPPLoader::LoadForPart(const char* partName)
{
    Clear();
    const vekAssemblyMGR* manager =
        dynamic_cast<vekAssemblyMGR*>(vekUserContextCO::GetGlobal().FindNth(&vekAssemblyMGR::s_classInfo, 0));
    if (manager == nullptr || manager->GetPartsCatalog() == nullptr)
        return false;
    vekXMLCatalogElement entry;
    vekXMLElement element;
    if (!manager->GetPartsCatalog()->FindById(partName, entry) || !entry.FindNode(element))
        return false;
    return ReadFromElement(element);
}

bool vekPartPPLoader::ReadFromElement(vekXMLElement& element)
{
    Clear();
    vekXMLElement child;
    if (element.FindChild(m_nodeName, child) != 0)
        return false;
    return SetProbePathFile(vekFileName(child.GetText()));
}

bool vekPartPPLoader::SetProbePathFile(const vekFileName& name)
{
    Clear();
    if (!StaysInside(name))
        return false;
    vekString path = vekDataPath(PROBE_PATH_FOLDER, vekDATAPATH_INSTALL);
    NormalisePath(path, true);
    path += name;
    vekFileName::operator=(vekFileName(path));
    return true;
}

void vekPartPPLoader::Clear()
{
    vekFileName::operator=(vekFileName());
}
