/*
 * Answers what the running edition is called and how it looks, from a built-in table. Two
 * process-wide values steer it: the program type, which picks the word added to product and
 * application names, and the current row, which the two Select methods change. An object copies
 * the row when it is made, so its own getters stay with that copy until ConstructCurrent or a
 * selection on it, while the static getters follow the current row. The program type must be
 * recorded before SelectFromExecutable, which compares names built with it.
 */
#include "vekOemInfo.h"

#include "vekConfig.h"
#include "vekPathUtils.h"
#include "vekPattern.h"
#include "vekStringList.h"
#include "vekUtils.h"

#include <cctype>
#include <cstring>

namespace
{

// Size of TYPE_SUFFIX. GetTypeColumn answers 0 to 6, so its result indexes that table without a
// further check.
constexpr int TYPE_COLUMNS = 7;

struct TextLayout
{
    const char* font;
    int size;
    int x;
    int y;
    int colour;
};

// Unlike TextLayout, these values are handed out as they stand, with no replacement for an empty
// font or a small size, so each row has to fill them in.
struct VersionLayout
{
    const char* prefix;
    const char* font;
    int size;
    int x;
    int y;
    int colour;
};

// Both offsets 0 mean no shadow; the colour then has no effect on GetShadow's answer.
struct Shadow
{
    int dx;
    int dy;
    int colour;
};

// One edition. Per-type columns hold a base text and the column's program adds its own
// word (see TYPE_SUFFIX); the main program's column (type 5) adds nothing.
struct Edition
{
    const char* productBase;
    const char* applicationBase;
    const char* furtherText;
    const char* companyTag;
    const char* companyName;
    // The first two numbers are the x and y of GetSplashBitmapName; both 0 make GetSplashPoint
    // answer false, whatever the third is.
    int splash[3];
    const char* tagLine;
    const char* description;
    TextLayout tagLayout;
    VersionLayout versionLayout;
    Shadow shadow;
    // Empty when version texts are left as they are. Otherwise group 1 is the part that stays and
    // group 2 the part for the second text.
    const char* versionPattern;
};

// The programs of the per-type columns: column 0 (types 0, 1 and 8), then types 2 to 7.
const char* const TYPE_SUFFIX[TYPE_COLUMNS] = {"Plan", "Inspect", "Gauge", "Report", "", "Capture", "View"};

// Program type names, 0 to 8.
const char* const PROGRAM_TYPE_NAMES[] = {"unset",  "OrvanePlan",    "OrvaneInspect", "OrvaneGauge", "OrvaneReport",
                                          "Orvane", "OrvaneCapture", "OrvaneView",    "OrvaneServer"};

// The order of the rows matters: the first is the default, the edition number is the index plus 1,
// and GetColour picks editions by that number. A row inserted in the middle would shift both
// numbers and colours.
const Edition EDITIONS[vekOemInfo::ROW_COUNT] = {
    {"Orvane", "Orvane", "www.vektra-metrology.example", "VEK", "Vektra Metrology", {24, 212, 0},
     "Measurement meets the machine tool", "Links measuring software with CNC machines and gauges",
     {"Arial", 12, 24, 180, 0x404040}, {"", "Arial", 10, 24, 232, 0x202020}, {1, 1, 0xC0C0C0}, ""},
    {"PelorMill", "Pelor Mill", "www.pelor.example", "PELOR", "Pelor Machine Tools", {30, 200, 0},
     "Probing for every spindle", "On-machine probing for Pelor milling centres",
     {"Arial", 12, 30, 170, 0x000080}, {"", "Arial", 10, 30, 226, 0x000080}, {0, 0, 0}, ""},
    {"BrantelCompare", "Brantel Compare", "www.brantel.example", "BRANTEL", "Brantel Gauging Systems", {20, 190, 0},
     "Compare, gauge, decide", "Comparator gauging for the shop floor",
     {"Tahoma", 11, 20, 160, 0x006000}, {"", "Tahoma", 9, 20, 220, 0x006000}, {1, 1, 0x808080},
     "^\\([0-9]+\\)-\\([A-Za-z0-9]+\\)$"},
    {"KestraGauge", "Kestra Gauge", "www.kestra.example", "KESTRA", "Kestra Instruments", {0, 0, 0},
     "Precision you can trust", "Gauge link for Kestra instruments",
     {"", 0, 20, 160, 0x000000}, {"", "Arial", 10, 20, 220, 0x000000}, {0, 0, 0}, ""},
    {"OrvaneLab", "Orvane Lab", "www.vektra-metrology.example", "VEK", "Vektra Metrology", {24, 212, 0},
     "Measurement meets the machine tool", "Laboratory edition", {"Arial", 12, 24, 180, 0x404040},
     {"Lab ", "Arial", 10, 24, 232, 0x202020}, {1, 1, 0xC0C0C0}, ""},
    {"TarnProbe", "Tarn Probe", "www.tarn.example", "TARN", "Tarn Probe Systems", {16, 150, 0},
     "Touch and know", "Probe link for Tarn controls", {"Verdana", 12, 16, 120, 0x800000},
     {"", "Verdana", 10, 16, 200, 0x800000}, {2, 2, 0x404040}, ""},
    {"OrvaneTrial", "Orvane Trial", "www.vektra-metrology.example", "VEK", "Vektra Metrology", {24, 212, 0},
     "Measurement meets the machine tool", "Trial edition", {"Arial", 12, 24, 180, 0x404040},
     {"Trial ", "Arial", 10, 24, 232, 0x202020}, {1, 1, 0xC0C0C0}, ""},
    {"OrvaneEdu", "Orvane Edu", "www.vektra-metrology.example", "VEK", "Vektra Metrology", {24, 212, 0},
     "Measurement meets the machine tool", "Education edition", {"Arial", 12, 24, 180, 0x404040},
     {"Edu ", "Arial", 10, 24, 232, 0x202020}, {1, 1, 0xC0C0C0}, ""},
};

// Recorded unchecked from the constructor; GetTypeColumn and GetProgramTypeName do the range
// checks before it is used as an index.
int32_t s_programType = vekPROGRAM_UNSET;
// Set only inside the two selection loops, so it stays within 0 to ROW_COUNT - 1 and can index
// EDITIONS directly.
int32_t s_currentRow = 0;

// The tree bitmap names, changed at run time.
vekString& TreeBitmap(int row)
{
    static vekString names[vekOemInfo::ROW_COUNT];
    static bool made = false;
    // All rows get their defaults on the first call, even when that call comes from
    // SetTreeBitmapName, so a name set at run time is not overwritten later. Row 0 starts as
    // "TREEORVANE", without the program's word.
    if (!made)
    {
        for (int r = 0; r < vekOemInfo::ROW_COUNT; ++r)
        {
            names[r] = "TREE";
            names[r] += EDITIONS[r].productBase;
            names[r].Capitalise();
        }
        made = true;
    }
    return names[row];
}

// For column 2, "Pelor Mill" spaced gives "Pelor Mill Gauge" and "PelorMill" unspaced gives
// "PelorMillGauge". The empty suffix of column 4 adds no space either, so names have no trailing
// blank.
vekString PerType(const char* base, int column, bool spaced)
{
    vekString text(base);
    if (*TYPE_SUFFIX[column] != 0)
    {
        if (spaced)
            text.AppendChar(' ');
        text += TYPE_SUFFIX[column];
    }
    return text;
}

// While the type is unset the column is 0, so row 0 is then called "OrvanePlan", not "Orvane".
vekString ProductNameOf(int row)
{
    return PerType(EDITIONS[row].productBase, vekOemInfo::GetTypeColumn(), false);
}

vekString TagLineOf(int row)
{
    return EDITIONS[row].tagLine;
}

vekString WithLayout(const vekString& text, const TextLayout& layout, int& x, int& y, vekString& fontName,
                     int& fontSize, int& colour)
{
    x = layout.x;
    y = layout.y;
    // The KestraGauge row relies on both replacements: its empty font and size 0 come out as
    // "Arial" and 14.
    fontName = *layout.font ? layout.font : "Arial";
    fontSize = layout.size <= 3 ? 14 : layout.size;
    colour = layout.colour;
    return text;
}

} // namespace

vekOemInfo::vekOemInfo() : m_row(s_currentRow)
{
}

vekOemInfo::vekOemInfo(int32_t programType) : m_row(s_currentRow)
{
    // The type outlasts this object and also changes the product names that objects made earlier
    // answer.
    s_programType = programType;
}

vekOemInfo::~vekOemInfo() = default;

void vekOemInfo::ConstructCurrent()
{
    m_row = s_currentRow;
}

void vekOemInfo::SelectFromExecutable(const char* path)
{
    vekString full(path);
    // The pattern below needs a folder before the base name, so a bare "PelorMill" has to become a
    // full path first.
    MakeAbsoluteFromCurrent(full);
    static vekPattern hasExe("\\.[eE][xX][eE]$");
    if (!hasExe.Match(full))
        full += ".exe";
    // With type 5, "/opt/PelorMill" becomes "/opt/PelorMill.exe", register 2 is "PelorMill" and
    // row 1 is selected. A base name with a hyphen or a space does not match and keeps the current
    // row.
    static vekPattern baseName("^\\(.*[\\/]\\)\\([a-z\\+A-Z0-9]+\\)\\.[eE][xX][eE]$");
    if (baseName.Match(full))
    {
        const vekString name = baseName.GetRegister(2);
        for (int row = 0; row < ROW_COUNT; ++row)
        {
            if (ProductNameOf(row) == name)
            {
                s_currentRow = row;
                break;
            }
        }
    }
    m_row = s_currentRow;
}

void vekOemInfo::SelectByTag(const char* text, bool cutAtComma)
{
    vekString tag(text);
    if (cutAtComma)
    {
        const int comma = tag.FindChar(',');
        if (comma >= 0)
            tag.Truncate(comma);
    }
    for (int row = 0; row < ROW_COUNT; ++row)
    {
        // Four rows share the tag "VEK", so that tag selects row 0; OrvaneLab, OrvaneTrial and
        // OrvaneEdu are reached only through SelectFromExecutable.
        if (tag == EDITIONS[row].companyTag)
        {
            s_currentRow = row;
            break;
        }
    }
    m_row = s_currentRow;
}

int32_t vekOemInfo::GetProgramType()
{
    return s_programType;
}

int32_t vekOemInfo::GetTypeColumn()
{
    // Type 3 gives column 2, "Gauge"; type 5 gives column 4, the empty word. Types 0, 1 and 8
    // share column 0 with values out of range.
    return s_programType >= 2 && s_programType <= 7 ? s_programType - 1 : 0;
}

const vekString& vekOemInfo::GetProgramTypeName()
{
    // One string serves all calls, so a reference kept by a caller changes its text when the type
    // has changed and the method is called again.
    static vekString name;
    // The upper bound is included because the table holds nine names, for types 0 to 8.
    name = s_programType >= 0 && s_programType <= vekPROGRAM_TYPE_COUNT ? PROGRAM_TYPE_NAMES[s_programType]
                                                                         : "unknown";
    return name;
}

vekString vekOemInfo::GetProductName()
{
    return ProductNameOf(s_currentRow);
}

vekString vekOemInfo::GetApplicationName()
{
    return PerType(EDITIONS[s_currentRow].applicationBase, GetTypeColumn(), true);
}

int32_t vekOemInfo::FindRowByNumber(int32_t number)
{
    // The reverse of GetEditionNumber; the -1 has to be tested before the answer is used as a row.
    return number >= 1 && number <= ROW_COUNT ? number - 1 : -1;
}

int32_t vekOemInfo::GetCurrentRow()
{
    return s_currentRow;
}

vekString vekOemInfo::GetCompanyTag() const
{
    return EDITIONS[m_row].companyTag;
}

vekString vekOemInfo::GetCompanyName() const
{
    return EDITIONS[m_row].companyName;
}

vekString vekOemInfo::GetMakerTag()
{
    return "VEK";
}

vekString vekOemInfo::GetTreeBitmapName() const
{
    return TreeBitmap(m_row);
}

void vekOemInfo::SetTreeBitmapName(const char* name)
{
    if (vekString(name).IsBlank())
        return;
    vekString bitmap("TREE");
    bitmap += name;
    bitmap.Capitalise();
    // Written to the current row, whereas GetTreeBitmapName reads the object's own row: an object
    // holding another row does not see the new name.
    TreeBitmap(s_currentRow) = bitmap;
}

vekString vekOemInfo::GetIconName() const
{
    // The program's word is part of the name: PelorMill under type 3 gives "PELORMILLGAUGE_ICON".
    vekString name = ProductNameOf(m_row);
    name.Capitalise();
    return name + "_ICON";
}

vekString vekOemInfo::GetErrorIconName() const
{
    vekString name = ProductNameOf(m_row);
    name.Capitalise();
    return name + "_ERRORICON";
}

vekString vekOemInfo::GetSplashBitmapName() const
{
    return ProductNameOf(m_row) + "SPLASH";
}

vekString vekOemInfo::GetSplashBitmapName(double& x, double& y) const
{
    x = EDITIONS[m_row].splash[0];
    y = EDITIONS[m_row].splash[1];
    return GetSplashBitmapName();
}

bool vekOemInfo::GetSplashPoint(int& a, int& b, int& c) const
{
    a = EDITIONS[m_row].splash[0];
    b = EDITIONS[m_row].splash[1];
    c = EDITIONS[m_row].splash[2];
    return a != 0 || b != 0;
}

vekString vekOemInfo::GetTagLine(int& x, int& y, vekString& fontName, int& fontSize, int& colour) const
{
    return WithLayout(TagLineOf(m_row), EDITIONS[m_row].tagLayout, x, y, fontName, fontSize, colour);
}

vekString vekOemInfo::GetDescription(int& x, int& y, vekString& fontName, int& fontSize, int& colour) const
{
    return WithLayout(EDITIONS[m_row].description, EDITIONS[m_row].tagLayout, x, y, fontName, fontSize, colour);
}

vekString vekOemInfo::GetVersionLayout(vekString& label, int& x, int& y, vekString& fontName, int& fontSize,
                                       int& colour) const
{
    const VersionLayout& layout = EDITIONS[m_row].versionLayout;
    // The label is the same for all rows; a row's own word, such as "Lab ", is the returned
    // prefix.
    label = Translate("Version:");
    x = layout.x;
    y = layout.y;
    fontName = layout.font;
    fontSize = layout.size;
    colour = layout.colour;
    return layout.prefix;
}

bool vekOemInfo::GetShadow(int& dx, int& dy, int& colour) const
{
    const Shadow& shadow = EDITIONS[m_row].shadow;
    dx = shadow.dx;
    dy = shadow.dy;
    colour = shadow.colour;
    return dx != 0 || dy != 0;
}

void vekOemInfo::ParseVersion(vekString& text, vekString* second) const
{
    const char* expression = EDITIONS[m_row].versionPattern;
    // Only the BrantelCompare row has a pattern: there "12-A7" leaves "12" in text and puts "A7"
    // in second, while a text without the hyphen stays whole.
    if (*expression == 0)
        return;
    vekPattern pattern(expression);
    if (!pattern.Match(text))
        return;
    const vekString first = pattern.GetRegister(1);
    if (pattern.HasRegister(1))
        text = first;
    if (second && pattern.HasRegister(2))
        *second = pattern.GetRegister(2);
}

// Appends to out without clearing it. The answers 5 and 2 name the form chosen, not the characters
// added: "3.01.25" has seven.
int vekOemInfo::FormatVersion(const char* version, vekString& out) const
{
    const vekString text(version ? version : "", 17);
    if (s_programType == 3 || text.Length() < 2)
    {
        out += text;
        return text.Length();
    }
    out.AppendChar(text.GetAt(0));
    out.AppendChar('.');
    out.AppendChar(text.GetAt(1));
    // The cast is needed because isdigit is undefined for negative char values. A third character
    // that is no digit ends the output, so "30b7" appends "3.0".
    if (text.Length() > 2 && std::isdigit(static_cast<unsigned char>(text.GetAt(2))))
    {
        out.AppendChar(text.GetAt(2));
        out.AppendChar('.');
        out += text.GetString() + 3;
        return 5;
    }
    return 2;
}

vekString vekOemInfo::GetAboutLine(const char* text, const char* version) const
{
    vekString line(text);
    line += ProductNameOf(m_row);
    line += ", Version:";
    // The version goes in as given, not in the dotted form of FormatVersion.
    line += version;
    line += ", Codebase:";
    line += "20121113415";
    return line;
}

int vekOemInfo::GetColour(int kind)
{
    switch (kind)
    {
    case 0:
        return 0x3399FF;
    case 1:
        return 0xCCCCCC;
    case 2:
        return 0xFFC8C8;
    case 4:
    {
        // Edition 1 gets 0xFFC8C8, editions 6 and 7 get 0x3399FF. The others get 0, the same
        // answer as an unknown kind, so a caller cannot tell the two apart.
        const int number = s_currentRow + 1;
        if (number == 1)
            return GetColour(2);
        if (number == 6 || number == 7)
            return GetColour(0);
        return 0;
    }
    default:
        return 0;
    }
}

void vekOemInfo::AddProductNames(vekStringList& list)
{
    for (int row = 0; row < ROW_COUNT; ++row)
    {
        const vekString name = ProductNameOf(row);
        // Keeps names the caller's list already holds from being added twice, so a repeated call
        // adds nothing.
        if (!list.Contains(name))
            list.Add(name);
    }
}

void vekOemInfo::UseProgramConfiguration()
{
    vekString folder = GetProgramPath().DirName();
    folder += GetPathSeparator();
    vekConfig::SetConfigDirectory(folder);
    vekConfig::SetDefaultSuffix(".cfg");
    // The order counts: the constructor records type 5, the selection compares names built with
    // it, and GetProductName then reads the selected row. For PelorMill.exe the default file is
    // "PelorMill"; an executable matching no row leaves the current row's product. The object is
    // temporary, but the type and row it sets remain for the process.
    vekOemInfo edition(vekPROGRAM_ORVANE);
    edition.SelectFromExecutable(GetProgramPath());
    vekConfig::SetDefaultFile(GetProductName());
}
