#pragma once
// The comparator: the engine behind the comparator plug-in. It answers its own request
// YQCompare (master, calibration and measure runs), follows the measuring commands (PtMeas
// and the scans) on their way to the server, corrects their results against master and
// calibration data and records them, and queues the reply lines and user messages the host
// collects. Every call comes from the host's one user-interface thread, one at a time.
//
// Answers of Command: NotMine (forward the line), Followed (forward it), Answered, Error
// (answered with an error reply), Captured (the tag's first queued reply replaces the line
// towards the server). Answers of Response: NotMine and Followed let the server line pass,
// Answered, Error and Compared replace it by the tag's queued replies, Captured swallows it.
//
// One comparator is the process's current one: the latest constructed (CreateInstance makes
// one when there is none; DestroyInstance deletes it).

#include "vekCMPAnswer.h"
#include "vekCMPPlaces.h"
#include "vekComparatorData.h"
#include "vekComparatorInputHDLR.h"
#include "vekComparatorOutputHDLR.h"
#include "vekComparatorStateHDLR.h"
#include "vekFileName.h"
#include "vekIPPCxCmdMGR.h"
#include "vekPattern.h"

#include <chrono>
#include <map>
#include <memory>
#include <set>
#include <vector>

class vekIPPCxDataCmdBase;
class vekIPPCxOnReportBase;
class vekMasterCalc;
class vekMeasurement;
class vekVPoint;
class vekVPointCO;
class vekYQCompareInfo;
class vekCMPStateSnapshot;

class vekComparator : public vekComparatorStateHDLR
{
public:
    static constexpr int ERROR_NAME_REQUIRED = 2004;
    static constexpr int ERROR_MALFORMED = 2005;
    static constexpr int ERROR_CALIBRATION = 2014;
    static constexpr int ERROR_MASTER_FILE = 2015;
    static constexpr int ERROR_SEQUENCE = 2019;
    // How long a tag stays refused after a stop aborted its unacknowledged command.
    static constexpr int ABORTED_TAG_HELD_SECONDS = 10;

    // Becomes the current comparator.
    vekComparator();
    ~vekComparator() override;

    // The current comparator; null when there is none.
    static vekComparator* GetInstance();
    static bool HasInstance();
    // A plain comparator when there is none; nothing otherwise.
    static void CreateInstance();
    static void DestroyInstance();

    // Whether the text can stand in a command's arguments (a master's name in Name(...)):
    // letters, digits, blanks and - " / + ( ) . , _ : ~ \ only (a command holding any other
    // character is refused as malformed, 2005, naming it), and read back as given from a master run's
    // command (no ")" that ends the name early).
    static bool CanCarry(const char* text);
    // The name a command gives a file of the master folder: the part of the path below the
    // folder (both absolute), so the folder's own name (a letter no command carries, a "#")
    // never stands in the command; any other path as it is.
    static vekString GetNameInFolder(const vekString& folder, const vekString& path);
    // Whether a name's last suffix is the master files' own ("mst", in that case only): a
    // master named "Part.MST" is not master "Part", as names differ by their letter case.
    static bool HasMasterSuffix(const vekFileName& name);
    // The file a master of that name (folder and name) is kept in: the whole name with ".mst"
    // added, unless it ends in ".mst" already. Under the earlier rule, whose files still load
    // under their own names, the suffix replaced whatever followed the name's last dot.
    static vekFileName GetMasterFile(const vekFileName& named, bool earlierRule = false);
    // Why a master of that name is not read from its earlier-rule file, and under which name
    // that file loads. Such a load is refused before any file is read: the master in use stays.
    static vekString GetEarlierRuleRefusal(const vekString& name);
    // Whether the text (an answer line or its error's hint) holds that refusal.
    static bool IsEarlierRuleRefusal(const char* text);

    // What a command of these nominal points that fits no place of a measure run is told
    // behind the refusal; empty here.
    virtual vekString GetNoPlaceHint(const vekVPointCO&) const { return vekString(); }
    // Reads the default master folder and the fit setting of the configuration.
    void Init();
    // A client command line without its tag.
    virtual vekCMPAnswer Command(int tag, const char* text);
    // A server reply line without its tag.
    virtual vekCMPAnswer Response(int tag, const char* text);
    // Removes and answers the tag's first queued reply; null when there is none. Valid
    // until the next call.
    const char* GetResponse(int tag);
    // Removes and answers the oldest user message; null when there is none.
    const char* GetUserMessage();
    // Writes the diagnostic state-data file below the folder (in a sub-folder named by the
    // current master); false, with the error queued for tag 0, when it could not.
    bool ReportTo(const char* folder);
    // ReportTo in its steps, so that the file can be written on another thread while the
    // comparator goes on: a copy of the data, to be written below the folder (the master's
    // sub-folder is made here), then what became of its Write told as ReportTo tells it.
    std::unique_ptr<vekCMPStateSnapshot> TakeStateSnapshot(const char* folder);
    // The copy taken into a snapshot measured and prepared beforehand (vekCMPStateSnapshot),
    // so that little new memory is made while the caller holds its lock.
    void TakeStateSnapshot(const char* folder, vekCMPStateSnapshot& prepared);
    bool StateWritten(const vekCMPStateSnapshot& snapshot, const vekError& error);

    vekError StartMaster(const vekYQCompareInfo& request) override;
    vekError EndMaster(const vekCMPStateInfo& info) override;
    // 2014 "No Master Data present" when no master is held (with why the last load left
    // none), so that no run starts that every command of would be refused.
    vekError StartMeasure(const vekCMPStateInfo& info) override;
    vekError EndMeasure(const vekCMPStateInfo& info) override;
    // Reads the calibration file for the master held. A file that cannot be read, does not fit
    // the master or holds a point beyond any machine (2012, naming it) leaves no calibration.
    vekError LoadCalibration(const vekYQCompareInfo& request) override;
    // Reads the named master (not again when it is the current master file). A master that
    // cannot be read (or a name outside the master folder) is 2015 and leaves no master and
    // no current master file, so what follows is told there is no master and a retry reads
    // the file again.
    vekError LoadMaster(const vekYQCompareInfo& request) override;
    // Also empties the queued replies and user messages, but for a Reset that waited for the
    // run's open commands: the replies to them are still to be collected.
    void ResetAll() override;
    void ResetMaster() override;
    void ResetCalibration() override;
    void ResetMeasure() override;
    void ClearAllData() override;
    void ClearMasterData() override;
    void ClearCalibrationData() override;
    void ClearMeasureData() override;

    // The master calculation on the master data, its fitted system in two messages, then
    // the check of the master against itself.
    vekError CalculateMaster();
    // The check of a data set against the master: 2019 when it has no measurements, another
    // count, a master measurement without nominals or a measurement whose errors do not
    // match its master's nominals.
    vekError CalculateErrors(const vekCMPStateData& data) const;
    // Corrects a completed measurement against the master measurement of its place in the
    // measure run (and the calibration, when loaded). 2019 when the run is longer than the
    // master or the calibration, when its nominal points differ from those of the master
    // measurement in its place, or when the point counts differ. The place is the command's;
    // without one, the number of measurements stored so far.
    virtual vekError CompareMeasurement(vekMeasurement& measurement, int place);
    vekError CompareMeasurement(vekMeasurement& measurement);
    // Places taken in the current master or measure run. A measuring command takes a place
    // when it arrives: the place of a failed command whose nominal points it repeats (a
    // retry, under any tag), else the next place, in a measure run only when its nominal
    // points are those of the master measurement there. A command that fits no place takes
    // none: its completion is refused (2019) and the run does not move. Every place is kept whatever
    // becomes of its command, so a failed one never moves later commands onto another
    // master measurement.
    int GetPlacesTaken() const { return m_places.GetCount(); }
    const vekCMPPlaces& GetPlaces() const { return m_places; }
    // Every command the comparator follows ended outside it, without the server's
    // completion (an abort): each fails, its place stays failed for a retry, and what the
    // server still sends under its tag goes no further. With the session (sessionEnded), the
    // clients that started a run are gone: a run in progress ends unsaved (a master run
    // leaves no master, a measure run keeps the master).
    virtual void EndCommands(bool sessionEnded);
    // The server link ended while the run goes on: as EndCommands(false), and since nothing
    // more comes from the server for them, the tags of the aborted commands are free again.
    void EndLink();
    // Stores the measurement in the master data during a master run, in the component data
    // during a measure run (taking it), at the index (-1: behind the others); false
    // otherwise, the caller keeps it.
    bool AddMeasurement(vekMeasurement* measurement, int index = -1);
    // The same nominal point within a tenth of a micrometre and the same direction: the
    // directions are compared as unit vectors, so IJK(1,1,0) and IJK(0.7071068,0.7071068,0)
    // are one direction.
    static bool IsSameNominal(const vekVPoint& a, const vekVPoint& b);
    // The same nominal points, in order.
    static bool IsSameNominals(const vekVPointCO& a, const vekVPointCO& b);
    // The master measurement's nominal points are the command's, in order: all of them for a
    // master measured in this session, those paired with a measured point for a loaded one.
    static bool HasMasterNominals(const vekVPointCO& command, const vekVPointCO& master);

    // The master file a name means: without a folder the default master folder is taken;
    // the suffix "mst" follows the whole name ("Part.v1.mst"; "Part.mst" stays as it is), or,
    // under the earlier rule, replaces what followed its last dot. With names confined, a
    // name that would lie outside the default master folder answers false, also where a
    // link in the folder leads out.
    bool ResolveMasterFile(const vekString& name, vekFileName& file, bool earlierRule = false) const;
    // The calibration file a name means: with names confined, only a file inside the default
    // master folder (false for one outside); otherwise the name as given.
    bool ResolveCalibrationFile(const vekString& name, vekString& path) const;
    // Only names inside the default master folder are accepted (for masters and calibration
    // files named by a client over the network); errors then name the file as it was given.
    void SetConfineMasterNames(bool confine) { m_confineMasterNames = confine; }
    // The master file becomes LastSaved of section MasterData; false when it is empty or
    // the configuration cannot be written.
    bool WriteLastSaved() const;
    void ReadDefaultPath();
    const vekString& GetDefaultPath() const { return m_defaultPath; }
    // The folder of masters named without one (a closing separator is added).
    void SetDefaultPath(const vekString& folder);
    const vekFileName& GetMasterFile() const { return m_masterFile; }
    void SetMasterFile(const vekFileName& file) { m_masterFile = file; }

    vekComparatorData& GetData() { return m_data; }
    const vekComparatorData& GetData() const { return m_data; }
    vekComparatorOutputHDLR& GetOutputHDLR() { return m_output; }
    vekComparatorInputHDLR& GetInputHDLR() { return m_input; }
    vekIPPCxCmdMGR& GetCommandMGR() { return m_commands; }

protected:
    virtual vekCMPAnswer OnYQCompare(int tag, const vekString& arguments);
    virtual vekCMPAnswer OnPtMeasReport(int tag, const vekString& arguments);
    virtual vekCMPAnswer OnScanReport(int tag, const vekString& arguments);
    virtual vekCMPAnswer OnStartSession(int tag, const vekString& arguments);
    virtual vekCMPAnswer OnDataCommand(int tag, const vekString& name, const vekString& arguments);
    // A measuring command followed to its completion; with a refusal (or when it fits no
    // place of the run) it takes no place and its completion is answered with the refusal.
    vekCMPAnswer FollowDataCommand(int tag, const vekString& name, const vekString& arguments, const vekError& refusal);
    // The command (made, checked and not yet followed) followed to its completion in the run,
    // as FollowDataCommand does; `arriving` false for a command already on its way to the
    // server, whose line is not made again.
    vekCMPAnswer FollowCommand(std::unique_ptr<vekIPPCxDataCmdBase> command, const vekError& refusal, bool arriving);
    // Commands of the run still at the server, those that took a place and those that fit
    // none (answered their refusal once measured): an End or a Reset waits for them.
    virtual bool HasOpenCommands() const { return m_places.HasOpen() || m_commands.GetCount() > 0; }
    // The report command's format in force; the line goes on unchanged (Followed).
    virtual vekCMPAnswer OnReportFormat(vekIPPCxOnReportBase& report, vekTokenCO& serverFormat);
    // The measuring command of that name, or null for another name.
    std::unique_ptr<vekIPPCxDataCmdBase> MakeDataCommand(int tag, const vekString& name, const vekString& arguments);
    // The reply line handed to the command of the tag in the manager; the command is removed
    // when it completes or an error reply ends it. An ending error releases the command's own
    // queued replies (Error); the error line itself is the host's to pass on, so it is never
    // queued.
    vekCMPAnswer FollowResponse(vekIPPCxCmdMGR& commands, int tag, const vekString& line, bool store);
    void Message(const char* text) { m_output.AddUserMessage(text); }
    void ReportError(int tag, const vekError& error);
    // A line under the tag of a command an error ended: swallowed (Captured) up to its "%",
    // which passes (NotMine) and ends it; NotMine for any other tag.
    vekCMPAnswer FollowEndedCommand(int tag, const vekString& line);
    // The command of the tag was ended by an error: its further lines go no further.
    void NoteEndedTag(int tag) { m_endedTags.insert(tag); }
    // A new command under the tag: its lines are its own again.
    void ForgetEndedTag(int tag) { m_endedTags.erase(tag); }
    // The command of the tag was aborted outside the server (an emergency stop); whether the
    // server had acknowledged it. Every line the server still sends for it, its completion
    // too, goes no further: under its tag up to its completion, or, once a new command under
    // the tag went to the server, up to that command's acknowledgement (the server ends a
    // command before it takes the next).
    void NoteAbortedTag(int tag, bool acknowledged);
    // True when the line belongs to a command an emergency stop aborted (it goes no further).
    bool FollowAbortedTag(int tag, const vekString& line);
    // A command under the tag goes to the server: 2018 naming why when the tag's aborted
    // command was never acknowledged (its own acknowledgement could not be told from the new
    // command's); no error otherwise. A server that has neither acknowledged nor ended it
    // ABORTED_TAG_HELD_SECONDS after the stop never will: the tag is free again, with a row.
    vekError TakeTag(int tag);
    // The server link is gone: nothing more comes for any aborted command.
    void ForgetAbortedTags();
    // The measure data and the run's places emptied for the next part; commands still at
    // the server (sent beyond the part, so refused) stay followed with their refusal.
    void ResetMeasureRun();
    // An End that waits for the run's open commands runs once none is open; its answer is
    // queued for its tag.
    void FinishPendingEnd();
    bool HasPendingEnd() const { return m_pendingEnd != nullptr; }
    // Whether the measure run of `info` may start: the held run's refusal first, then, as a
    // measure run needs a master, 2014 "No Master Data present" when none is held, naming
    // the master the last load could not read and why; no error otherwise.
    vekError CheckMeasureStart(const vekCMPStateInfo& info) const;

private:
    vekIPPCxCmdMGR m_commands;
    vekPattern m_commandPattern;
    vekComparatorData m_data;
    vekString m_defaultPath;
    vekComparatorOutputHDLR m_output;
    vekComparatorInputHDLR m_input;
    vekFileName m_masterFile;
    // The name the client gave the master run's file, for the texts it is told.
    vekString m_masterGiven;
    // Why the last load left no master, as its client was told; empty after a load that read
    // its master, a save and a full reset.
    vekString m_masterLoadFailure;
    vekString m_responseBuffer;
    vekString m_userMessageBuffer;
    std::unique_ptr<vekMasterCalc> m_masterCalc;
    bool m_confineMasterNames = false;
    vekCMPPlaces m_places;
    // Commands that fit no place, with what their completion is answered.
    std::map<int, vekError> m_refusals;
    // An End that came while commands of the run were at the server, and its tag.
    std::unique_ptr<vekYQCompareInfo> m_pendingEnd;
    int m_pendingEndTag = 0;
    // While the request that waited is done.
    bool m_finishingPendingEnd = false;
    // Tags whose command an error ended: their further lines up to "%" go no further.
    std::set<int> m_endedTags;
    // Tags whose command an emergency stop aborted and the server has not ended.
    enum class Aborted
    {
        Unacknowledged, // the server had not acknowledged it
        Acknowledged,   // it had
        Followed        // a new command under the tag went to the server
    };
    struct AbortedTag
    {
        Aborted state;
        std::chrono::steady_clock::time_point at; // when the stop aborted it
    };
    std::map<int, AbortedTag> m_abortedTags;

    vekError SaveMaster();
    // No entry of the file's name is there (a file that cannot be read is not missing).
    bool IsMissingMaster(const vekFileName& file) const;
    // LoadMaster's reading of the named file.
    vekError ReadMaster(const vekYQCompareInfo& request);
    // Whether the master file can be written at End: a name the file system takes (at most
    // 255 bytes with its suffix) where the save's own new file can be made now, not a folder
    // and not a read-only file. 2014 naming the file as `shown` and why (2006 for a name that
    // leads out of the master folder); no error when it can.
    vekError CheckMasterWritable(const vekFileName& file, const vekString& shown) const;
    // The first place of the master run without a measurement, as an error naming its
    // command; no error when every place has one.
    vekError CheckMasterPlaces() const;
    void ClearPlaces();
    // The place a measuring command of the run takes: a failed one it retries, else the
    // next; 2019 when it fits none (in a measure run).
    vekError FindPlace(const vekIPPCxDataCmdBase& command, int& place) const;
    // The command's place in the run failed: kept for a retry of the command.
    void FailPlace(vekIPPCxDataCmdBase& command);
    // What a completed command would send: 2019 when it has no compared point (no measured
    // point paired with a nominal), or one that is no number; no error otherwise.
    static vekError CheckResult(vekIPPCxDataCmdBase& command);
    // With names confined, the error with the file's full path in its text replaced by the
    // name the client gave; otherwise the error as it is.
    vekError AsGiven(const vekError& error, const vekString& path, const vekString& name) const;
    void StoreMeasurement(vekIPPCxDataCmdBase& command);
};
