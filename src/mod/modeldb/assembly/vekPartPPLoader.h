#pragma once
// Finds the probe-path file that belongs to a catalogue part: the part's catalogue entry
// names it in a child element (by default "ProbePath"), and the file lies below the data
// folder "Data/ProbePaths/". The loader is that file name, empty while no file is known.
// Calibration parts and probe-change racks each hold one.

#include "vekFileName.h"

class vekXMLElement;

class vekPartPPLoader : public vekFileName
{
public:
    // Empty file name, node name "ProbePath".
    vekPartPPLoader();

    // Looks the part up in the parts catalogues of the assembly manager that the user
    // contexts hold (the most recent one) and reads its entry. False, file name empty, when
    // there is no such manager, no catalogue has the part or its entry names no file.
    bool LoadForPart(const char* partName);
    // Takes the file name from the first child of the element named by the node name (case
    // ignored). False, file name empty, when there is no such child or it names a file
    // outside the probe-path folder.
    bool ReadFromElement(vekXMLElement& element);
    // The file name becomes "Data/ProbePaths/" below the program's data folder followed by
    // the name. A name that is absolute or climbs out with ".." leaves the file name empty
    // and answers false.
    bool SetProbePathFile(const vekFileName& name);
    const vekFileName& GetProbePathFile() const { return *this; }
    // The file name becomes empty.
    void Clear();

    const vekString& GetNodeName() const { return m_nodeName; }
    void SetNodeName(const vekString& name) { m_nodeName = name; }

private:
    vekString m_nodeName;
};
