// The transcritical R744 plant's balance: the header's worked example (the
// method sheet's booster), the lines it feeds, and the plants it refuses.

#include "hydraulics.h"
#include "transcritical.h"
#include "design.h"

#include <algorithm>

#include <gtest/gtest.h>

using namespace lirvo;
using namespace lirvo::design;
using namespace lirvo::design::transcritical;

namespace {

const fluids::Fluid &co2() { return fluids::fluid("R744"); }

Plant booster()
{
    // The medium stage's 100, -8 and 5 reappear in the circuit below as capacityKW, evaporatingC
    // and superheatK; the gas cooler is at 90 bar and 35 °C, and the receiver at 35 bar.
    Plant p;
    p.mediumTemperature = {100, -8, 5};
    p.lowTemperature = Stage{25, -30, 5};
    p.gasCoolerBar = 90;
    p.gasCoolerOutletC = 35;
    p.receiverBar = 35;
    return p;
}

TEST(Transcritical, BoosterBalanceAsWorked)
{
    const Result r = balance(co2(), booster());
    // A Result holds either a balance or a refusal; the refusal tests further down check that only
    // one of the two is set.
    ASSERT_TRUE(r.balance);
    const Balance &b = *r.balance;
    // Enthalpies come in J/kg and are checked in kJ/kg to half a unit of the fifth decimal; mass
    // flows and quality are checked to half a unit of the seventh.
    EXPECT_NEAR(b.gasCoolerOutlet.h / 1e3, 299.04287, 5e-5);
    EXPECT_NEAR(b.receiverLiquid.h / 1e3, 200.39281, 5e-5);
    EXPECT_NEAR(b.receiverVapour.h / 1e3, 430.79916, 5e-5);
    EXPECT_NEAR(b.mediumTemperature.outlet.h / 1e3, 441.97947, 5e-5);
    ASSERT_TRUE(b.lowTemperature);
    EXPECT_NEAR(b.lowTemperature->outlet.h / 1e3, 442.41821, 5e-5);
    EXPECT_NEAR(b.mediumTemperature.massFlowKgS, 0.4139301, 5e-7);
    EXPECT_NEAR(b.lowTemperature->massFlowKgS, 0.1032949, 5e-7);
    EXPECT_NEAR(b.receiverQuality, 0.4281569, 5e-7);
    EXPECT_NEAR(b.gasCoolerKgS, 0.9044877, 5e-7);
    EXPECT_NEAR(b.flashGasKgS, 0.3872626, 5e-7);
    // What goes round comes back: the compressors pump the evaporators' gas
    // and the flash gas.
    EXPECT_NEAR(b.gasCoolerKgS, b.mediumTemperature.massFlowKgS + b.lowTemperature->massFlowKgS + b.flashGasKgS, 1e-12);
    // 90 bar lies above the 73.773 bar that the refusal cases below use as the critical limit.
    EXPECT_EQ(b.gasCoolerOutlet.phase, fluids::Phase::Supercritical);
}

// The gas-cooler outlet line of the worked plant, 20 m of K65 tube: the dense
// supercritical gas's properties and each size's drop, as the method sheet
// tabulates them (its inside diameters).
TEST(Transcritical, GasCoolerOutletLineAsWorked)
{
    const Balance b = *balance(co2(), booster()).balance;
    const fluids::State &s = b.gasCoolerOutlet;
    EXPECT_NEAR(s.rho, 662.1305, 5e-4);
    ASSERT_TRUE(s.mu);
    EXPECT_NEAR(*s.mu * 1e6, 51.36691, 5e-3);
    struct Row { double idMm, velocity, reynolds, friction, dpPa; } rows[] = {
        {16.44904, 6.4282, 1362978, 0.013047, 217013},
        {19.2278, 4.7045, 1166003, 0.012988, 98990},
        {24.77516, 2.8336, 904926, 0.013014, 27925},
        {30.3276, 1.8910, 739250, 0.013137, 10256},
    };
    for (const Row &r : rows) {
        // The arguments are mass flow, density, viscosity, inside diameter in metres and a 1.5e-6
        // m roughness. For 16.44904 mm: 0.9044877 / (662.13 × 2.1251e-4 m²) ≈ 6.428 m/s. Reynolds
        // numbers near a million are compared as a ratio.
        const hydraulics::Flow f = hydraulics::flow(b.gasCoolerKgS, s.rho, *s.mu, r.idMm / 1e3, 1.5e-6);
        EXPECT_NEAR(f.velocityMS, r.velocity, 5e-4) << r.idMm;
        EXPECT_NEAR(f.reynolds / r.reynolds, 1, 2e-6) << r.idMm;
        EXPECT_NEAR(f.frictionFactor, r.friction, 5e-6) << r.idMm;
        // frictionDrop is given the 20 m length, and each drop is checked to 1 Pa.
        EXPECT_NEAR(hydraulics::frictionDrop(f, r.idMm / 1e3, 20, 0), r.dpPa, 1) << r.idMm;
    }
}

TEST(Transcritical, WithoutBoosterOrFlash)
{
    Plant p = booster();
    p.lowTemperature.reset();
    const Balance b = *balance(co2(), p).balance;
    EXPECT_FALSE(b.lowTemperature);
    // Flash gas is the receiver quality's share of the gas-cooler flow, so only 1 - x of it feeds
    // the stage: 0.4139301 / 0.5718431 ≈ 0.72385 kg/s. The booster's figure follows the same rule:
    // (0.4139301 + 0.1032949) / 0.5718431 ≈ 0.90449.
    EXPECT_NEAR(b.gasCoolerKgS, 0.4139301 / (1 - 0.4281569), 1e-6);
    // A gas cooler cold enough to leave liquid denser than the receiver's:
    // no flash gas at all.
    p.gasCoolerBar = 80;
    p.gasCoolerOutletC = -5;
    const Balance cold = *balance(co2(), p).balance;
    // Exact zeros are required, so the gas-cooler flow reduces to the medium flow with no residue.
    EXPECT_EQ(cold.receiverQuality, 0);
    EXPECT_EQ(cold.flashGasKgS, 0);
    EXPECT_EQ(cold.gasCoolerKgS, cold.mediumTemperature.massFlowKgS);
}

TEST(Transcritical, RefusedPlants)
{
    struct Case {
        const char *what;
        // Captureless lambdas convert to this function pointer; each one changes a single field of
        // a fresh booster.
        void (*change)(Plant &);
        Refusal refusal;
        double value, limit;
    } cases[] = {
        {"condensing, not a gas cooler", [](Plant &p) { p.gasCoolerBar = 70; }, Refusal::GasCoolerNotSupercritical, 70, 73.773},
        {"receiver above critical", [](Plant &p) { p.receiverBar = 80; }, Refusal::ReceiverNotSubcritical, 80, 73.773},
        {"evaporating above receiver", [](Plant &p) { p.receiverBar = 25; }, Refusal::EvaporatingAboveReceiver, 28.0269, 25},
        {"no load", [](Plant &p) { p.lowTemperature->capacityKW = 0; }, Refusal::NoCapacity, 0, 0},
    };
    // Values and limits are in bar. 70 and 80 are set against the 73.773 bar critical pressure,
    // and an evaporating pressure of 28.0269 bar is set against the 25 bar receiver. A
    // zero-capacity low stage is refused, not dropped as a reset one is.
    for (const Case &c : cases) {
        Plant p = booster();
        c.change(p);
        const Result r = balance(co2(), p);
        EXPECT_FALSE(r.balance) << c.what;
        ASSERT_TRUE(r.refused) << c.what;
        EXPECT_EQ(r.refused->refusal, c.refusal) << c.what;
        EXPECT_NEAR(r.refused->value, c.value, 1e-3) << c.what;
        EXPECT_NEAR(r.refused->limit, c.limit, 1e-3) << c.what;
    }
}

} // namespace

// ------------------------------------------------- a transcritical circuit

namespace {

// The worked plant's medium-temperature stage alone, as a circuit on K65.
Circuit mediumTemperatureCircuit()
{
    // The fields mirror booster()'s medium stage and gas-cooler settings, so circuitStates can be
    // compared with balance.
    Circuit c;
    c.refrigerant = "R744";
    c.evaporatingC = -8;
    c.superheatK = 5;
    c.subcoolingK = 0;
    c.capacityKW = 100;
    c.transcritical = TranscriticalInput{90, 35, 35};
    // All five line kinds get the K65 catalogue and the 20 m length that the gas-cooler line test
    // uses.
    for (LineKind k : {LineKind::Suction, LineKind::Discharge, LineKind::Liquid, LineKind::GasCoolerOutlet,
                       LineKind::FlashGas}) {
        LineInput &in = const_cast<LineInput &>(c.line(k));
        in.catalogue = "k65";
        in.lengthM = 20;
    }
    return c;
}

TEST(TranscriticalCircuit, StatesAndFlowsAsTheBalance)
{
    const Circuit c = mediumTemperatureCircuit();
    const CircuitStates st = circuitStates(c);
    Plant p = booster();
    p.lowTemperature.reset();
    // Dropping the low stage makes the reference balance match this single-stage circuit.
    const Balance b = *balance(co2(), p).balance;
    ASSERT_TRUE(st.transcritical);
    // Circuit flows are in kg/h, so they are divided by 3600 before being compared with the
    // balance's kg/s.
    EXPECT_NEAR(st.massFlowKgH / 3600, b.mediumTemperature.massFlowKgS, 1e-9);
    EXPECT_NEAR(st.receiverQuality, b.receiverQuality, 1e-12);
    EXPECT_NEAR(st.gasCoolerMassFlowKgH / 3600, b.gasCoolerKgS, 1e-9);
    EXPECT_NEAR(st.flashGasMassFlowKgH / 3600, b.flashGasKgS, 1e-9);
    // Suction and liquid carry the evaporator flow, discharge and gas-cooler outlet carry the
    // larger gas-cooler flow, and the flash-gas line carries only flash gas.
    EXPECT_EQ(st.lineMassFlowKgH(LineKind::Suction), st.massFlowKgH);
    EXPECT_EQ(st.lineMassFlowKgH(LineKind::Liquid), st.massFlowKgH);
    EXPECT_EQ(st.lineMassFlowKgH(LineKind::Discharge), st.gasCoolerMassFlowKgH);
    EXPECT_EQ(st.lineMassFlowKgH(LineKind::GasCoolerOutlet), st.gasCoolerMassFlowKgH);
    EXPECT_EQ(st.lineMassFlowKgH(LineKind::FlashGas), st.flashGasMassFlowKgH);
    EXPECT_NEAR(st.gasCoolerOutlet.rho, 662.1305, 5e-4);
    EXPECT_EQ(st.discharge.phase, fluids::Phase::Supercritical);
    // The liquid line sits at the 35 bar receiver pressure, given in pascals; that is below
    // critical, so the line is not supercritical.
    EXPECT_NEAR(st.liquid.p, 35e5, 1e-6);
    EXPECT_TRUE(st.supercritical(LineKind::Discharge));
    EXPECT_TRUE(st.supercritical(LineKind::GasCoolerOutlet));
    EXPECT_FALSE(st.supercritical(LineKind::Liquid));
    // The compressor draws the flash gas with the evaporator's: its inlet is
    // colder than the evaporator's outlet, and so is its outlet.
    Circuit withoutFlash = c;
    withoutFlash.transcritical->gasCoolerOutletC = -5;   // liquid colder than the receiver's
    withoutFlash.transcritical->gasCoolerBar = 80;
    // With no flash gas, the compressor pumps only the evaporator's flow.
    const CircuitStates cold = circuitStates(withoutFlash);
    EXPECT_EQ(cold.flashGasMassFlowKgH, 0);
    EXPECT_EQ(cold.gasCoolerMassFlowKgH, cold.massFlowKgH);
    // Its flash-gas line carries nothing: no velocity, no drop, no loss, and
    // the smallest row serves.
    const Design d = lirvo::design::design(withoutFlash);
    const LineResult &flash = d.line(LineKind::FlashGas);
    // Zero flow must give zero velocity, drop and temperature loss in every candidate, with no
    // beyond-curve flag.
    for (const Candidate &x : flash.candidates) {
        EXPECT_EQ(x.velocityMS, 0);
        EXPECT_EQ(x.dpKPa, 0);
        EXPECT_EQ(x.dtK, 0);
        EXPECT_FALSE(x.dtBeyondCurve);
    }
    ASSERT_TRUE(flash.recommended);
    // Index 0 is the first and smallest row, and it passes because nothing flows.
    EXPECT_EQ(*flash.recommended, 0u);
}

// Near the critical point a receiver's liquid may hold more than the
// evaporator's gas: R600a's at 35 bar, 0.7 bar under its critical pressure.
TEST(TranscriticalCircuit, NoRefrigeratingEffectIsRefused)
{
    Circuit c = mediumTemperatureCircuit();
    c.refrigerant = "R600a";
    try {
        circuitStates(c);
        ADD_FAILURE() << "a negative flow designed";
    } catch (const DesignError &e) {
        // The error names the receiver pressure as the input at fault, and value at or above limit
        // shows the receiver liquid holding at least the evaporator gas's enthalpy.
        EXPECT_EQ(e.key(), "receiver_bar");
        EXPECT_EQ(e.problem(), Problem::NoRefrigeratingEffect);
        EXPECT_GE(e.value(), e.limit());
        EXPECT_EQ(problemName(e.problem()), "no-refrigerating-effect");
    }
}

TEST(TranscriticalCircuit, SupercriticalLinesBudgetedInKilopascals)
{
    const Design d = lirvo::design::design(mediumTemperatureCircuit());
    for (LineKind k : {LineKind::Discharge, LineKind::GasCoolerOutlet}) {
        const LineResult &line = d.line(k);
        ASSERT_TRUE(line.recommended) << lineName(k);
        // Discharge is budgeted 40 kPa and the gas-cooler outlet 15 kPa.
        const double budget = d.circuit.line(k).budgetKPa;
        EXPECT_EQ(budget, k == LineKind::Discharge ? 40 : 15);
        for (std::size_t i = 0; i < line.candidates.size(); ++i) {
            const Candidate &c = line.candidates[i];
            // A supercritical line has no saturation temperature, so its temperature loss stays
            // zero and only the kPa budget applies.
            EXPECT_EQ(c.dtK, 0);
            const bool over = c.dpKPa > budget;
            // A PressureBudget failure must appear exactly when the drop exceeds the budget, no
            // more and no less.
            EXPECT_EQ(std::any_of(c.failed.begin(), c.failed.end(),
                                  [](const FailedLimit &f) { return f.kind == LimitKind::PressureBudget; }),
                      over);
            // Every row before the recommended one fails some limit, so the recommendation is the
            // first row that passes.
            if (i < *line.recommended) {
                EXPECT_FALSE(c.failed.empty());
            }
        }
        EXPECT_LE(line.candidates[*line.recommended].dpKPa, budget);
    }
    // Saturated lines keep their temperature budget.
    EXPECT_GT(d.line(LineKind::Suction).candidates.front().dtK, 0);
    EXPECT_GT(d.line(LineKind::FlashGas).candidates.front().dtK, 0);
}

// pressurerating.h's worked example: each line on its side of the 120/90/60
// series, a typed side taking its place, and none below what its side runs at.
TEST(TranscriticalCircuit, DesignPressureBySide)
{
    struct Case {
        LineKind kind;
        Side side;
        double defaultBar;
    } cases[] = {
        {LineKind::Discharge, Side::High, 120},      {LineKind::GasCoolerOutlet, Side::High, 120},
        {LineKind::Liquid, Side::Receiver, 90},      {LineKind::FlashGas, Side::Receiver, 90},
        {LineKind::Suction, Side::Low, 60},
    };
    Circuit c = mediumTemperatureCircuit();
    const CircuitStates byDefault = circuitStates(c);
    // Only the receiver side is typed; the high and low sides keep their defaults of 120 and 60.
    c.designPressureReceiverBar = 60;
    const CircuitStates typed = circuitStates(c);
    for (const Case &x : cases) {
        SCOPED_TRACE(std::string(lineName(x.kind)));
        const DesignPressure &ps = byDefault.designPressure(x.kind);
        EXPECT_EQ(ps.side, x.side);
        EXPECT_EQ(ps.source, PressureSource::Default);
        EXPECT_EQ(ps.bar, x.defaultBar);
        const DesignPressure &t = typed.designPressure(x.kind);
        // Typing 60 bar moves only the liquid and flash-gas lines, which are the receiver-side
        // ones, and marks their source as the side value.
        EXPECT_EQ(t.bar, x.side == Side::Receiver ? 60 : x.defaultBar);
        EXPECT_EQ(t.source, x.side == Side::Receiver ? PressureSource::Side : PressureSource::Default);
    }
    EXPECT_EQ(sideName(Side::Receiver), "receiver");

    // The receiver runs at 35 bar absolute: 33.99 bar g.
    c.designPressureReceiverBar = 33.5;
    // 33.5 bar g lies below the 33.99 bar g the receiver runs at, so the states are refused under
    // the receiver key.
    try {
        circuitStates(c);
        ADD_FAILURE() << "a receiver side below its pressure designed";
    } catch (const DesignError &e) {
        EXPECT_EQ(e.key(), "design_pressure_receiver_bar_g");
        EXPECT_EQ(e.problem(), Problem::DesignPressureBelowOperating);
    }
    // A subcritical R744 circuit has no receiver side: its liquid line is high side.
    Circuit cascade = c;
    // Without the transcritical input, the circuit condenses at -5 °C and evaporates at -35 °C.
    cascade.transcritical.reset();
    cascade.condensingC = -5;
    cascade.evaporatingC = -35;
    // The copy from c carries the 33.5 bar receiver value, which would otherwise be kept, so it is
    // reset too.
    cascade.designPressureReceiverBar.reset();
    EXPECT_EQ(circuitStates(cascade).designPressure(LineKind::Liquid).side, Side::High);
}

TEST(TranscriticalCircuit, RefusedAsTheBalanceRefuses)
{
    struct Case {
        const char *what;
        TranscriticalInput tc;
        const char *key;
        Problem problem;
    } cases[] = {
        {"condensing", {70, 25, 35}, "gas_cooler_bar", Problem::GasCoolerNotSupercritical},
        {"receiver above critical", {90, 35, 80}, "receiver_bar", Problem::ReceiverNotSubcritical},
        {"receiver below evaporating", {90, 35, 25}, "receiver_bar", Problem::EvaporatingAboveReceiver},
    };
    // The plants that balance() refuses surface from design() as a DesignError, whose key names
    // the field to change: gas_cooler_bar or receiver_bar.
    for (const Case &x : cases) {
        Circuit c = mediumTemperatureCircuit();
        c.transcritical = x.tc;
        try {
            lirvo::design::design(c);
            ADD_FAILURE() << x.what << " designed";
        } catch (const DesignError &e) {
            EXPECT_EQ(e.key(), x.key) << x.what;
            EXPECT_EQ(e.problem(), x.problem) << x.what;
        }
    }
}

} // namespace
