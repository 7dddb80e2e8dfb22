/*
 * Translates between codes and texts by searching two static tables from the front.
 */
#include "vekCMPCodeTable.h"

#include "vekString.h"

vekCMPCodeTable::vekCMPCodeTable(const vekCMPCodeRow* rows, int rowCount, const vekCMPCodeRow* recognised,
                                 int recognisedCount)
    : m_rows(rows), m_rowCount(rowCount), m_recognised(recognised), m_recognisedCount(recognisedCount)
{
}

const char* vekCMPCodeTable::TextOf(int value) const
{
    for (int i = 0; i < m_rowCount; ++i)
        if (m_rows[i].value == value)
            return m_rows[i].text;
    // The rows must include value 0, because this fallback looks it up in the same table.
    return TextOf(0);
}

int vekCMPCodeTable::ValueOf(const vekString& text) const
{
    for (int i = 0; i < m_recognisedCount; ++i)
        if (text == m_recognised[i].text)
            return m_recognised[i].value;
    return 0;
}
