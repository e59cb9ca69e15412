// Any fluid, any of the six property calls, any two doubles: the call either
// throws FluidError or returns finite, positive, mutually consistent numbers.
//
// Input: fluid byte, call byte, encoding byte, then the two arguments as
// eight bytes each (missing bytes read as zero). Raw bit patterns alone would
// almost never land inside a fluid's range, so each argument may instead be
// read as a fraction of its natural range (linear or logarithmic), or as a
// few ulps off one of the values where the solvers change branch: the range
// ends, the critical point, the saturation curve.

#include "fuzz_check.h"

#include "fluiddata.h"
#include "fluids.h"
#include "helmholtz.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using namespace lirvo::fluids;

namespace {

// The call under test, printed with a broken property so that the finding
// reads without a debugger.
struct {
    const char *call = "";
    std::string_view fluid;
    double x = 0, y = 0;
} current;

void describe()
{
    std::fprintf(stderr, "in %s(%.*s, %.17g, %.17g) [%a, %a]\n", current.call, static_cast<int>(current.fluid.size()),
                 current.fluid.data(), current.x, current.y, current.x, current.y);
}

#define CHECK(condition)                                                                                               \
    do {                                                                                                               \
        if (!(condition))                                                                                              \
            describe();                                                                                                \
        FUZZ_CHECK(condition);                                                                                         \
    } while (false)

enum class Call { SaturationT, SaturationP, TP, PH, PS, TRho };
constexpr int kCallCount = 6;
constexpr const char *kCallNames[kCallCount] = {"saturationAtT", "saturationAtP", "stateTP",
                                                "statePH",       "statePS",       "stateTRho"};

enum class Kind { Temperature, Pressure, Enthalpy, Entropy, Density };

struct Bytes {
    const std::uint8_t *data;
    std::size_t size;
    std::size_t at = 0;

    std::uint8_t byte() { return at < size ? data[at++] : 0; }
    std::uint64_t word()
    {
        std::uint64_t w = 0;
        for (int i = 0; i < 8; ++i)
            w |= std::uint64_t{byte()} << (8 * i);
        return w;
    }
};

template <class F> std::optional<double> tryValue(F f)
{
    try {
        return f();
    } catch (const FluidError &) {
        return std::nullopt;
    }
}

double fraction(std::uint64_t bits) { return static_cast<double>(bits >> 11) * 0x1p-53; }

// k ulps away from v, either way, through zero and the infinities alike.
double ulpsFrom(double v, int k)
{
    for (; k > 0; --k)
        v = std::nextafter(v, HUGE_VAL);
    for (; k < 0; ++k)
        v = std::nextafter(v, -HUGE_VAL);
    return v;
}

// Where the solvers switch branch or run into a limit, for an argument of the
// given kind; `other` is the argument decoded before it (the pressure of a
// flash, the temperature of a (T, rho) state), when there is one.
std::optional<double> edge(const Fluid &f, Kind kind, unsigned choice, std::optional<double> other)
{
    switch (kind) {
    case Kind::Temperature: {
        const double ends[] = {f.Tmin(), f.Tmax(), f.Tcrit(), 273.15};
        return ends[choice % 4];
    }
    case Kind::Pressure:
        switch (choice % 5) {
        case 0: return f.pcrit();
        case 1: return f.pmax();
        case 2: return tryValue([&] { return saturationAtT(f, f.Tmin()).vapour.p; });
        case 3: return tryValue([&] { return saturationAtT(f, f.Tmin()).liquid.p; });
        default: return tryValue([&] { return saturationAtT(f, 273.15).liquid.p; });
        }
    case Kind::Enthalpy:
    case Kind::Entropy: {
        if (!other)
            return std::nullopt;
        const double p = *other;
        const bool h = kind == Kind::Enthalpy;
        auto pick = [h](const State &st) { return h ? st.h : st.s; };
        switch (choice % 4) {
        case 0: return tryValue([&] { return pick(saturationAtP(f, p).liquid); });
        case 1: return tryValue([&] { return pick(saturationAtP(f, p).vapour); });
        case 2: return tryValue([&] { return pick(stateTP(f, f.Tmin(), p)); });
        default: return tryValue([&] { return pick(stateTP(f, f.Tmax(), p)); });
        }
    }
    case Kind::Density:
        if (choice % 3 == 0 || !other)
            return f.rhocrit();
        return tryValue([&] {
            const Saturation s = saturationAtT(f, *other);
            return choice % 3 == 1 ? s.liquid.rho : s.vapour.rho;
        });
    }
    return std::nullopt;
}

// One argument from eight bytes, read as the encoding says:
// 0 raw bits, 1 linear over the natural range, 2 logarithmic over it (for an
// enthalpy or entropy: across the two-phase region and a fifth beyond each
// side), 3 a few ulps off an edge.
double decode(const Fluid &f, Kind kind, unsigned encoding, std::uint64_t bits, std::optional<double> other)
{
    const double u = fraction(bits);
    double lo = 0, hi = 0;
    switch (kind) {
    case Kind::Temperature: lo = f.Tmin(); hi = f.Tmax(); break;
    case Kind::Pressure: lo = 1e-3; hi = f.pmax(); break;
    case Kind::Enthalpy: lo = -1e6; hi = 4e6; break;
    case Kind::Entropy: lo = -4e3; hi = 1.2e4; break;
    case Kind::Density: lo = 1e-6; hi = 6 * f.rhocrit(); break;
    }
    switch (encoding & 3) {
    case 0:
        return std::bit_cast<double>(bits);
    case 1:
        return lo + u * (hi - lo);
    case 2:
        if (kind == Kind::Enthalpy || kind == Kind::Entropy) {
            if (other) {
                const bool h = kind == Kind::Enthalpy;
                const auto ends = tryValue([&] {
                    const Saturation s = saturationAtP(f, *other);
                    return (h ? s.liquid.h : s.liquid.s) + (u * 1.4 - 0.2) * ((h ? s.vapour.h - s.liquid.h : s.vapour.s - s.liquid.s));
                });
                if (ends)
                    return *ends;
            }
            return lo + u * (hi - lo);
        }
        return std::exp(std::log(lo) + u * (std::log(hi) - std::log(lo)));
    default: {
        const auto base = edge(f, kind, static_cast<unsigned>(bits & 0xff), other);
        return ulpsFrom(base.value_or(lo), static_cast<std::int8_t>((bits >> 8) & 0xff));
    }
    }
}

// ---------------------------------------------------------------- properties

bool finite(const std::optional<double> &v) { return !v || std::isfinite(*v); }

// The pressure the equation gives at the state's own (T, rho), and how close
// it can be expected to come: the density solves stop at a relative step of
// about 1e-13, which dp/drho turns into a pressure; the rest is 1e-6 relative.
// A blend modelled as a true mixture has no equation of its own to call here:
// its (T, rho) state comes from the library, dp/drho from a difference, too
// rough near the critical point for a sign; none if the library refuses.
struct Recomputed {
    double p, tolerance;
    std::optional<double> stiffness;   // (dp/drho)_T / (R T)
};

std::optional<Recomputed> recompute(const Fluid &f, double T, double rho)
{
    const double ideal = rho * f.gasConstant() * T;
    if (f.mixture()) {
        try {
            const double p = stateTRho(f, T, rho).p;
            const double step = 1e-7;
            const double stiffness = (stateTRho(f, T, rho * (1 + step)).p - p) / (step * ideal);
            return Recomputed{p, 1e-6 * std::abs(p) + 1e-10 * ideal * std::max(1.0, std::abs(stiffness)), {}};
        } catch (const FluidError &) {
            return std::nullopt;
        }
    }
    const auto &d = f.data();
    const HelmholtzTerms r = residualHelmholtz(d, d.Tr / T, rho / (d.rhor * d.molarMass));
    const double stiffness = 1 + 2 * r.ad + r.add;
    const double p = ideal * (1 + r.ad);
    return Recomputed{p, 1e-6 * std::abs(p) + 1e-10 * ideal * std::max(1.0, std::abs(stiffness)), stiffness};
}

void checkNumbers(const Fluid &f, const State &st)
{
    CHECK(std::isfinite(st.T) && std::isfinite(st.p) && std::isfinite(st.rho) && std::isfinite(st.h) &&
               std::isfinite(st.s));
    CHECK(finite(st.q) && finite(st.cp) && finite(st.mu));
    CHECK(st.rho > 0);
    CHECK(st.p > 0 && st.p <= f.pmax());
    CHECK(st.T >= f.Tmin() && st.T <= f.Tmax());
    CHECK(st.q.has_value() == (st.phase == Phase::TwoPhase));
    if (st.q)
        CHECK(*st.q >= 0 && *st.q <= 1);
    else
        CHECK(st.cp && (!st.mu || *st.mu > 0));   // no viscosity where its model ends
}

// A single-phase state a solver found: the equation gives back its pressure,
// and it sits on a mechanically stable branch with a positive heat capacity.
void checkSolved(const Fluid &f, const State &st)
{
    checkNumbers(f, st);
    if (st.phase == Phase::TwoPhase)
        return;
    CHECK(*st.cp > 0);
    if (const auto r = recompute(f, st.T, st.rho)) {
        CHECK(std::abs(r->p - st.p) <= r->tolerance);
        CHECK(!r->stiffness || *r->stiffness > 0);
    }
}

void checkSaturation(const Fluid &f, const Saturation &s)
{
    checkSolved(f, s.liquid);
    checkSolved(f, s.vapour);
    CHECK(s.liquid.phase == Phase::Liquid && s.vapour.phase == Phase::Vapour);
    CHECK(s.liquid.rho >= s.vapour.rho);
    CHECK(s.liquid.h < s.vapour.h && s.liquid.s < s.vapour.s);
    CHECK(std::isfinite(s.dpdTLiquid) && s.dpdTLiquid > 0);
    CHECK(std::isfinite(s.dpdTVapour) && s.dpdTVapour > 0);
    if (!f.pseudoPure() && !f.mixture())
        CHECK(s.liquid.T == s.vapour.T && s.liquid.p == s.vapour.p);
}

bool near(double a, double b, double relative, double absolute)
{
    return std::abs(a - b) <= std::max(relative * std::abs(b), absolute);
}

// A flash result against the saturation at its pressure: the given enthalpy
// (or entropy) is met and the phase agrees with where it lies.
void checkFlash(const Fluid &f, const State &st, double p, double value, bool enthalpy)
{
    checkSolved(f, st);
    CHECK(st.p == p);
    const double got = enthalpy ? st.h : st.s;
    CHECK(near(got, value, 1e-6, enthalpy ? 1.0 : 1e-3));
    const auto sat = [&]() -> std::optional<Saturation> {
        try {
            return saturationAtP(f, p);
        } catch (const FluidError &) {
            return std::nullopt;
        }
    }();
    if (!sat) {
        CHECK(st.phase != Phase::TwoPhase);
        return;
    }
    const Saturation &s = *sat;
    switch (st.phase) {
    case Phase::TwoPhase:
        // Mixing rules in floating point: at q = 0 or 1 an end may come back
        // an ulp or two off.
        CHECK(st.T >= s.liquid.T * (1 - 1e-14) && st.T <= s.vapour.T * (1 + 1e-14));
        CHECK(st.rho >= s.vapour.rho * (1 - 1e-14) && st.rho <= s.liquid.rho * (1 + 1e-14));
        break;
    case Phase::Liquid:
        CHECK(st.T <= s.liquid.T);
        break;
    case Phase::Vapour:
        CHECK(st.T >= s.vapour.T);
        break;
    case Phase::Supercritical:
        // Below the critical pressure a pure fluid has its saturation; a
        // blend's dome may rise a little above its critical point, but no
        // state beyond the critical temperature and pressure lies in it.
        CHECK(f.mixture() && st.T >= f.Tcrit() && st.p >= f.pcrit());
    }
}

void checkTP(const Fluid &f, const State &st, double T, double p)
{
    checkSolved(f, st);
    CHECK(st.T == T && st.p == p);
    CHECK(st.phase != Phase::TwoPhase);
    try {
        const Saturation s = saturationAtT(f, T);
        if (st.phase == Phase::Liquid)
            CHECK(p >= s.liquid.p && st.rho >= s.liquid.rho * (1 - 1e-8));
        else
            CHECK(st.phase == Phase::Vapour && p <= s.vapour.p && st.rho <= s.vapour.rho * (1 + 1e-8));
    } catch (const FluidError &) {
        // above the saturation curve's end: one branch, nothing to compare
    }
}

void run(const Fluid &f, Call call, double x, double y)
{
    switch (call) {
    case Call::SaturationT: {
        const Saturation s = saturationAtT(f, x);
        checkSaturation(f, s);
        CHECK(s.liquid.T == x && s.vapour.T == x);
        CHECK(s.liquid.p >= s.vapour.p);
        break;
    }
    case Call::SaturationP: {
        const Saturation s = saturationAtP(f, x);
        checkSaturation(f, s);
        CHECK(s.liquid.p == x && s.vapour.p == x);
        CHECK(s.liquid.T <= s.vapour.T);
        break;
    }
    case Call::TP:
        checkTP(f, stateTP(f, x, y), x, y);
        break;
    case Call::PH:
        checkFlash(f, statePH(f, x, y), x, y, true);
        break;
    case Call::PS:
        checkFlash(f, statePS(f, x, y), x, y, false);
        break;
    case Call::TRho: {
        const State st = stateTRho(f, x, y);
        checkNumbers(f, st);
        // A true mixture's density goes through its molar form and back.
        CHECK(st.T == x && near(st.rho, y, 4e-16, 0));
        CHECK(st.phase != Phase::TwoPhase);
        break;
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Bytes in{data, size};
    // Every fluid: those with an equation of their own and the blends
    // modelled as mixtures.
    static const std::vector<const Fluid *> fluids(allFluids().begin(), allFluids().end());
    const Fluid &f = *fluids[in.byte() % fluids.size()];
    const auto call = static_cast<Call>(in.byte() % kCallCount);
    const unsigned encoding = in.byte();
    const std::uint64_t xBits = in.word(), yBits = in.word();

    Kind xKind = Kind::Temperature, yKind = Kind::Pressure;
    switch (call) {
    case Call::SaturationP:
    case Call::PH:
    case Call::PS:
        xKind = Kind::Pressure;
        yKind = call == Call::PH ? Kind::Enthalpy : Kind::Entropy;
        break;
    case Call::TRho:
        yKind = Kind::Density;
        break;
    default:
        break;
    }
    const double x = decode(f, xKind, encoding, xBits, std::nullopt);
    const double y = decode(f, yKind, encoding >> 2, yBits, x);

    current = {kCallNames[static_cast<int>(call)], f.name(), x, y};
    try {
        run(f, call, x, y);
    } catch (const FluidError &) {
        // the documented way to refuse
    } catch (const std::exception &e) {
        describe();
        std::fprintf(stderr, "property broken: an exception other than FluidError: %s\n", e.what());
        std::abort();
    }
    return 0;
}
