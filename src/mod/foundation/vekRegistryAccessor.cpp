/*
 * Answers registry-style reads and writes from an INI file and from live system data.
 * FindSystemKey classifies a full key path first: SystemKey::None leads to the file through
 * vekConfig, while the other kinds are answered here and refused by WriteValue. Values are encoded
 * by EncodeText or EncodeNumber on the way in and turned back by Decode on the way out. An
 * accessor holds a path, access bits and an open flag but no file handle, so each operation opens
 * the file anew, and the writing methods check again that the key exists.
 */
#include "vekRegistryAccessor.h"

#include "vekConfig.h"

#include "plFileSystem.h"
#include "plSystemKeys.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>

namespace
{

const char* const kLocalMachine = "HKEY_LOCAL_MACHINE";
const char* const kHardware = "HKEY_LOCAL_MACHINE\\HARDWARE";
// Ends in a separator, so what follows the prefix in a path is the processor index itself.
const char* const kProcessorPrefix = "HKEY_LOCAL_MACHINE\\HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\";
const char* const kSerialMap = "HKEY_LOCAL_MACHINE\\HARDWARE\\DEVICEMAP\\SERIALCOMM";
const char* const kHardwareBranches[] = {
    "HKEY_LOCAL_MACHINE\\HARDWARE",
    "HKEY_LOCAL_MACHINE\\HARDWARE\\DESCRIPTION",
    "HKEY_LOCAL_MACHINE\\HARDWARE\\DESCRIPTION\\System",
    "HKEY_LOCAL_MACHINE\\HARDWARE\\DESCRIPTION\\System\\CentralProcessor",
    "HKEY_LOCAL_MACHINE\\HARDWARE\\DEVICEMAP",
};
const char* const kPerformanceKeys[] = {
    "HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Services\\PerfOS\\Performance",
    "HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Services\\PerfProc\\Performance",
};
const char* const kSpeedValue = "~MHz";
const char* const kCountersValue = "Disable Performance Counters";
const char* const kDefaultValueName = "@";
const char* const kDwordPrefix = "dword:";
// Compared with the encoded value, so the quotes and escape characters count towards the limit.
constexpr int kLongestValue = vekConfig::VALUE_BUFFER - 1;

const char* RootName(vekRegistryRoot root)
{
    switch (root)
    {
    case vekHKEY_CLASSES_ROOT:
        return "HKEY_CLASSES_ROOT";
    case vekHKEY_CURRENT_USER:
        return "HKEY_CURRENT_USER";
    case vekHKEY_LOCAL_MACHINE:
        return kLocalMachine;
    case vekHKEY_USERS:
        return "HKEY_USERS";
    case vekHKEY_CURRENT_CONFIG:
        return "HKEY_CURRENT_CONFIG";
    }
    // Reached for a number outside the enumeration; Open then leaves the key closed.
    return nullptr;
}

bool SameText(const char* a, const char* b)
{
    return strcasecmp(a, b) == 0;
}

bool StartsWith(const char* text, const char* prefix)
{
    return strncasecmp(text, prefix, std::strlen(prefix)) == 0;
}

// A key path with its separators tidied: none at either end, never two in a row.
vekString TidyPath(const char* path)
{
    vekString tidy;
    bool separator = false;
    for (const char* p = path != nullptr ? path : ""; *p != 0; ++p)
    {
        if (*p == '\\')
        {
            separator = !tidy.IsEmpty();
            continue;
        }
        if (separator)
            tidy.AppendChar('\\');
        separator = false;
        tidy.AppendChar(*p);
    }
    return tidy;
}

// An empty sub-key gives the key back unchanged; SetString relies on this to recognise a write to
// the open key itself.
vekString JoinPath(const vekString& key, const vekString& subKey)
{
    if (subKey.IsEmpty())
        return key;
    vekString path = key;
    path += "\\";
    path += subKey;
    return path;
}

// A key path the file can hold as a section name.
bool IsStorablePath(const vekString& path)
{
    // A closing bracket would end the section name early, and a line break would split its header
    // line.
    if (std::strpbrk(path.GetString(), "]\r\n") != nullptr)
        return false;
    // ScanKeys trims blanks before the closing bracket, so a key ending in one could not be found
    // again. The path must not be empty here; callers pass one that begins with a root name.
    const char last = path.GetAt(path.Length() - 1);
    return last != ' ' && last != '\t';
}

// Keys the system answers itself.
enum class SystemKey
{
    None,        // a key of the file
    Missing,     // no such key
    Branch,      // a key with keys of the system below it and no values
    Processor,
    SerialMap,
    Performance
};

SystemKey FindSystemKey(const char* path)
{
    // These keys lie outside the HARDWARE branch, so the next test would hand them to the file.
    for (const char* key : kPerformanceKeys)
    {
        if (SameText(path, key))
            return SystemKey::Performance;
    }
    // The added separator keeps a sibling such as HARDWARE2 out of the system branch: it has the
    // same beginning but remains a key of the file.
    if (!SameText(path, kHardware) && !StartsWith(path, (std::string(kHardware) + "\\").c_str()))
        return SystemKey::None;
    for (const char* branch : kHardwareBranches)
    {
        if (SameText(path, branch))
            return SystemKey::Branch;
    }
    if (SameText(path, kSerialMap))
        return SystemKey::SerialMap;
    if (StartsWith(path, kProcessorPrefix))
    {
        const char* digits = path + std::strlen(kProcessorPrefix);
        int index = 0;
        const char* p = digits;
        // The bound on index prevents overflow: the largest value reached is 99999 * 10 + 9 =
        // 999999. Digits left over after that make the end-of-text test below fail, so an overlong
        // number is a missing key.
        for (; *p >= '0' && *p <= '9' && index < 100000; ++p)
            index = index * 10 + (*p - '0');
        if (p != digits && *p == 0 && platform::SystemKeys::HasProcessor(index))
            return SystemKey::Processor;
    }
    // Whatever else lies below HARDWARE is reported missing without a look at the file, even if
    // the file has a section of that name.
    return SystemKey::Missing;
}

// A value as the registry holds it.
struct Value
{
    enum Kind
    {
        None,
        Text,
        Number
    } kind = None;
    vekString text;
    uint32_t number = 0;
};

Value SystemValue(const char* key, const char* name)
{
    Value value;
    switch (FindSystemKey(key))
    {
    case SystemKey::Processor:
    {
        // FindSystemKey has already checked that the rest of the key is a plain number of an
        // existing processor, so atoi has nothing to reject.
        const char* digits = key + std::strlen(kProcessorPrefix);
        uint32_t mhz = 0;
        if (SameText(name, kSpeedValue) && platform::SystemKeys::GetProcessorMHz(std::atoi(digits), mhz))
        {
            value.kind = Value::Number;
            value.number = mhz;
        }
        break;
    }
    case SystemKey::SerialMap:
        for (const auto& device : platform::SystemKeys::GetSerialDevices())
        {
            if (SameText(device.first.c_str(), name))
            {
                value.kind = Value::Text;
                value.text = device.second.c_str();
                break;
            }
        }
        break;
    case SystemKey::Performance:
        // The number keeps its initial 0, which says that the counters are not disabled.
        if (SameText(name, kCountersValue))
            value.kind = Value::Number;
        break;
    default:
        break;
    }
    return value;
}

// The value name as a key of the file: "@" for the default value, else in double quotes.
// False for a name the file cannot hold.
bool EncodeName(const char* name, vekString& encoded)
{
    if (name == nullptr || *name == 0)
    {
        encoded = kDefaultValueName;
        return true;
    }
    // An equals sign would end the name early when the line is read back, and a line break would
    // split the entry.
    if (std::strpbrk(name, "=\r\n") != nullptr)
        return false;
    encoded = "\"";
    // Backslashes and quotes get a backslash in front, so a"b is stored as "a\"b". Reads, writes
    // and deletions all encode the name here and therefore agree on the key.
    for (const char* p = name; *p != 0; ++p)
    {
        if (*p == '\\' || *p == '"')
            encoded.AppendChar('\\');
        encoded.AppendChar(*p);
    }
    encoded += "\"";
    return true;
}

// Turns line breaks into two-character escapes, so that a text of several lines still takes one
// line of the file. C:\a becomes "C:\\a", and null is stored like an empty text, as two quotes.
vekString EncodeText(const char* text)
{
    vekString encoded("\"");
    for (const char* p = text != nullptr ? text : ""; *p != 0; ++p)
    {
        switch (*p)
        {
        case '\\':
            encoded += "\\\\";
            break;
        case '"':
            encoded += "\\\"";
            break;
        case '\n':
            encoded += "\\n";
            break;
        case '\r':
            encoded += "\\r";
            break;
        default:
            encoded.AppendChar(*p);
            break;
        }
    }
    encoded += "\"";
    return encoded;
}

// Pads to eight lower-case digits: 255 becomes dword:000000ff.
vekString EncodeNumber(uint32_t number)
{
    vekString encoded;
    encoded.Format("%s%08x", kDwordPrefix, number);
    return encoded;
}

// Reverses EncodeText and EncodeNumber. Raw text in neither form keeps the kind None, and so does
// the empty default that FileValue passes on for a missing entry; an empty text is stored as two
// quotes and thus still counts as a value.
Value Decode(const vekString& raw)
{
    Value value;
    const char* text = raw.GetString();
    const int length = raw.Length();
    if (length >= 2 && text[0] == '"' && text[length - 1] == '"')
    {
        value.kind = Value::Text;
        for (int i = 1; i < length - 1; ++i)
        {
            char c = text[i];
            // The closing quote is not taken as an escaped character; a lone backslash right
            // before it stays a backslash. After an escape, characters other than n and r stand
            // for themselves.
            if (c == '\\' && i + 1 < length - 1)
            {
                c = text[++i];
                if (c == 'n')
                    c = '\n';
                else if (c == 'r')
                    c = '\r';
            }
            value.text.AppendChar(c);
        }
        return value;
    }
    if (StartsWith(text, kDwordPrefix))
    {
        const char* digits = text + std::strlen(kDwordPrefix);
        uint32_t number = 0;
        int count = 0;
        for (; count < 8 && std::isxdigit(static_cast<unsigned char>(digits[count])); ++count)
        {
            const char c = digits[count];
            // Setting bit 0x20 folds upper-case letters to lower case, so both are accepted: 1F
            // gives 1 * 16 + 15 = 31.
            number = number * 16 + static_cast<uint32_t>(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
        }
        // Needs one to eight digits and nothing after them; a ninth digit or trailing text leaves
        // the value without a kind.
        if (count > 0 && digits[count] == 0)
        {
            value.kind = Value::Number;
            value.number = number;
        }
    }
    return value;
}

Value FileValue(const char* key, const char* name)
{
    vekString encodedName;
    const vekString file = vekRegistryAccessor::GetRegistryFile();
    // Without a file, or with a name the file cannot hold, the value counts as missing rather than
    // as an error.
    if (file.IsEmpty() || !EncodeName(name, encodedName))
        return Value();
    const vekConfig config(file, key);
    const vekString raw = config.ReadString(encodedName, "");
    return Decode(raw);
}

Value ReadValue(const vekString& key, const char* name)
{
    return FindSystemKey(key) == SystemKey::None ? FileValue(key, name) : SystemValue(key, name);
}

// Whether the key exists in the file (its own section, or a section of a key below it),
// and whether keys below it exist.
void ScanKeys(const vekString& key, bool& exists, bool& hasSubKeys)
{
    exists = false;
    hasSubKeys = false;
    const vekString file = vekRegistryAccessor::GetRegistryFile();
    if (file.IsEmpty())
        return;
    FILE* stream = platform::FileSystem::OpenFile(file.GetString(), "r");
    if (stream == nullptr)
        return;
    const size_t keyLength = static_cast<size_t>(key.Length());
    char line[4096];
    bool lineStart = true;
    while (std::fgets(line, sizeof line, stream) != nullptr)
    {
        // A line longer than the buffer arrives in pieces. Only a piece that begins a line may be
        // a section header; a later piece that happens to start with a bracket is skipped.
        const bool atStart = lineStart;
        lineStart = std::strchr(line, '\n') != nullptr;
        if (!atStart)
            continue;
        const char* p = line;
        while (*p == ' ' || *p == '\t')
            ++p;
        if (*p != '[')
            continue;
        ++p;
        while (*p == ' ' || *p == '\t')
            ++p;
        // A header without its closing bracket is taken up to the line break.
        const char* end = std::strchr(p, ']');
        if (end == nullptr)
            end = p + std::strcspn(p, "\r\n");
        while (end > p && (end[-1] == ' ' || end[-1] == '\t'))
            --end;
        const size_t length = static_cast<size_t>(end - p);
        // Compares just the first keyLength characters, so a section that passes is the key
        // itself, a key below it, or a sibling with a longer name.
        if (length < keyLength || strncasecmp(p, key.GetString(), keyLength) != 0)
            continue;
        // The character after the match tells these apart. For the key ROOT\A, the section
        // ROOT\A\B proves that the key exists and has sub-keys, while ROOT\AB proves nothing.
        if (length == keyLength)
            exists = true;
        else if (p[keyLength] == '\\')
            exists = hasSubKeys = true;
    }
    std::fclose(stream);
}

// System keys are settled without the file, and the remaining ones by a scan of its sections. A
// key without a section of its own exists as long as one below it does.
bool KeyExists(const vekString& key)
{
    switch (FindSystemKey(key))
    {
    case SystemKey::None:
        break;
    case SystemKey::Missing:
        return false;
    default:
        return true;
    }
    // Root keys always exist.
    if (std::strchr(key.GetString(), '\\') == nullptr)
        return true;
    bool exists = false;
    bool hasSubKeys = false;
    ScanKeys(key, exists, hasSubKeys);
    return exists;
}

} // namespace

vekRegistryAccessor::vekRegistryAccessor(vekRegistryRoot root, const char* subKey, bool flag) : m_rootKey(root)
{
    // The right to create sub-keys is not requested, so SetString through such an accessor cannot
    // add a missing sub-key.
    Open(vekKEY_QUERY_VALUE | vekKEY_SET_VALUE, subKey);
}

vekRegistryAccessor::vekRegistryAccessor(vekRegistryRoot root, uint32_t access, const char* subKey)
    : m_rootKey(root)
{
    Open(access, subKey);
}

// Sets m_open directly instead of calling Open, so no lookup of the key takes place. m_rootOnly
// makes DeleteKey refuse.
vekRegistryAccessor::vekRegistryAccessor(vekRegistryRoot root)
    : m_openKey(RootName(root))
    , m_rootKey(root)
    , m_subKey("Empty")
    , m_open(RootName(root) != nullptr)
    , m_access(vekKEY_ALL_ACCESS)
    , m_rootOnly(true)
{
}

vekRegistryAccessor::~vekRegistryAccessor()
{
    Close();
}

vekString vekRegistryAccessor::GetRegistryFile()
{
    const std::string folder = platform::FileSystem::GetConfigFolder();
    if (folder.empty())
        return vekString();
    return vekString((folder + "registry.ini").c_str());
}

void vekRegistryAccessor::Open(uint32_t access, const char* subKey)
{
    m_subKey = subKey;
    m_access = access;
    const char* root = RootName(m_rootKey);
    if (root == nullptr)
        return;
    m_openKey = JoinPath(vekString(root), TidyPath(subKey));
    // The path is kept even when the key is missing or cannot be stored; m_open alone decides
    // whether the other methods may use it.
    m_open = IsStorablePath(m_openKey) && KeyExists(m_openKey);
}

vekString vekRegistryAccessor::GetValue(const char* valueName) const
{
    if (!Allows(vekKEY_QUERY_VALUE))
        return vekString();
    const Value value = ReadValue(m_openKey, valueName);
    return value.kind == Value::Text ? value.text : vekString();
}

uint32_t vekRegistryAccessor::GetDWORD(const char* valueName) const
{
    if (!Allows(vekKEY_QUERY_VALUE))
        return 0;
    const Value value = ReadValue(m_openKey, valueName);
    return value.kind == Value::Number ? value.number : 0;
}

bool vekRegistryAccessor::HasValue(const char* valueName) const
{
    return Allows(vekKEY_QUERY_VALUE) && ReadValue(m_openKey, valueName).kind != Value::None;
}

// Last gate before the file, shared by SetString and SetDWORD. It checks the key, the name and the
// encoded length before a writable vekConfig is opened, so a refused write leaves the file
// untouched. Access rights are not checked here; callers do that first.
bool vekRegistryAccessor::WriteValue(const vekString& key, const char* valueName, const vekString& encoded)
{
    vekString encodedName;
    const vekString file = GetRegistryFile();
    if (file.IsEmpty() || FindSystemKey(key) != SystemKey::None || !EncodeName(valueName, encodedName) ||
        encoded.Length() > kLongestValue || !IsStorablePath(key))
        return false;
    vekConfig config(file, key, vekCONFIG_WRITE);
    return config.WriteString(encodedName, encoded);
}

bool vekRegistryAccessor::SetString(const char* subKey, const char* valueName, const char* text)
{
    if (!m_open)
        return false;
    // TidyPath turns null into an empty path, so a null sub-key also means the open key.
    const vekString target = JoinPath(m_openKey, TidyPath(subKey));
    if (target == m_openKey)
    {
        // The key may have been deleted since it was opened, and writing a value would bring its
        // section back.
        if (!Allows(vekKEY_SET_VALUE) || !KeyExists(target))
            return false;
    }
    else if (!KeyExists(target) && (!Allows(vekKEY_CREATE_SUB_KEY) || !KeyExists(m_openKey)))
    {
        return false;
    }
    return WriteValue(target, valueName, EncodeText(text));
}

bool vekRegistryAccessor::SetDWORD(const char* valueName, uint32_t value)
{
    if (!Allows(vekKEY_SET_VALUE))
        return false;
    // Handled before WriteValue, which refuses system keys: a 0 for this value matches the fixed
    // state and succeeds without a write.
    if (FindSystemKey(m_openKey) == SystemKey::Performance)
    {
        // The counters cannot be switched off here; switching them on is always done.
        return SameText(valueName != nullptr ? valueName : "", kCountersValue) && value == 0;
    }
    // The existence test keeps a write from reviving a key that was deleted after it was opened.
    return KeyExists(m_openKey) && WriteValue(m_openKey, valueName, EncodeNumber(value));
}

bool vekRegistryAccessor::SetBool(const char* valueName, bool flag)
{
    return SetDWORD(valueName, flag ? 1 : 0);
}

bool vekRegistryAccessor::DeleteValue(const char* valueName)
{
    vekString encodedName;
    const vekString file = GetRegistryFile();
    // FileValue must decode the entry, so one that is present but in neither stored form is not
    // deleted and the answer is false.
    if (!Allows(vekKEY_SET_VALUE) || file.IsEmpty() || FindSystemKey(m_openKey) != SystemKey::None ||
        !EncodeName(valueName, encodedName) || FileValue(m_openKey, valueName).kind == Value::None)
        return false;
    vekConfig config(file, m_openKey, vekCONFIG_WRITE);
    return config.DeleteKey(encodedName);
}

bool vekRegistryAccessor::DeleteKey()
{
    const vekString file = GetRegistryFile();
    // A root opened with an empty sub-key does not have m_rootOnly set; the search for a separator
    // catches it.
    if (!m_open || m_rootOnly || file.IsEmpty() || FindSystemKey(m_openKey) != SystemKey::None ||
        std::strchr(m_openKey.GetString(), '\\') == nullptr)
        return false;
    bool exists = false;
    bool hasSubKeys = false;
    // Scans the file afresh, because other accessors may have added or removed keys since this one
    // was opened. A key known just through keys below it has hasSubKeys set and is refused too.
    ScanKeys(m_openKey, exists, hasSubKeys);
    if (!exists || hasSubKeys)
        return false;
    vekConfig config(file, m_openKey, vekCONFIG_WRITE);
    return config.DeleteSection(m_openKey);
}

// A program app with the arguments -q gives the command app "%1" -q. The empty value name makes
// SetString write the default value of each key. Missing keys are created, which takes an accessor
// with the right to create sub-keys.
bool vekRegistryAccessor::RegisterFileType(const char* programPath, const char* arguments, const char* documentType)
{
    const vekString type(documentType);
    vekString command(programPath);
    command += " \"%1\" ";
    command += arguments;
    // Both results are stored before they are combined, so the second write is tried even when the
    // first fails.
    const bool commandSet = SetString(type + "\\shell\\open\\command", "", command);
    const bool applicationSet = SetString(type + "\\shell\\open\\ddeexec\\Application", "", type);
    return commandSet && applicationSet;
}

void vekRegistryAccessor::Close()
{
    // Clearing the flag is enough, since no file is held open; the path and the rights stay but
    // are no longer honoured.
    m_open = false;
}
