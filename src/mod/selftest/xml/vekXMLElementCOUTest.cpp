// The collection of element wrappers: wrappers bound to the nodes added, in order, across
// growth; a slot beyond the count holds no node.

#include "vekUTest.h"
#include "vekXMLDoc.h"
#include "vekXMLElement.h"
#include "vekXMLElementCO.h"

// Run makes eight elements in one document and takes one collection through its stages: two
// entries, eight, 108, then none after Reset. Each stage relies on the additions before it, so one
// can't be moved or dropped without changing the later indexes.
class vekXMLElementCOUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekXMLDoc document("newDoc");
        vekXMLElementCO elements(document);
        vekXMLElement* root = document.GetRootElement();
        vekXMLElement names[8];
        for (int i = 0; i < 8; ++i)
        {
            vekString name("name");
            name.AppendInt(i + 1);
            // The second argument leaves names[i] bound to the attached child, whose node is what
            // the collection is given.
            root->AddChild(vekXMLElement(name, document), names[i]);
        }
        elements.Add(names[0].GetNode());
        elements.Add(names[1].GetNode());
        AssertText(1, elements.GetAt(0).GetName(), "name1", "Wrong element returned");
        AssertText(2, elements.GetAt(1).GetName(), "name2", "Wrong element returned");
        // Reading slot 2 with two entries is expected to raise one assert, so the read sits
        // between these two calls.
        SetExpectedAsserts(1);
        Assert(3, elements.GetAt(2).GetNode() == nullptr, "A slot beyond the count should hold no node");
        CheckExpectedAsserts(3);
        for (int i = 2; i < 8; ++i)
            elements.Add(names[i].GetNode());
        AssertText(4, elements.GetAt(7).GetName(), "name8", "Wrong element returned");

        // Growth past the first storage keeps the wrappers on their nodes.
        for (int i = 0; i < 100; ++i)
            elements.Add(names[i % 8].GetNode());
        bool inPlace = elements.GetCount() == 108;
        // Slots from 8 on repeat the eight nodes: slot 107 gives (107 - 8) % 8 = 3, the node of
        // name4.
        for (int i = 0; i < 108 && inPlace; ++i)
            inPlace = elements.GetAt(i).GetNode() == names[i < 8 ? i : (i - 8) % 8].GetNode();
        Assert(5, inPlace, "Wrappers should keep their nodes when the collection grows");
        Assert(6, elements.GetAt(100000).GetNode() == nullptr, "An index beyond the storage should give no node");
        Assert(7, &elements.GetDocument() == &document, "The collection should belong to its document");
        elements.Reset();
        Assert(8, elements.IsEmpty() && elements.GetAt(0).GetNode() == nullptr, "Reset should forget every wrapper");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekXMLElementCOUTest);
