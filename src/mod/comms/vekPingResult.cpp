/*
 * Holds the values of one ping exactly as given; nothing is checked here, so the caller must pass
 * a consistent set.
 */
#include "vekPingResult.h"

vekPingResult::vekPingResult(const vekString& address, int replies, const vekString& replyAddress, int roundTrip,
                             int status)
    : m_address(address)
    , m_replies(replies)
    , m_replyAddress(replyAddress)
    , m_roundTrip(roundTrip)
    , m_status(status)
{
}

vekPingResult::vekPingResult(const vekPingResult& other) = default;

vekPingResult& vekPingResult::operator=(const vekPingResult& other) = default;

vekPingResult::~vekPingResult() = default;
