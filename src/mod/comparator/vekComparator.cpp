#include "vekComparator.h"

#include "vekCMPCalibFilter.h"
#include "vekCMPCalibLoader.h"
#include "vekCMPStateDataReporter.h"
#include "vekCalMDataCorrector.h"
#include "vekConfig.h"
#include "vekDataReporter.h"
#include "vekFileUtils.h"
#include "vekFittedMasterCalc.h"
#include "vekIPPCxOnPtMeasReport.h"
#include "vekIPPCxOnScanReport.h"
#include "vekIPPCxPtMeas.h"
#include "vekIPPCxScanOnCircle.h"
#include "vekIPPCxScanOnCurve.h"
#include "vekIPPCxScanOnHelix.h"
#include "vekIPPCxScanOnLine.h"
#include "vekIPPCxStartSession.h"
#include "vekIPPCxYQCompare.h"
#include "vekMasterDataLoader.h"
#include "vekMasterDataReporter.h"
#include "vekMeasSinglePt.h"
#include "vekMeasuredDataCorrector.h"
#include "vekMeasurement.h"
#include "vekPathUtils.h"
#include "vekPorting.h"
#include "vekYQCompareInfo.h"

#include "plFileSystem.h"

namespace
{
vekComparator* s_current = nullptr;

// Start of text, the command name (letters and '_'), "(", the arguments, optional blanks,
// ")", optional blanks and line ends, end of text. The arguments are greedy, so nested
// parentheses belong to them.
constexpr const char* COMMAND_PATTERN = "\\`\\([A-Za-z_]*\\)(\\([-A-Za-z0-9 \"/+().,_:~\\\\]*\\) *)[ \t\n\r]*\\'";
constexpr const char* MASTER_SUFFIX = "mst";
constexpr const char* SECTION_MASTER = "MasterData";
constexpr const char* SECTION_COMPARATOR = "Comparator";

bool IsMeasuring(const vekComparatorStateMGR& manager)
{
    return manager.GetStateInfo().GetState() == vekComparatorState::MEASURE;
}

// The tag text of a measurement for messages; its place in the set when it has no tag.
vekString MeasurementName(const vekMeasurement& measurement, int position)
{
    if (measurement.GetTag().IsValid())
        return measurement.GetTag().GetTag();
    return vekString(position);
}
} // namespace

vekComparator::vekComparator() : m_commandPattern(COMMAND_PATTERN)
{
    s_current = this;
}

vekComparator::~vekComparator()
{
    if (s_current == this)
        s_current = nullptr;
}

vekComparator* vekComparator::GetInstance()
{
    return s_current;
}

bool vekComparator::HasInstance()
{
    return s_current != nullptr;
}

void vekComparator::CreateInstance()
{
    if (s_current == nullptr)
        new vekComparator(); // becomes the current comparator, which DestroyInstance deletes
}

void vekComparator::DestroyInstance()
{
    delete s_current; // the destructor clears the pointer
    s_current = nullptr;
}

void vekComparator::Init()
{
    ReadDefaultPath();
    const bool fit = vekConfig().ReadSectionBool(SECTION_COMPARATOR, "EnableFit", false);
    if (fit)
        m_masterCalc = std::make_unique<vekFittedMasterCalc>();
    else
        m_masterCalc = std::make_unique<vekMasterCalc>();
}

void vekComparator::ReadDefaultPath()
{
    const vekString& folder = vekConfig().ReadSectionString(SECTION_MASTER, "DefaultPath", "");
    if (!folder.IsBlank())
    {
        SetDefaultPath(folder);
        // A configured folder that does not exist yet is made as the default one is, private
        // to the user; one that cannot be made refuses a master run by its name.
        platform::FileSystem::MakePrivateFolders(m_defaultPath.GetString());
        return;
    }
    // Masters are kept from run to run and must not be planted or swapped by another user:
    // their default folder is in the user's own data, never the shared temporary folder.
    SetDefaultPath(GetDefaultMasterDirectory());
}

void vekComparator::SetDefaultPath(const vekString& folder)
{
    // From the current folder, as the files are opened: a name the host made absolute in a
    // relative master folder is then seen inside it.
    m_defaultPath = folder;
    MakeAbsoluteFromCurrent(m_defaultPath);
    const char last = m_defaultPath.IsEmpty() ? '\0' : m_defaultPath.GetAt(m_defaultPath.Length() - 1);
    if (last != '/' && last != '\\')
        m_defaultPath += "/";
}

vekCMPAnswer vekComparator::Command(int tag, const char* text)
{
    if (text == nullptr || !m_commandPattern.Match(text) || m_commandPattern.GetRegister(1).IsEmpty())
    {
        ReportError(tag, vekError(ERROR_MALFORMED, "Malformed Command"));
        return vekCMPAnswer::Error;
    }
    const vekString name = m_commandPattern.GetRegister(1);
    const vekString arguments = m_commandPattern.GetRegister(2);
    if (name == "YQCompare")
        return OnYQCompare(tag, arguments);
    if (name == "OnPtMeasReport")
        return OnPtMeasReport(tag, arguments);
    if (name == "OnScanReport")
        return OnScanReport(tag, arguments);
    if (name == "StartSession")
        return OnStartSession(tag, arguments);
    if (GetStateMGR().IsComparing())
        return OnDataCommand(tag, name, arguments);
    return vekCMPAnswer::NotMine;
}

vekCMPAnswer vekComparator::OnYQCompare(int tag, const vekString& arguments)
{
    vekIPPCxYQCompare request(tag, arguments.GetString(), &m_output);
    if (!request.IsValid())
        return vekCMPAnswer::Error;
    const vekError error = HandleAction(request.GetCompareInfo());
    if (error.IsOk())
        return vekCMPAnswer::Answered;
    ReportError(tag, error);
    return vekCMPAnswer::Error;
}

vekCMPAnswer vekComparator::OnPtMeasReport(int tag, const vekString& arguments)
{
    vekIPPCxOnPtMeasReport report(tag, arguments.GetString(), &m_output);
    if (!report.IsValid())
        return vekCMPAnswer::Error;
    m_output.SetPtMeasReportFormat(report.GetReportFormat());
    m_input.SetPtMeasReportFormat(report.GetReportFormat());
    return OnReportFormat(report, m_input.GetPtMeasReportTokens());
}

vekCMPAnswer vekComparator::OnScanReport(int tag, const vekString& arguments)
{
    vekIPPCxOnScanReport report(tag, arguments.GetString(), &m_output);
    if (!report.IsValid())
        return vekCMPAnswer::Error;
    m_output.SetScanReportFormat(report.GetReportFormat());
    m_input.SetScanReportFormat(report.GetReportFormat());
    return OnReportFormat(report, m_input.GetScanReportTokens());
}

vekCMPAnswer vekComparator::OnReportFormat(vekIPPCxOnReportBase&, vekTokenCO&)
{
    return vekCMPAnswer::Followed;
}

vekCMPAnswer vekComparator::OnStartSession(int tag, const vekString& arguments)
{
    vekIPPCxStartSession session(tag, arguments.GetString(), &m_output);
    if (!session.IsValid())
        return vekCMPAnswer::Error;
    m_output.SetScanReportFormat(session.GetDefaultScanFormat());
    m_input.SetScanReportFormat(session.GetDefaultScanFormat());
    m_output.SetPtMeasReportFormat(session.GetDefaultPointFormat());
    m_input.SetPtMeasReportFormat(session.GetDefaultPointFormat());
    return vekCMPAnswer::Followed;
}

std::unique_ptr<vekIPPCxDataCmdBase> vekComparator::MakeDataCommand(int tag, const vekString& name,
                                                                    const vekString& arguments)
{
    const char* text = arguments.GetString();
    if (name == "PtMeas")
        return std::make_unique<vekIPPCxPtMeas>(tag, text, &m_output, &m_input);
    if (name == "ScanOnCurve")
        return std::make_unique<vekIPPCxScanOnCurve>(tag, text, &m_output, &m_input);
    if (name == "ScanOnHelix")
        return std::make_unique<vekIPPCxScanOnHelix>(tag, text, &m_output, &m_input);
    if (name == "ScanOnCircle")
        return std::make_unique<vekIPPCxScanOnCircle>(tag, text, &m_output, &m_input);
    if (name == "ScanOnLine")
        return std::make_unique<vekIPPCxScanOnLine>(tag, text, &m_output, &m_input);
    return nullptr;
}

vekCMPAnswer vekComparator::OnDataCommand(int tag, const vekString& name, const vekString& arguments)
{
    std::unique_ptr<vekIPPCxDataCmdBase> command = MakeDataCommand(tag, name, arguments);
    if (!command)
        return vekCMPAnswer::NotMine;
    if (!command->IsValid() || !command->ValidateReportFormat())
        return vekCMPAnswer::Error;
    const vekCMPAnswer result = command->SendServerCommand() ? vekCMPAnswer::Captured : vekCMPAnswer::Followed;
    if (m_commands.Add(command.get()) == nullptr)
    {
        ReportError(tag, m_commands.GetError());
        return vekCMPAnswer::Error;
    }
    command.release(); // the manager holds it now
    return result;
}

vekCMPAnswer vekComparator::Response(int tag, const char* text)
{
    return FollowResponse(m_commands, tag, vekString(text == nullptr ? "" : text), true);
}

vekCMPAnswer vekComparator::FollowResponse(vekIPPCxCmdMGR& commands, int tag, const vekString& line, bool store)
{
    auto* command = static_cast<vekIPPCxDataCmdBase*>(commands.Find(tag));
    if (command == nullptr)
        return vekCMPAnswer::NotMine;
    vekCMPAnswer result = command->OnResponse(line);
    if (line.GetAt(0) == '!' && !command->IsValid())
    {
        // An error that ends the command: what was held for the tag goes out now. The server's
        // error line itself goes on as the host received it, behind what was held, once.
        commands.Remove(tag);
        return vekCMPAnswer::Error;
    }
    if (command->GetState() != vekIPPCxBase::STATE_COMPLETE || !store)
        return result;
    if (IsMeasuring(GetStateMGR()) && result == vekCMPAnswer::Compared && command->IsValid() &&
        command->HasMeasurement())
    {
        const vekError error = CompareMeasurement(*command->GetMeasurement());
        if (error.IsError())
        {
            command->ReportError(error);
            result = vekCMPAnswer::Error;
        }
    }
    if (command->IsValid())
    {
        command->ReportMeasuredData();
        if (GetStateMGR().IsComparing())
            StoreMeasurement(*command);
    }
    commands.Remove(tag);
    return result;
}

void vekComparator::StoreMeasurement(vekIPPCxDataCmdBase& command)
{
    const vekComparatorState& held = GetStateMGR().GetStateInfo().GetState();
    if (held != vekComparatorState::MASTER && held != vekComparatorState::MEASURE)
        return;
    std::unique_ptr<vekMeasurement> measurement(command.TakeMeasurement());
    if (AddMeasurement(measurement.get()))
        measurement.release();
}

bool vekComparator::AddMeasurement(vekMeasurement* measurement)
{
    if (measurement == nullptr)
        return false;
    const vekComparatorState& held = GetStateMGR().GetStateInfo().GetState();
    if (held == vekComparatorState::MASTER)
        return m_data.GetMasterData().GetMeasurements().Append(measurement);
    if (held == vekComparatorState::MEASURE)
        return m_data.GetComponentData().GetMeasurements().Append(measurement);
    return false;
}

const char* vekComparator::GetResponse(int tag)
{
    if (!m_output.TakeResponse(vekString(tag), m_responseBuffer))
        return nullptr;
    return m_responseBuffer.GetString();
}

const char* vekComparator::GetUserMessage()
{
    if (!m_output.TakeUserMessage(m_userMessageBuffer))
        return nullptr;
    return m_userMessageBuffer.GetString();
}

void vekComparator::ReportError(int tag, const vekError& error)
{
    m_output.WriteError(vekString(tag), error);
}

vekError vekComparator::StartMaster(const vekYQCompareInfo& request)
{
    // A master run needs a name to be saved under: without one the run is not started.
    if (request.GetName().IsEmpty())
        return vekError(ERROR_NAME_REQUIRED, "Name() is required when Starting a Master");
    vekFileName file;
    if (!ResolveMasterFile(request.GetName(), file))
        return vekError(vekIPPCxBase::ERROR_ARGUMENT_NOT_VALID,
                        vekString("Master name outside the master folder: ") + request.GetName());
    // Refused now rather than at the end, when the run's measurements would be lost.
    if (!platform::FileSystem::IsFolder(file.GetPath().GetString()))
        return vekError(vekIPPCxBase::ERROR_ARGUMENT_NOT_VALID,
                        vekString("The master's folder does not exist: ") + file.GetPath());
    vekError result = GetStateMGR().ApplyStateInfo(request);
    if (result.IsError())
        return result;
    ResetMaster();
    Message("StartMasterCompare");
    m_masterFile = file;
    if (request.HasCsy())
        m_data.GetMasterData().SetLocation(*request.GetCsy());
    return result;
}

vekError vekComparator::EndMaster(const vekCMPStateInfo& info)
{
    vekError result = GetStateMGR().ApplyStateInfo(info);
    if (result.IsError())
        return result;
    Message("End Master");
    if (m_data.GetMasterData().GetMeasurements().GetCount() == 0)
        return result;
    result = CalculateMaster();
    if (result.IsOk())
        result = SaveMaster();
    return result;
}

vekError vekComparator::CalculateMaster()
{
    vekCMPMasterData& master = m_data.GetMasterData();
    if (m_masterCalc)
        m_masterCalc->Calculate(master);
    else
        vekMasterCalc().Calculate(master);
    Message("Calculate Master Data.");
    const vekCoordinateSystem& system = master.GetCoordinateSystem();
    vekString line;
    line.Format("Translations: X%.3lf Y%.3lf Z%.3lf", system.GetOrigin().GetX(), system.GetOrigin().GetY(),
                system.GetOrigin().GetZ());
    Message(line.GetString());
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;
    system.GetEulerAngles(a, b, c, "XYZ", false);
    line.Format("Rotations: A%.3lf B%.3lf C%.3lf", a, b, c);
    Message(line.GetString());
    return CalculateErrors(master);
}

vekError vekComparator::CalculateErrors(const vekCMPStateData& data) const
{
    const vekMeasurementCO& measurements = data.GetMeasurements();
    const vekMeasurementCO& master = m_data.GetMasterData().GetMeasurements();
    if (measurements.GetCount() == 0)
        return vekError(ERROR_SEQUENCE, "There are no Measurements");
    if (measurements.GetCount() != master.GetCount())
        return vekError(ERROR_SEQUENCE, "Sequence has different number of commands to Master");
    for (int i = 0; i < measurements.GetCount(); ++i)
    {
        const vekMeasurement& measurement = *measurements.GetAt(i);
        const vekMeasurement& reference = *master.GetAt(i);
        if (reference.GetNominals().GetCount() == 0)
            return vekError(ERROR_SEQUENCE,
                            vekString("Empty Nominal Definition in Measurement ") + MeasurementName(measurement, i));
        if (measurement.GetAtNominal().GetErrorsConst().GetCount() != reference.GetNominals().GetCount())
            return vekError(ERROR_SEQUENCE,
                            vekString("Error calculation error, does not match Nominal Surface for Measurement ") +
                                MeasurementName(measurement, i));
    }
    return vekError(0);
}

vekError vekComparator::SaveMaster()
{
    vekMasterDataReporter reporter;
    reporter.SetOutputFile(m_masterFile.GetFullName().GetString());
    if (!reporter.ReportMaster(m_data.GetMasterData()))
        return vekError(ERROR_CALIBRATION, reporter.GetLastXMLError());
    WriteLastSaved();
    return vekError(0);
}

bool vekComparator::WriteLastSaved() const
{
    if (m_masterFile.IsEmpty())
        return false;
    vekConfig config(vekConfig::GetDefaultFile().GetString(), SECTION_MASTER, vekCONFIG_WRITE);
    return config.WriteString("LastSaved", m_masterFile.GetFullName().GetString());
}

vekError vekComparator::StartMeasure(const vekCMPStateInfo& info)
{
    vekError result = GetStateMGR().ApplyStateInfo(info);
    if (result.IsError())
        return result;
    ResetMeasure();
    Message("Starting Measure");
    return result;
}

vekError vekComparator::EndMeasure(const vekCMPStateInfo& info)
{
    Message("Ending Measure");
    return GetStateMGR().ApplyStateInfo(info);
}

bool vekComparator::ResolveMasterFile(const vekString& name, vekFileName& file) const
{
    if (m_confineMasterNames)
    {
        vekString path;
        if (!vekYQCompareInfo::ResolveInFolder(m_defaultPath, name, path))
            return false;
        file = vekFileName(path);
    }
    else
    {
        const vekFileName given(name);
        file = given.GetPath().IsEmpty() ? vekFileName(m_defaultPath.GetString(), name.GetString()) : given;
    }
    file.SetSuffix(MASTER_SUFFIX);
    // The name with its suffix is the entry opened: a link of that name must not lead out.
    return !m_confineMasterNames ||
           platform::FileSystem::IsInsideFolder(m_defaultPath.GetString(), file.GetFullName().GetString());
}

bool vekComparator::ResolveCalibrationFile(const vekString& name, vekString& path) const
{
    if (m_confineMasterNames)
        return vekYQCompareInfo::ResolveInFolder(m_defaultPath, name, path);
    path = name;
    return true;
}

vekError vekComparator::AsGiven(const vekError& error, const vekString& path, const vekString& name) const
{
    if (!m_confineMasterNames || path.IsEmpty())
        return error;
    vekString hint = error.GetHint();
    hint.Replace(path.GetString(), name.GetString());
    return vekError(error.GetCode(), hint);
}

vekError vekComparator::LoadMaster(const vekYQCompareInfo& request)
{
    vekError result = GetStateMGR().ApplyStateInfo(request);
    if (result.IsError())
        return result;
    vekFileName file;
    if (!ResolveMasterFile(request.GetName(), file))
    {
        ResetMaster();
        return vekError(ERROR_MASTER_FILE, vekString("Master name outside the master folder: ") + request.GetName());
    }
    const vekString& current = m_masterFile.GetFullName();
    if (!current.IsEmpty() && current == file.GetFullName())
    {
        ResetCalibration();
        ResetMeasure();
        return result;
    }
    // A master that cannot be read leaves no master: a client that goes on regardless is told
    // there is none rather than compared against a master it did not ask for. It is not the
    // current master file either, so a retry reads the file again.
    ResetMaster();
    vekCMPMasterData loaded;
    result = vekMasterDataLoader().Load(file.GetFullName().GetString(), loaded);
    if (result.IsError())
        return AsGiven(vekError(ERROR_MASTER_FILE, result.GetHint()), file.GetFullName(), request.GetName());
    m_masterFile = file;
    vekCMPMasterData& master = m_data.GetMasterData();
    loaded.GetMeasurements().MoveAllTo(master.GetMeasurements());
    if (loaded.HasLocation())
        master.SetLocation(*loaded.GetLocation());
    master.SetCoordinateSystem(loaded.GetCoordinateSystem());
    return CalculateMaster();
}

vekError vekComparator::LoadCalibration(const vekYQCompareInfo& request)
{
    vekError result = GetStateMGR().ApplyStateInfo(request);
    if (result.IsError())
        return result;
    vekCMPMasterData& master = m_data.GetMasterData();
    const vekMeasurementCO& masterMeasurements = master.GetMeasurements();
    if (masterMeasurements.GetCount() == 0)
        return vekError(ERROR_CALIBRATION, "No Master Data present");
    if (!master.HasLocation())
        return vekError(ERROR_CALIBRATION, "There is no Master Location set");
    ClearCalibrationData();
    vekString path;
    if (!ResolveCalibrationFile(request.GetFile(), path))
        return vekError(vekCMPCalibLoader::ERROR_CALIBRATION_FILE,
                        vekString("Calibration file outside the master folder: ") + request.GetFile());
    vekCMPCalibLoader loader;
    result = loader.Load(path.GetString(), *master.GetLocation());
    if (result.IsError())
        return AsGiven(result, path, request.GetFile());
    const vekCMPCalibRecordCO& records = loader.GetRecords();
    if (records.GetCount() != masterMeasurements.GetCount())
        return vekError(ERROR_CALIBRATION,
                        "Number of Records in Calibrate file does not match number of Commands in Master");
    vekMeasurementCO& calibration = m_data.GetCalibrateData().GetMeasurements();
    for (int i = 0; i < records.GetCount() && result.IsOk(); ++i)
    {
        const vekCMPCalibRecord& record = records.GetAt(i);
        vekMeasurement* measurement = calibration.AddNew();
        vekMeasuredDataCO& data = measurement->GetAtNominal();
        result = vekCMPCalibFilter(data).Filter(masterMeasurements.GetAt(i)->GetNominals(), record.GetPoints(),
                                                vekDataTag(i + 1));
        if (result.IsError())
            break;
        data.SetErrorMode(0);
        data.CalculateErrors(vekCoordinateSystem());
        measurement->GetMeasured().SetFrom(record.GetPoints());
    }
    if (result.IsOk())
        result = CalculateErrors(m_data.GetCalibrateData());
    return result;
}

vekError vekComparator::CompareMeasurement(vekMeasurement& measurement)
{
    const int n = m_data.GetComponentData().GetMeasurements().GetCount();
    const vekMeasurementCO& master = m_data.GetMasterData().GetMeasurements();
    if (master.GetCount() <= n)
        return vekError(ERROR_SEQUENCE, "Measure sequence differs from Master");
    const vekMeasuredDataCO& reference = master.GetAt(n)->GetAtNominal();
    vekMeasuredDataCO& data = measurement.GetAtNominal();
    if (data.GetCount() != reference.GetCount())
        return vekError(ERROR_SEQUENCE, "Nominal definition differs from Master");
    data.TransformToCsy(m_data.GetMasterData().GetCoordinateSystem());
    vekMeasuredDataCorrector(reference.GetErrorsConst()).Correct(data);
    const vekMeasurementCO& calibration = m_data.GetCalibrateData().GetMeasurements();
    if (calibration.GetCount() == 0)
        return vekError(0);
    if (calibration.GetCount() <= n)
        return vekError(ERROR_SEQUENCE, "Measure sequence differs from Calibrate");
    vekCalMDataCorrector(calibration.GetAt(n)->GetAtNominal().GetErrorsConst()).Correct(data);
    return vekError(0);
}

void vekComparator::ResetAll()
{
    m_output.Clear();
    ResetMaster();
    ResetCalibration();
    ResetMeasure();
}

void vekComparator::ResetMaster()
{
    ClearAllData();
    m_masterFile = vekFileName();
    m_commands.Clear();
}

void vekComparator::ResetCalibration()
{
    ClearCalibrationData();
    m_commands.Clear();
}

void vekComparator::ResetMeasure()
{
    ClearMeasureData();
    m_commands.Clear();
}

void vekComparator::ClearAllData()
{
    ClearMasterData();
    ClearCalibrationData();
    ClearMeasureData();
}

void vekComparator::ClearMasterData()
{
    m_data.GetMasterData().Clear();
}

void vekComparator::ClearCalibrationData()
{
    m_data.GetCalibrateData().Clear();
}

void vekComparator::ClearMeasureData()
{
    m_data.GetComponentData().Clear();
}

bool vekComparator::ReportTo(const char* folder)
{
    vekCMPStateDataReporter reporter("cdf");
    vekString root(folder == nullptr ? "" : folder);
    MakeDir(root.GetString());
    vekString name = m_masterFile.GetName();
    if (name.IsBlank())
        name = "NoName";
    const vekFileName below(root.GetString(), name.GetString());
    MakeDir(below.GetFullName().GetString());
    vekDataReporter::SetReportFolder(below.GetFullName().GetString());
    const vekError error = reporter.WriteAll(m_data);
    if (error.IsError())
    {
        m_output.WriteResponse("0", error.GetHint());
        return false;
    }
    Message((vekString("Diagnostic file exported to: ") + reporter.GetOutputFileName()).GetString());
    return true;
}
