#pragma once
// Base of the handlers that pass measured data to a client in batches: each item offered
// is checked by the filter, stored when accepted, and once enough are stored the derived
// handler writes them out into the response text. The response's buffer is reserved for
// the output handler's longest line.

#include "vekString.h"

class vekDataFilter;
class vekOutputHDLRBase;
class vekScanData;

class vekScanDataHDLR
{
public:
    // Neither the filter nor the output handler is owned; both must outlive the handler.
    // A null filter accepts everything.
    vekScanDataHDLR(vekDataFilter* filter, vekOutputHDLRBase* outputHandler);
    vekScanDataHDLR(const vekScanDataHDLR&) = delete;
    vekScanDataHDLR& operator=(const vekScanDataHDLR&) = delete;

    // False when the filter refuses the item; else stores it and answers Output once the
    // count has reached the required count, false before.
    virtual bool HandleData(vekScanData& data);
    virtual ~vekScanDataHDLR();
    // How many stored items make a batch.
    virtual int GetRequiredCount() = 0;
    // Stores one accepted item; the derived handler counts it with IncrementCount.
    virtual void StoreData(vekScanData& data) = 0;
    // Writes the stored items out; the derived handler resets the count.
    virtual bool Output() = 0;

    vekDataFilter* GetFilter() const { return m_filter; }
    vekOutputHDLRBase* GetOutputHandler() const { return m_outputHandler; }
    int GetCount() const { return m_count; }
    void IncrementCount() { ++m_count; }
    void ResetCount() { m_count = 0; }

    vekString& GetResponse() { return m_response; }
    void SetResponse(const vekString& text) { m_response = text; }
    // Length 0; the buffer stays.
    void ClearResponse() { m_response.Clear(); }
    // The output handler's longest line minus the response's length; without an output
    // handler, minus the length from 0.
    int GetRemainingLength() const;

private:
    int m_count = 0;
    vekDataFilter* m_filter;
    vekString m_response;
    vekOutputHDLRBase* m_outputHandler;
};
