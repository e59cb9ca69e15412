#pragma once
// The states and mass balance of a transcritical R744 plant with a flash
// receiver: what its lines carry before any of them is sized.
//
//   compressor -> gas cooler -> high-pressure valve -> receiver (flash tank)
//   receiver liquid -> expansion valves -> evaporators (medium temperature,
//     and low temperature through a booster compressor) -> suction
//   receiver vapour (flash gas) -> bypass valve -> suction
//
// Rules
// - Above the critical pressure (73.773 bar) the gas cooler has no
//   condensing temperature: its outlet state is the (p, T) the designer
//   gives, taken at the warmest condition the plant must meet, since the
//   outlet's density falls steeply with temperature near the critical point
//   (at 90 bar: 682.5 kg/m³ at 34 °C, 638.5 at 36 °C) and the lines must
//   carry the flow of the warmest day. A gas-cooler pressure below the
//   critical pressure is a condensing plant: design it as a subcritical
//   circuit instead.
// - The high-pressure valve expands the gas-cooler outlet at constant
//   enthalpy to the receiver's pressure (saturated, below the critical
//   pressure and above every evaporating pressure). Its quality
//     x = (h_gc - h') / (h'' - h')
//   splits the gas-cooler flow into liquid for the evaporators and flash gas,
//   which the bypass valve sends to the suction. A gas-cooler outlet colder
//   than the receiver's liquid (h_gc <= h') makes no flash gas: x = 0.
// - Each evaporator stage takes saturated liquid from the receiver
//   (expanded at constant enthalpy) and leaves with its superheat:
//     m_stage = Q / (h_out - h')
//   The booster's discharge joins the medium-temperature suction, so the
//   medium-temperature compressors pump everything:
//     m_gc = (m_mt + m_lt) / (1 - x),   m_flash = x m_gc
// - Enthalpies on the IIR reference, as in fluids.h; kg/s and kW here.
//
// Worked example (a booster's design day, the figures of the method sheet;
// test_transcritical): MT 100 kW at -8 °C, LT 25 kW at -30 °C, both 5 K
// superheat; receiver 35 bar; gas-cooler outlet 90 bar, 35 °C:
//   h_gc = 299.04287, h' = 200.39281, h'' = 430.79916,
//   h_mt = 441.97947, h_lt = 442.41821 kJ/kg
//   m_mt = 0.4139301, m_lt = 0.1032949, x = 0.4281569,
//   m_gc = 0.9044877, m_flash = 0.3872626 kg/s

#include "fluids.h"

#include <optional>

namespace lirvo::design::transcritical {

struct Stage {
    double capacityKW = 0;
    double evaporatingC = 0;   // saturation (dew) temperature
    double superheatK = 0;
};

struct Plant {
    Stage mediumTemperature;
    std::optional<Stage> lowTemperature;   // a booster stage, when there is one
    double gasCoolerBar = 90;              // absolute, above the critical pressure
    double gasCoolerOutletC = 35;          // at the warmest design condition
    double receiverBar = 35;               // absolute, below the critical pressure
};

struct StageFlow {
    fluids::State outlet;   // the evaporator's outlet, superheated
    double massFlowKgS = 0;
};

struct Balance {
    fluids::State gasCoolerOutlet;         // supercritical
    fluids::State receiverLiquid, receiverVapour;
    double receiverQuality = 0;
    StageFlow mediumTemperature;
    std::optional<StageFlow> lowTemperature;
    double gasCoolerKgS = 0, flashGasKgS = 0;
};

// Why a plant has no balance; `value` is the input at fault in its unit,
// `limit` the bound it crossed.
enum class Refusal {
    GasCoolerNotSupercritical,   // gasCoolerBar below the critical pressure
    ReceiverNotSubcritical,      // receiverBar at or above the critical pressure, so
                                 // also at or above the gas cooler's
    EvaporatingAboveReceiver,    // a stage's saturation pressure at or above receiverBar
    NoCapacity,                  // a stage's capacity not above zero
};

struct Refused {
    Refusal refusal;
    double value, limit;
};

// The balance of `plant` on R744 (or any fluid with a critical point, for
// the tests), or why not. Throws fluids::FluidError only for states outside
// the equation of state's range.
struct Result {
    std::optional<Balance> balance;
    std::optional<Refused> refused;
};
Result balance(const fluids::Fluid &fluid, const Plant &plant);

} // namespace lirvo::design::transcritical
