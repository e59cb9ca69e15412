// A blend's bubble and dew points and the curves' table; mixtureequilibria.h
// states the rules.
#include "mixtureequilibria.h"

#include "ancillary.h"
#include "blendtables.h"
#include "fluiddata.h"
#include "mixturecritical.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <string>

namespace lirvo::fluids::multifluid {

using messages::bar;
using messages::kelvin;

// ---------------------------------------------------------------- ancillaries of the components

namespace {

// A component's vapour pressure and d ln p / dT: its ancillary below the
// critical temperature, beyond it the Wilson form through the critical point
// (a starting value only).
double componentPsat(const data::FluidData &f, double T, double *dlnp)
{
    const double Tlim = std::min(f.pL.Tmax, 0.995 * f.Tc);
    if (T < Tlim) {
        double slope;
        const double p = ancillary(f.pL, T, &slope);
        if (dlnp) *dlnp = slope / p;
        return p;
    }
    const double k = 5.373 * (1 + f.acentric);
    if (dlnp) *dlnp = k * f.Tc / (T * T);
    return f.pc * std::exp(k * (1 - f.Tc / T));
}

// Below the ancillary's range (a component below its own triple point, which
// a blend's range reaches) the value at the range's foot: extrapolated, the
// fit falls away (R134a's to a quarter of its liquid density 25 K down) and
// would start the liquid on the loop the equations draw inside the dome.
double componentRhoL(const data::FluidData &f, double T)
{
    const double Tlim = std::min(f.rhoL.Tmax, 0.98 * f.Tc);
    return T < Tlim ? ancillary(f.rhoL, std::max(T, f.rhoL.Tmin)) : f.rhoc;
}

} // namespace

// ---------------------------------------------------------------- density at (T, p, x)

// The liquid's starting density: ideal mixing of the components' saturated
// liquid volumes.
double liquidGuess(const Model &m, const Vec &x, double T)
{
    double v = 0;
    for (std::size_t i = 0; i < m.n; ++i) v += x[i] / componentRhoL(*m.c[i], T);
    return 1 / v;
}

// Newton's method on rho, to 1e-10 relative, within a bracket that tightens; a point with
// dp/drho <= 0 lies between the branches, so it bounds a vapour search from
// above and a liquid search from below. False when it does not converge.
bool densityTP(const Model &m, const Vec &x, double T, double p, Branch branch, double &rho, Fugacity *fug)
{
    const Reducing red = reducing(m, x);
    const double tau = red.Tr / T, RT = m.R * T;
    double lo = 0, hi = kInf;
    if (branch == Branch::Liquid) lo = 0.5 * red.rhor;   // no liquid is thinner than half the critical density
    else hi = 1.2 * red.rhor;
    if (!(rho > lo && rho < hi)) rho = branch == Branch::Liquid ? liquidGuess(m, x, T) : p / RT;
    if (!(rho > lo && rho < hi)) rho = std::isfinite(hi) ? 0.5 * (lo + hi) : 2 * lo;
    for (int it = 0; it < 100; ++it) {
        Vec ax{}, axd{}, axt{};
        const HelmholtzTerms r = residual(m, x, tau, rho / red.rhor, fug ? &ax : nullptr, fug ? &axd : nullptr,
                                          fug ? &axt : nullptr);
        const double pr = rho * RT * (1 + r.ad);
        const double dpdrho = RT * (1 + 2 * r.ad + r.add);
        if (!(dpdrho > 0) || !std::isfinite(pr)) {
            if (branch == Branch::Liquid) lo = rho; else hi = rho;
            rho = std::isfinite(hi) ? 0.5 * (lo + hi) : 1.1 * rho;
            continue;
        }
        const double step = (pr - p) / dpdrho;
        // Newton's error squares with each step (times rho p''/p', a few
        // units): after a step of 1e-7 rho what is left is far below 1e-10.
        if (std::abs(step) <= 1e-7 * rho) {
            if (fug) *fug = fugacityFrom(m, x, red, r, ax, axd, axt, T, rho, -step, p);
            rho -= step;
            return true;
        }
        if (pr > p) hi = rho; else lo = rho;
        double next = rho - step;
        if (!(next > lo && next < hi)) next = std::isfinite(hi) ? 0.5 * (lo + hi) : 1.5 * rho;
        rho = next;
        if (hi - lo <= 1e-14 * rho) return false;
    }
    return false;
}

double densityOrFail(const Model &m, const Vec &x, double T, double p, Branch branch, double guess)
{
    double rho = guess;
    if (!densityTP(m, x, T, p, branch, rho))
        fail(m, std::string("no ") + (branch == Branch::Liquid ? "liquid" : "vapour") + " density at " + kelvin(T) +
                    " and " + bar(p));
    return rho;
}

// ---------------------------------------------------------------- bubble and dew points

namespace {

// dp/dT along the bubble (dew) curve. With the bulk phase's composition
// fixed, the incipient phase's changes drop out of sum w_i d ln f_i when w
// is the incipient composition (Gibbs-Duhem), which leaves
//   dp/dT = -sum w (d ln phi_V/dT - d ln phi_L/dT) / sum w (d ln phi_V/dp - d ln phi_L/dp),
// Clapeyron's equation for a pure fluid. w need not sum to 1.
double curveSlope(const Model &m, const Vec &w, const Fugacity &L, const Fugacity &V)
{
    double dT = 0, dp = 0;
    for (std::size_t i = 0; i < m.n; ++i) {
        dT += w[i] * (V.dT[i] - L.dT[i]);
        dp += w[i] * (V.dp[i] - L.dp[i]);
    }
    return -dT / dp;
}

// Raoult's law from the components' vapour pressures.
Tie startAtT(const Model &m, Kind kind, double T)
{
    Tie s;
    s.T = T;
    Vec ps{};
    for (std::size_t i = 0; i < m.n; ++i) ps[i] = componentPsat(*m.c[i], T, nullptr);
    double sum = 0;
    for (std::size_t i = 0; i < m.n; ++i) sum += kind == Kind::Bubble ? m.z[i] * ps[i] : m.z[i] / ps[i];
    s.p = kind == Kind::Bubble ? sum : 1 / sum;
    for (std::size_t i = 0; i < m.n; ++i) {
        const double K = ps[i] / s.p;
        if (kind == Kind::Bubble) {
            s.x[i] = m.z[i];
            s.y[i] = m.z[i] * K;
        } else {
            s.y[i] = m.z[i];
            s.x[i] = m.z[i] / K;
        }
    }
    return s;
}

// The temperature at which Raoult's law gives p: bisection on ln p, which is
// monotonic in T.
Tie startAtP(const Model &m, Kind kind, double p)
{
    double lo = m.Tmin, hi = m.Tmax;
    for (int it = 0; it < 200 && hi - lo > 1e-6; ++it) {
        const double T = 0.5 * (lo + hi);
        if (startAtT(m, kind, T).p > p) hi = T; else lo = T;
    }
    Tie s = startAtT(m, kind, 0.5 * (lo + hi));
    s.p = p;
    return s;
}

} // namespace

// Successive substitution on K = phiL / phiV at a given vapour fraction beta
// (by moles; 0 the bubble point, 1 the dew point), from the start in s: the
// phases' compositions from K by the material balance, then the pressure
// (or the temperature) by a Newton step on the Rachford-Rice sum
// F = sum z (K - 1) / (1 + beta (K - 1)), which vanishes at equilibrium.
// F's slope comes from the fugacities' own p (or T) derivatives at fixed
// compositions: at a bubble or dew point its weights z K / (1 + beta (K -
// 1))^2 are the incipient phase's composition, so by Gibbs-Duhem the
// compositions' own error drops out of the step to first order, and the
// pressure converges about as fast as the compositions do (a step or two
// from the curves' table, where a slope from the components' vapour
// pressures needed two or three more). Where that slope has the wrong sign
// (far from the answer, or between the phases' spinodals) the vapour
// pressures' one stands in. Converged when the compositions change by less
// than tol (relative) and F is below tol / 10.
bool convergeBeta(const Model &m, double beta, Fixed fixed, Tie &s, double tol, int maxSteps)
{
    for (int it = 0; it < maxSteps; ++it) {
        Fugacity fL, fV;
        if (!densityTP(m, s.x, s.T, s.p, Branch::Liquid, s.rhoL, &fL)) return false;
        if (!densityTP(m, s.y, s.T, s.p, Branch::Vapour, s.rhoV, &fV)) return false;
        if (!(s.rhoL > 1.02 * s.rhoV)) return false;
        Vec K{}, x{}, y{}, weights{};
        double F = 0, dF = 0, exact = 0, sx = 0, sy = 0;
        for (std::size_t i = 0; i < m.n; ++i) {
            K[i] = std::exp(fL.lnPhi[i] - fV.lnPhi[i]);
            const double t = 1 + beta * (K[i] - 1);
            F += m.z[i] * (K[i] - 1) / t;
            x[i] = m.z[i] / t;
            y[i] = K[i] * x[i];
            sx += x[i];
            sy += y[i];
            double w = m.z[i] * K[i] / (t * t);
            weights[i] = w;
            if (fixed == Fixed::T) {
                exact += w * (fL.dp[i] - fV.dp[i]) * s.p;
                dF += w;
            } else {
                exact += w * (fL.dT[i] - fV.dT[i]);
            }
        }
        // At a bubble or dew point the weights are the incipient phase's
        // amounts.
        if (beta == 0 || beta == 1) s.dpdT = curveSlope(m, weights, fL, fV);
        double change = 0;
        for (std::size_t i = 0; i < m.n; ++i) {
            // The phase of the blend's own composition stays exactly that.
            const double xi = beta == 0 ? m.z[i] : x[i] / sx, yi = beta == 1 ? m.z[i] : y[i] / sy;
            change = std::max({change, std::abs(xi - s.x[i]) / m.z[i], std::abs(yi - s.y[i]) / m.z[i]});
            s.x[i] = xi;
            s.y[i] = yi;
        }
        const double RT = m.R * s.T, zL = s.p / (s.rhoL * RT), zV = s.p / (s.rhoV * RT);
        if (fixed == Fixed::T) {
            // Else d ln K / d ln p = (Z_L - 1) - (Z_V - 1): a liquid's
            // fugacity coefficient goes as 1 / p, a vapour's as exp((Z - 1) ln p).
            const double slope = exact < 0 && std::isfinite(exact) ? -exact : dF * std::clamp(zV - zL, 0.2, 1.0);
            const double step = std::clamp(F / slope, -1.0, 1.0);
            s.p *= std::exp(step);
            s.lastStep = std::abs(step);
        } else {
            // Else Clausius-Clapeyron: d ln K / dT is d ln p_sat / dT times
            // Z_V - Z_L (the components' vapour pressures asked only then).
            if (!(exact > 0 && std::isfinite(exact)))
                for (std::size_t i = 0; i < m.n; ++i) {
                    double dlnp;
                    componentPsat(*m.c[i], s.T, &dlnp);
                    dF += weights[i] * dlnp;
                }
            const double slope = exact > 0 && std::isfinite(exact) ? exact : dF * std::clamp(zV - zL, 0.2, 1.0);
            const double step = std::clamp(-F / slope, -10.0, 10.0);
            s.T += step;
            s.lastStep = std::abs(step) / s.T;
            if (!(s.T > m.Tmin * 0.9 && s.T < m.Tmax)) return false;
        }
        if (std::abs(F) < 0.1 * tol && change < tol) return true;
    }
    return false;
}

namespace {

// Solves A d = b in place (n by n, partial pivoting); false when singular.
bool solveLinear(double a[kMaxComponents + 1][kMaxComponents + 1], double b[kMaxComponents + 1], std::size_t n)
{
    for (std::size_t k = 0; k < n; ++k) {
        std::size_t piv = k;
        for (std::size_t i = k + 1; i < n; ++i)
            if (std::abs(a[i][k]) > std::abs(a[piv][k])) piv = i;
        if (!(std::abs(a[piv][k]) > 1e-300)) return false;
        if (piv != k) {
            for (std::size_t j = 0; j < n; ++j) std::swap(a[k][j], a[piv][j]);
            std::swap(b[k], b[piv]);
        }
        for (std::size_t i = k + 1; i < n; ++i) {
            const double f = a[i][k] / a[k][k];
            for (std::size_t j = k; j < n; ++j) a[i][j] -= f * a[k][j];
            b[i] -= f * b[k];
        }
    }
    for (std::size_t k = n; k-- > 0;) {
        double v = b[k];
        for (std::size_t j = k + 1; j < n; ++j) v -= a[k][j] * b[j];
        b[k] = v / a[k][k];
        if (!std::isfinite(b[k])) return false;
    }
    return true;
}

// Newton's method on (ln K_i, ln p) (or (ln K_i, T)) for a bubble or dew
// point, where the substitution above slows to a crawl: near the critical
// point its rate tends to 1. The equations: ln f_i equal in both phases
// and the incipient phase's amounts z K (or z / K) summing to 1. The
// incipient phase's n d ln phi_i / dn_j at constant T and p is
//   Psi_ij + 1 - RT (1 + rho dpsi_i/drho)(1 + rho dpsi_j/drho) / (dp/drho),
// Psi_ij = n d psi_i / dn_j at constant T and V (a forward difference,
// which psi takes exactly at any density), and the pressure's and the
// temperature's columns are the fugacities' own slopes. Each step at most
// 0.5 in ln K, 0.05 in ln p or 1 K. Converged when a step moves ln K and
// ln p (or T / 100 K) by less than 1e-10; false on a trivial solution
// (phases within 2 % in density) or after 50 steps.
bool newtonTie(const Model &m, Kind kind, Fixed fixed, Tie &s)
{
    const bool bubble = kind == Kind::Bubble;
    const std::size_t n = m.n;
    Vec u{};
    for (std::size_t i = 0; i < n; ++i) u[i] = std::log(s.y[i] / s.x[i]);
    for (int it = 0; it < 50; ++it) {
        Vec w{};
        double S = 0;
        for (std::size_t i = 0; i < n; ++i) {
            w[i] = bubble ? m.z[i] * std::exp(u[i]) : m.z[i] * std::exp(-u[i]);
            S += w[i];
        }
        Vec &inc = bubble ? s.y : s.x;
        for (std::size_t i = 0; i < n; ++i) {
            inc[i] = w[i] / S;
            (bubble ? s.x : s.y)[i] = m.z[i];
        }
        Fugacity fL, fV;
        if (!densityTP(m, s.x, s.T, s.p, Branch::Liquid, s.rhoL, &fL)) return false;
        if (!densityTP(m, s.y, s.T, s.p, Branch::Vapour, s.rhoV, &fV)) return false;
        if (!(s.rhoL > 1.02 * s.rhoV)) return false;
        const Fugacity &fi = bubble ? fV : fL, &fb = bubble ? fL : fV;
        s.dpdT = curveSlope(m, inc, fL, fV);
        const double rhoI = bubble ? s.rhoV : s.rhoL, sign = bubble ? 1 : -1;
        // Psi of the incipient phase by forward differences of psi.
        const double RT = m.R * s.T, h = 1e-7;
        const Vec psi0 = lnPhi(m, inc, s.T, rhoI, rhoI * RT);
        double a[kMaxComponents + 1][kMaxComponents + 1]{}, b[kMaxComponents + 1]{};
        for (std::size_t j = 0; j < n; ++j) {
            Vec xj = inc;
            xj[j] += h;
            for (std::size_t k = 0; k < n; ++k) xj[k] /= 1 + h;
            const double r = rhoI * (1 + h);
            const Vec psi = lnPhi(m, xj, s.T, r, r * RT);
            for (std::size_t i = 0; i < n; ++i) {
                const double Psi = (psi[i] - psi0[i]) / h;
                const double Phi = Psi + 1 - RT * (1 + rhoI * fi.psiRho[i]) * (1 + rhoI * fi.psiRho[j]) / fi.dpdrho;
                a[i][j] = sign * ((i == j ? 1 : 0) + Phi * w[j] / S);
            }
        }
        for (std::size_t i = 0; i < n; ++i) {
            b[i] = -(sign * u[i] + fi.lnPhi[i] - fb.lnPhi[i]);
            a[i][n] = fixed == Fixed::T ? s.p * (fi.dp[i] - fb.dp[i]) : fi.dT[i] - fb.dT[i];
            a[n][i] = sign * w[i];
        }
        b[n] = -(S - 1);
        if (!solveLinear(a, b, n + 1)) return false;
        double big = 0;
        for (std::size_t i = 0; i < n; ++i) big = std::max(big, std::abs(b[i]) / 0.5);
        big = std::max(big, fixed == Fixed::T ? std::abs(b[n]) / 0.05 : std::abs(b[n]) / 1.0);
        const double scale = big > 1 ? 1 / big : 1;
        double moved = 0;
        for (std::size_t i = 0; i < n; ++i) {
            u[i] += scale * b[i];
            moved = std::max(moved, std::abs(scale * b[i]));
        }
        if (fixed == Fixed::T) {
            s.p *= std::exp(scale * b[n]);
            s.lastStep = std::abs(scale * b[n]);
        } else {
            s.T += scale * b[n];
            s.lastStep = std::abs(scale * b[n]) / s.T;
            if (!(s.T > m.Tmin * 0.9 && s.T < m.Tmax)) return false;
        }
        moved = std::max(moved, fixed == Fixed::T ? s.lastStep : std::abs(scale * b[n]) / 100);
        S = 0;
        for (std::size_t i = 0; i < n; ++i) {
            w[i] = bubble ? m.z[i] * std::exp(u[i]) : m.z[i] * std::exp(-u[i]);
            S += w[i];
        }
        for (std::size_t i = 0; i < n; ++i) inc[i] = w[i] / S;
        if (moved < 1e-10 && scale == 1) return true;
    }
    return false;
}

// The substitution where it converges within 60 steps (everywhere but
// near the critical point), else Newton's method from the same start.
bool converge(const Model &m, Kind kind, Fixed fixed, Tie &s)
{
    const Tie start = s;
    if (convergeBeta(m, kind == Kind::Bubble ? 0.0 : 1.0, fixed, s, kTieTolerance, 60)) return true;
    s = start;
    return newtonTie(m, kind, fixed, s);
}

} // namespace

// ---------------------------------------------------------------- the curves' table

void solveCurves(const Model &m, std::vector<Model::Node> &bubble, std::vector<Model::Node> &dew)
{
    bubble.clear();
    dew.clear();
    Tie b = startAtT(m, Kind::Bubble, m.Tmin), d = startAtT(m, Kind::Dew, m.Tmin);
    auto node = [&](const Tie &t) {
        Model::Node n;
        n.lnp = std::log(t.p);
        for (std::size_t i = 0; i < m.n; ++i) n.lnK[i] = std::log(t.y[i] / t.x[i]);
        n.rhoL = t.rhoL;
        n.rhoV = t.rhoV;
        return n;
    };
    double pb = 0, pd = 0;   // the last node's pressures
    for (double T = m.Tmin; T < critical(m).T; T += kCurveStep) {
        b.T = d.T = T;
        if (!converge(m, Kind::Bubble, Fixed::T, b) || !converge(m, Kind::Dew, Fixed::T, d)) break;
        bubble.push_back(node(b));
        dew.push_back(node(d));
        // The next point starts from this one, its pressure moved along by
        // the ratio of the last two.
        const double rb = pb > 0 ? b.p / pb : 1, rd = pd > 0 ? d.p / pd : 1;
        pb = b.p;
        pd = d.p;
        b.p *= rb;
        d.p *= rd;
    }
}

const std::vector<Model::Node> &curveNodes(const Model &m, Kind kind)
{
    std::call_once(m.curvesOnce, [&] {
        if (const BlendTable *t = blendTable(m.data->name)) {
            m.bubbleNodes.assign(t->bubble.begin(), t->bubble.end());
            m.dewNodes.assign(t->dew.begin(), t->dew.end());
        } else {
            solveCurves(m, m.bubbleNodes, m.dewNodes);
        }
    });
    return kind == Kind::Bubble ? m.bubbleNodes : m.dewNodes;
}

namespace {

// Where T falls in the table, as a fractional node index u; false past
// either end.
bool tableIndex(const Model &m, double T, double &u)
{
    const std::size_t n = curveNodes(m, Kind::Bubble).size();
    u = (T - m.Tmin) / kCurveStep;
    return n >= 4 && u >= 0 && u <= static_cast<double>(n - 1);
}

// The four nodes about u and their cubic (Lagrange) weights.
std::size_t cubicWeights(std::size_t n, double u, double w[4])
{
    const auto k = static_cast<std::size_t>(u);
    const std::size_t j = std::min(k > 0 ? k - 1 : 0, n - 4);
    const double t = u - static_cast<double>(j);
    w[0] = -(t - 1) * (t - 2) * (t - 3) / 6;
    w[1] = t * (t - 2) * (t - 3) / 2;
    w[2] = -t * (t - 1) * (t - 3) / 2;
    w[3] = t * (t - 1) * (t - 2) / 6;
    return j;
}

double tableLnP(const std::vector<Model::Node> &nodes, double u)
{
    double w[4];
    const std::size_t j = cubicWeights(nodes.size(), u, w);
    double v = 0;
    for (int k = 0; k < 4; ++k) v += w[k] * nodes[j + static_cast<std::size_t>(k)].lnp;
    return v;
}

} // namespace

bool curvesAt(const Model &m, double T, double &lnB, double &lnD)
{
    double u;
    if (!tableIndex(m, T, u)) return false;
    lnB = tableLnP(m.bubbleNodes, u);
    lnD = tableLnP(m.dewNodes, u);
    return true;
}

// Within a few thousandths of a kelvin of the critical point even Newton's
// method stops short of where the phases merge (the 2 % rule above), and
// just beyond the critical temperature the dew curve still bends back over
// the states (retrograde condensation). Where neither curve can be solved, a
// state in the box from the table's top to 3 K past the critical
// temperature, and from 3 % below the table's last dew pressure to 5 %
// above the critical pressure, cannot be placed; below the critical
// temperature placeTP asks only after a bubble or dew point has failed.
bool nearCritical(const Model &m, double T, double p)
{
    const std::vector<Model::Node> &dew = curveNodes(m, Kind::Dew);
    const Model::Critical &c = critical(m);
    const double top = dew.empty() ? m.Tmin : m.Tmin + static_cast<double>(dew.size() - 1) * kCurveStep;
    const double lnLow = dew.empty() ? -kInf : dew.back().lnp - 0.03;
    const double lnp = std::log(p);
    return T >= top && T <= c.T + 3 && lnp >= lnLow && lnp <= std::log(c.p) + 0.05;
}

bool nearCriticalPressure(const Model &m, double p)
{
    const std::vector<Model::Node> &dew = curveNodes(m, Kind::Dew);
    const double lnp = std::log(p);
    return !dew.empty() && lnp >= dew.back().lnp - 0.03 && lnp <= std::log(critical(m).p) + 0.05;
}

namespace {

// A bubble or dew point's start from the table: at T, or at the T where
// the curve's ln p meets p (found on the interpolating cubic, whose ln p
// rises with T). False beyond the table.
bool startFromTable(const Model &m, Kind kind, Fixed fixed, double value, Tie &s)
{
    const std::vector<Model::Node> &nodes = curveNodes(m, kind);
    const std::size_t n = nodes.size();
    if (n < 4) return false;
    double u;
    if (fixed == Fixed::T) {
        if (!tableIndex(m, value, u)) return false;
        s.T = value;
        s.p = std::exp(tableLnP(nodes, u));
    } else {
        const double lnp = std::log(value);
        if (!(lnp >= nodes.front().lnp && lnp <= nodes.back().lnp)) return false;
        const auto it = std::upper_bound(nodes.begin(), nodes.end(), lnp,
                                         [](double v, const Model::Node &nd) { return v < nd.lnp; });
        const std::size_t k = std::min<std::size_t>(static_cast<std::size_t>(it - nodes.begin()), n - 1) - 1;
        const double slope = nodes[k + 1].lnp - nodes[k].lnp;
        u = static_cast<double>(k) + (lnp - nodes[k].lnp) / slope;
        for (int it2 = 0; it2 < 4; ++it2) u = std::clamp(u - (tableLnP(nodes, u) - lnp) / slope, 0.0, double(n - 1));
        s.T = m.Tmin + u * kCurveStep;
        s.p = value;
    }
    double w[4];
    const std::size_t j = cubicWeights(n, u, w);
    Vec lnK{};
    for (int k = 0; k < 4; ++k)
        for (std::size_t i = 0; i < m.n; ++i) lnK[i] += w[k] * nodes[j + static_cast<std::size_t>(k)].lnK[i];
    const auto k = std::min(static_cast<std::size_t>(u), n - 2);
    const double f = u - static_cast<double>(k);
    s.rhoL = (1 - f) * nodes[k].rhoL + f * nodes[k + 1].rhoL;
    s.rhoV = (1 - f) * nodes[k].rhoV + f * nodes[k + 1].rhoV;
    double sum = 0;
    for (std::size_t i = 0; i < m.n; ++i) {
        const double K = std::exp(lnK[i]);
        if (kind == Kind::Bubble) {
            s.x[i] = m.z[i];
            s.y[i] = m.z[i] * K;
            sum += s.y[i];
        } else {
            s.y[i] = m.z[i];
            s.x[i] = m.z[i] / K;
            sum += s.x[i];
        }
    }
    for (std::size_t i = 0; i < m.n; ++i) (kind == Kind::Bubble ? s.y[i] : s.x[i]) /= sum;
    return true;
}

// A bubble or dew point's start: from the table where it reaches, else
// Raoult's law.
Tie startAt(const Model &m, Kind kind, Fixed fixed, double value)
{
    Tie s;
    if (startFromTable(m, kind, fixed, value, s)) return s;
    return fixed == Fixed::T ? startAtT(m, kind, value) : startAtP(m, kind, value);
}

// Beyond the table's top node the curve is followed from it by Newton's
// method in steps of T (at most 1 K, halved on a failure down to 0.1 mK),
// each started by extrapolating ln p, ln K and the densities linearly from
// the last two points: the components' vapour pressures start nowhere near
// the answer there. At a given p, the walk stops at the first point whose
// pressure reaches p, and the answer starts from between the last two.
bool walkFromTop(const Model &m, Kind kind, Fixed fixed, double value, Tie &s)
{
    const std::vector<Model::Node> &nodes = curveNodes(m, kind);
    const std::size_t nn = nodes.size();
    if (nn < 2) return false;
    const bool bubble = kind == Kind::Bubble;
    auto fromNode = [&](std::size_t k) {
        Tie t;
        t.T = m.Tmin + static_cast<double>(k) * kCurveStep;
        t.p = std::exp(nodes[k].lnp);
        double sum = 0;
        for (std::size_t i = 0; i < m.n; ++i) {
            const double K = std::exp(nodes[k].lnK[i]);
            (bubble ? t.x : t.y)[i] = m.z[i];
            (bubble ? t.y : t.x)[i] = bubble ? m.z[i] * K : m.z[i] / K;
            sum += (bubble ? t.y : t.x)[i];
        }
        for (std::size_t i = 0; i < m.n; ++i) (bubble ? t.y : t.x)[i] /= sum;
        t.rhoL = nodes[k].rhoL;
        t.rhoV = nodes[k].rhoV;
        return t;
    };
    // Between a and b at the fraction f (beyond b for f > 1).
    auto between = [&](const Tie &a, const Tie &b, double f) {
        Tie t;
        t.T = a.T + f * (b.T - a.T);
        t.p = std::exp(std::log(a.p) + f * (std::log(b.p) - std::log(a.p)));
        double sum = 0;
        for (std::size_t i = 0; i < m.n; ++i) {
            const double lnK = std::log(a.y[i] / a.x[i]) + f * (std::log(b.y[i] / b.x[i]) - std::log(a.y[i] / a.x[i]));
            (bubble ? t.x : t.y)[i] = m.z[i];
            (bubble ? t.y : t.x)[i] = bubble ? m.z[i] * std::exp(lnK) : m.z[i] * std::exp(-lnK);
            sum += (bubble ? t.y : t.x)[i];
        }
        for (std::size_t i = 0; i < m.n; ++i) (bubble ? t.y : t.x)[i] /= sum;
        t.rhoL = a.rhoL + f * (b.rhoL - a.rhoL);
        t.rhoV = a.rhoV + f * (b.rhoV - a.rhoV);
        return t;
    };
    Tie prev2 = fromNode(nn - 2), prev = fromNode(nn - 1);
    const double Tc = critical(m).T;
    const double Tend = fixed == Fixed::T ? value : Tc;
    double h = 0.5;
    while (prev.T < Tend) {
        if (fixed == Fixed::P && prev.p >= value) break;
        const double Tn = std::min(prev.T + h, Tend);
        Tie t = between(prev2, prev, (Tn - prev2.T) / (prev.T - prev2.T));
        t.T = Tn;
        if (newtonTie(m, kind, Fixed::T, t)) {
            prev2 = prev;
            prev = t;
            h = std::min(1.0, 1.5 * h);
        } else if ((h *= 0.5) < 1e-4) {
            return false;
        }
    }
    if (fixed == Fixed::T) {
        s = prev;
        return true;
    }
    if (!(prev.p >= value)) return false;
    // The bracket narrowed by points at T (regula falsi in ln p) until one
    // lies within 1e-6 of p in ln p: K goes as a root of the distance to
    // the critical point, too curved to start from across a whole step.
    Tie lo = prev2, hi = prev;
    auto at = [&](const Tie &a, const Tie &b) {
        return (std::log(value) - std::log(a.p)) / (std::log(b.p) - std::log(a.p));
    };
    s = between(lo, hi, at(lo, hi));
    for (int it = 0; it < 30 && std::abs(std::log(s.p / value)) > 1e-6; ++it) {
        Tie t = s;
        if (!newtonTie(m, kind, Fixed::T, t)) break;
        (t.p >= value ? hi : lo) = t;
        s = between(lo, hi, at(lo, hi));
        if (std::abs(std::log(t.p / value)) <= 1e-6) s = t;
    }
    s.p = value;
    return newtonTie(m, kind, Fixed::P, s);
}

} // namespace

bool tableStart(const Model &m, Kind kind, Fixed fixed, double value, Tie &s)
{
    return startFromTable(m, kind, fixed, value, s);
}

bool solveTie(const Model &m, Kind kind, Fixed fixed, double value, Tie &s)
{
    // At and beyond the critical temperature a zeotrope's dew curve still
    // has points (retrograde condensation), two at each T, which the
    // labels here do not tell apart: none is given.
    if (fixed == Fixed::T && value >= critical(m).T) return false;
    const std::vector<Model::Node> &nodes = curveNodes(m, kind);
    const bool beyond = !nodes.empty() &&
                        (fixed == Fixed::T ? value > m.Tmin + static_cast<double>(nodes.size() - 1) * kCurveStep
                                           : std::log(value) > nodes.back().lnp);
    if (beyond) {
        if (!walkFromTop(m, kind, fixed, value, s)) return false;
    } else {
        s = startAt(m, kind, fixed, value);
        if (!converge(m, kind, fixed, s)) return false;
    }
    // The last step moved p (or T) a little further: the phases at the
    // final state, unless the move lies well within the densities' own
    // tolerance (1e-10 of rho, which is at least that of p).
    return s.lastStep <= 1e-12 || (densityTP(m, s.x, s.T, s.p, Branch::Liquid, s.rhoL) &&
                                   densityTP(m, s.y, s.T, s.p, Branch::Vapour, s.rhoV));
}

Tie tieAt(const Model &m, Kind kind, Fixed fixed, double value)
{
    Tie s;
    if (!solveTie(m, kind, fixed, value, s)) {
        const std::string what = std::string("the ") + kindName(kind) + " at " +
                                 (fixed == Fixed::T ? kelvin(value) : bar(value));
        const Model::Critical &c = critical(m);
        const std::string point = "the critical point (" + kelvin(c.T) + ", " + bar(c.p) + ")";
        if (fixed == Fixed::T ? value >= c.T : value >= c.p)
            fail(m, what + " lies beyond " + point + ": the blend has none there");
        const std::vector<Model::Node> &nodes = curveNodes(m, kind);
        const bool band = fixed == Fixed::T
                              ? value >= m.Tmin + static_cast<double>(nodes.size()) * kCurveStep - kCurveStep
                              : nearCriticalPressure(m, value);
        if (!nodes.empty() && band)
            fail(m, what + " lies too close to " + point + ", where the phases become alike and the iteration stalls");
        fail(m, what + " did not converge (outside the components' ranges)");
    }
    if (s.T < m.Tmin || s.T > m.Tmax)
        fail(m, std::string("the ") + kindName(kind) + " at " + bar(value) + " lies at " + kelvin(s.T) +
                    ", outside the components' equations of state (" + kelvin(m.Tmin) + " to " + kelvin(m.Tmax) + ")");
    return s;
}

} // namespace lirvo::fluids::multifluid
