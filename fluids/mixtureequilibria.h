#pragma once
// A blend's phase equilibria: a phase's density at (T, p, x), and the bubble
// and dew points, each a tie line between the blend's own phase and the
// incipient one, from the model's fugacities alone (mixturemodel.h). Also
// the table of both curves that starts them and that tells (T, p) states
// apart. Internal to the library; mixture.h gives the bubble and dew points,
// mixtureflash.h builds its flashes on these.
//
// Rules
// - Density at (T, p, x) on a branch: Newton's method on rho within a
//   bracket that tightens, to 1e-10 relative; a point with dp/drho <= 0 lies
//   between the branches and bounds a vapour search from above, a liquid
//   one from below (no liquid is thinner than half the reducing density, no
//   vapour denser than 1.2 times it).
//   The liquid starts from ideal mixing of the components' saturated liquid
//   volumes (below a component's triple point, which a blend's range
//   reaches, its volume there: its fit extrapolated would start the liquid
//   on the loop the equations draw inside the dome, where R513A's bubble
//   point at its lowest temperature, 144.16 K, found a liquid of 0.39 of
//   its density and did not converge), the vapour from the ideal gas.
//   With a Fugacity asked for, ln phi_i and its slopes come from the last
//   Newton step's own evaluation.
// - Bubble and dew points converge on equal fugacities of every component
//   (the phase of the blend's own composition stays exactly that):
//   successive substitution of the K factors, the pressure (or temperature)
//   corrected at every step by a Newton step on the Rachford-Rice sum
//   (Rachford & Rice, J. Pet. Technol. 4, 19 (1952)) whose slope comes from
//   the fugacities' own p (or T) derivatives; stops when K and the pressure
//   (or temperature) change by less than 1e-11 relative. Where it has not
//   converged within 60 steps (near the critical point, where its rate
//   tends to 1) Newton's method on ln K and ln p (or T) takes over, steps
//   capped at 0.5 in ln K, 0.05 in ln p or 1 K, to steps below 1e-10, and
//   refuses a trivial solution (phases within 2 % in density) or more than
//   50 steps.
// - Each starts from the table of the blend's bubble and dew curves every
//   1 K from its lowest temperature towards the critical one, as far as
//   both converge (solved at build time, blendtables.h, and taken into the
//   model on first use; cubic in ln p and ln K); beyond the table's top
//   Newton's method
//   follows the curve from it in steps of at most 1 K; below the table, the
//   components' ancillary vapour pressures start it by Raoult's law.
// - The curve's slope dp/dT comes from the fugacities' temperature and
//   pressure derivatives (Clapeyron's equation for mixtures), not from
//   neighbouring points.
// - No bubble or dew point at or beyond the critical temperature (a
//   zeotrope's dew curve goes on past it, with two dew points at each T);
//   tieAt words the refusals: beyond the critical point, too close to it, or
//   not converged.
// - A (T, p) state more than 2e-3 in ln p from both curves of the table is
//   placed by the table alone; near the critical point, in the box from the
//   table's top to 3 K past the critical temperature and from 3 % below the
//   table's last dew pressure to 5 % above the critical pressure, where the
//   curves cannot be solved, it cannot be placed.
//
// Worked examples
// - R407C-mix's bubble and dew points at 101.325 kPa lie within 0.5 K of
//   ASHRAE 34's -43.8 and -36.7 degrees C (the listing comes from the
//   property models of its day, the mixture model from newer data).
// - Against an independent implementation of the same model
//   (tests/data/blend-states.jsonl): R448A's bubble point at -27.18 degrees
//   C lies at 2.34915 bar, 1289.43 kg/m³.
// - The curves are followed to within a few thousandths of a kelvin of the
//   critical point: R410A-mix (critical at 344.4941 K) has its bubble and
//   dew points at 344.490 K, 49.0095 and 49.0072 bar; at 344.494 K its
//   bubble point is refused.

#include "mixturemodel.h"

#include <vector>

namespace lirvo::fluids::multifluid {

// ---------------------------------------------------------------- density at (T, p, x)

enum class Branch { Liquid, Vapour };

double liquidGuess(const Model &m, const Vec &x, double T);
// rho in: the start (used when inside the branch's bracket); out: the
// answer. False when it does not converge.
bool densityTP(const Model &m, const Vec &x, double T, double p, Branch branch, double &rho, Fugacity *fug = nullptr);
double densityOrFail(const Model &m, const Vec &x, double T, double p, Branch branch, double guess);

// ---------------------------------------------------------------- bubble and dew points

enum class Kind { Bubble, Dew };
enum class Fixed { T, P };

struct Tie {
    double T = 0, p = 0;
    Vec x{}, y{};          // liquid, vapour
    double rhoL = 0, rhoV = 0;
    double lastStep = 0;   // the relative change of p (or T) after the densities were last solved
    double dpdT = 0;       // along the curve, from the fugacities the last step was taken from
};

inline const char *kindName(Kind k) { return k == Kind::Bubble ? "bubble point" : "dew point"; }

constexpr double kTieTolerance = 1e-11;

// Successive substitution at the vapour fraction beta (by moles; 0 the
// bubble point, 1 the dew point) from the start in s, at fixed T or p.
bool convergeBeta(const Model &m, double beta, Fixed fixed, Tie &s, double tol = kTieTolerance, int maxSteps = 200);

// A bubble or dew point's start from the curves' table, not converged: T
// (or p) and ln K cubic in the table, good to about 1e-8, the densities
// linear. False beyond the table.
bool tableStart(const Model &m, Kind kind, Fixed fixed, double value, Tie &s);

// A bubble or dew point at T or at p, with its phases' densities at the
// final state: the one bubbleAtP and the rest report, and the flashes'
// ends. False when it does not converge or lies beyond the critical
// temperature.
bool solveTie(const Model &m, Kind kind, Fixed fixed, double value, Tie &s);
// The same, or FluidError saying why not.
Tie tieAt(const Model &m, Kind kind, Fixed fixed, double value);

// ---------------------------------------------------------------- the curves' table

// Linear interpolation of ln p over 1 K is good to about 1e-4 (ln p is
// nearly linear in 1/T, so its curvature is about 2 B / T^3 with
// B = 2500 K), enough to place a (T, p) state further than kCurveMargin from
// both curves without solving its bubble and dew points. Cubic
// interpolation, of ln p and ln K alike, is good to about 1e-8 and starts a
// bubble or dew point a step or two from its answer (over 2 K, a step more:
// a fifth of a dew point's time).
constexpr double kCurveStep = 1;      // K
constexpr double kCurveMargin = 2e-3;

const std::vector<Model::Node> &curveNodes(const Model &m, Kind kind);
// The solver of the table itself, for the build's tables and their test:
// both curves from the blend's lowest temperature up in steps of
// kCurveStep, each node started from the last, until either fails to
// converge or the critical temperature is reached.
void solveCurves(const Model &m, std::vector<Model::Node> &bubble, std::vector<Model::Node> &dew);
// False when T lies beyond the table; else ln p of both curves at T.
bool curvesAt(const Model &m, double T, double &lnB, double &lnD);
// Whether (T, p) lies in the box about the critical point that no curve
// can place.
bool nearCritical(const Model &m, double T, double p);
// Whether a flash at p may cross that box.
bool nearCriticalPressure(const Model &m, double p);

} // namespace lirvo::fluids::multifluid
