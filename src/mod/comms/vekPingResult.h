#pragma once
// The outcome of one ICMP echo: the address pinged, the number of replies, the replying
// address ("0.0.0.0" without a reply), the round trip in milliseconds (-1 without a reply)
// and the status of the reply (0 for success, VEK_PING_TIMED_OUT when the request timed
// out). Addresses are kept as dotted texts.

#include "vekString.h"

#include <cstdint>

class vekPingResult
{
public:
    vekPingResult(const vekString& address, int replies, const vekString& replyAddress, int roundTrip, int status);
    vekPingResult(const vekPingResult& other);
    vekPingResult& operator=(const vekPingResult& other);
    virtual ~vekPingResult();

    const vekString& GetAddress() const { return m_address; }
    int GetReplies() const { return m_replies; }
    const vekString& GetReplyAddress() const { return m_replyAddress; }
    int GetRoundTrip() const { return m_roundTrip; }
    int GetStatus() const { return m_status; }

private:
    vekString m_address;
    int32_t m_replies;
    vekString m_replyAddress;
    int32_t m_roundTrip;
    int32_t m_status;
};
