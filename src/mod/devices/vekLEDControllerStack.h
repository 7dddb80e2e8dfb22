#pragma once
// Saves and restores the lights of one controller: Push keeps the lights as last sent, Pop
// sends the most recently kept lights again (last in, first out). Popping an empty stack
// changes nothing.

#include "vekLEDLightStack.h"

class vekLEDDelcomController;

class vekLEDControllerStack
{
public:
    // The controller is not owned; it must outlive the stack.
    explicit vekLEDControllerStack(vekLEDDelcomController& controller);
    virtual ~vekLEDControllerStack();

    void Push();
    void Pop();
    bool IsEmpty() const { return m_saved.IsEmpty(); }

private:
    vekLEDDelcomController* m_controller;
    vekLEDLightStack m_saved;
};
