/*
 * Runs one I++ session over a client that is either live or a replay. SendCommand and
 * SendEventCommand both go through Dispatch, which picks a tag, stores the entry, hands the line
 * to the client and then waits if asked. Answers come back through OnLine, which wraps each text
 * in a tag handler for the entry collection to process; a wait sees progress only by looking up
 * its tag in that collection. Connect must succeed before a send, as it creates the client.
 */
#include "vekIPPRxCommandMGR.h"

#include "plClock.h"
#include "vekErrorMGR.h"
#include "vekIPPDMEClient.h"
#include "vekIPPFileClient.h"
#include "vekIPPRxMasks.h"
#include "vekIPPRxUtils.h"


namespace {

constexpr const char* REPLAY_PREFIX = "^fs:";

} // namespace

vekIPPRxCommandMGR::vekIPPRxCommandMGR() = default;

vekIPPRxCommandMGR::~vekIPPRxCommandMGR()
{
    // The client was given a pointer to this manager, so it goes first, while the entries that its
    // lines are fed to still exist.
    if (m_client != nullptr && m_client->IsConnected())
        m_client->Disconnect();
    m_client.reset();
    m_entries.Reset();
}

bool vekIPPRxCommandMGR::Connect(const vekString& host, vekIPPRxHandlerCO* handlers, int retries, double interval, int port)
{
    // A previous connection is closed first, so it can neither leak nor deliver into the
    // new session.
    if (m_client != nullptr)
    {
        m_client->Disconnect();
        m_client.reset();
    }
    m_entries.Reset();
    m_entries.SetHandlerCO(handlers);
    auto events = std::make_unique<vekIPPRxTaggedEntry>(VEK_IPP_GROUP_EVENT, handlers);
    events->SetEventTag();
    // Added before Open, so that a line arriving while the connection is being made already finds
    // the event entry. It stays registered when Open fails.
    m_entries.Add(std::move(events));

    vekString target(host);
    if (host.Find(REPLAY_PREFIX) >= 0)
    {
        target = vekString(host.GetString() + 4);
        target.ReplaceChar('@', ':');
        m_client = std::make_unique<vekIPPFileClient>();
    }
    else
        m_client = std::make_unique<vekIPPDMEClient>();
    m_client->SetManager(this);
    m_client->SetHost(target);
    if (!m_client->Open(retries, interval, port))
    {
        m_client.reset();
        return false;
    }
    return true;
}

// Reports to vekErrorMGR in every case, because a refusal for want of a client has no client log
// to write to.
void vekIPPRxCommandMGR::Refuse(const char* reason, const vekIPPRxTaggedEntry& entry)
{
    vekString message("The I++ command ");
    message += vekIPPRxUtils::GetCommandName(entry.GetMask(), false);
    message += " is not sent: ";
    message += reason;
    vekErrorMGR::Add(message.GetString());
    if (m_client != nullptr)
        m_client->Log("Error", message);
}

int vekIPPRxCommandMGR::Dispatch(std::unique_ptr<vekIPPRxTaggedEntry> entry, bool event, bool advanceAfterWaits, bool wait,
                                 bool& waited)
{
    // Tells a wait that ran out from a refusal: the first keeps the tag as the result and clears
    // waited, the second answers -1.
    waited = true;
    if (entry == nullptr)
        return -1;
    if (m_client == nullptr)
    {
        Refuse("there is no connection", *entry);
        return -1;
    }
    if (!vekIPPRxUtils::HasNamedCommand(entry->GetMask()))
    {
        Refuse("its mask names no command", *entry);
        return -1;
    }
    int tag = entry->HasTag() ? entry->GetTag() : m_client->GetTagCounter();
    // The counter wraps at 9999: a tag whose command is still open is passed over for the next
    // free one, so no two open commands share a tag and no send waits for the server.
    int passed = 0;
    // With the counter at 12 and the commands 12 and 13 still open, two passes lead to tag 14.
    // After 9999 passes each number has been tried, and a tag still open then means a refusal. An
    // entry that brings its own tag skips the search.
    for (vekIPPRxTaggedEntry* open = nullptr;
         !entry->HasTag() && m_entries.FindByTag(vekIPPRxTagHandler::MakeTagText(tag, event), open); ++passed)
    {
        if (passed >= MAX_TAG)
        {
            Refuse("every tag is in use by a command the server has not completed", *entry);
            return -1;
        }
        m_client->AdvanceTag();
        tag = m_client->GetTagCounter();
    }
    entry->SetTag(tag, event);
    vekString line;
    entry->ToString(line);
    // Stored before the send, because the answer may come at once and must find its entry. The
    // line is composed earlier, since the move leaves entry null.
    m_entries.Add(std::move(entry));
    // A client that delivers during Send runs OnLine before Send returns, so the last tag and, for
    // commands, the counter are settled beforehand.
    if (m_client->DeliversDuringSend())
    {
        if (!event)
            m_lastTag = tag;
        if (!advanceAfterWaits)
            m_client->AdvanceTag();
        m_client->Send(line);
    }
    else
    {
        m_client->Send(line);
        if (!event)
            m_lastTag = tag;
        if (!advanceAfterWaits)
            m_client->AdvanceTag();
    }
    // Each wait has its own limit: with both asked for and the default of 30000 ms, a send can
    // last about 60 seconds. The call stands left of &&, so the completion wait runs even after a
    // failed acknowledge wait.
    if (m_waitForAcknowledge)
        waited = WaitForAcknowledge(tag, event) && waited;
    if (wait)
        waited = WaitForCompletion(tag, event) && waited;
    if (advanceAfterWaits && m_client != nullptr)
        m_client->AdvanceTag();
    return tag;
}

bool vekIPPRxCommandMGR::SendCommand(std::unique_ptr<vekIPPRxTaggedEntry> entry, bool wait)
{
    bool waited = true;
    return Dispatch(std::move(entry), false, false, wait, waited) >= 0 && waited;
}

int vekIPPRxCommandMGR::SendEventCommand(std::unique_ptr<vekIPPRxTaggedEntry> entry, bool wait)
{
    bool waited = true;
    // The wait's outcome is not passed on: the caller gets the tag number even when the wait ran
    // out.
    return Dispatch(std::move(entry), true, true, wait, waited);
}

template <class Done>
bool vekIPPRxCommandMGR::WaitUntil(const vekString& tag, const char* what, Done done)
{
    const uint32_t start = platform::Clock::TickCount();
    for (;;)
    {
        if (done())
            return true;
        if (m_client == nullptr || !m_client->IsConnected())
            return false;
        // Unsigned subtraction stays right when the tick count wraps: a start of 4294967290 and a
        // current count of 10 give 16 ms.
        const uint32_t elapsed = platform::Clock::TickCount() - start;
        const bool timedOut = elapsed >= static_cast<uint32_t>(m_waitLimit);
        const bool replayed = m_client->DeliversDuringSend();
        if (!timedOut)
        {
            const bool arrived = m_client->WaitForData(static_cast<uint32_t>(m_waitLimit) - elapsed);
            // A live client that brought nothing is asked again until the limit passes. A replay
            // has nothing more to bring, so its wait ends at once, after a last look at done().
            if (arrived || !replayed)
                continue;
            if (done())
                return true;
        }
        vekString message;
        if (replayed)
            message.Format("The replayed I++ session holds no %s of %s", what, tag.GetString());
        else
            message.Format("No %s of %s from the I++ server within %d ms", what, tag.GetString(), static_cast<int>(m_waitLimit));
        vekErrorMGR::Add(message.GetString());
        if (m_client != nullptr)
            m_client->Log("Error", message);
        return false;
    }
}

bool vekIPPRxCommandMGR::WaitForAcknowledge(int tag, bool event)
{
    const vekString text = vekIPPRxTagHandler::MakeTagText(tag, event);
    return WaitUntil(text, "acknowledge", [&]() {
        vekIPPRxTaggedEntry* entry = nullptr;
        // A completed command has left the collection, so a missing entry counts as acknowledged;
        // a tag that was never sent therefore answers true at once.
        return !m_entries.FindByTag(text, entry) || entry->GetState() > VEK_IPP_SENT;
    });
}

bool vekIPPRxCommandMGR::WaitForCompletion(int tag, bool event)
{
    const vekString text = vekIPPRxTagHandler::MakeTagText(tag, event);
    return WaitUntil(text, "completion", [&]() {
        vekIPPRxTaggedEntry* entry = nullptr;
        return !m_entries.FindByTag(text, entry);
    });
}

int vekIPPRxCommandMGR::OnLine(const vekString& text)
{
    return m_entries.ProcessLine(std::make_unique<vekIPPRxTagHandler>(text));
}

bool vekIPPRxCommandMGR::IsBusy() const
{
    return m_client != nullptr && m_client->IsConnected() && m_entries.GetCount() > 1;
}
