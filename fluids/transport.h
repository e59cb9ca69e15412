#pragma once
// Dynamic viscosity of the refrigerants at a given temperature and density.
//
// Every fluid carries one model, the preferred one of its fluid file (the
// first where the file lists several). The families, each as its
// publication writes it:
// - Correlation: dilute gas + Rainwater-Friend initial density + residual
//   terms, eta = eta0(T) (1 + B_eta(T) rho) + delta_eta(T, rho).
//   eta0 from the Chapman-Enskog kinetic theory, either with the fluid's own
//   effective collision cross section, ln S = sum a_i (ln T*)^i, T* = T/(eps/k)
//   (R134a, R290, R600a, R717), or with the Lennard-Jones
//   collision integral of Neufeld, Janzen & Aziz, J. Chem. Phys. 57, 1100
//   (1972) (R125); for the pseudo-pure blends a polynomial in T (Geller,
//   Purdue conference 2000). B_eta from the Rainwater-Friend theory, in the
//   form B_eta = N_A sigma^3 sum b_i T*^t_i of Vogel et al., J. Phys. Chem.
//   Ref. Data 27, 947 (1998).
//   delta_eta in the modified Batschinski-Hildebrand form,
//   sum a_i delta^d tau^t + F (1 / (delta0 - delta) - 1 / delta0)
//   (R134a: Huber, Laesecke & Perkins, Ind. Eng. Chem. Res. 42, 3163 (2003);
//   R125: Huber & Laesecke, Ind. Eng. Chem. Res. 45, 4447 (2006); R290:
//   Vogel et al. (1998); R600a: Vogel et al., Int. J. Thermophys. 21, 343
//   (2000); R717: Fenghour et al., J. Phys. Chem. Ref. Data 24, 1649 (1995)).
// - R744: the reference correlation of Laesecke & Muzny, J. Phys. Chem. Ref.
//   Data 46, 013107 (2017), its own dilute-gas and residual terms.
// - Extended corresponding states: the residual viscosity of a reference
//   fluid (R134a, or R290 for R1270) at the conformal state, the (T0, rho0)
//   where the reference fluid's residual Helmholtz energy and compressibility
//   factor equal the fluid's, solved exactly on both equations of state;
//   rho0 scaled by the fitted shape factor psi(rho) (Huber et al. 2003;
//   R143a: Klein, McLinden & Laesecke, Int. J. Refrig. 20, 208 (1997)).
// - Residual-entropy scaling: eta / eta0 = 1 + C (exp f(x) - 1), x the
//   residual entropy per volume reduced by its value at the critical point
//   (Bell & Laesecke, Purdue conference 2016): R22, R32, R152a, R245fa,
//   R1234yf, R1234ze(E). eta0 from the Lennard-Jones kinetic theory with
//   sigma and eps/k from the critical point (Chung et al., Ind. Eng. Chem.
//   Res. 27, 671 (1988)).
// - R1233zd(E) has no published model in the fluid data: its viscosity is the
//   predictive extended corresponding states of Huber et al. (2003), reference
//   fluid R134a, psi = 1, sigma and eps/k of Chung et al. (1988). It is an
//   estimate and says so (ViscosityModel::estimated): against the liquid
//   measurements of Miyara, Alam & Kariya, Int. J. Refrig. 92, 86 (2018),
//   313 to 433 K, it reads 13 % high on average and 18 % at worst.
//
// Rules
// - SI units: T in K, rho in kg/m^3, viscosity in Pa s.
// - Any single-phase (T, rho) of the equation of state gives a value; the
//   caller decides the phase. A two-phase mixture has no viscosity here.
//     R134a, liquid at 0.1 degrees C, rho = 1295.559 kg/m^3: 267.24 uPa s
//     R717, saturated liquid at -0.06 degrees C, rho = 638.720 kg/m^3:
//       170.27 uPa s
//     R143a (corresponding states), saturated liquid at 25 degrees C,
//       rho = 930.223 kg/m^3: 111.69 uPa s
//     R22 (entropy scaling), saturated vapour at 22 degrees C,
//       rho = 40.698 kg/m^3: 13.788 uPa s
// - A temperature or density that is not finite and positive, and a state
//   where the model has no finite positive value (beyond the close-packed
//   density of a residual term, or a conformal state that cannot be found),
//   throw FluidError naming the fluid. No NaN is returned.
// - Extended corresponding states: the conformal state is solved to about
//   1e-9 in T0 and rho0 by a bounded Newton iteration, from starting values
//   that each fluid tabulates once, on its first call (a few milliseconds);
//   the answer does not depend on earlier calls. Below a thousandth of the
//   critical density, where the background viscosity is linear in density
//   and the conformal equations lose their digits, the background is scaled
//   in proportion to the density from that limit.
// - Nothing is allocated per call, past each corresponding-states fluid's
//   first.

#include "fluids.h"
#include "helmholtz.h"

#include <array>
#include <span>
#include <string_view>

namespace lirvo::fluids {

struct ViscosityModel {
    std::string_view name;        // "residual-entropy scaling"
    std::string_view reference;   // the publication, written out
    bool estimated;               // no published model for this fluid
};

ViscosityModel viscosityModel(const Fluid &fluid) noexcept;

// Pa s at T (K) and rho (kg/m^3).
double viscosity(const Fluid &fluid, double T, double rho);
// The same when the caller already has the fluid's residual Helmholtz terms
// at tau = Tr / T, delta = rho / (M rhor) (helmholtz.h): the corresponding
// states and entropy-scaling models need them and are spared one evaluation.
double viscosity(const Fluid &fluid, double T, double rho, const HelmholtzTerms &residual);

// The Chapman-Enskog dilute gas with the Lennard-Jones collision integral
// of Neufeld, Janzen & Aziz (1972), Pa s at T (K), molar mass (kg/mol),
// epsilon/k (K) and sigma (m).
double chapmanEnskogViscosity(double T, double molarMass, double epsilonOverK, double sigma) noexcept;
// A pure fluid's model at zero density, Pa s at T (K): its dilute-gas term,
// which its viscosity approaches as the density goes to zero.
//     R134a, 300 K: 11.9214 uPa s
double diluteGasViscosity(const Fluid &fluid, double T);

} // namespace lirvo::fluids

// The coefficients, generated by scripts/transportdata.py into
// fluids/data/transportdata.cpp. Exponents are integer quarters: a term's
// x^(q/4) costs one fourth root per variable and a few multiplications.
namespace lirvo::fluids::data {

enum class ViscosityKind { Correlation, CarbonDioxide, CorrespondingStates, EntropyScaling };
enum class DiluteKind { None, CollisionIntegral, KineticTheory, PowersOfT, CarbonDioxide };

// a delta^(d/4) tau^(t/4) exp(gamma delta^(l/4))
struct ResidualViscosityTerm {
    double a;
    int d, t;
    double gamma;
    int l;
};

// c delta^(d/4) tau^(t/4)
struct PowerSumTerm {
    double c;
    int d, t;
};

struct ViscosityData {
    std::string_view fluid;            // FluidData::name
    ViscosityKind kind;
    std::string_view model, reference;
    bool estimated;
    double epsilonOverK, sigma;        // Lennard-Jones: K, m

    // Dilute gas.
    //   CollisionIntegral: C sqrt(1000 M T) / (sigma_nm^2 exp(sum a_i (ln T*)^t_i))
    //   KineticTheory: Lennard-Jones collision integral, the fluid's own M
    //   PowersOfT: sum a_i T^t_i
    DiluteKind dilute;
    double diluteC, diluteMolarMass;   // -, kg/mol
    std::span<const double> diluteA;
    std::span<const int> diluteT;      // integer exponents

    // Rainwater-Friend: B_eta* = sum b_i T*^(t_i/4); empty when none.
    std::span<const double> rfB;
    std::span<const int> rfT;

    // Modified Batschinski-Hildebrand residual, delta = rho / hoRhor,
    // tau = hoTr / T:  sum S + F (1 / (delta0 - delta) - 1 / delta0),
    // F = sum f, delta0 = sum g / sum p.
    double hoTr, hoRhor;               // K, mol/m^3
    std::span<const ResidualViscosityTerm> hoS;
    std::span<const PowerSumTerm> hoF, hoG, hoP;

    // Extended corresponding states: psi = sum a_i (rho / psiRhor)^t_i.
    std::string_view referenceFluid;
    double psiRhor;                    // mol/m^3
    std::span<const double> psiA;
    std::span<const int> psiT;

    // Residual-entropy scaling.
    double esC, esRhoSrCritical, esXCrossover;
    std::array<double, 4> esLiquid, esVapour;

    // Lennard-Jones parameters fitted to viscosity data, for the blends'
    // dilute gas: the model's own, or for a model that takes them from the
    // critical point (residual-entropy scaling) those of the fluid file's
    // corresponding-states model; zero where the file has none.
    double fittedEpsilonOverK, fittedSigma;   // K, m
    std::string_view fittedReference;
};

std::span<const ViscosityData> allViscosityData() noexcept;

} // namespace lirvo::fluids::data
