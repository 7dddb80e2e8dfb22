#pragma once
// Builds the XSL stylesheet that turns an XML measured-data report (root "MeasuredData", as
// vekXMLDataReporter writes it) into an HTML page: a header with a logo and a heading, the
// report sections in the order they were asked for, and a footer. A section may also show a
// comparator state-data file (the same root, "State" elements below it). Numbers are formatted
// with three stylesheet parameters, linRes, angRes and vecRes, from the linear, angular and
// vector decimal counts. The nominal-points table takes its X, Y and Z cells from each
// point's "Coordinate" element, the element the report writes.
//
// Each section's template is composed as text and parsed before it is added; a template
// that does not parse is reported to the error manager and left out. Texts given to the
// setters are escaped, so any title or file name makes well-formed XML.

#include "vekString.h"

#include <memory>
#include <vector>

class vekXMLDoc;
class vekXMLElement;

class vekXSLCreator
{
public:
    // Title "Default Title Text", heading "HTML Data Report", logo "vekweblogo.gif", style
    // sheet "default.css", headline image "vekheadline.gif", user-data id "VEK Web Logo";
    // decimals 4 linear, 3 angular, 6 vector. The document's root is "xsl:stylesheet".
    vekXSLCreator();
    ~vekXSLCreator();
    vekXSLCreator(const vekXSLCreator&) = delete;
    vekXSLCreator& operator=(const vekXSLCreator&) = delete;

    // Sections, shown in the order queued (each may be queued more than once).
    void AddFitting();
    void AddNominals();
    void AddErrors();
    void AddStatistics();
    void AddUserData();
    // An image section showing the file.
    void AddImage(const char* file);
    // The states of a comparator state-data file: per state each measurement's statistics,
    // its compared points (nominal, measured point or "No match", error) and its raw points.
    void AddStates();

    // Negative counts are ignored.
    void SetAngularDecimals(int decimals);
    void SetLinearDecimals(int decimals);
    void SetVectorDecimals(int decimals);
    void SetTitle(const char* text) { m_title = text; }
    void SetHeaderText(const char* text) { m_headerText = text; }
    // An empty image name leaves its image out of the page (so the page links no file that
    // is not there).
    void SetLogoImage(const char* file) { m_logoImage = file; }
    void SetStyleSheet(const char* file) { m_styleSheet = file; }
    void SetHeadlineImage(const char* file) { m_headlineImage = file; }
    // The Id of the "UserData" elements that are shown as images.
    void SetUserDataId(const char* id) { m_userDataId = id; }

    // Builds the stylesheet from the settings and the queued sections, then empties the
    // queue. False when a template could not be added (reported).
    bool Create();
    vekXMLDoc& GetDocument() { return *m_document; }

    // "string('0')" for 0 decimals, else "string('0." and that many "0" and "')".
    static vekString NumberPattern(int decimals);

private:
    enum Section
    {
        SECTION_FITTING = 0,
        SECTION_NOMINALS = 1,
        SECTION_ERRORS = 2,
        SECTION_STATISTICS = 3,
        SECTION_USER_DATA = 4,
        SECTION_IMAGE = 5,
        SECTION_STATES = 6
    };

    std::unique_ptr<vekXMLDoc> m_document;
    std::vector<int> m_sections;
    int m_angularDecimals = 3;
    int m_linearDecimals = 4;
    int m_vectorDecimals = 6;
    vekString m_title;
    vekString m_headerText;
    vekString m_logoImage;
    vekString m_styleSheet;
    vekString m_headlineImage;
    vekString m_userDataId;
    vekString m_userImage;

    // Parses the template text (its xsl prefix declared) and appends it to the root; false,
    // reported, when it does not parse.
    bool AddTemplate(const char* name, const vekString& text);
    // Appends an element with one attribute to the parent.
    void AppendElement(vekXMLElement& parent, const char* name, const char* attribute, const char* value);
    bool AddSection(int section, vekXMLElement& body);
};
