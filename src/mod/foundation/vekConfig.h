#pragma once
// Accessor of one INI settings file: one file, one current section and one exchange
// direction. Accessors are cheap: make one on the stack, select a section, read or write a
// few keys, let it go. Every write reaches the file at once. A file is read once per process
// and again only when it changed (device, inode, size or times differ), and once more when its
// times were too recent to tell at the read, after they have settled; a text this process
// wrote is kept as written, so accessors see each other's writes.
//
// File format: "[section]" lines open sections, "key=value" lines follow. Section and key
// names match ignoring the case of ASCII letters; blanks around names and values are
// dropped; lines whose first character is ";" or "#" are comments. A UTF-8 byte-order
// mark at the start of the file is skipped and kept. What is read is written back
// unchanged ("\r" inside a value included). An absent key yields the caller's default.
// Writing a key creates the file, the section and the key as needed; writing a key
// without value deletes it. A value the file cannot hold whole (a line break, blanks at
// its ends) is refused, never stored cut. A write that cannot reach the file, or is
// refused, is reported to the error manager and answers false. A file that holds a password
// (a key naming one) is written with no permission for the group or others, from its first
// byte: the stored form of a password only keeps it from a casual reader's eyes.
//
// Several reads answer a reference to one process-wide result (text, vector, coordinate)
// that the next such read replaces: copy it first. Use from one thread at a time.

#include "vekString.h"

#include <cstdint>

class vekCoordinate;
class vekPatternCO;
class vekStringArray;
class vekVector;

// Word styles of the boolean writes.
enum vekConfigBoolStyle
{
    vekCONFIG_TRUE_FALSE = 1,
    vekCONFIG_YES_NO = 2,
    vekCONFIG_ONE_ZERO = 3,
    vekCONFIG_ON_OFF = 4
};

// Exchange directions; any value other than vekCONFIG_READ writes.
enum vekConfigDirection
{
    vekCONFIG_READ = 1,
    vekCONFIG_WRITE = 2
};

class vekConfig
{
public:
    // Buffer sizes of the reads: longer values are cut to one less character.
    static constexpr int VALUE_BUFFER = 2056; // strings, doubles, lists, section copies
    static constexpr int SHORT_BUFFER = 256;  // booleans, longs, 2-D points, section test

    // The default file, section "DEFAULT", reading.
    vekConfig();
    // An absolute name is used as it is; a relative one is put behind the configuration
    // folder; a name without suffix gets the default suffix.
    explicit vekConfig(const char* fileName, const char* section = "DEFAULT", int32_t direction = vekCONFIG_READ);
    vekConfig(const vekConfig& other);
    vekConfig& operator=(const vekConfig& other);
    ~vekConfig();

    // Process-wide naming, set at start-up in this order: folder, suffix, default file.
    static void SetConfigDirectory(const char* folder);
    static const vekString& GetConfigDirectory();
    // Appended unchanged (dot included, e.g. ".cfg") to names without suffix.
    static void SetDefaultSuffix(const char* suffix);
    static const vekString& GetDefaultSuffix();
    static bool HasDefaultSuffix();
    // A relative name goes behind the configuration folder; a name without any "." gets
    // the default suffix. True when the result is an existing regular file.
    static bool SetDefaultFile(const char* name);
    static const vekString& GetDefaultFile();
    static const vekString& GetDefaultFileName() { return GetDefaultFile(); }

    // Start-up: the cipher's default key from key "CipherKey" of section "SETTINGS" of the
    // default file, four hexadecimal words separated by blanks. Absent: the built-in key
    // stays. A value that is not four words is reported and the built-in key stays.
    // True when the configured key was taken.
    static bool ReadCipherKey();

    const vekString& GetFileName() const { return m_fileName; }
    const char* GetSectionName() const { return m_section.GetString(); }
    // Takes the name as it is (no folder, no suffix) and recomputes the valid flag.
    void SetFile(const char* name);
    // Whether the file was a regular file when its name was last set or checked.
    bool IsValid() const { return m_valid; }
    bool CheckValid();
    // The file may be written (reports "Failed to access file" when not, or missing).
    bool IsWritable() const;
    // The file can be read but not written.
    bool IsReadOnly() const;
    // Deletes the file of a valid accessor; the valid flag stays as it is.
    void DeleteConfigFile();
    void SetDirection(int32_t direction) { m_direction = direction; }
    int32_t GetDirection() const { return m_direction; }

    // Makes a section current; answers the section that was current before.
    vekString SetSection(const char* name);
    // Whether the file has the section / the current section has the key. Both test
    // existence: a section whose first key is named "Empty", or a key whose value is empty,
    // exists (a probe with the texts "Empty" and "DUMMY" would call them absent; that was a
    // fault, not kept). The empty name is a name like any other ("[]" opens it).
    bool HasSection(const char* name) const;
    bool HasKey(const char* key) const;
    bool DeleteKey(const char* key);
    static bool DeleteKeyInFile(const char* section, const char* key, const char* fileName);
    bool DeleteSection(const char* name);

    // Reads from a named section; the current section does not change.
    // The value, or the default when the key is absent or its value empty.
    const vekString& ReadSectionString(const char* section, const char* key, const char* def) const;
    int ReadSectionInt(const char* section, const char* key, int def) const;
    double ReadSectionDouble(const char* section, const char* key, double def) const;
    bool ReadSectionBool(const char* section, const char* key, bool def) const;
    // Defined in the geometry module, which owns the coordinate type.
    const vekCoordinate& ReadSectionCoordinate(const char* section, const char* key, const vekCoordinate& def) const;

    // Reads from the current section.
    // The value, or the default when the key is absent; an empty value gives "".
    const vekString& ReadString(const char* key, const char* def) const;
    // The value or the default into out; true when that text is not empty.
    bool ReadStringInto(const char* key, vekString& out, const char* def) const;
    // As ReadStringInto into a caller's buffer of size bytes, cut to size - 1.
    bool ReadStringToBuffer(const char* key, char* buffer, int size, const char* def) const;
    // The number at the start of the value ("0x" hexadecimal too); 0 when there is none,
    // the default when the key is absent or empty.
    int ReadInt(const char* key, int def) const;
    int32_t ReadLong(const char* key, int32_t def) const;
    // Either decimal separator is accepted.
    double ReadDouble(const char* key, double def) const;
    // "1", "TRUE", "YES", "ON" and "0", "FALSE", "NO", "OFF" in any case; else the default.
    bool ReadBool(const char* key, bool def) const;
    // "r,g,b" or "r g b" as red | green << 8 | blue << 16; 0 for other text; the default
    // for an empty or absent value.
    int ReadColour(const char* key, int def) const;
    // The first two numbers of the value; false (outputs untouched) without two.
    bool ReadIntPair(const char* key, int& first, int& second) const;
    // Defined in the geometry module, which owns these types. The default for an empty,
    // absent or unreadable value.
    const vekVector& ReadVector(const char* key, const vekVector& def) const;
    const vekCoordinate& ReadCoordinate(const char* key, const vekCoordinate& def) const;
    // "x,y": X and Y from the value, Z from the default.
    const vekCoordinate& ReadPoint2D(const char* key, const vekCoordinate& def) const;

    // Numbered lists: keys base0, base1, ... up to the first empty or absent one. The
    // section becomes and stays current. True when at least one item was read.
    bool ReadList(const char* section, const char* baseName, vekStringArray& items);
    bool ReadPatternList(const char* section, const char* baseName, vekPatternCO& patterns);
    // A ";"-separated folder list; relative entries are put behind the program folder.
    // True when the result is not empty.
    bool ReadPathList(const char* section, const char* key, vekString& out) const;

    // Writes to the current section; false when the file could not be written.
    bool WriteString(const char* key, const char* text);
    bool WriteInt(const char* key, int value);
    bool WriteLong(const char* key, int32_t value);
    bool WriteHex(const char* key, int value);
    bool WriteDouble(const char* key, double value);
    // style: a vekConfigBoolStyle; any other style writes an empty value.
    bool WriteBool(const char* key, bool value, int style);
    bool WriteColour(const char* key, int colour);
    bool WriteIntPair(const char* key, int first, int second);
    // Defined in the geometry module.
    bool WriteVector(const char* key, const vekVector& vector);
    bool WriteCoordinate(const char* key, const vekCoordinate& coordinate);

    // Writes to a named section; the current section is kept.
    bool WriteSectionString(const char* section, const char* key, const char* text);
    bool WriteSectionInt(const char* section, const char* key, int value);
    bool WriteSectionDouble(const char* section, const char* key, double value);
    bool WriteSectionBool(const char* section, const char* key, bool value);
    // Defined in the geometry module.
    bool WriteSectionCoordinate(const char* section, const char* key, const vekCoordinate& coordinate);

    // Reading direction: the key into the variable (default when absent); otherwise the
    // variable is written.
    void ExchangeInt(const char* key, int& value, int def);
    void ExchangeLong(const char* key, int32_t& value, int32_t def);
    void ExchangeHex(const char* key, int& value, int def);
    void ExchangeDouble(const char* key, double& value, double def);
    void ExchangeColour(const char* key, int& value, int def);
    void ExchangeString(const char* key, char* buffer, int size, const char* def);
    // Reading also writes the default back, in the style, when the key is absent.
    void ExchangeBool(const char* key, bool& value, int style, bool def);

    // Copies the key lines of a section (at most VALUE_BUFFER bytes) to a target section,
    // which is replaced. False when the source section is empty or absent, or the write
    // failed.
    static bool CopySection(const char* sourceFile, const char* sourceSection, const char* targetFile,
                            const char* targetSection);
    // For ITEM1 to ITEM99 of the list section of this file: "section,key" copies that key
    // from the source's file into this one when its value is not blank.
    void CopyListedValues(const vekConfig& source, const char* listSection);

    // The name of a configuration file path without folder and suffix ("orvane" for
    // "/opt/orvane/orvane.cfg"), in the shared result text; empty when there is none.
    static const vekString& GetConfigName(const char* path);

private:
    vekString m_fileName;
    vekString m_section;
    int32_t m_direction = vekCONFIG_READ;
    bool m_valid = false;

    // The value of the key in the section: true and the value cut to size - 1 characters,
    // or false when the key is absent.
    bool Lookup(const char* section, const char* key, vekString& value, int size) const;
    // The value with the default "DUMMY": false when it reads as absent.
    bool ProbeValue(const char* key, vekString& value, int size) const;
    // Neutral number text of three values, "%.16e" each.
    static vekString FormatTriple(double a, double b, double c);
    static bool ParseBoolWord(const vekString& text, bool& value);
};
