#pragma once
// One sent I++ command that waits for its responses: it applies each response line of its
// tag in turn (acknowledge, data, error, event, completion), tells its handler, and keeps
// the last data and error text until the completion.
//
// The state only rises or stays (4 and 5 may follow each other); a response of a lower
// kind is refused as "sequence lost". Responses that arrive while one of this entry is
// being applied (a handler that waits and so receives more lines) are queued and applied
// in order by the outer call; a refused one is dropped and the queue goes on, so a later
// completion still ends the command.
//
// An error line can end the command without a completion: an error of severity 2 or more
// aborts it (the I++ rule), and an error that comes before any acknowledge is a refusal
// (a server answers an illegal command with the error line alone). Such an entry
// IsEndedByError, and its owner ends it as if it had completed with that error.

#include "vekIPPRxCommand.h"
#include "vekIPPRxTagHandlerCO.h"

#include <memory>

class vekIPPRxTaggedEntry : public vekIPPRxCommand
{
public:
    // Results of ProcessResponse.
    static constexpr int APPLIED = 0;
    static constexpr int TAG_MISMATCH = 1;
    static constexpr int SEQUENCE_LOST = 2;
    // The lowest I++ severity class whose error aborts its command.
    static constexpr int ABORTING_SEVERITY = 2;

    vekIPPRxTaggedEntry(const vekMask& mask, vekIPPRxHandlerCO* handlers);
    vekIPPRxTaggedEntry(const vekMask& mask, vekIPPRxHandlerCO* handlers, const vekString& arguments);
    ~vekIPPRxTaggedEntry() override;

    // The tag number and the tag text "%05d", or "E%04d" for an event command.
    void SetTag(int number, bool event);
    // The tag text "E0000" of the entry that receives the server's events.
    void SetEventTag();
    // True when the tag number is above 0.
    bool HasTag() const { return m_tagNumber > 0; }
    int GetTag() const { return m_tagNumber; }
    const vekString& GetData() const { return m_data; }
    const vekString& GetError() const { return m_error; }

    // Applies the response, or queues it while another of this entry is being applied;
    // answers APPLIED, TAG_MISMATCH or SEQUENCE_LOST (of the last response applied).
    int ProcessResponse(std::unique_ptr<vekIPPRxTagHandler> response);
    // True when the last response applied is an error that ends the command (see above).
    bool IsEndedByError() const;
    // Tells the handler (null: nobody) of the finished command: OnComplete, or OnError with
    // the kept error text (a failed SetProp first gives OnData with its argument text).
    void DeliverCompletion(vekIPPRxHandler* handler) const;
    // The command fields, data and error; the other's queued lines are parsed anew.
    void CopyFrom(const vekIPPRxTaggedEntry& other);

private:
    vekString m_data;
    vekString m_error;
    vekIPPRxTagHandlerCO m_responses; // lines that arrived while one was being applied
    bool m_applying = false;
    bool m_acknowledged = false; // an "&" was applied

    int ApplyResponse(const vekIPPRxTagHandler& response);
    void DeliverData(vekIPPRxHandler& handler) const;
};
