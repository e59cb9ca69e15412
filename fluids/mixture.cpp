// mixture.h's functions: each checks its inputs and asks the model
// (mixturemodel.h) and its algorithms (mixturecritical.h,
// mixtureequilibria.h, mixtureflash.h) for the answer, per kilogram as
// mixturestate.h makes it.
#include "mixture.h"

#include "fluiddata.h"
#include "messages.h"
#include "mixturecritical.h"
#include "mixturedata.h"
#include "mixtureequilibria.h"
#include "mixtureflash.h"
#include "mixturemodel.h"
#include "mixturestate.h"
#include "mixtureviscosity.h"

#include <cmath>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace lirvo::fluids {

using namespace multifluid;

namespace {

using messages::kelvin;
using messages::number;

// The incipient phase's state costs as much as the bulk's (its viscosity
// most of it) and the saturations and the bubble and dew points alone leave
// it unused: without it, e.incipient stays empty and the rest is the same.
Equilibrium equilibrium(const Model &m, Kind kind, Fixed fixed, double value, bool incipient = true)
{
    if (fixed == Fixed::T) checkT(m, value); else checkP(m, value);
    const Tie s = tieAt(m, kind, fixed, value);
    const double dpdT = s.dpdT;
    if (!(dpdT > 0) || !std::isfinite(dpdT))
        fail(m, std::string("the slope of the ") + kindName(kind) + " curve at " + kelvin(s.T) +
                    " is not defined (too close to the critical point)");
    Equilibrium e;
    const bool bubble = kind == Kind::Bubble;
    e.bulk = makeState(m, bubble ? evaluate(m, s.x, s.T, s.rhoL) : evaluate(m, s.y, s.T, s.rhoV),
                       bubble ? Phase::Liquid : Phase::Vapour, s.p);
    if (incipient)
        e.incipient = makeState(m, bubble ? evaluate(m, s.y, s.T, s.rhoV) : evaluate(m, s.x, s.T, s.rhoL),
                                bubble ? Phase::Vapour : Phase::Liquid, s.p);
    const Vec &inc = bubble ? s.y : s.x;
    e.incipientMoleFractions.assign(inc.begin(), inc.begin() + static_cast<std::ptrdiff_t>(m.n));
    e.dpdT = dpdT;
    return e;
}

} // namespace

Mixture::Mixture(const data::MixtureData &d) : m_model(std::make_unique<Model>()) { assemble(*m_model, d); }

Mixture::~Mixture() = default;
Mixture::Mixture(Mixture &&) noexcept = default;
Mixture &Mixture::operator=(Mixture &&) noexcept = default;

std::string_view Mixture::name() const noexcept { return m_model->data->name; }
std::string_view Mixture::reference() const noexcept { return m_model->data->reference; }
std::string_view Mixture::eosReference() const noexcept { return m_model->eosReference; }
std::size_t Mixture::size() const noexcept { return m_model->n; }
const data::FluidData &Mixture::component(std::size_t i) const noexcept { return *m_model->c[i]; }
std::span<const double> Mixture::moleFractions() const noexcept { return {m_model->z.data(), m_model->n}; }
std::vector<double> Mixture::massFractions() const
{
    std::vector<double> w;
    for (std::size_t i = 0; i < m_model->n; ++i) w.push_back(m_model->z[i] * m_model->M[i] / m_model->Mz);
    return w;
}
double Mixture::molarMass() const noexcept { return m_model->Mz; }
double Mixture::gasConstant() const noexcept { return m_model->R / m_model->Mz; }
double Mixture::Tcrit() const noexcept { return critical(*m_model).T; }
double Mixture::pcrit() const noexcept { return critical(*m_model).p; }
double Mixture::rhocrit() const noexcept { return critical(*m_model).rho * m_model->Mz; }
double Mixture::Tmin() const noexcept { return m_model->Tmin; }
double Mixture::Tmax() const noexcept { return m_model->Tmax; }
double Mixture::pmax() const noexcept { return m_model->pmax; }

std::string_view mixtureViscosityMethod() noexcept { return blendViscosityMethod(); }
std::string_view mixtureViscosityReference() noexcept { return blendViscosityReference(); }

double viscosity(const Mixture &mix, double T, double rho)
{
    const Model &m = mix.model();
    checkT(m, T);
    requireFinite(m, "the density", rho);
    if (!(rho > 0)) fail(m, "density " + number(rho) + " kg/m³ is not positive");
    return mixtureViscosity(m, m.z, T, rho / m.Mz);
}

const Mixture *findMixture(std::string_view name) noexcept
{
    for (const Mixture *m : allMixtures())
        if (messages::equalsIgnoreCase(m->name(), name)) return m;
    return nullptr;
}

std::span<const Mixture *const> allMixtures() noexcept
{
    static const std::vector<Mixture> mixtures = [] {
        std::vector<Mixture> v;
        for (const data::MixtureData &d : data::allMixtureData()) v.emplace_back(d);
        return v;
    }();
    static const std::vector<const Mixture *> list = [] {
        std::vector<const Mixture *> v;
        for (const Mixture &m : mixtures) v.push_back(&m);
        return v;
    }();
    return list;
}

Equilibrium bubbleAtT(const Mixture &m, double T) { return equilibrium(m.model(), Kind::Bubble, Fixed::T, T); }
Equilibrium dewAtT(const Mixture &m, double T) { return equilibrium(m.model(), Kind::Dew, Fixed::T, T); }
Equilibrium bubbleAtP(const Mixture &m, double p) { return equilibrium(m.model(), Kind::Bubble, Fixed::P, p); }
Equilibrium dewAtP(const Mixture &m, double p) { return equilibrium(m.model(), Kind::Dew, Fixed::P, p); }

Saturation saturationAtT(const Mixture &m, double T)
{
    const Equilibrium b = equilibrium(m.model(), Kind::Bubble, Fixed::T, T, false);
    const Equilibrium d = equilibrium(m.model(), Kind::Dew, Fixed::T, T, false);
    return {b.bulk, d.bulk, b.dpdT, d.dpdT};
}

Saturation saturationAtP(const Mixture &m, double p)
{
    const Equilibrium b = equilibrium(m.model(), Kind::Bubble, Fixed::P, p, false);
    const Equilibrium d = equilibrium(m.model(), Kind::Dew, Fixed::P, p, false);
    return {b.bulk, d.bulk, b.dpdT, d.dpdT};
}

State bubblePointAtP(const Mixture &m, double p) { return equilibrium(m.model(), Kind::Bubble, Fixed::P, p, false).bulk; }
State dewPointAtP(const Mixture &m, double p) { return equilibrium(m.model(), Kind::Dew, Fixed::P, p, false).bulk; }

CurvePoint bubbleCurveAtT(const Mixture &m, double T)
{
    const Equilibrium e = equilibrium(m.model(), Kind::Bubble, Fixed::T, T, false);
    return {e.bulk.p, e.dpdT};
}

CurvePoint dewCurveAtT(const Mixture &m, double T)
{
    const Equilibrium e = equilibrium(m.model(), Kind::Dew, Fixed::T, T, false);
    return {e.bulk.p, e.dpdT};
}

State stateTP(const Mixture &mix, double T, double p)
{
    const Model &m = mix.model();
    checkT(m, T);
    checkP(m, p);
    const Placed pl = placeTP(m, T, p, false);
    return makeState(m, pl.pt, pl.phase, p);
}

State flashTP(const Mixture &mix, double T, double p, Split *split)
{
    const Model &m = mix.model();
    checkT(m, T);
    checkP(m, p);
    const Placed pl = placeTP(m, T, p, true);
    if (pl.phase == Phase::TwoPhase) return twoPhase(m, pl.flash, split);
    const State st = makeState(m, pl.pt, pl.phase, p);
    fillSplit(m, split, st);
    return st;
}

State statePH(const Mixture &m, double p, double h, Split *split)
{
    const State st = flash(m.model(), p, h, Given::H, split);
    if (st.phase != Phase::TwoPhase) fillSplit(m.model(), split, st);
    return st;
}

State statePS(const Mixture &m, double p, double s, Split *split)
{
    const State st = flash(m.model(), p, s, Given::S, split);
    if (st.phase != Phase::TwoPhase) fillSplit(m.model(), split, st);
    return st;
}

State stateTRho(const Mixture &mix, double T, double rho)
{
    const Model &m = mix.model();
    checkT(m, T);
    requireFinite(m, "the density", rho);
    if (!(rho > 0)) fail(m, "density " + number(rho) + " kg/m³ is not positive");
    const Point pt = evaluate(m, m.z, T, rho / m.Mz);
    const double p = pt.p();
    if (!std::isfinite(p) || !(p > 0) || p > m.pmax)
        fail(m, "density " + number(rho) + " kg/m³ at " + kelvin(T) + " is outside the range of the equations of state");
    return makeState(m, pt, phaseAbove(m, T, p, rho >= critical(m).rho * m.Mz ? Branch::Liquid : Branch::Vapour), p);
}

} // namespace lirvo::fluids
