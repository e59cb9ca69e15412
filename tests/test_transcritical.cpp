// The transcritical R744 plant's balance: the header's worked example (the
// method sheet's booster), the lines it feeds, and the plants it refuses.

#include "hydraulics.h"
#include "transcritical.h"

#include <gtest/gtest.h>

using namespace lirvo;
using namespace lirvo::design;
using namespace lirvo::design::transcritical;

namespace {

const fluids::Fluid &co2() { return fluids::fluid("R744"); }

Plant booster()
{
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
    ASSERT_TRUE(r.balance);
    const Balance &b = *r.balance;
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
        const hydraulics::Flow f = hydraulics::flow(b.gasCoolerKgS, s.rho, *s.mu, r.idMm / 1e3, 1.5e-6);
        EXPECT_NEAR(f.velocityMS, r.velocity, 5e-4) << r.idMm;
        EXPECT_NEAR(f.reynolds / r.reynolds, 1, 2e-6) << r.idMm;
        EXPECT_NEAR(f.frictionFactor, r.friction, 5e-6) << r.idMm;
        EXPECT_NEAR(hydraulics::frictionDrop(f, r.idMm / 1e3, 20, 0), r.dpPa, 1) << r.idMm;
    }
}

TEST(Transcritical, WithoutBoosterOrFlash)
{
    Plant p = booster();
    p.lowTemperature.reset();
    const Balance b = *balance(co2(), p).balance;
    EXPECT_FALSE(b.lowTemperature);
    EXPECT_NEAR(b.gasCoolerKgS, 0.4139301 / (1 - 0.4281569), 1e-6);
    // A gas cooler cold enough to leave liquid denser than the receiver's:
    // no flash gas at all.
    p.gasCoolerBar = 80;
    p.gasCoolerOutletC = -5;
    const Balance cold = *balance(co2(), p).balance;
    EXPECT_EQ(cold.receiverQuality, 0);
    EXPECT_EQ(cold.flashGasKgS, 0);
    EXPECT_EQ(cold.gasCoolerKgS, cold.mediumTemperature.massFlowKgS);
}

TEST(Transcritical, RefusedPlants)
{
    struct Case {
        const char *what;
        void (*change)(Plant &);
        Refusal refusal;
        double value, limit;
    } cases[] = {
        {"condensing, not a gas cooler", [](Plant &p) { p.gasCoolerBar = 70; }, Refusal::GasCoolerNotSupercritical, 70, 73.773},
        {"receiver above critical", [](Plant &p) { p.receiverBar = 80; }, Refusal::ReceiverNotSubcritical, 80, 73.773},
        {"evaporating above receiver", [](Plant &p) { p.receiverBar = 25; }, Refusal::EvaporatingAboveReceiver, 28.0269, 25},
        {"no load", [](Plant &p) { p.lowTemperature->capacityKW = 0; }, Refusal::NoCapacity, 0, 0},
    };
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
