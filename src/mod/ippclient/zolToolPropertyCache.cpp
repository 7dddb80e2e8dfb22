/*
 * Answers property reads from what the tool already holds and sends GetProp for what is missing
 * there. Lookup sorts an entry by two flags, known and fresh, and the reads and Write decide by
 * them whether a command is needed. The answer to a request arrives in the tool rather than from
 * the call, so the entry is looked up again afterwards. Refusals are noticed through the property
 * handler's error, which is therefore cleared before each GetProp.
 */
#include "zolToolPropertyCache.h"
#include "zolGroupGuard.h"

#include "vekClientTool.h"
#include "vekNLSNeutralNumbers.h"
#include "vekRxToolPropHDLR.h"
#include "zolServerInterface.h"

#include <cmath>

zolToolPropertyCache::zolToolPropertyCache(zolServerInterface& owner) : m_owner(owner)
{
}

bool zolToolPropertyCache::Lookup(bool found, const vekString& name, vekString& value, bool& fresh)
{
    vekClientTool* tool = m_owner.GetTool(found);
    if (tool == nullptr)
    {
        value = "";
        fresh = false;
        return false;
    }
    bool known = tool->GetPropertyState(name, fresh);
    value = tool->GetProperty(name);
    if (fresh)
        fresh = value != "UnKnownTool" && value != "VOIDVALUE";
    return known;
}

bool zolToolPropertyCache::Read(bool found, const vekString& name, vekString& value, bool force)
{
    zolGroupGuard group(m_owner);
    bool fresh = false;
    bool known = Lookup(found, name, value, fresh);
    // Known without fresh means never answered, so it is asked for. A refused property is not
    // known and is left alone here, which keeps it from being sent again on each read; force or a
    // switched-off cache still sends it.
    if (force || (known && !fresh) || !m_on)
    {
        vekRxToolPropHDLR* handler = m_owner.GetPropertyHandler();
        // An error left from an earlier request would otherwise mark this property as refused.
        if (handler != nullptr)
            handler->ClearError();
        vekString argument(PrefixOf(found));
        argument += name;
        argument += "()";
        m_owner.Send("GetProp", argument, true);
        if (handler != nullptr && handler->HasError() && m_owner.GetTool(found) != nullptr)
            m_owner.GetTool(found)->MarkInvalid(name);
        // Takes up what the request changed in the tool: a new value, or the mark set just above.
        known = Lookup(found, name, value, fresh);
    }
    return known;
}

bool zolToolPropertyCache::ReadLimits(bool found, const vekString& name, double* min, double* max, double* def, double* act)
{
    zolGroupGuard group(m_owner);
    vekString cached;
    bool fresh = false;
    bool result = Lookup(found, name, cached, fresh);
    // Starts as true so that a name refused earlier, for which nothing is sent here, still gets
    // all five entries marked at the end.
    bool sent = true;
    vekClientTool* tool = m_owner.GetTool(found);
    const vekString full = vekString(PrefixOf(found)) + name;
    // The plain name alone decides about the joint request for all four values. When it is fresh,
    // its value serves as Act, and the loop below asks singly for those of Def, Min and Max that
    // are still missing.
    if ((result && !fresh) || !m_on)
    {
        vekRxToolPropHDLR* handler = m_owner.GetPropertyHandler();
        if (handler != nullptr)
            handler->ClearError();
        vekString arguments;
        arguments.Format("%s.Act(), %s.Def(), %s.Min(), %s.Max()", full.GetString(), full.GetString(), full.GetString(),
                         full.GetString());
        // Limits that could not be asked for are not known, but not refused either.
        sent = m_owner.Send("GetProp", arguments, true);
        result = sent && (handler == nullptr || !handler->HasError());
    }
    else if (tool != nullptr)
        tool->SetProperty(name + ".Act", cached);
    // Fetched again, since a command may have been sent since the first call.
    tool = m_owner.GetTool(found);
    if (result)
    {
        struct Output
        {
            const char* suffix;
            double* value;
        };
        const Output outputs[] = {{".Act", act}, {".Def", def}, {".Min", min}, {".Max", max}};
        vekNLSNeutralNumbers neutral;
        for (const Output& output : outputs)
        {
            if (output.value == nullptr)
                continue;
            vekString text;
            if (Read(found, name + output.suffix, text, false))
                text.GetAsDouble(*output.value);
            // Act is also the value of the plain property, so both entries are kept equal. With a
            // null act this is passed over.
            if (output.value == act && m_owner.GetTool(found) != nullptr)
                m_owner.GetTool(found)->SetProperty(name, text);
        }
    }
    else if (tool != nullptr && sent)
    {
        for (const char* suffix : {"", ".Act", ".Def", ".Max", ".Min"})
            tool->MarkInvalid(name + suffix);
    }
    return result;
}

bool zolToolPropertyCache::Write(bool found, const vekString& name, double value, const vekString& text)
{
    zolGroupGuard group(m_owner);
    bool result = false;
    if (m_owner.IsRealTool(found))
    {
        vekString cached;
        bool fresh = false;
        const bool known = Lookup(found, name, cached, fresh);
        vekString valueText;
        {
            // The guard covers just the formatting, so the number gets a decimal point and the
            // commands below run outside it.
            vekNLSNeutralNumbers neutral;
            if (text == "VOIDVALUE")
                valueText.Format("%.*lf", zolServerInterface::LENGTH_DECIMALS, value);
            else
                valueText = vekString("(\"") + text + "\")";
        }
        // The cache holds numbers as the server reported them or with eight decimals: a
        // number is the same when it reads as the same number, whatever its digits.
        double cachedNumber = 0.0;
        bool same = cached.CompareWithCase(valueText);
        if (!same && text == "VOIDVALUE" && vekString::LooksLikeNumber(cached))
        {
            vekNLSNeutralNumbers neutral;
            // The tolerance is relative above 1 and 5e-9 below it. For value 10 it is 5e-8: a
            // cached 10.00000004 counts as the same, while 10.0000001 differs by 1e-7 and is sent.
            same = cached.GetAsDouble(cachedNumber) &&
                   std::fabs(cachedNumber - value) <= 5e-9 * std::fmax(1.0, std::fabs(value));
        }
        if ((!same && (known || !fresh)) || !m_on)
        {
            vekString argument(PrefixOf(found));
            argument += name;
            argument += "(";
            argument += valueText;
            argument += ")";
            m_owner.Send("SetProp", argument, false);
            vekString stored;
            {
                vekNLSNeutralNumbers neutral;
                stored.Format("%.*f", 8, value);
            }
            if (m_owner.GetTool(found) != nullptr)
                m_owner.GetTool(found)->SetProperty(name, stored);
            result = true;
        }
    }
    return result;
}

// A result of 0 can be a real zero or a failed read; a caller that must tell them apart has to use
// Read.
double zolToolPropertyCache::ReadNumber(bool found, const vekString& name)
{
    vekString value;
    double number = 0.0;
    if (!Read(found, name, value, false))
        return 0.0;
    // The server writes numbers with a decimal point, whatever the user's language.
    vekNLSNeutralNumbers neutral;
    if (!value.GetAsDouble(number))
        return 0.0;
    return number;
}
