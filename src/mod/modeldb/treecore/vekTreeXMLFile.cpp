#include "vekTreeXMLFile.h"

#include "vekDataSinkFile.h"
#include "vekErrorMGR.h"
#include "vekTree.h"
#include "vekUtils.h"
#include "vekXMLDataLoader.h"
#include "vekXMLDataSaver.h"

namespace
{
// A file sink that remembers whether any line failed to reach the file.
class CheckedFileSink : public vekDataSinkFile
{
public:
    explicit CheckedFileSink(const char* fileName) : vekDataSinkFile(fileName) {}

    int Write(const char* text) override
    {
        const int result = vekDataSinkFile::Write(text);
        if (result != 0)
            m_failed = true;
        return result;
    }
    bool HasFailed() const { return m_failed; }

private:
    bool m_failed = false;
};

bool Fail(const char* message, const char* fileName)
{
    vekErrorMGR::Report(Translate(message), fileName != nullptr ? fileName : "", -1, -1, 4);
    return false;
}
} // namespace

bool vekTreeXMLFile::Save(const vekTree& tree, const char* fileName, const char* rootName)
{
    if (tree.GetDepth() > vekTree::MAX_XML_DEPTH)
        return Fail("The tree is too deep to be written as XML", fileName);
    CheckedFileSink sink(fileName);
    if (!sink.IsReady())
        return Fail("Failed to write the tree file", fileName);
    {
        vekXMLDataSaver saver(sink, rootName);
        if (saver.HasError())
            return Fail("Failed to write the tree file", fileName);
        tree.WriteXML(saver);
    }
    const bool flushed = sink.Flush() == 0;
    if (sink.HasFailed() || !flushed || !sink.Close())
        return Fail("Failed to write the tree file", fileName);
    return true;
}

bool vekTreeXMLFile::Load(vekTree& tree, const char* fileName)
{
    // Nodes are read from elements and their values only, so the layout's white space
    // between elements is not kept; a value of blanks alone is its element's only content
    // and stays.
    vekXMLDataLoader loader(fileName, true);
    if (!loader.IsLoaded())
        return Fail("Failed to read the tree file", fileName);
    if (!loader.EnterChildAt(1))
        return Fail("The tree file holds no tree", fileName);
    if (!tree.ReadXML(loader))
        return Fail("The tree file is nested too deeply", fileName);
    return true;
}
