#pragma once
// Base of the response handlers: told of what the server answers to the commands of its
// mask (acknowledge, data, boolean values, errors, completion, events). Every notification
// does nothing here.

#include "vekMask.h"
#include "vekString.h"

class vekIPPRxHandler
{
public:
    // Mask VEK_IPP_GROUP_PLAIN.
    vekIPPRxHandler();
    explicit vekIPPRxHandler(const vekMask& mask);
    vekIPPRxHandler(const vekIPPRxHandler&) = delete;
    vekIPPRxHandler& operator=(const vekIPPRxHandler&) = delete;

    virtual void OnAcknowledge();
    // The command completed without error.
    virtual void OnComplete();
    // One data payload (the text after "# "), or the argument text of a failed SetProp.
    virtual void OnData(const vekString& text);
    // The data payload of a command of VEK_IPP_GROUP_BOOL.
    virtual void OnValue(const vekString& text);
    // The error payload of the command's "!" line, told at its completion.
    virtual void OnError(const vekString& text);
    // A hook that the client layer never calls; derived handlers may use it.
    virtual void OnNotify(int value);
    // The payload of a line that the server sent on its own.
    virtual void OnEvent(const vekString& text);
    // The payload of an "!" line that the server sent on its own (its error); OnEvent unless
    // a handler reads errors apart.
    virtual void OnErrorEvent(const vekString& text);
    // A hook that the client layer never calls; derived handlers may use it.
    virtual void TakeResult(vekIPPRxHandler* other);
    // A new handler of the same kind; the caller owns it.
    virtual vekIPPRxHandler* Clone() const = 0;
    virtual ~vekIPPRxHandler();

    vekMask GetMask() const { return m_mask; }
    void SetMask(const vekMask& mask) { m_mask = mask; }

private:
    vekMask m_mask;
};
