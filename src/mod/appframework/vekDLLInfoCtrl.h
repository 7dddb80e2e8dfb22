#pragma once
// The About box's list of the program files loaded into this process, one row per file with
// its version facts; it writes the same table into the About XML file or as an HTML fragment.
// The file list is taken when the control object is made; every fill or write reads each
// file's facts again.

#include "vekDLLModules.h"
#include "vekListCtrl.h"

class vekDataSaver;
class vekFile;

class vekDLLInfoCtrl : public vekListCtrl
{
public:
    static constexpr int COLUMN_COUNT = 7;

    vekDLLInfoCtrl() = default;

    // Seven columns (file, version, size, date, description, product, product version) and
    // one row per non-empty path.
    void Fill();
    // Narrows the file column (never below a fifth of the list) so that the columns up to
    // `count` show whole in the list's width.
    void FitLeadingColumns(int count);
    // A "DLLInformation" element holding one "DLL" element per file: its path and six fields
    // joined by ":".
    void WriteXml(vekDataSaver& saver) const;
    // The table as an HTML fragment written into the open file.
    void WriteHtml(vekFile& file) const;

    const vekDLLModules& GetModules() const { return m_modules; }

private:
    vekDLLModules m_modules;
};
