#pragma once
// Runs a row of the built-in suite by its class name inside a ctest, against the real parts
// the ctest started: the answer is the name itself when the row passed without a note (a
// note says it skipped), else the name and every failed check with its message, so that an
// exact-text check against the name shows what went wrong.

#include "vekUTest.h"

#include <memory>

inline vekString vekRunRowReport(const char* name)
{
    const vekUTestFactory factory = vekUTestFactoryRegistration::Find(name);
    if (factory == nullptr)
        return vekString(name) + ": not linked in";
    std::unique_ptr<vekUTest> row(factory());
    const bool passed = row->Run();
    if (passed && row->GetNotes() == vekString("No notes found"))
        return vekString(name);
    vekString failures(name);
    for (int i = 0; i < row->GetFailCount(); ++i) {
        vekString failure;
        failure.Format(" check %d: %s;", row->GetFailedCheck(i), row->GetFailureMessage(i).GetString());
        failures += failure;
    }
    if (row->GetNotes() != vekString("No notes found"))
        failures += vekString(" notes: ") + row->GetNotes();
    return failures;
}
