#include "mixture.h"

#include "fluiddata.h"
#include "helmholtz.h"
#include "messages.h"
#include "mixturedata.h"
#include "mixtureviscosity.h"
#include "transport.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <limits>
#include <mutex>
#include <string>
#include <vector>

namespace lirvo::fluids {

constexpr std::size_t kMaxComponents = 5;
using Vec = std::array<double, kMaxComponents>;

struct Mixture::Model {
    const data::MixtureData *data = nullptr;
    std::size_t n = 0;
    std::array<const data::FluidData *, kMaxComponents> c{};
    Vec z{}, Tc{}, vc{}, M{}, idealTc{};
    // Per pair (i < j): 2 beta gamma Y_ij, and beta^2, for T and for v.
    double cT[kMaxComponents][kMaxComponents]{}, bT2[kMaxComponents][kMaxComponents]{};
    double cV[kMaxComponents][kMaxComponents]{}, bV2[kMaxComponents][kMaxComponents]{};
    double F[kMaxComponents][kMaxComponents]{};
    std::span<const data::DepartureTerm> dep[kMaxComponents][kMaxComponents];
    double R = 8.314462618;   // J/(mol K)
    double Mz = 0;            // kg/mol
    double Tmin = 0, Tmax = 0, pmax = 0;
    // The blend's own critical point, found on first use.
    struct Critical {
        double T = 0, p = 0, rho = 0;   // rho molar
        bool found = false;
    };
    mutable std::once_flag criticalOnce;
    mutable Critical critical;
    std::string eosReference;
    // IIR offsets per mole of the blend's composition; set on first use.
    mutable std::once_flag once;
    mutable double hOffset = 0, sOffset = 0;
    // The bubble and dew curves every kCurveStep from Tmin up the dome, for
    // telling (T, p) states apart and for starting bubble and dew points;
    // built on first use. lnK = ln(y_i / x_i) of the tie line.
    struct Node {
        double lnp = 0;
        Vec lnK{};
        double rhoL = 0, rhoV = 0;
    };
    mutable std::once_flag curvesOnce;
    mutable std::vector<Node> bubbleNodes, dewNodes;
};

namespace {

using Model = Mixture::Model;

using messages::kT0;
constexpr double kHRef = 200e3;   // J/kg
constexpr double kSRef = 1e3;     // J/(kg K)
constexpr double kInf = std::numeric_limits<double>::infinity();

// ---------------------------------------------------------------- messages

using messages::bar;
using messages::kelvin;
using messages::number;

[[noreturn]] void fail(const Model &m, const std::string &what) { messages::fail(m.data->name, what); }

void requireFinite(const Model &m, const char *name, double v) { messages::requireFinite(m.data->name, name, v); }

void checkT(const Model &m, double T)
{
    requireFinite(m, "the temperature", T);
    if (T < m.Tmin)
        fail(m, "temperature " + kelvin(T) + " is below the lower limit of the components' equations of state, " +
                    kelvin(m.Tmin));
    if (T > m.Tmax)
        fail(m, "temperature " + kelvin(T) + " is above the upper limit of the components' equations of state, " +
                    kelvin(m.Tmax));
}

void checkP(const Model &m, double p)
{
    requireFinite(m, "the pressure", p);
    if (!(p > 0)) fail(m, "pressure " + bar(p) + " is not positive");
    if (p > m.pmax)
        fail(m, "pressure " + bar(p) + " is above the upper limit of the components' equations of state, " + bar(m.pmax));
}

// ---------------------------------------------------------------- the model

struct Reducing {
    double Tr = 0, rhor = 0;
    Vec dTr{}, drhor{};   // d/dx_i, every x independent
};

Reducing reducing(const Model &m, const Vec &x)
{
    Reducing r;
    double vr = 0;
    Vec dvr{};
    for (std::size_t i = 0; i < m.n; ++i) {
        r.Tr += x[i] * x[i] * m.Tc[i];
        vr += x[i] * x[i] * m.vc[i];
        r.dTr[i] = 2 * x[i] * m.Tc[i];
        dvr[i] = 2 * x[i] * m.vc[i];
    }
    for (std::size_t i = 0; i < m.n; ++i)
        for (std::size_t j = i + 1; j < m.n; ++j) {
            const double xi = x[i], xj = x[j], s = xi + xj, xx = xi * xj;
            // f = xi xj (xi + xj) / (b^2 xi + xj) and its two slopes
            auto add = [&](double c, double b2, double &Y, Vec &dY) {
                const double D = b2 * xi + xj;
                if (!(D > 0)) return;
                const double f = xx * s / D;
                Y += c * f;
                dY[i] += c * (xj * s / D + xx / D - f * b2 / D);
                dY[j] += c * (xi * s / D + xx / D - f / D);
            };
            add(m.cT[i][j], m.bT2[i][j], r.Tr, r.dTr);
            add(m.cV[i][j], m.bV2[i][j], vr, dvr);
        }
    r.rhor = 1 / vr;
    for (std::size_t i = 0; i < m.n; ++i) r.drhor[i] = -dvr[i] * r.rhor * r.rhor;
    return r;
}

void addSeparable(HelmholtzTerms &r, double base, double P, double dP, double Q)
{
    r.a += base;
    r.ad += base * P;
    r.add += base * (P * P - P + dP);
    r.at += base * Q;
    r.att += base * (Q * Q - Q);
    r.adt += base * P * Q;
}

HelmholtzTerms departure(std::span<const data::DepartureTerm> terms, double logTau, double logDelta)
{
    HelmholtzTerms r;
    for (const auto &k : terms) {
        double u = k.d * logDelta + k.t * logTau, P = k.d, dP = 0;
        if (k.l != 0) {
            const double dl = std::exp(k.l * logDelta);
            u -= dl;
            P -= k.l * dl;
            dP -= k.l * k.l * dl;
        }
        addSeparable(r, k.n * std::exp(u), P, dP, k.t);
    }
    return r;
}

void accumulate(HelmholtzTerms &to, const HelmholtzTerms &t, double f)
{
    to.a += f * t.a;
    to.ad += f * t.ad;
    to.add += f * t.add;
    to.at += f * t.at;
    to.att += f * t.att;
    to.adt += f * t.adt;
}

// The residual part at (tau, delta); with ax, also d alphar / d x_i at
// constant tau and delta, and with axd and axt its delta and tau
// derivatives (scaled as in helmholtz.h).
HelmholtzTerms residual(const Model &m, const Vec &x, double tau, double delta, Vec *ax, Vec *axd = nullptr,
                        Vec *axt = nullptr)
{
    HelmholtzTerms r;
    for (std::size_t i = 0; i < m.n; ++i) {
        const HelmholtzTerms t = residualHelmholtz(*m.c[i], tau, delta);
        accumulate(r, t, x[i]);
        if (ax) (*ax)[i] = t.a;
        if (axd) (*axd)[i] = t.ad;
        if (axt) (*axt)[i] = t.at;
    }
    const double logTau = std::log(tau), logDelta = std::log(delta);
    for (std::size_t i = 0; i < m.n; ++i)
        for (std::size_t j = i + 1; j < m.n; ++j) {
            if (m.F[i][j] == 0) continue;
            const HelmholtzTerms t = departure(m.dep[i][j], logTau, logDelta);
            accumulate(r, t, x[i] * x[j] * m.F[i][j]);
            if (ax) {
                (*ax)[i] += x[j] * m.F[i][j] * t.a;
                (*ax)[j] += x[i] * m.F[i][j] * t.a;
            }
            if (axd) {
                (*axd)[i] += x[j] * m.F[i][j] * t.ad;
                (*axd)[j] += x[i] * m.F[i][j] * t.ad;
            }
            if (axt) {
                (*axt)[i] += x[j] * m.F[i][j] * t.at;
                (*axt)[j] += x[i] * m.F[i][j] * t.at;
            }
        }
    return r;
}

// The ideal-gas part: each component's own at tau_i = idealTc_i / T (the
// scaled derivatives do not depend on the reducing state), plus mixing.
HelmholtzTerms ideal(const Model &m, const Vec &x, double T, double rho)
{
    HelmholtzTerms r;
    for (std::size_t i = 0; i < m.n; ++i) {
        const data::FluidData &f = *m.c[i];
        accumulate(r, idealHelmholtz(f, m.idealTc[i] / T, rho / f.rhor), x[i]);
        if (x[i] > 0) r.a += x[i] * std::log(x[i]);
    }
    return r;
}

double mixMolarMass(const Model &m, const Vec &x)
{
    double M = 0;
    for (std::size_t i = 0; i < m.n; ++i) M += x[i] * m.M[i];
    return M;
}

// One phase at (T, rho molar, x): per mole, before the IIR offsets.
struct Point {
    double T = 0, rho = 0, R = 0;
    Vec x{};
    HelmholtzTerms r, i;

    double p() const { return rho * R * T * (1 + r.ad); }
    double h() const { return R * T * (1 + i.at + r.at + r.ad); }
    double s() const { return R * (i.at + r.at - i.a - r.a); }
    double cp() const
    {
        const double k = 1 + r.ad - r.adt;
        return -R * (i.att + r.att) + R * k * k / (1 + 2 * r.ad + r.add);
    }
};

Point evaluate(const Model &m, const Vec &x, double T, double rho)
{
    Point pt;
    pt.T = T;
    pt.rho = rho;
    pt.R = m.R;
    pt.x = x;
    const Reducing red = reducing(m, x);
    pt.r = residual(m, x, red.Tr / T, rho / red.rhor, nullptr);
    pt.i = ideal(m, x, T, rho);
    return pt;
}

// ln phi_i at (T, rho molar, x) (Kunz & Wagner, GERG-2008, eq. 7.29 ff.):
// ln phi_i = alphar + delta ar_d (1 - n drhor/dn_i / rhor)
//          + tau ar_t n dTr/dn_i / Tr + ar_xi - sum x_k ar_xk - ln Z.
// Z comes from p, the pressure rho was solved for: a cold liquid's
// 1 + delta ar_d is a difference of numbers near 1 and -1 whose rounding
// would cap the fugacities at about 1e-9.
Vec lnPhi(const Model &m, const Vec &x, double T, double rho, double p)
{
    const Reducing red = reducing(m, x);
    const double tau = red.Tr / T, delta = rho / red.rhor;
    Vec ax{};
    const HelmholtzTerms r = residual(m, x, tau, delta, &ax);
    double sT = 0, sR = 0, sA = 0;
    for (std::size_t k = 0; k < m.n; ++k) {
        sT += x[k] * red.dTr[k];
        sR += x[k] * red.drhor[k];
        sA += x[k] * ax[k];
    }
    const double lnZ = std::log(p / (rho * m.R * T));
    Vec out{};
    for (std::size_t i = 0; i < m.n; ++i)
        out[i] = r.a + r.ad * (1 - (red.drhor[i] - sR) / red.rhor) + r.at * (red.dTr[i] - sT) / red.Tr + ax[i] - sA - lnZ;
    return out;
}

// ln phi_i with its T and p derivatives, from one evaluation of the residual
// terms. At a fixed composition the reducing state is fixed, so psi_i =
// ln phi_i + ln Z has tau and delta derivatives from the same terms one
// order up:
//   delta dpsi_i/ddelta = ad + (add + ad) A_i + adt B_i + axd_i - sum x axd,
//   tau dpsi_i/dtau     = at + adt A_i + (att + at) B_i + axt_i - sum x axt,
// A_i = 1 - n drhor/dn_i / rhor, B_i = n dTr/dn_i / Tr; ln Z by the
// equation's own dp/drho and dp/dT.
struct Fugacity {
    Vec lnPhi{}, dT{}, dp{};   // d ln phi_i / dT at constant p, d ln phi_i / dp at constant T
    Vec psiRho{};              // d psi_i / d rho at constant T and x
    double dpdrho = 0;         // at constant T and x
};

// From the residual terms r, ax, axd, axt at (T, rho0), for the density
// rho = rho0 + drho that gives p: a density solve's last Newton step (below
// 1e-7 of rho) moves ln phi by its first-order change, whose remainder is
// far below the tolerances, and saves evaluating the terms once more.
Fugacity fugacityFrom(const Model &m, const Vec &x, const Reducing &red, const HelmholtzTerms &r, const Vec &ax,
                      const Vec &axd, const Vec &axt, double T, double rho0, double drho, double p)
{
    double sT = 0, sR = 0, sA = 0, sD = 0, sTau = 0;
    for (std::size_t k = 0; k < m.n; ++k) {
        sT += x[k] * red.dTr[k];
        sR += x[k] * red.drhor[k];
        sA += x[k] * ax[k];
        sD += x[k] * axd[k];
        sTau += x[k] * axt[k];
    }
    // ln Z at rho: ln(p / (rho0 R T)) - ln(1 + drho / rho0).
    const double lnZ = std::log(p / (rho0 * m.R * T)) - std::log1p(drho / rho0);
    const double dpdrho = m.R * T * (1 + 2 * r.ad + r.add), dpdT = rho0 * m.R * (1 + r.ad - r.adt);
    // d ln Z at constant p: d ln(1 / (rho T)); at constant T: d ln(p / rho).
    const double zT = 1 / T - dpdT / (rho0 * dpdrho), zp = 1 / p - 1 / (rho0 * dpdrho);
    Fugacity f;
    for (std::size_t i = 0; i < m.n; ++i) {
        const double A = 1 - (red.drhor[i] - sR) / red.rhor, B = (red.dTr[i] - sT) / red.Tr;
        const double psiRho = (r.ad + (r.add + r.ad) * A + r.adt * B + axd[i] - sD) / rho0;
        const double psiT = -(r.at + r.adt * A + (r.att + r.at) * B + axt[i] - sTau) / T;
        f.lnPhi[i] = r.a + r.ad * A + r.at * B + ax[i] - sA + psiRho * drho - lnZ;
        f.dT[i] = psiT - psiRho * dpdT / dpdrho + zT;
        f.dp[i] = psiRho / dpdrho - zp;
        f.psiRho[i] = psiRho;
    }
    f.dpdrho = dpdrho;
    return f;
}

// ---------------------------------------------------------------- the critical point

// ln f_i of the blend in amounts n (any total) in the volume that holds one
// mole at rho: ln x_i + psi_i + ln(rho R T), psi_i = ln phi_i + ln Z, exact
// at any density, where ln phi_i and ln Z alone are not.
Vec lnFugacity(const Model &m, const Vec &n, double T, double rho)
{
    double total = 0;
    for (std::size_t i = 0; i < m.n; ++i) total += n[i];
    Vec x{};
    for (std::size_t i = 0; i < m.n; ++i) x[i] = n[i] / total;
    const double r = rho * total;
    Vec f = lnPhi(m, x, T, r, r * m.R * T);
    for (std::size_t i = 0; i < m.n; ++i) f[i] += std::log(x[i] * r * m.R * T);
    return f;
}

// The smallest eigenvalue of the symmetric matrix a (n by n) and its unit
// eigenvector, by Jacobi rotations.
double smallestEigen(double a[kMaxComponents][kMaxComponents], std::size_t n, Vec &vector)
{
    double v[kMaxComponents][kMaxComponents]{};
    for (std::size_t i = 0; i < n; ++i) v[i][i] = 1;
    for (int sweep = 0; sweep < 50; ++sweep) {
        double off = 0;
        for (std::size_t p = 0; p < n; ++p)
            for (std::size_t q = p + 1; q < n; ++q) off += a[p][q] * a[p][q];
        if (off < 1e-30) break;
        for (std::size_t p = 0; p < n; ++p)
            for (std::size_t q = p + 1; q < n; ++q) {
                if (a[p][q] == 0) continue;
                const double theta = (a[q][q] - a[p][p]) / (2 * a[p][q]);
                const double t = (theta >= 0 ? 1 : -1) / (std::abs(theta) + std::sqrt(theta * theta + 1));
                const double c = 1 / std::sqrt(t * t + 1), s = t * c;
                for (std::size_t k = 0; k < n; ++k) {
                    const double akp = a[k][p], akq = a[k][q];
                    a[k][p] = c * akp - s * akq;
                    a[k][q] = s * akp + c * akq;
                }
                for (std::size_t k = 0; k < n; ++k) {
                    const double apk = a[p][k], aqk = a[q][k];
                    a[p][k] = c * apk - s * aqk;
                    a[q][k] = s * apk + c * aqk;
                }
                for (std::size_t k = 0; k < n; ++k) {
                    const double vkp = v[k][p], vkq = v[k][q];
                    v[k][p] = c * vkp - s * vkq;
                    v[k][q] = s * vkp + c * vkq;
                }
            }
    }
    std::size_t best = 0;
    for (std::size_t i = 1; i < n; ++i)
        if (a[i][i] < a[best][best]) best = i;
    for (std::size_t i = 0; i < n; ++i) vector[i] = v[i][best];
    return a[best][best];
}

// The criticality conditions of Heidemann & Khalil (AIChE J. 26, 769
// (1980)) in Michelsen's form (Fluid Phase Equilib. 4, 1 (1980)): at (T,
// rho) the matrix B_ij = sqrt(z_i z_j) d ln f_i / d n_j at constant T and V
// has a zero eigenvalue (the stability limit), and along its eigenvector
// dn_i = sqrt(z_i) u_i the cubic form sum dn_i dn_j dn_k d3A/dn_i dn_j dn_k
// vanishes. Both by central differences in n, which ln f takes exactly.
struct Criticality {
    double lambda = 0, cubic = 0;
};

Criticality criticality(const Model &m, double T, double rho, bool withCubic)
{
    constexpr double dn = 1e-6, ds = 1e-4;
    double b[kMaxComponents][kMaxComponents]{};
    for (std::size_t j = 0; j < m.n; ++j) {
        Vec up = m.z, down = m.z;
        up[j] += dn;
        down[j] -= dn;
        const Vec fu = lnFugacity(m, up, T, rho), fd = lnFugacity(m, down, T, rho);
        for (std::size_t i = 0; i < m.n; ++i) b[i][j] = std::sqrt(m.z[i] * m.z[j]) * (fu[i] - fd[i]) / (2 * dn);
    }
    for (std::size_t i = 0; i < m.n; ++i)
        for (std::size_t j = i + 1; j < m.n; ++j) b[i][j] = b[j][i] = 0.5 * (b[i][j] + b[j][i]);
    Vec u{};
    Criticality c;
    c.lambda = smallestEigen(b, m.n, u);
    if (!withCubic) return c;
    // The eigenvector's sign is free and the cubic form changes sign with
    // it: the one that adds matter (for a pure fluid, the density's rise).
    double total = 0;
    for (std::size_t i = 0; i < m.n; ++i) total += std::sqrt(m.z[i]) * u[i];
    const double sign = total >= 0 ? 1 : -1;
    Vec d{}, up = m.z, down = m.z;
    for (std::size_t i = 0; i < m.n; ++i) {
        d[i] = sign * std::sqrt(m.z[i]) * u[i];
        up[i] += ds * d[i];
        down[i] -= ds * d[i];
    }
    const Vec f0 = lnFugacity(m, m.z, T, rho), fu = lnFugacity(m, up, T, rho), fd = lnFugacity(m, down, T, rho);
    for (std::size_t i = 0; i < m.n; ++i) c.cubic += d[i] * (fu[i] - 2 * f0[i] + fd[i]) / (ds * ds);
    return c;
}

// Regula falsi, Illinois variant, for a root of f in [a, b] where f(a)
// and f(b) differ in sign; NaN when it fails.
template <class F> double illinois(F f, double a, double b, double fa, double fb, double tol)
{
    int side = 0;
    for (int it = 0; it < 100; ++it) {
        const double c = (a * fb - b * fa) / (fb - fa);
        const double fc = f(c);
        if (!std::isfinite(fc)) return std::numeric_limits<double>::quiet_NaN();
        if (fc == 0 || std::abs(b - a) < tol) return c;
        if ((fc > 0) == (fb > 0)) {
            b = c;
            fb = fc;
            if (side == -1) fa *= 0.5;
            side = -1;
        } else {
            a = c;
            fa = fc;
            if (side == 1) fb *= 0.5;
            side = 1;
        }
        if (std::abs(b - a) < tol) return (a * fb - b * fa) / (fb - fa);
    }
    return std::numeric_limits<double>::quiet_NaN();
}

// The temperature of the stability limit at rho: the first temperature,
// coming down from above, where the smallest eigenvalue reaches zero (a
// secant from a rough start may land on a later one). NaN if none.
double stabilityLimit(const Model &m, double rho, double Tstart)
{
    auto lambda = [&](double T) { return criticality(m, T, rho, false).lambda; };
    double hi = Tstart, lhi = lambda(hi);
    for (int k = 0; k < 20 && !(lhi > 0); ++k) lhi = lambda(hi *= 1.02);
    if (!(lhi > 0)) return std::numeric_limits<double>::quiet_NaN();
    for (int k = 0; k < 100; ++k) {
        const double lo = hi - 0.5, llo = lambda(lo);
        if (!std::isfinite(llo) || lo < m.Tmin) break;
        if (llo <= 0) return illinois(lambda, lo, hi, llo, lhi, 1e-9 * hi);
        hi = lo;
        lhi = llo;
    }
    return std::numeric_limits<double>::quiet_NaN();
}

// The critical point: where the cubic form changes sign along the stability
// limit, scanning rho from 0.6 to 1.6 times the reducing density, then
// regula falsi. False when there is none.
bool findCritical(const Model &m, double &Tc, double &rhoc)
{
    const Reducing red = reducing(m, m.z);
    double T = red.Tr + 5;
    auto cubic = [&](double rho) {
        const double Ts = stabilityLimit(m, rho, T + 2);
        if (!std::isfinite(Ts)) return std::numeric_limits<double>::quiet_NaN();
        T = Ts;
        return criticality(m, Ts, rho, true).cubic;
    };
    double a = 0.6 * red.rhor, ca = cubic(a);
    for (double b = a + 0.05 * red.rhor; b <= 1.6 * red.rhor; b += 0.05 * red.rhor) {
        const double cb = cubic(b);
        if (std::isfinite(ca) && std::isfinite(cb) && (ca > 0) != (cb > 0)) {
            T = std::max(T, red.Tr) + 5;
            const double r = illinois(cubic, a, b, ca, cb, 1e-10 * b);
            if (!std::isfinite(r)) return false;
            Tc = stabilityLimit(m, r, T + 2);
            rhoc = r;
            return std::isfinite(Tc);
        }
        a = b;
        ca = cb;
    }
    return false;
}

// The reducing point stands in where the conditions have no root (none of
// the blends here).
const Model::Critical &critical(const Model &m)
{
    std::call_once(m.criticalOnce, [&] {
        Model::Critical c;
        c.found = findCritical(m, c.T, c.rho);
        if (!c.found) {
            const Reducing red = reducing(m, m.z);
            c.T = red.Tr;
            c.rho = red.rhor;
        }
        c.p = evaluate(m, m.z, c.T, c.rho).p();
        m.critical = c;
    });
    return m.critical;
}

// ---------------------------------------------------------------- ancillaries of the components

double ancillary(const data::Ancillary &a, double T, double *slope = nullptr)
{
    const double theta = 1 - T / a.Tr;
    double sum = 0, dsum = 0;
    if (theta > 0) {
        const double lt = std::log(theta);
        for (std::size_t k = 0; k < a.n.size(); ++k) {
            const double v = a.n[k] * std::exp(a.t[k] * lt);
            sum += v;
            dsum += a.t[k] * v / theta;
        }
    }
    const double dtheta = -1 / a.Tr;
    if (a.kind == data::Ancillary::Kind::NoExp) {
        if (slope) *slope = a.reducingValue * dsum * dtheta;
        return a.reducingValue * (1 + sum);
    }
    const double e = a.usingTauR ? a.Tr / T * sum : sum;
    const double de = a.usingTauR ? -a.Tr / (T * T) * sum + a.Tr / T * dsum * dtheta : dsum * dtheta;
    const double v = a.reducingValue * std::exp(e);
    if (slope) *slope = v * de;
    return v;
}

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

double componentRhoL(const data::FluidData &f, double T)
{
    const double Tlim = std::min(f.rhoL.Tmax, 0.98 * f.Tc);
    return T < Tlim ? ancillary(f.rhoL, T) : f.rhoc;
}

// ---------------------------------------------------------------- density at (T, p, x)

enum class Branch { Liquid, Vapour };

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
bool densityTP(const Model &m, const Vec &x, double T, double p, Branch branch, double &rho, Fugacity *fug = nullptr)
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

enum class Kind { Bubble, Dew };
enum class Fixed { T, P };

struct Tie {
    double T = 0, p = 0;
    Vec x{}, y{};          // liquid, vapour
    double rhoL = 0, rhoV = 0;
    double lastStep = 0;   // the relative change of p (or T) after the densities were last solved
    double dpdT = 0;       // along the curve, from the fugacities the last step was taken from
};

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

const char *kindName(Kind k) { return k == Kind::Bubble ? "bubble point" : "dew point"; }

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
constexpr double kTieTolerance = 1e-11;

bool convergeBeta(const Model &m, double beta, Fixed fixed, Tie &s, double tol = kTieTolerance, int maxSteps = 200)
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
            } else {
                exact += w * (fL.dT[i] - fV.dT[i]);
                double dlnp;
                componentPsat(*m.c[i], s.T, &dlnp);
                w *= dlnp;
            }
            dF += w;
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
            // Z_V - Z_L.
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

// ---------------------------------------------------------------- the curves' table

// Linear interpolation of ln p over 1 K is good to about 1e-4 (ln p is
// nearly linear in 1/T, so its curvature is about 2 B / T^3 with
// B = 2500 K), enough to place a (T, p) state further than kCurveMargin from
// both curves without solving its bubble and dew points. Cubic
// interpolation, of ln p and ln K alike, is good to about 1e-8 and starts a
// bubble or dew point a step or two from its answer (over 2 K, a step more:
// a fifth of a dew point's time, for about 4 ms more per blend on first use).
constexpr double kCurveStep = 1;      // K
constexpr double kCurveMargin = 2e-3;

void buildCurves(const Model &m)
{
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
        m.bubbleNodes.push_back(node(b));
        m.dewNodes.push_back(node(d));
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
    std::call_once(m.curvesOnce, [&] { buildCurves(m); });
    return kind == Kind::Bubble ? m.bubbleNodes : m.dewNodes;
}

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

// False when T lies beyond the table; else ln p of both curves at T.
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

// Whether a flash at p may cross the region nearCritical refuses.
bool nearCriticalPressure(const Model &m, double p)
{
    const std::vector<Model::Node> &dew = curveNodes(m, Kind::Dew);
    const double lnp = std::log(p);
    return !dew.empty() && lnp >= dew.back().lnp - 0.03 && lnp <= std::log(critical(m).p) + 0.05;
}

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

// A bubble or dew point with its phases' densities at the final state: the
// one bubbleAtP and the rest report, and the flashes' ends. False when it
// does not converge.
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

// ---------------------------------------------------------------- results

void setOffsets(const Model &m);

// mixtureviscosity.h: the blend's reduced density is the one thing of the
// model it needs.
double mixtureViscosity(const Model &m, const Vec &x, double T, double rho)
{
    const double eta = blendViscosity(std::span(m.c.data(), m.n), std::span(x.data(), m.n), T,
                                      rho / reducing(m, x).rhor);
    if (!(eta > 0) || !std::isfinite(eta)) fail(m, "no viscosity at " + kelvin(T) + " and " + number(rho * m.Mz) + " kg/m³");
    return eta;
}

State makeState(const Model &m, const Point &pt, Phase phase, double p)
{
    std::call_once(m.once, [&] { setOffsets(m); });
    const double M = mixMolarMass(m, pt.x);
    State st;
    st.phase = phase;
    st.T = pt.T;
    st.p = p;
    st.rho = pt.rho * M;
    st.h = (pt.h() + m.hOffset) / M;
    st.s = (pt.s() + m.sOffset) / M;
    st.cp = pt.cp() / M;
    // A component's viscosity model may end short of the state (transport.h);
    // the state stands without it.
    try {
        st.mu = mixtureViscosity(m, pt.x, pt.T, pt.rho);
    } catch (const FluidError &) {
    }
    return st;
}

void setOffsets(const Model &m)
{
    const Tie s = tieAt(m, Kind::Bubble, Fixed::T, kT0);
    const Point L = evaluate(m, s.x, s.T, s.rhoL);
    m.hOffset = kHRef * m.Mz - L.h();
    m.sOffset = kSRef * m.Mz - L.s();
}

Equilibrium equilibrium(const Model &m, Kind kind, Fixed fixed, double value)
{
    if (fixed == Fixed::T) checkT(m, value); else checkP(m, value);
    const Tie s = tieAt(m, kind, fixed, value);
    const Point L = evaluate(m, s.x, s.T, s.rhoL), V = evaluate(m, s.y, s.T, s.rhoV);
    const double dpdT = s.dpdT;
    if (!(dpdT > 0) || !std::isfinite(dpdT))
        fail(m, std::string("the slope of the ") + kindName(kind) + " curve at " + kelvin(s.T) +
                    " is not defined (too close to the critical point)");
    Equilibrium e;
    const State Ls = makeState(m, L, Phase::Liquid, s.p), Vs = makeState(m, V, Phase::Vapour, s.p);
    e.bulk = kind == Kind::Bubble ? Ls : Vs;
    e.incipient = kind == Kind::Bubble ? Vs : Ls;
    const Vec &inc = kind == Kind::Bubble ? s.y : s.x;
    e.incipientMoleFractions.assign(inc.begin(), inc.begin() + static_cast<std::ptrdiff_t>(m.n));
    e.dpdT = dpdT;
    return e;
}

// ---------------------------------------------------------------- single phase and flashes

Vec blend(const Model &m) { return m.z; }

Phase phaseAbove(const Model &m, double T, double p, Branch branch)
{
    const Model::Critical &c = critical(m);
    if (T >= c.T) return p >= c.p ? Phase::Supercritical : Phase::Vapour;
    return branch == Branch::Liquid ? Phase::Liquid : Phase::Vapour;
}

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

enum class Given { H, S };

double given(const Point &pt, Given g) { return g == Given::H ? pt.h() : pt.s(); }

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
        if (!densityTP(m, s.x, T, p, Branch::Liquid, s.rhoL)) return false;
        if (!densityTP(m, s.y, T, p, Branch::Vapour, s.rhoV)) return false;
        const Vec fL = lnPhi(m, s.x, T, s.rhoL, p), fV = lnPhi(m, s.y, T, s.rhoV, p);
        double change = 0;
        for (std::size_t i = 0; i < m.n; ++i) {
            const double k = std::exp(fL[i] - fV[i]);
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
        if (!densityTP(m, z, T, p, branch, rho)) {
            // Off the branch: the bracket's other half.
            if (branch == Branch::Liquid) hi = T; else lo = T;
            T = 0.5 * (lo + hi);
            rho = 0;
            continue;
        }
        const Point pt = evaluate(m, z, T, rho);
        const double r = given(pt, g) - target;
        if (r > 0) hi = T; else lo = T;
        double next = T - r / (g == Given::H ? pt.cp() : pt.cp() / T);
        if (std::abs(next - T) <= 1e-11 * T || hi - lo <= 1e-11 * T) return pt;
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

void fillSplit(const Model &m, Split *split, const State &st)
{
    fillSplit(m, split, st.phase == Phase::Vapour || st.phase == Phase::Supercritical ? 1 : 0, m.z, m.z);
}

State twoPhase(const Model &m, const Flash &f, Split *split = nullptr)
{
    fillSplit(m, split, f.beta, f.tie.x, f.tie.y);
    std::call_once(m.once, [&] { setOffsets(m); });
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
    std::call_once(m.once, [&] { setOffsets(m); });
    const Vec z = blend(m);
    const double target = value * m.Mz - (g == Given::H ? m.hOffset : m.sOffset);   // per mole, raw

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
    // Inside the dome: the vapour fraction beta, by the Illinois variant of
    // regula falsi on the flash's h (or s), nearly linear in beta; each step
    // a flash at (p, beta) started from T and K interpolated between the
    // ends. (Searching on T instead fails a near-azeotrope, whose whole dome
    // spans a few thousandths of a kelvin.) After the first step each
    // starts from the last one's tie line, a little way off. Far from the
    // answer a step needs no tie line to 1e-11: each is converged to a
    // thousandth of how far the last one missed, and the last to the full
    // tolerance.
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
            // A vapour fraction a hair from 0 or 1 leaves T and the mean
            // density within the tie lines' tolerance of the ends, which
            // bound them exactly: saturationAtP's bubble and dew points.
            State st = twoPhase(m, f, split);
            st.T = std::clamp(st.T, std::min(b.T, d.T), std::max(b.T, d.T));
            st.rho = std::clamp(st.rho, std::min(d.rhoV, b.rhoL) * m.Mz, std::max(d.rhoV, b.rhoL) * m.Mz);
            return st;
        }
        tol = std::clamp(1e-3 * std::abs(r / (vV - vL)), kTieTolerance, 1e-5);
        prevBeta = lastBeta;
        prevR = lastR;
        lastBeta = beta;
        lastR = r;
        if ((r > 0) == (rc > 0)) {
            c = beta;
            rc = r;
            if (side == -1) ra *= 0.5;
            side = -1;
        } else {
            a = beta;
            ra = r;
            if (side == 1) rc *= 0.5;
            side = 1;
        }
    }
    fail(m, std::string("the two-phase flash for the given ") + (g == Given::H ? "enthalpy" : "entropy") + " at " +
                bar(p) + " did not converge");
}

bool equalsIgnoreCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

const data::FluidData *pureData(std::string_view name)
{
    for (const data::FluidData &f : data::allFluidData())
        if (f.name == name) return &f;
    return nullptr;
}

} // namespace

// ---------------------------------------------------------------- public

Mixture::Mixture(const data::MixtureData &d) : m_model(std::make_unique<Model>())
{
    Model &m = *m_model;
    m.data = &d;
    m.n = d.components.size();
    if (m.n < 2 || m.n > kMaxComponents || d.moleFractions.size() != m.n)
        throw FluidError(std::string(d.name) + ": a blend needs 2 to 5 components, each with its mole fraction");
    m.Tmin = 0;
    m.Tmax = 0;
    m.pmax = 0;
    for (std::size_t i = 0; i < m.n; ++i) {
        const data::FluidData *f = pureData(d.components[i]);
        if (!f) throw FluidError(std::string(d.name) + ": no component " + std::string(d.components[i]));
        m.c[i] = f;
        m.z[i] = d.moleFractions[i];
        m.Tc[i] = f->Tr;
        m.vc[i] = 1 / f->rhor;
        m.M[i] = f->molarMass;
        m.idealTc[i] = d.idealTc.size() == m.n ? d.idealTc[i] : f->Tr;
        // Below a component's triple point its equation has no footing; above
        // its upper limit the equations extrapolate smoothly, so the upper
        // limits are averaged, by mole fraction, as the data's source does.
        m.Tmin = std::max(m.Tmin, f->Tmin);
        m.Tmax += m.z[i] * f->Tmax;
        m.pmax += m.z[i] * f->pmax;
    }
    for (const data::BinaryPair &bp : d.pairs) {
        const auto i = static_cast<std::size_t>(bp.i), j = static_cast<std::size_t>(bp.j);
        const double Tij = std::sqrt(m.Tc[i] * m.Tc[j]);
        const double vij = std::pow(std::cbrt(m.vc[i]) + std::cbrt(m.vc[j]), 3) / 8;
        m.cT[i][j] = 2 * bp.betaT * bp.gammaT * Tij;
        m.bT2[i][j] = bp.betaT * bp.betaT;
        m.cV[i][j] = 2 * bp.betaV * bp.gammaV * vij;
        m.bV2[i][j] = bp.betaV * bp.betaV;
        m.F[i][j] = bp.F;
        m.dep[i][j] = bp.departure;
    }
    m.Mz = mixMolarMass(m, m.z);
    m.eosReference = "multi-fluid mixture model (Kunz & Wagner, J. Chem. Eng. Data 57, 3032-3091 (2012)) of ";
    for (std::size_t i = 0; i < m.n; ++i) m.eosReference += std::string(i ? ", " : "") + std::string(m.c[i]->name);
    m.eosReference += "; binary parameters: " + std::string(d.reference);
}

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
        if (equalsIgnoreCase(m->name(), name)) return m;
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
    const Equilibrium b = bubbleAtT(m, T), d = dewAtT(m, T);
    return {b.bulk, d.bulk, b.dpdT, d.dpdT};
}

Saturation saturationAtP(const Mixture &m, double p)
{
    const Equilibrium b = bubbleAtP(m, p), d = dewAtP(m, p);
    return {b.bulk, d.bulk, b.dpdT, d.dpdT};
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
