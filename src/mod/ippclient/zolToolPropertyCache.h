#pragma once
// The tool properties of a server interface as it caches them: each tool (the current one,
// or with found the found one, the one FindTool named last) keeps the values the server
// reported, and a property is asked for again only when it is not cached, when a caller
// forces it or when the cache is off. A property the server refused is "INVALIDPROPERTY".
// Properties are sent with the prefix "Tool." or "FoundTool.". The reads and writes send
// through the interface that owns this, in command groups.

#include "vekString.h"

class zolServerInterface;

class zolToolPropertyCache
{
public:
    // The owner sends the commands and must outlive this.
    explicit zolToolPropertyCache(zolServerInterface& owner);
    zolToolPropertyCache(const zolToolPropertyCache&) = delete;
    zolToolPropertyCache& operator=(const zolToolPropertyCache&) = delete;

    // "Tool." or "FoundTool.".
    static const char* PrefixOf(bool found) { return found ? "FoundTool." : "Tool."; }

    // The cache lookup: known is false only for a property the server refused; fresh when
    // a value was reported. A name not known yet is added as "VOIDVALUE".
    bool Lookup(bool found, const vekString& name, vekString& value, bool& fresh);
    // Reads the property from the server when it is not cached (or with force, or with the
    // cache off); a refused property becomes "INVALIDPROPERTY". Answers Lookup.
    bool Read(bool found, const vekString& name, vekString& value, bool force);
    // Read as a number; 0 when the property is not known or no number.
    double ReadNumber(bool found, const vekString& name);
    // Reads Act, Def, Min and Max of the property (any output may be null). False, and the
    // five values "INVALIDPROPERTY", when the server refused them; false, nothing marked,
    // when they could not be asked for (not connected).
    bool ReadLimits(bool found, const vekString& name, double* min, double* max, double* def, double* act);
    // SetProp of a number (text "VOIDVALUE") or of the quoted text, sent only when it
    // differs from the cached value (or with the cache off), and only for a real tool.
    // True when sent.
    bool Write(bool found, const vekString& name, double value, const vekString& text);

    void SetOn(bool on) { m_on = on; }
    bool IsOn() const { return m_on; }

private:
    zolServerInterface& m_owner;
    bool m_on = true;
};
