#pragma once
// The program's configuration as the Mill link reads it, for a test: a scratch folder holds
// "orvane.cfg" (suffix ".cfg", named in lower case: the program looks for the product name "Orvane.cfg"
// and finds it by the file layer's case rule) with section "Mill" naming the test-data
// machine script, and becomes the configuration folder and default file while the object
// lives. The earlier folder and default file come back with its end.

#include "vekString.h"
#include "vekUTestScratchFolder.h"

class vekUTest;

class vekUTestMillConfig
{
public:
    // `millKeys`: further "key=value\r\n" lines of section "Mill"; `script`: the machine
    // script below the test data ("mill/MillMachine.pl" by default), or a path from "/".
    vekUTestMillConfig(vekUTest* test, const char* millKeys = "", const char* script = "mill/MillMachine.pl");
    vekUTestMillConfig(const vekUTestMillConfig&) = delete;
    vekUTestMillConfig& operator=(const vekUTestMillConfig&) = delete;
    ~vekUTestMillConfig();

    bool IsValid() const { return m_valid; }
    const vekString& GetScriptPath() const { return m_script; }
    const vekUTestScratchFolder& GetFolder() const { return m_folder; }

private:
    vekUTestScratchFolder m_folder;
    vekString m_script;
    vekString m_previousFolder;
    vekString m_previousDefault;
    vekString m_previousSuffix;
    bool m_valid = false;
};
