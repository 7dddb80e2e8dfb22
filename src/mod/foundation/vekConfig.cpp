#include "vekConfig.h"

#include "vekCastError.h"
#include "vekCryptTEA.h"
#include "vekErrorMGR.h"
#include "vekFileUtils.h"
#include "vekIniText.h"
#include "vekNLSNeutralNumbers.h"
#include "vekPathList.h"
#include "vekPathUtils.h"
#include "vekPattern.h"
#include "vekPatternCO.h"
#include "vekStringArray.h"
#include "vekUtils.h"

#include "plFileSystem.h"
#include "plReadOnlyFile.h"
#include "plReplacingFile.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{

vekString& ConfigDirectory()
{
    static vekString folder;
    return folder;
}

vekString& DefaultSuffix()
{
    static vekString suffix;
    return suffix;
}

vekString& DefaultFile()
{
    static vekString file;
    return file;
}

// The one result text of ReadSectionString, ReadString and GetConfigName, one per thread:
// a read on another thread (the SMS modem's, say) must not change a text this thread holds.
vekString& SharedResult()
{
    thread_local vekString result;
    return result;
}

// Read-modify-write of a file is one step for every accessor of the process.
std::mutex& FileLock()
{
    static std::mutex lock;
    return lock;
}

const char* const PROBE = "DUMMY";

// ---------------------------------------------------------------------------------------
// The file around the INI text.

// The file a link under the name leads to (the user's own arrangement); the name itself
// otherwise.
std::string LinkTarget(const std::string& path)
{
    std::error_code error;
    if (!fs::is_symlink(path, error))
        return path;
    const fs::path resolved = fs::canonical(path, error);
    return error ? path : resolved.string();
}

// Read from the one descriptor opened for it: a FIFO or device under the name is refused at
// once, never waited on.
bool ReadText(const std::string& path, vekIniText& text)
{
    const platform::ReadOnlyFile file(LinkTarget(path));
    if (!file.IsOpen())
        return false;
    std::string contents;
    char buffer[65536];
    long n;
    while ((n = file.Read(buffer, sizeof buffer)) > 0)
        contents.append(buffer, static_cast<size_t>(n));
    if (n < 0)
        return false;
    text = vekIniText(std::move(contents));
    return true;
}

// Why the last write of this thread failed, for its report.
std::string& WriteProblem()
{
    thread_local std::string problem;
    return problem;
}

// The existing files found so far, by the normalised name asked for. A configuration is read
// many times (every key of the start-up), and finding a name's letter case means listing its
// folder: a name is resolved once, and again only after the file was written or could not
// be read (it went away or was renamed).
class ResolvedNames
{
public:
    // The file as the platform finds it: the exact name, else the one entry of its folder
    // whose name matches ignoring case.
    std::string Find(const char* name)
    {
        const std::string asked = Normalised(name);
        {
            std::lock_guard<std::mutex> guard(m_lock);
            const auto known = m_names.find(asked);
            if (known != m_names.end())
                return known->second;
        }
        std::string found = platform::FileSystem::ResolveIgnoringCase(asked);
        if (platform::FileSystem::Exists(found))
        {
            std::lock_guard<std::mutex> guard(m_lock);
            // Names a program uses are few; a caller that walks through many files only
            // starts the memory again.
            if (m_names.size() >= kMaxNames)
                m_names.clear();
            m_names[asked] = found;
        }
        return found;
    }
    void Forget(const char* name)
    {
        const std::string asked = Normalised(name);
        std::lock_guard<std::mutex> guard(m_lock);
        m_names.erase(asked);
    }

private:
    static constexpr size_t kMaxNames = 256;
    std::mutex m_lock;
    std::map<std::string, std::string> m_names;

    static std::string Normalised(const char* name)
    {
        vekString path(name);
        NormalisePath(path);
        return std::string(path.GetString(), static_cast<size_t>(path.Length()));
    }
};

ResolvedNames& Names()
{
    static ResolvedNames names;
    return names;
}

std::string SystemPath(const char* name)
{
    return Names().Find(name);
}

// The texts of the files read so far, by system path, each with the stamp of the version of
// the file it holds. A start-up reads hundreds of keys from a few files: a file is read again
// only when its stamp changed (it was written, by this program, a plug-in's copy of this
// library or another program), and once more when the stamp was taken so soon after a change
// that a further change in the same clock tick would keep it: after the times have settled,
// not at every read meanwhile.
class KeptTexts
{
public:
    // The text of the file at path: the kept one while the file's stamp vouches for it, else
    // the file read anew. Null when the file cannot be read.
    std::shared_ptr<const vekIniText> Get(const std::string& path)
    {
        platform::FileSystem::FileStamp stamp;
        if (!platform::FileSystem::GetFileStamp(path, stamp))
        {
            m_texts.erase(path);
            return nullptr;
        }
        const auto kept = m_texts.find(path);
        if (kept != m_texts.end() && kept->second.stamp.SameVersion(stamp) &&
            (kept->second.stamp.settled || kept->second.written || !stamp.settled))
            return kept->second.text;
        auto text = std::make_shared<vekIniText>();
        if (!ReadText(path, *text))
        {
            m_texts.erase(path);
            return nullptr;
        }
        // The stamp was taken before the read: a change during it makes the next stamp differ.
        if (m_texts.size() >= kMaxTexts)
            m_texts.clear();
        m_texts[path] = Kept{stamp, text, false};
        return text;
    }
    // Keeps the text this program has just written to the file, with the stamp the write
    // left: the file holds that text however recent its times.
    void KeepWritten(const std::string& path, const vekIniText& text)
    {
        platform::FileSystem::FileStamp stamp;
        if (!platform::FileSystem::GetFileStamp(path, stamp))
        {
            m_texts.erase(path);
            return;
        }
        if (m_texts.size() >= kMaxTexts)
            m_texts.clear();
        m_texts[path] = Kept{stamp, std::make_shared<const vekIniText>(text), true};
    }
    void Forget(const std::string& path) { m_texts.erase(path); }

private:
    static constexpr size_t kMaxTexts = 64;
    struct Kept
    {
        platform::FileSystem::FileStamp stamp;
        std::shared_ptr<const vekIniText> text;
        bool written; // the text this program wrote
    };
    std::map<std::string, Kept> m_texts;
};

// Used under the file lock only.
KeptTexts& Texts()
{
    static KeptTexts texts;
    return texts;
}

// The text of the file found for the name (under the file lock); when it cannot be read, the
// name is resolved again once. Null when no file can be read.
std::shared_ptr<const vekIniText> ReadFound(const char* fileName)
{
    const std::string path = SystemPath(fileName);
    if (auto text = Texts().Get(path))
        return text;
    Names().Forget(fileName);
    const std::string again = SystemPath(fileName);
    return again != path ? Texts().Get(again) : nullptr;
}

bool ReadValue(const char* fileName, const char* section, const char* key, std::string& value)
{
    std::lock_guard<std::mutex> guard(FileLock());
    const auto text = ReadFound(fileName);
    return text && text->GetValue(section ? section : "", key ? key : "", value);
}

// The "key=value" lines of the section; false when the section is absent.
bool ReadSectionLines(const char* fileName, const char* section, std::vector<std::string>& lines)
{
    std::lock_guard<std::mutex> guard(FileLock());
    const auto text = ReadFound(fileName);
    return text && text->GetSectionLines(section ? section : "", lines);
}

// Writes the text: the file is replaced whole through a new file beside it, so a failure
// midway (a full disk) never leaves half a file or an empty one: the file before stays as it
// was. Its permissions are kept and a read-only file is not written. The new file is mode 0600
// from its first byte and opened up only once written, so a text that holds a secret is never
// readable by others, not for a moment: its file keeps no permission for the group or others.
// A link under the name leads to the file the user keeps: that file is replaced.
bool WriteText(const std::string& path, const std::string& contents, bool secret)
{
    std::error_code error;
    const fs::path target(LinkTarget(path));
    const fs::file_status status = fs::symlink_status(target, error);
    const bool existed = fs::exists(status);
    const fs::perms writable = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    if (existed && !fs::is_regular_file(status))
    {
        WriteProblem() = "not a regular file";
        return false;
    }
    if (existed && (status.permissions() & writable) == fs::perms::none)
    {
        WriteProblem() = "the file is read-only";
        return false;
    }
    unsigned mode = existed ? static_cast<unsigned>(status.permissions()) & 07777
                            : platform::FileSystem::UnderUmask(0666);
    if (secret)
        mode &= 0700;
    platform::ReplacingFile file(target.string());
    if (file.IsOpen())
        file.GetStream().write(contents.data(), static_cast<std::streamsize>(contents.size()));
    if (file.IsOpen() && file.CommitExact(mode))
        return true;
    WriteProblem() = std::strerror(file.GetError());
    return false;
}

void ReportWriteFailure(const char* fileName)
{
    vekString message = Translate("Failed to write configuration file");
    if (!WriteProblem().empty())
        message += (": " + WriteProblem() + ", " + Translate("the file is left as it was").GetString()).c_str();
    vekErrorMGR::Report(message, fileName, -1, -1, 4);
}

// Runs the edit on the file's text under the file lock and writes the result when it
// changed. A file that does not exist is edited as an empty text. False when the edit
// refuses (a name that cannot be written) or the file cannot be written.
template <typename Edit>
bool EditFile(const char* fileName, Edit edit)
{
    std::lock_guard<std::mutex> guard(FileLock());
    WriteProblem().clear();
    const auto found = ReadFound(fileName);
    vekIniText text = found ? *found : vekIniText();
    const std::string path = SystemPath(fileName);
    // A file that is there but cannot be read (a FIFO, no permission) is not replaced by a
    // text that lost everything it held.
    if (!found && platform::FileSystem::Exists(path))
    {
        WriteProblem() = "the file cannot be read";
        return false;
    }
    if (!edit(text))
        return false;
    if (found ? text.GetText() == found->GetText() : text.GetText().empty())
        return true;
    const bool written = WriteText(path, text.GetText(), text.HoldsSecret());
    if (written)
        Texts().KeepWritten(path, text);
    else
        Texts().Forget(path);
    Names().Forget(fileName);
    return written;
}

// Sets (value non-null) or deletes the key of the section (see vekIniText::SetValue).
bool WriteValue(const char* fileName, const char* section, const char* key, const char* value)
{
    if (value != nullptr && !vekIniText::IsStorableValue(value))
    {
        // Stored cut it would read back as another value: refused whole.
        vekString message;
        message.Format("%s [%s] %s: %s", Translate("Failed to write configuration file").GetString(), section ? section : "",
                       key ? key : "", Translate("a value must be one line without blanks at its ends").GetString());
        vekErrorMGR::Report(message, fileName, -1, -1, 4);
        return false;
    }
    const bool ok = EditFile(fileName, [&](vekIniText& text) { return text.SetValue(section ? section : "", key ? key : "", value); });
    if (!ok)
        ReportWriteFailure(fileName);
    return ok;
}

// Replaces every block of the section by one block holding the lines at the place of the
// first; null lines delete the section.
bool WriteSection(const char* fileName, const char* section, const std::vector<std::string>* lines)
{
    const bool ok = EditFile(fileName, [&](vekIniText& text) { return text.SetSection(section ? section : "", lines); });
    if (!ok)
        ReportWriteFailure(fileName);
    return ok;
}

// The platform's integer read: optional blanks and sign, then decimal digits or "0x" and
// hexadecimal digits, wrapping at 32 bits; 0 when no digit follows.
int IntegerOf(const std::string& text)
{
    const char* p = text.c_str();
    while (*p == ' ' || *p == '\t')
        ++p;
    bool negative = false;
    if (*p == '-' || *p == '+')
        negative = *p++ == '-';
    uint32_t value = 0;
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && std::isxdigit(static_cast<unsigned char>(p[2])))
    {
        for (p += 2; std::isxdigit(static_cast<unsigned char>(*p)); ++p)
        {
            const char c = *p;
            const uint32_t digit = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
            value = value * 16 + digit;
        }
    }
    else
    {
        for (; *p >= '0' && *p <= '9'; ++p)
            value = value * 10 + static_cast<uint32_t>(*p - '0');
    }
    if (negative)
        value = 0u - value;
    return static_cast<int>(value);
}

// C atol with the 32-bit range of the stored form.
int32_t LongOf(const char* text)
{
    const long long value = std::strtoll(text, nullptr, 10);
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(value);
}

// Whether the name has a suffix: text after the last "." of its last component.
bool HasSuffix(const char* name)
{
    const char* last = name;
    for (const char* p = name; *p; ++p)
    {
        if (*p == '/' || *p == '\\')
            last = p + 1;
    }
    const char* dot = std::strrchr(last, '.');
    return dot && !vekString(dot + 1).IsBlank();
}

// The configuration folder and the name joined with one separator between them.
vekString InConfigDirectory(const char* name)
{
    vekString path = ConfigDirectory();
    if (!path.IsEmpty() && path.GetAt(path.Length() - 1) != '/' && path.GetAt(path.Length() - 1) != '\\')
        path += GetPathSeparator();
    path += name;
    return path;
}

bool IsRegularFile(const vekString& path)
{
    return !path.IsEmpty() && GetPathType(path) == vekPATH_FILE;
}

vekString Cut(const std::string& value, int size)
{
    const size_t room = size > 0 ? static_cast<size_t>(size - 1) : 0;
    return vekString(value.c_str(), static_cast<int>(std::min(value.size(), room)));
}

// Runs the write with the section current, then makes the previous section current again
// unless it was empty.
template <typename Write>
bool WriteInSection(vekConfig& config, const char* section, Write write)
{
    const vekString previous = config.SetSection(section);
    const bool written = write();
    if (!previous.IsEmpty())
        config.SetSection(previous);
    return written;
}

// Hands each item base0, base1, ... of the current section to take, up to the first
// empty or absent one; true when there was one.
template <typename Take>
bool WalkList(const vekConfig& config, const char* baseName, Take take)
{
    vekString key;
    vekString value;
    int read = 0;
    for (int index = 0;; ++index)
    {
        key.Format("%s%d", baseName ? baseName : "", index);
        if (!config.ReadStringInto(key, value, ""))
            return read > 0;
        take(value);
        ++read;
    }
}

} // namespace

// ---------------------------------------------------------------------------------------

vekConfig::vekConfig() : m_fileName(DefaultFile()), m_section("DEFAULT")
{
    CheckValid();
}

vekConfig::vekConfig(const char* fileName, const char* section, int32_t direction)
    : m_section(section), m_direction(direction)
{
    const char* name = fileName ? fileName : "";
    m_fileName = IsAbsolutePath(name) ? vekString(name) : InConfigDirectory(name);
    if (!HasSuffix(name))
        m_fileName += DefaultSuffix();
    NormalisePath(m_fileName);
    CheckValid();
}

vekConfig::vekConfig(const vekConfig& other) = default;

vekConfig& vekConfig::operator=(const vekConfig& other) = default;

vekConfig::~vekConfig() = default;

void vekConfig::SetConfigDirectory(const char* folder)
{
    ConfigDirectory() = folder;
    NormalisePath(ConfigDirectory());
}

const vekString& vekConfig::GetConfigDirectory()
{
    return ConfigDirectory();
}

void vekConfig::SetDefaultSuffix(const char* suffix)
{
    DefaultSuffix() = suffix;
}

const vekString& vekConfig::GetDefaultSuffix()
{
    return DefaultSuffix();
}

bool vekConfig::HasDefaultSuffix()
{
    return !DefaultSuffix().IsEmpty();
}

bool vekConfig::SetDefaultFile(const char* name)
{
    const char* text = name ? name : "";
    vekString path = IsAbsolutePath(text) ? vekString(text) : InConfigDirectory(text);
    if (std::strchr(text, '.') == nullptr)
        path += DefaultSuffix();
    NormalisePath(path);
    DefaultFile() = path;
    return IsRegularFile(path);
}

const vekString& vekConfig::GetDefaultFile()
{
    return DefaultFile();
}

bool vekConfig::ReadCipherKey()
{
    const vekConfig config;
    std::string value;
    if (!config.IsValid() || !ReadValue(config.m_fileName, "SETTINGS", "CipherKey", value) || vekIniText::Trim(value).empty())
        return false;
    uint32_t key[4];
    char rest = 0;
    if (std::sscanf(value.c_str(), "%8x %8x %8x %8x %c", &key[0], &key[1], &key[2], &key[3], &rest) != 4)
    {
        vekErrorMGR::Report(Translate("The cipher key of the configuration is not four hexadecimal words"),
                            config.m_fileName, -1, -1, 4);
        return false;
    }
    vekCryptTEA::SetDefaultKey(key[0], key[1], key[2], key[3]);
    return true;
}

void vekConfig::SetFile(const char* name)
{
    m_fileName = name;
    CheckValid();
}

bool vekConfig::CheckValid()
{
    m_valid = !m_fileName.IsEmpty() && IsRegularFile(vekString(SystemPath(m_fileName).c_str()));
    return m_valid;
}

bool vekConfig::IsWritable() const
{
    // Asked of the file's status as a rewrite asks it, never by opening the file (a FIFO
    // under the name would be waited on).
    const std::string path = SystemPath(m_fileName);
    std::error_code error;
    const fs::file_status status = fs::symlink_status(LinkTarget(path), error);
    const fs::perms writable = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    if (fs::is_regular_file(status) && (status.permissions() & writable) != fs::perms::none)
        return true;
    vekErrorMGR::Report(Translate("Failed to access file"), path.c_str(), -1, -1, 4);
    return false;
}

bool vekConfig::IsReadOnly() const
{
    const std::string path = SystemPath(m_fileName);
    return Access(path.c_str(), vekACCESS_READ) == 0 && Access(path.c_str(), vekACCESS_WRITE) != 0;
}

void vekConfig::DeleteConfigFile()
{
    if (m_valid)
        RemoveFile(m_fileName);
    Names().Forget(m_fileName);
}

vekString vekConfig::SetSection(const char* name)
{
    vekString previous = m_section;
    m_section = name;
    return previous;
}

bool vekConfig::HasSection(const char* name) const
{
    std::lock_guard<std::mutex> guard(FileLock());
    const auto text = ReadFound(m_fileName);
    return text && text->HasSection(name ? name : "");
}

bool vekConfig::HasKey(const char* key) const
{
    std::string value;
    return ReadValue(m_fileName, m_section, key, value);
}

bool vekConfig::DeleteKey(const char* key)
{
    return WriteValue(m_fileName, m_section, key, nullptr);
}

bool vekConfig::DeleteKeyInFile(const char* section, const char* key, const char* fileName)
{
    return WriteValue(fileName, section, key, nullptr);
}

bool vekConfig::DeleteSection(const char* name)
{
    return WriteSection(m_fileName, name, nullptr);
}

bool vekConfig::Lookup(const char* section, const char* key, vekString& value, int size) const
{
    std::string text;
    if (!ReadValue(m_fileName, section, key, text))
        return false;
    value = Cut(text, size);
    return true;
}

bool vekConfig::ProbeValue(const char* key, vekString& value, int size) const
{
    if (!Lookup(m_section, key, value, size))
        return false;
    return std::strcmp(value.GetString(), PROBE) != 0;
}

const vekString& vekConfig::ReadSectionString(const char* section, const char* key, const char* def) const
{
    // The default may be the shared result itself: read aside first.
    vekString value;
    if (!Lookup(section, key, value, VALUE_BUFFER) || value.IsEmpty())
        value = Cut(def ? def : "", VALUE_BUFFER);
    return SharedResult() = value;
}

int vekConfig::ReadSectionInt(const char* section, const char* key, int def) const
{
    std::string text;
    if (!ReadValue(m_fileName, section, key, text) || text.empty())
        return def;
    return IntegerOf(text);
}

double vekConfig::ReadSectionDouble(const char* section, const char* key, double def) const
{
    vekString value;
    if (!Lookup(section, key, value, VALUE_BUFFER) || std::strcmp(value.GetString(), PROBE) == 0)
        return def;
    return std::atof(value.GetString());
}

bool vekConfig::ReadSectionBool(const char* section, const char* key, bool def) const
{
    vekString value;
    if (!Lookup(section, key, value, SHORT_BUFFER) || std::strcmp(value.GetString(), PROBE) == 0)
        return def;
    bool result = def;
    ParseBoolWord(value, result);
    return result;
}

const vekString& vekConfig::ReadString(const char* key, const char* def) const
{
    vekString value;
    if (!Lookup(m_section, key, value, VALUE_BUFFER))
        value = Cut(def ? def : "", VALUE_BUFFER);
    return SharedResult() = value;
}

bool vekConfig::ReadStringInto(const char* key, vekString& out, const char* def) const
{
    if (!Lookup(m_section, key, out, VALUE_BUFFER))
        out = Cut(def ? def : "", VALUE_BUFFER);
    return !out.IsEmpty();
}

bool vekConfig::ReadStringToBuffer(const char* key, char* buffer, int size, const char* def) const
{
    if (!buffer || size <= 0)
        return false;
    vekString value;
    if (!Lookup(m_section, key, value, size))
        value = Cut(def ? def : "", size);
    std::memcpy(buffer, value.GetString(), static_cast<size_t>(value.Length()) + 1);
    return buffer[0] != 0;
}

int vekConfig::ReadInt(const char* key, int def) const
{
    return ReadSectionInt(m_section, key, def);
}

int32_t vekConfig::ReadLong(const char* key, int32_t def) const
{
    vekString value;
    if (!ProbeValue(key, value, SHORT_BUFFER))
        return def;
    return LongOf(value.GetString());
}

double vekConfig::ReadDouble(const char* key, double def) const
{
    vekString value;
    if (!ProbeValue(key, value, VALUE_BUFFER))
        return def;
    return vekString::TextToDouble(value.GetString());
}

bool vekConfig::ReadBool(const char* key, bool def) const
{
    return ReadSectionBool(m_section, key, def);
}

int vekConfig::ReadColour(const char* key, int def) const
{
    vekString value;
    if (!Lookup(m_section, key, value, VALUE_BUFFER) || value.IsEmpty())
        return def;
    int red = 0;
    int green = 0;
    int blue = 0;
    if (std::sscanf(value.GetString(), "%d,%d,%d", &red, &green, &blue) != 3 &&
        std::sscanf(value.GetString(), "%d %d %d", &red, &green, &blue) != 3)
    {
        red = green = blue = 0;
    }
    return (red & 0xFF) | (green & 0xFF) << 8 | (blue & 0xFF) << 16;
}

bool vekConfig::ReadIntPair(const char* key, int& first, int& second) const
{
    vekString value;
    if (!Lookup(m_section, key, value, VALUE_BUFFER))
        value = "0 0";
    double numbers[2];
    if (value.ExtractDoubles(numbers, 2) < 2)
        return false;
    first = ClampToIntReported(numbers[0], vekSourceName(__FILE__), __LINE__);
    second = ClampToIntReported(numbers[1], vekSourceName(__FILE__), __LINE__);
    return true;
}

bool vekConfig::ReadList(const char* section, const char* baseName, vekStringArray& items)
{
    SetSection(section);
    return WalkList(*this, baseName, [&items](const vekString& value) { items.Add(value); });
}

bool vekConfig::ReadPatternList(const char* section, const char* baseName, vekPatternCO& patterns)
{
    SetSection(section);
    return WalkList(*this, baseName, [&patterns](const vekString& value) { patterns.Add(new vekPattern(value)); });
}

bool vekConfig::ReadPathList(const char* section, const char* key, vekString& out) const
{
    out = ReadSectionString(section, key, "");
    if (!out.IsEmpty() && !IsAbsolutePath(out))
    {
        vekPathList list(out);
        vekString folder = GetProgramPath().DirName();
        folder += GetPathSeparator();
        list.MakeAllAbsolute(folder);
        out = list.Join(";");
    }
    return !out.IsEmpty();
}

bool vekConfig::WriteString(const char* key, const char* text)
{
    return WriteValue(m_fileName, m_section, key, text ? text : "");
}

bool vekConfig::WriteInt(const char* key, int value)
{
    vekString text;
    text.Format("%d", value);
    return WriteString(key, text);
}

bool vekConfig::WriteLong(const char* key, int32_t value)
{
    vekString text;
    text.Format("%ld", static_cast<long>(value));
    return WriteString(key, text);
}

bool vekConfig::WriteHex(const char* key, int value)
{
    vekString text;
    text.Format("0x%X", static_cast<unsigned>(value));
    return WriteString(key, text);
}

bool vekConfig::WriteDouble(const char* key, double value)
{
    vekString text;
    {
        vekNLSNeutralNumbers neutral(vekNLSNEUTRAL);
        text.Format("%.10f", value);
    }
    // Without a language layer the thread may still use a ',' locale: the file keeps '.'.
    vekString::SetSeparator(text, true);
    return WriteString(key, text);
}

bool vekConfig::WriteBool(const char* key, bool value, int style)
{
    const char* text = "";
    switch (style)
    {
    case vekCONFIG_TRUE_FALSE:
        text = value ? "true" : "false";
        break;
    case vekCONFIG_YES_NO:
        text = value ? "yes" : "no";
        break;
    case vekCONFIG_ONE_ZERO:
        text = value ? "1" : "0";
        break;
    case vekCONFIG_ON_OFF:
        text = value ? "on" : "off";
        break;
    default:
        break;
    }
    return WriteString(key, text);
}

bool vekConfig::WriteColour(const char* key, int colour)
{
    vekString text;
    text.Format("%d %d %d", colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    return WriteString(key, text);
}

bool vekConfig::WriteIntPair(const char* key, int first, int second)
{
    vekString text;
    text.Format("%d %d", first, second);
    return WriteString(key, text);
}

bool vekConfig::WriteSectionString(const char* section, const char* key, const char* text)
{
    return WriteInSection(*this, section, [&]() { return WriteString(key, text); });
}

bool vekConfig::WriteSectionInt(const char* section, const char* key, int value)
{
    return WriteInSection(*this, section, [&]() { return WriteInt(key, value); });
}

bool vekConfig::WriteSectionDouble(const char* section, const char* key, double value)
{
    return WriteInSection(*this, section, [&]() { return WriteDouble(key, value); });
}

bool vekConfig::WriteSectionBool(const char* section, const char* key, bool value)
{
    return WriteInSection(*this, section, [&]() { return WriteBool(key, value, vekCONFIG_TRUE_FALSE); });
}

void vekConfig::ExchangeInt(const char* key, int& value, int def)
{
    if (m_direction == vekCONFIG_READ)
        value = ReadInt(key, def);
    else
        WriteInt(key, value);
}

void vekConfig::ExchangeLong(const char* key, int32_t& value, int32_t def)
{
    if (m_direction == vekCONFIG_READ)
        value = ReadLong(key, def);
    else
        WriteLong(key, value);
}

void vekConfig::ExchangeHex(const char* key, int& value, int def)
{
    if (m_direction == vekCONFIG_READ)
        value = ReadInt(key, def);
    else
        WriteHex(key, value);
}

void vekConfig::ExchangeDouble(const char* key, double& value, double def)
{
    if (m_direction == vekCONFIG_READ)
        value = ReadDouble(key, def);
    else
        WriteDouble(key, value);
}

void vekConfig::ExchangeColour(const char* key, int& value, int def)
{
    if (m_direction == vekCONFIG_READ)
        value = ReadColour(key, def);
    else
        WriteColour(key, value);
}

void vekConfig::ExchangeString(const char* key, char* buffer, int size, const char* def)
{
    if (m_direction == vekCONFIG_READ)
        ReadStringToBuffer(key, buffer, size, def);
    else if (buffer)
        WriteString(key, buffer);
}

void vekConfig::ExchangeBool(const char* key, bool& value, int style, bool def)
{
    if (m_direction != vekCONFIG_READ)
    {
        WriteBool(key, value, style);
        return;
    }
    value = ReadBool(key, def);
    if (!HasKey(key))
        WriteBool(key, value, style);
}

bool vekConfig::CopySection(const char* sourceFile, const char* sourceSection, const char* targetFile,
                            const char* targetSection)
{
    std::vector<std::string> lines;
    if (!ReadSectionLines(sourceFile, sourceSection, lines))
        return false;
    // Whole lines only, as many as the section buffer holds (each line and its zero,
    // and the list's closing zero).
    size_t used = 1;
    size_t count = 0;
    while (count < lines.size() && used + lines[count].size() + 1 <= VALUE_BUFFER)
        used += lines[count++].size() + 1;
    lines.resize(count);
    if (lines.empty())
        return false;
    return WriteSection(targetFile, targetSection, &lines);
}

void vekConfig::CopyListedValues(const vekConfig& source, const char* listSection)
{
    vekString itemKey;
    for (int n = 1; n <= 99; ++n)
    {
        itemKey.Format("ITEM%d", n);
        const vekString item = ReadSectionString(listSection, itemKey, "");
        if (item.IsBlank())
            continue;
        vekStringArray pieces;
        pieces.Tokenise(item, ",");
        if (pieces.GetCount() != 2)
            continue;
        const vekString section = pieces.GetString(0);
        const vekString key = pieces.GetString(1);
        const vekString value = source.ReadSectionString(section, key, "");
        if (!value.IsBlank())
            WriteSectionString(section, key, value);
    }
}

const vekString& vekConfig::GetConfigName(const char* path)
{
    // The name part of the last path component, when word characters followed by a dot
    // and a suffix.
    static vekPattern pattern("^\\([a-zA-Z0-9_]+\\)\\.[^.]+$");
    const char* text = path ? path : "";
    const char* last = text;
    for (const char* p = text; *p; ++p)
    {
        if (*p == '/' || *p == '\\')
            last = p + 1;
    }
    vekString& result = SharedResult();
    result = pattern.Match(last) ? pattern.GetRegister(1) : vekString();
    return result;
}

vekString vekConfig::FormatTriple(double a, double b, double c)
{
    vekString text;
    {
        vekNLSNeutralNumbers neutral(vekNLSNEUTRAL);
        text.Format("%.16e %.16e %.16e", a, b, c);
    }
    if (vekString::GetDecimalSeparator() != '.')
        text.ReplaceChar(vekString::GetDecimalSeparator(), '.');
    return text;
}

bool vekConfig::ParseBoolWord(const vekString& text, bool& value)
{
    vekString word = text;
    word.Capitalise();
    static const char* const falseWords[] = {"0", "FALSE", "NO", "OFF"};
    static const char* const trueWords[] = {"1", "TRUE", "YES", "ON"};
    for (const char* w : falseWords)
    {
        if (std::strcmp(word.GetString(), w) == 0)
        {
            value = false;
            return true;
        }
    }
    for (const char* w : trueWords)
    {
        if (std::strcmp(word.GetString(), w) == 0)
        {
            value = true;
            return true;
        }
    }
    return false;
}
