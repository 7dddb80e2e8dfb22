// The line assembler cuts text into "\r\n" lines across texts, keeps the unfinished
// rest in one buffer, shares a text that is exactly one line, and bounds the rest.

#include "vekIPCommandBuilder.h"
#include "vekUTest.h"

#include <string>

// Feeds texts to line assemblers and compares the waiting lines, the unfinished rest and the
// overflow flag with expected values. Add puts text in, GetLine takes the oldest finished line
// out, and GetRest shows what still waits for its line end. Some checks compare buffer addresses
// instead of text, because sharing and reusing buffers is part of what they pin down. Matches does
// the comparison for whole streams and empties the builder of its lines as it goes.
class vekIPCommandBuilderUTest : public vekUTest
{
public:
    bool Run() override
    {
        CheckSteps();
        CheckSharing();
        CheckPieces();
        CheckOverflow();
        return HasPassed();
    }

private:
    void CheckSteps()
    {
        // One builder serves the whole method, so each step starts from the lines and the rest the
        // previous one left. Leaving out a GetLine would shift the counts that follow.
        vekIPCommandBuilder builder;
        Assert(1, builder.Add(vekString("fred\r\nsmith")) == 1, "Should be 1 string");
        AssertText(2, builder.GetRest(), "smith", "Wrong Partial");
        AssertText(3, builder.GetLine(), "fred\r\n", "Wrong Command");

        // The rest "smith" is put in front of the new text, so the first line becomes
        // "smithtwo\r\n" and the second is "three\r\n".
        Assert(11, builder.Add(vekString("two\r\nthree\r\n")) == 2, "Should be 2 string");
        Assert(12, builder.GetRest().IsEmpty(), "Wrong Partial");
        AssertText(13, builder.GetLine(), "smithtwo\r\n", "Wrong Command");
        AssertText(14, builder.GetLine(), "three\r\n", "Wrong Command");

        // A line end split over two texts, and texts without a line end.
        Assert(21, builder.Add(vekString("two\r\nthree\r")) == 1, "Should be 1 string");
        AssertText(22, builder.GetRest(), "three\r", "Wrong Partial");
        // Add answers how many lines are waiting, not how many it has just finished. "two\r\n" was
        // not taken yet and "\n" completes "three\r\n", which makes 2; the texts "x" and "y"
        // finish nothing and still give 2.
        Assert(31, builder.Add(vekString("\nfour")) == 2, "Should be 2 strings");
        AssertText(32, builder.GetRest(), "four", "Wrong Partial");
        Assert(41, builder.Add(vekString("x")) == 2, "Should be 2 strings");
        AssertText(42, builder.GetRest(), "fourx", "Wrong Partial");
        Assert(51, builder.Add(vekString("y")) == 2, "Should be 2 strings");
        AssertText(52, builder.GetRest(), "fourxy", "Wrong Partial");
        Assert(61, builder.Add(vekString("\r\n")) == 3, "Should be 3 strings");
        Assert(62, builder.GetRest().IsEmpty(), "Wrong Partial");
        AssertText(63, builder.GetLine(), "two\r\n", " Wrong Command");
        AssertText(64, builder.GetLine(), "three\r\n", "Wrong Command");
        AssertText(65, builder.GetLine(), "fourxy\r\n", "Wrong Command");
        // Taking a line when none is waiting gives an empty text.
        Assert(66, builder.GetLineCount() == 0 && builder.GetLine().IsEmpty(), "No line should be left");

        const vekString whole("A complete command\r\n");
        Assert(71, builder.Add(whole) == 1, "Should be 1 string");
        Assert(72, builder.GetRest().IsEmpty(), "Wrong Partial");
        // Compares addresses, not characters: an equal copy of the text would fail.
        Assert(73, builder.GetLine().GetString() == whole.GetString(), "Same buffer not returned");

        builder.Add(vekString("A"));
        // Remembers the address of the rest's buffer while it holds "A". Completing the line must
        // hand out another buffer, and the emptied rest must keep this one for the next unfinished
        // text.
        const char* partial = builder.GetRest().GetString();
        Assert(81, builder.Add(vekString(" complete command\r\n")) == 1, "Should be 1 string");
        Assert(82, builder.GetRest().IsEmpty(), "Wrong Partial");
        Assert(83, builder.GetLine().GetString() != partial, "Partial Buffer returned");
        Assert(84, builder.GetRest().GetString() == partial, "Partial buffer changed");
    }

    // A line that shares the caller's text stays unchanged when the caller changes its text.
    void CheckSharing()
    {
        vekIPCommandBuilder builder;
        vekString text("00001 Home()\r\n");
        builder.Add(text);
        // Changes the caller's text while the line is still waiting in the builder, so a write
        // into the common buffer would turn the first "0" into "X".
        text.SetAt(0, 'X');
        AssertText(90, builder.GetLine(), "00001 Home()\r\n", "A shared line changed with the caller's text");
    }

    // The same stream cut at every position in two, and byte by byte, gives the same lines.
    void CheckPieces()
    {
        // The stream holds an empty line, a "\r" directly before a "\r\n" and a lone "\n". A line
        // ends only at the pair "\r\n", so the stray characters stay inside their lines and "last"
        // remains as the rest.
        const std::string stream = "00001 StartSession()\r\n\r\n00002 Get(X())\r\r\n00003 \n\r\nlast";
        const char* expected[] = {"00001 StartSession()\r\n", "\r\n", "00002 Get(X())\r\r\n", "00003 \n\r\n"};
        bool allCuts = true;
        // Cut 0 and the cut at the full size are included; there one of the two texts is empty and
        // must change nothing.
        for (size_t cut = 0; cut <= stream.size(); ++cut)
        {
            vekIPCommandBuilder builder;
            builder.Add(vekString(stream.substr(0, cut).c_str()));
            builder.Add(vekString(stream.substr(cut).c_str()));
            allCuts = allCuts && Matches(builder, expected, 4, "last");
        }
        Assert(91, allCuts, "Cutting the text in two changed the lines");

        vekIPCommandBuilder single;
        for (char c : stream)
        {
            const char piece[2] = {c, 0};
            single.Add(vekString(piece));
        }
        Assert(92, Matches(single, expected, 4, "last"), "Adding byte by byte changed the lines");

        vekIPCommandBuilder empty;
        Assert(93, empty.Add(vekString()) == 0 && empty.GetRest().IsEmpty(), "An empty text made a line or a rest");
    }

    // An unfinished line beyond the limit is dropped up to its line end and reported;
    // the lines before and after it are whole.
    void CheckOverflow()
    {
        vekIPCommandBuilder builder(16);
        // Ten characters are left over, within the limit of 16. The next ten make 20, so the whole
        // rest is dropped and not merely cut to 16.
        builder.Add(vekString("short\r\n0123456789"));
        Assert(100, !builder.HasOverflowed(), "A line within the limit overflowed");
        builder.Add(vekString("0123456789"));
        Assert(101, builder.HasOverflowed() && builder.GetRest().IsEmpty(), "A line beyond the limit was kept");
        // This still belongs to the dropped line and must not start a new rest. Its "\r" has to be
        // remembered, because the "\n" that opens the next text completes the line end; after it
        // "next\r\n" is collected normally.
        builder.Add(vekString("more of it\r"));
        Assert(102, builder.GetLineCount() == 1 && builder.GetRest().IsEmpty(), "The overlong line was not dropped");
        builder.Add(vekString("\nnext\r\nrest"));
        const char* expected[] = {"short\r\n", "next\r\n"};
        Assert(103, Matches(builder, expected, 2, "rest"), "Lines around the overlong one were damaged");
        // Taking the lines does not clear the flag; Reset does, together with the lines and the
        // rest.
        Assert(104, builder.HasOverflowed(), "The overflow was forgotten before Reset");
        builder.Reset();
        Assert(105, !builder.HasOverflowed() && builder.GetRest().IsEmpty() && builder.GetLineCount() == 0,
               "Reset did not forget everything");

        // One text longer than the limit with no line end.
        vekIPCommandBuilder once(16);
        // "ok\r\n" is kept, while the 25 characters behind it exceed 16 and are dropped within the
        // same Add.
        once.Add(vekString("ok\r\n0123456789012345678901234"));
        Assert(106, once.HasOverflowed() && once.GetLineCount() == 1 && once.GetRest().IsEmpty(),
               "A long text without a line end was kept");

        vekIPCommandBuilder standard;
        // The limit itself is still allowed: a rest of exactly that length stays, and one more
        // byte drops it all.
        const std::string big(vekIPCommandBuilder::DEFAULT_MAX_LINE_LENGTH, 'a');
        standard.Add(vekString(big.c_str()));
        Assert(107, !standard.HasOverflowed() && standard.GetRest().Length() == static_cast<int>(big.size()),
               "A line of the limit's length should be kept");
        standard.Add(vekString("b"));
        Assert(108, standard.HasOverflowed() && standard.GetRest().IsEmpty(), "One byte beyond the limit was kept");
    }

    // Compares the count and the rest before it takes any line. On success it has removed every
    // line, so a second call on the same builder would find none; the rest is left in place.
    bool Matches(vekIPCommandBuilder& builder, const char* const* lines, int count, const char* rest)
    {
        if (builder.GetLineCount() != count || !builder.GetRest().CompareWithCase(rest))
            return false;
        for (int i = 0; i < count; ++i)
        {
            if (!builder.GetLine().CompareWithCase(lines[i]))
                return false;
        }
        return true;
    }
};

VEK_REGISTER_UTEST(vekIPCommandBuilderUTest);
