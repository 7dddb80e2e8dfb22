/*
 * Answers XPath queries on small fixed XML models. XPathAnswer cuts the path out of the arguments,
 * ParseXPath splits it into steps, XPathModel builds the tree, and SelectXPath narrows a set of
 * nodes step by step and writes out those left. A malformed query, an unknown model and an empty
 * selection all end in the same error line. The tree is built anew for each query, so nothing
 * carries over from one to the next.
 */
#include "IppSimXPath.h"

#include "IppSimText.h"

#include <vector>

namespace ippsim {

namespace {

// A small XML tree, for the XPath queries of the machine, component, tool and environment
// models.
struct XmlNode
{
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::string text;
    std::vector<XmlNode> children;

    XmlNode(const char* n, const char* t = "") : name(n), text(t) {}
    // Attribute and Child return the node itself so that a model can be written as one chained
    // expression.
    XmlNode& Attribute(const char* a, const char* v)
    {
        attributes.emplace_back(a, v);
        return *this;
    }
    XmlNode& Child(const XmlNode& child)
    {
        // The child is copied, so it must be complete before it is handed over; later changes to
        // the original do not reach the tree.
        children.push_back(child);
        return *this;
    }

    std::string Write() const
    {
        // Attribute values and text are written without XML escaping, so the models must not hold
        // characters such as '<' or '&'.
        std::string xml = "<" + name;
        for (const auto& a : attributes)
            xml += " " + a.first + "=\"" + a.second + "\"";
        xml += ">" + text;
        for (const XmlNode& child : children)
            xml += child.Write();
        return xml + "</" + name + ">";
    }
};

// One step of a path: a name and an optional test "[@attribute='value']" or
// "[child='value']"; `deep` when the step follows "//".
struct XPathStep
{
    bool deep = false;
    std::string name;
    bool hasTest = false;
    // Has a meaning only when hasTest is set: true compares an attribute, false the text of a
    // child element.
    bool attributeTest = false;
    std::string testName;
    std::string testValue;
};

// The steps of an absolute location path; false when it is not one this server reads.
bool ParseXPath(const std::string& path, std::vector<XPathStep>& steps);

bool PassesTest(const XmlNode& node, const XPathStep& step);

void Descendants(const XmlNode& node, const XPathStep& step, std::vector<const XmlNode*>& found);

// The nodes the path selects, each written as XML; the root is the document's element.
std::vector<std::string> SelectXPath(const XmlNode& root, const std::vector<XPathStep>& steps);

// The models that "GetProp(XPath.<model>("path"))" queries.
XmlNode XPathModel(const std::string& model);

// Reads one step per turn of the loop. "//IppTool[@name='RefTool']" gives a single deep step named
// IppTool with an attribute test of name against RefTool. On failure steps may already hold the
// steps read so far, so the caller must not use them.
bool ParseXPath(const std::string& path, std::vector<XPathStep>& steps)
{
    size_t at = 0;
    while (at < path.size())
    {
        // Refuses relative paths, and also whatever follows a step other than a new one, such as a
        // second test in brackets.
        if (path[at] != '/')
            return false;
        XPathStep step;
        ++at;
        if (at < path.size() && path[at] == '/')
        {
            step.deep = true;
            ++at;
        }
        const size_t nameStart = at;
        while (at < path.size() && (std::isalnum(static_cast<unsigned char>(path[at])) || path[at] == '_' || path[at] == '-'))
            ++at;
        step.name = path.substr(nameStart, at - nameStart);
        // Wildcards and a slash at the end of the path are refused here, as they leave the name
        // empty.
        if (step.name.empty())
            return false;
        if (at < path.size() && path[at] == '[')
        {
            // The first ']' ends the test, so a tested value cannot contain one.
            const size_t close = path.find(']', at);
            if (close == std::string::npos)
                return false;
            std::string test = path.substr(at + 1, close - at - 1);
            at = close + 1;
            step.hasTest = true;
            if (!test.empty() && test[0] == '@')
            {
                step.attributeTest = true;
                test.erase(0, 1);
            }
            const size_t equals = test.find('=');
            // The size is checked first so that the character after '=' exists before it is looked
            // at.
            if (equals == std::string::npos || equals + 2 > test.size() || test[equals + 1] != '\'' || test.back() != '\'')
                return false;
            step.testName = test.substr(0, equals);
            // The value starts after the '=' and its quote and stops before the closing quote. In
            // "name='RefTool'" the '=' is at 4 and the size is 14, so 7 characters are taken from
            // position 6.
            step.testValue = test.substr(equals + 2, test.size() - equals - 3);
        }
        steps.push_back(step);
    }
    // An empty path is refused: with no steps, SelectXPath would return its own wrapper node.
    return !steps.empty();
}

bool PassesTest(const XmlNode& node, const XPathStep& step)
{
    if (node.name != step.name)
        return false;
    if (!step.hasTest)
        return true;
    if (step.attributeTest)
    {
        for (const auto& a : node.attributes)
            if (a.first == step.testName && a.second == step.testValue)
                return true;
        return false;
    }
    // Looks at direct children only, and the text must match exactly, letter case included.
    for (const XmlNode& child : node.children)
        if (child.name == step.testName && child.text == step.testValue)
            return true;
    return false;
}

void Descendants(const XmlNode& node, const XPathStep& step, std::vector<const XmlNode*>& found)
{
    for (const XmlNode& child : node.children)
    {
        if (PassesTest(child, step))
            found.push_back(&child);
        // Goes on below a node that matched as well, so matches nested in one another are all
        // found, in document order. The starting node itself is not tested.
        Descendants(child, step, found);
    }
}

std::vector<std::string> SelectXPath(const XmlNode& root, const std::vector<XPathStep>& steps)
{
    // The nameless wrapper makes the root a child like any other, so the first step of
    // "/Machine/Box" can match the root by its name.
    XmlNode document("");
    document.children.push_back(root);
    // These pointers lead into document, which must stay unchanged until the selected nodes are
    // written out.
    std::vector<const XmlNode*> current{&document};
    for (const XPathStep& step : steps)
    {
        std::vector<const XmlNode*> next;
        for (const XmlNode* node : current)
        {
            if (step.deep)
                Descendants(*node, step, next);
            else
                for (const XmlNode& child : node->children)
                    if (PassesTest(child, step))
                        next.push_back(&child);
        }
        // Once a step matches nothing the set stays empty through the steps that follow.
        current = next;
    }
    std::vector<std::string> written;
    for (const XmlNode* node : current)
        written.push_back(node->Write());
    return written;
}

// Model names are compared without regard to letter case, unlike the element names in a path.
XmlNode XPathModel(const std::string& model)
{
    if (SameText(model, "Machine"))
        return XmlNode("Machine")
            .Child(XmlNode("Box").Child(XmlNode("Length", "1000")).Child(XmlNode("Width", "700")).Child(XmlNode("Height", "100")))
            .Child(XmlNode("EquipmentLink").Attribute("name", "Sphere1").Child(XmlNode("Selected", "true")));
    if (SameText(model, "Components"))
        return XmlNode("Components")
            .Child(XmlNode("Component")
                       .Attribute("name", "KD63-1x20x2")
                       .Child(XmlNode("UpperConnector", "WN48-1Holder"))
                       .Child(XmlNode("LowerConnector", "M2")));
    // "//IppTool[CanScan='true']" selects RefTool alone here, while "//IppTool" selects both
    // tools.
    if (SameText(model, "Tools"))
        return XmlNode("Tools")
            .Child(XmlNode("IppTool").Attribute("name", "RefTool").Child(XmlNode("CanScan", "true")))
            .Child(XmlNode("IppTool").Attribute("name", "TouchProbe").Child(XmlNode("CanScan", "false")));
    if (SameText(model, "Environment"))
        return XmlNode("Environment").Child(XmlNode("ActiveRotaryTable", "Table1"));
    // An unknown model gives a nameless element. A parsed step always has a name, so nothing can
    // match it and the query ends in the error line.
    return XmlNode("");
}

} // namespace

std::string XPathAnswer(const std::string& arguments)
{
    static const std::string BAD = ErrorLine(2, 2508, "", "Bad XPath");
    const size_t open = arguments.find('(');
    // The least that passes is "(", two quotes and ")", hence the 4. Without the size check one
    // quote could serve as both the opening and the closing one.
    if (open == std::string::npos || arguments.back() != ')' || arguments.size() < open + 4 || arguments[open + 1] != '"' ||
        arguments[arguments.size() - 2] != '"')
        return BAD;
    // Leaves out two characters at each end. For XPath.Tools("//IppTool") the parenthesis is at 11
    // and the size is 24, so 9 characters are taken from position 13.
    const std::string path = arguments.substr(open + 2, arguments.size() - open - 4);
    std::vector<XPathStep> steps;
    if (!ParseXPath(path, steps))
        return BAD;
    // The model name starts at 6, after "XPath.", and runs to the parenthesis. The prefix is
    // expected to be there and is not compared here.
    const std::vector<std::string> selected = SelectXPath(XPathModel(arguments.substr(6, open - 6)), steps);
    if (selected.empty())
        return BAD;
    // The selected elements are set side by side, so the XMLTree element around them gives the
    // document its single root.
    std::string tree;
    for (const std::string& element : selected)
        tree += element;
    return "# <?xml version=\"1.0\" encoding=\"UTF-8\"?><XMLTree>" + tree + "</XMLTree>";
}

} // namespace ippsim
