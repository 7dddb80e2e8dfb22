#pragma once
// A catalogue of probe parts (root, body, then one "Part" element per part), validated
// whenever it is loaded, with the look-ups of parts by search terms, by identifier and by
// connector. Values and identifiers enter the queries as XPath string literals, never as
// query text.

#include "vekXMLCatalog.h"

class vekXMLCatalogElement;
class vekXMLSearchTerm;
class vekXMLSearchTermCO;

class vekXMLPartsCatalog : public vekXMLCatalog
{
public:
    vekXMLPartsCatalog(const char* fileName, const char* schemaFileName, bool loadNow);
    ~vekXMLPartsCatalog() override;

    // Query of the term's expression: "/*/*/*/" name "[text()" comparison value "]/" return.
    bool FindParts(const vekXMLSearchTerm& term, vekXMLCatalogElementCO& out);
    // One chained query: from "/*/*/*", each term in order adds
    // "/" name "[text()" comparison value "]/" return, so each searches below the result of
    // the one before.
    bool FindParts(vekXMLSearchTermCO& terms, vekXMLCatalogElementCO& out);
    // The part whose identifier attribute is the id in capitals with every blank made "_"
    // (the id() index of the validated document). When found, out is set to this catalogue
    // and the look-up's expression; otherwise out is untouched.
    bool FindById(const char* id, vekXMLCatalogElement& out);
    // The "Number" of the part's lower connector whose direction child of that name has the
    // components I, J, K (compared as texts); -1 when there is none, the number is no
    // integer or the child name is not an XML name.
    int FindLowerConnectorNumber(const vekXMLCatalogElement& part, const char* childName, int i, int j, int k);
    // The "Connector" text of the part's lower connector of that number; true when it is
    // not blank.
    bool GetLowerConnectorType(const vekXMLCatalogElement& part, int number, vekString& out);

    // The query step of one term appended to the text.
    static void AppendTerm(vekString& query, const vekXMLSearchTerm& term);
};
