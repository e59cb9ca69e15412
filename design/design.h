#pragma once
// Refrigerant line design by pressure drop, temperature loss and oil return.
//
//   circuit (Circuit)  refrigerant, evaporating and condensing dew points,
//                      superheat, subcooling, capacity or mass flow, part load,
//                      compressor outlet, three lines
//     -> states (CircuitStates)  the inlet state of each line from fluids/,
//                      the mass flow from the evaporator's enthalpy difference
//     -> each line: candidates (Candidate)  every row of its tube catalogue:
//                      velocity, Reynolds number, friction factor, pressure
//                      drop, temperature loss, oil return, flash margin
//     -> recommendation (LineResult)  the smallest row meeting every limit, or
//                      a double riser, or the limit that fails, in plain words
//
// Units: the inputs and results carry their unit in their names where it is
// not SI (Celsius, kW, kg/h, kPa, mm, m/s); fluids::State is SI.
//
// The rules, each with a worked example that test_design checks, are stated
// in the headers of the parts that implement them (tube catalogues, friction
// and fittings, temperature loss, oil return, recommendation).

#include "fluids.h"

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace lirvo::design {

class DesignError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class LineKind { Suction, Discharge, Liquid };

// "suction", "discharge", "liquid"
std::string_view lineName(LineKind kind) noexcept;

// ---------------------------------------------------------------- catalogues

enum class Material { Copper, Steel };

struct TubeRow {
    double odMm, wallMm, idMm;
    std::string_view label;     // as a designer writes it: "28 × 1.0", "1-1/8", "DN 50"
};

struct Catalogue {
    std::string_view key;       // "en12735", "astm-b280", "asme-sch40", "classic"
    std::string_view name;      // "Copper tube for refrigeration, EN 12735-1"
    std::string_view source;    // where the rows come from
    Material material;
    double roughnessMm;         // absolute roughness of the wall
    std::span<const TubeRow> rows;   // ascending inside diameter
};

std::span<const Catalogue> catalogues() noexcept;
const Catalogue *findCatalogue(std::string_view key) noexcept;

// ---------------------------------------------------------------- inputs

struct Fittings {
    int elbow90Short = 0, elbow90Long = 0, elbow45 = 0;
    int teeRun = 0, teeBranch = 0;
    int ballValve = 0, globeValve = 0, checkValve = 0;
    int sightGlass = 0;
};

struct LineInput {
    std::string catalogue = "en12735";
    double lengthM = 25;                 // straight length
    double riseM = 0;                    // vertical rise, positive up in the flow direction
    Fittings fittings;
    double extraLengthM = 0;             // extra equivalent length
    std::vector<double> componentsKPa;   // fixed pressure drops (filter drier, solenoid valve)
    double budgetK = 1;                  // temperature-loss budget
    double maxVelocityMS = 15;           // velocity ceiling
};

// The defaults of a line of this kind (budget, ceiling, ...), each with its
// source stated in design.cpp.
LineInput defaultLine(LineKind kind);

struct Circuit {
    std::string refrigerant = "R134a";   // a fluids:: name or alias
    double evaporatingC = -10;           // dew point
    double condensingC = 40;             // dew point
    double superheatK = 8;               // at the compressor inlet
    double subcoolingK = 3;              // at the condenser outlet
    // Exactly one of these two.
    std::optional<double> capacityKW = 20;
    std::optional<double> massFlowKgH;
    // Part load for the oil-return check; none: full load only.
    std::optional<double> minimumCapacityKW;
    // Exactly one of these two: the compressor outlet.
    std::optional<double> isentropicEfficiency = 0.7;
    std::optional<double> dischargeC;
    LineInput suction = defaultLine(LineKind::Suction);
    LineInput discharge = defaultLine(LineKind::Discharge);
    LineInput liquid = defaultLine(LineKind::Liquid);

    const LineInput &line(LineKind kind) const;
};

// ---------------------------------------------------------------- results

struct CircuitStates {
    const fluids::Fluid *fluid = nullptr;
    double p0 = 0, pk = 0;               // Pa: evaporating and condensing dew pressures
    fluids::State suction;               // compressor inlet: p0, evaporating + superheat
    fluids::State discharge;             // compressor outlet at pk
    fluids::State liquid;                // condenser outlet: pk, bubble point - subcooling
    double massFlowKgH = 0, minimumMassFlowKgH = 0;

    const fluids::State &inlet(LineKind kind) const;
};

enum class Verdict {
    Recommended,       // the recommended row
    Passes,            // meets every limit, but a smaller row does too
    TooSlowForOil,     // oil would not return in the riser at minimum load
    TooFast,           // above the velocity ceiling
    OverBudget,        // temperature loss above the budget
    Flashes,           // liquid line: no subcooling left
};

struct Candidate {
    const TubeRow *row = nullptr;
    double velocityMS = 0, velocityMinLoadMS = 0;
    double reynolds = 0, frictionFactor = 0;
    double dpFrictionKPa = 0;            // tube, fittings, extra length
    double dpStaticKPa = 0;              // rho g rise, counted only when rising
    double dpComponentsKPa = 0;
    double dpKPa = 0;                    // the sum
    double dtK = 0;                      // saturation-temperature loss
    std::optional<bool> oilReturnOk;     // risers of the vapour lines only
    std::optional<double> subcoolingLeftK;   // liquid line only
    double volumeL = 0, chargeKg = 0;    // internal volume, refrigerant charge
    Verdict verdict = Verdict::Passes;
    std::string verdictText;             // plain words: "temperature loss 1.4 K above the budget of 1.0 K"
};

struct DoubleRiser {
    const TubeRow *small = nullptr, *large = nullptr;
    std::string text;
};

struct LineResult {
    LineKind kind = LineKind::Suction;
    const Catalogue *catalogue = nullptr;
    std::vector<Candidate> candidates;   // every catalogue row, in its order
    std::optional<std::size_t> recommended;
    std::optional<DoubleRiser> doubleRiser;
    std::vector<std::string> warnings;
    std::string verdict;                 // never empty
};

struct Design {
    Circuit circuit;
    CircuitStates states;
    LineResult suction, discharge, liquid;

    const LineResult &line(LineKind kind) const;
};

// The states of the circuit: DesignError for inputs out of range (each
// message names the input), fluids::FluidError passed on as DesignError.
CircuitStates circuitStates(const Circuit &circuit);

// The whole design. Throws DesignError with a message naming the input.
Design design(const Circuit &circuit);

} // namespace lirvo::design
