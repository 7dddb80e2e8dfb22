#include "vekPerlTemplate.h"

#include "vekString.h"
#include "vekStringArray.h"

vekPerlTemplate::vekPerlTemplate() = default;

vekPerlTemplate::~vekPerlTemplate() = default;

bool vekPerlTemplate::IsCurrent(const char* script, platform::FileSystem::FileStamp& stamp) const
{
    const bool examined = platform::FileSystem::GetFileStamp(script, stamp);
    // A file that cannot be examined, or changed too recently to be told from a further change,
    // is compiled again.
    return m_compiled && examined && m_stamp.settled && m_script == script && m_stamp.SameVersion(stamp);
}

std::unique_ptr<vekPerl> vekPerlTemplate::NewRun(const char* script, const vekString& argument)
{
    if (script == nullptr || *script == '\0')
        return nullptr;
    platform::FileSystem::FileStamp stamp;
    if (!IsCurrent(script, stamp))
    {
        m_compiled = std::make_unique<vekPerl>();
        m_parsed = m_compiled->Parse(script) == 0;
        m_script = script;
        m_stamp = stamp;
    }
    if (!m_parsed)
        return nullptr;
    vekStringArray arguments;
    arguments.Add(argument);
    return m_compiled->Clone(arguments);
}
