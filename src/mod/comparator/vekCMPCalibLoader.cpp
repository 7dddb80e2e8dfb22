/*
 * Turns a calibration file into records of measured points in machine coordinates. Both public
 * loads go through one routine that clears the old records, reads the file and clears again on an
 * error, so a partly read file never leaves records behind. Reading parses the document, validates
 * it against the schema, and only then walks records, their points and each point's values by
 * position.
 */
#include "vekCMPCalibLoader.h"

#include "vekCoordinateSystem.h"
#include "vekDataPath.h"
#include "vekIPPNumber.h"
#include "vekXMLChildElementIT.h"
#include "vekXMLDoc.h"
#include "vekXMLElement.h"
#include "vekXMLErrorRep.h"

#include <cmath>
#include <cstdint>

namespace
{
constexpr int COORDINATES = 4; // X, Y, Z, ER
const char* const kValueNames[] = {"X", "Y", "Z", "ER", "Q"};

// The XML layer's collected messages (then cleared), or the fallback.
vekString TakeXMLMessages(const char* fallback, const char* fileName)
{
    // Taking the messages also clears them, so they cannot turn up in the report of a later
    // failure.
    vekString messages = vekXMLErrorRep::TakeMessages();
    if (messages.IsEmpty())
        messages.Format(fallback, fileName);
    return messages;
}

vekError PointError(int record, int point, const char* problem, const char* value)
{
    vekString hint;
    hint.Format("Calibration record %d, point %d: %s%s", record, point, problem, value);
    return vekError(vekCMPCalibLoader::ERROR_CALIBRATION_FILE, hint);
}
} // namespace

vekCMPCalibLoader::vekCMPCalibLoader() : m_lastError(0) {}

vekCMPCalibLoader::~vekCMPCalibLoader() = default;

vekError vekCMPCalibLoader::Load(const char* fileName, const vekCoordinateSystem& location)
{
    return Loaded(nullptr, fileName, location);
}

vekError vekCMPCalibLoader::Load(const platform::ReadOnlyFile& file, const char* fileName,
                                 const vekCoordinateSystem& location)
{
    return Loaded(&file, fileName, location);
}

vekError vekCMPCalibLoader::Loaded(const platform::ReadOnlyFile* file, const char* fileName,
                                   const vekCoordinateSystem& location)
{
    m_records.Reset();
    m_lastError = Read(file, fileName, location);
    // Records are added while the file is being read, so an error at a later point would otherwise
    // leave the earlier ones.
    if (m_lastError.IsError())
        m_records.Reset();
    return m_lastError;
}

vekError vekCMPCalibLoader::Read(const platform::ReadOnlyFile* file, const char* fileName,
                                 const vekCoordinateSystem& location)
{
    vekXMLDoc document;
    if (!(file != nullptr ? document.Load(*file, fileName) : document.Load(fileName)))
        return vekError(ERROR_CALIBRATION_FILE, TakeXMLMessages("Failed to read calibration file %s", fileName));
    const vekDataPath schema(SCHEMA_PATH, vekDATAPATH_INSTALL);
    // Validation comes before any element is read, because the walk below relies on position and
    // does not check element names.
    if (!document.Validate(schema))
        return vekError(ERROR_CALIBRATION_FILE,
                        TakeXMLMessages("Calibration file %s is not valid against its schema", fileName));

    vekXMLElement* root = document.GetRootElement();
    vekString name;
    root->GetAttribute("name", name);

    vekCMPCalibRecord record;
    int recordNumber = 0;
    for (vekXMLChildElementIT records(*root); records.Next();)
    {
        ++recordNumber;
        vekXMLElement& recordElement = records.GetElement();
        // One record object serves the whole file, so the points of the previous record must go
        // before new ones are added.
        record.GetPoints().Reset();
        vekString text;
        recordElement.GetAttribute("label", text);
        record.SetLabel(text);
        recordElement.GetAttribute("type", text);
        record.SetType(text);

        int pointNumber = 0;
        for (vekXMLChildElementIT points(recordElement); points.Next();)
        {
            ++pointNumber;
            double values[COORDINATES + 1] = {0.0, 0.0, 0.0, 0.0, 0.0};
            int count = 0;
            // Stops after five values, which keeps the index inside the array; a sixth child is
            // not read.
            for (vekXMLChildElementIT children(points.GetElement()); children.Next() && count <= COORDINATES; ++count)
            {
                const vekString valueText = children.GetElement().GetText();
                // The finite check is separate because a text may parse and still give an infinity
                // or NaN.
                if (!vekIPPNumber::Read(valueText, values[count]) || !std::isfinite(values[count]))
                    return PointError(recordNumber, pointNumber,
                                      vekString(kValueNames[count]) + " is not a number: ", valueText);
            }
            // Three values fail here, four leave Q at 0, and a fifth is taken as Q.
            if (count < COORDINATES)
                return PointError(recordNumber, pointNumber, "X, Y, Z and ER are needed", "");
            int16_t q = 0;
            if (count > COORDINATES)
            {
                const double value = values[COORDINATES];
                // The range is tested before the cast, since converting a double that does not fit
                // is undefined. 3.0 passes; 2.5 fails because its floor is 2.
                if (value != std::floor(value) || value < INT16_MIN || value > INT16_MAX)
                    return PointError(recordNumber, pointNumber, "Q is not a 16-bit integer: ",
                                      vekString(value, 6));
                q = static_cast<int16_t>(value);
            }
            vekCoordinate point(values[0], values[1], values[2]);
            location.PointFromCsy(point);
            // Touch and approach point are the same, already converted point.
            vekMeasuredPoint measured(point, point, values[3]);
            measured.SetQ(q);
            record.GetPoints().AddCopy(measured);
        }
        m_records.Add(record);
    }
    // Set only once every record has been read, so a failed load keeps the earlier name.
    m_name = name;
    return vekError(0);
}
