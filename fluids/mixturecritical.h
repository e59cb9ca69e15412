#pragma once
// The critical point of a blend at its own composition, from the model's
// fugacities alone (mixturemodel.h). Internal to the library; mixture.h's
// Tcrit, pcrit and rhocrit give it.
//
// Rules
// - The criticality conditions of Heidemann & Khalil (AIChE J. 26, 769
//   (1980)) in Michelsen's form (Fluid Phase Equilib. 4, 1 (1980)): at (T,
//   rho) the matrix B_ij = sqrt(z_i z_j) d ln f_i / d n_j at constant T and V
//   has a zero smallest eigenvalue (the stability limit), and along its
//   eigenvector, signed so that it adds matter, the cubic form of the third
//   derivatives of the Helmholtz energy vanishes. Both by central
//   differences in the amounts (steps 1e-6 and 1e-4), which ln f takes
//   exactly at any density; the eigenvalue by Jacobi rotations.
// - The stability limit at rho: coming down from above in steps of 0.5 K to
//   the first temperature where the eigenvalue reaches zero, then regula
//   falsi (Illinois, rootfinding.h) to 1e-9 relative. The critical density:
//   rho from 0.6 to 1.6 times the reducing density in steps of 0.05 until
//   the cubic form changes sign, then regula falsi to 1e-10 relative; p from
//   the model at (Tc, rhoc).
// - Solved at build time for every blend of the library (blendtables.h)
//   and kept in the model on first use; solveCritical solves it anew. Where
//   the conditions have no root the reducing point stands in, found = false
//   (none of the blends here).
//
// Worked examples: Lemmon's pseudo-pure equations (Int. J. Thermophys. 24,
// 991 (2003)) take their critical points from the same components' mixture
// model, and this one lands on theirs: R410A-mix 344.49 K and 49.01 bar,
// R404A-mix 345.27 K and 37.35 bar.

#include "mixturemodel.h"

namespace lirvo::fluids::multifluid {

const Model::Critical &critical(const Model &m);
// The solver itself, for the build's tables and their test.
Model::Critical solveCritical(const Model &m);

} // namespace lirvo::fluids::multifluid
