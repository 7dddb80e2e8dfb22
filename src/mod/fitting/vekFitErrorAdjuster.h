#pragma once
// The errors a fit measures itself by: each error of the measured data repeated by its
// weight (the whole part as copies, a fractional rest as one copy with the value scaled)
// and adjusted by the fit type. "Nominal" keeps the errors; "MMC" treats errors above the
// upper tolerance, "LMC" errors below the lower one, as met by sliding the error's point
// onto the measured side; "ZONE" treats errors within the tolerance so, and slides errors
// beyond a one-sided zero tolerance by the zone factor.

#include <memory>

class vekFittingParameters;
class vekMeasuredDataCO;
class vekMeasuredError;
class vekMeasuredErrorCO;

class vekFitErrorAdjuster
{
public:
    // The largest number of adjusted errors built from one set; weights that ask for more
    // leave no set (a huge weight must not exhaust the memory).
    static constexpr double MAX_ADJUSTED = 1e7;

    // Data and parameters are the caller's and must outlive the adjuster.
    vekFitErrorAdjuster(vekMeasuredDataCO& data, const vekFittingParameters& parameters);
    vekFitErrorAdjuster(const vekFitErrorAdjuster&) = delete;
    vekFitErrorAdjuster& operator=(const vekFitErrorAdjuster&) = delete;
    ~vekFitErrorAdjuster();

    // Builds the adjusted set from the data's current errors and answers it. Null, and no
    // set kept, when the data has no errors, the fit type is not 0 to 3 or the weights ask
    // for more than MAX_ADJUSTED errors; an earlier set is never kept in its place. When
    // sharing is allowed and nothing would change (type "Nominal", every weight exactly 1)
    // the answer is the data's own error collection itself, not a copy.
    vekMeasuredErrorCO* Rebuild(bool mayShare);

    // The fit type's adjustment of one error (weights aside).
    static void Adjust(vekMeasuredError& error, int fitType, double zoneFactor);

private:
    vekMeasuredDataCO& m_data;
    const vekFittingParameters& m_parameters;
    // The adjuster's own set (kept between rebuilds so that its errors are reused).
    std::unique_ptr<vekMeasuredErrorCO> m_errors;
};
