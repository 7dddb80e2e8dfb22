#pragma once
// The connector catalogue: which connector types may join automatically. A catalogue file
// (root ConnectorCatalog, repeated Connector elements with a Name and an optional
// CanAutoJoin, whose presence alone allows joining) is read once, validated against its
// schema; a file that is missing, unreadable, without schema or invalid leaves the list
// empty, so no type joins automatically, and is reported to the handler when one is set.
// The process-wide catalogue is the installation's "Data/Catalogs/ConnectorCatalog.mxc",
// loaded by the first IsAutomaticJoint call and never again.

#include "vekStringArray.h"

#include <vector>

class vekListener;

class vekConnectorCatalog
{
public:
    // The id of the failure message the handler receives.
    static constexpr int LOAD_FAILED = 121;

    vekConnectorCatalog();
    ~vekConnectorCatalog();

    // Empties the list and reads the file (a blank schema name means the file's name with
    // the suffix "xsd"). False, reported to the handler, when it could not be read or
    // validated.
    bool Load(const char* fileName, const char* schemaFileName);
    // Loads the installation's catalogue when no load was tried yet.
    void LoadOnce();
    bool IsLoadTried() const { return m_loadTried; }
    // False for a blank or unlisted type; otherwise the flag of its first entry.
    bool IsAutomaticJoint(const vekString& type) const;
    // The types read, all of them or only those that join automatically.
    void GetConnectorNames(bool autoJoinOnly, vekStringArray& out) const;
    // Receives the failure message; not owned; null for none.
    void SetHandler(vekListener* handler) { m_handler = handler; }

    // The process-wide catalogue.
    static vekConnectorCatalog& Get();

private:
    vekStringArray m_names;
    std::vector<bool> m_canAutoJoin;
    bool m_loadTried = false;
    vekListener* m_handler = nullptr;

    void ReportFailure() const;
};

// The process-wide catalogue's answer, loading it first when it never was.
bool IsAutomaticJoint(const vekString& type);
// The process-wide types loaded so far (this call loads nothing), refilled by each call.
const vekStringArray& GetConnectorNames(bool autoJoinOnly);
// The receiver of the process-wide catalogue's failure message.
void SetConnectorCatalogHandler(vekListener* handler);
