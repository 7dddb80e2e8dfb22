#include "vekIPPRxTagHandler.h"

vekIPPRxTagHandler::vekIPPRxTagHandler(const vekString& line)
    : m_line(line)
    , m_tag(NO_TAG_TEXT)
{
    const int length = m_line.Length();
    const char* text = m_line.GetString();
    m_tag = vekString(text, length < 5 ? length : 5);
    const char status = m_line.GetAt(6);
    const bool isEvent = m_tag == EVENT_TAG_TEXT;
    const vekString payload = length > 8 ? vekString(text + 8) : vekString();
    switch (status)
    {
    case '&':
        m_kind = VEK_IPP_ACK;
        break;
    case '%':
        m_kind = VEK_IPP_COMPLETE;
        break;
    case '#':
        m_kind = isEvent ? VEK_IPP_EVENT : VEK_IPP_DATA;
        m_data = payload;
        break;
    case '!':
        m_kind = isEvent ? VEK_IPP_EVENT : VEK_IPP_ERROR;
        (isEvent ? m_data : m_error) = payload;
        break;
    default:
        break;
    }
}
