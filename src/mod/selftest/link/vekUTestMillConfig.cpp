/*
 * Writes a configuration file into a scratch folder and points the global vekConfig settings at
 * it; the destructor puts the earlier folder, suffix and default file back.
 */
#include "vekUTestMillConfig.h"

#include "vekConfig.h"
#include "vekOemInfo.h"
#include "vekPathUtils.h"
#include "vekUTest.h"

// The earlier settings are read in the initialiser list, before the body replaces them.
vekUTestMillConfig::vekUTestMillConfig(vekUTest* test, const char* millKeys, const char* script)
    : m_folder("orvane-mill"),
      m_script(script[0] == '/' ? vekString(script) : test->GetDataFilePath(script)),
      m_previousFolder(vekConfig::GetConfigDirectory()),
      m_previousDefault(vekConfig::GetDefaultFile()),
      m_previousSuffix(vekConfig::GetDefaultSuffix())
{
    vekString text("[Mill]\r\nMACHINE=");
    text += m_script;
    text += "\r\n";
    text += millKeys;
    vekString name(vekOemInfo::GetProductName());
    name += ".cfg";
    vekString lower;
    for (int i = 0; i < name.Length(); ++i)
    {
        const char c = name.GetString()[i];
        // Folds only A to Z, one character at a time as a two-byte string.
        const char one[2] = {c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c, '\0'};
        lower += one;
    }
    // The file is written only if the folder is valid. The result is just recorded; the settings
    // below are switched in either case.
    m_valid = m_folder.IsValid() && m_folder.WriteFile(lower.GetString(), text.GetString());
    vekString folder(m_folder.GetPath());
    folder += GetPathSeparator();
    vekConfig::SetConfigDirectory(folder);
    vekConfig::SetDefaultSuffix(".cfg");
    vekConfig::SetDefaultFile(vekOemInfo::GetProductName());
}

vekUTestMillConfig::~vekUTestMillConfig()
{
    vekConfig::SetConfigDirectory(m_previousFolder);
    vekConfig::SetDefaultSuffix(m_previousSuffix);
    vekConfig::SetDefaultFile(m_previousDefault);
}
