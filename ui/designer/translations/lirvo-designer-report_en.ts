<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>DesignReport</name>
    <message>
        <source>Refrigerant</source>
        <translation>Refrigerant</translation>
    </message>
    <message>
        <source>Evaporating temperature (dew point)</source>
        <translation>Evaporating temperature (dew point)</translation>
    </message>
    <message>
        <source>Condensing temperature (dew point)</source>
        <translation>Condensing temperature (dew point)</translation>
    </message>
    <message>
        <source>Bubble point at the condensing pressure</source>
        <translation>Bubble point at the condensing pressure</translation>
    </message>
    <message>
        <source>Superheat at the compressor inlet</source>
        <translation>Superheat at the compressor inlet</translation>
    </message>
    <message>
        <source>Subcooling at the condenser outlet</source>
        <translation>Subcooling at the condenser outlet</translation>
    </message>
    <message>
        <source>Refrigerating capacity</source>
        <translation>Refrigerating capacity</translation>
    </message>
    <message>
        <source>Mass flow</source>
        <translation>Mass flow</translation>
    </message>
    <message>
        <source>%1, mass flow %2</source>
        <translation>%1, mass flow %2</translation>
    </message>
    <message>
        <source>%1 (%2), mass flow %3</source>
        <translation>%1 (%2), mass flow %3</translation>
    </message>
    <message>
        <source>none given: oil return is checked at full load</source>
        <translation>none given: oil return is checked at full load</translation>
    </message>
    <message>
        <source>Minimum load</source>
        <translation>Minimum load</translation>
    </message>
    <message>
        <source>Compressor outlet</source>
        <translation>Compressor outlet</translation>
    </message>
    <message>
        <source>%1, as given</source>
        <translation>%1, as given</translation>
    </message>
    <message>
        <source>%1 at an isentropic efficiency of %2</source>
        <translation>%1 at an isentropic efficiency of %2</translation>
    </message>
    <message>
        <source>Line inlet</source>
        <translation>Line inlet</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>Temperature</translation>
    </message>
    <message>
        <source>Pressure</source>
        <translation>Pressure</translation>
    </message>
    <message>
        <source>Density</source>
        <translation>Density</translation>
    </message>
    <message>
        <source>Viscosity</source>
        <translation>Viscosity</translation>
    </message>
    <message>
        <source>Phase</source>
        <translation>Phase</translation>
    </message>
    <message>
        <source>double riser %1 + %2</source>
        <translation>double riser %1 + %2</translation>
    </message>
    <message>
        <source>no size meets every limit</source>
        <translation>no size meets every limit</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>Tube catalogue</source>
        <translation>Tube catalogue</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>Velocity</source>
        <translation>Velocity</translation>
    </message>
    <message>
        <source>Pressure drop</source>
        <translation>Pressure drop</translation>
    </message>
    <message>
        <source>Temperature loss</source>
        <translation>Temperature loss</translation>
    </message>
    <message>
        <source>Straight length</source>
        <translation>Straight length</translation>
    </message>
    <message>
        <source>level</source>
        <translation>level</translation>
    </message>
    <message>
        <source>rising %1</source>
        <translation>rising %1</translation>
    </message>
    <message>
        <source>falling %1</source>
        <translation>falling %1</translation>
    </message>
    <message>
        <source>Vertical rise</source>
        <translation>Vertical rise</translation>
    </message>
    <message>
        <source>Fittings</source>
        <translation>Fittings</translation>
    </message>
    <message>
        <source>none</source>
        <translation>none</translation>
    </message>
    <message>
        <source>Extra equivalent length</source>
        <translation>Extra equivalent length</translation>
    </message>
    <message>
        <source>Components (fixed pressure drops)</source>
        <translation>Components (fixed pressure drops)</translation>
    </message>
    <message>
        <source>Temperature loss budget</source>
        <translation>Temperature loss budget</translation>
    </message>
    <message>
        <source>Velocity ceiling</source>
        <translation>Velocity ceiling</translation>
    </message>
    <message>
        <source>Recommended: %1</source>
        <translation>Recommended: %1</translation>
    </message>
    <message>
        <source>(inside diameter %1): velocity %2, pressure drop %3, temperature loss %4</source>
        <translation>(inside diameter %1): velocity %2, pressure drop %3, temperature loss %4</translation>
    </message>
    <message>
        <source>Double riser: %1 + %2</source>
        <translation>Double riser: %1 + %2</translation>
    </message>
    <message>
        <source>Small riser %1 alone at minimum load: %2. At full load the flow splits %3 / %4: %5 in the small riser, %6 in the large one.</source>
        <translation>Small riser %1 alone at minimum load: %2. At full load the flow splits %3 / %4: %5 in the small riser, %6 in the large one.</translation>
    </message>
    <message>
        <source>Rest of the line: %1</source>
        <translation>Rest of the line: %1</translation>
    </message>
    <message>
        <source>No size meets every limit</source>
        <translation>No size meets every limit</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>v full load</source>
        <translation>v full load</translation>
    </message>
    <message>
        <source>v min. load</source>
        <translation>v min. load</translation>
    </message>
    <message>
        <source>Δp</source>
        <translation>Δp</translation>
    </message>
    <message>
        <source>ΔT</source>
        <translation>ΔT</translation>
    </message>
    <message>
        <source>Subcooling left</source>
        <translation>Subcooling left</translation>
    </message>
    <message>
        <source>Oil returns</source>
        <translation>Oil returns</translation>
    </message>
    <message>
        <source>Oil needs</source>
        <translation>Oil needs</translation>
    </message>
    <message>
        <source>Charge</source>
        <translation>Charge</translation>
    </message>
    <message>
        <source>Verdict</source>
        <translation>Verdict</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>no</source>
        <translation>no</translation>
    </message>
    <message>
        <source>REFRIGERANT LINE DESIGN</source>
        <translation>REFRIGERANT LINE DESIGN</translation>
    </message>
    <message>
        <source>Summary</source>
        <translation>Summary</translation>
    </message>
    <message>
        <source>Circuit</source>
        <translation>Circuit</translation>
    </message>
    <message>
        <source>States at the line inlets</source>
        <translation>States at the line inlets</translation>
    </message>
    <message>
        <source>Candidate sizes</source>
        <translation>Candidate sizes</translation>
    </message>
    <message>
        <source>Lirvo · Refrigerant line design</source>
        <translation>Lirvo · Refrigerant line design</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>Page %1 of %2</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Cannot write %1: %2</translation>
    </message>
    <message>
        <source>no file name given</source>
        <translation>no file name given</translation>
    </message>
    <message>
        <source>Refrigerant line design: %1</source>
        <translation>Refrigerant line design: %1</translation>
    </message>
    <message>
        <source>the PDF could not be drawn</source>
        <translation>the PDF could not be drawn</translation>
    </message>
    <message>
        <source>Catalogue</source>
        <translation>Catalogue</translation>
    </message>
    <message>
        <source>Reynolds number</source>
        <translation>Reynolds number</translation>
    </message>
    <message>
        <source>Verdict text</source>
        <translation>Verdict text</translation>
    </message>
    <message>
        <source>Suction line</source>
        <translation>Suction line</translation>
    </message>
    <message>
        <source>Discharge line</source>
        <translation>Discharge line</translation>
    </message>
    <message>
        <source>Liquid line</source>
        <translation>Liquid line</translation>
    </message>
    <message>
        <source>Suction</source>
        <translation>Suction</translation>
    </message>
    <message>
        <source>Discharge</source>
        <translation>Discharge</translation>
    </message>
    <message>
        <source>Liquid</source>
        <translation>Liquid</translation>
    </message>
    <message>
        <source>Recommended</source>
        <translation>Recommended</translation>
    </message>
    <message>
        <source>Passes</source>
        <translation>Passes</translation>
    </message>
    <message>
        <source>Too slow for oil</source>
        <translation>Too slow for oil</translation>
    </message>
    <message>
        <source>Too fast</source>
        <translation>Too fast</translation>
    </message>
    <message>
        <source>Over budget</source>
        <translation>Over budget</translation>
    </message>
    <message>
        <source>Flashes</source>
        <translation>Flashes</translation>
    </message>
    <message>
        <source>liquid</source>
        <translation>liquid</translation>
    </message>
    <message>
        <source>vapour</source>
        <translation>vapour</translation>
    </message>
    <message>
        <source>supercritical</source>
        <translation>supercritical</translation>
    </message>
    <message>
        <source>two-phase</source>
        <translation>two-phase</translation>
    </message>
    <message>
        <source>°C</source>
        <translation>°C</translation>
    </message>
    <message>
        <source>K</source>
        <translation>K</translation>
    </message>
    <message>
        <source>bar</source>
        <translation>bar</translation>
    </message>
    <message>
        <source>kPa</source>
        <translation>kPa</translation>
    </message>
    <message>
        <source>m</source>
        <translation>m</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>mm</translation>
    </message>
    <message>
        <source>m/s</source>
        <translation>m/s</translation>
    </message>
    <message>
        <source>kW</source>
        <translation>kW</translation>
    </message>
    <message>
        <source>kg</source>
        <translation>kg</translation>
    </message>
    <message>
        <source>kg/h</source>
        <translation>kg/h</translation>
    </message>
    <message>
        <source>kg/m³</source>
        <translation>kg/m³</translation>
    </message>
    <message>
        <source>µPa·s</source>
        <translation>µPa·s</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message numerus="yes">
        <source>%n short-radius 90° elbow</source>
        <translation>
            <numerusform>%n short-radius 90° elbow</numerusform>
            <numerusform>%n short-radius 90° elbows</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n short-radius 90° elbows</source>
        <translation>
            <numerusform>%n short-radius 90° elbow</numerusform>
            <numerusform>%n short-radius 90° elbows</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n long-radius 90° elbow</source>
        <translation>
            <numerusform>%n long-radius 90° elbow</numerusform>
            <numerusform>%n long-radius 90° elbows</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n long-radius 90° elbows</source>
        <translation>
            <numerusform>%n long-radius 90° elbow</numerusform>
            <numerusform>%n long-radius 90° elbows</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 45° elbow</source>
        <translation>
            <numerusform>%n 45° elbow</numerusform>
            <numerusform>%n 45° elbows</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 45° elbows</source>
        <translation>
            <numerusform>%n 45° elbow</numerusform>
            <numerusform>%n 45° elbows</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n tee through the run</source>
        <translation>
            <numerusform>%n tee through the run</numerusform>
            <numerusform>%n tees through the run</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n tees through the run</source>
        <translation>
            <numerusform>%n tee through the run</numerusform>
            <numerusform>%n tees through the run</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n tee through the branch</source>
        <translation>
            <numerusform>%n tee through the branch</numerusform>
            <numerusform>%n tees through the branch</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n tees through the branch</source>
        <translation>
            <numerusform>%n tee through the branch</numerusform>
            <numerusform>%n tees through the branch</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n ball valve</source>
        <translation>
            <numerusform>%n ball valve</numerusform>
            <numerusform>%n ball valves</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n ball valves</source>
        <translation>
            <numerusform>%n ball valve</numerusform>
            <numerusform>%n ball valves</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n globe valve</source>
        <translation>
            <numerusform>%n globe valve</numerusform>
            <numerusform>%n globe valves</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n globe valves</source>
        <translation>
            <numerusform>%n globe valve</numerusform>
            <numerusform>%n globe valves</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n check valve</source>
        <translation>
            <numerusform>%n check valve</numerusform>
            <numerusform>%n check valves</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n check valves</source>
        <translation>
            <numerusform>%n check valve</numerusform>
            <numerusform>%n check valves</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n sight glass</source>
        <translation>
            <numerusform>%n sight glass</numerusform>
            <numerusform>%n sight glasses</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n sight glasses</source>
        <translation>
            <numerusform>%n sight glass</numerusform>
            <numerusform>%n sight glasses</numerusform>
        </translation>
    </message>
    <message>
        <source>, </source>
        <translation>, </translation>
    </message>
    <message>
        <source>only %1 of %2 bytes reached the disk; is it full?</source>
        <translation>only %1 of %2 bytes reached the disk; is it full?</translation>
    </message>
    <message>
        <source>%1, %2 / %3, %4. Date: %5</source>
        <translation>%1, %2 / %3, %4. Date: %5</translation>
    </message>
    <message>
        <source>Warning:</source>
        <translation>Warning:</translation>
    </message>
    <message>
        <source>How to read the line pages</source>
        <translation>How to read the line pages</translation>
    </message>
    <message>
        <source>ΔT is the loss of saturation temperature that the line&apos;s pressure drop Δp causes. Δp counts the tube, its fittings, the extra length, the components and, in a rising line, the static head.</source>
        <translation>ΔT is the loss of saturation temperature that the line&apos;s pressure drop Δp causes. Δp counts the tube, its fittings, the extra length, the components and, in a rising line, the static head.</translation>
    </message>
    <message>
        <source>Velocities and properties are taken at the line&apos;s inlet. v min. load is the velocity at the minimum load, at which the oil must still return up a riser.</source>
        <translation>Velocities and properties are taken at the line&apos;s inlet. v min. load is the velocity at the minimum load, at which the oil must still return up a riser.</translation>
    </message>
    <message>
        <source>The recommended size is the smallest that meets the temperature loss budget, the velocity ceiling, oil return and, in the liquid line, keeps some subcooling.</source>
        <translation>The recommended size is the smallest that meets the temperature loss budget, the velocity ceiling, oil return and, in the liquid line, keeps some subcooling.</translation>
    </message>
    <message>
        <source>≥ before a loss: the pressure drop runs beyond the saturation curve, so only a lower bound of ΔT is known.</source>
        <translation>≥ before a loss: the pressure drop runs beyond the saturation curve, so only a lower bound of ΔT is known.</translation>
    </message>
    <message>
        <source>Charge: the refrigerant the line holds at its inlet state.</source>
        <translation>Charge: the refrigerant the line holds at its inlet state.</translation>
    </message>
    <message>
        <source>Copper tube for refrigeration, EN 12735-1</source>
        <translation>Copper tube for refrigeration, EN 12735-1</translation>
    </message>
    <message>
        <source>ACR copper tube, ASTM B280</source>
        <translation>ACR copper tube, ASTM B280</translation>
    </message>
    <message>
        <source>Steel pipe, ASME B36.10M schedule 40</source>
        <translation>Steel pipe, ASME B36.10M schedule 40</translation>
    </message>
    <message>
        <source>Standard copper tubes of the classic sizing</source>
        <translation>Standard copper tubes of the classic sizing</translation>
    </message>
    <message>
        <source>kJ/kg</source>
        <translation>kJ/kg</translation>
    </message>
    <message>
        <source>L</source>
        <translation>L</translation>
    </message>
    <message>
        <source>the minimum load of %1</source>
        <translation>the minimum load of %1</translation>
    </message>
    <message>
        <source>full load</source>
        <translation>full load</translation>
    </message>
    <message>
        <source>more than %1</source>
        <translation>more than %1</translation>
    </message>
    <message>
        <source>The components and the rise alone cost %1, which uses up the %2 of subcooling: the liquid needs more subcooling whatever the tube.</source>
        <translation>The components and the rise alone cost %1, which uses up the %2 of subcooling: the liquid needs more subcooling whatever the tube.</translation>
    </message>
    <message>
        <source>The components alone cost %1, which uses up the %2 of subcooling: the liquid needs more subcooling whatever the tube.</source>
        <translation>The components alone cost %1, which uses up the %2 of subcooling: the liquid needs more subcooling whatever the tube.</translation>
    </message>
    <message>
        <source>The rise alone cost %1, which uses up the %2 of subcooling: the liquid needs more subcooling whatever the tube.</source>
        <translation>The rise alone cost %1, which uses up the %2 of subcooling: the liquid needs more subcooling whatever the tube.</translation>
    </message>
    <message>
        <source>The components and the rise alone cost %1, which leaves nothing of the %2 budget: no tube size meets it; raise the budget.</source>
        <translation>The components and the rise alone cost %1, which leaves nothing of the %2 budget: no tube size meets it; raise the budget.</translation>
    </message>
    <message>
        <source>The components alone cost %1, which leaves nothing of the %2 budget: no tube size meets it; raise the budget.</source>
        <translation>The components alone cost %1, which leaves nothing of the %2 budget: no tube size meets it; raise the budget.</translation>
    </message>
    <message>
        <source>The rise alone cost %1, which leaves nothing of the %2 budget: no tube size meets it; raise the budget.</source>
        <translation>The rise alone cost %1, which leaves nothing of the %2 budget: no tube size meets it; raise the budget.</translation>
    </message>
    <message>
        <source>flashes: the %1 of subcooling is used up</source>
        <translation>flashes: the %1 of subcooling is used up</translation>
    </message>
    <message>
        <source>flashes: the %1 of subcooling is used up, %2 short</source>
        <translation>flashes: the %1 of subcooling is used up, %2 short</translation>
    </message>
    <message>
        <source>temperature loss above %1: the drop of %2 runs off the saturation curve</source>
        <translation>temperature loss above %1: the drop of %2 runs off the saturation curve</translation>
    </message>
    <message>
        <source>temperature loss %1 above the %2 budget</source>
        <translation>temperature loss %1 above the %2 budget</translation>
    </message>
    <message>
        <source>%1 above the %2 ceiling</source>
        <translation>%1 above the %2 ceiling</translation>
    </message>
    <message>
        <source>oil stays in the riser: %1 at minimum load, %2 needed</source>
        <translation>oil stays in the riser: %1 at minimum load, %2 needed</translation>
    </message>
    <message>
        <source>oil stays in the riser: %1 at full load, %2 needed</source>
        <translation>oil stays in the riser: %1 at full load, %2 needed</translation>
    </message>
    <message>
        <source>; </source>
        <translation>; </translation>
    </message>
    <message>
        <source>recommended: the smallest row within every limit</source>
        <translation>recommended: the smallest row within every limit</translation>
    </message>
    <message>
        <source>within every limit, larger than needed</source>
        <translation>within every limit, larger than needed</translation>
    </message>
    <message>
        <source>Double riser: %1 carries the oil up alone at %2 (%3, %4 needed); with %5 beside it the pair carries full load (%6 and %7, %8 % of the flow in the small riser), no more friction per metre than %9, which the rest of the line takes.</source>
        <translation>Double riser: %1 carries the oil up alone at %2 (%3, %4 needed); with %5 beside it the pair carries full load (%6 and %7, %8 % of the flow in the small riser), no more friction per metre than %9, which the rest of the line takes.</translation>
    </message>
    <message>
        <source>No row of the catalogue to design with.</source>
        <translation>No row of the catalogue to design with.</translation>
    </message>
    <message>
        <source>%1: %2, %3 of the %4 budget, %5 within the %6 ceiling</source>
        <translation>%1: %2, %3 of the %4 budget, %5 within the %6 ceiling</translation>
    </message>
    <message>
        <source>; oil returns up the %1 riser at %2 (%3, %4 needed)</source>
        <translation>; oil returns up the %1 riser at %2 (%3, %4 needed)</translation>
    </message>
    <message>
        <source>; %1 of the %2 subcooling left</source>
        <translation>; %1 of the %2 subcooling left</translation>
    </message>
    <message>
        <source>.</source>
        <translation>.</translation>
    </message>
    <message>
        <source>No row of %1 meets every limit: even the largest, %2, fails (%3).</source>
        <translation>No row of %1 meets every limit: even the largest, %2, fails (%3).</translation>
    </message>
    <message>
        <source>Parallel lines or a catalogue with larger rows would carry the flow.</source>
        <translation>Parallel lines or a catalogue with larger rows would carry the flow.</translation>
    </message>
    <message>
        <source>No single row stays within the budget and the ceiling and still carries the oil up the %1 riser at %2: %3, the smallest within the budget (%4) and the ceiling, gives %5 where the oil needs %6.</source>
        <translation>No single row stays within the budget and the ceiling and still carries the oil up the %1 riser at %2: %3, the smallest within the budget (%4) and the ceiling, gives %5 where the oil needs %6.</translation>
    </message>
    <message>
        <source>no row carries the oil up alone at %1 within the ceiling</source>
        <translation>no row carries the oil up alone at %1 within the ceiling</translation>
    </message>
    <message>
        <source>no pair keeps the friction per metre of %1 within the ceiling</source>
        <translation>no pair keeps the friction per metre of %1 within the ceiling</translation>
    </message>
    <message>
        <source>at full load the large riser&apos;s share would not carry the oil</source>
        <translation>at full load the large riser&apos;s share would not carry the oil</translation>
    </message>
    <message>
        <source>No double riser of this catalogue does either: %1.</source>
        <translation>No double riser of this catalogue does either: %1.</translation>
    </message>
    <message>
        <source>no minimum load given: oil return up the %1 riser is checked at full load only</source>
        <translation>no minimum load given: oil return up the %1 riser is checked at full load only</translation>
    </message>
    <message>
        <source>OD (%1)</source>
        <translation>OD (%1)</translation>
    </message>
    <message>
        <source>Wall (%1)</source>
        <translation>Wall (%1)</translation>
    </message>
    <message>
        <source>ID (%1)</source>
        <translation>ID (%1)</translation>
    </message>
    <message>
        <source>Velocity at full load (%1)</source>
        <translation>Velocity at full load (%1)</translation>
    </message>
    <message>
        <source>Velocity at minimum load (%1)</source>
        <translation>Velocity at minimum load (%1)</translation>
    </message>
    <message>
        <source>Δp friction (%1)</source>
        <translation>Δp friction (%1)</translation>
    </message>
    <message>
        <source>Δp static (%1)</source>
        <translation>Δp static (%1)</translation>
    </message>
    <message>
        <source>Δp components (%1)</source>
        <translation>Δp components (%1)</translation>
    </message>
    <message>
        <source>Δp total (%1)</source>
        <translation>Δp total (%1)</translation>
    </message>
    <message>
        <source>ΔT (%1)</source>
        <translation>ΔT (%1)</translation>
    </message>
    <message>
        <source>Oil minimum velocity (%1)</source>
        <translation>Oil minimum velocity (%1)</translation>
    </message>
    <message>
        <source>Subcooling left (%1)</source>
        <translation>Subcooling left (%1)</translation>
    </message>
    <message>
        <source>Volume (%1)</source>
        <translation>Volume (%1)</translation>
    </message>
    <message>
        <source>Charge (%1)</source>
        <translation>Charge (%1)</translation>
    </message>
    <message>
        <source>Ambient class (EN 378-2)</source>
        <translation>Ambient class (EN 378-2)</translation>
    </message>
    <message>
        <source>up to %1</source>
        <translation>up to %1</translation>
    </message>
    <message>
        <source>Design pressure (PS)</source>
        <translation>Design pressure (PS)</translation>
    </message>
    <message>
        <source>MAWP</source>
        <translation>MAWP</translation>
    </message>
    <message>
        <source>MAWP (%1)</source>
        <translation>MAWP (%1)</translation>
    </message>
    <message>
        <source>Design pressure (%1)</source>
        <translation>Design pressure (%1)</translation>
    </message>
    <message>
        <source>K65 copper-iron tube (CuFe2P) for CO2, 120 bar</source>
        <translation>K65 copper-iron tube (CuFe2P) for CO2, 120 bar</translation>
    </message>
    <message>
        <source>Steel pipe, ASME B36.10M schedule 80</source>
        <translation>Steel pipe, ASME B36.10M schedule 80</translation>
    </message>
    <message>
        <source>Stainless steel pipe 1.4404 (316L), ASME B36.19M schedule 10S</source>
        <translation>Stainless steel pipe 1.4404 (316L), ASME B36.19M schedule 10S</translation>
    </message>
    <message>
        <source>Stainless steel pipe 1.4404 (316L), ASME B36.19M schedule 40S</source>
        <translation>Stainless steel pipe 1.4404 (316L), ASME B36.19M schedule 40S</translation>
    </message>
    <message>
        <source>Below design pressure</source>
        <translation>Below design pressure</translation>
    </message>
    <message>
        <source>bar g</source>
        <translation>bar g</translation>
    </message>
    <message>
        <source>rated %1, below the %2 design pressure</source>
        <translation>rated %1, below the %2 design pressure</translation>
    </message>
    <message>
        <source>the bubble-point pressure at %1, the high side&apos;s temperature for an ambient up to %2 (EN 378-2)</source>
        <translation>the bubble-point pressure at %1, the high side&apos;s temperature for an ambient up to %2 (EN 378-2)</translation>
    </message>
    <message>
        <source>the bubble-point pressure at %1, the low side&apos;s temperature for an ambient up to %2 (EN 378-2)</source>
        <translation>the bubble-point pressure at %1, the low side&apos;s temperature for an ambient up to %2 (EN 378-2)</translation>
    </message>
    <message>
        <source>the saturation pressure at %1, the high side&apos;s temperature for an ambient up to %2 (EN 378-2)</source>
        <translation>the saturation pressure at %1, the high side&apos;s temperature for an ambient up to %2 (EN 378-2)</translation>
    </message>
    <message>
        <source>the saturation pressure at %1, the low side&apos;s temperature for an ambient up to %2 (EN 378-2)</source>
        <translation>the saturation pressure at %1, the low side&apos;s temperature for an ambient up to %2 (EN 378-2)</translation>
    </message>
    <message>
        <source>the saturation pressure at %1, the condensing temperature, above the high side&apos;s %2 for an ambient up to %3 (EN 378-2)</source>
        <translation>the saturation pressure at %1, the condensing temperature, above the high side&apos;s %2 for an ambient up to %3 (EN 378-2)</translation>
    </message>
    <message>
        <source>the saturation pressure at %1, the evaporating temperature, above the low side&apos;s %2 for an ambient up to %3 (EN 378-2)</source>
        <translation>the saturation pressure at %1, the evaporating temperature, above the low side&apos;s %2 for an ambient up to %3 (EN 378-2)</translation>
    </message>
    <message>
        <source>as given for this line</source>
        <translation>as given for this line</translation>
    </message>
    <message>
        <source>as given for the high side</source>
        <translation>as given for the high side</translation>
    </message>
    <message>
        <source>as given for the low side</source>
        <translation>as given for the low side</translation>
    </message>
    <message>
        <source>%1 has no saturation pressure at the high side&apos;s %2 for an ambient up to %3 (EN 378-2), so the side takes the usual %1 figure, or its own operating pressure where higher</source>
        <translation>%1 has no saturation pressure at the high side&apos;s %2 for an ambient up to %3 (EN 378-2), so the side takes the usual %1 figure, or its own operating pressure where higher</translation>
    </message>
    <message>
        <source>%1 has no saturation pressure at the low side&apos;s %2 for an ambient up to %3 (EN 378-2), so the side takes the usual %1 figure, or its own operating pressure where higher</source>
        <translation>%1 has no saturation pressure at the low side&apos;s %2 for an ambient up to %3 (EN 378-2), so the side takes the usual %1 figure, or its own operating pressure where higher</translation>
    </message>
    <message>
        <source>Design pressure %1: %2; the rows are rated at %3</source>
        <translation>Design pressure %1: %2; the rows are rated at %3</translation>
    </message>
    <message>
        <source>A catalogue of heavier walls or stronger tube would hold the design pressure.</source>
        <translation>A catalogue of heavier walls or stronger tube would hold the design pressure.</translation>
    </message>
    <message>
        <source>ammonia&apos;s oil does not mix with it and is not carried by the gas: pitch the line to drain points and drain the oil from the low side</source>
        <translation>ammonia&apos;s oil does not mix with it and is not carried by the gas: pitch the line to drain points and drain the oil from the low side</translation>
    </message>
    <message>
        <source>REFRIGERANT PLANT DESIGN</source>
        <translation>REFRIGERANT PLANT DESIGN</translation>
    </message>
    <message numerus="yes">
        <source>%1, %2 / %3, %n loads, %4 in all. Date: %5</source>
        <translation>
            <numerusform>%1, %2 / %3, %n load, %4 in all. Date: %5</numerusform>
            <numerusform>%1, %2 / %3, %n loads, %4 in all. Date: %5</numerusform>
        </translation>
    </message>
    <message>
        <source>Network</source>
        <translation>Network</translation>
    </message>
    <message>
        <source>Each segment with its tube, from the plant on the left to the loads on the right; the critical path of each line in red.</source>
        <translation>Each segment with its tube, from the plant on the left to the loads on the right; the critical path of each line in red.</translation>
    </message>
    <message>
        <source>Paths</source>
        <translation>Paths</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>Path to the plant</source>
        <translation>Path to the plant</translation>
    </message>
    <message>
        <source>Budget</source>
        <translation>Budget</translation>
    </message>
    <message>
        <source>Critical</source>
        <translation>Critical</translation>
    </message>
    <message>
        <source>critical</source>
        <translation>critical</translation>
    </message>
    <message>
        <source>%1: the critical path is that of %2; the paths spread by %3.</source>
        <translation>%1: the critical path is that of %2; the paths spread by %3.</translation>
    </message>
    <message>
        <source>Findings</source>
        <translation>Findings</translation>
    </message>
    <message>
        <source>None: every segment and path within its limits.</source>
        <translation>None: every segment and path within its limits.</translation>
    </message>
    <message>
        <source>Segments</source>
        <translation>Segments</translation>
    </message>
    <message>
        <source>Segment</source>
        <translation>Segment</translation>
    </message>
    <message>
        <source>Into</source>
        <translation>Into</translation>
    </message>
    <message>
        <source>plant</source>
        <translation>plant</translation>
    </message>
    <message>
        <source>Refrigerant plant design: %1</source>
        <translation>Refrigerant plant design: %1</translation>
    </message>
    <message>
        <source>Dry suction</source>
        <translation>Dry suction</translation>
    </message>
    <message>
        <source>Wet return</source>
        <translation>Wet return</translation>
    </message>
    <message>
        <source>Pumped liquid</source>
        <translation>Pumped liquid</translation>
    </message>
    <message>
        <source>Condenser drain</source>
        <translation>Condenser drain</translation>
    </message>
    <message>
        <source>%1 of friction above the %2 its paths allow</source>
        <translation>%1 of friction above the %2 its paths allow</translation>
    </message>
    <message>
        <source>the liquid alone at %1, above the %2 that lets vapour vent back</source>
        <translation>the liquid alone at %1, above the %2 that lets vapour vent back</translation>
    </message>
    <message>
        <source>%1 segment %2: no row meets its limits.</source>
        <translation>%1 segment %2: no row meets its limits.</translation>
    </message>
    <message>
        <source>%1 segment %2: no row meets its limits; %3 is taken: %4.</source>
        <translation>%1 segment %2: no row meets its limits; %3 is taken: %4.</translation>
    </message>
    <message>
        <source>The pumped liquid path to %1 drops %2, above its %3 budget.</source>
        <translation>The pumped liquid path to %1 drops %2, above its %3 budget.</translation>
    </message>
    <message>
        <source>%1: the path of %2 loses %3, above its %4 budget.</source>
        <translation>%1: the path of %2 loses %3, above its %4 budget.</translation>
    </message>
    <message>
        <source>The liquid path to %1 loses %2, all of its %3 of subcooling: the liquid flashes before the valve.</source>
        <translation>The liquid path to %1 loses %2, all of its %3 of subcooling: the liquid flashes before the valve.</translation>
    </message>
    <message>
        <source>Wet return riser %1: at minimum flow its gas flux j_g* is %2, under %3: liquid falls back and the riser fills; a smaller riser or a second one for part load carries it.</source>
        <translation>Wet return riser %1: at minimum flow its gas flux j_g* is %2, under %3: liquid falls back and the riser fills; a smaller riser or a second one for part load carries it.</translation>
    </message>
    <message>
        <source>%1 segment %2: %3 at minimum flow, under the %4 (three quarters of what oil needs in a riser) that keeps oil moving: slope it down toward the plant.</source>
        <translation>%1 segment %2: %3 at minimum flow, under the %4 (three quarters of what oil needs in a riser) that keeps oil moving: slope it down toward the plant.</translation>
    </message>
    <message>
        <source>Condenser drain %1: its friction needs a fall of %2, it falls %3.</source>
        <translation>Condenser drain %1: its friction needs a fall of %2, it falls %3.</translation>
    </message>
    <message>
        <source>Condenser drain %1: Froude number %2, not under %3: vapour will not vent back up it by itself; give the receiver an equalizing line.</source>
        <translation>Condenser drain %1: Froude number %2, not under %3: vapour will not vent back up it by itself; give the receiver an equalizing line.</translation>
    </message>
    <message>
        <source>%1 segment %2: ammonia&apos;s oil does not mix with it and is not carried by the gas: pitch the line to drain points and drain the oil from the low side.</source>
        <translation>%1 segment %2: ammonia&apos;s oil does not mix with it and is not carried by the gas: pitch the line to drain points and drain the oil from the low side.</translation>
    </message>
    <message>
        <source>Riser %1: none of its loads gives a minimum load, so its oil return is checked at full load only.</source>
        <translation>Riser %1: none of its loads gives a minimum load, so its oil return is checked at full load only.</translation>
    </message>
    <message>
        <source>The plant has no load.</source>
        <translation>The plant has no load.</translation>
    </message>
    <message>
        <source>%1: the id is empty.</source>
        <translation>%1: the id is empty.</translation>
    </message>
    <message>
        <source>%1: “plant” is the name of the plant end, not of a segment.</source>
        <translation>%1: “plant” is the name of the plant end, not of a segment.</translation>
    </message>
    <message>
        <source>Two segments are called %1.</source>
        <translation>Two segments are called %1.</translation>
    </message>
    <message>
        <source>Segment %1 flows into %2, which is no segment.</source>
        <translation>Segment %1 flows into %2, which is no segment.</translation>
    </message>
    <message>
        <source>Segment %1 flows into %2, a segment of another kind.</source>
        <translation>Segment %1 flows into %2, a segment of another kind.</translation>
    </message>
    <message>
        <source>Segment %1 is on a loop: it never reaches the plant.</source>
        <translation>Segment %1 is on a loop: it never reaches the plant.</translation>
    </message>
    <message>
        <source>Segment %1 flows into a loop and never reaches the plant.</source>
        <translation>Segment %1 flows into a loop and never reaches the plant.</translation>
    </message>
    <message>
        <source>%1 names %2, which is no load.</source>
        <translation>%1 names %2, which is no load.</translation>
    </message>
    <message>
        <source>Load %1 is at the end of a second segment of the same line, %2.</source>
        <translation>Load %1 is at the end of a second segment of the same line, %2.</translation>
    </message>
    <message>
        <source>Segment %1 ends the line but names no load.</source>
        <translation>Segment %1 ends the line but names no load.</translation>
    </message>
    <message>
        <source>Segment %1 carries the whole plant: it may not name a load.</source>
        <translation>Segment %1 carries the whole plant: it may not name a load.</translation>
    </message>
    <message>
        <source>Segment %1 branches a line that carries the whole plant and runs as one.</source>
        <translation>Segment %1 branches a line that carries the whole plant and runs as one.</translation>
    </message>
    <message>
        <source>Segment %1 names %2 among its minimum loads, but %2 is not below it.</source>
        <translation>Segment %1 names %2 among its minimum loads, but %2 is not below it.</translation>
    </message>
    <message>
        <source>within its limits</source>
        <translation>within its limits</translation>
    </message>
    <message>
        <source>Length / rise</source>
        <translation>Length / rise</translation>
    </message>
    <message>
        <source>Min. flow</source>
        <translation>Min. flow</translation>
    </message>
    <message>
        <source>recommended</source>
        <translation>recommended</translation>
    </message>
    <message>
        <source>within every limit</source>
        <translation>within every limit</translation>
    </message>
    <message>
        <source>Gas-cooler outlet line</source>
        <translation>Gas-cooler outlet line</translation>
    </message>
    <message>
        <source>Flash-gas line</source>
        <translation>Flash-gas line</translation>
    </message>
    <message>
        <source>Gas-cooler outlet</source>
        <translation>Gas-cooler outlet</translation>
    </message>
    <message>
        <source>Flash gas</source>
        <translation>Flash gas</translation>
    </message>
    <message>
        <source>pressure drop %1 above the %2 budget</source>
        <translation>pressure drop %1 above the %2 budget</translation>
    </message>
    <message>
        <source>Transcritical: gas cooler %1 with its outlet at %2; receiver %3, whose flash gas is %4 of the gas cooler&apos;s %5.</source>
        <translation>Transcritical: gas cooler %1 with its outlet at %2; receiver %3, whose flash gas is %4 of the gas cooler&apos;s %5.</translation>
    </message>
    <message>
        <source>Low-stage loads evaporate at %1 on a booster discharging into the plant&apos;s suction.</source>
        <translation>Low-stage loads evaporate at %1 on a booster discharging into the plant&apos;s suction.</translation>
    </message>
    <message>
        <source>as given for the receiver side</source>
        <translation>as given for the receiver side</translation>
    </message>
    <message>
        <source>%1 has no saturation pressure at the receiver side&apos;s %2 for an ambient up to %3 (EN 378-2), so the side takes the usual %1 figure, or its own operating pressure where higher</source>
        <translation>%1 has no saturation pressure at the receiver side&apos;s %2 for an ambient up to %3 (EN 378-2), so the side takes the usual %1 figure, or its own operating pressure where higher</translation>
    </message>
    <message>
        <source>Booster suction</source>
        <translation>Booster suction</translation>
    </message>
    <message>
        <source>Booster discharge</source>
        <translation>Booster discharge</translation>
    </message>
    <message>
        <source>Gas cooler outlet</source>
        <translation>Gas cooler outlet</translation>
    </message>
    <message>
        <source>%1: the line drops %2, above its %3 budget.</source>
        <translation>%1: the line drops %2, above its %3 budget.</translation>
    </message>
    <message>
        <source>Segment %1 names %2, a load of the other stage: low-stage loads are on the booster&apos;s suction, every other on the plant&apos;s.</source>
        <translation>Segment %1 names %2, a load of the other stage: low-stage loads are on the booster&apos;s suction, every other on the plant&apos;s.</translation>
    </message>
</context>
<context>
    <name>LineChart</name>
    <message>
        <source>%1: %2 recommended</source>
        <translation>%1: %2 recommended</translation>
    </message>
    <message>
        <source>%1: double riser %2 + %3</source>
        <translation>%1: double riser %2 + %3</translation>
    </message>
    <message>
        <source>%1: no size meets every limit</source>
        <translation>%1: no size meets every limit</translation>
    </message>
    <message>
        <source>Tube size (%1)</source>
        <translation>Tube size (%1)</translation>
    </message>
    <message>
        <source>no catalogue</source>
        <translation>no catalogue</translation>
    </message>
    <message>
        <source>Recommended</source>
        <translation>Recommended</translation>
    </message>
    <message>
        <source>Double riser</source>
        <translation>Double riser</translation>
    </message>
    <message>
        <source>ΔT</source>
        <translation>ΔT</translation>
    </message>
    <message>
        <source>v full load</source>
        <translation>v full load</translation>
    </message>
    <message>
        <source>v min. load</source>
        <translation>v min. load</translation>
    </message>
    <message>
        <source>ΔT budget</source>
        <translation>ΔT budget</translation>
    </message>
    <message>
        <source>v ceiling</source>
        <translation>v ceiling</translation>
    </message>
    <message>
        <source>Temperature loss ΔT, %1</source>
        <translation>Temperature loss ΔT, %1</translation>
    </message>
    <message>
        <source>Velocity, %1</source>
        <translation>Velocity, %1</translation>
    </message>
    <message>
        <source>Beyond %1 / %2</source>
        <translation>Beyond %1 / %2</translation>
    </message>
    <message>
        <source>Beyond %1</source>
        <translation>Beyond %1</translation>
    </message>
</context>
</TS>
