#pragma once
// The XML reader of saved data: parses a whole XML file (as vekXMLDataSaver writes it, or
// any other) and offers a cursor over its elements. The caller moves down into child
// elements by name and occurrence or by position, reads the text of named children as
// typed values and the attributes of the current element, and moves back up. Reads look at
// the children of the current node at the time of the call and never move the cursor.
// The cursor is an element or, after leaving the root, the document node. Texts come back
// as the file holds them, in UTF-8. A file that is missing or does not parse leaves no
// document: every move and read then answers false and names and texts are empty.

#include "vekDataLoader.h"
#include "vekError.h"
#include "vekXMLDoc.h"
#include "vekXMLElement.h"

#include <iosfwd>
#include <vector>

class vekXMLDataLoader : public vekDataLoader
{
public:
    // Parses the file; the cursor is on the root element. With ignoreBlanks the white space
    // between elements is dropped while parsing (an element whose only content is blanks
    // keeps it): for readers that look at elements and their values only, which then walk
    // and keep half the nodes.
    explicit vekXMLDataLoader(const char* fileName, bool ignoreBlanks = false);
    // Parses the stream's bytes; the cursor is on the root element.
    explicit vekXMLDataLoader(std::istream& stream);
    // No document, for Open.
    vekXMLDataLoader();
    ~vekXMLDataLoader() override;

    // The occurrence-th (from 1) child element whose name equals the name ignoring case.
    bool EnterChild(const char* name, int occurrence) override;
    // The child element at the position (from 1), whatever its name.
    bool EnterChildAt(int position) override;
    bool EnterSection(const char* name) override;
    // Text beginning with a digit: the integer reading is not 0 (out unchanged when it is
    // no integer); otherwise "true", "yes" or "on" in any case. True when the child exists.
    bool ReadBool(const char* name, bool& value) override;
    // out is 0 when the child exists but holds no number.
    bool ReadDouble(const char* name, double& value) override;
    // The leading integer ("12.5" gives 12); false, out unchanged, when there is none or it
    // leaves the 32-bit range.
    bool ReadInt(const char* name, int32_t& value) override;
    bool ReadString(const char* name, vekString& value) override;
    // Fills the property from the first child named after it, by its "type" attribute:
    // 0 unchanged, 1 bool, 2 int, 4 double, 16 a null object pointer, 32 an empty smart
    // pointer, any other a text. False, property unchanged, when there is no such child.
    bool ReadProperty(vekProperty& property) override;
    // The parent node becomes current (the document node above the root); false when none.
    bool LeaveSection() override;
    void GetSectionName(vekString& name) override;
    // The text of the current node and all its descendants, white space included.
    void GetSectionText(vekString& text) override;
    bool GetAttribute(const char* name, vekString& value) override;

    // The text of the first child of that name; false when there is none.
    bool GetChildText(const char* name, vekString& text);
    // An attribute of the first child of that name; false when child or attribute is absent.
    bool GetChildAttribute(const char* childName, const char* attributeName, vekString& value);
    // Loads the file in place of any document held; code 1 when it did not load.
    vekError Open(const char* fileName);
    bool IsLoaded() const { return m_document.IsLoaded(); }

private:
    vekXMLDoc m_document;
    vekXMLElement m_current;
    // The elements entered on the way down to the current one, each with its child cursor,
    // so that walking the children of a section in order stays linear.
    std::vector<vekXMLElement> m_path;

    // The cursor on the root element, or on no node.
    void StartAtRoot();
};

// Factory of the saved-data reader: a new loader for a file name with the suffix "xml" in
// any case, else null. The caller owns the result.
vekDataLoader* CreateXMLDataLoader(const char* fileName);
