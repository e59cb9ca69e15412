// The multi-fluid model's terms and fugacities; mixturemodel.h states the rules.
#include "mixturemodel.h"

#include "fluiddata.h"
#include "helmholtz.h"
#include "mixturedata.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

namespace lirvo::fluids::multifluid {
namespace {

void addSeparable(HelmholtzTerms &r, double base, double P, double dP, double Q)
{
    r.a += base;
    r.ad += base * P;
    r.add += base * (P * P - P + dP);
    r.at += base * Q;
    r.att += base * (Q * Q - Q);
    r.adt += base * P * Q;
}

// Powers of delta: the departure functions' d and l are small integers,
// read off a table built by multiplication, with exp(-delta^l) found once per
// l for all the pairs' terms.
struct DeltaPowers {
    static constexpr int kTable = 12, kExp = 4;
    double v[kTable + 1];
    double em[kExp + 1];   // exp(-delta^l), 0 until asked for
    double delta, logDelta = 0;   // ln delta, found when first asked for
    explicit DeltaPowers(double d) : delta(d)
    {
        v[0] = 1;
        for (int i = 1; i <= kTable; ++i) v[i] = v[i - 1] * d;
        for (double &e : em) e = 0;
    }
    static bool small(double e, int limit) { return e >= 0 && e <= limit && e == static_cast<int>(e); }
    double pow(double e)
    {
        if (small(e, kTable)) return v[static_cast<int>(e)];
        if (logDelta == 0) logDelta = std::log(delta);
        return std::exp(e * logDelta);
    }
    double expMinusPow(double l)
    {
        if (!small(l, kExp)) return std::exp(-pow(l));
        double &e = em[static_cast<int>(l)];
        if (e == 0) e = std::exp(-pow(l));
        return e;
    }
};

// The departure functions' tau factors n tau^t, every pair's terms in turn,
// for the last few taus of the last few blends, per thread: as for the
// components' own terms (helmholtz.h), a density's Newton steps and both
// phases at one tau then cost no exp in tau.
constexpr std::size_t kMaxDepartureTerms = 128;

struct DepartureTau {
    const Model *m = nullptr;
    double tau = 0;
    double g[kMaxDepartureTerms];
};

std::size_t departureTerms(const Model &m)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < m.n; ++i)
        for (std::size_t j = i + 1; j < m.n; ++j)
            if (m.F[i][j] != 0) count += m.dep[i][j].size();
    return count;
}

// nullptr when the blend has more terms than a slot holds.
const double *departureTau(const Model &m, double tau)
{
    thread_local DepartureTau slots[4];
    thread_local int next = 0;
    for (const DepartureTau &s : slots)
        if (s.m == &m && s.tau == tau) return s.g;
    if (departureTerms(m) > kMaxDepartureTerms) return nullptr;
    DepartureTau &s = slots[next];
    next = (next + 1) % 4;
    const double logTau = std::log(tau);
    std::size_t k = 0;
    for (std::size_t i = 0; i < m.n; ++i)
        for (std::size_t j = i + 1; j < m.n; ++j)
            if (m.F[i][j] != 0)
                for (const auto &term : m.dep[i][j]) s.g[k++] = term.n * std::exp(term.t * logTau);
    s.m = &m;
    s.tau = tau;
    return s.g;
}

// One pair's departure function, its terms' tau factors in g (advanced past
// them); without g, each term's own.
HelmholtzTerms departure(std::span<const data::DepartureTerm> terms, const double *&g, double tau, DeltaPowers &dp)
{
    HelmholtzTerms r;
    for (const auto &k : terms) {
        double base = (g ? *g++ : k.n * std::pow(tau, k.t)) * dp.pow(k.d), P = k.d, dP = 0;
        if (k.l != 0) {
            const double dl = dp.pow(k.l);
            base *= dp.expMinusPow(k.l);
            P -= k.l * dl;
            dP -= k.l * k.l * dl;
        }
        addSeparable(r, base, P, dP, k.t);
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

const data::FluidData *pureData(std::string_view name)
{
    for (const data::FluidData &f : data::allFluidData())
        if (f.name == name) return &f;
    return nullptr;
}

} // namespace

void assemble(Model &m, const data::MixtureData &d)
{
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
        // Inside a blend a component's equation is evaluated at the blend's
        // reduced state, not its own: R744 in R455A at -50 degrees C stands
        // where pure R744 would at -81, 24 K below its triple point (and at
        // the triple point itself, where pure R744 would at -87). The
        // triple point bounds the pure liquid, which freezes there; a
        // dissolved component does not, so the lower limits are averaged by
        // mole fraction like the upper ones, as the data's source does.
        // mixturemodel.h says how far that was checked.
        m.Tmin += m.z[i] * f->Tmin;
        // Above its upper limit a component's equation extrapolates
        // smoothly: the upper limits averaged by mole fraction too.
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
            // (one division: a blend's states ask for this at every step)
            auto add = [&](double c, double b2, double &Y, Vec &dY) {
                const double D = b2 * xi + xj;
                if (!(D > 0)) return;
                const double cD = c / D, f = xx * s / D;
                Y += c * f;
                dY[i] += cD * (xj * s + xx - f * b2);
                dY[j] += cD * (xi * s + xx - f);
            };
            add(m.cT[i][j], m.bT2[i][j], r.Tr, r.dTr);
            add(m.cV[i][j], m.bV2[i][j], vr, dvr);
        }
    r.rhor = 1 / vr;
    for (std::size_t i = 0; i < m.n; ++i) r.drhor[i] = -dvr[i] * r.rhor * r.rhor;
    return r;
}

HelmholtzTerms residual(const Model &m, const Vec &x, double tau, double delta, Vec *ax, Vec *axd, Vec *axt)
{
    HelmholtzTerms r;
    for (std::size_t i = 0; i < m.n; ++i) {
        const HelmholtzTerms t = residualHelmholtz(*m.c[i], tau, delta);
        accumulate(r, t, x[i]);
        if (ax) (*ax)[i] = t.a;
        if (axd) (*axd)[i] = t.ad;
        if (axt) (*axt)[i] = t.at;
    }
    DeltaPowers dp(delta);
    const double *g = departureTau(m, tau);
    for (std::size_t i = 0; i < m.n; ++i)
        for (std::size_t j = i + 1; j < m.n; ++j) {
            if (m.F[i][j] == 0) continue;
            const HelmholtzTerms t = departure(m.dep[i][j], g, tau, dp);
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

Point evaluateFrom(const Model &m, const Vec &x, double T, const Fugacity &f)
{
    Point pt;
    pt.T = T;
    pt.rho = f.rho0 + f.drho;
    pt.R = m.R;
    pt.x = x;
    // d/d ln delta: of a, ad; of ad, add + ad; of at, adt.
    const double e = f.drho / f.rho0;
    pt.r = f.r;
    pt.r.a = f.r.a + f.r.ad * e;
    pt.r.ad = f.r.ad + (f.r.add + f.r.ad) * e;
    pt.r.at = f.r.at + f.r.adt * e;
    pt.i = ideal(m, x, T, pt.rho);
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
//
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
    f.r = r;
    f.rho0 = rho0;
    f.drho = drho;
    return f;
}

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

} // namespace lirvo::fluids::multifluid
