#pragma once
// Searches several error tables at once, in the order they were added, and turns errors
// into texts and I++ error codes. One manager per process (Create, Get, Destroy).

#include "vekErrorEntryHandlerCO.h"

#include <cstdint>

class vekError;
class vekErrorEntryCO;
class vekErrorEntryHandler;
class vekString;

class vekErrorEntryMGR
{
public:
    static constexpr int HANDLER_SLOTS = 6;

    vekErrorEntryMGR();
    vekErrorEntryMGR(const vekErrorEntryMGR&) = delete;
    vekErrorEntryMGR& operator=(const vekErrorEntryMGR&) = delete;

    // "[%04d] text": the hint, else the first table's text; the number is the code, minus
    // the I++ table's lowest code when that table takes the error. "[code] Error Undefined"
    // when there is no text. Both formats are translated.
    virtual vekString FormatError(const vekError& error);
    // The first table's text and true; otherwise "[code] Error Undefined" and false. A null
    // text changes nothing and answers false.
    virtual bool GetErrorText(const vekError& error, vekString* text);
    // The first severity a table gives; 3 when none does.
    virtual int32_t GetSeverity(const vekError& error);
    // GetIPPCode of the first table that takes the error; its own code when none does.
    virtual int32_t MapToIPPCode(const vekError& error);
    // "%04d" of the code, minus the I++ table's lowest code when that table takes it.
    virtual vekString FormatIPPCode(int32_t code);
    // MapCode of the first table that takes the code; the code unchanged when none does.
    virtual int32_t MapCode(int32_t code, int32_t argument);
    // Deletes the tables of the six slots.
    virtual ~vekErrorEntryMGR();

    // Appends a table that the caller keeps alive for the manager's life; false for null.
    bool AddHandler(vekErrorEntryHandler* handler);
    // Takes the six tables (null allowed) for good and appends each to the search list. The
    // first is the I++ error table. Tables of an earlier call are dropped and deleted.
    void SetHandlers(vekErrorEntryHandler* ippTable, vekErrorEntryHandler* second, vekErrorEntryHandler* third,
                     vekErrorEntryHandler* fourth, vekErrorEntryHandler* fifth, vekErrorEntryHandler* sixth);
    // Empties the list and appends a copy of every row of every table in search order, ids
    // of IPP_OFFSET and more (the I++ errors) lowered by IPP_OFFSET.
    void GetAllEntries(vekErrorEntryCO& entries) const;
    // A text for the error: "[0] No error", "[-1] Unclassified error", the I++ response
    // text of the tables that take the error, or "[code] Error undefined".
    vekString DescribeError(const vekError& error, const char* commandText);
    // The argument text of an I++ error response for an error of a machine controller;
    // empty without an I++ table.
    vekString MapControllerError(const vekError& error, const vekError& controllerError);

    // The I++ error table; null when none is set.
    vekErrorEntryHandler* GetIPPHandler() const { return m_slots[0]; }
    const vekErrorEntryHandlerCO& GetHandlers() const { return m_handlers; }

    // The process's manager: Create makes it (or answers the one there is), Get answers it
    // (null before Create), Destroy deletes it.
    static vekErrorEntryMGR* Create();
    static vekErrorEntryMGR* Get();
    static void Destroy();

private:
    vekErrorEntryHandlerCO m_handlers;
    vekErrorEntryHandler* m_slots[HANDLER_SLOTS] = {};

    // The number shown for a code: less the I++ table's lowest code when it takes the code.
    int32_t ToShownNumber(int32_t code);
    // Empties the slots, takes their tables off the search list and deletes each once,
    // except those among the six of keep (null: none kept).
    void DeleteSlots(vekErrorEntryHandler* const* keep);
};
