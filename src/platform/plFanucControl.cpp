/*
 * Answers the control link calls from memory: one State holds handles, variables, PMC bytes,
 * failure scripts and call counts, all behind one mutex. A link call takes the lock, passes the
 * Enter chain (count and script, then reachability and handle, then macro length and number) and
 * touches data once the chain answers OK. The scripting methods work on the same maps but skip
 * that chain, so they are not counted and cannot be made to fail. Save and Load do their file work
 * outside the lock.
 */
#include "plFanucControl.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>

namespace platform {

namespace {

// A letter's position is its area type: 'G' is 0 and 'C' is 8. AreaType searches the string and
// Save indexes it, so a changed order would change the meaning of both numbers and saved files.
const char kAreaLetters[] = "GFYXARTKC";
// Sizes the two arrays that are indexed by the enumerator's value, so it must grow with
// FanucOperation.
constexpr int kOperationCount = 6;

// One operation's scripted failure; the default, with nothing remaining, lets calls through.
struct FailureScript
{
    int remaining = 0; // negative: without end
    int16_t code = FanucControl::BUSY;
};

// What is kept of a variable. Its zero defaults are also what ReadMacro answers for a number
// without an entry.
struct MacroValue
{
    int32_t mantissa = 0;
    int16_t exponent = 0;
};

// Copies byte by byte because the target is a plain byte pointer that need not be aligned for a
// word; the word lands in the machine's own byte order.
void PutWord(uint8_t* at, uint16_t value)
{
    std::memcpy(at, &value, sizeof(value));
}

} // namespace

// The Enter methods do not lock: the caller must hold the mutex already. It is not recursive, so a
// public method must not call another one that locks while holding it.
struct FanucControl::State
{
    mutable std::mutex lock;
    bool reachable = true;
    // Reset leaves this running on, so a handle from before a Reset is not handed out again at
    // once.
    uint16_t lastHandle = 0;
    std::set<uint16_t> handles;
    std::map<int16_t, MacroValue> macros;
    int16_t lastMacro = INT16_MAX;
    // The area type is 0 to 8 in each key, since the setters and Load check it before inserting;
    // Save relies on that when it indexes the letters.
    std::map<std::pair<int16_t, uint16_t>, uint8_t> pmc; // (area type, address) -> byte
    FailureScript failures[kOperationCount];
    int calls[kOperationCount] = {};

    // Counts the call and answers the code it must fail with, or OK.
    int16_t Enter(FanucOperation operation)
    {
        const int index = static_cast<int>(operation);
        // Counted before the script is looked at, so failed calls are included.
        ++calls[index];
        FailureScript& script = failures[index];
        if (script.remaining == 0)
            return OK;
        // With a count of 2, two calls fail (2 to 1, 1 to 0) and the third passes. A negative
        // count is not changed and so does not run out.
        if (script.remaining > 0)
            --script.remaining;
        return script.code;
    }

    // Enter, then the checks every call on a handle makes.
    int16_t EnterWithHandle(FanucOperation operation, uint16_t handle)
    {
        // A scripted failure comes first, even on an unreachable control. Reachability comes
        // before the handle, because going unreachable clears the handles and the answer would
        // otherwise be BAD_HANDLE.
        int16_t result = Enter(operation);
        if (result != OK)
            return result;
        if (!reachable)
            return NO_CONTROL;
        if (handles.count(handle) == 0)
            return BAD_HANDLE;
        return OK;
    }

    // EnterWithHandle, then the checks of a macro variable's number and record length.
    int16_t EnterMacro(FanucOperation operation, uint16_t handle, int16_t number, int16_t length)
    {
        int16_t result = EnterWithHandle(operation, handle);
        if (result != OK)
            return result;
        // The record's fields take 2 + 2 + 4 + 2 bytes. The size of FanucMacro in memory is
        // usually 12 because of padding, so sizeof is not the value to pass.
        if (length != 10)
            return BAD_LENGTH;
        if (number < 1 || number > lastMacro)
            return BAD_NUMBER;
        return OK;
    }
};

FanucControl::FanucControl() : m_state(std::make_unique<State>()) {}

// Defined here, where State is complete, because unique_ptr needs the full type to delete it.
FanucControl::~FanucControl() = default;

FanucControl& FanucControl::Get()
{
    // Built on the first call; the language makes that first call safe when several threads arrive
    // together.
    static FanucControl control;
    return control;
}

int16_t FanucControl::Connect(uint16_t& handle)
{
    std::lock_guard<std::mutex> guard(m_state->lock);
    int16_t result = m_state->Enter(FanucOperation::Connect);
    if (result != OK)
        return result;
    if (!m_state->reachable)
        return NO_CONTROL;
    // Handle 0 is not given out: after 65535 the counter wraps to 0, is stepped to 1, and moves on
    // past handles still in use.
    do
        ++m_state->lastHandle;
    while (m_state->lastHandle == 0 || m_state->handles.count(m_state->lastHandle) != 0);
    m_state->handles.insert(m_state->lastHandle);
    handle = m_state->lastHandle;
    return OK;
}

int16_t FanucControl::Free(uint16_t handle)
{
    std::lock_guard<std::mutex> guard(m_state->lock);
    int16_t result = m_state->EnterWithHandle(FanucOperation::Free, handle);
    // A scripted failure leaves the handle open, so the caller can free it again.
    if (result == OK)
        m_state->handles.erase(handle);
    return result;
}

int16_t FanucControl::ReadActualFeed(uint16_t handle, int32_t& feed)
{
    std::lock_guard<std::mutex> guard(m_state->lock);
    int16_t result = m_state->EnterWithHandle(FanucOperation::ActualFeed, handle);
    if (result == OK)
        feed = 0;
    return result;
}

int16_t FanucControl::ReadMacro(uint16_t handle, int16_t number, int16_t length, FanucMacro& macro)
{
    std::lock_guard<std::mutex> guard(m_state->lock);
    int16_t result = m_state->EnterMacro(FanucOperation::ReadMacro, handle, number, length);
    if (result != OK)
        return result;
    MacroValue value;
    // Looked up with find, not with [], which would create an entry that GetMacro and Save then
    // show as a written variable.
    auto found = m_state->macros.find(number);
    if (found != m_state->macros.end())
        value = found->second;
    macro.number = number;
    macro.spare = 0;
    macro.mantissa = value.mantissa;
    macro.exponent = value.exponent;
    return OK;
}

int16_t FanucControl::WriteMacro(uint16_t handle, int16_t number, int16_t length, int32_t mantissa, int16_t exponent)
{
    std::lock_guard<std::mutex> guard(m_state->lock);
    int16_t result = m_state->EnterMacro(FanucOperation::WriteMacro, handle, number, length);
    // Mantissa and exponent are stored as given, without normalising: 12345 and 3 stand for
    // 12.345, and 123450 and 4 stay a different pair.
    if (result == OK)
        m_state->macros[number] = MacroValue{mantissa, exponent};
    return result;
}

int16_t FanucControl::ReadPmcRange(uint16_t handle, int16_t type, int16_t dataType, uint16_t start, uint16_t end,
                                   uint16_t length, uint8_t* buffer)
{
    std::lock_guard<std::mutex> guard(m_state->lock);
    int16_t result = m_state->EnterWithHandle(FanucOperation::ReadPmc, handle);
    if (result != OK)
        return result;
    if (type < 0 || type > 8 || dataType != 0)
        return BAD_ATTRIBUTE;
    if (end < start)
        return BAD_NUMBER;
    // Computed as int, so it does not wrap: addresses 10 to 13 need 8 + 4 = 12 bytes. A range of
    // more than 65527 addresses cannot match a 16-bit length and is refused here.
    if (buffer == nullptr || length != 8 + (end - start + 1))
        return BAD_LENGTH;
    PutWord(buffer, static_cast<uint16_t>(type));
    PutWord(buffer + 2, static_cast<uint16_t>(dataType));
    PutWord(buffer + 4, start);
    PutWord(buffer + 6, end);
    // The counter is wider than the addresses: a 16-bit one would wrap at an end of 65535 and the
    // loop would not finish.
    for (uint32_t address = start; address <= end; ++address) {
        auto found = m_state->pmc.find({type, static_cast<uint16_t>(address)});
        buffer[8 + address - start] = found == m_state->pmc.end() ? 0 : found->second;
    }
    return OK;
}

int16_t FanucControl::AreaType(char letter)
{
    // strchr also matches the terminating NUL, so a zero letter is kept out of the search. The 9
    // for unknown letters is one past the last type, which is why callers test for more than 8.
    const char* at = letter == 0 ? nullptr : std::strchr(kAreaLetters, letter);
    return at == nullptr ? 9 : static_cast<int16_t>(at - kAreaLetters);
}

void FanucControl::Reset()
{
    std::lock_guard<std::mutex> guard(m_state->lock);
    m_state->reachable = true;
    m_state->handles.clear();
    m_state->macros.clear();
    m_state->lastMacro = INT16_MAX;
    m_state->pmc.clear();
    for (int i = 0; i < kOperationCount; ++i) {
        m_state->failures[i] = FailureScript();
        m_state->calls[i] = 0;
    }
}

void FanucControl::SetLastMacro(int16_t number)
{
    std::lock_guard<std::mutex> guard(m_state->lock);
    // Limits the link's calls alone; stored variables above the number stay, and SetMacro and
    // GetMacro still reach them.
    m_state->lastMacro = number;
}

void FanucControl::SetReachable(bool reachable)
{
    std::lock_guard<std::mutex> guard(m_state->lock);
    m_state->reachable = reachable;
    // Making the control reachable again does not bring handles back: a caller has to Connect
    // anew.
    if (!reachable)
        m_state->handles.clear();
}

void FanucControl::SetMacro(int16_t number, int32_t mantissa, int16_t exponent)
{
    std::lock_guard<std::mutex> guard(m_state->lock);
    m_state->macros[number] = MacroValue{mantissa, exponent};
}

bool FanucControl::GetMacro(int16_t number, int32_t& mantissa, int16_t& exponent) const
{
    std::lock_guard<std::mutex> guard(m_state->lock);
    auto found = m_state->macros.find(number);
    if (found == m_state->macros.end())
        return false;
    mantissa = found->second.mantissa;
    exponent = found->second.exponent;
    return true;
}

bool FanucControl::SetPmcByte(char area, uint16_t address, uint8_t value)
{
    const int16_t type = AreaType(area);
    if (type > 8)
        return false;
    std::lock_guard<std::mutex> guard(m_state->lock);
    m_state->pmc[{type, address}] = value;
    return true;
}

bool FanucControl::SetPmcBit(char area, uint16_t address, int bit, bool on)
{
    const int16_t type = AreaType(area);
    if (type > 8 || bit < 0 || bit > 7)
        return false;
    std::lock_guard<std::mutex> guard(m_state->lock);
    // A byte that was not set yet is created as 0, then changed in one bit: bit 3 on turns 0x01
    // into 0x09, and off turns it back.
    uint8_t& byte = m_state->pmc[{type, address}];
    const uint8_t mask = static_cast<uint8_t>(1u << bit);
    byte = on ? static_cast<uint8_t>(byte | mask) : static_cast<uint8_t>(byte & ~mask);
    return true;
}

uint8_t FanucControl::GetPmcByte(char area, uint16_t address) const
{
    const int16_t type = AreaType(area);
    std::lock_guard<std::mutex> guard(m_state->lock);
    // An unknown letter gives type 9, which no key has, so it reads as 0 like an unset byte.
    auto found = m_state->pmc.find({type, address});
    return found == m_state->pmc.end() ? 0 : found->second;
}

void FanucControl::FailCalls(FanucOperation operation, int count, int16_t code)
{
    std::lock_guard<std::mutex> guard(m_state->lock);
    // Replaces what was left of an earlier script; counts are not added up.
    m_state->failures[static_cast<int>(operation)] = FailureScript{count, code};
}

int FanucControl::GetCallCount(FanucOperation operation) const
{
    std::lock_guard<std::mutex> guard(m_state->lock);
    return m_state->calls[static_cast<int>(operation)];
}

void FanucControl::ResetCallCounts()
{
    std::lock_guard<std::mutex> guard(m_state->lock);
    for (int& count : m_state->calls)
        count = 0;
}

bool FanucControl::Save(const std::string& path, std::string& reason) const
{
    std::ostringstream text;
    {
        // The text is composed under the lock and written after it, so a slow disk does not hold
        // up link calls.
        std::lock_guard<std::mutex> guard(m_state->lock);
        text << "# Simulated FANUC control\n";
        for (const auto& [number, value] : m_state->macros)
            text << "macro " << number << ' ' << value.mantissa << ' ' << value.exponent << '\n';
        // The cast makes the byte print as a number; a uint8_t would be written as a character.
        for (const auto& [key, value] : m_state->pmc)
            text << "pmc " << kAreaLetters[key.first] << ' ' << key.second << ' ' << static_cast<int>(value) << '\n';
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (file)
        file << text.str();
    // Flushed before the last check, so that an error held back by buffering is still reported.
    if (file)
        file.flush();
    if (!file) {
        reason = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

bool FanucControl::Load(const std::string& path, std::string& reason)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        reason = "cannot read " + path + ": " + std::strerror(errno);
        return false;
    }
    // Entries are gathered aside and swapped in at the end, so a bad line leaves the control as it
    // was.
    std::map<int16_t, MacroValue> macros;
    std::map<std::pair<int16_t, uint16_t>, uint8_t> pmc;
    std::string line;
    int lineNumber = 0;
    while (std::getline(file, line)) {
        ++lineNumber;
        // Accepts files with CR LF line ends, which a binary read leaves in the line.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::istringstream words(line);
        std::string kind;
        if (!(words >> kind) || kind[0] == '#')
            continue;
        bool good = false;
        if (kind == "macro") {
            // Read wide and checked before narrowing: a number of 40000 is refused instead of
            // becoming -25536. When a number appears twice, the later line wins.
            long number = 0, mantissa = 0, exponent = 0;
            good = static_cast<bool>(words >> number >> mantissa >> exponent) && number >= 1 && number <= INT16_MAX &&
                   mantissa >= INT32_MIN && mantissa <= INT32_MAX && exponent >= INT16_MIN && exponent <= INT16_MAX;
            if (good)
                macros[static_cast<int16_t>(number)] =
                    MacroValue{static_cast<int32_t>(mantissa), static_cast<int16_t>(exponent)};
        } else if (kind == "pmc") {
            std::string area;
            long address = 0, value = 0;
            good = static_cast<bool>(words >> area >> address >> value) && area.size() == 1 &&
                   AreaType(area[0]) <= 8 && address >= 0 && address <= UINT16_MAX && value >= 0 && value <= 255;
            if (good)
                pmc[{AreaType(area[0]), static_cast<uint16_t>(address)}] = static_cast<uint8_t>(value);
        }
        // A further word after a complete entry makes the line bad, as does an unknown kind, which
        // leaves good false.
        std::string rest;
        if (good && (words >> rest))
            good = false;
        if (!good) {
            reason = path + " line " + std::to_string(lineNumber) + " is not a macro or PMC entry: " + line;
            return false;
        }
    }
    // The lock covers just the swap. Handles, scripts and the variable limit are kept; the old
    // maps are freed after the lock, as the guard is destroyed first.
    std::lock_guard<std::mutex> guard(m_state->lock);
    m_state->macros.swap(macros);
    m_state->pmc.swap(pmc);
    return true;
}

} // namespace platform
