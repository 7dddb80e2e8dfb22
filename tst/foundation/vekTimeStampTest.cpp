// The time as text: compact dates, ISO 8601 with the zone's offset at the moment given, and
// the log time stamp of the current time. Zones are set through TZ for the test's length.

#include "vekTimeStamp.h"
#include "vekUTest.h"

#include <cstdlib>
#include <ctime>
#include <string>

namespace
{
// Sets the local zone for its lifetime and restores the one before.
class ZoneGuard
{
public:
    // Keeps whether TZ was set as well as its value, because an unset TZ and an empty one are
    // different states to restore.
    explicit ZoneGuard(const char* zone)
    {
        const char* old = std::getenv("TZ");
        m_had = old != nullptr;
        // The text is copied before setenv runs, since the pointer from getenv may go stale once
        // the variable changes.
        if (m_had)
            m_old = old;
        setenv("TZ", zone, 1);
        // The C library takes up a changed TZ at tzset; without this call local time conversions
        // could still use the zone before.
        tzset();
    }
    // Guards may nest: the inner one is destroyed first and puts back the outer one's zone, so
    // they must be plain scoped objects.
    ~ZoneGuard()
    {
        if (m_had)
            setenv("TZ", m_old.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    bool m_had = false;
    std::string m_old;
};

// Checks the characters from index from up to, but not including, from + count. Callers test the
// length first, so each index exists.
bool IsDigits(const vekString& text, int from, int count)
{
    for (int i = from; i < from + count; ++i)
        if (text.GetAt(i) < '0' || text.GetAt(i) > '9')
            return false;
    return true;
}
} // namespace

class vekTimeStampTest : public vekUTest
{
public:
    bool Run() override
    {
        TestCompact();
        TestISO8601();
        TestTimeStamp();
        return HasPassed();
    }

private:
    // 5 March 2012, 09:04:07 in UTC.
    static const int64_t kMoment = 1330938247;

    void TestCompact()
    {
        ZoneGuard zone("UTC0");
        struct Case
        {
            int32_t flags;
            const char* expected;
        };
        // Bit 0 adds hours and minutes and bit 1 adds seconds, independently: 2 alone gives the
        // date followed by 07. Flag 4 shows that a higher bit changes nothing.
        const Case cases[] = {
            {0, "20120305"}, {1, "201203050904"}, {2, "2012030507"}, {3, "20120305090407"}, {4, "20120305"},
        };
        for (const Case& c : cases)
        {
            vekString message;
            message.Format("FormatCompactDateTime with flags %d should give %s", c.flags, c.expected);
            AssertText(1, FormatCompactDateTime(kMoment, c.flags), c.expected, message);
        }
        // POSIX zones count hours west of Greenwich as positive, so CET-1 is one hour ahead of UTC
        // and 09:04:07 reads 10:04:07.
        ZoneGuard east("CET-1");
        AssertText(2, FormatCompactDateTime(kMoment, 3), "20120305100407", "The compact form should show the local time");
        // Ten hours earlier is 23:04 UTC on 4 March, which is 00:04 on 5 March in this zone, so
        // the date and the zero hour are both tested.
        AssertText(3, FormatCompactDateTime(kMoment - 10 * 3600, 1), "201203050004", "Hours before 10 should have a leading zero");
    }

    void TestISO8601()
    {
        struct Case
        {
            const char* zone;
            int64_t time;
            const char* expected;
        };
        // Times are shifted against the zone so that the local clock reads 09:04:07 in each row:
        // EST5 adds five hours, giving 14:04:07 UTC, shown as 09:04:07-05:00.
        const Case cases[] = {
            {"UTC0", kMoment, "2012-03-05T09:04:07Z"},
            {"CET-1", kMoment - 3600, "2012-03-05T09:04:07+01:00"},
            {"EST5", kMoment + 5 * 3600, "2012-03-05T09:04:07-05:00"},
            {"IST-5:30", kMoment - 5 * 3600 - 1800, "2012-03-05T09:04:07+05:30"},
            {"XXX+3:15", kMoment + 3 * 3600 + 900, "2012-03-05T09:04:07-03:15"},
            // The offset is the one in force at the moment given, daylight saving included.
            {"CET-1CEST,M3.5.0,M10.5.0/3", kMoment - 3600, "2012-03-05T09:04:07+01:00"},
            {"CET-1CEST,M3.5.0,M10.5.0/3", 1341471847, "2012-07-05T09:04:07+02:00"},
        };
        for (const Case& c : cases)
        {
            ZoneGuard zone(c.zone);
            // Starts with other text to show that the result replaces the contents instead of
            // being appended.
            vekString text("old contents");
            const vekString& answer = FormatISO8601(c.time, text);
            vekString message;
            message.Format("FormatISO8601 in zone %s should give %s, not %s", c.zone, c.expected, text.GetString());
            // Comparing addresses checks that the answer is the caller's own string, not a copy.
            Assert(10, &answer == &text && SameText(text, c.expected), message);
        }
    }

    void TestTimeStamp()
    {
        // The stamp is checked against the compact form taken around it within one second.
        vekString full;
        vekString compact;
        // Equal compact readings before and after mean the stamp was taken within that second; if
        // the second changed in between, the three are taken again.
        for (int attempt = 0; attempt < 5; ++attempt)
        {
            compact = GetCompactDateTime(3);
            full = GetTimeStamp(false);
            if (GetCompactDateTime(3) == compact)
                break;
        }
        Assert(20, full.Length() == 23 && full.GetAt(2) == '/' && full.GetAt(5) == '/' && full.GetAt(10) == '-' &&
                       full.GetAt(13) == ':' && full.GetAt(16) == ':' && full.GetAt(19) == '.' && IsDigits(full, 20, 3),
               "The long stamp should read DD/MM/YYYY-hh:mm:ss.mmm");
        // The compact form is YYYYMMDDhhmmss, so the day starts at 6, the month at 4 and the time
        // at 8: 20120305090407 becomes 05/03/2012-09:04:07.
        const vekString expected = vekString(compact.GetString() + 6, 2) + "/" + vekString(compact.GetString() + 4, 2) +
                                   "/" + vekString(compact.GetString(), 4) + "-" + vekString(compact.GetString() + 8, 2) +
                                   ":" + vekString(compact.GetString() + 10, 2) + ":" + vekString(compact.GetString() + 12, 2);
        // The first 19 characters leave out the milliseconds, which the compact form does not
        // have.
        AssertText(21, vekString(full.GetString(), 19), expected, "The long stamp should show the current local date, day first, and time");

        const vekString brief = GetTimeStamp(true);
        Assert(22, brief.Length() == 12 && brief.GetAt(2) == ':' && brief.GetAt(5) == ':' && brief.GetAt(8) == '.' &&
                       IsDigits(brief, 0, 2) && IsDigits(brief, 3, 2) && IsDigits(brief, 6, 2) && IsDigits(brief, 9, 3),
               "The short stamp should read hh:mm:ss.mmm");
        const int64_t now = GetTimeNow();
        Assert(23, now > kMoment && FormatCompactDateTime(now, 0).Length() == 8, "GetTimeNow should give the current time");
    }
};

VEK_REGISTER_UTEST(vekTimeStampTest);
