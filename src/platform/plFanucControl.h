#pragma once
// The FANUC control of this platform: no vendor library exists here, so one simulated control
// per process stands in for it. It keeps macro variables (mantissa and decimal exponent) and PMC
// bytes by area and address, answers the six operations of a control link (connect, free, actual
// feed, read macro, write macro, read PMC range), and is scripted by the offline simulator and by
// tests: fill variables, set PMC bits, make calls fail, read back what was written, load and save
// the whole state as a text file.
//
// Every operation answers 0 on success and one of the negative or positive codes below on
// failure. All operations are safe from any thread.

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

// One macro variable as it passes a link: the value is mantissa / 10^exponent.
struct FanucMacro
{
    int16_t number = 0;
    int16_t spare = 0;
    int32_t mantissa = 0;
    int16_t exponent = 0;
};

// The operations, for failure scripts and call counts.
enum class FanucOperation
{
    Connect,
    Free,
    ActualFeed,
    ReadMacro,
    WriteMacro,
    ReadPmc,
};

class FanucControl
{
public:
    // Result codes.
    enum : int16_t
    {
        OK = 0,
        BUSY = -1,          // the default code of a scripted failure
        NO_CONTROL = -16,   // the control cannot be reached
        BAD_HANDLE = -8,    // the handle is not one the control gave out, or was freed
        BAD_LENGTH = 2,     // a record length that does not fit the request
        BAD_NUMBER = 3,     // a macro number the control does not have, or an address range end before its start
        BAD_ATTRIBUTE = 4,  // a PMC area type or data type the control does not have
    };

    // The one control of the process.
    static FanucControl& Get();

    // The six operations of a link. The handle of Connect is used by the others.
    int16_t Connect(uint16_t& handle);
    int16_t Free(uint16_t handle);
    // The feed rate (always 0 here): the cheapest call that shows the link works.
    int16_t ReadActualFeed(uint16_t handle, int32_t& feed);
    // `length` must be 10, the size of the record on the original link. A variable that was
    // never written reads as 0.
    int16_t ReadMacro(uint16_t handle, int16_t number, int16_t length, FanucMacro& macro);
    int16_t WriteMacro(uint16_t handle, int16_t number, int16_t length, int32_t mantissa, int16_t exponent);
    // Bytes `start` to `end` of the PMC area `type` (0 G, 1 F, 2 Y, 3 X, 4 A, 5 R, 6 T, 7 K, 8 C);
    // only byte data (`dataType` 0). `length` is the record's size: an 8-byte header (type,
    // data type, start, end as 16-bit words) and one byte per address. The record is written
    // into `buffer`, which holds at least `length` bytes.
    int16_t ReadPmcRange(uint16_t handle, int16_t type, int16_t dataType, uint16_t start, uint16_t end,
                         uint16_t length, uint8_t* buffer);

    // The area type of a PMC letter (upper case, as in the table above); 9 for any other.
    static int16_t AreaType(char letter);

    // Scripting. Reset clears variables, PMC bytes, failure scripts, call counts and handles,
    // makes every variable number usable and the control reachable.
    void Reset();
    // An unreachable control refuses Connect and every call on a handle with NO_CONTROL, and
    // forgets the handles it gave out.
    void SetReachable(bool reachable);
    void SetMacro(int16_t number, int32_t mantissa, int16_t exponent);
    // The control has the variables 1 to `number` (all up to 32767 after Reset): reading or
    // writing one above answers BAD_NUMBER, as a control whose variables are all taken.
    void SetLastMacro(int16_t number);
    // False when the variable was never written.
    bool GetMacro(int16_t number, int32_t& mantissa, int16_t& exponent) const;
    // False for an area letter the control does not have or a bit outside 0 to 7.
    bool SetPmcByte(char area, uint16_t address, uint8_t value);
    bool SetPmcBit(char area, uint16_t address, int bit, bool on);
    uint8_t GetPmcByte(char area, uint16_t address) const;
    // The next `count` calls of the operation fail with `code`; a negative count makes every
    // later call fail until the script is replaced (count 0 ends it).
    void FailCalls(FanucOperation operation, int count, int16_t code = BUSY);
    // Calls of the operation since the last Reset or ResetCallCounts, failed ones included.
    int GetCallCount(FanucOperation operation) const;
    void ResetCallCounts();

    // The variables and PMC bytes as a text file: a line "macro <number> <mantissa> <exponent>"
    // per variable and "pmc <letter> <address> <value>" per byte; "#" starts a comment line.
    // Save answers false with the reason when the file cannot be written. Load replaces
    // variables and bytes only when the whole file is read; otherwise nothing changes and the
    // reason names the line.
    bool Save(const std::string& path, std::string& reason) const;
    bool Load(const std::string& path, std::string& reason);

    FanucControl(const FanucControl&) = delete;
    FanucControl& operator=(const FanucControl&) = delete;

private:
    FanucControl();
    ~FanucControl();

    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace platform
