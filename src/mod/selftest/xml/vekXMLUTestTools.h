#pragma once
// Shared by the XML tests: scratch files in the test's scratch folder, reading a text file's
// lines, and an XML error reporter for tests that run where the program has installed
// none.

#include "vekErrorHandler.h"
#include "vekString.h"
#include "vekTmpUTestFile.h"
#include "vekUTest.h"
#include "vekXMLErrorRep.h"

#include <fstream>
#include <string>
#include <vector>

namespace vekXMLUTestTools {

// A scratch file that must not exist before or after the test, named through the test.
class ScratchFile : public vekTmpUTestFile
{
public:
    ScratchFile(vekUTest& test, const char* name) : vekTmpUTestFile(&test, name) {}

    const char* GetPath() const { return GetString(); }
};

// The lines of a text file without their line ends; nothing for a file that cannot be read.
inline std::vector<std::string> ReadLines(const char* path)
{
    std::vector<std::string> lines;
    std::ifstream file(path, std::ios::binary);
    std::string line;
    while (std::getline(file, line))
    {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Both files hold the same lines in the same number; with loose, letter case and white
// space are ignored.
inline bool SameLines(const char* first, const char* second, bool loose = false)
{
    std::vector<std::string> a = ReadLines(first);
    std::vector<std::string> b = ReadLines(second);
    if (a.empty() || a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
    {
        if (!loose)
        {
            if (a[i] != b[i])
                return false;
            continue;
        }
        if (!vekString(a[i].c_str()).Compare(b[i].c_str(), true))
            return false;
    }
    return true;
}

// The XML error reporter for the guard's life: the installed one, or the guard's own when
// none is installed (the test then removes it again).
class ReporterGuard
{
public:
    ReporterGuard()
    {
        if (vekXMLErrorRep::GetReporter() == nullptr)
        {
            vekXMLErrorRep::SetReporter(&m_handler);
            m_installed = true;
        }
    }
    ~ReporterGuard()
    {
        if (m_installed)
            vekXMLErrorRep::RemoveReporter(&m_handler);
    }
    ReporterGuard(const ReporterGuard&) = delete;
    ReporterGuard& operator=(const ReporterGuard&) = delete;

    vekErrorHandler& GetReporter() { return *vekXMLErrorRep::GetReporter(); }

private:
    vekErrorHandler m_handler;
    bool m_installed = false;
};

} // namespace vekXMLUTestTools
