// Edition identity: the edition chosen by the executable's name or a company tag, the names
// and layouts of the current edition, version texts, colours, the overrides of the
// configuration file and the per-user data folder.

#include "vekConfig.h"
#include "vekFileUtils.h"
#include "vekOemConfigInfo.h"
#include "vekOemDataPath.h"
#include "vekOemInfo.h"
#include "vekPathUtils.h"
#include "vekStringArray.h"
#include "vekUTest.h"
#include "vekUTestScratchFolder.h"

#include <cstdlib>
#include <string>

namespace
{

// The process-wide edition state, put back when the keeper goes.
class EditionKeeper
{
public:
    // Taken before the first test changes anything; the type and the row are kept apart because
    // they are set in different ways, the type by constructing a vekOemInfo and the row by
    // selecting an edition.
    EditionKeeper() : m_type(vekOemInfo::GetProgramType()), m_row(vekOemInfo::GetCurrentRow()) {}
    // The order matters: constructing restore makes the type Orvane, so the saved type goes in
    // last, through typeBack. The row comes back through its product name, which
    // SelectFromExecutable looks up in the last part of the path.
    ~EditionKeeper()
    {
        vekOemInfo restore(vekPROGRAM_ORVANE);
        restore.SelectFromExecutable((vekString("/x/") + Product(m_row)).GetString());
        vekOemInfo::SetTreeBitmapName(Product(m_row));
        vekOemInfo typeBack(m_type);
    }

    // Maps an edition row to the product name that selects it, so the order has to follow the
    // edition table: row 0 is Orvane and row 5 is TarnProbe. The index is not checked and must lie
    // from 0 to 7.
    static vekString Product(int row)
    {
        static const char* const products[] = {"Orvane", "PelorMill", "BrantelCompare", "KestraGauge",
                                               "OrvaneLab", "TarnProbe", "OrvaneTrial", "OrvaneEdu"};
        return products[row];
    }

private:
    int32_t m_type;
    int32_t m_row;
};

} // namespace

class vekOemInfoTest : public vekUTest
{
public:
    bool Run() override
    {
        // Declared before the tests run, so its destructor puts the edition back after the last of
        // them.
        EditionKeeper keeper;
        TestSelection();
        TestNames();
        TestVersions();
        TestOverrides();
        TestDataPath();
        return HasPassed();
    }

private:
    void TestSelection()
    {
        vekOemInfo orvane(vekPROGRAM_ORVANE);
        // Types count from 1 but product columns from 0: type 5 has column 4, and type 3 has
        // column 2 in check 23.
        Assert(1, vekOemInfo::GetProgramType() == 5 && vekOemInfo::GetTypeColumn() == 4 &&
                      SameText(vekOemInfo::GetProgramTypeName(), "Orvane"),
               "The main program's type is not recorded as Orvane");
        struct Case
        {
            const char* path;
            const char* product;
        };
        // The name is the last part after "/" or "\", compared without regard to case and without
        // ".exe"; with unknown-name, which matches no product, the edition is Orvane.
        const Case cases[] = {{"/opt/vek/PELORMILL", "PelorMill"},
                              {"/opt/vek/brantelcompare.EXE", "BrantelCompare"},
                              {"relative/orvane", "Orvane"},
                              {"/opt/vek/unknown-name", "Orvane"},
                              {"C:\\Program Files\\Vek\\TarnProbe.exe", "TarnProbe"},
                              {"/opt/vek/orvane", "Orvane"}};
        int check = 2;
        for (const Case& c : cases)
        {
            orvane.SelectFromExecutable(c.path);
            Assert(check++, SameText(vekOemInfo::GetProductName(), c.product) && orvane.GetRow() == vekOemInfo::GetCurrentRow(), c.path);
        }
        // With true the text is cut at the comma and "brantel" is found; without it, the next call
        // looks for the whole "brantel,extra", finds no such tag and leaves the edition alone.
        orvane.SelectByTag("brantel,extra", true);
        Assert(10, SameText(vekOemInfo::GetProductName(), "BrantelCompare") && SameText(orvane.GetCompanyTag(), "BRANTEL"),
               "SelectByTag did not take the text before the comma");
        orvane.SelectByTag("brantel,extra");
        AssertText(11, vekOemInfo::GetProductName(), "BrantelCompare", "An unknown tag changed the edition");
        orvane.SelectByTag("VEK");
        // Edition numbers are rows plus one, so 8 is row 7, while 0 and 9 lie just outside the
        // eight editions and give -1.
        Assert(12, vekOemInfo::GetCurrentRow() == 0 && orvane.GetEditionNumber() == 1 && vekOemInfo::FindRowByNumber(8) == 7 &&
                       vekOemInfo::FindRowByNumber(0) == -1 && vekOemInfo::FindRowByNumber(9) == -1,
               "The first VEK edition is not row 0, or edition numbers are wrong");

        const char* const typeNames[] = {"unset", "OrvanePlan", "OrvaneInspect", "OrvaneGauge", "OrvaneReport",
                                         "Orvane", "OrvaneCapture", "OrvaneView", "OrvaneServer", "unknown"};
        // Types 0 and 9 lie just outside the named range and have texts of their own. The check
        // numbers run from 13 to 22.
        for (int type = 0; type <= 9; ++type)
        {
            vekOemInfo typed(type);
            AssertText(13 + type, vekOemInfo::GetProgramTypeName(), typeNames[type], typeNames[type]);
        }
        vekOemInfo gauge(3);
        Assert(23, vekOemInfo::GetTypeColumn() == 2 && SameText(vekOemInfo::GetProductName(), "OrvaneGauge"),
               "Program type 3 does not choose its own product column");
        // The constructor records the type for the whole process, so this object exists just to
        // put Orvane back for the next test.
        vekOemInfo back(vekPROGRAM_ORVANE);
    }

    void TestNames()
    {
        vekOemInfo orvane(vekPROGRAM_ORVANE);
        orvane.SelectFromExecutable("/opt/vek/orvane");
        Assert(30, SameText(orvane.GetIconName(), "ORVANE_ICON") && SameText(orvane.GetErrorIconName(), "ORVANE_ERRORICON") &&
                       SameText(orvane.GetSplashBitmapName(), "OrvaneSPLASH"),
               "The icon or splash names of the main edition are wrong");
        double x = 0;
        double y = 0;
        int a = 0;
        int b = 0;
        int c = 0;
        orvane.GetSplashBitmapName(x, y);
        Assert(31, orvane.GetSplashPoint(a, b, c) && x == a && y == b, "The splash point was not handed out");
        Assert(32, SameText(orvane.GetTreeBitmapName(), "TREEORVANE") && SameText(vekOemInfo::GetMakerTag(), "VEK"),
               "The tree bitmap or maker tag is wrong");
        vekOemInfo::SetTreeBitmapName("Mill");
        // A name of blanks is passed over, so TREEMILL from the call before must remain.
        vekOemInfo::SetTreeBitmapName("  ");
        AssertText(33, orvane.GetTreeBitmapName(), "TREEMILL", "SetTreeBitmapName did not store TREE and the name in capitals");
        vekOemInfo::SetTreeBitmapName("Orvane");
        AssertText(34, orvane.GetTreeBitmapName(), "TREEORVANE", "SetTreeBitmapName(\"Orvane\") did not store TREEORVANE");

        int tx = 0;
        int ty = 0;
        int size = 0;
        int colour = 0;
        vekString font;
        Assert(35, !orvane.GetTagLine(tx, ty, font, size, colour).IsEmpty() && !font.IsEmpty() && size > 3,
               "The tag line or its layout is missing");
        orvane.SelectFromExecutable("/opt/vek/KestraGauge");
        Assert(36, !orvane.GetDescription(tx, ty, font, size, colour).IsEmpty() && SameText(font, "Arial") && size == 14,
               "An empty font and a small size did not become Arial 14");
        // Here the false result means that the edition sets no splash point, as a point of zeros
        // counts as unset.
        Assert(37, !orvane.GetSplashPoint(a, b, c), "A splash point of zeros was reported as set");

        struct Colour
        {
            int kind;
            int row;
            int expected;
        };
        // Kinds 0 to 3 are checked for row 0 alone, while kind 4 is shown to differ by edition:
        // 0xFFC8C8 for row 0, 0x3399FF for rows 5 and 6, and 0 for row 2.
        const Colour colours[] = {{0, 0, 0x3399FF}, {1, 0, 0xCCCCCC}, {2, 0, 0xFFC8C8}, {3, 0, 0},
                                  {4, 0, 0xFFC8C8}, {4, 5, 0x3399FF}, {4, 6, 0x3399FF}, {4, 2, 0}};
        int check = 40;
        for (const Colour& k : colours)
        {
            orvane.SelectFromExecutable((vekString("/x/") + EditionKeeper::Product(k.row)).GetString());
            Assert(check++, vekOemInfo::GetColour(k.kind) == k.expected, "An edition colour is wrong");
        }

        vekStringArray names;
        // Put in beforehand in small letters: there are eight products, so a count of 8 shows that
        // PelorMill was recognised in spite of its case; nine would mean it was added twice.
        names.Add("pelormill");
        vekOemInfo::AddProductNames(names);
        Assert(50, names.GetCount() == 8 && names.Find("Orvane") >= 0 && names.Find("BrantelCompare") >= 0,
               "AddProductNames added a name twice or missed one");
        orvane.SelectFromExecutable("/opt/vek/orvane");
        AssertText(51, orvane.GetAboutLine("About ", "3.01.25"), "About Orvane, Version:3.01.25, Codebase:20121113415",
               "The About line is wrong");
    }

    void TestVersions()
    {
        vekOemInfo orvane(vekPROGRAM_ORVANE);
        struct Case
        {
            const char* version;
            const char* shown;
            int result;
        };
        // The text is split after one and after three characters: "30125" becomes 3, 01 and 25.
        // With "3xy" the incomplete middle part keeps one character, giving "3.x" and 2, while
        // "301" has an empty last part and still gives 5. The 21 digits of the last case are cut
        // to 17.
        const Case cases[] = {{"30125", "3.01.25", 5}, {"3x", "3.x", 2}, {"3xy", "3.x", 2}, {"301", "3.01.", 5},
                              {"7", "7", 1},           {"", "", 0},      {"123456789012345678901", "1.23.45678901234567", 5}};
        int check = 60;
        for (const Case& c : cases)
        {
            // Starting with "v" shows that FormatVersion appends to the text it is given.
            vekString out("v");
            Assert(check++, orvane.FormatVersion(c.version, out) == c.result && SameText(out, vekString("v") + c.shown), c.version);
        }
        vekOemInfo gauge(3);
        vekString out;
        Assert(check++, gauge.FormatVersion("30125", out) == 5 && SameText(out, "30125"), "Program type 3 did not keep the version");
        vekOemInfo back(vekPROGRAM_ORVANE);

        vekString text("4711-beta");
        vekString second;
        orvane.ParseVersion(text, &second);
        Assert(70, SameText(text, "4711-beta") && second.IsEmpty(), "An edition without version pattern changed the version");
        orvane.SelectFromExecutable("/x/BrantelCompare");
        // The text is both input and result: "4711-beta" becomes "4711", and the part after the
        // hyphen goes to the second argument.
        orvane.ParseVersion(text, &second);
        Assert(71, SameText(text, "4711") && SameText(second, "beta"), "The version pattern's registers were not taken");
        text = "no match";
        orvane.ParseVersion(text, nullptr);
        AssertText(72, text, "no match", "A version the pattern does not match was changed");
        orvane.SelectFromExecutable("/x/Orvane");
    }

    void TestOverrides()
    {
        vekUTestScratchFolder scratch("vekOemInfoTest");
        // The configuration folder, suffix and file are process-wide; they are kept here because
        // the scratch folder replaces them, and they are put back at the end.
        const vekString folder = vekConfig::GetConfigDirectory();
        const vekString suffix = vekConfig::GetDefaultSuffix();
        const vekString file = vekConfig::GetDefaultFile();
        vekConfig::SetConfigDirectory(scratch.GetPath());
        vekConfig::SetDefaultSuffix(".cfg");
        vekConfig::SetDefaultFile("Orvane");

        vekOemInfo edition(vekPROGRAM_ORVANE);
        edition.SelectFromExecutable("/x/orvane");
        // The default names Acme, but no [Acme_OEM] section exists yet, so the edition's own
        // layout has to come through; edition.GetVersionLayout supplies the values to compare
        // with.
        scratch.WriteFile("Orvane.cfg", "[APPLICATION]\ndefault=Acme\n");
        const vekOemConfigInfo none(false);
        vekString label;
        int x = 0;
        int y = 0;
        int size = 0;
        int colour = 0;
        vekString font;
        int baseX = 0;
        int baseY = 0;
        vekString baseLabel;
        edition.GetVersionLayout(baseLabel, baseX, baseY, font, size, colour);
        none.GetVersionLayout(label, x, y, font, size, colour);
        Assert(80, !vekOemConfigInfo::IsConfigured() && x == baseX && y == baseY && SameText(label, baseLabel) &&
                       SameText(vekOemConfigInfo::GetApplicationName(), "Orvane") && SameText(none.GetIconName(), "ORVANE_ICON"),
               "An edition without its _OEM section was configured");

        scratch.WriteFile("acme.ico", "icon");
        // Without a Version.y the edition's own y stays. The colour 255,0,0 is read as 0xFF, so
        // red is the lowest byte.
        vekString text("[APPLICATION]\ndefault=Acme\n[Acme_OEM]\nSplash=acme-splash.bmp\nStatus=acme-status.png\n"
                       "ProductName=Acme Probe\nProductIcon=");
        text += scratch / "acme.ico";
        text += "\nErrorIcon=acme-error.ico\nVersion.x=400\nVersion.Font=Courier\nVersion.Color=255,0,0\n"
                "Version.Prefix=Release\n";
        scratch.WriteFile("Orvane.cfg", text);
        const vekOemConfigInfo configured(false);
        configured.GetVersionLayout(label, x, y, font, size, colour);
        Assert(81, vekOemConfigInfo::IsConfigured() && SameText(vekOemConfigInfo::GetConfiguredName(), "Acme") && x == 400 &&
                       y == baseY && SameText(font, "Courier") && colour == 0xFF && SameText(label, "Release"),
               "The _OEM section did not move the version text");
        Assert(82, SameText(vekOemConfigInfo::GetSplash(), "acme-splash.bmp") && SameText(vekOemConfigInfo::GetStatus(), "acme-status.png") &&
                       vekOemConfigInfo::GetAbout().IsEmpty() && SameText(vekOemConfigInfo::GetApplicationName(), "Acme Probe"),
               "The _OEM section's texts were not read");
        Assert(83, configured.GetIconName().CompareWithCase(scratch / "acme.ico") && SameText(configured.GetErrorIconName(), "acme-error.ico"),
               "The configured icons were not taken");

        // Objects made with useLoaded share what is loaded; a missing icon file falls back.
        scratch.WriteFile("Orvane.cfg", "[APPLICATION]\ndefault=\n");
        // The file no longer names a default, so Acme can come only from what configured loaded
        // before.
        const vekOemConfigInfo shared;
        Assert(84, vekOemConfigInfo::IsConfigured() && SameText(vekOemConfigInfo::GetConfiguredName(), "Acme"),
               "An object with useLoaded loaded the overrides again");
        // Loading by name replaces the shared overrides, and as there is no [Other_OEM] section
        // none are left; the edition's icons show again.
        const vekOemConfigInfo named("Other");
        Assert(85, !vekOemConfigInfo::IsConfigured() && SameText(named.GetIconName(), "ORVANE_ICON") &&
                       SameText(named.GetErrorIconName(), "ORVANE_ERRORICON"),
               "A name without _OEM section left overrides configured");

        vekConfig::SetConfigDirectory(folder);
        vekConfig::SetDefaultSuffix(suffix);
        vekConfig::SetDefaultFile(file);
    }

    void TestDataPath()
    {
        vekUTestScratchFolder scratch("vekOemDataPath");
        const char* before = std::getenv("XDG_DATA_HOME");
        // A later setenv may overwrite the text that getenv points to, so the value is copied;
        // before is afterwards used just to tell unset from empty.
        const std::string kept = before ? before : "";
        const vekString base = scratch / "data/share";
        setenv("XDG_DATA_HOME", base, 1);
        vekOemInfo edition(vekPROGRAM_ORVANE);
        edition.SelectFromExecutable("/x/PelorMill");
        const vekOemDataPath path(2);
        Assert(90, path.CompareWithCase(base + "/PELOR/PelorMill/") && DirectoryExists(path),
               "The per-user data folder is not made below XDG_DATA_HOME with company and product");
        setenv("XDG_DATA_HOME", "relative/folder", 1);
        const char* home = std::getenv("HOME");
        Assert(91, home == nullptr || vekOemDataPath::GetUserDataFolder().CompareWithCase(vekString(home) + "/.local/share"),
               "A relative XDG_DATA_HOME was not passed over for ~/.local/share");
        // Setting an empty value would not be the same as having none, so a variable that was
        // unset is removed.
        if (before)
            setenv("XDG_DATA_HOME", kept.c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");

        const vekOemDataPath program(7);
        vekString folder = GetProgramPath().DirName();
        folder += "/";
        Assert(92, program.CompareWithCase(folder), "The program's data folder is not the program folder");
        edition.SelectFromExecutable("/x/Orvane");
    }
};

VEK_REGISTER_UTEST(vekOemInfoTest);
