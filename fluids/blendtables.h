#pragma once
// Each blend's critical point (mixturecritical.h) and the table of its
// bubble and dew curves (mixtureequilibria.h), solved at build time by the
// library's own solvers and compiled in: solving them on a blend's first
// use took 5 to 50 ms, more than a batch of forty states of it. Internal to
// the library.
//
// Rules
// - The build's generator, lirvo-blendtables (blendtables_main.cpp), links
//   the library's solvers with no tables and writes blendtables.cpp into
//   the build folder, every figure to 17 significant digits; it runs again
//   whenever a source of the library changes. A cross build (the web
//   page's), which cannot run what it compiles, takes a native build's file
//   (-DLIRVO_BLENDTABLES=.../build/fluids/blendtables.cpp) or links none
//   (noblendtables.cpp), and then each blend solves its own on first use.
// - A blend without a table solves its own; one with a table takes it as
//   is. Either way the figures are the solvers': the tables only place a
//   (T, p) state (2e-3 in ln p from either curve) and start the bubble and
//   dew points, which converge to their own tolerance from any start near
//   enough.
// - test_mixture solves every blend's anew and finds the tables equal to
//   the solvers' answers: the same nodes, ln p and ln K within 1e-10,
//   densities and the critical point within 1e-10 relative.

#include "mixturemodel.h"

#include <span>
#include <string_view>

namespace lirvo::fluids::multifluid {

struct BlendTable {
    std::string_view name;
    Model::Critical critical;
    std::span<const Model::Node> bubble, dew;
};

std::span<const BlendTable> blendTables() noexcept;

// The table of the blend of that name, or nullptr.
inline const BlendTable *blendTable(std::string_view name) noexcept
{
    for (const BlendTable &t : blendTables())
        if (t.name == name) return &t;
    return nullptr;
}

} // namespace lirvo::fluids::multifluid
