// A blend's IIR offsets; mixturestate.h states the rules.
#include "mixturestate.h"

#include "mixtureequilibria.h"

namespace lirvo::fluids::multifluid {

void setOffsets(const Model &m)
{
    const Tie s = tieAt(m, Kind::Bubble, Fixed::T, messages::kT0);
    const Point L = evaluate(m, s.x, s.T, s.rhoL);
    m.hOffset = kHRef * m.Mz - L.h();
    m.sOffset = kSRef * m.Mz - L.s();
}

} // namespace lirvo::fluids::multifluid
