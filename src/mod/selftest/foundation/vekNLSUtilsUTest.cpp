// Language support: reading GNU catalogues in both byte orders, with and without hash
// table, refusing damaged ones without reading outside them; the language domain and its
// fall-backs; the process-wide language functions; the system's language names; and
// locale switches that stay inside the program (numbers per thread, no user setting).

#include "plThread.h"
#include "vekConfig.h"
#include "vekNLSCatalog.h"
#include "vekNLSDomain.h"
#include "vekNLSUtils.h"
#include "vekPathUtils.h"
#include "vekUTest.h"
#include "vekUTestScratchFolder.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{

// A file that cannot be opened gives an empty string and no error, so a caller has to look at the
// size. The bytes are appended with their length, which keeps the zeros inside a catalogue.
std::string ReadBytes(const vekString& path)
{
    std::string bytes;
    if (FILE* file = std::fopen(path, "rb"))
    {
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
            bytes.append(buffer, n);
        std::fclose(file);
    }
    return bytes;
}

bool WriteBytes(const vekString& path, const std::string& bytes)
{
    FILE* file = std::fopen(path, "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // The file is closed whether or not the write succeeded, and the result of fclose counts too,
    // because buffered bytes may not reach the disk until then.
    return std::fclose(file) == 0 && written;
}

// Words of a little-endian catalogue.
uint32_t WordAt(const std::string& bytes, size_t offset)
{
    // Goes from the last byte down to the first, so the bytes 78 56 34 12 (hex) give 0x12345678.
    // The cast to unsigned char keeps a byte above 0x7F from spreading its sign over the word. The
    // caller has to make sure that four bytes exist at the offset.
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = v << 8 | static_cast<unsigned char>(bytes[offset + static_cast<size_t>(i)]);
    return v;
}

// The reverse of WordAt: it overwrites four bytes that must already exist and does not make the
// string longer.
void SetWord(std::string& bytes, size_t offset, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + static_cast<size_t>(i)] = static_cast<char>(v >> (8 * i));
}

// One environment variable, put back when the keeper goes.
class EnvironmentKeeper
{
public:
    // Keeps the pointer to the name, not a copy, so the name must outlive the keeper; string
    // literals do.
    explicit EnvironmentKeeper(const char* name) : m_name(name)
    {
        const char* value = std::getenv(name);
        m_had = value != nullptr;
        // The value is copied because a later setenv or unsetenv may make the pointer from getenv
        // invalid.
        if (m_had)
            m_value = value;
    }
    ~EnvironmentKeeper()
    {
        // A variant that was set but empty is put back as empty, and one that was not set is
        // removed again; m_had tells the two apart.
        if (m_had)
            setenv(m_name, m_value.c_str(), 1);
        else
            unsetenv(m_name);
    }
    // Gives an empty string for a variable that was not set, which matches the "" used for a
    // missing variable in TestLocaleSwitches.
    std::string Get() const { return m_had ? m_value : std::string(); }

private:
    const char* m_name;
    bool m_had = false;
    std::string m_value;
};

// The separator of 1.5 formatted by a new thread.
char OtherThreadSeparator()
{
    // The text is "1.5" or "1,5", so its second character is the separator. A new thread has made
    // no switch of its own and therefore shows the numbers of the process.
    char text[16] = {};
    platform::Thread worker;
    worker.Start([&text]() { std::snprintf(text, sizeof text, "%.1f", 1.5); });
    worker.Wait();
    return text[1];
}

} // namespace

// Run copies the built catalogues into a scratch folder, one language folder for each, and the
// tests reach them through m_root. The catalogue tests come first, then the domain, then the
// process-wide functions that rest on it, and the locale switches last. Language, root folder,
// locale and environment belong to the whole process, so they are saved or reset around the tests
// that change them. Where no test locales were built, the checks that need locale data are left
// out.
class vekNLSUtilsUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekUTestScratchFolder scratch("vekNLSUtilsUTest");
        vekString made = GetProgramPath().DirName();
        made += "/../../../tst/nls/";
        m_native = ReadBytes(made + "little.mo");
        // The tests read header words up to offset 24, which takes 28 bytes; a smaller or missing
        // file ends the run here, before WordAt could read past its end.
        if (!Assert(1, scratch.IsValid() && m_native.size() > 28, "No scratch folder, or the build made no test catalogues"))
            return HasPassed();
        m_root = scratch / "locale";
        // Copied at once, because the setlocale calls in the tests may overwrite the returned
        // text.
        const std::string beforeLocale = std::setlocale(LC_ALL, nullptr);
        const EnvironmentKeeper locPath("LOCPATH");
        vekString locales = made + "locales";
        m_haveLocales = GetPathType(locales) == vekPATH_FOLDER;
        // The C library looks for locale data in this folder, so it has to be set before a test
        // switches the locale. The keeper above puts the former value back when Run returns.
        if (m_haveLocales)
            setenv("LOCPATH", locales, 1);
        else
            AddNote("The build made no test locales: locale names were tried without locale data");

        // The three languages hold the same texts in different forms, which lets TestLookups use
        // one table of expected answers for them.
        MakeLanguage(scratch, "German", m_native);
        MakeLanguage(scratch, "Swapped", ReadBytes(made + "big.mo"));
        MakeLanguage(scratch, "NoHash", ReadBytes(made + "nohash.mo"));
        scratch.WriteFile("locale/German/options.cfg", "[FONT]\nSplash=Arial Unicode\n");
        // Two bytes are enough: the test asks for the path of the bitmap and does not load it.
        scratch.WriteFile("locale/German/German.bmp", "BM");

        TestLookups();
        TestDamagedCatalogues(scratch);
        TestDomain();
        TestProcessLanguage();
        TestErrorNames();
        TestSystemLanguage();
        TestLocaleSwitches();

        // Drops the domain before the scratch folder with its catalogues goes away.
        vekNLSUtils::SetLanguage("");
        std::setlocale(LC_ALL, beforeLocale.c_str());
        vekString::RefreshDecimalSeparator();
        return HasPassed();
    }

private:
    vekString m_root;
    std::string m_native;
    bool m_haveLocales = false;

    void MakeLanguage(const vekUTestScratchFolder& scratch, const char* name, const std::string& catalogue)
    {
        // The folder has to be there first, because opening a file for writing does not make
        // folders. An existing catalogue of the same name is overwritten, as TestDamagedCatalogues
        // does with "Slots".
        scratch.MakeFolder((vekString("locale/") + name).GetString());
        WriteBytes(vekNLSDomain::GetCatalogueName(m_root, name), catalogue);
    }

    void TestLookups()
    {
        struct Case
        {
            const char* text;
            const char* translation; // null: none
        };
        // "Version:" is translated by the same words, so comparing texts could not tell it from a
        // miss. The string for "Open" is split after \x96 because the letters "ff" would otherwise
        // be read as part of the hex escape.
        const Case cases[] = {{"Cancel", "Abbrechen"},
                              {"Open", "\xC3\x96" "ffnen"},
                              {"Save As", "Speichern unter"},
                              {"Failed to connect to server", "Verbindung zum Server fehlgeschlagen"},
                              {"Temp\xC3\xA9rature", "Temperatur"},
                              {"Version:", "Version:"},
                              {"Untranslated", nullptr},
                              {"Not in the catalogue", nullptr}};
        // Each language takes nine numbers, one for loading and eight for the texts: 10 to 18, 19
        // to 27 and 28 to 36.
        int check = 10;
        for (const char* language : {"German", "Swapped", "NoHash"})
        {
            vekNLSDomain domain(m_root, language);
            Assert(check++, domain.HasCatalogue() && domain.GetError() == vekNLSERROR_NONE && domain.IsLoaded(), language);
            for (const Case& c : cases)
            {
                const char* result = domain.TranslateText(c.text);
                // A miss must give back the caller's own pointer, and a hit must give another
                // pointer with the right text.
                const bool right = c.translation ? result != c.text && std::strcmp(result, c.translation) == 0 : result == c.text;
                Assert(check++, right, c.text);
            }
        }
        const vekString file = vekNLSDomain::GetCatalogueName(m_root, "German");
        vekNLSCatalog hashed(file, "", nullptr);
        vekNLSCatalog plain(vekNLSDomain::GetCatalogueName(m_root, "NoHash"), "", nullptr);
        // Makes sure that one catalogue is searched by its hash table and the other without one;
        // otherwise the lookups above would not cover both ways.
        Assert(50, hashed.GetHashSize() > 2 && plain.GetHashSize() == 0 && hashed.GetStringCount() == 8,
               "The test catalogues do not have the tables the test relies on");
        Assert(51, hashed.Lookup(nullptr) == nullptr, "A null text did not come back null");
    }

    // A damaged copy of the catalogue must fail with the code and translate nothing.
    void TryDamaged(int check, const vekUTestScratchFolder& scratch, const char* name, const std::string& bytes, int32_t code)
    {
        MakeLanguage(scratch, name, bytes);
        // A "C" domain starts without an error, as check 98 shows, so the code found in it
        // afterwards was reported by the damaged catalogue.
        vekNLSDomain domain(m_root, "C");
        vekNLSCatalog catalogue(vekNLSDomain::GetCatalogueName(m_root, name), "", &domain);
        const char* text = "Cancel";
        Assert(check, catalogue.HasFailed() && domain.GetError() == code && catalogue.Lookup(text) == text, name);
        // The second try goes through a domain of the damaged language itself. It has no base
        // language to fall back to, so it reports the language setting as failed and not the kind
        // of damage.
        vekNLSDomain failing(m_root, name);
        Assert(check + 1, !failing.HasCatalogue() && failing.GetError() == vekNLSERROR_LANG_SETTING &&
                              failing.TranslateText(text) == text,
               name);
    }

    void TestDamagedCatalogues(const vekUTestScratchFolder& scratch)
    {
        const std::string& good = m_native;
        // The header words used here are the string count at offset 8, the tables of ids and
        // translations at 12 and 16, and the size and place of the hash table at 20 and 24.
        const uint32_t count = WordAt(good, 8);
        const uint32_t ids = WordAt(good, 12);
        const uint32_t translations = WordAt(good, 16);
        const uint32_t hashSize = WordAt(good, 20);
        const uint32_t hashTable = WordAt(good, 24);
        const uint32_t size = static_cast<uint32_t>(good.size());

        // 27 bytes are one less than the header needs, so the file has to be refused before its
        // words are read.
        TryDamaged(60, scratch, "Short", good.substr(0, 27), vekNLSERROR_STAT);
        std::string bytes = good;
        // With its first byte zero the word matches the magic number in neither byte order.
        bytes[0] = 0;
        TryDamaged(62, scratch, "Magic", bytes, vekNLSERROR_MAGIC);
        bytes = good;
        SetWord(bytes, 4, 1);
        TryDamaged(64, scratch, "Revision", bytes, vekNLSERROR_REVISION);

        struct Damage
        {
            const char* name;
            size_t offset;
            uint32_t value;
        };
        // A table entry has eight bytes, the length and then the offset, so ids + 8 is the length
        // of the second id and translations + 8 + 4 the offset of the second translation. In 32
        // bits 0x20000000 * 8 becomes 0 and 0x40000001 * 4 becomes 4; a bounds check made with
        // such a product would let the damage through. A length that is one too small makes the
        // last letter stand where the closing zero should be.
        const Damage damages[] = {
            {"IdTable", 12, size - 4},                            // the id table runs past the end
            {"TranslationTable", 16, 0xFFFFFFF0u},                // far outside, and wrapping in 32 bits
            {"Count", 8, 0x20000000u},                            // count * 8 wraps in 32 bits
            {"HashTable", 24, size - 8},                          // the hash table runs past the end
            {"HashSize", 20, 0x40000001u},                        // size * 4 wraps in 32 bits
            {"StringOffset", translations + 8 + 4, size + 100},   // a translation outside the file
            {"StringLength", ids + 8, 0xFFFFFFFFu},               // a length past the end
            {"Unterminated", ids + 8, WordAt(good, ids + 8) - 1}, // the id's last byte is not a zero
        };
        // TryDamaged uses two numbers a call, so the eight rows take 66 to 81 and the two hash
        // slot checks 82 and 83.
        int check = 66;
        for (const Damage& d : damages)
        {
            // Starts again from the good bytes, so that a file has one damage and the error code
            // can be traced to it.
            bytes = good;
            SetWord(bytes, d.offset, d.value);
            TryDamaged(check, scratch, d.name, bytes, vekNLSERROR_DAMAGED);
            check += 2;
        }

        // Hash slots that are never empty, or name no string, end the search all the same.
        for (const uint32_t slot : {1u, count + 5})
        {
            bytes = good;
            // Fills the whole hash table with one value. A search that stops at an empty slot
            // alone would go round for ever, and count + 5 would lead it past the string tables.
            for (uint32_t i = 0; i < hashSize; ++i)
                SetWord(bytes, hashTable + 4 * i, slot);
            MakeLanguage(scratch, "Slots", bytes);
            vekNLSDomain domain(m_root, "Slots");
            const char* text = "Nowhere to be found";
            // The catalogue still loads, since its tables lie inside the file; the bad slots
            // matter when a text is looked up.
            Assert(check++, domain.HasCatalogue() && domain.TranslateText(text) == text,
                   "A hash table without empty slots did not end the search");
        }
    }

    void TestDomain()
    {
        vekNLSDomain domain(m_root, "German-AT");
        // The domain keeps the full name "German-AT" while it uses the catalogue of "German", and
        // the error code tells of the fall-back.
        Assert(90, domain.HasCatalogue() && domain.GetError() == vekNLSERROR_LANG_FALLBACK_USED &&
                       SameText(domain.GetLanguage(), "German-AT") && std::strcmp(domain.TranslateText("Cancel"), "Abbrechen") == 0,
               "A variant without catalogue did not fall back to its base language");
        Assert(91, domain.GetCatalogueFileName().CompareWithCase(vekNLSDomain::GetCatalogueName(m_root, "German")),
               "The fall-back catalogue is not the base language's");
        // The kept spelling is the earlier one, which shows that the name was recognised as the
        // current language without regard to case.
        Assert(92, domain.ChangeLanguage("german-at") && SameText(domain.GetLanguage(), "German-AT") && domain.HasCatalogue(),
               "Changing to the same language in other case changed something");
        Assert(93, domain.ChangeLanguage("Swapped") && domain.GetError() == vekNLSERROR_NONE &&
                       std::strcmp(domain.TranslateText("Open"), "\xC3\x96" "ffnen") == 0,
               "Changing to another language did not load its catalogue");
        // The failed change does not go back to "Swapped": the old catalogue is dropped as well,
        // and texts come back as they are.
        Assert(94, !domain.ChangeLanguage("Klingon") && SameText(domain.GetLanguage(), "C") && !domain.HasCatalogue() &&
                       std::strcmp(domain.TranslateText("Open"), "Open") == 0,
               "A language without catalogue did not end in \"C\"");
        Assert(95, domain.ChangeLanguage("c") && SameText(domain.GetLanguage(), "C"), "\"c\" is not the current \"C\" language");
        Assert(96, domain.GetOption("FONT", "Splash").IsEmpty(), "A domain without catalogue answered an option");

        // Joined to the root, this name would lead back to the German folder that does exist, so a
        // failure means that the name was refused and not that a file was missing.
        const vekNLSDomain escape(m_root, "../locale/German");
        Assert(97, !escape.HasCatalogue() && escape.GetError() == vekNLSERROR_LANG_SETTING,
               "A language name reached a catalogue outside its own folder");
        // Having no catalogue is normal for "C", unlike for the name above, so no error may be
        // set.
        const vekNLSDomain plainC(m_root, "C");
        Assert(98, !plainC.HasCatalogue() && plainC.GetError() == vekNLSERROR_NONE, "The \"C\" language reported an error");
    }

    void TestProcessLanguage()
    {
        // The root folder is shared by the whole process and is put back at the end of this test.
        const vekString rootBefore = vekNLSUtils::GetRootFolder();
        vekNLSUtils::SetRootFolder(m_root);
        vekNLSUtils::SetLanguage("");
        Assert(100, !vekNLSUtils::IsActive() && vekNLSUtils::GetLanguage().IsEmpty() && vekNLSUtils::GetLanguageFolder().IsEmpty() &&
                        vekNLSUtils::GetOption("FONT", "Splash").IsEmpty(),
               "Without a language there is a domain or a folder");
        Assert(101, SameText(vekNLSUtils::GetLocaleSubfolder(), "locale/English") && SameText(vekNLSUtils::GetLocaleSubfolder("French"), "locale/French"),
               "The locale subfolder is wrong");

        vekNLSUtils::SetLanguage("German");
        // The pointer is kept to show in checks 107 and 108 that later SetLanguage calls work on
        // the same domain object. It is not used after the language is set to "", which drops the
        // domain.
        vekNLSDomain* domain = vekNLSUtils::GetDomain();
        Assert(102, vekNLSUtils::IsActive() && SameText(vekNLSUtils::GetLanguage(), "German") &&
                        std::strcmp(domain->TranslateText("Cancel"), "Abbrechen") == 0,
               "SetLanguage did not make a domain of the language");
        AssertText(103, vekNLSUtils::GetOption("FONT", "Splash"), "Arial Unicode", "The language's option was not read");
        Assert(104, vekNLSUtils::GetLanguageFolder().CompareWithCase(m_root + "/German") &&
                        SameText(vekNLSUtils::GetLocaleSubfolder(), "locale/German"),
               "The language's folder is wrong");
        // "../locale" and "" would both lead to folders that exist, the root itself, so they have
        // to be refused by name.
        Assert(105, vekNLSUtils::LanguageExists("German") && !vekNLSUtils::LanguageExists("Klingon") &&
                        !vekNLSUtils::LanguageExists("../locale") && !vekNLSUtils::LanguageExists(""),
               "LanguageExists does not tell the language folders");
        // "Swapped" has a folder but no bitmap, so the answer must depend on the file and not on
        // the language alone.
        Assert(106, vekNLSUtils::GetLanguageBitmap("German").CompareWithCase(m_root + "/German/German.bmp") &&
                        vekNLSUtils::GetLanguageBitmap("Swapped").IsEmpty(),
               "GetLanguageBitmap does not find the language's bitmap only");

        vekNLSUtils::SetLanguage("german");
        Assert(107, vekNLSUtils::GetDomain() == domain && SameText(vekNLSUtils::GetLanguage(), "German") && domain->HasCatalogue(),
               "Setting the current language again changed the domain");
        vekNLSUtils::SetLanguage("NoHash");
        Assert(108, vekNLSUtils::GetDomain() == domain && std::strcmp(domain->TranslateText("Save As"), "Speichern unter") == 0,
               "Switching the language did not switch the same domain");
        vekNLSUtils::SetLanguage("");
        Assert(109, !vekNLSUtils::IsActive(), "An empty language did not drop the domain");
        vekNLSUtils::SetRootFolder(rootBefore);
    }

    void TestErrorNames()
    {
        struct Case
        {
            int32_t code;
            const char* text;
            bool error;
            bool languageError;
        };
        // In these rows the errors have the lowest bit set (513 = 512 + 1) and the language errors
        // the bit 1024 (5120 = 4096 + 1024). 42 = 32 + 8 + 2 has neither, so it belongs to neither
        // kind and gets the general text. Texts are compared exactly, including the blank at the
        // end of one of them. The 15 rows take 110 to 124, which leaves 125 for ReportError.
        const Case cases[] = {{0, "vekNLSERROR_NONE", false, false},
                              {5, "Initialisation failed", true, false},
                              {9, "Could not stat the catalog", true, false},
                              {17, "Could not open the catalog", true, false},
                              {33, "Catalog Magic number failed", true, false},
                              {65, "Catalog revision number is incompatible", true, false},
                              {129, "Domain does not exist", true, false},
                              {257, "memory error", true, false},
                              {513, "Catalog is damaged", true, false},
                              {3072, "Lang fallback failed", false, true},
                              {5120, "Lang setting failed", false, true},
                              {9216, "Path to domain failed", false, true},
                              {17408, "Domain already exists for catalog ", false, true},
                              {33792, "Lang fallback failed", false, true},
                              {42, "Internal error", false, false}};
        int check = 110;
        for (const Case& c : cases)
        {
            Assert(check++, std::strcmp(vekNLSUtils::GetErrorName(c.code), c.text) == 0 && vekNLSUtils::IsError(c.code) == c.error &&
                                vekNLSUtils::IsLanguageError(c.code) == c.languageError,
                   c.text);
        }
        Assert(check, vekNLSUtils::ReportError(vekNLSERROR_LANG_SETTING), "ReportError did not answer true");
    }

    void TestSystemLanguage()
    {
        const EnvironmentKeeper all("LC_ALL");
        const EnvironmentKeeper messages("LC_MESSAGES");
        const EnvironmentKeeper lang("LANG");
        // These two are removed so that LC_ALL alone decides what the environment says in the
        // cases below.
        unsetenv("LC_MESSAGES");
        unsetenv("LANG");
        // The program's own locale would count before the environment, so it must be "C" while the
        // table is tried.
        std::setlocale(LC_ALL, "C");

        struct Case
        {
            const char* locale;
            int form;
            const char* expected;
            bool needsData;
        };
        // Rows marked true expect names that come from locale data. For "de_DE.UTF-8" the country
        // form gives plain "German", while "en_GB.UTF-8" gets its country added; "C" and "C.UTF-8"
        // name no language and give an empty text.
        const Case cases[] = {{"en_GB.UTF-8", vekNLSNAME_CODES, "en-GB", false},
                              {"en_GB.UTF-8", vekNLSNAME_LANGUAGE, "English", false},
                              {"en_GB.UTF-8", vekNLSNAME_ABBREVIATED_COUNTRY, "English-GBR", true},
                              {"en_GB.UTF-8", vekNLSNAME_COUNTRY, "English-United Kingdom", true},
                              {"de_DE.UTF-8", vekNLSNAME_ABBREVIATED_COUNTRY, "German", true},
                              {"de_DE.UTF-8", vekNLSNAME_CODES, "de-DE", false},
                              {"C", vekNLSNAME_CODES, "", false},
                              {"C.UTF-8", vekNLSNAME_LANGUAGE, "", false}};
        int check = 130;
        vekString name;
        for (const Case& c : cases)
        {
            setenv("LC_ALL", c.locale, 1);
            vekNLSUtils::GetSystemLanguageName(name, c.form);
            if (!c.needsData || m_haveLocales)
                AssertText(check, name, c.expected, c.expected);
            // Counts on for a row that was left out too, so a check has the same number with and
            // without locale data.
            ++check;
        }

        // The program's own locale counts before the environment.
        if (m_haveLocales && vekNLSUtils::SetLocale(LC_ALL, "de_DE.UTF-8"))
        {
            // Program and environment now disagree, so the answer shows which of the two was asked
            // first.
            setenv("LC_ALL", "en_GB.UTF-8", 1);
            vekNLSUtils::GetSystemLanguageName(name, vekNLSNAME_CODES);
            AssertText(140, name, "de-DE", "The language of the program's locale was not the system language");
        }
        std::setlocale(LC_ALL, "C");
        vekString::RefreshDecimalSeparator();
        vekNLSUtils::GetCodePageName(name);
        AssertText(141, name, "UTF-8", "The code page of the C locale is not UTF-8");
    }

    void TestLocaleSwitches()
    {
        // These keepers also serve as the record of the values before SetLocale, which check 152
        // compares with the environment afterwards.
        const EnvironmentKeeper all("LC_ALL");
        const EnvironmentKeeper lang("LANG");
        std::setlocale(LC_ALL, "C");
        Assert(150, !vekNLSUtils::SetLocale(LC_ALL, "Klingon-KL") && std::strcmp(std::setlocale(LC_ALL, nullptr), "C") == 0,
               "An unknown language name changed the program's locale");
        // The call in this condition also makes the switch to German that the checks further down
        // rely on.
        if (!m_haveLocales || !vekNLSUtils::SetLocale(LC_ALL, "de_DE.UTF-8"))
        {
            Assert(151, !vekNLSUtils::UseLanguageNumbers(false) && vekString::GetDecimalSeparator() == '.',
                   "Neutral numbers under the C locale reported a change");
            AddNote("de_DE.UTF-8 is not available: number switching was tried under the C locale only");
            return;
        }
        // The program's locale is its own: the environment that names the user's is untouched.
        Assert(152, std::strcmp(std::setlocale(LC_NUMERIC, nullptr), "de_DE.UTF-8") == 0 && all.Get() == (std::getenv("LC_ALL") ? std::getenv("LC_ALL") : "") &&
                        lang.Get() == (std::getenv("LANG") ? std::getenv("LANG") : ""),
               "SetLocale did not set the program's locale, or changed the environment");
        Assert(153, vekString::GetDecimalSeparator() == ',', "The language's decimal separator was not taken");
        // The answer tells whether the separator before the call was other than ".": true here,
        // where it was ",", and false in check 156, where neutral numbers were in force. The
        // switch stands first in the condition, so the separator is read after it.
        Assert(154, vekNLSUtils::UseLanguageNumbers(false) && vekString::GetDecimalSeparator() == '.',
               "Neutral numbers did not report the \",\" before or did not give \".\"");
        char text[16];
        std::snprintf(text, sizeof text, "%.1f", 1.5);
        // The new thread must still print "1,5" while this one prints "1.5", so the switch may not
        // go through the locale of the whole process.
        Assert(155, std::strcmp(text, "1.5") == 0 && OtherThreadSeparator() == ',',
               "Neutral numbers did not stay on the calling thread");
        Assert(156, !vekNLSUtils::UseLanguageNumbers(true) && vekString::GetDecimalSeparator() == ',',
               "The language's numbers did not come back");
        vekString codePage;
        vekNLSUtils::GetCodePageName(codePage);
        AssertText(158, codePage, "UTF-8", "The code page of de_DE.UTF-8 is not UTF-8");
        // Back to "C" and its separator, so that the German numbers do not reach the code that
        // runs after this test.
        std::setlocale(LC_ALL, "C");
        vekString::RefreshDecimalSeparator();
    }
};

VEK_REGISTER_UTEST(vekNLSUtilsUTest);
