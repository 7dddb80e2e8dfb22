#pragma once
// Base of the comparator's measuring commands (PtMeas and the scans). The command owns a
// measurement named by its tag: the nominal points it computes from its arguments, the
// measured points parsed from the server's data replies and, on completion, the comparison
// of the two (the at-nominal data). It reports the comparison, or the measured points, to
// the client in the client's report format.
//
// The input handler gives the formats in which the server reports points; it is not owned
// and must outlive the command. The measurement may be handed over (TakeMeasurement).

#include "vekIPPCxBase.h"

#include <memory>

class vekDoubleArray;
class vekInputHDLRBase;
class vekIPPDataHDLR;
class vekMeasurement;
class vekTokenCO;

class vekIPPCxDataCmdBase : public vekIPPCxBase
{
public:
    vekIPPCxDataCmdBase(int tag, const char* arguments, vekOutputHDLRBase* outputHandler,
                        vekInputHDLRBase* inputHandler);
    ~vekIPPCxDataCmdBase() override;

    // A data reply ("#", trailing line ends removed) goes to OnData; others as the base.
    vekCMPAnswer OnResponse(const vekString& line) override;
    // A valid command compares its points: Compared, or Error with the comparison's error
    // reported. A failed command answers Followed. The state becomes Complete either way.
    vekCMPAnswer OnComplete() override;

    // Checks that the server's report format holds X(), Y(), Z(), IJK() and ER(); each missing
    // one is reported as 3002 "Invalid OnReport Format, <item> Missing". True when none is.
    virtual bool ValidateReportFormat();
    // Sends the at-nominal data (those the client's filter accepts) in the client's format;
    // nothing for a failed command.
    virtual void ReportMeasuredData();
    // Sends every measured point in the client's format; nothing for a failed command.
    virtual void ReportMeasuredPoints();
    // Rewrites the command for the server and queues it; true when it did. Here: false.
    virtual bool SendServerCommand();
    // Compares nominal and measured points into the at-nominal data; the error of that.
    // No error, nothing done, for a failed command.
    virtual vekError CalculateErrors();
    // The text of a data reply: its points are appended to the measured points; a parse
    // error is reported. Captured while valid, else Error.
    virtual vekCMPAnswer OnData(const vekString& line);

    // Reads the argument text as a plain comma list of numbers, appending each to values.
    // A failed analysis is 2001 "Invalid Argument Statement"; a count other than n is 2001
    // "<n> values needed, Got <count>". Words that are no numbers become unmatched
    // arguments (reported by the caller). True when exactly n numbers were read.
    bool ParseValues(vekDoubleArray& values, int n);

    vekMeasurement* GetMeasurement() { return m_measurement.get(); }
    const vekMeasurement* GetMeasurementConst() const { return m_measurement.get(); }
    bool HasMeasurement() const { return m_measurement != nullptr; }
    // Hands the measurement to the caller; the command holds none afterwards.
    vekMeasurement* TakeMeasurement() { return m_measurement.release(); }
    vekInputHDLRBase* GetInputHandler() { return m_inputHandler; }
    // The command's place in its run (0 for the first measuring command of a master or measure
    // run, failed or not); -1 outside a run.
    int GetPlace() const { return m_place; }
    void SetPlace(int place) { m_place = place; }

protected:
    // The format in which the server reports this command's points: the scan format here;
    // null without an input handler.
    virtual const vekTokenCO* GetServerReportFormat();
    // Parses the text of a data reply into the measured points.
    virtual vekError ParseData(const vekString& text);
    // A formatter of the client's report format for the tag.
    virtual std::unique_ptr<vekIPPDataHDLR> MakeReportHandler();

private:
    std::unique_ptr<vekMeasurement> m_measurement;
    vekInputHDLRBase* m_inputHandler;
    int m_place = -1;
};
