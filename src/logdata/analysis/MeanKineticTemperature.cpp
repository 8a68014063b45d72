/*
 * Keeps a running weighted sum of exponentials, scaled so that the largest exponential is 1, and
 * turns it back into a temperature on request.
 */
#include "logdata/analysis/MeanKineticTemperature.h"

#include <cmath>

MeanKineticTemperature::MeanKineticTemperature(double activationEnergyKjPerMol)
    : energyOverGasConstant_(activationEnergyKjPerMol * 1000.0 / kGasConstant) {}

void MeanKineticTemperature::add(double kelvin, double seconds) {
    if (!(seconds > 0))
        return;
    if (!(kelvin > 0)) {
        belowAbsoluteZero_ = true;
        return;
    }
    totalSeconds_ += seconds;
    // The cached term stays valid because largestExponent_ changes only together with lastKelvin_
    // and lastTerm_.
    if (kelvin == lastKelvin_) {
        scaledSum_ += seconds * lastTerm_;
        return;
    }
    const double exponent = -energyOverGasConstant_ / kelvin;
    if (scaledSum_ == 0) {
        largestExponent_ = exponent;
        scaledSum_ = seconds;
        lastTerm_ = 1;
    } else if (exponent > largestExponent_) {
        // The larger exponent becomes the new reference, so the old sum is first scaled down to
        // it.
        scaledSum_ = scaledSum_ * std::exp(largestExponent_ - exponent) + seconds;
        largestExponent_ = exponent;
        lastTerm_ = 1;
    } else {
        lastTerm_ = std::exp(exponent - largestExponent_);
        scaledSum_ += seconds * lastTerm_;
    }
    lastKelvin_ = kelvin;
}

std::optional<double> MeanKineticTemperature::kelvin() const {
    if (totalSeconds_ <= 0 || belowAbsoluteZero_)
        return std::nullopt;
    // With one constant temperature the ratio is 1 and its log 0, which gives that temperature
    // back.
    const double logMean = largestExponent_ + std::log(scaledSum_ / totalSeconds_);
    return energyOverGasConstant_ / -logMean;
}
