// A blend's states at (T, p), (p, h) and (p, s); mixtureflash.h states the
// rules.
#include "mixtureflash.h"

#include "mixturecritical.h"
#include "mixturestate.h"
#include "rootfinding.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace lirvo::fluids::multifluid {

using messages::bar;
using messages::kelvin;
using messages::number;

Phase phaseAbove(const Model &m, double T, double p, Branch branch)
{
    const Model::Critical &c = critical(m);
    if (T >= c.T) return p >= c.p ? Phase::Supercritical : Phase::Vapour;
    return branch == Branch::Liquid ? Phase::Liquid : Phase::Vapour;
}

namespace {

Vec blend(const Model &m) { return m.z; }

bool flashTP(const Model &m, double T, double p, Vec K, Flash &f);

// A flash at (T, p) between the bubble point b and the dew point d of the
// same T (or the same p), with K and beta interpolated between them.
bool flashBetween(const Model &m, double T, double p, const Tie &b, const Tie &d, Flash &f)
{
    const bool atT = b.T == d.T;
    const double w = atT ? (std::log(b.p) - std::log(p)) / (std::log(b.p) - std::log(d.p)) : (T - b.T) / (d.T - b.T);
    Vec K{};
    for (std::size_t i = 0; i < m.n; ++i)
        K[i] = std::exp((1 - w) * std::log(b.y[i] / b.x[i]) + w * std::log(d.y[i] / d.x[i]));
    f.beta = std::clamp(w, 0.0, 1.0);
    f.tie.rhoL = b.rhoL;
    f.tie.rhoV = d.rhoV;
    return flashTP(m, T, p, K, f);
}

} // namespace

// The single phase at (T, p): liquid above the bubble pressure, vapour below
// the dew pressure; where no bubble or dew point exists (above the critical
// temperature) the root the pressure reaches from the gaseous side, or the
// dense one above the critical pressure, unless the state lies in the box
// about the critical point that nearCritical refuses.
Placed placeTP(const Model &m, double T, double p, bool twoPhaseOk)
{
    const Vec z = blend(m);
    double lnB, lnD;
    const bool inTable = curvesAt(m, T, lnB, lnD);
    if (inTable) {
        const double lnp = std::log(p);
        if (lnp > lnB + kCurveMargin)
            return {evaluate(m, z, T, densityOrFail(m, z, T, p, Branch::Liquid, liquidGuess(m, z, T))), Phase::Liquid};
        if (lnp < lnD - kCurveMargin) return {evaluate(m, z, T, densityOrFail(m, z, T, p, Branch::Vapour, 0)), Phase::Vapour};
    }
    Tie b, d;
    bool haveB = false, haveD = false;
    const Model::Critical &c = critical(m);
    // Beyond the table's top, outside the box about the critical point, a
    // state lies clear of both curves (the dew pressure rises with T, the
    // bubble pressure stays below 5 % above the critical one): the walk
    // that would solve them is not needed.
    if (T < c.T && (inTable || nearCritical(m, T, p))) {
        haveB = solveTie(m, Kind::Bubble, Fixed::T, T, b);
        haveD = solveTie(m, Kind::Dew, Fixed::T, T, d);
    }
    if (haveB && haveD) {
        if (p >= b.p) return {evaluate(m, z, T, densityOrFail(m, z, T, p, Branch::Liquid, b.rhoL)), Phase::Liquid};
        if (p <= d.p) return {evaluate(m, z, T, densityOrFail(m, z, T, p, Branch::Vapour, 0)), Phase::Vapour};
        if (!twoPhaseOk)
            fail(m, "at " + kelvin(T) + ", " + bar(p) + " lies between the dew pressure " + bar(d.p) +
                        " and the bubble pressure " + bar(b.p) + ": two-phase, give the quality instead");
        Flash f;
        if (!flashBetween(m, T, p, b, d, f)) fail(m, "the flash at " + kelvin(T) + " and " + bar(p) + " did not converge");
        return {Point{}, Phase::TwoPhase, f};
    }
    if (nearCritical(m, T, p))
        fail(m, kelvin(T) + " and " + bar(p) + " lie too close to the critical point (" + kelvin(c.T) + ", " +
                    bar(c.p) + ") for the bubble and dew points that would place them");
    const Branch branch = p >= c.p ? Branch::Liquid : Branch::Vapour;
    double rho = branch == Branch::Liquid ? std::max(liquidGuess(m, z, T), 2 * c.rho) : 0;
    if (!densityTP(m, z, T, p, branch, rho)) {
        rho = branch == Branch::Liquid ? 0 : 2 * c.rho;
        rho = densityOrFail(m, z, T, p, branch == Branch::Liquid ? Branch::Vapour : Branch::Liquid, rho);
    }
    return {evaluate(m, z, T, rho), phaseAbove(m, T, p, branch)};
}

namespace {

double given(const Point &pt, Given g) { return g == Given::H ? pt.h() : pt.s(); }

// How far beyond the ends of the dome that the curves' table gives a (p, h)
// or (p, s) state must lie, as a fraction of the dome's width, to be single-
// phase without the exact ends: over a hundred times their distance, which
// test_mixture finds below 5e-7 for every blend.
constexpr double kClearOfDome = 1e-4;

bool rachfordRice(const Model &m, const Vec &K, double &beta)
{
    double lo = 0, hi = 1;
    for (std::size_t i = 0; i < m.n; ++i) {
        if (K[i] > 1) lo = std::max(lo, (m.z[i] * K[i] - 1) / (K[i] - 1));
        if (K[i] < 1) hi = std::min(hi, (1 - m.z[i]) / (1 - K[i]));
    }
    if (!(lo < hi)) return false;
    beta = std::clamp(beta, lo, hi);
    for (int it = 0; it < 100; ++it) {
        double g = 0, dg = 0;
        for (std::size_t i = 0; i < m.n; ++i) {
            const double t = 1 + beta * (K[i] - 1);
            g += m.z[i] * (K[i] - 1) / t;
            dg -= m.z[i] * (K[i] - 1) * (K[i] - 1) / (t * t);
        }
        if (g > 0) lo = beta; else hi = beta;
        double next = beta - g / dg;
        if (!(next > lo && next < hi)) next = 0.5 * (lo + hi);
        if (std::abs(next - beta) < 1e-15 || hi - lo < 1e-15) {
            beta = next;
            return true;
        }
        beta = next;
    }
    return true;
}

bool flashTP(const Model &m, double T, double p, Vec K, Flash &f)
{
    Tie &s = f.tie;
    s.T = T;
    s.p = p;
    for (int it = 0; it < 300; ++it) {
        if (!rachfordRice(m, K, f.beta)) return false;
        double sx = 0, sy = 0;
        for (std::size_t i = 0; i < m.n; ++i) {
            s.x[i] = m.z[i] / (1 + f.beta * (K[i] - 1));
            s.y[i] = K[i] * s.x[i];
            sx += s.x[i];
            sy += s.y[i];
        }
        for (std::size_t i = 0; i < m.n; ++i) {
            s.x[i] /= sx;
            s.y[i] /= sy;
        }
        // ln phi from the density solves' last Newton steps, as the bubble
        // and dew points take them.
        Fugacity fL, fV;
        if (!densityTP(m, s.x, T, p, Branch::Liquid, s.rhoL, &fL)) return false;
        if (!densityTP(m, s.y, T, p, Branch::Vapour, s.rhoV, &fV)) return false;
        double change = 0;
        for (std::size_t i = 0; i < m.n; ++i) {
            const double k = std::exp(fL.lnPhi[i] - fV.lnPhi[i]);
            change = std::max(change, std::abs(k / K[i] - 1));
            K[i] = k;
        }
        if (change < 1e-12) return true;
    }
    return false;
}

// The single-phase temperature at p where h (or s) meets the target, on a
// branch, in [lo, hi]: Newton's method with the slope cp (or cp / T), kept
// in the bracket.
Point solveT(const Model &m, double p, double target, Given g, double lo, double hi, Branch branch, double T,
             double rho)
{
    const Vec z = blend(m);
    double last = kInf;
    for (int it = 0; it < 200; ++it) {
        if (!(T > lo && T < hi)) T = 0.5 * (lo + hi);
        Fugacity fug;
        if (!densityTP(m, z, T, p, branch, rho, &fug)) {
            // Off the branch: the bracket's other half.
            if (branch == Branch::Liquid) hi = T; else lo = T;
            T = 0.5 * (lo + hi);
            rho = 0;
            continue;
        }
        // h (or s) from the density solve's own terms; the answer itself
        // evaluated afresh.
        const Point pt = evaluateFrom(m, z, T, fug);
        const double r = given(pt, g) - target;
        if (r > 0) hi = T; else lo = T;
        double next = T - r / (g == Given::H ? pt.cp() : pt.cp() / T);
        if (std::abs(next - T) <= 1e-11 * T) return evaluate(m, z, T, rho);
        if (hi - lo <= 1e-11 * T) {
            // A bracket closed on one of its ends, short of the answer: the
            // state lies beyond the components' range (a liquid colder than
            // the blend's lowest temperature).
            if (std::abs(next - T) > 1e-6 * T)
                fail(m, std::string("at ") + bar(p) + " the given " + (g == Given::H ? "enthalpy" : "entropy") +
                            " lies outside the components' equations of state (" + kelvin(m.Tmin) + " to " +
                            kelvin(m.Tmax) + ")");
            return evaluate(m, z, T, rho);
        }
        if (!(next > lo && next < hi) || std::abs(next - T) > 0.5 * last) next = 0.5 * (lo + hi);
        last = std::abs(next - T);
        T = next;
    }
    fail(m, std::string("the temperature for the given ") + (g == Given::H ? "enthalpy" : "entropy") + " at " + bar(p) +
                " did not converge");
}

void fillSplit(const Model &m, Split *split, double beta, const Vec &x, const Vec &y)
{
    if (!split) return;
    split->vapourMoleFraction = beta;
    split->liquid.assign(x.begin(), x.begin() + static_cast<std::ptrdiff_t>(m.n));
    split->vapour.assign(y.begin(), y.begin() + static_cast<std::ptrdiff_t>(m.n));
}

// Inside the dome at p, the vapour fraction beta, T and the K factors at
// once: each step the phases' densities and fugacities at (T, p) and their
// compositions, K by substitution, and beta and T by Newton's method on the
// Rachford-Rice sum and the flash's h (or s) together, their slopes from
// the fugacities' T derivatives, the dome's width (hV - hL at the step's
// phases) and the phases' cp (or cp / T). It converges at the
// substitution's own rate, where a search on beta that converges a tie line
// at each of its steps pays that rate three or four times over. Started
// from the ends b and d as that search is; false when it does not settle
// within 40 steps, leaves the dome or meets a trivial solution, and the
// search takes over.
bool coupledFlash(const Model &m, double p, double target, Given g, const Tie &b, const Tie &d, double vL, double vV,
                  Flash &f)
{
    double beta = std::clamp((target - vL) / (vV - vL), 1e-6, 1 - 1e-6);
    Tie &t = f.tie;
    t = b;
    t.p = p;
    t.T = b.T + beta * (d.T - b.T);
    Vec K{};
    for (std::size_t i = 0; i < m.n; ++i)
        K[i] = std::exp((1 - beta) * std::log(b.y[i] / b.x[i]) + beta * std::log(d.y[i] / d.x[i]));
    auto split = [&] {
        double sx = 0, sy = 0;
        for (std::size_t i = 0; i < m.n; ++i) {
            t.x[i] = m.z[i] / (1 + beta * (K[i] - 1));
            t.y[i] = K[i] * t.x[i];
            sx += t.x[i];
            sy += t.y[i];
        }
        for (std::size_t i = 0; i < m.n; ++i) {
            t.x[i] /= sx;
            t.y[i] /= sy;
        }
    };
    split();
    t.rhoV = d.rhoV;
    const double width = std::abs(vV - vL);
    for (int it = 0; it < 40; ++it) {
        Fugacity fL, fV;
        if (!densityTP(m, t.x, t.T, p, Branch::Liquid, t.rhoL, &fL)) return false;
        if (!densityTP(m, t.y, t.T, p, Branch::Vapour, t.rhoV, &fV)) return false;
        if (!(t.rhoL > 1.02 * t.rhoV)) return false;
        const Point L = evaluateFrom(m, t.x, t.T, fL), V = evaluateFrom(m, t.y, t.T, fV);
        const double hL = given(L, g), hV = given(V, g);
        const double H = (1 - beta) * hL + beta * hV - target;
        const double HT = g == Given::H ? (1 - beta) * L.cp() + beta * V.cp() : ((1 - beta) * L.cp() + beta * V.cp()) / t.T;
        const double Hb = hV - hL;
        double F = 0, Fb = 0, FT = 0, change = 0;
        for (std::size_t i = 0; i < m.n; ++i) {
            const double k = std::exp(fL.lnPhi[i] - fV.lnPhi[i]);
            change = std::max(change, std::abs(k / K[i] - 1));
            K[i] = k;
            const double tt = 1 + beta * (k - 1);
            F += m.z[i] * (k - 1) / tt;
            Fb -= m.z[i] * (k - 1) * (k - 1) / (tt * tt);
            FT += m.z[i] * k / (tt * tt) * (fL.dT[i] - fV.dT[i]);
        }
        const double det = Fb * HT - FT * Hb;
        if (!std::isfinite(det) || det == 0) return false;
        const double db = (-F * HT + FT * H) / det, dT = (-Fb * H + F * Hb) / det;
        if (std::abs(dT) > 10) return false;
        // Converged when K, and the beta and T that H was found at, no
        // longer move: the tie line to 1e-11 as everywhere, and beta to
        // 1e-10 of the answer as the search's rule.
        if (change < kTieTolerance && std::abs(F) < 0.1 * kTieTolerance && std::abs(db) < 1e-12 &&
            std::abs(dT) < 1e-12 * t.T && std::abs(H) <= 1e-10 * width + 1e-12 * std::abs(target) + 1e-10) {
            f.beta = beta;
            split();
            // The phases stay at the densities found at this T.
            return true;
        }
        beta += db;
        t.T += dT;
        if (!(beta > 0 && beta < 1) || !(t.T > m.Tmin * 0.9 && t.T < m.Tmax)) return false;
        split();
    }
    return false;
}

// Inside the dome at p, between the ends b (the bubble point) and d (the dew
// point) whose h (or s) are vL and vV: exact ends, or with exactEnds false
// the table's, when the answer is nullopt if it lies too near them to be
// bounded by them.
std::optional<State> inDome(const Model &m, double p, double target, Given g, const Tie &b, const Tie &d, double vL,
                            double vV, Split *split, bool exactEnds)
{
    // Else the vapour fraction beta, by the Illinois variant of
    // regula falsi on the flash's h (or s), nearly linear in beta; each step
    // a flash at (p, beta) started from T and K interpolated between the
    // ends. (Searching on T instead fails a near-azeotrope, whose whole dome
    // spans a few thousandths of a kelvin.) After the first step each
    // starts from the last one's tie line, a little way off. Far from the
    // answer a step needs no tie line to 1e-11: each is converged to a
    // thousandth of how far the last one missed, and the last to the full
    // tolerance.
    // A vapour fraction a hair from 0 or 1 leaves T and the mean density
    // within the tie lines' tolerance of the ends, which bound them exactly:
    // saturationAtP's bubble and dew points.
    auto finish = [&](const Flash &f) -> std::optional<State> {
        State st = twoPhase(m, f, split);
        const double Tlo = std::min(b.T, d.T), Thi = std::max(b.T, d.T);
        const double rlo = std::min(d.rhoV, b.rhoL) * m.Mz, rhi = std::max(d.rhoV, b.rhoL) * m.Mz;
        // Ends from the table stand within 1e-5 K of the exact ones; an
        // answer that near them may need the exact ends' bounds.
        if (!exactEnds &&
            !(st.T > Tlo + 1e-4 && st.T < Thi - 1e-4 && st.rho > rlo * (1 + 1e-6) && st.rho < rhi * (1 - 1e-6)))
            return std::nullopt;
        st.T = std::clamp(st.T, Tlo, Thi);
        st.rho = std::clamp(st.rho, rlo, rhi);
        return st;
    };
    if (Flash f; coupledFlash(m, p, target, g, b, d, vL, vV, f)) return finish(f);

    bool haveLast = false;
    double tol = 1e-5;
    auto evalAt = [&](double beta, Flash &f) {
        Tie &t = f.tie;
        if (!haveLast) {
            t = b;
            t.T = b.T + beta * (d.T - b.T);
            for (std::size_t i = 0; i < m.n; ++i) {
                const double K = std::exp((1 - beta) * std::log(b.y[i] / b.x[i]) + beta * std::log(d.y[i] / d.x[i]));
                t.x[i] = m.z[i] / (1 + beta * (K - 1));
                t.y[i] = K * t.x[i];
            }
            t.rhoV = d.rhoV;
        }
        haveLast = true;
        f.beta = beta;
        // As in solveTie: the phases at the final T unless the last step
        // lies well within the densities' own tolerance.
        if (!convergeBeta(m, beta, Fixed::P, t, tol) ||
            (t.lastStep > 1e-12 && (!densityTP(m, t.x, t.T, p, Branch::Liquid, t.rhoL) ||
                                    !densityTP(m, t.y, t.T, p, Branch::Vapour, t.rhoV))))
            fail(m, "the flash at " + bar(p) + " and a vapour fraction of " + number(beta) + " did not converge");
        const Point Lp = evaluate(m, t.x, t.T, t.rhoL), Vp = evaluate(m, t.y, t.T, t.rhoV);
        return (1 - beta) * given(Lp, g) + beta * given(Vp, g) - target;
    };
    double a = 0, c = 1, ra = vL - target, rc = vV - target;
    int side = 0;
    Flash f;
    // The secant through the last two steps where it stays in the bracket:
    // the bracket's ends lie on the dome's edges, far from the answer.
    double lastBeta = -1, lastR = 0, prevBeta = -1, prevR = 0;
    for (int it = 0; it < 100; ++it) {
        double beta = c - rc * (c - a) / (rc - ra);
        if (prevBeta >= 0 && lastR != prevR) {
            const double secant = lastBeta - lastR * (lastBeta - prevBeta) / (lastR - prevR);
            if (secant > a && secant < c) beta = secant;
        }
        if (!(beta > a && beta < c)) beta = 0.5 * (a + c);
        const double r = evalAt(beta, f);
        // Done when the vapour fraction is within 1e-10 of the answer
        // (r over the dome's width), which a tie line to 1e-11 can resolve;
        // closer, its own rounding only moves the secant about.
        if (std::abs(r) <= 1e-10 * std::abs(vV - vL) + 1e-12 * std::abs(target) + 1e-10 || c - a <= 1e-14) {
            if (tol > kTieTolerance) {
                tol = kTieTolerance;
                evalAt(beta, f);
            }
            return finish(f);
        }
        tol = std::clamp(1e-3 * std::abs(r / (vV - vL)), kTieTolerance, 1e-5);
        prevBeta = lastBeta;
        prevR = lastR;
        lastBeta = beta;
        lastR = r;
        illinoisStep(beta, r, a, ra, c, rc, side);
    }
    fail(m, std::string("the two-phase flash for the given ") + (g == Given::H ? "enthalpy" : "entropy") + " at " +
                bar(p) + " did not converge");
}

} // namespace

void fillSplit(const Model &m, Split *split, const State &st)
{
    fillSplit(m, split, st.phase == Phase::Vapour || st.phase == Phase::Supercritical ? 1 : 0, m.z, m.z);
}

State twoPhase(const Model &m, const Flash &f, Split *split)
{
    fillSplit(m, split, f.beta, f.tie.x, f.tie.y);
    ensureOffsets(m);
    const Tie &s = f.tie;
    const Point L = evaluate(m, s.x, s.T, s.rhoL), V = evaluate(m, s.y, s.T, s.rhoV);
    // At a vapour fraction of 1 the rounding of the molar masses may leave
    // q an ulp above it.
    const double q = std::min(1.0, f.beta * mixMolarMass(m, s.y) / m.Mz);
    State st;
    st.phase = Phase::TwoPhase;
    st.T = s.T;
    st.p = s.p;
    st.rho = m.Mz / ((1 - f.beta) / s.rhoL + f.beta / s.rhoV);
    st.h = ((1 - f.beta) * L.h() + f.beta * V.h() + m.hOffset) / m.Mz;
    st.s = ((1 - f.beta) * L.s() + f.beta * V.s() + m.sOffset) / m.Mz;
    st.q = q;
    return st;
}

State flash(const Model &m, double p, double value, Given g, Split *split)
{
    checkP(m, p);
    requireFinite(m, g == Given::H ? "the enthalpy" : "the entropy", value);
    ensureOffsets(m);
    const Vec z = blend(m);
    const double target = value * m.Mz - (g == Given::H ? m.hOffset : m.sOffset);   // per mole, raw

    // Clear of the dome, a state needs no exact bubble and dew points: the
    // curves' table puts them within 1e-5 K, and the blend's own phase at
    // (p, T) there has h (or s) within 5e-7 of the dome's width of the exact
    // end's; a target further than kClearOfDome of that width beyond either
    // is single-phase, its temperature bracketed by that end. Nearer, the
    // exact ends decide, as below.
    Fugacity fb, fd;
    if (Tie tb, td; !nearCriticalPressure(m, p) && tableStart(m, Kind::Bubble, Fixed::P, p, tb) &&
                    tableStart(m, Kind::Dew, Fixed::P, p, td) && tb.T >= m.Tmin &&
                    densityTP(m, z, tb.T, p, Branch::Liquid, tb.rhoL, &fb) &&
                    densityTP(m, z, td.T, p, Branch::Vapour, td.rhoV, &fd)) {
        const Point L = evaluateFrom(m, z, tb.T, fb), V = evaluateFrom(m, z, td.T, fd);
        const double vL = given(L, g), vV = given(V, g), margin = kClearOfDome * (vV - vL);
        if (target < vL - margin) {
            const double T0 = L.T - (vL - target) / (g == Given::H ? L.cp() : L.cp() / L.T);
            return makeState(m, solveT(m, p, target, g, m.Tmin, L.T, Branch::Liquid, T0, L.rho), Phase::Liquid, p);
        }
        if (target > vV + margin) {
            const double T0 = V.T + (target - vV) / (g == Given::H ? V.cp() : V.cp() / V.T);
            return makeState(m, solveT(m, p, target, g, V.T, m.Tmax, Branch::Vapour, T0, V.rho), Phase::Vapour, p);
        }
        // As far inside, the table's ends start and bracket the search in
        // the dome as well as the exact ones.
        if (target > vL + margin && target < vV - margin)
            if (std::optional<State> st = inDome(m, p, target, g, tb, td, vL, vV, split, false)) return *st;
    }

    Tie b, d;
    const Model::Critical &crit = critical(m);
    // A zeotrope's dome may rise a little above its critical pressure.
    double top = crit.p;
    for (const auto *nodes : {&curveNodes(m, Kind::Bubble), &curveNodes(m, Kind::Dew)})
        if (!nodes->empty()) top = std::max(top, std::exp(nodes->back().lnp));
    bool sat = p < top;
    if (sat) {
        sat = solveTie(m, Kind::Bubble, Fixed::P, p, b) && solveTie(m, Kind::Dew, Fixed::P, p, d);
        // A dome wholly below the components' range leaves vapour only.
        if (sat && d.T < m.Tmin) sat = false;
    }
    if (!sat) {
        if (nearCriticalPressure(m, p))
            fail(m, "at " + bar(p) + ", too close to the critical pressure " + bar(crit.p) +
                        " for the bubble and dew points that would place the state");
        // Above the dome, or below its foot: one phase along the whole isobar.
        const Branch branch = p >= crit.p ? Branch::Liquid : Branch::Vapour;
        const Point pt = solveT(m, p, target, g, m.Tmin, m.Tmax, branch, crit.T, 0);
        return makeState(m, pt, phaseAbove(m, pt.T, p, branch), p);
    }
    const Point L = evaluate(m, z, b.T, b.rhoL), V = evaluate(m, z, d.T, d.rhoV);
    const double vL = given(L, g), vV = given(V, g);
    if (b.T < m.Tmin && target < vV)
        fail(m, "at " + bar(p) + " the bubble point lies below the lower limit of the components' equations of state, " +
                    kelvin(m.Tmin) + ": only a vapour at or above the dew point, " + kelvin(d.T) + ", can be given");
    if (target <= vL) {
        const double T0 = b.T - (vL - target) / (g == Given::H ? L.cp() : L.cp() / L.T);
        return makeState(m, solveT(m, p, target, g, m.Tmin, b.T, Branch::Liquid, T0, b.rhoL), Phase::Liquid, p);
    }
    if (target >= vV) {
        const double T0 = d.T + (target - vV) / (g == Given::H ? V.cp() : V.cp() / V.T);
        return makeState(m, solveT(m, p, target, g, d.T, m.Tmax, Branch::Vapour, T0, d.rhoV), Phase::Vapour, p);
    }
    return *inDome(m, p, target, g, b, d, vL, vV, split, true);
}

} // namespace lirvo::fluids::multifluid
