#pragma once
// A tree in an XML file of its own: the document's root element (named by the caller) holds
// the tree's node element. Both directions report a failure to the error manager and answer
// false: a file that cannot be written, a tree too deep for the XML form, a file that is
// missing, damaged (not well-formed, nested too deep, huge values the parser refuses) or
// holds no node. A failed read leaves the tree as it was.

class vekTree;

class vekTreeXMLFile
{
public:
    vekTreeXMLFile() = delete;

    static bool Save(const vekTree& tree, const char* fileName, const char* rootName);
    // Reads the file's node into the tree (its children are appended as plain nodes).
    static bool Load(vekTree& tree, const char* fileName);
};
