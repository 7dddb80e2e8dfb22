#pragma once
// The identity of the running edition: product and application names, the names of its
// icons and bitmaps, the splash-screen layout, company names and colours. Editions are the
// eight rows of a table built into the program; the program type (this program: 5)
// chooses the product-name, application-name and tag-line columns. One row is current for
// the whole process: the first until the executable's name or a company tag selects
// another.

#include "vekString.h"

#include <cstdint>

class vekStringList;

// The program types of the programs built on this library.
enum vekProgramType
{
    vekPROGRAM_UNSET = 0,
    vekPROGRAM_ORVANE = 5,
    vekPROGRAM_TYPE_COUNT = 8
};

class vekOemInfo
{
public:
    static constexpr int ROW_COUNT = 8;

    // Takes the current edition row.
    vekOemInfo();
    // Records the program type for the process, then takes the current edition row.
    explicit vekOemInfo(int32_t programType);
    vekOemInfo(const vekOemInfo& other) = default;
    vekOemInfo& operator=(const vekOemInfo& other) = default;

    // Slots in this order.
    // The product name in capitals followed by "_ICON".
    virtual vekString GetIconName() const;
    // The product name in capitals followed by "_ERRORICON".
    virtual vekString GetErrorIconName() const;
    // The version prefix of the row; label: the translated "Version:"; position, font and
    // colour of the version text.
    virtual vekString GetVersionLayout(vekString& label, int& x, int& y, vekString& fontName, int& fontSize,
                                       int& colour) const;
    // Offset and colour of the version text's shadow; true when an offset is not 0.
    virtual bool GetShadow(int& dx, int& dy, int& colour) const;
    // The three splash-point numbers; true when the first or second is not 0.
    virtual bool GetSplashPoint(int& a, int& b, int& c) const;
    virtual ~vekOemInfo();

    // Takes the current edition row again.
    void ConstructCurrent();
    // Makes the row whose product name (for the program type) equals the executable's base
    // name, ignoring case, current; a name without ".exe" is taken as if it had it. No
    // match keeps the current row. Then takes the current row.
    void SelectFromExecutable(const char* path);
    // Makes the first row whose company tag equals the text (ignoring case) current; with
    // cutAtComma only the text before the first "," counts. Then takes the current row.
    void SelectByTag(const char* text, bool cutAtComma = false);

    static int32_t GetProgramType();
    // 1 to 6 for program types 2 to 7, else 0.
    static int32_t GetTypeColumn();
    // "unset", "Orvane" for type 5, the sibling programs' names, or "unknown".
    static const vekString& GetProgramTypeName();
    // Of the current row, for the program type.
    static vekString GetProductName();
    // For a library loaded by the program (a plug-in): configuration files are looked up in
    // the program's folder with the suffix ".cfg", and the default one is the program's own,
    // named after the product of the program's edition.
    static void UseProgramConfiguration();
    static vekString GetApplicationName();
    // 1 to 8; the row of an edition number, -1 for none.
    int32_t GetEditionNumber() const { return m_row + 1; }
    static int32_t FindRowByNumber(int32_t number);
    static int32_t GetCurrentRow();
    int32_t GetRow() const { return m_row; }

    vekString GetCompanyTag() const;
    vekString GetCompanyName() const;
    // The makers' own tag, "VEK", whatever the row.
    static vekString GetMakerTag();
    vekString GetTreeBitmapName() const;
    // "TREE" followed by the name, all in capitals, becomes the current row's tree bitmap;
    // a blank name changes nothing.
    static void SetTreeBitmapName(const char* name);
    // The product name followed by "SPLASH"; x and y get the first two splash numbers.
    vekString GetSplashBitmapName() const;
    vekString GetSplashBitmapName(double& x, double& y) const;
    // The tag line (for the program type) or the description, with the tag-line layout: an
    // empty font is "Arial", a font size of 3 or less is 14.
    vekString GetTagLine(int& x, int& y, vekString& fontName, int& fontSize, int& colour) const;
    vekString GetDescription(int& x, int& y, vekString& fontName, int& fontSize, int& colour) const;
    // When the row's version pattern matches the text, register 1 replaces the text and
    // register 2, when matched, goes to the second text.
    void ParseVersion(vekString& text, vekString* second = nullptr) const;
    // Appends the version as shown: "30125" gives "3.01.25" (answer 5), "3x" gives "3.x"
    // (answer 2); program type 3 appends it unchanged and answers its length. At most 17
    // characters of the version are used; one of fewer than two is appended unchanged.
    int FormatVersion(const char* version, vekString& out) const;
    // text, product name, ", Version:", version, ", Codebase:", build number.
    vekString GetAboutLine(const char* text, const char* version) const;
    // 0 0x3399FF, 1 0xCCCCCC, 2 0xFFC8C8, 4 the edition's colour; others 0.
    static int GetColour(int kind);
    // Adds each row's product name (for the program type) that the list lacks.
    static void AddProductNames(vekStringList& list);

protected:
    int32_t m_row;
};
