/*
 * Collects what the replies to a replayed program bring, for a test to read afterwards. Each data
 * text is kept whole and also split at its commas into points, so one text can add several points
 * while the data count grows by one. Counts, texts and points build up over successive commands
 * until Reset, which keeps the mask.
 */
#include "vekIPPRxFileTestHandler.h"

#include "vekCoordinate.h"
#include "vekNLSNeutralNumbers.h"
#include "vekStringTokenIT.h"

vekIPPRxFileTestHandler::vekIPPRxFileTestHandler() = default;

vekIPPRxFileTestHandler::vekIPPRxFileTestHandler(const vekMask& mask)
    : vekIPPRxHandler(mask)
{
    m_dataTexts.AllowEmptyItems();
    m_errorTexts.AllowEmptyItems();
}

vekIPPRxFileTestHandler::~vekIPPRxFileTestHandler() = default;

void vekIPPRxFileTestHandler::OnAcknowledge()
{
    ++m_acknowledgeCount;
}

void vekIPPRxFileTestHandler::OnComplete()
{
    ++m_completeCount;
}

void vekIPPRxFileTestHandler::OnError(const vekString& text)
{
    m_errorSeen = true;
    m_errorTexts.Add(text);
    ++m_errorCount;
}

void vekIPPRxFileTestHandler::OnData(const vekString& text)
{
    m_dataTexts.Add(text);
    ++m_dataCount;
    const vekNLSNeutralNumbers neutral(vekNLSNEUTRAL);
    vekStringTokenIT tokens(text.GetString(), ",", 2);
    while (tokens.Next())
    {
        // Values that are missing or not numbers stay 0: "1,x,3,4" gives the points (1, 0, 3) and
        // (4, 0, 0).
        double values[3] = {0.0, 0.0, 0.0};
        for (int i = 0; i < 3; ++i)
        {
            // The loop condition has already fetched the first value, so only the second and third
            // move on.
            if (i > 0 && !tokens.Next())
                break;
            if (!tokens.GetToken().GetAsDouble(values[i]))
                values[i] = 0.0;
        }
        m_points.Add(vekCoordinate(values[0], values[1], values[2]));
        ++m_pointCount;
    }
}

vekIPPRxHandler* vekIPPRxFileTestHandler::Clone() const
{
    auto* copy = new vekIPPRxFileTestHandler(GetMask()); // the caller owns it
    copy->m_acknowledgeCount = m_acknowledgeCount;
    copy->m_dataCount = m_dataCount;
    copy->m_completeCount = m_completeCount;
    copy->m_errorCount = m_errorCount;
    copy->m_errorSeen = m_errorSeen;
    copy->m_pointCount = m_pointCount;
    return copy;
}

void vekIPPRxFileTestHandler::Reset()
{
    m_dataTexts.RemoveAll();
    m_errorTexts.RemoveAll();
    m_points.RemoveAll();
    m_pointCount = 0;
    m_acknowledgeCount = 0;
    m_dataCount = 0;
    m_completeCount = 0;
    m_errorCount = 0;
    m_errorSeen = false;
}
