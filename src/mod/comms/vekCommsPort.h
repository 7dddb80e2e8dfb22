#pragma once
// Base of the communication ports: a collection of listeners that receive every
// notification of the port, and the text received but not yet handed on. Reset empties
// that text; the listeners stay registered.

#include "vekListenerCO.h"
#include "vekString.h"

class vekCommsPort : public vekListenerCO
{
public:
    static constexpr int NOTIFY_RECORD = 41;

    vekCommsPort();
    ~vekCommsPort() override;

    // Empties the text.
    void Reset() override;

    // Received text delivered as one record: the listeners get NOTIFY_RECORD with the text and
    // the port as data.
    virtual void OnRecord(const vekString& text);
    virtual bool Write(const vekString& text) = 0;
    // Sends the request and waits for the reply; false when none came.
    virtual bool Request(const vekString& request, vekString& reply) = 0;
    virtual bool Open() = 0;
    // False when the port was not open.
    virtual bool Close() = 0;
    // Takes the settings stored for the port.
    virtual void ReadSettings() = 0;
    // Stores the settings of the port.
    virtual void WriteSettings() = 0;
    virtual bool IsOpen() const = 0;

protected:
    vekString m_text;
};
