/*
 * Answers which connector types join automatically, from two lists filled side by side by Load.
 * The free functions at the end work on one shared catalogue, which IsAutomaticJoint loads on
 * first use; GetConnectorNames does not load, so before that it gives an empty list.
 */
#include "vekConnectorCatalog.h"

#include "vekDataPath.h"
#include "vekDlgCallbackInfo.h"
#include "vekListener.h"
#include "vekUtils.h"
#include "vekXMLCatalog.h"
#include "vekXMLCatalogElement.h"
#include "vekXMLCatalogElementCO.h"

#include <cstddef>

vekConnectorCatalog::vekConnectorCatalog() = default;

vekConnectorCatalog::~vekConnectorCatalog() = default;

vekConnectorCatalog& vekConnectorCatalog::Get()
{
    static vekConnectorCatalog catalogue;
    return catalogue;
}

bool vekConnectorCatalog::Load(const char* fileName, const char* schemaFileName)
{
    // Set before reading, so a failed load counts as tried and LoadOnce does not repeat it.
    m_loadTried = true;
    m_names.RemoveAll();
    m_canAutoJoin.clear();
    vekXMLCatalog catalogue(fileName, schemaFileName, true, true);
    if (!catalogue.IsLoaded() || !catalogue.IsValid() || catalogue.IsInvalid())
    {
        ReportFailure();
        return false;
    }
    vekXMLCatalogElementCO connectors;
    // The trailing ".." steps back from each Name to its Connector, so a connector without a Name
    // is not selected.
    catalogue.Query("/ConnectorCatalog/Connector/Name/..", connectors);
    for (int i = 0; i < connectors.GetCount(); ++i)
    {
        const vekXMLCatalogElement& connector = connectors.GetAt(i);
        m_names.Add(connector.GetChildText("Name"));
        // Added in the same pass as the name, so one index serves both lists.
        m_canAutoJoin.push_back(connector.HasChild("CanAutoJoin"));
    }
    return true;
}

void vekConnectorCatalog::LoadOnce()
{
    if (!m_loadTried)
        Load(vekDataPath("Data/Catalogs/ConnectorCatalog.mxc", vekDATAPATH_INSTALL).GetString(), "");
}

bool vekConnectorCatalog::IsAutomaticJoint(const vekString& type) const
{
    if (type.IsBlank())
        return false;
    const int index = m_names.Find(type.GetString());
    return index >= 0 && static_cast<size_t>(index) < m_canAutoJoin.size() && m_canAutoJoin[index];
}

void vekConnectorCatalog::GetConnectorNames(bool autoJoinOnly, vekStringArray& out) const
{
    out.RemoveAll();
    for (int i = 0; i < m_names.GetCount(); ++i)
    {
        if (!autoJoinOnly || m_canAutoJoin[static_cast<size_t>(i)])
            out.Add(m_names.GetString(i));
    }
}

void vekConnectorCatalog::ReportFailure() const
{
    if (m_handler == nullptr)
        return;
    vekDlgCallbackInfo info(LOAD_FAILED, nullptr);
    info.SetText(Translate("Load Connector Catalog Failed"));
    m_handler->OnNotify(info);
}

bool IsAutomaticJoint(const vekString& type)
{
    vekConnectorCatalog& catalogue = vekConnectorCatalog::Get();
    catalogue.LoadOnce();
    return catalogue.IsAutomaticJoint(type);
}

const vekStringArray& GetConnectorNames(bool autoJoinOnly)
{
    // One list is shared by all callers: a reference kept from an earlier call shows the latest
    // call's names.
    static vekStringArray names;
    vekConnectorCatalog::Get().GetConnectorNames(autoJoinOnly, names);
    return names;
}

void SetConnectorCatalogHandler(vekListener* handler)
{
    // Set the handler before the first IsAutomaticJoint call; that call makes the single automatic
    // load, and a failure without a handler goes unreported.
    vekConnectorCatalog::Get().SetHandler(handler);
}
