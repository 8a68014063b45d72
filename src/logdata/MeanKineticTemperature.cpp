#include "MeanKineticTemperature.h"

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
    const double exponent = -energyOverGasConstant_ / kelvin;
    if (totalSeconds_ == 0) {
        largestExponent_ = exponent;
        scaledSum_ = seconds;
    } else if (exponent > largestExponent_) {
        scaledSum_ = scaledSum_ * std::exp(largestExponent_ - exponent) + seconds;
        largestExponent_ = exponent;
    } else {
        scaledSum_ += seconds * std::exp(exponent - largestExponent_);
    }
    totalSeconds_ += seconds;
}

std::optional<double> MeanKineticTemperature::kelvin() const {
    if (totalSeconds_ <= 0 || belowAbsoluteZero_)
        return std::nullopt;
    const double logMean = largestExponent_ + std::log(scaledSum_ / totalSeconds_);
    return energyOverGasConstant_ / -logMean;
}
