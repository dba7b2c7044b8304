#pragma once

// Conversions between the units a report layout may be written in. The engine
// itself works in millimetres everywhere.
constexpr double MillimetresPerInch = 25.4;
constexpr double PointsPerInch = 72.0;

constexpr double InchesToMm(double inches) { return inches * MillimetresPerInch; }
constexpr double MmToInches(double mm) { return mm / MillimetresPerInch; }
constexpr double PointsToMm(double points) { return points * MillimetresPerInch / PointsPerInch; }
