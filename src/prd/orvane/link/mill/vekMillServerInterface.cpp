/*
 * Converts G-code lines into I++ commands, feeds them to the server a limited number at a time and
 * keeps track of which line each open command belongs to. ProcessLine queues a line's commands
 * under a key, SendQueued moves them to the sent list as places come free, and each completion
 * returns through OnCommandComplete, which feeds the next. Beside this, the end position of the
 * last completed line is kept and written to the machine script's state file, so that a restarted
 * converter does not start from a place the machine never reached. An abort, a refusal or a
 * disconnect cuts both paths short.
 */
#include "vekMillServerInterface.h"

#include "OrvaneLogReporter.h"
#include "OrvaneMillInterface.h"
#include "vekDoubleArray.h"
#include "vekIPCommandBuilder.h"
#include "vekIPPDMEClient.h"
#include "vekIPPRxTagHandler.h"
#include "vekIPPRxTaggedEntry.h"
#include "vekIPPRxUtils.h"
#include "vekIntArray.h"
#include "vekIppRxError.h"
#include "vekLocker.h"
#include "vekMillServerEvents.h"
#include "vekMillSiemensMCInterpreter.h"
#include "vekMove.h"
#include "vekNLSNeutralNumbers.h"
#include "vekStringArray.h"
#include "vekUnits.h"
#include "vekWriteStateFile.h"
#include "zolGroupGuard.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>

vekMillServerInterface::vekMillServerInterface(const vekString& host, OrvaneIFEventMGR* eventMGR, OrvaneMillInterface* owner)
    : m_owner(owner),
      m_interpreter(std::make_unique<vekMillSiemensMCInterpreter>()),
      m_millEvents(std::make_unique<vekMillServerEvents>(this, eventMGR)),
      m_logTarget(std::make_unique<OrvaneLogReporter>(owner))
{
    SetHost(host);
    SetEvents(m_millEvents.get());
}

vekMillServerInterface::~vekMillServerInterface()
{
    // Last chance to write a completed position that was held back while later lines were open.
    KeepCompleted();
    if (GetCommandManager().GetClient() != nullptr)
        GetCommandManager().GetClient()->Disconnect();
    EndScript();
}

void vekMillServerInterface::EndScript()
{
    // The script's END blocks still to run end here, within their bound: a failure among them,
    // the last line's too, has no line left to carry its row.
    const vekString failed = m_interpreter->EndScript();
    if (!failed.IsEmpty())
        LogError(failed);
}

void vekMillServerInterface::LogError(const vekString& text)
{
    if (m_owner != nullptr)
        m_owner->LogError("%s", text.GetString());
}

bool vekMillServerInterface::Initialise(bool home, int retries, double interval, bool checkErrors, int port, int flags)
{
    // Cleared before the base call, because OnPositionReport sets it while the session is being
    // started; clearing it afterwards would lose the answer.
    m_positionReported = false;
    const bool result = zolServerInterface::Initialise(home, retries, interval, checkErrors, port, flags);
    vekIPPDMEClient* client = GetCommandManager().GetClient();
    const bool connected = client != nullptr && client->IsConnected();
    // The connection can be up although the session failed. It is closed then, and the reason is
    // put together first, while the session state and the error text can still be read. A failure
    // without a connection falls through and only returns false.
    if (connected && (!result || !IsSessionOpen()))
    {
        vekString reason(IsSessionOpen() ? "The server is in error after the session started"
                                         : "The server refused to start a session");
        const vekString error = GetErrorText();
        if (!error.IsEmpty())
        {
            reason += ": ";
            reason += error;
        }
        reason += "; the connection was closed";
        LogError(reason);
        Disconnect();
        return false;
    }
    if (result && client != nullptr)
        client->SetLogTarget(m_logTarget.get());
    // The machine said where it stands (its answer to the connect's position query): the
    // first line's left-out axes come from there, not from a file an earlier session left.
    if (result && m_positionReported)
        TakeMachinePosition();
    else if (result)
        m_interpreter->SetPositionUntold();
    return result;
}

void vekMillServerInterface::OnPositionReport(const vekMove& move)
{
    zolServerInterface::OnPositionReport(move);
    m_positionReported = true;
}

// Answers the key under which the line's commands can be followed, or 0 when the line gave none. A
// script failure is logged but does not hold back commands that were converted all the same.
int vekMillServerInterface::ProcessLine(const vekString& line)
{
    vekIntArray numbers(32);
    vekStringArray arguments;
    m_interpreter->Interpret(line, numbers, arguments);
    if (!m_interpreter->GetLastFailure().IsEmpty())
    {
        const vekString text = vekIPCommandBuilder::WithoutLineEnd(line);
        LogError(m_interpreter->GetLastFailure() + " (line \"" + text + "\")");
    }
    // Makes the next KeepCompleted write the completed position again, even if that same position
    // was written before this line was converted.
    if (!m_interpreter->GetStateFile().IsEmpty())
        m_stateAhead = true;
    // Lines no longer open have had their completion, if any: they are forgotten.
    while (!m_lineEnds.empty() && !IsLineOpen(m_lineEnds.front().key))
        m_lineEnds.pop_front();
    if (numbers.GetCount() == 0)
        return 0;
    // Keys rise from line to line, and both the queue and the sent list keep that order;
    // IsLineOpen and GetLinePendingError rely on it to stop at the first greater key.
    const int key = ++m_nextKey;
    // The last tag stays -1 until the line's final command has gone. The end stays empty when the
    // script does not know the whole position, and then nothing is written for this line.
    m_lineEnds.push_back(LineEnd{
        key, -1,
        m_interpreter->IsPositionWhole() ? std::optional<vekCoordinate>(m_interpreter->GetPosition()) : std::nullopt});
    const vekString text = vekIPCommandBuilder::WithoutLineEnd(line);
    for (int i = 0; i < numbers.GetCount(); ++i)
        m_queue.push_back(QueuedCommand{*numbers.GetAt(i), *arguments[i], key, text});
    SendQueued();
    return key;
}

void vekMillServerInterface::SendQueued()
{
    // With two places free and five commands queued, two go now and three wait until a completion
    // calls FeedLater.
    while (!m_queue.empty() && GetOpenCount() < COMMANDS_AHEAD)
    {
        const QueuedCommand command = m_queue.front();
        m_queue.pop_front();
        bool sent = false;
        const int before = GetLastCommandTag();
        {
            zolGroupGuard group(*this);
            auto entry = std::make_unique<vekIPPRxTaggedEntry>(vekMask(command.number), &GetHandlerRegistry(),
                                                               command.arguments);
            sent = SendCommand(std::move(entry), false);
        }
        const int tag = GetLastCommandTag();
        // A successful send alone is not enough: without a new tag there is nothing by which a
        // completion could be matched to the line.
        if (sent && tag != before)
        {
            m_sent.push_back(SentCommand{tag, command.key, ++m_lastSerial});
            // The queue's front now belongs to another line, or the queue is empty, so this was
            // the line's final command. For a line sent as tags 41, 42 and 43 the last tag stays
            // -1 until 43 is sent.
            if (m_queue.empty() || m_queue.front().key != command.key)
                for (LineEnd& line : m_lineEnds)
                    if (line.key == command.key)
                        line.lastTag = tag;
            continue;
        }
        // The rest of the line's commands cannot go either.
        int left = 1;
        // The count starts at 1 for the command that just failed: a line of five failing at its
        // third reports 3. The outer loop then goes on with the next line.
        while (!m_queue.empty() && m_queue.front().key == command.key)
        {
            m_queue.pop_front();
            ++left;
        }
        vekString reason;
        reason.Format("%d commands of the line \"%s\" were not sent: the server connection did not take them", left,
                      command.line.GetString());
        LogError(reason);
    }
}

// Sends on a later turn of the message loop, not from inside the completion or error being
// handled. Repeated calls before that turn share one timer.
void vekMillServerInterface::FeedLater()
{
    if (!m_queue.empty() && !m_feedTimer.IsActive())
        m_feedTimer.Start(0, [this] { SendQueued(); });
}

int vekMillServerInterface::GetOpenCount()
{
    DropCompletedSent();
    return static_cast<int>(m_sent.size());
}

bool vekMillServerInterface::CanTakeLine()
{
    return m_queue.empty() && GetOpenCount() < COMMANDS_AHEAD;
}

// A line dropped halfway keeps -1 as its last tag, so the completion of its sent part is not
// mistaken for the end of the line.
int vekMillServerInterface::DropQueued()
{
    const int dropped = static_cast<int>(m_queue.size());
    m_queue.clear();
    m_feedTimer.Stop();
    return dropped;
}

// Removes from the front only: if 7 is still open and 8 is done, both keep their places. Commands
// covered by an ended AbortE go first, whether or not they completed themselves.
void vekMillServerInterface::DropCompletedSent()
{
    for (const SentAbort& abort : m_abortTags)
        AbortEnded(abort);
    while (!m_sent.empty() && m_sent.front().serial <= m_endedSerial)
    {
        // A command the machine never completed (an error line in its place): its AbortE ended it.
        if (GetCommandManager().GetEntries().RemoveByTag(vekIPPRxTagHandler::MakeTagText(m_sent.front().tag, false)))
            CommandCompleted(false);
        m_sent.pop_front();
    }
    while (!m_sent.empty() && !IsCommandPending(m_sent.front().tag))
        m_sent.pop_front();
}

// An AbortE has ended once its event tag has left the table of open entries. It then ends each
// command up to the serial that was the last one sent before it; the maximum keeps an older abort
// from lowering that mark.
bool vekMillServerInterface::AbortEnded(const SentAbort& abort)
{
    vekIPPRxTaggedEntry* open = nullptr;
    if (GetCommandManager().GetEntries().FindByTag(vekIPPRxTagHandler::MakeTagText(abort.tag, true), open))
        return false;
    m_endedSerial = std::max(m_endedSerial, abort.after);
    return true;
}

bool vekMillServerInterface::IsLineOpen(int key)
{
    if (key <= 0)
        return false;
    if (!m_queue.empty() && m_queue.front().key <= key)
        return true;
    DropCompletedSent();
    for (const SentCommand& command : m_sent)
    {
        if (command.key > key)
            break;
        if (command.key == key && IsCommandPending(command.tag))
            return true;
    }
    return false;
}

// Searches from the newest command back, so the latest one wins should a tag recur. Completed
// commands not yet dropped are still found; 0 means no line sent this tag.
int vekMillServerInterface::GetLineOfTag(int tag) const
{
    for (auto at = m_sent.rbegin(); at != m_sent.rend(); ++at)
        if (at->tag == tag)
            return at->key;
    return 0;
}

vekString vekMillServerInterface::GetLinePendingError(int key)
{
    for (const SentCommand& command : m_sent)
    {
        if (command.key > key)
            break;
        if (command.key != key)
            continue;
        const vekString error = GetPendingError(command.tag);
        if (!error.IsEmpty())
            return error;
    }
    return vekString();
}

// Only a command's tag gives a number: "00042" gives 42, while an event tag such as "E0007" gives
// -1.
int vekMillServerInterface::GetFinishingTag()
{
    const vekString& tag = GetCommandManager().GetEntries().GetFinishingTag();
    int number = -1;
    if (tag.Length() != 5 || tag.GetString()[0] < '0' || tag.GetString()[0] > '9' || !tag.GetAsInteger(number))
        return -1;
    return number;
}

// AbortE goes out under an event tag, for which GetFinishingTag answers -1, so the tag texts are
// compared instead.
bool vekMillServerInterface::IsFinishingAbort()
{
    const vekString& finishing = GetCommandManager().GetEntries().GetFinishingTag();
    return std::any_of(
        m_abortTags.begin(), m_abortTags.end(),
        [&](const SentAbort& abort)
        { return vekIPPRxTagHandler::SameTag(finishing, vekIPPRxTagHandler::MakeTagText(abort.tag, true)); });
}

void vekMillServerInterface::GetMoveParameters(vekDoubleArray& values)
{
    const char* names[] = {"GoToPar.Speed", "GoToPar.Accel"};
    for (const char* name : names)
    {
        // Through the property cache: a value the server reported (a SetProp event, an
        // earlier answer) is the actual one, and asking again would replace it with the
        // server's answer to a later read.
        vekString text;
        GetToolProperty(false, name, text);
        double value = 0.0;
        {
            // The server writes a decimal point whatever the user's locale. Text that cannot be
            // read counts as 0, so the array gets both values in fixed order.
            vekNLSNeutralNumbers neutral;
            if (!text.GetAsDouble(value))
                value = 0.0;
        }
        values.Add(value);
    }
}

bool vekMillServerInterface::IsAborting()
{
    // The test also raises the ended serial, so an abort is not forgotten before the commands it
    // covered are marked as ended.
    std::erase_if(m_abortTags, [this](const SentAbort& abort) { return AbortEnded(abort); });
    return !m_abortTags.empty();
}

// Answers the event tag to wait for, or a negative number when nothing could be sent. The queue is
// emptied first, so that no waiting command follows the AbortE. A second stop with no command in
// between gets the first one's tag.
int vekMillServerInterface::SendAbort()
{
    KeepCompleted();
    DropQueued();
    // The AbortE still open stops the same commands, unless commands went after it (a run
    // started before the machine answered the stop): those it does not stop.
    if (IsAborting() && GetLastCommandTag() == m_abortAfterTag)
        return m_abortTags.back().tag;
    zolGroupGuard group(*this);
    vekLocker clearing(GetClearingGuard());
    auto entry = std::make_unique<vekIPPRxTaggedEntry>(vekIPPRxUtils::GetCommandMask("AbortE"), &GetHandlerRegistry());
    const int tag = SendEventCommand(std::move(entry), false);
    if (tag >= 0)
    {
        m_abortTags.push_back(SentAbort{tag, m_lastSerial});
        m_abortAfterTag = GetLastCommandTag();
    }
    return tag;
}

// The owner decides: if it answers true the error stands, otherwise the clearing is sent. The
// result is false either way, since nothing has been confirmed as cleared when this returns.
bool vekMillServerInterface::ClearAllErrors()
{
    // Let go at a stop, it clears nothing: the machine's answer to the stop's AbortE stands.
    if (m_detached)
        return false;
    // A command that ended in error frees a place too (a refusal drops the queue first).
    FeedLater();
    if (m_owner != nullptr && m_owner->OnMachineError(GetCurrentError()))
        return false;
    // Cleared without the window waiting for the machine: a refusal that comes meanwhile is
    // read and reported as any other.
    ClearErrorsAhead();
    return false;
}

void vekMillServerInterface::ClearErrorsAhead()
{
    if (!IsSessionOpen() || !InError())
        return;
    zolGroupGuard group(*this);
    Send("ClearAllErrors", vekString(), false);
}

void vekMillServerInterface::Detach()
{
    // It converts no more lines: its script ends now, while a failed END block can still be told.
    EndScript();
    // From here on log texts are dropped and completions no longer reach the owner, while the
    // object itself can live on until its AbortE completes.
    m_owner = nullptr;
    m_detached = true;
    m_millEvents->Detach();
}

int vekMillServerInterface::GetLastCommandTag()
{
    return GetCommandManager().GetLastTag();
}

bool vekMillServerInterface::IsCommandPending(int tag)
{
    vekIPPRxTaggedEntry* entry = nullptr;
    return GetCommandManager().GetEntries().FindByTag(vekIPPRxTagHandler::MakeTagText(tag, false), entry);
}

vekString vekMillServerInterface::GetPendingError(int tag)
{
    vekIPPRxTaggedEntry* entry = nullptr;
    if (!GetCommandManager().GetEntries().FindByTag(vekIPPRxTagHandler::MakeTagText(tag, false), entry) || entry == nullptr)
        return vekString();
    return entry->GetError();
}

// Answers the tag of the query, by which the caller can tell when it has completed, or 0 when none
// went out.
int vekMillServerInterface::AskPosition()
{
    const int before = GetLastCommandTag();
    if (!Send("Get", vekString("X(),Y(),Z(),Tool.A(),Tool.B(),Tool.C()"), false))
        return 0;
    const int tag = GetLastCommandTag();
    return tag != before ? tag : 0;
}

// The script's position is kept in millimetres, hence the conversion of each axis.
void vekMillServerInterface::TakeMachinePosition()
{
    const vekMove machine = GetPosition(false);
    const vekCoordinate& at = machine.GetPosition();
    m_interpreter->SetPosition(vekCoordinate(vekUnits::ToMM(at.GetX()), vekUnits::ToMM(at.GetY()), vekUnits::ToMM(at.GetZ())));
}

// To be called right after the move was sent, because the last command tag is taken as the move's.
// A move that was not sent or has already completed is not noted.
void vekMillServerInterface::NoteOperatorMove(const std::optional<vekCoordinate>& target)
{
    const int tag = GetLastCommandTag();
    if (tag <= 0 || !IsCommandPending(tag))
        return;
    std::optional<vekCoordinate> end;
    if (target.has_value())
        end = vekCoordinate(vekUnits::ToMM(target->GetX()), vekUnits::ToMM(target->GetY()),
                            vekUnits::ToMM(target->GetZ()));
    // Key 0 marks an entry that belongs to no client line. Without a target the end is unknown
    // until the move completes and is then read from the machine.
    m_lineEnds.push_back(LineEnd{0, tag, end, target.has_value() ? EndFrom::Line : EndFrom::Reported});
    if (m_interpreter->GetStateFile().IsEmpty() && !m_stateFileAsked && !m_stateFileTimer.IsActive())
        m_stateFileTimer.Start(0, [this] { LearnStateFile(); });
}

void vekMillServerInterface::LearnStateFile()
{
    if (m_detached || !m_interpreter->GetStateFile().IsEmpty())
        return;
    // The window never waits for the END blocks of an earlier run.
    constexpr int kReadyPollMilliseconds = 10;
    if (!m_interpreter->IsReady())
    {
        m_stateFileTimer.Start(kReadyPollMilliseconds, [this] { LearnStateFile(); });
        return;
    }
    // Set before asking, so that a script that names no file is not asked again at every later
    // move.
    m_stateFileAsked = true;
    if (!m_interpreter->LearnStateFile() || !m_interpreter->GetLastFailure().IsEmpty())
        LogError(vekString("The machine script was asked for its state file (l_IppState) after the operator's move: ") +
                 m_interpreter->GetLastFailure());
    // The move may have completed while the file was still unknown, when its position could not be
    // written.
    KeepCompleted();
}

void vekMillServerInterface::OnCommandComplete()
{
    // The line's end is recorded before more commands are fed and before the owner hears of it,
    // since the owner may then hand over the next line.
    LineCompleted(GetFinishingTag());
    zolServerInterface::OnCommandComplete();
    FeedLater();
    if (m_owner != nullptr)
        m_owner->OnCommandCompleted();
}

void vekMillServerInterface::OnCoordSystemsListed()
{
    m_millEvents->ReportCoordSystemNames();
}

void vekMillServerInterface::ReportCommandError(const vekIppRxErrorPTR& error)
{
    // Severity 2 or more ends all open lines; a warning, say severity 1, counts as the completion
    // of its command, so a line whose last command only warned still records its end.
    const int tag = GetFinishingTag();
    if (error->GetLevel() >= 2)
        StopOpenLines();
    else
        LineCompleted(tag);
    zolServerInterface::ReportCommandError(error);
}

void vekMillServerInterface::ReportServerError(const vekIppRxErrorPTR& error)
{
    if (error->GetLevel() >= 2)
        StopOpenLines();
    zolServerInterface::ReportServerError(error);
}

void vekMillServerInterface::OnServerDisconnected()
{
    m_lineEnds.clear();
    KeepCompleted();
    zolServerInterface::OnServerDisconnected();
}

// The last completed position is left untouched. If lines ending at X10, X20 and X30 were
// converted and the second is refused, X10 is what gets written.
void vekMillServerInterface::StopOpenLines()
{
    // A machine in error runs none of them, whatever completions still come for them.
    m_lineEnds.clear();
    KeepCompleted();
}

void vekMillServerInterface::LineCompleted(int tag)
{
    // Keeps -1 from matching lines whose final command has not been sent yet.
    if (tag < 0)
        return;
    const auto line =
        std::find_if(m_lineEnds.begin(), m_lineEnds.end(), [tag](const LineEnd& sent) { return sent.lastTag == tag; });
    if (line == m_lineEnds.end())
        return;
    if (line->from == EndFrom::Reported)
    {
        const vekMove machine = GetPosition(false);
        const vekCoordinate& at = machine.GetPosition();
        line->end = vekCoordinate(vekUnits::ToMM(at.GetX()), vekUnits::ToMM(at.GetY()), vekUnits::ToMM(at.GetZ()));
    }
    m_completed = line->end;
    m_stateAhead = true;
    // Older entries go too: once a later line has completed, their ends no longer matter.
    m_lineEnds.erase(m_lineEnds.begin(), std::next(line));
    // While a later line is still open the write waits, so a run of lines does not write the file
    // after each one.
    if (std::none_of(m_lineEnds.begin(), m_lineEnds.end(),
                     [this](const LineEnd& later) { return IsLineOpen(later.key); }))
        KeepCompleted();
}

void vekMillServerInterface::KeepCompleted()
{
    const vekString& file = m_interpreter->GetStateFile();
    if (!m_stateAhead || file.IsEmpty() || !m_completed.has_value())
        return;
    // Cleared before the write, so a failed write is logged once and tried again only after
    // another line is converted or completed.
    m_stateAhead = false;
    std::vector<std::string> axes;
    {
        vekNLSNeutralNumbers neutral;
        for (const double value : {m_completed->GetX(), m_completed->GetY(), m_completed->GetZ()})
        {
            // Nearer to 0 than six decimals show: 0, never -0.
            char number[64];
            // 5e-7 is half of the sixth decimal: -0.0000003 would print as -0.000000, while
            // -0.000001 is kept.
            std::snprintf(number, sizeof number, "%.6f", std::fabs(value) < 5e-7 ? 0.0 : value);
            axes.emplace_back(number);
        }
    }
    std::string line;
    if (vekWriteStateFile(file.GetString(), axes, line))
        return;
    vekString message;
    message.Format("The position where the last line the machine completed ended (%s) could not be written to \"%s\" "
                   "(l_IppState of the machine script); the next start of the converter may take another",
                   line.c_str(), file.GetString());
    LogError(message);
}
