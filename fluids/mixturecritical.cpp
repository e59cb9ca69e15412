// The blend's critical point; mixturecritical.h states the rules.
#include "mixturecritical.h"

#include "blendtables.h"
#include "rootfinding.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>

namespace lirvo::fluids::multifluid {
namespace {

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

} // namespace

// The reducing point stands in where the conditions have no root (none of
// the blends here).
Model::Critical solveCritical(const Model &m)
{
    Model::Critical c;
    c.found = findCritical(m, c.T, c.rho);
    if (!c.found) {
        const Reducing red = reducing(m, m.z);
        c.T = red.Tr;
        c.rho = red.rhor;
    }
    c.p = evaluate(m, m.z, c.T, c.rho).p();
    return c;
}

const Model::Critical &critical(const Model &m)
{
    std::call_once(m.criticalOnce, [&] {
        const BlendTable *t = blendTable(m.data->name);
        m.critical = t ? t->critical : solveCritical(m);
    });
    return m.critical;
}

} // namespace lirvo::fluids::multifluid
