/*
 * Gives the reference's at-nominal errors to a corrector on construction, then runs each compared
 * measurement through it.
 */
#include "vekCMP.h"

#include "vekMeasurement.h"

vekCMP::vekCMP(const vekMeasurement& reference) : m_corrector(reference.GetAtNominal().GetErrorsConst()) {}

vekCMP::~vekCMP() = default;

vekError vekCMP::Compare(vekMeasurement& measurement)
{
    m_corrector.Correct(measurement.GetAtNominal());
    return m_corrector.GetError();
}
