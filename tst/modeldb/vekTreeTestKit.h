#pragma once
// Shared by the tree tests: a database view that counts its redraws, a file read whole, and a
// persistent object saved and loaded back through the in-memory saver and loader.

#include "vekClassBase.h"
#include "vekDBView.h"
#include "vekSessionLoader.h"
#include "vekSessionSaver.h"
#include "vekUTestDataLoader.h"
#include "vekUTestDataNode.h"
#include "vekUTestDataSaver.h"

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace vekTreeTestKit
{
class CountingView : public vekDBView
{
public:
    void Redraw() override { ++m_redraws; }
    int m_redraws = 0;
};

inline std::string ReadWhole(const char* path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}
// A new object loaded from what the object saved; null when it did not load.
inline std::unique_ptr<vekClassBase> SaveAndLoad(const vekClassBase& object)
{
    vekUTestDataSaver writer("vekXMLTree");
    {
        vekSessionSaver saver(&writer);
        saver.SaveObject(&object, "object");
    }
    vekUTestDataLoader reader(writer.GetRoot());
    vekSessionLoader loader(&reader);
    return std::unique_ptr<vekClassBase>(loader.LoadObject(0));
}
} // namespace vekTreeTestKit
