#pragma once
// One open HID device: a report goes out whole and, when asked for, the device's answer
// comes back. Closing is destroying.

namespace platform {

class HidChannel
{
public:
    virtual ~HidChannel() = default;
    // Sends `length` bytes as one report. With `replySize` above 0 the device's next input
    // report is read into `reply` (at most `replySize` bytes), waiting a short, fixed time.
    // Answers the bytes of the answer, or `length` when no answer was asked for and the
    // report went out; 0 when the device did not answer in time, -1 when it is gone.
    virtual int Transfer(const unsigned char* report, int length, unsigned char* reply, int replySize) = 0;
};

} // namespace platform
