#pragma once
// Reading a published HTML report back with libxml2's HTML parser: the cell texts of each
// table row, grouped by the class of the div the table stands in, the linked style sheet and
// every file the page refers to.

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <map>
#include <string>
#include <vector>

namespace vekReportCells {

using Row = std::vector<std::string>;

inline std::string TextOf(xmlNode* node)
{
    xmlChar* content = xmlNodeGetContent(node);
    std::string text = content != nullptr ? reinterpret_cast<const char*>(content) : "";
    xmlFree(content);
    return text;
}

inline std::string ClassOf(xmlNode* node)
{
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>("class"));
    std::string text = value != nullptr ? reinterpret_cast<const char*>(value) : "";
    xmlFree(value);
    return text;
}

inline bool Named(xmlNode* node, const char* name)
{
    return node->type == XML_ELEMENT_NODE && xmlStrcasecmp(node->name, reinterpret_cast<const xmlChar*>(name)) == 0;
}

// The rows (cell texts) of the tables below each div, by the div's class.
inline void CollectTables(xmlNode* node, const std::string& block, std::map<std::string, std::vector<Row>>& tables)
{
    for (xmlNode* child = node; child != nullptr; child = child->next)
    {
        std::string inside = block;
        if (Named(child, "div"))
            inside = ClassOf(child);
        if (Named(child, "tr"))
        {
            Row row;
            for (xmlNode* cell = child->children; cell != nullptr; cell = cell->next)
                if (Named(cell, "td"))
                    row.push_back(TextOf(cell));
            tables[inside].push_back(row);
            continue;
        }
        CollectTables(child->children, inside, tables);
    }
}

// The href of the first link element.
inline std::string LinkedSheet(xmlNode* node)
{
    for (xmlNode* child = node; child != nullptr; child = child->next)
    {
        if (Named(child, "link"))
        {
            xmlChar* value = xmlGetProp(child, reinterpret_cast<const xmlChar*>("href"));
            std::string text = value != nullptr ? reinterpret_cast<const char*>(value) : "";
            xmlFree(value);
            return text;
        }
        const std::string found = LinkedSheet(child->children);
        if (!found.empty())
            return found;
    }
    return std::string();
}

// Every file the page refers to: the href and src attributes of all its elements (any case).
inline void LinkedFiles(xmlNode* node, std::vector<std::string>& files)
{
    for (xmlNode* child = node; child != nullptr; child = child->next)
    {
        if (child->type != XML_ELEMENT_NODE)
            continue;
        for (xmlAttr* attribute = child->properties; attribute != nullptr; attribute = attribute->next)
        {
            if (xmlStrcasecmp(attribute->name, reinterpret_cast<const xmlChar*>("href")) != 0 &&
                xmlStrcasecmp(attribute->name, reinterpret_cast<const xmlChar*>("src")) != 0)
                continue;
            xmlChar* value = xmlNodeListGetString(child->doc, attribute->children, 1);
            files.push_back(value != nullptr ? reinterpret_cast<const char*>(value) : "");
            xmlFree(value);
        }
        LinkedFiles(child->children, files);
    }
}

inline std::string Join(const Row& row)
{
    std::string text;
    for (const std::string& cell : row)
        text += "[" + cell + "]";
    return text;
}

} // namespace vekReportCells
