#pragma once
// The import trigger of the file-exchanging machine interfaces in automatic mode: a text file
// whose first line names the file to import and whose second line, beginning with "%", says
// that the writer has finished it. Checked at every poll; a complete trigger is imported and
// deleted. The messages about an incomplete or vanished trigger come once each, not at every
// poll. An import that a stop of the program ended leaves its trigger for the next start.

#include "vekFileName.h"

#include <functional>

class OrvaneInterface;

class OrvaneImportTrigger
{
public:
    // Receives line 1 of a complete trigger; answers whether the import succeeded.
    using Import = std::function<bool(const vekString& file)>;

    // An empty file name is never a trigger.
    void SetFile(const vekString& path) { m_file = vekFileName(path); }
    const vekFileName& GetFile() const { return m_file; }
    // At connection: the next incomplete trigger is warned about again.
    void Announce() { m_announce = true; }

    // A missing trigger logs "<path> has vanished" once after an incomplete one was warned
    // about. A present one logs "Import trigger file <path> exists" when announced; complete,
    // it is imported, then deleted (answer true), unless the import failed once the program was
    // stopping (answer false); incomplete, "Import trigger is not fully
    // formed, waiting..." is warned once until it is completed or gone.
    bool Check(OrvaneInterface& machine, const Import& import);

private:
    vekFileName m_file;
    bool m_announce = true;
};
