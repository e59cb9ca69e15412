// No tables: for the generator that makes them, and for a build that cannot
// run it (blendtables.h).
#include "blendtables.h"

namespace lirvo::fluids::multifluid {

std::span<const BlendTable> blendTables() noexcept { return {}; }

} // namespace lirvo::fluids::multifluid
