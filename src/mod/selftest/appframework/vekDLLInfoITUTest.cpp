// The filtering iterator over module facts: an unfiltered walk both ways; filters on the
// path, description, product, date and size of this process's own files. The two modules
// named for other systems (a graphics and a sockets library) stand as the C library and the
// program itself, which every process here has loaded.

#include "vekDLLInfoCO.h"
#include "vekDLLInfoTestItems.h"
#include "vekDLLInfoIT.h"
#include "vekDLLModules.h"
#include "vekOemInfo.h"
#include "vekPattern.h"
#include "vekUTest.h"

// Walks the iterator first over made-up records, whose order and matches can be computed, and then
// over the files loaded in this process, where patterns have to do. CheckOneModule applies a path
// filter that must pick a single record and then tests that record's description and product.
// ProgramFileName supplies the file name that goes into the program's own path pattern. Run and
// CheckOneModule share the running check number m_check, which Run sets back to 0 at its start.
class vekDLLInfoITUTest : public vekUTest
{
public:
    static vekDLLInfo MakeInfo(int i) { return MakeDLLInfoItem(i); }

    bool Run() override
    {
        m_check = 0;
        {
            vekDLLInfoCO infos;
            for (int i = 0; i < 100; ++i)
                infos.Add(MakeInfo(i));
            vekDLLInfoIT it(infos);
            for (int i = 0; i < 100; ++i) {
                Assert(m_check++, it.Next(), "Should be able to iterate forward to i'th Info");
                Assert(m_check++, MakeInfo(i) == it.GetCurrent(), "Should get the i'th Info");
            }
            Assert(m_check++, !it.Next(), "Should not iterate forward anymore");
            // The failed Next leaves the iterator past the last record, not on it, so the first
            // Prev gives record 99 - 0 = 99 and the hundredth gives record 0.
            for (int k = 0; k < 100; ++k) {
                Assert(m_check++, it.Prev(), "Should be able to iterate back to i'th Info");
                Assert(m_check++, MakeInfo(99 - k) == it.GetCurrent(), "Should get the i'th Info");
            }
            Assert(m_check++, !it.Prev(), "Should not iterate back anymore");
            // Only the records whose selected field matches are visited, both ways.
            vekDLLInfoIT odd(infos);
            // The size of item i is 1000 + i, so its last digit is odd just when i is odd: item 7
            // has size 1007 and matches, item 8 has 1008 and does not.
            odd.SetFilter(vekDLLInfoIT::FILTER_SIZE, "[13579]$");
            int visited = 0;
            while (odd.Next()) {
                // The matches are items 1, 3, 5 and so on: after 3 visits the next one is item 2 *
                // 3 + 1 = 7, and the fiftieth is item 99.
                Assert(m_check++, MakeInfo(2 * visited + 1) == odd.GetCurrent(), "the filter should yield the odd items in order");
                ++visited;
            }
            Assert(m_check++, visited == 50, "the size filter should yield 50 items");
            Assert(m_check++, odd.Prev() && MakeInfo(99) == odd.GetCurrent(), "walking back should start at the last odd item");
            vekDLLInfoIT twoBits(infos);
            twoBits.SetFilter(3, "");
            Assert(m_check++, !twoBits.Next(), "a selector of two bits should match nothing");
        }

        vekDLLModules modules;
        vekDLLInfoCO infos(modules);
        CheckOneModule(infos, "^.*/libc\\.so\\.[0-9]*$", "libc", "GLIBC", "the C library");
        const vekString program = modules.GetCount() > 0 ? ProgramFileName() : vekString();
        vekString programPattern;
        programPattern.Format("^.*/%s$", program.GetString());
        const vekString product = vekOemInfo::GetProductName();
        CheckOneModule(infos, programPattern.GetString(), product.GetString(), product.GetString(), "the program");

        int dated = 0;
        vekDLLInfoIT dates(infos);
        // The day needs two digits: "January 05, 2020 10:05:00" matches. A stamp of "?", which a
        // file that cannot be read gets, does not match, so one such record makes the count below
        // fall short.
        dates.SetFilter(vekDLLInfoIT::FILTER_DATE, "^[A-Za-z0-9]* [0-9][0-9], [0-9][0-9][0-9][0-9] "
                                                   "[0-9][0-9]:[0-9][0-9]:[0-9][0-9]$");
        while (dates.Next()) {
            ++dated;
            Assert(m_check++, !dates.GetCurrent().GetSize().IsBlank(), "expected to get a valid file");
        }
        Assert(m_check++, dated == infos.GetCount(), "every loaded file should have a date stamp of the usual form");
        int shared = 0;
        vekDLLInfoIT descriptions(infos);
        descriptions.SetFilter(vekDLLInfoIT::FILTER_DESCRIPTION, "\\.so");
        while (descriptions.Next()) {
            ++shared;
            Assert(m_check++, !descriptions.GetCurrent().GetSize().IsBlank(), "expected to get a valid file");
        }
        Assert(m_check++, shared > 0, "shared objects should be described by their shared-object names");
        return HasPassed();
    }

private:
    int m_check = 0;

    static vekString ProgramFileName()
    {
        // The program is the only loaded file in the program's folder that is no shared object.
        vekDLLModules modules;
        vekDLLInfoCO infos(modules);
        vekDLLInfoIT it(infos);
        // The product name narrows the walk to files that carry it, shared objects among them; the
        // test on ".so" then separates the program from those.
        it.SetFilter(vekDLLInfoIT::FILTER_PRODUCT_NAME, vekOemInfo::GetProductName().GetString());
        while (it.Next()) {
            const vekString& path = it.GetCurrent().GetPath();
            if (!path.ContainsSubString(".so")) {
                // Copying starts one past the slash: for "/opt/bin/tool" with the slash at 8, it
                // starts at 9 and gives "tool".
                const int slash = path.FindChar('/', true);
                return vekString(path.GetString() + slash + 1);
            }
        }
        return vekString();
    }

    void CheckOneModule(vekDLLInfoCO& infos, const char* pathPattern, const char* description, const char* product,
                        const char* what)
    {
        vekDLLInfoIT it(infos);
        it.SetFilter(vekDLLInfoIT::FILTER_PATH, pathPattern);
        const bool found = Assert(m_check++, it.Next(), "expected to be able to iterate here");
        vekPattern pattern(pathPattern);
        // GetCurrent is asked only after a successful Next. Otherwise a blank record takes its
        // place, and the path check below fails with its own message.
        const vekDLLInfo current = found ? it.GetCurrent() : vekDLLInfo();
        vekString message;
        message.Format("expected the name to be %s", what);
        Assert(m_check++, pattern.Match(current.GetPath()), message.GetString());
        // One pattern object serves all three fields, so each new pattern has to be set before its
        // Match.
        pattern.SetPattern(description);
        message.Format("expected the description of %s to include %s", what, description);
        Assert(m_check++, pattern.Match(current.GetDescription()), message.GetString());
        pattern.SetPattern(product);
        message.Format("expected the product of %s to include %s", what, product);
        Assert(m_check++, pattern.Match(current.GetProductName()), message.GetString());
        // A second match would mean the path pattern is too wide and the checks above may have
        // looked at the wrong file.
        Assert(m_check++, !it.Next(), "expected failure");
    }
};

VEK_REGISTER_UTEST(vekDLLInfoITUTest);
