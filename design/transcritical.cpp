#include "transcritical.h"

namespace lirvo::design::transcritical {

namespace {

constexpr double kCelsius = 273.15;

// The evaporator outlet of a stage and the liquid it takes from the receiver.
StageFlow stageFlow(const fluids::Fluid &fluid, const Stage &stage, double receiverLiquidH)
{
    const fluids::Saturation s = fluids::saturationAtT(fluid, stage.evaporatingC + kCelsius);
    StageFlow f;
    f.outlet = stage.superheatK > 0 ? fluids::stateTP(fluid, s.vapour.T + stage.superheatK, s.vapour.p) : s.vapour;
    f.massFlowKgS = stage.capacityKW * 1e3 / (f.outlet.h - receiverLiquidH);
    return f;
}

} // namespace

Result balance(const fluids::Fluid &fluid, const Plant &plant)
{
    const double pcritBar = fluid.pcrit() / 1e5;
    if (!(plant.gasCoolerBar >= pcritBar))
        return {{}, Refused{Refusal::GasCoolerNotSupercritical, plant.gasCoolerBar, pcritBar}};
    if (!(plant.receiverBar < pcritBar))
        return {{}, Refused{Refusal::ReceiverNotSubcritical, plant.receiverBar, pcritBar}};
    for (const Stage *stage : {&plant.mediumTemperature, plant.lowTemperature ? &*plant.lowTemperature : nullptr}) {
        if (!stage) continue;
        if (!(stage->capacityKW > 0)) return {{}, Refused{Refusal::NoCapacity, stage->capacityKW, 0}};
        const double pBar = fluids::saturationAtT(fluid, stage->evaporatingC + kCelsius).vapour.p / 1e5;
        if (!(pBar < plant.receiverBar))
            return {{}, Refused{Refusal::EvaporatingAboveReceiver, pBar, plant.receiverBar}};
    }

    Balance b;
    b.gasCoolerOutlet = fluids::stateTP(fluid, plant.gasCoolerOutletC + kCelsius, plant.gasCoolerBar * 1e5);
    const fluids::Saturation receiver = fluids::saturationAtP(fluid, plant.receiverBar * 1e5);
    b.receiverLiquid = receiver.liquid;
    b.receiverVapour = receiver.vapour;
    const double x = (b.gasCoolerOutlet.h - receiver.liquid.h) / (receiver.vapour.h - receiver.liquid.h);
    b.receiverQuality = x > 0 ? x : 0;
    b.mediumTemperature = stageFlow(fluid, plant.mediumTemperature, receiver.liquid.h);
    double evaporators = b.mediumTemperature.massFlowKgS;
    if (plant.lowTemperature) {
        b.lowTemperature = stageFlow(fluid, *plant.lowTemperature, receiver.liquid.h);
        evaporators += b.lowTemperature->massFlowKgS;
    }
    b.gasCoolerKgS = evaporators / (1 - b.receiverQuality);
    b.flashGasKgS = b.receiverQuality * b.gasCoolerKgS;
    return {b, {}};
}

} // namespace lirvo::design::transcritical
