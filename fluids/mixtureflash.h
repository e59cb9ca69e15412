#pragma once
// A blend's states at (T, p), (p, h) and (p, s): which phase a state is in,
// and how a state inside the dome divides into a liquid and a vapour. Built
// on the bubble and dew points (mixtureequilibria.h) and the model's
// fugacities (mixturemodel.h). Internal to the library; mixture.h's
// stateTP, flashTP, statePH and statePS give them.
//
// Rules
// - A (T, p) state is liquid above the bubble pressure, vapour below the dew
//   pressure (the curves' table says so where it lies clear of both, else
//   both are solved at T). Between them it is two-phase: stateTP refuses it,
//   flashTP flashes it at the blend's composition by Rachford-Rice for the
//   vapour's mole fraction beta (Rachford & Rice, J. Pet. Technol. 4, 19
//   (1952)) and successive substitution on K to 1e-12, started from K and
//   beta interpolated in ln p between the bubble and the dew point.
// - Where no bubble or dew point exists (above the critical temperature) a
//   state takes the root its pressure reaches from the gaseous side, or the
//   dense one above the critical pressure; in the box about the critical
//   point that mixtureequilibria.h cannot place, FluidError. A state is
//   supercritical only beyond both the critical temperature and pressure.
// - (p, h) and (p, s): the bubble and dew points at p, the same ones
//   saturationAtP gives; where the curves' table reaches p, first its ends
//   (within 1e-5 K of the exact ones, the blend's own phase solved at p
//   there): a target more than 1e-4 of the dome's width beyond either, or
//   inside both, is placed and bracketed by them, and the exact ends are
//   solved only nearer (or for an answer inside the dome within 1e-4 K of
//   an end, which they bound). Beyond them one phase, its temperature by Newton's
//   method with the slope cp (or cp / T) kept within a bracket, to 1e-11
//   relative; the same along the whole isobar above the dome or below its
//   foot. A state whose temperature would lie beyond the components' range
//   (a liquid colder than the blend's lowest temperature) is refused.
//   Inside the dome the vapour fraction beta, T and the K factors at
//   once: substitution of K, with beta and T by Newton's method on the
//   Rachford-Rice sum and the flash's h (or s) together at every step (the
//   phases' h or s from their density solves' own terms, moved to the
//   solved density to first order, as their ln phi are),
//   until K moves by less than 1e-11 and beta and T by less than 1e-12, h
//   (or s) within 1e-10 of the dome's width (six to twelve steps from the
//   ends). Where that does not settle within 40 steps, leaves the dome or
//   meets a trivial solution: regula falsi (Illinois, rootfinding.h) on
//   beta, each step a flash at (p, beta), its tie line converged to a
//   thousandth of how far the last step missed and the last to the full
//   1e-11; done when beta lies within 1e-10 of the answer. (A search on T
//   instead fails a near-azeotrope, whose whole dome spans a few
//   thousandths of a kelvin.) T and the mean density stay between those
//   of the two ends.
// - Inside the dome T is the equilibrium temperature, q the vapour's mass
//   fraction (at most 1), rho the mean density; Split gives beta and both
//   phases' compositions, for a single phase 0 or 1 and the blend's own.
// - A flash at a pressure whose bubble or dew point is refused close to the
//   critical point is refused (a zeotrope's dew point 1 % below the critical
//   pressure may lie past the critical temperature).
//
// Worked examples, against an independent implementation of the same model
// (tests/data/blend-states.jsonl):
// - R448A at 11.561 bar and h = 292.15 kJ/kg is two-phase at 22.542
//   degrees C with a vapour mole fraction of 0.3407.
// - R455A at -42.7 degrees C and 1.215 bar lies inside the dome; flashTP
//   gives a vapour mole fraction of 0.2833.
// And of the refusals: stateTP refuses R407C-mix at 273.15 K and 5 bar
// (between its dew and bubble pressures); a flash of R455A at 45.56 bar is
// refused as too close to the critical pressure.

#include "mixtureequilibria.h"
#include "mixturemodel.h"

namespace lirvo::fluids::multifluid {

// The phase of a single-phase state at (T, p) found on the branch.
Phase phaseAbove(const Model &m, double T, double p, Branch branch);

// An isothermal flash of the blend at (T, p) from K factors: Rachford-Rice
// for the vapour's mole fraction beta, then successive substitution on K.
struct Flash {
    double beta = 0;
    Tie tie;
};

struct Placed {
    Point pt;
    Phase phase;
    Flash flash{};
};

// The state at (T, p): one phase, or with twoPhaseOk a flash inside the
// dome (else FluidError there).
Placed placeTP(const Model &m, double T, double p, bool twoPhaseOk);

// The flash's two phases as one state; with split, also how it divides.
State twoPhase(const Model &m, const Flash &f, Split *split = nullptr);
// A single phase's split: all vapour (or supercritical) or all liquid.
void fillSplit(const Model &m, Split *split, const State &st);

enum class Given { H, S };

// The state at p with the given h (or s), in J/kg (J/(kg K)).
State flash(const Model &m, double p, double value, Given g, Split *split);

} // namespace lirvo::fluids::multifluid
