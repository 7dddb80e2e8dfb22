/*
 * Shows the loaded modules as a table and exports the same facts as XML or HTML. Fill, WriteXml
 * and WriteHtml each walk m_modules, skip empty paths and build a fresh vekDLLInfo per file, so an
 * export does not need a filled list. Fields gives all three the same field order after the path.
 */
#include "vekDLLInfoCtrl.h"

#include "vekDLLInfo.h"
#include "vekDataSaver.h"
#include "vekFile.h"
#include "vekListHeading.h"
#include "vekListHeadingCO.h"
#include "vekStringArray.h"
#include "vekXMLDoc.h"

#include "plDesktop.h"

#include <algorithm>

namespace {

struct Column
{
    const char* heading;
    int width;
};

// Column 0 is the path and column n shows Fields(n - 1), so both orders must change together. The
// first "Version" is the file's, the last the product's.
const Column COLUMNS[vekDLLInfoCtrl::COLUMN_COUNT] = {
    {"DLLs Used", 320}, {"Version", 100}, {"Size (bytes)", 80}, {"Date Stamp", 160},
    {"Description", 260}, {"Product Name", 250}, {"Version", 90},
};

// The six fields after the path, in table order.
const vekString* Fields(const vekDLLInfo& info, int index)
{
    switch (index) {
    case 0:
        return &info.GetFileVersion();
    case 1:
        return &info.GetSize();
    case 2:
        return &info.GetDateStamp();
    case 3:
        return &info.GetDescription();
    case 4:
        return &info.GetProductName();
    default:
        return &info.GetProductVersion();
    }
}

} // namespace

void vekDLLInfoCtrl::Fill()
{
    vekListHeadingCO headings;
    for (const Column& column : COLUMNS)
        headings.Add(vekListHeading(vekString(column.heading), nullptr, column.width));
    SetHeadings(headings);
    // Old rows go first, so a second Fill does not list the files twice.
    DeleteAllRows();
    for (int i = 0; i < m_modules.GetCount(); ++i) {
        const vekString path = m_modules.GetAt(i);
        if (path.IsEmpty())
            continue;
        const vekDLLInfo info(path);
        vekStringArray row;
        row.Add(path);
        for (int field = 0; field < COLUMN_COUNT - 1; ++field)
            row.Add(*Fields(info, field));
        AddRow(row);
    }
}

void vekDLLInfoCtrl::FitLeadingColumns(int count)
{
    const int width = GetClientRect().Width() - platform::Desktop::GetScrollBarWidth() - 4;
    int others = 0;
    // The bound on GetColumnCount keeps a large count from reaching past the existing columns.
    for (int column = 1; column < count && column < GetColumnCount(); ++column)
        others += GetColumnWidth(column);
    // With width 400 and others 180 the path column gets max(80, 220) = 220; with width 200 it
    // gets max(40, 20) = 40.
    const int fitted = std::max(width / 5, width - others);
    // The column is only ever narrowed; a wide list leaves it as it is.
    if (fitted < GetColumnWidth(0))
        SetColumnWidth(0, fitted);
}

void vekDLLInfoCtrl::WriteXml(vekDataSaver& saver) const
{
    saver.BeginSection("DLLInformation");
    for (int i = 0; i < m_modules.GetCount(); ++i) {
        const vekString path = m_modules.GetAt(i);
        if (path.IsEmpty())
            continue;
        const vekDLLInfo info(path);
        vekString text(path);
        for (int field = 0; field < COLUMN_COUNT - 1; ++field) {
            // The separator is written for empty fields too, so every entry has six added colons
            // and a field keeps its place.
            text += ":";
            text += *Fields(info, field);
        }
        saver.WriteString("DLL", text);
    }
    saver.EndSection();
}

void vekDLLInfoCtrl::WriteHtml(vekFile& file) const
{
    file.Printf("%s", "<table cellspacing=\"0\"><tbody>");
    file.Printf("%s", "<tr><th><div class=\"command_heading\">DLL Information</div></th></tr>\n");
    for (int i = 0; i < m_modules.GetCount(); ++i) {
        const vekString path = m_modules.GetAt(i);
        if (path.IsEmpty())
            continue;
        const vekDLLInfo info(path);
        file.Printf("%s", "<tr><td><div class=\"content_small\">");
        file.Printf("%s:", vekXMLDoc::EscapeText(path).GetString());
        for (int field = 0; field < COLUMN_COUNT - 1; ++field) {
            // Here an empty field is left out with its colon, so position does not tell which
            // field a text is.
            if (!Fields(info, field)->IsEmpty())
                file.Printf("%s:", vekXMLDoc::EscapeText(*Fields(info, field)).GetString());
        }
        file.Printf("%s", "</div></td></tr>\n");
    }
    file.Printf("%s", "</div></tbody></table><br />");
}
