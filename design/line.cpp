// One line: the candidate table and the recommendation.

#include "line.h"
#include "hydraulics.h"
#include "oilreturn.h"
#include "temploss.h"
#include "text.h"

#include <cctype>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace lirvo::design {

namespace {

constexpr double kCelsius = 273.15;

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
    double subcoolingK;        // at the liquid line's inlet
    // The limits as the verdicts write them, once per line.
    std::string budgetText, ceilingText, subcoolingText;

    Line(LineKind k, const LineInput &input, const CircuitStates &states)
        : kind(k), in(input), st(states), catalogue(*findCatalogue(input.catalogue))
    {
        const fluids::State &s = states.inlet(kind);
        rho = s.rho;
        mu = *s.mu;
        tC = s.T - kCelsius;
        massFlowKgS = states.massFlowKgH / 3600;
        loadRatio = states.minimumMassFlowKgH / states.massFlowKgH;
        roughnessM = catalogue.roughnessMm * 1e-3;
        sumLD = hydraulics::sumLD(in.fittings);
        componentsPa = 0;
        for (double kpa : in.componentsKPa) componentsPa += kpa * 1e3;
        staticPa = hydraulics::staticRise(rho, in.riseM);
        riser = kind != LineKind::Liquid && in.riseM > 0;
        subcoolingK = states.Tbubble - states.liquid.T;
        budgetText = text::limit(in.budgetK);
        ceilingText = text::limit(in.maxVelocityMS);
        subcoolingText = text::limit(subcoolingK);
    }

    temploss::Loss loss(double dp) const
    {
        const fluids::Fluid &f = *st.fluid;
        switch (kind) {
        case LineKind::Suction: return temploss::suction(f, st.T0, st.p0, dp);
        case LineKind::Discharge: return temploss::discharge(f, st.TK, st.pk, dp);
        case LineKind::Liquid: return temploss::liquid(f, st.Tbubble, st.pk, dp);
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

    std::string loadWords() const
    {
        return st.minimumLoadGiven ? "the minimum load of " + text::fixed(st.minimumCapacityKW, 1) + " kW"
                                   : "full load";
    }
};

struct Checks {
    bool flashes = false, overBudget = false, tooFast = false, tooSlow = false;

    bool sizeOk() const { return !flashes && !overBudget && !tooFast; }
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
    const temploss::Loss l = x.loss(dp);

    c.velocityMS = fl.velocityMS;
    c.velocityMinLoadMS = fl.velocityMS * x.loadRatio;
    c.reynolds = fl.reynolds;
    c.frictionFactor = fl.frictionFactor;
    c.fittingsEquivalentLengthM = sumK * d / fl.frictionFactor;
    c.dpFrictionKPa = dpFriction / 1e3;
    c.dpStaticKPa = x.staticPa / 1e3;
    c.dpComponentsKPa = x.componentsPa / 1e3;
    c.dpKPa = dp / 1e3;
    c.dtK = l.dtK;
    c.dtBeyondCurve = l.beyondCurve;
    const double volume = std::numbers::pi * d * d / 4 * x.in.lengthM;
    c.volumeL = volume * 1e3;
    c.chargeKg = volume * x.rho;

    std::vector<std::string> why;
    if (x.kind == LineKind::Liquid) {
        c.subcoolingLeftK = x.subcoolingK - l.dtK;
        ck.flashes = *c.subcoolingLeftK <= 0;
        if (ck.flashes)
            why.push_back("flashes: the " + x.subcoolingText + " K of subcooling is used up" +
                          (l.beyondCurve ? "" : ", " + text::fixed(-*c.subcoolingLeftK, 2) + " K short"));
    }
    ck.overBudget = l.beyondCurve || l.dtK > x.in.budgetK;
    if (ck.overBudget)
        why.push_back(l.beyondCurve ? "temperature loss above " + text::fixed(l.dtK, 1) + " K: the drop of " +
                                          text::fixed(c.dpKPa, 0) + " kPa runs off the saturation curve"
                                    : "temperature loss " + text::fixed(l.dtK, 2) + " K above the " +
                                          x.budgetText + " K budget");
    ck.tooFast = c.velocityMS > x.in.maxVelocityMS;
    if (ck.tooFast)
        why.push_back(text::fixed(c.velocityMS, 1) + " m/s above the " + x.ceilingText + " m/s ceiling");
    if (x.riser) {
        const double need = x.oilNeed(r);
        c.oilMinimumVelocityMS = need;
        c.oilReturnOk = c.velocityMinLoadMS >= need;
        ck.tooSlow = !*c.oilReturnOk;
        if (ck.tooSlow)
            why.push_back("oil stays in the riser: " + text::fixed(c.velocityMinLoadMS, 1) + " m/s at " +
                          (x.st.minimumLoadGiven ? "minimum" : "full") + " load, " + text::fixed(need, 1) +
                          " m/s needed");
    }

    c.verdict = ck.flashes      ? Verdict::Flashes
              : ck.overBudget ? Verdict::OverBudget
              : ck.tooFast    ? Verdict::TooFast
              : ck.tooSlow    ? Verdict::TooSlowForOil
                              : Verdict::Passes;
    for (const std::string &w : why) c.verdictText += (c.verdictText.empty() ? "" : "; ") + w;
    if (why.empty()) c.verdictText = "within every limit, larger than needed";
    return c;
}

std::string recommendedWords(const Line &x, const Candidate &c)
{
    std::string s = std::string(c.row->label) + ": " + text::fixed(c.dpKPa, 1) + " kPa, " + text::fixed(c.dtK, 2) +
                    " K of the " + text::limit(x.in.budgetK) + " K budget, " + text::fixed(c.velocityMS, 1) +
                    " m/s within the " + text::limit(x.in.maxVelocityMS) + " m/s ceiling";
    if (c.oilReturnOk)
        s += "; oil returns up the " + text::limit(x.in.riseM) + " m riser at " + x.loadWords() + " (" +
             text::fixed(c.velocityMinLoadMS, 1) + " m/s, " + text::fixed(*c.oilMinimumVelocityMS, 1) +
             " m/s needed)";
    if (c.subcoolingLeftK)
        s += "; " + text::fixed(*c.subcoolingLeftK, 2) + " K of the " + text::limit(x.subcoolingK) +
             " K subcooling left";
    return s + ".";
}

// What no tube size changes: the components and a rise.
std::string fixedPartWords(const Line &x, const std::vector<Checks> &checks)
{
    if (x.componentsPa + x.staticPa <= 0) return {};
    const temploss::Loss fixed = x.loss(x.componentsPa + x.staticPa);
    const std::string what = x.componentsPa > 0 && x.staticPa > 0 ? "the components and the rise"
                           : x.componentsPa > 0                   ? "the components"
                                                                  : "the rise";
    const std::string cost = fixed.beyondCurve ? "more than " + text::fixed(fixed.dtK, 1) : text::fixed(fixed.dtK, 2);
    std::string s;
    bool allOver = true, allFlash = true;
    for (const Checks &ck : checks) {
        allOver = allOver && ck.overBudget;
        allFlash = allFlash && ck.flashes;
    }
    if (x.kind == LineKind::Liquid && allFlash && (fixed.beyondCurve || fixed.dtK >= x.subcoolingK))
        s += " " + what + " alone cost " + cost + " K, which uses up the " + text::limit(x.subcoolingK) +
             " K of subcooling: the liquid needs more subcooling whatever the tube.";
    else if (allOver && (fixed.beyondCurve || fixed.dtK >= x.in.budgetK))
        s += " " + what + " alone cost " + cost + " K, which leaves nothing of the " + text::limit(x.in.budgetK) +
             " K budget: no tube size meets it; raise the budget.";
    if (!s.empty()) s[1] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[1])));
    return s;
}

// design.h states the rule; nullopt with the reason when no pair qualifies.
std::optional<DoubleRiser> doubleRiser(const Line &x, const std::vector<Candidate> &cands, std::size_t rest,
                                       std::string &reason)
{
    const auto rows = x.catalogue.rows;
    const double m = x.massFlowKgS;
    const double target = x.gradient(rows[rest], m);
    const double ceiling = x.in.maxVelocityMS;

    bool anySmall = false, anyPair = false;
    for (std::size_t s = rest; s-- > 0;) {
        const Candidate &cs = cands[s];
        if (!(cs.velocityMinLoadMS >= x.oilNeed(rows[s]) && cs.velocityMinLoadMS <= ceiling)) continue;
        anySmall = true;
        for (std::size_t l = s; l < rows.size(); ++l) {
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
            dr.smallVelocityMS = us;
            dr.largeVelocityMS = ul;
            dr.smallShare = share;
            dr.text = "Double riser: " + std::string(rows[s].label) + " carries the oil up alone at " + x.loadWords() +
                      " (" + text::fixed(cs.velocityMinLoadMS, 1) + " m/s, " +
                      text::fixed(x.oilNeed(rows[s]), 1) + " m/s needed); with " + std::string(rows[l].label) +
                      " beside it the pair carries full load (" + text::fixed(us, 1) + " and " +
                      text::fixed(ul, 1) + " m/s, " + text::fixed(100 * share, 0) +
                      " % of the flow in the small riser), no more friction per metre than " +
                      std::string(rows[rest].label) + ", which the rest of the line takes.";
            return dr;
        }
    }
    reason = !anySmall ? "no row carries the oil up alone at " + x.loadWords() + " within the ceiling"
           : !anyPair  ? "no pair keeps the friction per metre of " + std::string(rows[rest].label) +
                            " within the ceiling"
                       : "at full load the large riser's share would not carry the oil";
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

    if (x.riser && !states.minimumLoadGiven)
        out.warnings.push_back("no minimum load given: oil return up the " + text::limit(input.riseM) +
                               " m riser is checked at full load only");

    for (std::size_t i = 0; i < checks.size() && !out.recommended; ++i)
        if (checks[i].pass()) out.recommended = i;
    if (out.recommended) {
        Candidate &best = out.candidates[*out.recommended];
        best.verdict = Verdict::Recommended;
        best.verdictText = "recommended: the smallest row within every limit";
        out.verdict = recommendedWords(x, best);
        return out;
    }

    std::optional<std::size_t> rest;
    for (std::size_t i = 0; i < checks.size() && !rest; ++i)
        if (checks[i].sizeOk()) rest = i;
    if (!rest || !x.riser) {
        const Candidate &last = out.candidates.back();
        out.verdict = "No row of " + std::string(x.catalogue.name) + " meets every limit: even the largest, " +
                      std::string(last.row->label) + ", fails (" + last.verdictText + ").";
        const std::string fixed = fixedPartWords(x, checks);
        out.verdict += fixed.empty() ? " Parallel lines or a catalogue with larger rows would carry the flow." : fixed;
        return out;
    }

    const Candidate &r = out.candidates[*rest];
    out.verdict = "No single row stays within the budget and the ceiling and still carries the oil up the " +
                  text::limit(input.riseM) + " m riser at " + x.loadWords() + ": " + std::string(r.row->label) +
                  ", the smallest within the budget (" + text::fixed(r.dtK, 2) + " K) and the ceiling, gives " +
                  text::fixed(r.velocityMinLoadMS, 1) + " m/s where the oil needs " +
                  text::fixed(*r.oilMinimumVelocityMS, 1) + " m/s.";
    std::string reason;
    out.doubleRiser = doubleRiser(x, out.candidates, *rest, reason);
    out.verdict += out.doubleRiser ? " " + out.doubleRiser->text
                                   : " No double riser of this catalogue does either: " + reason + ".";
    return out;
}

} // namespace lirvo::design
