#pragma once
// Shared pieces of the tests of the script- and control-driven machine links: the user's
// scripts copied into the installation's scripts folder, the program's configuration file of a
// test, what message boxes and the Fatal Perl Error display show, and polling as the frame's
// timer does.

#include "OrvaneLinkTestKit.h"
#include "OrvanePerl.h"
#include "vekDataPath.h"
#include "vekFileUtils.h"
#include "vekMessageBox.h"
#include "vekPathUtils.h"
#include "vekStringArray.h"
#include "vekUTest.h"

#include <algorithm>

#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace OrvaneFileLinkTestKit {

using OrvaneLinkTestKit::ReadFile;
using OrvaneLinkTestKit::WriteFile;

// Test scripts under tst/data/perl/link copied into the scripts folder under names of this
// process; removed again at the end.
class Scripts
{
public:
    explicit Scripts(vekUTest& test) : m_test(test)
    {
        m_folder = vekDataPath("common/scripts", vekDATAPATH_INSTALL).GetString();
        MakeDirPath(m_folder.c_str(), 8);
    }
    ~Scripts()
    {
        for (const std::string& path : m_made)
            std::remove(path.c_str());
    }
    // The name under which the script is installed (to put into the configuration).
    std::string Install(const char* script)
    {
        return InstallFile(m_test.GetDataFilePath((std::string("perl/link/") + script).c_str()).GetString(), script);
    }
    // The same for a script outside the test data (an example of the repository).
    std::string InstallFile(const std::string& source, const std::string& script)
    {
        const std::string name = "link_" + std::to_string(getpid()) + "_" + script;
        WriteFile(m_folder + "/" + name, ReadFile(source));
        m_made.push_back(m_folder + "/" + name);
        return name;
    }
    const std::string& GetFolder() const { return m_folder; }

private:
    vekUTest& m_test;
    std::string m_folder;
    std::vector<std::string> m_made;
};

// The configuration file of a test in place of the program's; the previous one comes back.
class Configuration
{
public:
    Configuration(const std::string& path, const std::string& text) : m_previous(vekConfig::GetDefaultFile().GetString())
    {
        WriteFile(path, text);
        vekConfig::SetDefaultFile(path.c_str());
    }
    ~Configuration() { vekConfig::SetDefaultFile(m_previous.c_str()); }

private:
    std::string m_previous;
};

// What the Fatal Perl Error display was asked to show.
inline std::vector<std::string>& ShownTexts()
{
    static std::vector<std::string> shown;
    return shown;
}

inline void RecordDisplay(const vekString& title, const vekString& text)
{
    ShownTexts().push_back(std::string(title.GetString()) + ": " + text.GetString());
}

class DisplayRecorder
{
public:
    DisplayRecorder()
    {
        ShownTexts().clear();
        OrvanePerl::SetTextDisplay(RecordDisplay);
    }
    ~DisplayRecorder() { OrvanePerl::SetTextDisplay(nullptr); }
};

// Standard error while it lives goes to a file: offscreen, message boxes write their text there.
class ErrorCapture
{
public:
    ErrorCapture()
    {
        m_path = OrvaneLinkTestKit::ScratchFolder() + "/stderr_" + std::to_string(++Counter()) + ".txt";
        std::fflush(stderr);
        m_saved = dup(2);
        const int fd = open(m_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(fd, 2);
        close(fd);
    }
    ~ErrorCapture()
    {
        Text();
        std::remove(m_path.c_str());
    }
    // Everything written so far; the capture ends at the first call.
    const std::string& Text()
    {
        if (m_saved >= 0)
        {
            std::fflush(stderr);
            dup2(m_saved, 2);
            close(m_saved);
            m_saved = -1;
            m_text = ReadFile(m_path);
        }
        return m_text;
    }
    bool Contains(const std::string& text) { return Text().find(text) != std::string::npos; }

private:
    std::string m_path;
    std::string m_text;
    int m_saved = -1;
    static int& Counter()
    {
        static int counter = 0;
        return counter;
    }
};

// A scratch folder of the test below the temporary folder, written as the program writes paths.
inline std::string TestFolder(const char* name)
{
    vekString path((OrvaneLinkTestKit::ScratchFolder() + "/" + name).c_str());
    NormalisePath(path, false);
    return path.GetString();
}

// The rows' columns joined for messages.
inline std::string Dump(const OrvaneLinkTestKit::LogDouble& log)
{
    std::string text;
    for (const auto& row : log.rows)
    {
        for (size_t i = 0; i + 1 < row.size(); ++i)
            text += row[i] == "----" ? "" : row[i] + ";";
        text += "\n";
    }
    return text;
}

// The index of the first row from `from` on whose first columns are `start`; -1 when none.
inline int FindRow(const OrvaneLinkTestKit::LogDouble& log, const std::vector<std::string>& start, size_t from = 0)
{
    for (size_t i = from; i < log.rows.size(); ++i)
    {
        const auto& row = log.rows[i];
        if (row.size() >= start.size() && std::equal(start.begin(), start.end(), row.begin()))
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace OrvaneFileLinkTestKit
