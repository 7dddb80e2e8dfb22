// The XML document as users' files reach it: loaded, then every element walked and queried
// (names, texts, attributes, children by index, by name and by path, numbers, coordinates,
// parameter lists, paths, dumps) and edited (attributes, texts, names, added, inserted,
// copied and deleted children). Invariants: a document that loads saves, and what it saved
// loads again and saves to the same text, before and after the edits; the child count is
// the children a walk finds; a child found by index or name is that child; an attribute set
// reads back; an added child is counted.

#include "vekCoordinate.h"
#include "vekFuzzCheck.h"
#include "vekParameterList.h"
#include "vekString.h"
#include "vekStringArray.h"
#include "vekVector.h"
#include "vekXMLDoc.h"
#include "vekXMLElement.h"

#include <sstream>
#include <string>

namespace
{
constexpr int MAX_ELEMENTS = 2000;
constexpr int MAX_DEPTH = 64;

void CheckRoundTrip(vekXMLDoc& document)
{
    std::ostringstream first;
    FuzzCheck(document.SaveToStream(first), "a loaded document saves");
    std::istringstream again(first.str());
    vekXMLDoc second;
    FuzzCheck(second.LoadFromStream(again), "a saved document loads again");
    std::ostringstream secondText;
    FuzzCheck(second.SaveToStream(secondText), "a reloaded document saves");
    FuzzCheck(first.str() == secondText.str(), "saving a reloaded document gives the same text");
}

void Query(vekXMLElement& element)
{
    const vekString name = element.GetName();
    // Not IsValidName: the parser takes the later XML rules for names (U+20AC in a name),
    // IsValidName the earlier ones.
    FuzzCheck(!name.IsEmpty(), "an element has a name");
    (void)element.GetText();
    (void)element.GetNamespace();
    vekStringArray attributes;
    element.GetAttributeNames(attributes);
    for (int i = 0; i < attributes.GetCount(); ++i)
    {
        vekString value;
        FuzzCheck(element.GetAttribute(attributes[i]->GetString(), value) == 0, "a listed attribute is present");
    }
    vekString path;
    element.GetXPath(path);
    vekString dump;
    element.Dump(dump, (attributes.GetCount() & 1) != 0);
    (void)element.GetCoordinate();
    (void)element.GetVector();
    vekParameterList list;
    element.GetParameterList(list, name.GetString());

    // Children by a walk, by index and by name.
    int walked = 0;
    vekXMLElement child;
    for (int answer = element.GetFirstChild(child); answer == 0 && walked < MAX_ELEMENTS; answer = child.GetNextSibling(child))
    {
        ++walked;
        vekXMLElement byIndex;
        FuzzCheck(element.GetChild(walked, byIndex) == 0 && byIndex.GetNode() == child.GetNode(),
                  "the child at an index is the child a walk finds there");
        const vekString childName = child.GetName();
        vekXMLElement byName;
        FuzzCheck(element.FindChild(childName.GetString(), byName) == 0 &&
                      byName.GetName() == childName,
                  "a child is found by its name");
        FuzzCheck(element.HasChild(childName.GetString()), "a child's name is a child");
        (void)element.GetChildDouble(childName.GetString());
        (void)element.GetChildInt(childName.GetString());
        (void)element.GetChildText(childName.GetString());
        vekXMLElement parent;
        FuzzCheck(child.GetParent(parent) == 0 && parent.GetNode() == element.GetNode(), "a child's parent is the element");
        vekString twoLevels = childName;
        twoLevels += ".";
        twoLevels += childName;
        vekXMLElement found;
        element.FindByPath(twoLevels.GetString(), found, '.');
    }
    if (walked < MAX_ELEMENTS)
        FuzzCheck(element.GetChildCount() == walked, "the child count is the children a walk finds");
}

// Every element in document order, at most MAX_ELEMENTS, each queried.
void Walk(vekXMLElement& element, int depth, int& visited)
{
    if (depth > MAX_DEPTH || visited >= MAX_ELEMENTS)
        return;
    ++visited;
    Query(element);
    vekXMLElement child;
    for (int answer = element.GetFirstChild(child); answer == 0 && visited < MAX_ELEMENTS; answer = child.GetNextSibling(child))
    {
        vekXMLElement inner(child);
        Walk(inner, depth + 1, visited);
    }
}

// Edits picked by the bytes: on the root and on its children.
void Edit(vekXMLDoc& document, const uint8_t* data, size_t size)
{
    vekXMLElement* root = document.GetRootElement();
    if (root == nullptr)
        return;
    const unsigned pick = size > 0 ? data[size - 1] : 0;
    // Printable ASCII of the first bytes: values and names as code gives them.
    std::string safe;
    for (size_t i = 0; i < size && safe.size() < 24; ++i)
        if (data[i] >= 0x20 && data[i] < 0x7f)
            safe += static_cast<char>(data[i]);
    root->SetAttribute("fuzz", safe.c_str());
    vekString read;
    FuzzCheck(root->GetAttribute("fuzz", read) == 0 && read.CompareWithCase(safe.c_str()), "an attribute set reads back");
    if (pick & 1)
        root->RemoveAttribute("fuzz");
    const int before = root->GetChildCount();
    vekXMLElement added("added", safe.c_str(), document);
    root->AddChild(added);
    FuzzCheck(root->GetChildCount() == before + 1, "an added child is counted");
    vekXMLElement first;
    if (root->GetFirstChild(first) == 0)
    {
        if (pick & 2)
            first.SetText(safe.c_str());
        if (pick & 4)
            first.SetName("renamed");
        vekXMLElement copy(document);
        copy.CopyFrom(first);
        // Positions from 1: below 1 inserts nothing, and the copy would be left unattached.
        root->InsertChild(copy, static_cast<int>(pick % 5) + 1);
        if (pick & 8)
            first.AppendCopy(*root);
    }
    vekXMLElement last;
    if ((pick & 16) && root->GetChild(root->GetChildCount(), last) == 0)
        last.Delete();
    if (pick & 32)
        root->SetName(safe.c_str());
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::istringstream input(std::string(reinterpret_cast<const char*>(data), size));
    vekXMLDoc document;
    if (!document.LoadFromStream(input))
        return 0;
    CheckRoundTrip(document);
    if (vekXMLElement* root = document.GetRootElement())
    {
        int visited = 0;
        Walk(*root, 0, visited);
    }
    Edit(document, data, size);
    CheckRoundTrip(document);
    return 0;
}
