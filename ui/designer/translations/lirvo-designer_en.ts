<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
<context>
    <name>DesignerWindow</name>
    <message>
        <source>Circuit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Refrigerant:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Evaporating temperature, °C:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C&amp;ondensing temperature, °C:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Su&amp;bcooling, K:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Mass flow, kg/h:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minim&amp;um load:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Isentropic efficiency:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Circuit states</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Evaporating pressure p₀, bar:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Condensing pressure pₖ, bar:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bubble point at pₖ, °C:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mass flow, kg/h:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Capacity, kW:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compressor outlet, °C:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Suction line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Discharge line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Liquid line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Recent files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Open…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open &amp;example</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save &amp;as…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export &amp;PDF…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export &amp;CSV…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Print…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Clear the list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Circuit inputs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Superhea&amp;t, K:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cooling c&amp;apacity, kW:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dischar&amp;ge temperature, °C:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ambient class (EN 378-2):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Design pressure, high side, bar g:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Design pressure, low side, bar g:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LinePanel</name>
    <message>
        <source>Route</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Catalogue:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;xtra equivalent length, m:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Com&amp;ponents, kPa:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fittings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>90° elbows, short radius:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>90° elbows, long radius:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>45° elbows:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tees, through the run:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tees, through the branch:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ball valves:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Globe valves:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check valves:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sight glasses:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Limits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Le&amp;ngth, m:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rise, m:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Budget ΔT, &amp;K:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Velocit&amp;y ceiling, m/s:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show all si&amp;zes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Design pressure, bar g:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlantView</name>
    <message>
        <source>Segment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kind</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tube</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Add segment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Remove segment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>I&amp;d:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Kind:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>L&amp;oad at its end:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ca&amp;talogue:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Sizes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Paths</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Findings:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Network</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flo&amp;ws into:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fittings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>90° elbows, short radius:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>90° elbows, long radius:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>45° elbows:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tees, through the run:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tees, through the branch:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ball valves:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Globe valves:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check valves:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sight glasses:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loads</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add load</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove load</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load id:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plant</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refrigerant:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Limits of the line:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Diversity, %:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimum loads:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ambient:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Circulation rate (overfed):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transcritical (gas cooler)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On the booster (low stage)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Isentropic efficiency:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>lirvo::designer::CommandLineParser</name>
    <message>
        <source>Write the design report of CIRCUIT to FILE as PDF and exit, without a window.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write the candidate tables of CIRCUIT to FILE as CSV and exit, without a window.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The units of the exported report: si (the default) or ip.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The language of the exported report and of its numbers: ru or en; the system&apos;s by default.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--%1 is given more than once.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--export-pdf needs the name of the PDF file to write.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--export-csv needs the name of the CSV file to write.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--units: &apos;%1&apos; is not a unit system; use si or ip.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--lang: &apos;%1&apos; is not a language of the report; use ru or en.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--units and --lang choose the units and language of an exported report; give --export-pdf or --export-csv as well.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Give the circuit file to export.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One circuit file is exported at a time, %1 were given.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is the circuit file itself; the report would overwrite it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The PDF and the CSV cannot both be written to %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no display to open the window on: neither DISPLAY nor WAYLAND_DISPLAY is set. --export-pdf and --export-csv write the reports without one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is a plant file: its report is the PDF alone; the CSV holds a circuit&apos;s candidate tables.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>lirvo::designer::DesignerWindow</name>
    <message>
        <source>liquid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>vapour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>supercritical</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>two-phase</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>double riser</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>none</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>at full load</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>kW</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>% of full load</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimum load, in the unit chosen beside it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Phase</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Suction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discharge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Liquid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>States at the inlets of the three lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;b&gt;%1&lt;/b&gt; %2&lt;/p&gt;&lt;p&gt;Refrigerant lines sized by pressure drop, temperature loss and oil return, live as the circuit is typed.&lt;/p&gt;&lt;p&gt;The Lirvo project.&lt;/p&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lirvo line designer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Suction %1 · discharge %2 · liquid %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The design failed for an unknown reason.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (at minimum load %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1[*] — %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open circuit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Circuit files (*.json);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not open %1: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not read %1: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is larger than %2 KiB; a circuit file is a few hundred bytes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 was not opened; the circuit on screen is unchanged.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save circuit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The circuit cannot be saved while a field is marked.
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not save %1: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The circuit %1 has changes that are not saved. Save them?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The design is not up to date: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export PDF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export CSV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The circuit file to open.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SI &amp;units (°C, bar, kW, m, m/s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;IP units (°F, psia, TR, ft, fpm)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Evaporating temperature, %1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C&amp;ondensing temperature, %1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Superhea&amp;t, %1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Su&amp;bcooling, %1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cooling c&amp;apacity, %1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Mass flow, %1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dischar&amp;ge temperature, %1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Evaporating pressure p₀, %1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Condensing pressure pₖ, %1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bubble point at pₖ, %1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mass flow, %1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Capacity, %1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compressor outlet, %1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>t, %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>p, %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ρ, %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>h, %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The design failed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 is below the lowest temperature of %3, %4.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 is not below the critical temperature of %3, %4.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The evaporating temperature, %1, must be below the condensing temperature, %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The discharge temperature, %1, must be above the condensing temperature, %2: the compressor delivers superheated gas.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The minimum load, %1, is above the full capacity, %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: the gas would be wet, inside the two-phase region (vapour quality %2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: the state at %2 is beyond the refrigerant&apos;s viscosity model.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: no liquid is left at the condenser outlet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: the equation of state of %2 does not reach the state this asks for.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>from the ambient class</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The highest ambient temperature: it sets the design pressure of each side, the saturation pressure at 55, 59 or 63 °C on the high side and at 32, 38 or 43 °C on the low side.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ambient up to %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Design pressure, high side, %1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Design pressure, low side, %1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 is below the pressure the side runs at, %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 has no saturation pressure at %3, above its critical temperature %4: type the design pressure.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New &amp;plant</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open circuit or plant</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Circuit and plant files (*.json);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open plant</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is larger than %2 KiB.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 was not opened; what is on screen is unchanged.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save plant</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The plant cannot be saved while a field is marked.
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The plant cannot be saved while its tree has a fault.
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The plant %1 has changes that are not saved. Save them?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plant files (*.json);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The gas cooler&apos;s pressure, %1, is below the critical pressure of %2, %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The receiver&apos;s pressure, %1, is not below the critical pressure of %2, %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The evaporating pressure, %1, is not below the receiver&apos;s, %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gas-cooler
outlet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flash gas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transcritical, &amp;with a gas cooler</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>R744 only: the gas cooler runs above the critical pressure; a high-pressure valve feeds a receiver whose liquid goes to the evaporators and whose flash gas is bypassed to the suction.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transcritical</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subcritical</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gas-cooler &amp;outlet line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Flash-gas line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>States at the inlets of the five lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gas-c&amp;ooler pressure (absolute), %1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gas-cooler outlet temperature, %1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Receiver pressure (absolute), %1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gas-cooler pressure, %1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Receiver saturation temperature, %1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Evaporator mass flow, %1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Receiver pressure, %1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vapour quality after the high-pressure valve:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gas-cooler mass flow, %1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flash-gas mass flow, %1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Suction %1 · discharge %2 · gas-cooler outlet %3 · liquid %4 · flash gas %5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Design pressure, receiver side, %1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Su&amp;bcooling of the receiver&apos;s liquid, %1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: the liquid fed to the evaporators holds %2 kJ/kg, no less than the %3 kJ/kg of their gas: no refrigerating effect.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>lirvo::designer::LinePanel</name>
    <message>
        <source>Recommended</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Passes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Too slow for oil</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Too fast</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Over budget</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flashes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>none; e.g. 20; 15</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Suction line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discharge line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Liquid line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copper EN 12735-1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copper ASTM B280 (ACR)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Steel ASME B36.10M Sch 40</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copper, classic table</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Oil
return</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verdict</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The catalogue&apos;s size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Whether the oil returns up the riser at minimum load</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The size against the limits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2</source>
        <comment>line: input</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: show all sizes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: candidate sizes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: chart of temperature loss and velocity by size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: recommendation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: verdict</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: double riser</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: warnings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No single size: a double riser is proposed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No size of this catalogue meets every limit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ID,
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>v,
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>v min.,
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Δp,
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ΔT,
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subcooling
left, %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inside diameter, %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Velocity at full load, %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Velocity at minimum load, %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pressure drop of the whole line, %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loss of saturation temperature, %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subcooling left at the end of the line, %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recommended: %1 (ID %2): Δp %3, ΔT %4, %5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Double riser: small %1, large %2, the rest of the line %3. At full load %4 and %5; the small riser alone at minimum load %6.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Oil needs %1 up the riser at minimum load.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Le&amp;ngth, %1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rise, %1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;xtra equivalent length, %1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Com&amp;ponents, %1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Budget ΔT, %1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Velocit&amp;y ceiling, %1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>K65 copper-iron (CuFe2P), 120 bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Steel ASME B36.10M Sch 80</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stainless 316L ASME B36.19M Sch 10S</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stainless 316L ASME B36.19M Sch 40S</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Below design pressure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MAWP,
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum allowable pressure of the size at the line&apos;s rating temperature, %1 (gauge)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: design pressure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the side&apos;s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Design pressure, %1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gas-cooler outlet line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flash-gas line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Budget Δp, %1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: chart of pressure drop and velocity by size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recommended: %1 (ID %2): Δp %3 of the %4 budget, %5</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>lirvo::designer::NumberField</name>
    <message>
        <source>Enter a number.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>“%1” is not a number (the decimal separator is “%2”).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Must be %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>above %1 and at most %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>from %1 to %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2</source>
        <comment>a range and its unit</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>At most %1 values.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Admitted: %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>lirvo::designer::PlantView</name>
    <message>
        <source>Segments, each under the one it flows into</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The plant&apos;s results</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rows of the selected segment&apos;s catalogue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paths from each load to the plant</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Findings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drawing of the network</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Each segment with its tube, the critical path of each line in red</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The selected segment&apos;s flow and tube</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The critical path and the spread of each line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fittings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>none; e.g. 20; 15</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Length, %1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>R&amp;ise, %1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;xtra length, %1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Components, %1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Segment: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>v, %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>v at minimum, %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Δp, %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ΔT, %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Friction, %1/%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verdict</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Path to the plant</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Budget</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Critical</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the plant</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>none</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A segment needs an id.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>“plant” names the plant end.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Another segment is called %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rename %1 to %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Make %1 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Catalogue of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Length of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rise of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extra length of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Components of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move %1 into %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: critical %2, %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The design failed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The design failed for an unknown reason.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2: %3, at minimum %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>recommended %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no row meets its limits, %1 taken</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a riser sized first for oil</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recommended</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Taken: no row meets its limits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>critical</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Over its budget</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: critical path from %2, spread %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No findings: every segment and path within its limits.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fittings of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loads</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>full load</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the plant&apos;s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Capacity, %1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimum load, %1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Own evaporating temperature, %1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>given as a mass flow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A load needs an id.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Another load is called %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Capacity of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimum load of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Evaporating temperature of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add load %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove load %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Evaporating temperature, %1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Condensing temperature, %1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Superheat, %1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subcooling, %1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Budget, %1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Velocity ceiling, %1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plant: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refrigerant %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Evaporating temperature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Condensing temperature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Superheat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subcooling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Budget of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Velocity ceiling of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The smallest set of the loads below that may run alone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Diversity of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimum loads of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>from the ambient class</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Design pressure, high side, %1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Design pressure, low side, %1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ambient up to %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ambient class</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Design pressure of the high side</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Design pressure of the low side</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>default, %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>How many times an overfed load is fed what it evaporates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Circulation rate of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no booster</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Booster evaporating temperature, %1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gas cooler pressure (absolute), %1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gas cooler outlet temperature, %1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Receiver pressure (absolute), %1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Design pressure, receiver side, %1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Design pressure of the receiver side</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transcritical</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Condensing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gas cooler pressure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gas cooler outlet temperature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Receiver pressure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Booster evaporating temperature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 on the booster</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 off the booster</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MAWP, %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>from the efficiency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discharge temperature, %1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Isentropic efficiency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discharge temperature</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
