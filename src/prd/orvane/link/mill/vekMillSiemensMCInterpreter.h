#pragma once
// Turns one G-code line into I++ commands through the machine script: the script gets the
// line as its one argument and leaves the command numbers (the mask bits of the I++ command
// table) in the array "g_IppTags" and their argument texts, without parentheses, in
// "g_IppArgs". Arcs (ScanOnCircle, SCAN_ON_CIRCLE_COMMAND) are expanded into GoTo points, one
// for every 0.5 of arc length plus the start point: with a radius along the shorter arc about
// the centre that radius gives on the direction's side of the chord, with a given centre about
// that centre the way the direction says; Z moves evenly from the start to the end, and the
// last point is the end. A GoTo that is the last command a line sends (elements skipped after
// it send nothing) moves the tracked position, which is where the next arc starts; a refused
// line leaves the position where it was.
//
// One line sends at most a limit of commands, arc points included (MAXPOINTS of section
// "Mill", POINT_LIMIT when not set): a line that would send more is refused whole with a
// reason, so a radius that lost its decimal point ("CR=50000" for "CR=50.000") cannot send
// millions of moves to the machine.
//
// A script that cannot convert a line leaves the reason in the scalar "g_IppError": the line
// sends nothing and the reason is kept (GetLastFailure). A script that keeps its position
// between starts names its file in the scalar "l_IppState" (GetStateFile): it writes there
// where each line it converts ends, whether or not the line then runs.
//
// Every line runs in a fresh Perl interpreter, a copy of the script compiled once (its use
// lines and BEGIN blocks run then, not per line), so nothing a line's run keeps survives to the
// next line; an edited script is compiled again at the next line. A script that cannot be parsed or dies sends nothing for its line, and the reason
// is kept for the caller (GetLastFailure); so is the reason an arc was refused, and that no
// script is configured (nothing is read from standard input then).

#include "vekCoordinate.h"
#include "vekFileName.h"
#include "vekString.h"

#include <memory>

class vekIntArray;
class vekPerlTemplate;
class vekStringArray;

class vekMillSiemensMCInterpreter
{
public:
    static constexpr int GOTO_COMMAND = 21;
    static constexpr int SCAN_ON_CIRCLE_COMMAND = 43;
    // Arc length between two generated points.
    static constexpr double ARC_STEP = 0.5;
    // Commands one line may send when the configuration does not say: arcs up to 10,000 of
    // arc length.
    static constexpr int POINT_LIMIT = 20000;

    // Position (0, 0, 0); the script is key MACHINE of section "Mill" of the configuration
    // file named after the edition's product name, resolved below the program's folder, and
    // the limit of commands per line its key MAXPOINTS (a number below 2 is not taken).
    vekMillSiemensMCInterpreter();
    // Position (0, 0, 0); the given script.
    explicit vekMillSiemensMCInterpreter(const vekFileName& script);
    vekMillSiemensMCInterpreter(const vekMillSiemensMCInterpreter&) = delete;
    vekMillSiemensMCInterpreter& operator=(const vekMillSiemensMCInterpreter&) = delete;
    virtual ~vekMillSiemensMCInterpreter();

    // Runs the script for the line and appends its commands, arcs expanded; answers the
    // number of entries appended, 0 when the script left an empty "g_IppTags", an arc
    // without a defined shape or with a number beyond range, a GoTo whose axis holds no
    // number or one beyond range, or more commands than the limit (then nothing of the line
    // is appended), -1 (nothing appended) when it left no "g_IppTags" or failed to parse or
    // run.
    // Once the program is asked to stop, no line is converted any more (-1, GetLastFailure
    // says so), also while a line waits for the END blocks of the line before.
    int Interpret(const vekString& line, vekIntArray& numbers, vekStringArray& arguments);
    // True when Interpret would not wait for the END blocks of earlier lines.
    bool IsReady() const;
    // A stop signal waits for the loop, or the loop has taken one and still runs (the main
    // window's close is still to come): no line is converted or sent any more.
    static bool IsProgramStopping();
    // Every client of the lines so far has left: the next line waits for their END blocks no
    // longer than a stop does (vekPerlTemplate::SessionEnded).
    void ClientsLeft();
    // Ends the script's runs (their END blocks within their bound; the next line compiles the
    // script again) and answers why END blocks failed since the last line, the last line's
    // included: no line is left to carry them.
    vekString EndScript();

    const vekCoordinate& GetPosition() const { return m_position; }
    // The machine stands there (it said so): from now on the script gets the tracked position
    // with each line ("X Y Z" in the scalar g_IppPosition), so its moves start from it.
    void SetPosition(const vekCoordinate& point)
    {
        m_position = point;
        m_positionKnown = true;
        m_axesNamed = ALL_AXES;
    }
    bool IsPositionKnown() const { return m_positionKnown; }
    // The machine was asked where it stands and did not say: from now on the script gets
    // g_IppPosition with every line, an axis no move has named yet as "?", so that it takes
    // that axis from nowhere else (never from a file an earlier session left).
    void SetPositionUntold() { m_positionUntold = true; }
    // True once every axis of the tracked position is where the machine was sent or said it
    // stands (SetPosition, or moves that named each axis); before, an axis no move named is an
    // assumed 0 the machine never went to.
    bool IsPositionWhole() const { return m_axesNamed == ALL_AXES; }
    // The file the script named in "l_IppState" at its last run (empty: none).
    const vekString& GetStateFile() const { return m_stateFile; }
    // Runs the script for an empty line only to learn the file it names in "l_IppState" before
    // any line has run (an operator's move completed before the first line is kept there): what
    // it asks for is not sent, and the tracked position stays. False when it could not run.
    bool LearnStateFile();
    const vekFileName& GetScript() const { return m_script; }
    // The most commands one line may send (at least 2, so an arc can have its two ends).
    int GetPointLimit() const { return m_pointLimit; }
    void SetPointLimit(int limit) { m_pointLimit = limit < 2 ? 2 : limit; }
    // Why the last Interpret sent nothing or less than the script asked for (a failed
    // script, a refused arc, a skipped element); empty when it had no such trouble.
    const vekString& GetLastFailure() const { return m_lastFailure; }
    // The part of GetLastFailure that is the last line's own: without the failure of an earlier
    // line's END blocks, which comes with the next line.
    vekString GetLineFailure() const;

    // Expands an arc from the tracked position (the arc's words as the script leaves them)
    // into GoTo entries and moves the position to the arc's end; an axis the words leave out
    // keeps its start value. A Z no move named yet is left out of the points (and stays
    // unknown). Answers the points appended, 0 (position unchanged, GetLastFailure says why)
    // for an arc whose start is not known (an X or Y no move named yet, or such a Z when the
    // arc names its own), or that has no defined shape: no radius, a chord longer than the
    // diameter, an end on the start, or with a given centre an end off its circle, or that
    // needs more points than the limit.
    int ExpandArc(const vekString& words, vekIntArray& numbers, vekStringArray& arguments);
    // The axes named in a GoTo argument text ("X(1.5), Y(2), Z(-3)") replace those of the
    // tracked position; a text with an axis that is no number changes nothing.
    void TrackPosition(const vekString& gotoArguments);

private:
    static constexpr unsigned ALL_AXES = 7;

    vekCoordinate m_position;
    bool m_positionKnown = false;
    bool m_positionUntold = false;
    // A bit for each axis (X 1, Y 2, Z 4) a move or SetPosition has set.
    unsigned m_axesNamed = 0;
    vekString m_stateFile;
    vekFileName m_script;
    vekString m_lastFailure;
    // Where the last line's own failure starts in m_lastFailure (after its END-block failures).
    int m_lineFailureFrom = 0;
    int m_pointLimit = POINT_LIMIT;
    std::unique_ptr<vekPerlTemplate> m_compiledScript;

    void WatchForStop();
    void Fail(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Adds the END blocks that failed since the last call to the reason kept.
    void FailEndBlocks();
};
