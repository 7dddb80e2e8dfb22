/*
 * Builds an XSL stylesheet that turns the "MeasuredData" XML into an HTML page of tables. The Add
 * calls queue section codes and the setters store number formats; Create then writes the output
 * settings, the format parameters, the page template and the header, walks the queue and ends with
 * the footer. Each section contributes templates under the stylesheet root, assembled as text and
 * parsed by AddTemplate, and an instruction in the page body that invokes them. Sections and
 * decimals therefore have to be set before Create, and the queue is empty after it.
 */
#include "vekXSLCreator.h"

#include "vekErrorMGR.h"
#include "vekXMLCatalog.h"
#include "vekXMLDoc.h"
#include "vekXMLElement.h"

#include <sstream>

namespace
{
constexpr const char* kXslNamespace = "http://www.w3.org/1999/XSL/Transform";
constexpr const char* kTableAttributes = "border=\"1\" class=\"tab\" cellpadding=\"4\" cellspacing=\"0\"";

// The start tag of a template with the xsl prefix declared, so it parses on its own.
vekString TemplateStart(const char* attribute, const vekString& value)
{
    // The namespace declaration is needed because AddTemplate parses each template as a document
    // of its own, where the prefix declared on the stylesheet root is not in scope.
    vekString text("<xsl:template xmlns:xsl=\"");
    text += kXslNamespace;
    text += "\" ";
    text += attribute;
    text += "=\"";
    // The value goes in unescaped between double quotes, so a caller with arbitrary text must
    // escape it first, as the user data section does. Single quotes may stand in it, which the
    // title matches of the fitting section rely on.
    text += value;
    text += "\">";
    return text;
}

// One cell per child of the element, each number formatted with the parameter.
vekString NumberCells(const char* select, const char* parameter)
{
    // The cells follow the document order of the selected nodes, even for a union written in
    // another order, and a missing child gives no cell, so later cells move left. Headings above
    // such cells must match the order of the elements in the data.
    vekString text;
    text.Format("<xsl:for-each select=\"%s\"><td><xsl:value-of select=\"format-number(., $%s)\"/></td></xsl:for-each>",
                select, parameter);
    return text;
}

// Unlike NumberCells this gives exactly one cell whether or not the element exists; format-number
// shows NaN for a missing or non-numeric one. The parameter is named without its dollar sign,
// which the format adds.
vekString NumberCell(const char* element, const char* parameter)
{
    vekString text;
    text.Format("<td><xsl:value-of select=\"format-number(%s, $%s)\"/></td>", element, parameter);
    return text;
}

// An image of the file, or nothing for no file.
vekString Image(const vekString& file, const char* attributes)
{
    // The attributes are placed directly before SRC, so a non-empty string has to end with a
    // blank, as the logo's border attribute does.
    if (file.IsEmpty())
        return vekString();
    return vekString("<img ") + attributes + "SRC=\"" + vekXMLDoc::EscapeText(file) + "\"/>";
}

// Labels are inserted as markup without escaping. The count must equal the array's length, and the
// callers repeat it in the colspan of the title row; an empty label still yields a cell and keeps
// the columns aligned.
vekString HeaderCells(const char* const* labels, int count)
{
    vekString text;
    for (int i = 0; i < count; ++i)
    {
        text += "<td>";
        text += labels[i];
        text += "</td>";
    }
    return text;
}
} // namespace

vekXSLCreator::vekXSLCreator()
    : m_document(std::make_unique<vekXMLDoc>("xsl:stylesheet")), m_title("Default Title Text"),
      m_headerText("HTML Data Report"), m_logoImage("vekweblogo.gif"), m_styleSheet("default.css"),
      m_headlineImage("vekheadline.gif"), m_userDataId("VEK Web Logo")
{
}

vekXSLCreator::~vekXSLCreator() = default;

// Only queues the section, like the other Add calls: the order of the calls becomes the order on
// the page.
void vekXSLCreator::AddFitting()
{
    m_sections.push_back(SECTION_FITTING);
}

void vekXSLCreator::AddNominals()
{
    m_sections.push_back(SECTION_NOMINALS);
}

void vekXSLCreator::AddErrors()
{
    m_sections.push_back(SECTION_ERRORS);
}

void vekXSLCreator::AddStatistics()
{
    m_sections.push_back(SECTION_STATISTICS);
}

void vekXSLCreator::AddUserData()
{
    m_sections.push_back(SECTION_USER_DATA);
}

void vekXSLCreator::AddStates()
{
    m_sections.push_back(SECTION_STATES);
}

void vekXSLCreator::AddImage(const char* file)
{
    // The section code carries no file name, so the name is kept here until Create builds the
    // image template.
    m_userImage = file;
    m_sections.push_back(SECTION_IMAGE);
}

void vekXSLCreator::SetAngularDecimals(int decimals)
{
    // A negative count is ignored and the previous setting stays; 0 is accepted and gives whole
    // numbers.
    if (decimals >= 0)
        m_angularDecimals = decimals;
}

void vekXSLCreator::SetLinearDecimals(int decimals)
{
    if (decimals >= 0)
        m_linearDecimals = decimals;
}

void vekXSLCreator::SetVectorDecimals(int decimals)
{
    if (decimals >= 0)
        m_vectorDecimals = decimals;
}

// Gives an XPath expression for a parameter's select attribute, not the bare pattern: 3 yields
// string('0.000'), 0 yields string('0'). Without the string form, 0.000 would be evaluated as a
// number and the decimals would be lost.
vekString vekXSLCreator::NumberPattern(int decimals)
{
    if (decimals <= 0)
        return vekString("string('0')");
    vekString text("string('0.");
    for (int i = 0; i < decimals; ++i)
        text.AppendChar('0');
    text += "')";
    return text;
}

void vekXSLCreator::AppendElement(vekXMLElement& parent, const char* name, const char* attribute, const char* value)
{
    vekXMLElement element(name, *m_document);
    element.SetAttribute(attribute, value);
    parent.AddChild(element);
}

bool vekXSLCreator::AddTemplate(const char* name, const vekString& text)
{
    // The length is passed along so that the stream holds exactly the string's characters.
    std::istringstream stream(std::string(text.GetString(), static_cast<size_t>(text.Length())));
    vekXMLDoc piece;
    // Parsing the text separately keeps a malformed template out of the stylesheet: it is reported
    // by name, false is returned and the document stays as it was.
    if (!piece.LoadFromStream(stream) || piece.GetRootElement() == nullptr)
    {
        vekErrorMGR::Add((vekString("Stylesheet template left out, it does not parse: ") + name).GetString());
        return false;
    }
    // The parsed piece ends with this function, so its root is copied into the stylesheet, not
    // linked.
    m_document->GetRootElement()->AppendCopy(*piece.GetRootElement());
    return true;
}

bool vekXSLCreator::Create()
{
    vekXMLElement& root = *m_document->GetRootElement();
    root.SetAttribute("version", "1.0");
    root.SetAttribute("xmlns:xsl", kXslNamespace);

    vekXMLElement output("xsl:output", *m_document);
    output.SetAttribute("encoding", "iso-8859-1");
    output.SetAttribute("method", "html");
    root.AddChild(output);
    // These names are the ones the number cells refer to as $linRes, $angRes and $vecRes. Being
    // top-level parameters, their values are defaults that a parameter of the same name passed to
    // the transformation replaces.
    const struct
    {
        const char* name;
        int decimals;
    } parameters[] = {{"linRes", m_linearDecimals}, {"angRes", m_angularDecimals}, {"vecRes", m_vectorDecimals}};
    for (const auto& parameter : parameters)
    {
        vekXMLElement element("xsl:param", *m_document);
        element.SetAttribute("name", parameter.name);
        element.SetAttribute("select", NumberPattern(parameter.decimals).GetString());
        root.AddChild(element);
    }

    vekXMLElement page("xsl:template", *m_document);
    // The page hangs on the data's root element, so the relative selects in the body, such as
    // "NominalPoints", find the sections that are its direct children.
    page.SetAttribute("match", "MeasuredData");
    vekXMLElement html;
    vekXMLElement head;
    vekXMLElement body;
    page.AddChild(vekXMLElement("html", *m_document), html);
    html.AddChild(vekXMLElement("head", *m_document), head);
    head.AddChild(vekXMLElement("title", m_title.GetString(), *m_document));
    vekXMLElement link("link", *m_document);
    link.SetAttribute("rel", "stylesheet");
    link.SetAttribute("type", "text/css");
    link.SetAttribute("href", m_styleSheet.GetString());
    head.AddChild(link);
    html.AddChild(vekXMLElement("body", *m_document), body);
    // The body is still filled after this point, so it has to remain a handle on the node inside
    // the stylesheet.
    root.AddChild(page);

    // Header and footer are named templates, called from the page regardless of what the data
    // contains. The header text is escaped because it becomes part of XML that is parsed.
    vekString text = TemplateStart("name", "printHeader");
    text += "<div class=\"header\"><table width=\"100%\" border=\"0\"><tr><td align=\"left\" valign=\"top\">" +
            Image(m_logoImage, "border=\"0\" ") + "</td><td><h2>" + vekXMLDoc::EscapeText(m_headerText) +
            "</h2></td></tr><tr><td colspan=\"2\" align=\"middle\">" + Image(m_headlineImage, "") +
            "</td></tr></table></div></xsl:template>";
    bool added = AddTemplate("printHeader", text);
    AppendElement(body, "xsl:call-template", "name", "printHeader");

    // AddSection stands on the left of the && so that it runs even after an earlier failure; one
    // bad template makes the result false but does not stop the remaining sections.
    for (const int section : m_sections)
        added = AddSection(section, body) && added;
    m_sections.clear();

    text = TemplateStart("name", "printFooter");
    text += "<p/><div class=\"footer\"><center>" + Image(m_headlineImage, "") + "</center></div></xsl:template>";
    added = AddTemplate("printFooter", text) && added;
    AppendElement(body, "xsl:call-template", "name", "printFooter");
    return added;
}

// Most cases pair a matching template with an apply-templates in the body, so a section whose
// element is absent from the data prints nothing. The image is called by name and does not depend
// on the data.
bool vekXSLCreator::AddSection(int section, vekXMLElement& body)
{
    vekString text;
    bool added = true;
    switch (section)
    {
    case SECTION_FITTING:
    {
        // The titles must equal the title attributes of the data's coordinate systems. Each gets a
        // template that differs only in its div class and hands over to the shared "fitting"
        // template, which keeps the CoordinateSystem as its current node and so can read its title
        // and name.
        const char* const kinds[][2] = {{"Fitting Alignment", "fittingAlignment"}, {"Fitting Result", "fittingResult"}};
        for (const auto& kind : kinds)
        {
            text = TemplateStart("match", vekString("CoordinateSystem[@title='") + kind[0] + "']");
            text += vekString("<p/><div class=\"") + kind[1] + "\"><xsl:call-template name=\"fitting\"/></div></xsl:template>";
            added = AddTemplate(kind[1], text) && added;
        }
        text = TemplateStart("name", "fitting");
        // The seven columns are the row heading and three pairs of axis letter and value, as the
        // Rotation and Translation rows lay them out.
        text += vekString("<p/><table ") + kTableAttributes +
                "><tr><td class=\"head\" colspan=\"7\"><xsl:value-of select=\"@title\"/>: <xsl:value-of "
                "select=\"@name\"/></td></tr><xsl:apply-templates select=\"Rotation\"/><xsl:apply-templates "
                "select=\"Translation\"/></table></xsl:template>";
        added = AddTemplate("fitting", text) && added;
        text = TemplateStart("match", "Rotation");
        text += "<tr><td class=\"head2\">Rotation</td><td>A</td>" + NumberCell("Alpha", "angRes") + "<td>B</td>" +
                NumberCell("Beta", "angRes") + "<td>C</td>" + NumberCell("Gamma", "angRes") + "</tr></xsl:template>";
        added = AddTemplate("Rotation", text) && added;
        text = TemplateStart("match", "Translation");
        text += "<tr><td class=\"head2\">Translation</td><td>X</td>" + NumberCell("X", "linRes") + "<td>Y</td>" +
                NumberCell("Y", "linRes") + "<td>Z</td>" + NumberCell("Z", "linRes") + "</tr></xsl:template>";
        added = AddTemplate("Translation", text) && added;
        AppendElement(body, "xsl:apply-templates", "select", "CoordinateSystem");
        break;
    }
    case SECTION_NOMINALS:
    {
        // Eight columns: the number, three coordinates, three vector components and the surface
        // offset.
        const char* const labels[] = {"N", "X", "Y", "Z", "I", "J", "K", "O"};
        text = TemplateStart("match", "NominalPoints");
        text += vekString("<p/><div class=\"nominals\"><table ") + kTableAttributes +
                "><tr><td class=\"head\" colspan=\"8\">Nominal Values</td></tr><tr class=\"head2\">" +
                HeaderCells(labels, 8) + "</tr><xsl:for-each select=\"VectorPoint\"><tr><td><xsl:value-of "
                "select=\"@num\"/></td>" + NumberCells("Coordinate/*", "linRes") + NumberCells("Vector/*", "vecRes") +
                NumberCell("SurfaceOffset", "linRes") + "</tr></xsl:for-each></table></div></xsl:template>";
        added = AddTemplate("NominalPoints", text);
        AppendElement(body, "xsl:apply-templates", "select", "NominalPoints");
        break;
    }
    case SECTION_ERRORS:
    {
        // One number cell, five from the union, the error and the graphic make eight; the graphic
        // column has an empty heading.
        const char* const labels[] = {"N", "dX", "dY", "dZ", "U", "L", "D", ""};
        text = TemplateStart("match", "ErrorPoints");
        text += vekString("<p/><div class=\"errors\"><table ") + kTableAttributes +
                "><tr><td class=\"head\" colspan=\"8\">Error Values</td></tr><tr class=\"head2\">" +
                HeaderCells(labels, 8) + "</tr><xsl:for-each select=\"Point\"><tr><td><xsl:value-of "
                "select=\"@num\"/></td>" + NumberCells("XDeviation|YDeviation|ZDeviation|UpperTolerance|LowerTolerance",
                                                         "linRes") +
                NumberCell("Error", "linRes") +
                "<td><xsl:value-of select=\"ErrorGraphic\"/></td></tr></xsl:for-each></table></div></xsl:template>";
        added = AddTemplate("ErrorPoints", text);
        AppendElement(body, "xsl:apply-templates", "select", "ErrorPoints");
        break;
    }
    case SECTION_STATISTICS:
        text = TemplateStart("match", "Statistics");
        // One cell is written per child of the element, so the headings hold while its children
        // are mean, range and standard deviation in that order.
        text += vekString("<p/><div class=\"stats\"><table ") + kTableAttributes +
                "><tr><td class=\"head\" colspan=\"3\">Statistical Data</td></tr><tr class=\"head2\"><td>Mean</td>"
                "<td>Range</td><td>Std Dev</td></tr><tr>" + NumberCells("*", "linRes") +
                "</tr></table></div></xsl:template>";
        added = AddTemplate("Statistics", text);
        AppendElement(body, "xsl:apply-templates", "select", "Statistics");
        break;
    case SECTION_USER_DATA:
        // The id is an XPath literal (either quote may be in it), then escaped for the attribute.
        text = TemplateStart("match", vekXMLDoc::EscapeText(vekString("UserData[@Id=") +
                                             vekXMLCatalog::QuoteLiteral(m_userDataId.GetString()) + "]"));
        // The image source is the text of the UserData element, known only during the
        // transformation, hence the computed attribute.
        text += "<center><img><xsl:attribute name=\"SRC\"><xsl:value-of select=\".\"/></xsl:attribute></img>"
                "</center></xsl:template>";
        added = AddTemplate("UserData", text);
        AppendElement(body, "xsl:apply-templates", "select", "UserData");
        break;
    case SECTION_IMAGE:
        text = TemplateStart("name", "printImage");
        text += "<br/><div class=\"UserImage\"><img SRC=\"" + vekXMLDoc::EscapeText(m_userImage) + "\"/></div></xsl:template>";
        added = AddTemplate("printImage", text);
        AppendElement(body, "xsl:call-template", "name", "printImage");
        break;
    case SECTION_STATES:
    {
        // Each measurement of a state in three tables: its statistics, its compared points
        // (a point without a match has no measured values and "--" as its error) and its
        // raw measured points.
        const char* const statistics[] = {"Range", "Mean", "Std Dev", "Points", "Invalid", "Out of Tolerance"};
        // Fifteen columns: the number, six nominal values, seven measured values and the error.
        const char* const compared[] = {"N", "X", "Y", "Z", "I", "J", "K", "mX", "mY", "mZ", "mI", "mJ", "mK", "ER", "D"};
        const char* const raw[] = {"N", "X", "Y", "Z", "I", "J", "K", "ER"};
        // Three coordinates, three vector components and ER make seven cells, the width that the
        // "No match" cell spans when a point has no Measured element.
        const vekString measuredCells = NumberCells("Measured/Coordinate/*", "linRes") +
                                        NumberCells("Measured/Vector/*", "vecRes") + NumberCell("Measured/ER", "linRes");
        text = TemplateStart("match", "State");
        // Inside the loop the current node is a Measurement, so the type is read two levels up at
        // the State, and position() numbers the measurements from 1. In the unmatched branch the
        // error is copied as text, because format-number would turn "--" into NaN.
        text += vekString("<xsl:for-each select=\"Measurements/Measurement\"><p/><div class=\"state\"><table ") +
                kTableAttributes + "><tr><td class=\"head\" colspan=\"6\"><xsl:value-of select=\"../../@type\"/>: "
                "Measurement <xsl:value-of select=\"position()\"/></td></tr><tr class=\"head2\">" +
                HeaderCells(statistics, 6) + "</tr><tr>" + NumberCell("Statistics/Range", "linRes") +
                NumberCell("Statistics/Mean", "linRes") + NumberCell("Statistics/StdDev", "linRes") +
                "<td><xsl:value-of select=\"Statistics/NumPoints\"/></td><td><xsl:value-of "
                "select=\"Statistics/InvalidCount\"/></td><td><xsl:value-of select=\"Statistics/OutTolCount\"/></td>"
                "</tr></table><p/><table " + kTableAttributes +
                "><tr><td class=\"head\" colspan=\"15\">Compared Points</td></tr><tr class=\"head2\">" +
                HeaderCells(compared, 15) + "</tr><xsl:for-each select=\"Comparison/Point\"><tr><td><xsl:value-of "
                "select=\"@num\"/></td>" + NumberCells("Nominal/Coordinate/*", "linRes") +
                NumberCells("Nominal/Vector/*", "vecRes") + "<xsl:choose><xsl:when test=\"Measured\">" + measuredCells +
                NumberCell("Error", "linRes") + "</xsl:when><xsl:otherwise><td colspan=\"7\">No match</td><td>"
                "<xsl:value-of select=\"Error\"/></td></xsl:otherwise></xsl:choose></tr></xsl:for-each></table><p/>"
                "<table " + kTableAttributes + "><tr><td class=\"head\" colspan=\"8\">Raw Points</td></tr>"
                "<tr class=\"head2\">" + HeaderCells(raw, 8) + "</tr><xsl:for-each select=\"Raw/Measured\"><tr><td>"
                "<xsl:value-of select=\"position()\"/></td>" + NumberCells("Coordinate/*", "linRes") +
                NumberCells("Vector/*", "vecRes") + NumberCell("ER", "linRes") +
                "</tr></xsl:for-each></table></div></xsl:for-each></xsl:template>";
        added = AddTemplate("State", text);
        AppendElement(body, "xsl:apply-templates", "select", "State");
        break;
    }
    // An unknown code adds nothing and counts as success.
    default:
        break;
    }
    return added;
}
