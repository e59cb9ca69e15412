#include "fluids.h"
#include "helmholtz.h"
#include "fluiddata.h"
#include "transport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cctype>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <ostream>
#include <string>
#include <vector>

using namespace lirvo::fluids;

namespace {

// ---------------------------------------------------------------- reference states

// States of tests/data/property-states.jsonl that carry a viscosity: T and
// rho from the independent implementation, and its viscosity there.
struct ReferenceState {
    std::string name;   // for the test's name
    std::string fluid;
    double T;           // K
    double rho;         // kg/m^3
    double mu;          // Pa s
};

std::ostream &operator<<(std::ostream &os, const ReferenceState &s) { return os << s.name; }

std::vector<ReferenceState> loadReferenceStates()
{
    std::vector<ReferenceState> states;
    std::ifstream in(LIRVO_TEST_DATA "/property-states.jsonl");
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (line.empty()) continue;
        const auto j = nlohmann::json::parse(line);
        const auto &e = j.at("expect");
        if (!e.contains("mu") || e.at("mu").is_null()) continue;
        std::string name = j.at("fluid").get<std::string>() + "_" + j.at("kind").get<std::string>() + "_line" +
                           std::to_string(lineNo);
        for (char &c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        states.push_back({name, j.at("fluid").get<std::string>(), e.at("t").get<double>() + 273.15,
                          e.at("rho").get<double>(), e.at("mu").get<double>() * 1e-6});
    }
    return states;
}

const std::vector<ReferenceState> &referenceStates()
{
    static const std::vector<ReferenceState> states = loadReferenceStates();
    return states;
}

// The program needs 1 %. The reference evaluates the same published models
// with the same coefficients, so anything beyond rounding (a few parts in
// 1e8 from the conformal-state solve and the Avogadro constant) is a fault,
// and a slipped coefficient shows long before it reaches 1 %.
constexpr double kReferenceTolerance = 1e-5;

class ReferenceStates : public testing::TestWithParam<ReferenceState> {};

TEST_P(ReferenceStates, ViscosityAtTheReferenceDensity)
{
    const ReferenceState &s = GetParam();
    const double mu = viscosity(fluid(s.fluid), s.T, s.rho);
    EXPECT_NEAR(mu / s.mu, 1.0, kReferenceTolerance) << s.fluid << " T = " << s.T << " K, rho = " << s.rho
                                                     << " kg/m^3: " << mu * 1e6 << " uPa s, reference "
                                                     << s.mu * 1e6;
}

INSTANTIATE_TEST_SUITE_P(PropertyStates, ReferenceStates, testing::ValuesIn(referenceStates()),
                         [](const testing::TestParamInfo<ReferenceState> &i) { return i.param.name; });

TEST(ReferenceStateFile, CoversEveryFluidWithAModel)
{
    std::map<std::string, int> perFluid;
    for (const ReferenceState &s : referenceStates()) ++perFluid[std::string(fluid(s.fluid).name())];
    for (const Fluid *f : allFluids()) {
        if (f->mixture()) continue;   // blends' states are in blend-states.jsonl, without viscosity
        SCOPED_TRACE(std::string(f->name()));
        if (viscosityModel(*f).estimated)
            EXPECT_EQ(perFluid[std::string(f->name())], 0) << "the reference has no model to give";
        else
            EXPECT_GE(perFluid[std::string(f->name())], 15);
    }
}

// The overload that takes the caller's residual Helmholtz terms is the same
// function, minus one evaluation.
TEST(ViscosityWithResidual, SameAsWithout)
{
    for (const ReferenceState &s : referenceStates()) {
        SCOPED_TRACE(s.name);
        const Fluid &f = fluid(s.fluid);
        const auto &d = f.data();
        const HelmholtzTerms r = residualHelmholtz(d, d.Tr / s.T, s.rho / d.molarMass / d.rhor);
        EXPECT_DOUBLE_EQ(viscosity(f, s.T, s.rho, r), viscosity(f, s.T, s.rho));
    }
}

// ---------------------------------------------------------------- the header's examples

struct Example {
    const char *name;
    const char *fluid;
    double T, rho;      // K, kg/m^3
    double muMicro;     // uPa s, as transport.h prints it
    double tolerance;   // relative: the printed digits
};

std::ostream &operator<<(std::ostream &os, const Example &e) { return os << e.name; }

class HeaderExamples : public testing::TestWithParam<Example> {};

TEST_P(HeaderExamples, AsPrinted)
{
    const Example &e = GetParam();
    EXPECT_NEAR(viscosity(fluid(e.fluid), e.T, e.rho) * 1e6 / e.muMicro, 1.0, e.tolerance);
}

// The states are reference states of property-states.jsonl (lines 44, 415,
// 129 and 17), the viscosities rounded as printed.
INSTANTIATE_TEST_SUITE_P(
    TransportH, HeaderExamples,
    testing::Values(Example{"R134a_liquid_0_1C", "R134a", 273.25, 1295.5587, 267.24, 2e-5},
                    Example{"R717_saturated_liquid", "R717", 273.09, 638.7198, 170.27, 3e-5},
                    Example{"R143a_saturated_liquid_25C", "R143a", 298.15, 930.2230, 111.69, 5e-5},
                    Example{"R22_saturated_vapour_22C", "R22", 295.15, 40.6984, 13.788, 4e-5}),
    [](const testing::TestParamInfo<Example> &i) { return std::string(i.param.name); });

// diluteGasViscosity's example, and its limit: every family's viscosity
// at a density a millionth of the critical one is its dilute gas.
TEST(DiluteGas, AsPrintedAndTheLimitOfEveryModel)
{
    EXPECT_NEAR(diluteGasViscosity(fluid("R134a"), 300) * 1e6, 11.9214, 5e-4);
    for (const Fluid *f : allFluids()) {
        if (f->mixture()) continue;
        SCOPED_TRACE(std::string(f->name()));
        const double rho = 1e-6 * f->rhocrit();
        for (double T : {0.8 * f->Tcrit(), 1.2 * f->Tcrit()})
            EXPECT_NEAR(viscosity(*f, T, rho) / diluteGasViscosity(*f, T), 1.0, 1e-5);
    }
    EXPECT_THROW(diluteGasViscosity(fluid("R410A-mix"), 300), FluidError);
    EXPECT_THROW(diluteGasViscosity(fluid("R134a"), -1), FluidError);
}

// ---------------------------------------------------------------- models

struct ModelCase {
    const char *fluid;
    const char *family;   // the start of ViscosityModel::name
    bool estimated;
};

std::ostream &operator<<(std::ostream &os, const ModelCase &c) { return os << c.fluid; }

class Models : public testing::TestWithParam<ModelCase> {};

// The first model a fluid file lists is the preferred one and the one used.
TEST_P(Models, PreferredModel)
{
    const ModelCase &c = GetParam();
    const ViscosityModel m = viscosityModel(fluid(c.fluid));
    EXPECT_EQ(m.name.substr(0, std::string_view(c.family).size()), c.family) << m.name;
    EXPECT_EQ(m.estimated, c.estimated);
    EXPECT_FALSE(m.reference.empty());
    EXPECT_NE(m.reference.find('('), std::string_view::npos) << "a year in parentheses: " << m.reference;
}

INSTANTIATE_TEST_SUITE_P(
    EveryFluid, Models,
    testing::Values(ModelCase{"R22", "residual-entropy scaling", false},
                    ModelCase{"R134a", "fluid-specific correlation", false},
                    ModelCase{"R32", "residual-entropy scaling", false},
                    ModelCase{"R125", "fluid-specific correlation", false},
                    ModelCase{"R143a", "extended corresponding states (reference fluid R134a)", false},
                    ModelCase{"R152a", "residual-entropy scaling", false},
                    ModelCase{"R1234yf", "residual-entropy scaling", false},
                    ModelCase{"R1234ze(E)", "residual-entropy scaling", false},
                    ModelCase{"R1233zd(E)", "extended corresponding states estimate (reference fluid R134a)", true},
                    ModelCase{"R245fa", "residual-entropy scaling", false},
                    ModelCase{"R290", "fluid-specific correlation", false},
                    ModelCase{"R600a", "fluid-specific correlation", false},
                    ModelCase{"R1270", "extended corresponding states (reference fluid R290)", false},
                    ModelCase{"R717", "fluid-specific correlation", false},
                    ModelCase{"R744", "reference correlation", false},
                    ModelCase{"R404A", "fluid-specific correlation", false},
                    ModelCase{"R407C", "fluid-specific correlation", false},
                    ModelCase{"R410A", "fluid-specific correlation", false},
                    ModelCase{"R507A", "fluid-specific correlation", false}),
    [](const testing::TestParamInfo<ModelCase> &i) {
        std::string n = i.param.fluid;
        for (char &c : n)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

TEST(Models, EveryFluidHasOne)
{
    EXPECT_EQ(allFluids().size(), 33u);   // 19 with their own equations, 14 blends as mixtures
    for (const Fluid *f : allFluids()) {
        SCOPED_TRACE(std::string(f->name()));
        EXPECT_FALSE(viscosityModel(*f).name.empty());
        EXPECT_NE(viscosityModel(*f).name, "none");
    }
}

// ---------------------------------------------------------------- R1233zd(E): the estimate against measurements

// Liquid viscosity of R1233zd(E): Miyara, Alam & Kariya, Int. J. Refrig. 92,
// 86-93 (2018), table 3, liquid phase; stated combined standard uncertainty
// 3 %. T in K, p in MPa, viscosity in uPa s.
struct Measurement {
    double T, pMPa, muMicro;
};

constexpr Measurement kMiyara2018[] = {
    {313.90, 1.005, 244.50}, {353.70, 3.056, 168.80}, {313.90, 1.005, 243.81}, {353.68, 3.055, 169.19},
    {313.81, 1.010, 243.98}, {353.63, 2.046, 166.86}, {313.83, 1.938, 246.29}, {353.66, 2.039, 166.83},
    {313.89, 1.907, 245.77}, {353.63, 2.042, 167.15}, {313.88, 2.032, 246.54}, {374.31, 4.049, 142.14},
    {313.85, 2.032, 246.47}, {374.31, 4.048, 142.11}, {313.83, 2.024, 245.77}, {374.31, 4.048, 142.09},
    {313.91, 3.033, 247.58}, {374.24, 3.031, 138.63}, {313.91, 3.027, 248.21}, {374.22, 3.030, 138.63},
    {313.91, 3.027, 247.73}, {374.23, 3.032, 138.47}, {313.87, 4.025, 250.11}, {374.24, 2.031, 135.40},
    {313.67, 4.028, 249.04}, {374.24, 2.031, 135.45}, {313.77, 4.023, 248.75}, {374.23, 2.033, 135.41},
    {313.78, 4.022, 249.55}, {393.52, 4.031, 116.79}, {333.90, 4.037, 204.78}, {393.52, 4.031, 116.49},
    {334.00, 4.041, 205.16}, {393.52, 4.031, 116.57}, {334.00, 4.044, 204.80}, {393.50, 3.087, 112.17},
    {333.83, 3.050, 203.71}, {393.54, 3.011, 112.10}, {333.93, 3.011, 202.96}, {393.57, 3.007, 112.17},
    {333.90, 3.015, 203.22}, {393.57, 3.007, 111.76}, {333.93, 2.050, 201.74}, {413.49, 4.074, 90.54},
    {333.93, 2.048, 201.61}, {413.49, 4.056, 90.47},  {333.94, 2.050, 201.55}, {413.55, 4.031, 91.80},
    {333.91, 1.033, 199.83}, {412.90, 3.027, 87.03},  {333.93, 1.037, 199.07}, {413.31, 3.052, 86.48},
    {333.90, 1.037, 199.15}, {413.45, 3.059, 86.11},  {353.68, 4.043, 172.90}, {433.32, 3.927, 62.85},
    {353.68, 4.037, 172.53}, {433.32, 3.927, 62.49},  {353.65, 4.027, 172.44}, {433.32, 3.927, 62.67},
    {353.67, 3.054, 169.34},
};

// A predictive estimate is expected within about 20 % (Huber et al. 2003); it
// comes out 13 % high on average, 18 % at worst. A slip in the Lennard-Jones
// estimate, the reference fluid or the scaling factors moves it by tens of
// percent.
TEST(R1233zdEEstimate, AgainstMiyara2018Liquid)
{
    const Fluid &f = fluid("R1233zd(E)");
    ASSERT_TRUE(viscosityModel(f).estimated);
    double sum = 0;
    for (const Measurement &m : kMiyara2018) {
        SCOPED_TRACE(testing::Message() << "T = " << m.T << " K, p = " << m.pMPa << " MPa");
        const State s = stateTP(f, m.T, m.pMPa * 1e6);
        ASSERT_EQ(s.phase, Phase::Liquid);
        const double dev = viscosity(f, m.T, s.rho) * 1e6 / m.muMicro - 1;
        EXPECT_LT(std::abs(dev), 0.20);
        sum += dev;
    }
    const double bias = sum / std::size(kMiyara2018);
    RecordProperty("mean_deviation_percent", std::to_string(bias * 100));
    EXPECT_LT(std::abs(bias), 0.15);
}

// ---------------------------------------------------------------- corresponding states

// Below a thousandth of the critical density the background viscosity is
// scaled from the conformal state there; the two sides must meet.
TEST(CorrespondingStates, ContinuousAtTheDiluteLimit)
{
    for (const char *name : {"R143a", "R1270", "R1233zd(E)"}) {
        SCOPED_TRACE(name);
        const Fluid &f = fluid(name);
        const double rhoEdge = 1e-3 * f.rhocrit();
        for (double T : {250.0, 300.0, 400.0}) {
            const double below = viscosity(f, T, rhoEdge * (1 - 1e-9));
            const double above = viscosity(f, T, rhoEdge * (1 + 1e-9));
            EXPECT_NEAR(below / above, 1.0, 1e-8) << "T = " << T;
        }
    }
}

// The conformal-state solve starts from a grid built on first use: the
// answer must not depend on what was evaluated before.
TEST(CorrespondingStates, IndependentOfHistory)
{
    const Fluid &f = fluid("R1270");
    const double first = viscosity(f, 263.15, 560.0);
    for (double T = 200; T < 500; T += 7)
        for (double rho : {0.5, 5.0, 50.0, 300.0, 600.0}) {
            try {
                (void)viscosity(f, T, rho);
            } catch (const FluidError &) {
                // inside the dome the conformal equations may have no root
            }
        }
    EXPECT_EQ(viscosity(f, 263.15, 560.0), first);
}

// ---------------------------------------------------------------- errors

struct BadInput {
    const char *name;
    double T, rho;
};

std::ostream &operator<<(std::ostream &os, const BadInput &b) { return os << b.name; }

class BadInputs : public testing::TestWithParam<BadInput> {};

TEST_P(BadInputs, ThrowFluidErrorNamingTheFluid)
{
    const BadInput &b = GetParam();
    for (const Fluid *f : allFluids()) {
        SCOPED_TRACE(std::string(f->name()));
        try {
            const double mu = viscosity(*f, b.T, b.rho);
            ADD_FAILURE() << "returned " << mu;
        } catch (const FluidError &e) {
            EXPECT_EQ(std::string(e.what()).rfind(std::string(f->name()) + ":", 0), 0u) << e.what();
        }
    }
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(Viscosity, BadInputs,
                         testing::Values(BadInput{"T_nan", kNaN, 10}, BadInput{"T_inf", kInf, 10},
                                         BadInput{"T_minus_inf", -kInf, 10}, BadInput{"T_zero", 0, 10},
                                         BadInput{"T_negative", -20, 10}, BadInput{"rho_nan", 300, kNaN},
                                         BadInput{"rho_inf", 300, kInf}, BadInput{"rho_zero", 300, 0},
                                         BadInput{"rho_negative", 300, -1}),
                         [](const testing::TestParamInfo<BadInput> &i) { return std::string(i.param.name); });

// Denser than the close packing of the R134a correlation's free-volume term:
// an error, not a negative or infinite viscosity.
TEST(Viscosity, BeyondClosePackingIsAnError)
{
    EXPECT_THROW(viscosity(fluid("R134a"), 300, 3000), FluidError);
}

// Across each equation's whole temperature range and far beyond its
// densities, every answer is finite and positive or a FluidError.
TEST(Viscosity, NeverNaN)
{
    for (const Fluid *f : allFluids()) {
        SCOPED_TRACE(std::string(f->name()));
        for (int i = 0; i <= 8; ++i) {
            const double T = f->Tmin() + (f->Tmax() - f->Tmin()) * i / 8;
            for (double rho = 1e-4; rho < 3000; rho *= 2.5) {
                try {
                    const double mu = viscosity(*f, T, rho);
                    EXPECT_TRUE(std::isfinite(mu) && mu > 0) << "T = " << T << ", rho = " << rho << ": " << mu;
                } catch (const FluidError &) {
                }
            }
        }
    }
}

} // namespace
