#pragma once
// The command line of a program with the built-in test harness: the words after "-utest" go
// to the test-run controller.

#include "vekCommandLineInfo.h"

class vekUTestRegister;

class vekTestCommandLineInfo : public vekCommandLineInfo
{
public:
    // The controller is not owned; it outlives the info.
    explicit vekTestCommandLineInfo(vekUTestRegister* controller);

    void ParseTestWords(char** argv, int argc, int& index, const vekString& baseFolder) override;

private:
    vekUTestRegister* m_controller;
};
