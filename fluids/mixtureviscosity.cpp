#include "mixtureviscosity.h"

#include "fluiddata.h"
#include "fluids.h"
#include "transport.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace lirvo::fluids {
namespace {

// As many components as a blend may have (mixture.cpp).
constexpr std::size_t kMaxComponents = 5;

const data::ViscosityData *viscosityData(std::string_view name)
{
    for (const data::ViscosityData &v : data::allViscosityData())
        if (v.fluid == name) return &v;
    return nullptr;
}

// A component's fluid and viscosity data, looked up by name once for the
// library's fluids (every state of a blend asks for each of them).
struct Component {
    const Fluid *fluid;
    const data::ViscosityData *visc;
};

Component componentOf(const data::FluidData &c)
{
    static const std::vector<Component> table = [] {
        std::vector<Component> v;
        for (const data::FluidData &d : data::allFluidData()) v.push_back({findFluid(d.name), viscosityData(d.name)});
        return v;
    }();
    const auto all = data::allFluidData();
    if (&c >= all.data() && &c < all.data() + all.size()) return table[static_cast<std::size_t>(&c - all.data())];
    return {findFluid(c.name), viscosityData(c.name)};
}

// The component's dilute gas for Wilke's rule: see the header.
double diluteGas(const data::FluidData &c, const data::ViscosityData *v, double T, double ownDilute)
{
    if (v && v->kind == data::ViscosityKind::EntropyScaling && v->fittedSigma > 0)
        return chapmanEnskogViscosity(T, c.molarMass, v->fittedEpsilonOverK, v->fittedSigma);
    return ownDilute;
}

} // namespace

double blendViscosity(std::span<const data::FluidData *const> components, std::span<const double> x, double T,
                      double delta)
{
    const std::size_t n = components.size();
    if (n == 0 || n > kMaxComponents || x.size() != n) throw FluidError("a blend's viscosity needs 1 to 5 components");
    std::array<double, kMaxComponents> eta0{}, M{};
    double background = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const data::FluidData &c = *components[i];
        const Component comp = componentOf(c);
        const Fluid *f = comp.fluid;
        if (!f) throw FluidError(std::string(c.name) + ": no viscosity model");
        const double own0 = diluteGasViscosity(*f, T);
        background += x[i] * (viscosity(*f, T, delta * c.rhor * c.molarMass) - own0);
        eta0[i] = diluteGas(c, comp.visc, T, own0);
        M[i] = c.molarMass;
    }
    double dilute = 0;
    for (std::size_t i = 0; i < n; ++i) {
        double den = 0;
        for (std::size_t j = 0; j < n; ++j) {
            const double a = 1 + std::sqrt(eta0[i] / eta0[j]) * std::sqrt(std::sqrt(M[j] / M[i]));
            den += x[j] * a * a / std::sqrt(8 * (1 + M[i] / M[j]));
        }
        dilute += x[i] * eta0[i] / den;
    }
    return dilute + background;
}

std::string_view blendViscosityMethod() noexcept
{
    return "Wilke's rule for the dilute gas (Chapman-Enskog with Lennard-Jones parameters fitted to viscosity "
           "data where a component's model estimates them) plus the components' background viscosities at the "
           "blend's temperature and reduced density, by mole fraction";
}

std::string_view blendViscosityReference() noexcept
{
    return "Wilke, J. Chem. Phys. 18, 517-519 (1950), over the components' own models; Lennard-Jones parameters "
           "of R32 from Huber, Laesecke & Perkins, Ind. Eng. Chem. Res. 42, 3163-3178 (2003), of R1234yf and "
           "R1234ze(E) from the CoolProp fluid files' fit to Zhao et al., J. Chem. Eng. Data (2014)";
}

} // namespace lirvo::fluids
