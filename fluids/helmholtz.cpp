#include "helmholtz.h"

#include "fluiddata.h"

#include <cmath>
#include <vector>

namespace lirvo::fluids {
namespace {

// Integer powers of delta up to this exponent come from a table built by
// multiplication; most terms' d and l are small integers, so each term costs
// a single exp.
constexpr int kPowTable = 12;

struct Powers {
    double v[kPowTable + 1];
    double x;
    mutable double logx = 0;   // ln x, found when first asked for
    Powers(double x_) : x(x_)
    {
        v[0] = 1;
        for (int i = 1; i <= kPowTable; ++i) v[i] = v[i - 1] * x;
    }
    // x^e, exact table lookup when e is a small non-negative integer.
    double operator()(double e) const
    {
        if (e >= 0 && e <= kPowTable && e == static_cast<int>(e)) return v[static_cast<int>(e)];
        if (logx == 0) logx = std::log(x);
        return std::exp(e * logx);
    }
};

// A term f(delta) g(tau) adds base times these factors, where
// P = delta f'/f, dP = delta * dP/ddelta, Q = tau g'/g, dQ = tau * dQ/dtau.
inline void addSeparable(HelmholtzTerms &r, double base, double P, double dP, double Q, double dQ)
{
    r.a += base;
    r.ad += base * P;
    r.add += base * (P * P - P + dP);
    r.at += base * Q;
    r.att += base * (Q * Q - Q + dQ);
    r.adt += base * P * Q;
}

void addNonAnalytic(HelmholtzTerms &r, const data::NonAnalyticTerm &k, double tau, double delta)
{
    // The terms are singular on delta = 1 only through removable 0/0 forms;
    // the published formulas are used a hair away from it.
    if (std::abs(delta - 1) < 1e-10) delta = 1 + 1e-10;
    const double dm1 = delta - 1, dm1sq = dm1 * dm1;
    const double tm1 = tau - 1;
    const double e = 1 / (2 * k.beta);
    const double logsq = std::log(dm1sq);
    const double pe1 = std::exp((e - 1) * logsq);       // ((d-1)^2)^(1/(2 beta) - 1)
    const double pa1 = std::exp((k.a - 1) * logsq);
    const double theta = (1 - tau) + k.A * pe1 * dm1sq;
    double Delta = theta * theta + k.B * pa1 * dm1sq;
    if (Delta < 1e-300) Delta = 1e-300;

    // d Delta / d delta = (delta - 1) * G
    const double G = k.A * theta * (2 / k.beta) * pe1 + 2 * k.B * k.a * pa1;
    const double dD = dm1 * G;
    const double d2D = G + dm1sq * (4 * k.B * k.a * (k.a - 1) * pa1 / dm1sq +
                                     2 * k.A * k.A * (1 / k.beta) * (1 / k.beta) * pe1 * pe1 +
                                     k.A * theta * (4 / k.beta) * (e - 1) * pe1 / dm1sq);

    const double Db = std::exp(k.b * std::log(Delta));
    const double Db1 = Db / Delta;
    const double Db2 = Db1 / Delta;
    const double Db_d = k.b * Db1 * dD;
    const double Db_dd = k.b * (Db1 * d2D + (k.b - 1) * Db2 * dD * dD);
    const double Db_t = -2 * theta * k.b * Db1;
    const double Db_tt = 2 * k.b * Db1 + 4 * theta * theta * k.b * (k.b - 1) * Db2;
    const double Db_dt = -k.A * k.b * (2 / k.beta) * Db1 * dm1 * pe1 - 2 * theta * k.b * (k.b - 1) * Db2 * dD;

    const double psi = std::exp(-k.C * dm1sq - k.D * tm1 * tm1);
    const double psi_d = -2 * k.C * dm1 * psi;
    const double psi_dd = (2 * k.C * dm1sq - 1) * 2 * k.C * psi;
    const double psi_t = -2 * k.D * tm1 * psi;
    const double psi_tt = (2 * k.D * tm1 * tm1 - 1) * 2 * k.D * psi;
    const double psi_dt = 4 * k.C * k.D * dm1 * tm1 * psi;

    const double n = k.n;
    r.a += n * Db * delta * psi;
    r.ad += delta * n * (Db * (psi + delta * psi_d) + Db_d * delta * psi);
    r.add += delta * delta * n * (Db * (2 * psi_d + delta * psi_dd) + 2 * Db_d * (psi + delta * psi_d) + Db_dd * delta * psi);
    r.at += tau * n * delta * (Db_t * psi + Db * psi_t);
    r.att += tau * tau * n * delta * (Db_tt * psi + 2 * Db_t * psi_t + Db * psi_tt);
    r.adt += delta * tau * n *
             (Db * (psi_t + delta * psi_dt) + delta * Db_d * psi_t + Db_t * (psi + delta * psi_d) + Db_dt * delta * psi);
}

// The power terms of an equation share few distinct tau exponents and fewer
// exp(-delta^l) factors (R152a: 40 terms, 7 exponents, one l). A plan lists
// them once per fluid, so an evaluation takes one exp per distinct factor
// instead of one per term.
constexpr std::size_t kMaxDistinct = 48;
// Terms per fluid whose tau factors are kept (below).
constexpr std::size_t kMaxTauTerms = 48;

struct Plan {
    struct Term {
        double n, d, l, m;
        double dd;    // d^2 - d
        int di;       // d as a table index, -1 when it is not a small integer
        int ti, li;   // indices into t and l; li = -1 when l = 0
    };
    std::vector<double> t, l;
    std::vector<Term> terms;
    // 4 t of each distinct t, where every one is a whole number (R22, R32,
    // R134a, R152a, R600a, R744): tau^t is then tau^n sqrt(sqrt(tau))^r by
    // multiplication, to a few ulps, instead of an exp each.
    std::vector<int> quarters;
};

// x^n by squaring, n >= 0: about 2 log2(n) roundings.
double wholePower(double x, int n)
{
    double r = 1;
    for (; n > 0; n >>= 1, x *= x)
        if (n & 1) r *= x;
    return r;
}

int indexOf(std::vector<double> &v, double x)
{
    for (std::size_t i = 0; i < v.size(); ++i)
        if (v[i] == x) return static_cast<int>(i);
    v.push_back(x);
    return static_cast<int>(v.size() - 1);
}

Plan makePlan(const data::FluidData &f)
{
    Plan p;
    for (const auto &k : f.power) {
        const int di = k.d >= 0 && k.d <= kPowTable && k.d == static_cast<int>(k.d) ? static_cast<int>(k.d) : -1;
        p.terms.push_back({k.n, k.d, k.l, k.m, k.d * k.d - k.d, di, indexOf(p.t, k.t), k.l != 0 ? indexOf(p.l, k.l) : -1});
    }
    if (p.t.size() > kMaxDistinct || p.l.size() > kMaxDistinct) p.terms.clear();   // evaluated term by term
    for (double t : p.t) {
        const double k = 4 * t;
        if (!(k == std::round(k) && std::abs(k) <= 400)) {
            p.quarters.clear();
            break;
        }
        p.quarters.push_back(static_cast<int>(k));
    }
    return p;
}

// The plan of one of the library's fluids, or none for other data; with
// index, where the fluid stands in the library's list.
const Plan *planFor(const data::FluidData &f, std::size_t *index = nullptr)
{
    static const std::vector<Plan> plans = [] {
        std::vector<Plan> v;
        for (const auto &d : data::allFluidData()) v.push_back(makePlan(d));
        return v;
    }();
    const auto all = data::allFluidData();
    if (&f < all.data() || &f >= all.data() + all.size()) return nullptr;
    const auto i = static_cast<std::size_t>(&f - all.data());
    if (index) *index = i;
    const Plan &p = plans[i];
    if (p.terms.size() + f.gaussian.size() + f.gaoB.size() > kMaxTauTerms) return nullptr;
    return p.terms.empty() && !f.power.empty() ? nullptr : &p;
}

// What a term contributes through tau alone, at one tau: its factor g (n
// tau^t exp(-tau^m) for a power term, the same with the Gaussian's or Gao's
// tau factor), Q = tau g'/g and dQ = tau dQ/dtau. The solvers evaluate the
// equation at many densities of one tau (each Newton step of a density at
// (T, p), both phases of a saturation at T), and every density after the
// first then costs one exp per distinct delta factor instead of one per
// distinct tau exponent too: the last two taus of each fluid are kept, per
// thread, and give the very numbers a fresh evaluation would.
struct TauPart {
    double g, Q, Q2;   // Q2 = Q^2 - Q + dQ, as addSeparable has it
};

// addSeparable with its tau factor's Q2 and the delta factor's P2 = P^2 - P +
// dP already formed.
inline void addFormed(HelmholtzTerms &r, double base, double P, double P2, double Q, double Q2)
{
    r.a += base;
    r.ad += base * P;
    r.add += base * P2;
    r.at += base * Q;
    r.att += base * Q2;
    r.adt += base * P * Q;
}

struct TauFactors {
    double tau = 0;   // 0 while empty
    TauPart part[kMaxTauTerms];
};

struct TauCache {
    TauFactors slot[2];
    int next = 0;
};

void fillTauFactors(TauFactors &out, const data::FluidData &f, const Plan &plan, double tau, double logTau)
{
    double tp[kMaxDistinct];
    if (!plan.quarters.empty()) {
        const double q2 = std::sqrt(tau), q1 = std::sqrt(q2), quarter[4] = {1, q1, q2, q1 * q2};
        for (std::size_t j = 0; j < plan.t.size(); ++j) {
            const int k = plan.quarters[j], n = k >= 0 ? k / 4 : -((-k + 3) / 4), r = k - 4 * n;
            const double whole = wholePower(tau, n >= 0 ? n : -n);
            tp[j] = (n >= 0 ? whole : 1 / whole) * quarter[r];
        }
    } else {
        for (std::size_t j = 0; j < plan.t.size(); ++j) tp[j] = std::exp(plan.t[j] * logTau);
    }
    std::size_t i = 0;
    for (const auto &k : plan.terms) {
        double g = k.n * tp[k.ti], Q = plan.t[k.ti], dQ = 0;
        if (k.m != 0) {
            const double tm = std::exp(k.m * logTau);
            g *= std::exp(-tm);
            Q -= k.m * tm;
            dQ -= k.m * k.m * tm;
        }
        out.part[i++] = {g, Q, Q * Q - Q + dQ};
    }
    for (const auto &k : f.gaussian) {
        const double tg = tau - k.gamma;
        const double Q = k.t - 2 * k.beta * tau * tg, dQ = -2 * k.beta * tau * (2 * tau - k.gamma);
        out.part[i++] = {k.n * std::exp(k.t * logTau - k.beta * tg * tg), Q, Q * Q - Q + dQ};
    }
    for (const auto &k : f.gaoB) {
        const double tg = tau - k.gamma;
        const double D = k.beta * tg * tg + k.b;
        // d/dtau of 1/D is h = -2 beta (tau - gamma) / D^2
        const double h = -2 * k.beta * tg / (D * D);
        const double dh = -2 * k.beta / (D * D) + 8 * k.beta * k.beta * tg * tg / (D * D * D);
        const double Q = k.t + tau * h, dQ = tau * (h + tau * dh);
        out.part[i++] = {k.n * std::exp(k.t * logTau + 1 / D), Q, Q * Q - Q + dQ};
    }
    out.tau = tau;
}

// The tau factors of the fluid with the plan at index `index`.
const TauFactors &tauFactors(const data::FluidData &f, const Plan &plan, std::size_t index, double tau)
{
    thread_local std::vector<TauCache> caches;
    if (caches.empty()) caches.resize(data::allFluidData().size());
    TauCache &c = caches[index];
    if (c.slot[0].tau == tau) return c.slot[0];
    if (c.slot[1].tau == tau) return c.slot[1];
    TauFactors &s = c.slot[c.next];
    c.next ^= 1;
    fillTauFactors(s, f, plan, tau, std::log(tau));
    return s;
}

// The power, Gaussian and Gao terms from their tau factors.
void addCachedTerms(HelmholtzTerms &r, const data::FluidData &f, const Plan &plan, const TauFactors &tf,
                    const Powers &dp, double delta)
{
    double dl[kMaxDistinct], el[kMaxDistinct];
    for (std::size_t j = 0; j < plan.l.size(); ++j) {
        dl[j] = dp(plan.l[j]);
        el[j] = std::exp(-dl[j]);
    }
    const TauPart *part = tf.part;
    for (const auto &k : plan.terms) {
        double base = part->g * (k.di >= 0 ? dp.v[k.di] : dp(k.d)), P = k.d, P2 = k.dd;
        if (k.li >= 0) {
            const double x = dl[k.li];
            base *= el[k.li];
            P -= k.l * x;
            P2 = P * P - P - k.l * k.l * x;
        }
        addFormed(r, base, P, P2, part->Q, part->Q2);
        ++part;
    }
    for (const auto &k : f.gaussian) {
        const double de = delta - k.epsilon;
        const double base = part->g * dp(k.d) * std::exp(-k.eta * de * de);
        const double P = k.d - 2 * k.eta * delta * de;
        const double dP = -2 * k.eta * delta * (2 * delta - k.epsilon);
        addFormed(r, base, P, P * P - P + dP, part->Q, part->Q2);
        ++part;
    }
    for (const auto &k : f.gaoB) {
        const double de = delta - k.epsilon;
        const double base = part->g * dp(k.d) * std::exp(k.eta * de * de);
        const double P = k.d + 2 * k.eta * delta * de;
        const double dP = 2 * k.eta * delta * (2 * delta - k.epsilon);
        addFormed(r, base, P, P * P - P + dP, part->Q, part->Q2);
        ++part;
    }
}

} // namespace

HelmholtzTerms residualHelmholtz(const data::FluidData &f, double tau, double delta) noexcept
{
    HelmholtzTerms r;
    const Powers dp(delta);
    std::size_t index = 0;
    if (const Plan *plan = planFor(f, &index)) {
        addCachedTerms(r, f, *plan, tauFactors(f, *plan, index, tau), dp, delta);
    } else {
        const double logTau = std::log(tau);
        for (const auto &k : f.power) {
            double u = 0, P = k.d, dP = 0, Q = k.t, dQ = 0;
            if (k.l != 0) {
                const double dl = dp(k.l);
                u -= dl;
                P -= k.l * dl;
                dP -= k.l * k.l * dl;
            }
            if (k.m != 0) {
                const double tm = std::exp(k.m * logTau);
                u -= tm;
                Q -= k.m * tm;
                dQ -= k.m * k.m * tm;
            }
            const double base = k.n * dp(k.d) * std::exp(k.t * logTau + u);
            addSeparable(r, base, P, dP, Q, dQ);
        }
        for (const auto &k : f.gaussian) {
            const double de = delta - k.epsilon, tg = tau - k.gamma;
            const double base = k.n * dp(k.d) * std::exp(k.t * logTau - k.eta * de * de - k.beta * tg * tg);
            const double P = k.d - 2 * k.eta * delta * de;
            const double dP = -2 * k.eta * delta * (2 * delta - k.epsilon);
            const double Q = k.t - 2 * k.beta * tau * tg;
            const double dQ = -2 * k.beta * tau * (2 * tau - k.gamma);
            addSeparable(r, base, P, dP, Q, dQ);
        }
        for (const auto &k : f.gaoB) {
            const double de = delta - k.epsilon, tg = tau - k.gamma;
            const double D = k.beta * tg * tg + k.b;
            const double base = k.n * dp(k.d) * std::exp(k.t * logTau + k.eta * de * de + 1 / D);
            const double P = k.d + 2 * k.eta * delta * de;
            const double dP = 2 * k.eta * delta * (2 * delta - k.epsilon);
            const double h = -2 * k.beta * tg / (D * D);
            const double dh = -2 * k.beta / (D * D) + 8 * k.beta * k.beta * tg * tg / (D * D * D);
            const double Q = k.t + tau * h;
            const double dQ = tau * (h + tau * dh);
            addSeparable(r, base, P, dP, Q, dQ);
        }
    }
    for (const auto &k : f.nonAnalytic) addNonAnalytic(r, k, tau, delta);
    return r;
}

namespace {

// The ideal part's tau-dependent sum and its derivatives: a, at, att.
struct IdealTau {
    double tau = 0, a = 0, at = 0, att = 0;   // tau = 0 while empty
};

void fillIdealTau(IdealTau &out, const data::FluidData &f, double tau)
{
    const double logTau = std::log(tau);
    double a = f.logTau * logTau, at = f.logTau, att = -f.logTau;
    for (const auto &k : f.idealPower) {
        const double v = k.n * std::exp(k.t * logTau);
        a += v;
        at += k.t * v;
        att += k.t * (k.t - 1) * v;
    }
    for (const auto &k : f.planckEinstein) {
        const double x = k.theta * tau;
        const double em = std::exp(-x);
        const double em1 = -std::expm1(-x);   // 1 - exp(-x)
        a += k.n * std::log(em1);
        at += k.n * x * em / em1;
        att -= k.n * x * x * em / (em1 * em1);
    }
    out = {tau, a, at, att};
}

// As the residual part's tau factors: the last two taus of each fluid, per
// thread (both phases of a saturation or a tie line share their T).
const IdealTau &idealTau(const data::FluidData &f, double tau)
{
    struct Cache {
        IdealTau slot[2];
        int next = 0;
    };
    thread_local std::vector<Cache> caches;
    thread_local IdealTau other;
    const auto all = data::allFluidData();
    if (&f < all.data() || &f >= all.data() + all.size()) {
        fillIdealTau(other, f, tau);
        return other;
    }
    if (caches.empty()) caches.resize(all.size());
    Cache &c = caches[static_cast<std::size_t>(&f - all.data())];
    if (c.slot[0].tau == tau) return c.slot[0];
    if (c.slot[1].tau == tau) return c.slot[1];
    IdealTau &s = c.slot[c.next];
    c.next ^= 1;
    fillIdealTau(s, f, tau);
    return s;
}

} // namespace

HelmholtzTerms idealHelmholtz(const data::FluidData &f, double tau, double delta) noexcept
{
    const IdealTau &t = idealTau(f, tau);
    HelmholtzTerms r;
    r.a = std::log(delta) + t.a;
    r.ad = 1;
    r.add = -1;
    r.at = t.at;
    r.att = t.att;
    return r;
}

} // namespace lirvo::fluids
