#pragma once

#include <optional>

// The mean kinetic temperature of a series of temperatures, each held for a time:
//   Tk = (dH / R) / (-ln(sum(t_i * exp(-dH / (R * T_i))) / sum(t_i)))
// with temperatures in kelvin. With equal times it is the plain form over the samples. The
// sum is kept relative to its largest term (a log-sum-exp), so that neither very cold samples
// (whose terms underflow) nor long logs lose precision.
class MeanKineticTemperature {
public:
    // The activation energy usual for pharmaceutical storage when nothing better is known, and
    // the gas constant, as the pharmacopoeia gives them.
    static constexpr double kDefaultActivationEnergy = 83.144; // kJ/mol
    static constexpr double kGasConstant = 8.3144621;          // J/(mol K)

    explicit MeanKineticTemperature(double activationEnergyKjPerMol = kDefaultActivationEnergy);

    // A temperature held for seconds; a time of 0 or less adds nothing.
    void add(double kelvin, double seconds);
    // None without any time, or after a temperature at or below absolute zero.
    std::optional<double> kelvin() const;

private:
    double energyOverGasConstant_; // dH / R in kelvin
    double largestExponent_ = 0;   // the largest -dH / (R T) so far
    double scaledSum_ = 0;         // sum of t_i * exp(exponent_i - largestExponent_)
    double totalSeconds_ = 0;
    bool belowAbsoluteZero_ = false;
    // A logger's value stays the same for many rows: the term of the last temperature, relative
    // to the largest exponent of the time it was worked out (negative: none).
    double lastKelvin_ = -1;
    double lastTerm_ = 0;
};
