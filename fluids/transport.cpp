#include "transport.h"

#include "fluiddata.h"
#include "mixture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace lirvo::fluids {
namespace {

using data::DiluteKind;
using data::FluidData;
using data::ViscosityData;
using data::ViscosityKind;

constexpr double kAvogadro = 6.02214076e23;   // 1/mol

// The conformal-state solve: Newton steps, and halvings of a step that does
// not reduce the residual. From the tabulated start it takes one or two
// steps; from the plain corresponding state in the vapour, up to twenty.
constexpr int kConformalIterations = 40;
constexpr int kConformalHalvings = 30;
// A Newton step in ln tau0, ln delta0 this small is taken without checking:
// the error it leaves is about four times its square, under 2e-9.
constexpr double kConformalLastStep = 2e-5;

// ---------------------------------------------------------------- messages

std::string describeState(double T, double rho)
{
    char buf[96];
    std::snprintf(buf, sizeof buf, "T = %.6g K, rho = %.6g kg/m^3", T, rho);
    return buf;
}

[[noreturn]] void fail(const FluidData &f, const std::string &what)
{
    throw FluidError(std::string(f.name) + ": " + what);
}

// ---------------------------------------------------------------- powers

double ipow(double x, int n)
{
    if (n < 0) {
        x = 1 / x;
        n = -n;
    }
    double r = 1;
    while (n) {
        if (n & 1) r *= x;
        x *= x;
        n >>= 1;
    }
    return r;
}

// x^(k/4) for the quarter exponents of the generated data: integer and
// half-integer exponents, the most common, avoid the fourth root's rounding.
struct QuarterPowers {
    double x, root2, root4;
    explicit QuarterPowers(double v) : x(v), root2(std::sqrt(v)), root4(std::sqrt(root2)) {}
    double operator()(int k) const
    {
        if (k % 4 == 0) return ipow(x, k / 4);
        if (k % 2 == 0) return ipow(root2, k / 2);
        return ipow(root4, k);
    }
};

// ---------------------------------------------------------------- the table

struct ConformalGrid;

struct Entry {
    const ViscosityData *visc = nullptr;
    const FluidData *ref = nullptr;             // corresponding states: the reference fluid
    const ViscosityData *refVisc = nullptr;
    ConformalGrid *grid = nullptr;              // starting values of the conformal state
};

const ViscosityData *findViscosity(std::string_view name)
{
    for (const ViscosityData &v : data::allViscosityData())
        if (v.fluid == name) return &v;
    return nullptr;
}

const FluidData *findData(std::string_view name)
{
    for (const FluidData &f : data::allFluidData())
        if (f.name == name) return &f;
    return nullptr;
}

Entry makeEntry(const FluidData &f)
{
    Entry e;
    e.visc = findViscosity(f.name);
    if (e.visc && e.visc->kind == ViscosityKind::CorrespondingStates) {
        e.ref = findData(e.visc->referenceFluid);
        e.refVisc = e.ref ? findViscosity(e.ref->name) : nullptr;
        // The reference fluid's own model must stand on its own.
        if (!e.refVisc || e.refVisc->kind != ViscosityKind::Correlation) e.visc = nullptr;
    }
    return e;
}

// ---------------------------------------------------------------- the families

// Lennard-Jones 12-6 collision integral Omega(2,2)*, Neufeld, Janzen & Aziz (1972).
double kineticTheory(double T, double molarMass, double epsilonOverK, double sigma)
{
    const double Ts = T / epsilonOverK;
    const double omega = 1.16145 * std::pow(Ts, -0.14874) + 0.52487 * std::exp(-0.77320 * Ts) +
                         2.16178 * std::exp(-2.43787 * Ts);
    const double sigmaNm = sigma * 1e9;
    return 26.692e-9 * std::sqrt(molarMass * 1000 * T) / (sigmaNm * sigmaNm * omega);
}

// Laesecke & Muzny (2017), eq. (4); the constant 1.0055 gives mPa s.
double carbonDioxideDilute(double T)
{
    constexpr double a[] = {1749.354893188350, -369.069300007128, 5423856.34887691, -2.21283852168356,
                            -269503.247933569, 73145.021531826,   5.34368649509278};
    const double t3 = std::cbrt(T), t6 = std::sqrt(t3), sq = std::sqrt(T);
    const double den = a[0] + a[1] * t6 + a[2] * std::exp(a[3] * t3) + (a[4] + a[5] * t3) / std::exp(t3) + a[6] * sq;
    return 1.0055e-3 * sq / den;
}

// Laesecke & Muzny (2017), eqs. (8) and (9): the residual viscosity scaled by
// the triple point, eta_tL = rho_tL^(2/3) sqrt(R Tt) / (M^(1/6) N_A^(1/3)).
double carbonDioxideResidual(const FluidData &f, double T, double rhoMass)
{
    constexpr double c1 = 0.360603235428487, c2 = 0.121550806591497, gamma = 8.06282737481277;
    constexpr double rhoTL = 1178.53;   // kg/m^3, liquid at the triple point
    const double Tt = f.Tmin;
    const double etaTL = std::pow(rhoTL, 2.0 / 3.0) * std::sqrt(f.gasConstant * Tt) /
                         (std::pow(f.molarMass, 1.0 / 6.0) * std::cbrt(kAvogadro));
    const double Tr = T / Tt, rr = rhoMass / rhoTL;
    return etaTL * (c1 * Tr * rr * rr * rr + (rr * rr + std::pow(rr, gamma)) / (Tr - c2));
}

double dilute(const ViscosityData &v, const FluidData &f, double T)
{
    switch (v.dilute) {
    case DiluteKind::CollisionIntegral: {
        const double lnTs = std::log(T / v.epsilonOverK);
        double sum = 0;
        for (std::size_t i = 0; i < v.diluteA.size(); ++i) sum += v.diluteA[i] * ipow(lnTs, v.diluteT[i]);
        const double sigmaNm = v.sigma * 1e9;
        return v.diluteC * std::sqrt(v.diluteMolarMass * 1000 * T) / (sigmaNm * sigmaNm * std::exp(sum));
    }
    case DiluteKind::KineticTheory:
        return kineticTheory(T, f.molarMass, v.epsilonOverK, v.sigma);
    case DiluteKind::PowersOfT: {
        double sum = 0;
        for (std::size_t i = 0; i < v.diluteA.size(); ++i) sum += v.diluteA[i] * ipow(T, v.diluteT[i]);
        return sum;
    }
    case DiluteKind::CarbonDioxide:
        return carbonDioxideDilute(T);
    case DiluteKind::None:
        break;
    }
    return 0;
}

// Rainwater-Friend second viscosity virial coefficient, m^3/mol.
double initialDensityB(const ViscosityData &v, double T)
{
    if (v.rfB.empty()) return 0;
    const QuarterPowers Ts(T / v.epsilonOverK);
    double sum = 0;
    for (std::size_t i = 0; i < v.rfB.size(); ++i) sum += v.rfB[i] * Ts(v.rfT[i]);
    return kAvogadro * v.sigma * v.sigma * v.sigma * sum;
}

// Modified Batschinski-Hildebrand residual viscosity. Its free-volume term
// diverges at the close-packed reduced density delta0: a denser state is
// outside the correlation.
double batschinskiHildebrand(const FluidData &f, const ViscosityData &v, double T, double rhoMolar)
{
    const double delta = rhoMolar / v.hoRhor;
    const QuarterPowers d(delta), t(v.hoTr / T);
    double S = 0;
    for (const auto &k : v.hoS) {
        double term = k.a * d(k.d) * t(k.t);
        if (k.gamma != 0) term *= std::exp(k.gamma * d(k.l));
        S += term;
    }
    double F = 0, num = 0, den = 0;
    for (const auto &k : v.hoF) F += k.c * d(k.d) * t(k.t);
    // Several correlations (R717, the blends) have no free-volume term.
    if (F == 0) return S;
    for (const auto &k : v.hoG) num += k.c * t(k.t);
    for (const auto &k : v.hoP) den += k.c * t(k.t);
    const double delta0 = num / den;
    if (!(delta < delta0))
        fail(f, "density " + describeState(T, rhoMolar * f.molarMass) +
                    " is beyond the close-packed density of the viscosity correlation");
    return S + F * (1 / (delta0 - delta) - 1 / delta0);
}

// Everything but the dilute gas: initial density and residual terms.
double background(const FluidData &f, const ViscosityData &v, double eta0, double T, double rhoMolar)
{
    double eta = eta0 * initialDensityB(v, T) * rhoMolar;
    if (v.kind == ViscosityKind::CarbonDioxide)
        eta += carbonDioxideResidual(f, T, rhoMolar * f.molarMass);
    else if (!v.hoS.empty() || !v.hoF.empty())
        eta += batschinskiHildebrand(f, v, T, rhoMolar);
    return eta;
}

// The conformal state of the reference fluid: the (tau0, delta0) at which its
// residual Helmholtz energy a and compressibility factor Z = 1 + ad are the
// fluid's. Solved as a = a* and ad - a = ad* - a*: at low density a and ad
// agree to first order in delta (both are delta B), so the second equation,
// of order delta^2, carries the information that fixes the temperature and
// gets its own relative tolerance. Newton's method in ln tau0 and ln delta0,
// where the scaled derivatives of helmholtz.h are the Jacobian:
//   d a/d ln tau = at, d a/d ln delta = ad,
//   d (ad - a)/d ln tau = adt - at, d (ad - a)/d ln delta = add.
struct Conformal {
    double tau, delta;
    bool ok;
};

Conformal solveConformal(const FluidData &ref, const HelmholtzTerms &target, double tau, double delta)
{
    const double e1 = target.a, e2 = target.ad - target.a;
    // Rounding in the equations' sums leaves about 1e-14 of a, and ad - a
    // inherits it.
    const double tol1 = 1e-12 * std::abs(e1) + 1e-300;
    const double tol2 = 1e-10 * std::abs(e2) + 1e-13 * std::abs(e1) + 1e-300;
    auto residual = [&](const HelmholtzTerms &h, double &r1, double &r2) {
        r1 = (h.a - e1) / tol1;
        r2 = (h.ad - h.a - e2) / tol2;
        return std::max(std::abs(r1), std::abs(r2));
    };

    HelmholtzTerms h = residualHelmholtz(ref, tau, delta);
    double r1, r2;
    double norm = residual(h, r1, r2);
    for (int it = 0; it < kConformalIterations && norm > 1; ++it) {
        const double j11 = h.at / tol1, j12 = h.ad / tol1;
        const double j21 = (h.adt - h.at) / tol2, j22 = h.add / tol2;
        const double det = j11 * j22 - j12 * j21;
        if (!std::isfinite(det) || det == 0) break;
        double dx = -(r1 * j22 - j12 * r2) / det;
        double dy = -(j11 * r2 - j21 * r1) / det;
        const double big = std::max(std::abs(dx), std::abs(dy));
        if (big < kConformalLastStep) {
            tau *= std::exp(dx);
            delta *= std::exp(dy);
            norm = 0;
            break;
        }
        if (big > 0.5) {
            dx *= 0.5 / big;
            dy *= 0.5 / big;
        }
        bool accepted = false;
        for (int k = 0; k < kConformalHalvings && !accepted; ++k) {
            const double tn = tau * std::exp(dx), dn = delta * std::exp(dy);
            const HelmholtzTerms hn = residualHelmholtz(ref, tn, dn);
            double n1, n2;
            const double nn = residual(hn, n1, n2);
            if (std::isfinite(nn) && nn < norm) {
                tau = tn;
                delta = dn;
                h = hn;
                r1 = n1;
                r2 = n2;
                norm = nn;
                accepted = true;
            }
            dx *= 0.5;
            dy *= 0.5;
        }
        if (!accepted) break;
    }
    // A stall within a hundred times the tolerance is as close as the
    // equations' rounding lets anyone tell.
    return {tau, delta, norm <= 100};
}

// Below this reduced density the conformal state is solved at the limit and
// the background scaled in proportion to the density: there it is linear in
// the density (the Rainwater-Friend term) to a part in a thousand of itself,
// itself a few tenths of a percent of the viscosity, while the conformal
// equations, a and ad - a of order delta and delta^2, drown in rounding as
// delta goes to zero.
constexpr double kDiluteReducedDensity = 1e-3;

// The plain corresponding state, T0 = T Tc0 / Tc and rho0 = rho rhoc0 / rhoc,
// is the textbook start, but in the vapour the conformal state lies far from
// it (R143a's saturated vapour at 260 K conforms to R134a at 332 K, not
// 281 K) and Newton's method needs ten or more evaluations to get there.
// So each fluid's conformal states are solved once, on first use, on a grid,
// each node from the plain start; a call starts from the grid's bilinear
// interpolation of ln(tau0 / tau_plain), ln(delta0 / delta_plain) and needs
// two or three evaluations. The grid runs in ln T, and in ln delta up to the
// critical density and delta beyond (delta = rho / rhoc), which resolves
// both the vapour and the liquid. Nodes inside the saturation dome, where the
// conformal equations have other roots, are left out; a cell missing a node
// interpolates between those it has. Where the interpolated start fails the
// plain start is tried: the answer never depends on what was evaluated
// before.
struct ConformalGrid {
    static constexpr int nT = 24, nRho = 64;
    static constexpr double minReducedDensity = kDiluteReducedDensity, maxReducedDensity = 3.5;
    std::once_flag built;
    double lnT0 = 0, dlnT = 0, x0 = 0, dx = 0;
    std::vector<double> u, v;   // ln(tau0 / tau_plain), ln(delta0 / delta_plain); NaN: no node
};

double gridX(double reducedDensity)
{
    return reducedDensity < 1 ? std::log(reducedDensity) : reducedDensity - 1;
}

double gridDensity(double x)
{
    return x < 0 ? std::exp(x) : 1 + x;
}

// The fitted saturated densities of fluiddata.h, mol/m^3: good enough to
// tell which nodes lie inside the dome.
double ancillaryDensity(const data::Ancillary &a, double T)
{
    const double theta = 1 - T / a.Tr;
    double sum = 0;
    for (std::size_t i = 0; i < a.n.size(); ++i) sum += a.n[i] * std::pow(theta, a.t[i]);
    if (a.kind == data::Ancillary::Kind::NoExp) return a.reducingValue * (1 + sum);
    return a.reducingValue * std::exp(a.usingTauR ? a.Tr / T * sum : sum);
}

struct PlainStart {
    double tau, delta;
};

PlainStart plainStart(const FluidData &f, const FluidData &ref, double T, double rhoMolar)
{
    return {ref.Tr / (T * ref.Tc / f.Tc), rhoMolar * (ref.rhoc / f.rhoc) / ref.rhor};
}

void buildGrid(ConformalGrid &g, const FluidData &f, const FluidData &ref)
{
    g.lnT0 = std::log(f.Tmin);
    g.dlnT = (std::log(f.Tmax) - g.lnT0) / (ConformalGrid::nT - 1);
    g.x0 = gridX(ConformalGrid::minReducedDensity);
    g.dx = (gridX(ConformalGrid::maxReducedDensity) - g.x0) / (ConformalGrid::nRho - 1);
    const std::size_t n = static_cast<std::size_t>(ConformalGrid::nT) * ConformalGrid::nRho;
    g.u.assign(n, std::numeric_limits<double>::quiet_NaN());
    g.v.assign(n, std::numeric_limits<double>::quiet_NaN());
    for (int i = 0; i < ConformalGrid::nT; ++i) {
        const double T = std::exp(g.lnT0 + i * g.dlnT);
        double domeLow = 0, domeHigh = 0;
        if (T < f.Tc) {
            domeLow = 1.02 * ancillaryDensity(f.rhoV, T);
            domeHigh = 0.98 * ancillaryDensity(f.rhoL, T);
        }
        for (int j = 0; j < ConformalGrid::nRho; ++j) {
            const double rhoMolar = gridDensity(g.x0 + j * g.dx) * f.rhoc;
            if (rhoMolar > domeLow && rhoMolar < domeHigh) continue;
            const HelmholtzTerms target = residualHelmholtz(f, f.Tr / T, rhoMolar / f.rhor);
            if (!std::isfinite(target.a) || !std::isfinite(target.ad)) continue;
            const PlainStart p = plainStart(f, ref, T, rhoMolar);
            const Conformal c = solveConformal(ref, target, p.tau, p.delta);
            if (!c.ok) continue;
            const std::size_t k = static_cast<std::size_t>(i) * ConformalGrid::nRho + j;
            g.u[k] = std::log(c.tau / p.tau);
            g.v[k] = std::log(c.delta / p.delta);
        }
    }
}

// The interpolated start; false where the cell has no node at all.
bool gridStart(const ConformalGrid &g, double T, double rhoMolar, double rhoc, PlainStart &start)
{
    auto cell = [](double x, int n, double &t) {
        x = std::clamp(x, 0.0, static_cast<double>(n - 1));
        const int i = std::min(static_cast<int>(x), n - 2);
        t = x - i;
        return i;
    };
    double ti, tj;
    const int i = cell((std::log(T) - g.lnT0) / g.dlnT, ConformalGrid::nT, ti);
    const int j = cell((gridX(rhoMolar / rhoc) - g.x0) / g.dx, ConformalGrid::nRho, tj);
    const std::size_t k = static_cast<std::size_t>(i) * ConformalGrid::nRho + j;
    const std::size_t corner[4] = {k, k + 1, k + ConformalGrid::nRho, k + ConformalGrid::nRho + 1};
    const double weight[4] = {(1 - ti) * (1 - tj), (1 - ti) * tj, ti * (1 - tj), ti * tj};
    double u = 0, v = 0, w = 0;
    for (int c = 0; c < 4; ++c) {
        if (!std::isfinite(g.u[corner[c]])) continue;
        u += weight[c] * g.u[corner[c]];
        v += weight[c] * g.v[corner[c]];
        w += weight[c];
    }
    if (!(w > 0)) return false;
    start.tau *= std::exp(u / w);
    start.delta *= std::exp(v / w);
    return true;
}

Conformal conformalState(const Entry &e, const FluidData &f, double T, double rhoMolar, const HelmholtzTerms &target)
{
    const FluidData &ref = *e.ref;
    const PlainStart plain = plainStart(f, ref, T, rhoMolar);
    if (e.grid) {
        std::call_once(e.grid->built, [&] { buildGrid(*e.grid, f, ref); });
        PlainStart start = plain;
        if (gridStart(*e.grid, T, rhoMolar, f.rhoc, start)) {
            const Conformal c = solveConformal(ref, target, start.tau, start.delta);
            if (c.ok) return c;
        }
    }
    const Conformal c = solveConformal(ref, target, plain.tau, plain.delta);
    if (!c.ok)
        fail(f, "no conformal state of the reference fluid " + std::string(ref.name) +
                    " for the viscosity at " + describeState(T, rhoMolar * f.molarMass));
    return c;
}

// Indexed like allFluidData(), built once; the grids are built on first use.
const std::vector<Entry> &table()
{
    static std::vector<std::unique_ptr<ConformalGrid>> grids;
    static const std::vector<Entry> entries = [] {
        std::vector<Entry> v;
        for (const FluidData &f : data::allFluidData()) {
            Entry e = makeEntry(f);
            if (e.visc && e.visc->kind == ViscosityKind::CorrespondingStates) {
                grids.push_back(std::make_unique<ConformalGrid>());
                e.grid = grids.back().get();
            }
            v.push_back(e);
        }
        return v;
    }();
    return entries;
}

Entry entryFor(const FluidData &f)
{
    const auto all = data::allFluidData();
    if (!all.empty() && &f >= all.data() && &f < all.data() + all.size())
        return table()[static_cast<std::size_t>(&f - all.data())];
    return makeEntry(f);
}

double correspondingStates(const Entry &e, const FluidData &f, double T, double rhoMolar,
                           const HelmholtzTerms &residual)
{
    const ViscosityData &v = *e.visc;
    const FluidData &ref = *e.ref;
    const ViscosityData &rv = *e.refVisc;

    double rho = rhoMolar, scale = 1;
    HelmholtzTerms target = residual;
    if (rhoMolar < kDiluteReducedDensity * f.rhoc) {
        rho = kDiluteReducedDensity * f.rhoc;
        scale = rhoMolar / rho;
        target = residualHelmholtz(f, f.Tr / T, rho / f.rhor);
    }

    double psi = 0;
    const double rr = rho / v.psiRhor;
    for (std::size_t i = 0; i < v.psiA.size(); ++i) psi += v.psiA[i] * ipow(rr, v.psiT[i]);

    const Conformal c = conformalState(e, f, T, rho, target);
    const double T0 = ref.Tr / c.tau, rho0 = c.delta * ref.rhor;
    // The reference fluid's background at the shape-corrected conformal
    // density, scaled to the fluid by F = sqrt(f) h^(-2/3) sqrt(M / M0)
    // with f = T / T0 and h = rho0 / rho (molar).
    const double refBackground = background(ref, rv, dilute(rv, ref, T0), T0, rho0 * psi);
    const double fRatio = T / T0, hRatio = rho0 / rho;
    const double F = std::sqrt(fRatio) * std::pow(hRatio, -2.0 / 3.0) * std::sqrt(f.molarMass / ref.molarMass);
    return kineticTheory(T, f.molarMass, v.epsilonOverK, v.sigma) + refBackground * F * scale;
}

double entropyScaling(const ViscosityData &v, const FluidData &f, double T, double rhoMolar,
                      const HelmholtzTerms &residual)
{
    // rho s_r, with s_r / R = at - a, reduced by its value at the critical point.
    const double x = rhoMolar * f.gasConstant * (residual.at - residual.a) / v.esRhoSrCritical;
    const double psiLiquid = 1 / (1 + std::exp(-100 * (x - v.esXCrossover)));
    const auto &cl = v.esLiquid, &cv = v.esVapour;
    const double fl = cl[0] + x * (cl[1] + x * (cl[2] + x * cl[3]));
    const double fv = cv[0] + x * (cv[1] + x * (cv[2] + x * cv[3]));
    const double reduced = 1 + v.esC * (std::exp(psiLiquid * fl + (1 - psiLiquid) * fv) - 1);
    return reduced * kineticTheory(T, f.molarMass, v.epsilonOverK, v.sigma);
}

bool needsResidual(const ViscosityData &v)
{
    return v.kind == ViscosityKind::CorrespondingStates || v.kind == ViscosityKind::EntropyScaling;
}

const Entry &checkedEntry(const FluidData &f, Entry &local, double T, double rho)
{
    local = entryFor(f);
    if (!local.visc) fail(f, "no viscosity model");
    if (!std::isfinite(T) || !(T > 0))
        fail(f, "viscosity needs a finite, positive temperature, not " + describeState(T, rho));
    if (!std::isfinite(rho) || !(rho > 0))
        fail(f, "viscosity needs a finite, positive density, not " + describeState(T, rho));
    return local;
}

double evaluate(const Entry &e, const FluidData &f, double T, double rho, const HelmholtzTerms *residual)
{
    const ViscosityData &v = *e.visc;
    const double rhoMolar = rho / f.molarMass;
    HelmholtzTerms own;
    if (needsResidual(v) && !residual) {
        own = residualHelmholtz(f, f.Tr / T, rhoMolar / f.rhor);
        residual = &own;
    }
    double eta = 0;
    switch (v.kind) {
    case ViscosityKind::Correlation:
    case ViscosityKind::CarbonDioxide: {
        const double eta0 = dilute(v, f, T);
        eta = eta0 + background(f, v, eta0, T, rhoMolar);
        break;
    }
    case ViscosityKind::CorrespondingStates:
        eta = correspondingStates(e, f, T, rhoMolar, *residual);
        break;
    case ViscosityKind::EntropyScaling:
        eta = entropyScaling(v, f, T, rhoMolar, *residual);
        break;
    }
    if (!std::isfinite(eta) || !(eta > 0))
        fail(f, "the viscosity model has no finite positive value at " + describeState(T, rho));
    return eta;
}

} // namespace

double chapmanEnskogViscosity(double T, double molarMass, double epsilonOverK, double sigma) noexcept
{
    return kineticTheory(T, molarMass, epsilonOverK, sigma);
}

double diluteGasViscosity(const Fluid &fluid, double T)
{
    if (fluid.mixture()) throw FluidError(std::string(fluid.mixture()->name()) + ": a blend has no dilute-gas model of its own");
    Entry e;
    const FluidData &f = fluid.data();
    const ViscosityData &v = *checkedEntry(f, e, T, 1).visc;
    switch (v.kind) {
    case ViscosityKind::Correlation:
    case ViscosityKind::CarbonDioxide:
        return dilute(v, f, T);
    case ViscosityKind::CorrespondingStates:
    case ViscosityKind::EntropyScaling:
        break;
    }
    return kineticTheory(T, f.molarMass, v.epsilonOverK, v.sigma);
}

ViscosityModel viscosityModel(const Fluid &fluid) noexcept
{
    if (fluid.mixture()) return {mixtureViscosityMethod(), mixtureViscosityReference(), false};
    const Entry e = entryFor(fluid.data());
    if (!e.visc) return {"none", "", false};
    return {e.visc->model, e.visc->reference, e.visc->estimated};
}

double viscosity(const Fluid &fluid, double T, double rho)
{
    if (const Mixture *m = fluid.mixture()) return viscosity(*m, T, rho);
    Entry e;
    return evaluate(checkedEntry(fluid.data(), e, T, rho), fluid.data(), T, rho, nullptr);
}

double viscosity(const Fluid &fluid, double T, double rho, const HelmholtzTerms &residual)
{
    if (const Mixture *m = fluid.mixture()) return viscosity(*m, T, rho);
    Entry e;
    return evaluate(checkedEntry(fluid.data(), e, T, rho), fluid.data(), T, rho, &residual);
}

} // namespace lirvo::fluids
