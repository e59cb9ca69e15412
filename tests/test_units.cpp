// The units of the edges: the worked examples of units.h, and the round trip
// a designer makes in IP (typed, stored in SI, shown again) without drift.

#include "units.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

using namespace lirvo::units;

struct Example {
    Quantity quantity;
    double si, ip;
};

// units.h's worked examples, to the digits it states them.
TEST(Units, WorkedExamples)
{
    const Example examples[] = {
        {Quantity::Temperature, -10, 14},
        {Quantity::Temperature, 40, 104},
        {Quantity::TemperatureDifference, 1, 1.8},
        {Quantity::Pressure, 1.01325, 14.695949},
        {Quantity::PressureDrop, 6.894757, 1.000000},
        {Quantity::Length, 30, 98.425197},
        {Quantity::Diameter, 25.4, 1},
        {Quantity::Velocity, 5.08, 1000},
        {Quantity::MassFlow, 453.59237, 1000},
        {Quantity::Capacity, 3.516853, 1.000000},
        {Quantity::Enthalpy, 2.326, 1},
        {Quantity::GaugePressure, 1, 14.503774},
    };
    for (const Example &e : examples) {
        SCOPED_TRACE(std::string(symbol(System::IP, e.quantity)));
        EXPECT_NEAR(toShown(System::IP, e.quantity, e.si), e.ip, 5e-7 * std::max(1.0, std::fabs(e.ip)));
        EXPECT_EQ(toShown(System::SI, e.quantity, e.si), e.si);
    }
    EXPECT_EQ(inputShown(System::IP, Quantity::Temperature, fromShown(System::IP, Quantity::Temperature, 14)), 14);
    EXPECT_EQ(inputShown(System::IP, Quantity::Length, 20), 65.6168);
    EXPECT_EQ(decimals(System::IP, Quantity::Velocity, 1), 0);
    EXPECT_EQ(decimals(System::IP, Quantity::PressureDrop, 1), 2);
    EXPECT_EQ(decimals(System::SI, Quantity::PressureDrop, 1), 1);
}

// The definitions the factors rest on, each exact in NIST SP 811.
TEST(Units, ExactDefinitions)
{
    EXPECT_EQ(ipScale(Quantity::Length), 0.3048);
    EXPECT_DOUBLE_EQ(ipScale(Quantity::Diameter), 25.4);
    EXPECT_DOUBLE_EQ(ipScale(Quantity::Velocity), 0.00508);
    EXPECT_EQ(ipScale(Quantity::MassFlow), 0.45359237);
    EXPECT_DOUBLE_EQ(ipScale(Quantity::PressureDrop), 6.894757293168361);
    EXPECT_DOUBLE_EQ(ipScale(Quantity::Capacity), 3.516852842066667);
    EXPECT_DOUBLE_EQ(ipScale(Quantity::Volume), 28.316846592);
}

// Whatever a designer types in IP, in the digits a field takes, reads back
// as typed after a trip through SI: the circuit file stores SI, the window
// shows IP.
TEST(Units, TypedInIpReadsBackAsTyped)
{
    const Quantity all[] = {Quantity::Temperature, Quantity::TemperatureDifference, Quantity::Pressure,
                            Quantity::PressureDrop, Quantity::Length,   Quantity::Diameter,
                            Quantity::Velocity,     Quantity::MassFlow, Quantity::Capacity,
                            Quantity::Density,      Quantity::Viscosity, Quantity::Enthalpy,
                            Quantity::Volume,       Quantity::Mass,     Quantity::GaugePressure};
    const char *typed[] = {"14", "-40", "0.1", "1.8", "3.6", "98.4252", "4000", "300", "12.5", "1e-3", "123456.789",
                           "0.0625", "1.125", "2.626", "-0.3", "1e6", "7.77777"};
    int checked = 0;
    for (Quantity q : all)
        for (const char *text : typed) {
            const double v = std::stod(text);
            const double stored = fromShown(System::IP, q, v);
            const double shown = inputShown(System::IP, q, stored);
            char a[32], b[32];
            std::snprintf(a, sizeof a, "%.15g", v);
            std::snprintf(b, sizeof b, "%.15g", shown);
            EXPECT_STREQ(a, b) << symbol(System::IP, q);
            ++checked;
        }
    EXPECT_EQ(checked, 15 * 17);
}

TEST(Units, Names)
{
    System s = System::SI;
    EXPECT_TRUE(parse("ip", s));
    EXPECT_EQ(s, System::IP);
    EXPECT_TRUE(parse("si", s));
    EXPECT_EQ(s, System::SI);
    for (const char *bad : {"", "SI", "imperial", "ip "})
        EXPECT_FALSE(parse(bad, s)) << bad;
    EXPECT_EQ(name(System::IP), "ip");
}

} // namespace
