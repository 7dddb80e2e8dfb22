/*
 * Builds XPath queries from search terms, identifiers and connector directions, and runs them
 * through Query and FindNode. The path of a part found earlier is the start of the connector
 * queries, so those need an element whose path is set.
 */
#include "vekXMLPartsCatalog.h"

#include "vekXMLCatalogElement.h"
#include "vekXMLCatalogElementCO.h"
#include "vekXMLElement.h"
#include "vekXMLSearchTerm.h"
#include "vekXMLSearchTermCO.h"

namespace
{
// The comparison as XPath writes it. The term keeps "<" escaped for XML documents; a query
// needs the operator itself.
const char* Comparison(const vekXMLSearchTerm& term)
{
    switch (term.GetConditional())
    {
    case 2:
        return "<";
    case 4:
        return "<=";
    default:
        return term.GetConditionalString();
    }
}
} // namespace

vekXMLPartsCatalog::vekXMLPartsCatalog(const char* fileName, const char* schemaFileName, bool loadNow)
    : vekXMLCatalog(fileName, schemaFileName, true, loadNow)
{
}

vekXMLPartsCatalog::~vekXMLPartsCatalog() = default;

bool vekXMLPartsCatalog::FindParts(const vekXMLSearchTerm& term, vekXMLCatalogElementCO& out)
{
    vekString query("/*/*/*");
    AppendTerm(query, term);
    return Query(query, out);
}

bool vekXMLPartsCatalog::FindParts(vekXMLSearchTermCO& terms, vekXMLCatalogElementCO& out)
{
    vekString query("/*/*/*");
    for (int n = 0; n < terms.GetCount(); ++n)
        AppendTerm(query, terms.GetAt(n));
    return Query(query, out);
}

bool vekXMLPartsCatalog::FindById(const char* id, vekXMLCatalogElement& out)
{
    vekString name(id);
    name.Capitalise();
    // Each blank gets its own underscore: "ab 1" becomes "AB_1".
    for (char blank : {' ', '\t', '\r', '\n'})
        name.ReplaceChar(blank, '_');
    const vekString query = vekString("id(") + QuoteLiteral(name) + ")";
    vekXMLElement node;
    if (!FindNode(query, node))
        return false;
    // The element receives the id() expression as its path, not the node just found.
    out.Set(this, query);
    return true;
}

int vekXMLPartsCatalog::FindLowerConnectorNumber(const vekXMLCatalogElement& part, const char* childName, int i, int j, int k)
{
    // The child name enters the query unquoted, so anything but a plain name could change the
    // query's meaning.
    if (!vekXMLElement::IsValidName(childName))
        return -1;
    vekString query;
    query.Format("%s/LowerConnectors/LowerConnector/%s", part.GetPath().GetString(), childName);
    vekString step;
    // Each "/.." climbs from a matched component back to the direction child, so I, J and K must
    // all match under the same one; the last two climb to LowerConnector, whose Number is read.
    step.Format("/I[text()='%d']/../J[text()='%d']/../K[text()='%d']/../../Number", i, j, k);
    query += step;
    vekXMLElement number;
    int value = -1;
    // The path is tested first: a blank one would make the query start at the document root.
    if (part.GetPath().IsBlank() || !FindNode(query, number) || !number.GetText().GetAsInteger(value))
        return -1;
    return value;
}

bool vekXMLPartsCatalog::GetLowerConnectorType(const vekXMLCatalogElement& part, int number, vekString& out)
{
    if (part.GetPath().IsBlank())
        return false;
    vekString query;
    // The number is unquoted, so XPath compares numerically: 7 also matches a text of "07".
    query.Format("%s/LowerConnectors/LowerConnector/Number[text()=%d]/../Connector", part.GetPath().GetString(), number);
    vekXMLElement connector;
    if (!FindNode(query, connector))
        return false;
    out = connector.GetText();
    return !out.IsBlank();
}

void vekXMLPartsCatalog::AppendTerm(vekString& query, const vekXMLSearchTerm& term)
{
    query += "/";
    if (!term.GetName().IsBlank())
        query += term.GetName();
    query += "[text()";
    query += Comparison(term);
    query += term.GetValue().IsBlank() ? vekString("\"\"") : QuoteLiteral(term.GetValue(), '"');
    query += "]/";
    if (!term.GetReturn().IsBlank())
        query += term.GetReturn();
}
