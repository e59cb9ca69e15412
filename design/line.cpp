// One line: the candidate table and the recommendation.

#include "line.h"
#include "hydraulics.h"
#include "oilreturn.h"
#include "pressurerating.h"
#include "temploss.h"

#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

namespace lirvo::design {

namespace {

constexpr double kCelsius = 273.15;

// The lines whose gas carries the oil: the compressor's suction and
// discharge, where it rises.
bool gasLine(LineKind kind) { return kind == LineKind::Suction || kind == LineKind::Discharge; }

// Everything about the line that does not depend on the row.
struct Line {
    LineKind kind;
    const LineInput &in;
    const CircuitStates &st;
    const Catalogue &catalogue;
    double rho, mu, tC;
    double massFlowKgS;
    double loadRatio;          // m_min / m
    double roughnessM;
    double sumLD;
    double componentsPa, staticPa;
    bool riser;                // a vapour line rising: the oil check applies
    bool supercritical;        // budgeted in kPa, no saturation to lose
    double subcoolingK;        // at the liquid line's inlet
    const DesignPressure &ps;

    Line(LineKind k, const LineInput &input, const CircuitStates &states)
        : kind(k), in(input), st(states), catalogue(*findCatalogue(input.catalogue)),
          ps(states.designPressure(k))
    {
        const fluids::State &s = states.inlet(kind);
        rho = s.rho;
        mu = *s.mu;
        tC = s.T - kCelsius;
        massFlowKgS = states.lineMassFlowKgH(kind) / 3600;
        loadRatio = states.minimumMassFlowKgH / states.massFlowKgH;
        roughnessM = catalogue.roughnessMm * 1e-3;
        sumLD = hydraulics::sumLD(in.fittings);
        componentsPa = 0;
        for (double kpa : in.componentsKPa) componentsPa += kpa * 1e3;
        staticPa = hydraulics::staticRise(rho, in.riseM);
        riser = gasLine(kind) && in.riseM > 0 && oil::carriedByGas(*states.fluid);
        supercritical = states.supercritical(kind);
        subcoolingK = states.Tbubble - states.liquid.T;
    }

    temploss::Loss loss(double dp) const
    {
        const fluids::Fluid &f = *st.fluid;
        switch (kind) {
        case LineKind::Suction: return temploss::suction(f, st.T0, st.p0, dp);
        case LineKind::Discharge: return temploss::discharge(f, st.TK, st.pk, dp);
        case LineKind::Liquid: return temploss::liquid(f, st.Tbubble, st.pLiquid, dp);
        case LineKind::FlashGas: return temploss::suction(f, st.flashGas.T, st.pLiquid, dp);
        case LineKind::GasCoolerOutlet: break;   // supercritical: no saturation
        }
        return temploss::suction(f, st.T0, st.p0, dp);
    }

    hydraulics::Flow flow(const TubeRow &r, double massFlowKgS) const
    {
        return hydraulics::flow(massFlowKgS, rho, mu, r.idMm * 1e-3, roughnessM);
    }

    // Friction per metre of tube, Pa/m.
    double gradient(const TubeRow &r, double massFlowKgS) const
    {
        const hydraulics::Flow fl = flow(r, massFlowKgS);
        return fl.frictionFactor / (r.idMm * 1e-3) * fl.dynamicPa;
    }

    // The part of the flow in the small of two parallel tubes at which both
    // have the same friction per metre. The difference of the logarithms of
    // the two gradients rises steadily with the logit of the share, and
    // turbulent friction (f ~ Re^-0.2, a gradient ~ m^1.8 / D^4.8) puts the
    // root near (8/3) ln(D_small / D_large): the Illinois method from a
    // bracket around that takes a handful of steps, against some forty for
    // bisection to the same precision.
    double equalFrictionShare(const TubeRow &small, const TubeRow &large) const
    {
        const double m = massFlowKgS;
        auto share = [](double t) { return 1 / (1 + std::exp(-t)); };
        // share(-t) is 1 - share(t) without the cancellation, so neither tube
        // is ever given no flow at all.
        auto h = [&](double t) {
            return std::log(gradient(small, share(t) * m)) - std::log(gradient(large, share(-t) * m));
        };
        const double t0 = 8.0 / 3 * std::log(small.idMm / large.idMm);
        double a = t0 - 1, b = t0 + 1;
        double ha = h(a), hb = h(b);
        for (int i = 0; i < 20 && ha > 0; ++i) ha = h(a -= 2);
        for (int i = 0; i < 20 && hb < 0; ++i) hb = h(b += 2);
        for (int i = 0; i < 100 && hb != 0 && hb != ha; ++i) {
            const double c = b - hb * (b - a) / (hb - ha);
            if (std::abs(c - b) < 1e-13) break;
            const double hc = h(c);
            if ((hc < 0) != (hb < 0)) {
                a = b;
                ha = hb;
            } else {
                ha /= 2;
            }
            b = c;
            hb = hc;
        }
        return share(b);
    }

    double oilNeed(const TubeRow &r) const { return oil::minimumVelocity(r.idMm * 1e-3, rho, tC); }
};

struct Checks {
    bool underRated = false, flashes = false, overBudget = false, tooFast = false, tooSlow = false;

    bool sizeOk() const { return !underRated && !flashes && !overBudget && !tooFast; }
    bool pass() const { return sizeOk() && !tooSlow; }
};

Candidate evaluate(const Line &x, const TubeRow &r, Checks &ck)
{
    Candidate c;
    c.row = &r;
    const double d = r.idMm * 1e-3;
    const hydraulics::Flow fl = x.flow(r, x.massFlowKgS);
    const double sumK = x.sumLD * hydraulics::craneFullyTurbulent(d);
    const double dpFriction = hydraulics::frictionDrop(fl, d, x.in.lengthM + x.in.extraLengthM, sumK);
    const double dp = dpFriction + x.staticPa + x.componentsPa;
    const temploss::Loss l = x.supercritical ? temploss::Loss{0, false} : x.loss(dp);

    c.velocityMS = fl.velocityMS;
    c.velocityMinLoadMS = fl.velocityMS * x.loadRatio;
    c.reynolds = fl.reynolds;
    c.frictionFactor = fl.frictionFactor;
    c.fittingsEquivalentLengthM = fl.frictionFactor > 0 ? sumK * d / fl.frictionFactor : 0;
    c.dpFrictionKPa = dpFriction / 1e3;
    c.dpStaticKPa = x.staticPa / 1e3;
    c.dpComponentsKPa = x.componentsPa / 1e3;
    c.dpKPa = dp / 1e3;
    c.dtK = l.dtK;
    c.dtBeyondCurve = l.beyondCurve;
    const double volume = std::numbers::pi * d * d / 4 * x.in.lengthM;
    c.volumeL = volume * 1e3;
    c.chargeKg = volume * x.rho;

    c.mawpBar = rating::mawpBar(x.catalogue, r, x.ps.ratingTemperatureC);
    ck.underRated = c.mawpBar < x.ps.bar;
    if (ck.underRated)
        c.failed.push_back({LimitKind::Pressure, c.mawpBar, x.ps.bar, false});
    if (x.kind == LineKind::Liquid) {
        c.subcoolingLeftK = x.subcoolingK - l.dtK;
        ck.flashes = *c.subcoolingLeftK <= 0;
        if (ck.flashes)
            c.failed.push_back({LimitKind::Flashing, l.dtK, x.subcoolingK, l.beyondCurve});
    }
    if (x.supercritical) {
        ck.overBudget = c.dpKPa > x.in.budgetKPa;
        if (ck.overBudget)
            c.failed.push_back({LimitKind::PressureBudget, c.dpKPa, x.in.budgetKPa, false});
    } else {
        ck.overBudget = l.beyondCurve || l.dtK > x.in.budgetK;
        if (ck.overBudget)
            c.failed.push_back({LimitKind::Budget, l.dtK, x.in.budgetK, l.beyondCurve});
    }
    ck.tooFast = c.velocityMS > x.in.maxVelocityMS;
    if (ck.tooFast)
        c.failed.push_back({LimitKind::Ceiling, c.velocityMS, x.in.maxVelocityMS, false});
    if (x.riser) {
        const double need = x.oilNeed(r);
        c.oilMinimumVelocityMS = need;
        c.oilReturnOk = c.velocityMinLoadMS >= need;
        ck.tooSlow = !*c.oilReturnOk;
        if (ck.tooSlow)
            c.failed.push_back({LimitKind::OilReturn, c.velocityMinLoadMS, need, false});
    }

    c.verdict = ck.underRated   ? Verdict::BelowDesignPressure
              : ck.flashes      ? Verdict::Flashes
              : ck.overBudget ? Verdict::OverBudget
              : ck.tooFast    ? Verdict::TooFast
              : ck.tooSlow    ? Verdict::TooSlowForOil
                              : Verdict::Passes;
    return c;
}

// What no tube size changes (the components and a rise), when it alone
// sinks every row: the liquid's subcooling, or the budget.
std::optional<FixedLoss> fixedLoss(const Line &x, const std::vector<Checks> &checks)
{
    if (x.componentsPa + x.staticPa <= 0 || x.supercritical) return std::nullopt;
    const temploss::Loss loss = x.loss(x.componentsPa + x.staticPa);
    bool allOver = true, allFlash = true;
    for (const Checks &ck : checks) {
        allOver = allOver && ck.overBudget;
        allFlash = allFlash && ck.flashes;
    }
    FixedLoss f;
    f.components = x.componentsPa > 0;
    f.rise = x.staticPa > 0;
    f.dtK = loss.dtK;
    f.beyondCurve = loss.beyondCurve;
    if (x.kind == LineKind::Liquid && allFlash && (loss.beyondCurve || loss.dtK >= x.subcoolingK))
        f.usesUpSubcooling = true;
    else if (!(allOver && (loss.beyondCurve || loss.dtK >= x.in.budgetK)))
        return std::nullopt;
    return f;
}

// design.h states the rule; nullopt with the reason when no pair qualifies.
std::optional<DoubleRiser> doubleRiser(const Line &x, const std::vector<Candidate> &cands, std::size_t rest,
                                       RiserFailure &failure)
{
    const auto rows = x.catalogue.rows;
    const double m = x.massFlowKgS;
    const double target = x.gradient(rows[rest], m);
    const double ceiling = x.in.maxVelocityMS;

    bool anySmall = false, anyPair = false;
    for (std::size_t s = rest; s-- > 0;) {
        const Candidate &cs = cands[s];
        if (cs.mawpBar < x.ps.bar) continue;
        if (!(cs.velocityMinLoadMS >= x.oilNeed(rows[s]) && cs.velocityMinLoadMS <= ceiling)) continue;
        anySmall = true;
        for (std::size_t l = s; l < rows.size(); ++l) {
            if (cands[l].mawpBar < x.ps.bar) continue;
            const double share = x.equalFrictionShare(rows[s], rows[l]);
            const double us = x.flow(rows[s], share * m).velocityMS;
            const double ul = x.flow(rows[l], (1 - share) * m).velocityMS;
            if (x.gradient(rows[s], share * m) > target * (1 + 1e-9) || us > ceiling || ul > ceiling) continue;
            anyPair = true;
            if (us < x.oilNeed(rows[s]) || ul < x.oilNeed(rows[l])) break;   // a larger one carries less oil
            DoubleRiser dr;
            dr.small = &rows[s];
            dr.large = &rows[l];
            dr.rest = &rows[rest];
            dr.smallVelocityMinLoadMS = cs.velocityMinLoadMS;
            dr.smallOilMinimumVelocityMS = x.oilNeed(rows[s]);
            dr.smallVelocityMS = us;
            dr.largeVelocityMS = ul;
            dr.smallShare = share;
            return dr;
        }
    }
    failure = !anySmall ? RiserFailure::NoSmallRow
            : !anyPair  ? RiserFailure::NoPairWithinCeiling
                        : RiserFailure::LargeShareTooSlow;
    return std::nullopt;
}

} // namespace

LineResult designLine(LineKind kind, const LineInput &input, const CircuitStates &states)
{
    const Line x(kind, input, states);
    LineResult out;
    out.kind = kind;
    out.catalogue = &x.catalogue;
    out.candidates.reserve(x.catalogue.rows.size());
    std::vector<Checks> checks(x.catalogue.rows.size());
    for (std::size_t i = 0; i < x.catalogue.rows.size(); ++i)
        out.candidates.push_back(evaluate(x, x.catalogue.rows[i], checks[i]));

    out.subcoolingK = x.subcoolingK;
    out.designPressure = x.ps;
    if (x.riser && !states.minimumLoadGiven)
        out.warnings.push_back({WarningKind::NoMinimumLoad, input.riseM});
    if (gasLine(kind) && !oil::carriedByGas(*states.fluid))
        out.warnings.push_back({WarningKind::PitchToDrainPoints, input.riseM});

    for (std::size_t i = 0; i < checks.size() && !out.recommended; ++i)
        if (checks[i].pass()) out.recommended = i;
    if (out.recommended) {
        out.candidates[*out.recommended].verdict = Verdict::Recommended;
        out.verdict = {Outcome::Recommended, *out.recommended, std::nullopt, std::nullopt};
        return out;
    }

    std::optional<std::size_t> rest;
    for (std::size_t i = 0; i < checks.size() && !rest; ++i)
        if (checks[i].sizeOk()) rest = i;
    if (!rest || !x.riser) {
        out.verdict = {Outcome::NoRowFits, out.candidates.size() - 1, fixedLoss(x, checks), std::nullopt};
        return out;
    }

    RiserFailure failure = RiserFailure::NoSmallRow;
    out.doubleRiser = doubleRiser(x, out.candidates, *rest, failure);
    out.verdict = out.doubleRiser ? LineVerdict{Outcome::DoubleRiser, *rest, std::nullopt, std::nullopt}
                                  : LineVerdict{Outcome::NoDoubleRiser, *rest, std::nullopt, failure};
    return out;
}

} // namespace lirvo::design
