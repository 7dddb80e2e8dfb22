#pragma once
// A script compiled once and run in a fresh copy for each call: the copy holds what the
// script's compile-time work left (its use lines and BEGIN blocks, run once when the script is
// compiled, with no arguments), and nothing an earlier run did (package variables, %ENV of the
// interpreter, open files). This is what makes a script that loads modules (strict, warnings,
// POSIX) cheap to run per line while each line still starts clean.
//
// The script is compiled again when its file changed on disk (another file, size or times), so
// an edited script takes effect at the next run, as with a fresh interpreter per run.

#include "plFileSystem.h"
#include "vekPerl.h"

#include <memory>
#include <string>

class vekString;

class vekPerlTemplate
{
public:
    vekPerlTemplate();
    ~vekPerlTemplate();
    vekPerlTemplate(const vekPerlTemplate&) = delete;
    vekPerlTemplate& operator=(const vekPerlTemplate&) = delete;

    // A fresh interpreter of the script at `script` with `argument` as its one argument, not yet
    // run; null when the script has no name or cannot be read or parsed. It must not outlive
    // this object.
    std::unique_ptr<vekPerl> NewRun(const char* script, const vekString& argument);

private:
    std::string m_script;
    platform::FileSystem::FileStamp m_stamp;
    // The compiled script (never run); null until a parse was tried.
    std::unique_ptr<vekPerl> m_compiled;
    bool m_parsed = false;

    bool IsCurrent(const char* script, platform::FileSystem::FileStamp& stamp) const;
};
