#!/usr/bin/env python3
"""Converts the viscosity models of the CoolProp fluid files into
fluids/data/transportdata.cpp.

    scripts/transportdata.py [FLUID-DATA-DIR]

FLUID-DATA-DIR holds fluids/*.json and references.bib (the CoolProp project's
files, MIT licence); by default the shared fluid data next to the repository.
The output is committed, so building needs neither this script nor the files.

Where a fluid file lists several viscosity models, the first is the preferred
one and the only one converted, but for one thing: where the preferred model
has no Lennard-Jones parameters fitted to viscosity data (residual-entropy
scaling takes them from the critical point), those of the file's next model
that has them are kept for the blends' dilute gas (fluids/mixture.h). A fluid without any model (R1233zd(E)) gets
the predictive extended-corresponding-states estimate, flagged as such.

Every exponent in these correlations is a multiple of 1/4; they are written
as integer quarters so that the evaluator needs one fourth root and integer
powers instead of a pow() per term. The converter refuses any other exponent.
"""

import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
OUT = os.path.join(ROOT, 'fluids', 'data', 'transportdata.cpp')
sys.path.insert(0, HERE)

from fluiddata import FLUIDS, bib_entries, cite, cxx_string, ident, num  # noqa: E402

# The BibTeX entry of the carbon dioxide correlation has no pages.
CITE_OVERRIDE = {
    'Laesecke-JPCRD-2017-CO2': 'Laesecke & Muzny, J. Phys. Chem. Ref. Data 46, 013107 (2017)',
    'Bell-PURDUE-2016-ETA': 'Bell & Laesecke, 16th International Refrigeration and Air Conditioning '
                            'Conference at Purdue (2016)',
    # A fit without a publication of its own: the fluid file's note names the data.
    'BELL-PERSONAL-2015': 'the CoolProp fluid file\'s corresponding-states fit (2015) to the measurements of '
                          'Zhao et al., J. Chem. Eng. Data (2014), doi:10.1021/je5001457',
}

# Reference fluids of the extended corresponding states models, by the name
# their fluid files use -> the library's name.
REFERENCE_NAMES = {'R134a': 'R134a', 'Propane': 'R290', 'n-Propane': 'R290'}

# Fluids without a published model: the reference fluid of the estimate.
ESTIMATES = {'R1233zd(E)': 'R134a'}


def reference(entries, key):
    return CITE_OVERRIDE.get(key) or cite(entries, key)


def quarters(x, what):
    q = 4.0 * float(x)
    if q != round(q) or abs(q) > 64:
        raise SystemExit(f'{what}: exponent {x} is not a multiple of 1/4')
    return int(round(q))


def integer(x, what):
    if float(x) != round(float(x)):
        raise SystemExit(f'{what}: exponent {x} is not an integer')
    return int(round(float(x)))


def chung_lennard_jones(Tc, rhoc):
    """sigma (m) and epsilon/k (K) from the critical point, Chung et al. (1988):
    sigma / Angstrom = 0.809 Vc^(1/3) with Vc in cm^3/mol, epsilon/k = Tc / 1.2593."""
    vc_cm3 = 1e6 / rhoc
    return 0.809 * vc_cm3 ** (1.0 / 3.0) * 1e-10, Tc / 1.2593


def empty_record(name):
    return dict(fluid=name, kind=None, model='', reference='', estimated=False,
                eps=0.0, sigma=0.0, dilute='None', diluteC=0.0, diluteM=0.0, diluteA=[], diluteT=[],
                rfB=[], rfT=[], hoTr=0.0, hoRhor=0.0, hoS=[], hoF=[], hoG=[], hoP=[],
                refFluid='', psiRhor=0.0, psiA=[], psiT=[],
                esC=0.0, esRhoSr=0.0, esX=0.0, esLiq=[0.0] * 4, esVap=[0.0] * 4,
                ljEps=0.0, ljSigma=0.0, ljReference='')


def fitted_lennard_jones(entries, models):
    """epsilon/k, sigma and the publication of the first model that has them."""
    for m in models:
        if 'sigma_eta' in m and 'epsilon_over_k' in m:
            sigma, eps = float(m['sigma_eta']), float(m['epsilon_over_k'])
            if sigma < 1e-8 and eps < 1e4:   # the blends' pseudo-pure files carry 1e99
                return eps, sigma, reference(entries, m['BibTeX'])
    return 0.0, 0.0, ''


def convert(path, name, entries):
    d = json.load(open(path))
    eos = d['EOS'][0]
    red = eos['STATES']['reducing']
    Tc, rhoc = float(red['T']), float(red['rhomolar'])
    rec = empty_record(name)
    visc = d.get('TRANSPORT', {}).get('viscosity')

    if visc is None:
        if name not in ESTIMATES:
            raise SystemExit(f'{name}: no viscosity model and no estimate configured')
        rec['kind'] = 'CorrespondingStates'
        rec['estimated'] = True
        rec['refFluid'] = ESTIMATES[name]
        rec['model'] = f'extended corresponding states estimate (reference fluid {ESTIMATES[name]})'
        rec['reference'] = (reference(entries, 'Huber-IECR-2003') + ', predictive form; Lennard-Jones parameters after '
                            + reference(entries, 'Chung-IECR-1988'))
        rec['sigma'], rec['eps'] = chung_lennard_jones(Tc, rhoc)
        rec['psiRhor'], rec['psiA'], rec['psiT'] = rhoc, [1.0], [0]
        return rec

    models = visc if isinstance(visc, list) else [visc]
    visc = models[0]
    rec['ljEps'], rec['ljSigma'], rec['ljReference'] = fitted_lennard_jones(entries, models)
    rec['reference'] = reference(entries, visc['BibTeX'])
    if 'sigma_eta' in visc and 'epsilon_over_k' in visc:
        rec['sigma'], rec['eps'] = float(visc['sigma_eta']), float(visc['epsilon_over_k'])
    else:
        rec['sigma'], rec['eps'] = chung_lennard_jones(Tc, rhoc)

    kind = visc.get('type')
    if kind == 'ECS':
        ref = REFERENCE_NAMES.get(visc['reference_fluid'])
        if ref is None:
            raise SystemExit(f'{name}: reference fluid {visc["reference_fluid"]} not known')
        rec['kind'] = 'CorrespondingStates'
        rec['refFluid'] = ref
        rec['model'] = f'extended corresponding states (reference fluid {ref})'
        psi = visc['psi']
        rec['psiRhor'] = float(psi['rhomolar_reducing'])
        rec['psiA'] = [float(a) for a in psi['a']]
        rec['psiT'] = [integer(t, f'{name} psi') for t in psi['t']]
        return rec
    if kind == 'rhosr-CS':
        rec['kind'] = 'EntropyScaling'
        rec['model'] = 'residual-entropy scaling'
        rec['esC'] = float(visc['C'])
        rec['esRhoSr'] = float(visc['rhosr_critical'])
        rec['esX'] = float(visc['x_crossover'])
        rec['esLiq'] = [float(c) for c in visc['c_liq']]
        rec['esVap'] = [float(c) for c in visc['c_vap']]
        if len(rec['esLiq']) != 4 or len(rec['esVap']) != 4:
            raise SystemExit(f'{name}: residual-entropy scaling wants cubic polynomials')
        return rec
    if kind is not None:
        raise SystemExit(f'{name}: viscosity model {kind} not supported')

    rec['kind'] = 'Correlation'
    rec['model'] = 'fluid-specific correlation'
    dil = visc['dilute']
    if dil.get('hardcoded') == 'CarbonDioxideLaeseckeJPCRD2017':
        rec['dilute'] = 'CarbonDioxide'
    elif dil['type'] == 'collision_integral':
        rec['dilute'] = 'CollisionIntegral'
        rec['diluteC'], rec['diluteM'] = float(dil['C']), float(dil['molar_mass'])
        rec['diluteA'] = [float(a) for a in dil['a']]
        rec['diluteT'] = [integer(t, f'{name} collision integral') for t in dil['t']]
    elif dil['type'] == 'kinetic_theory':
        rec['dilute'] = 'KineticTheory'
    elif dil['type'] == 'powers_of_T':
        rec['dilute'] = 'PowersOfT'
        rec['diluteA'] = [float(a) for a in dil['a']]
        rec['diluteT'] = [integer(t, f'{name} dilute powers of T') for t in dil['t']]
    else:
        raise SystemExit(f'{name}: dilute-gas model {dil} not supported')

    ini = visc.get('initial_density')
    if ini is not None:
        if ini['type'] != 'Rainwater-Friend':
            raise SystemExit(f'{name}: initial-density model {ini["type"]} not supported')
        rec['rfB'] = [float(b) for b in ini['b']]
        rec['rfT'] = [quarters(t, f'{name} Rainwater-Friend') for t in ini['t']]

    ho = visc['higher_order']
    if ho.get('hardcoded') == 'CarbonDioxideLaeseckeJPCRD2017':
        rec['kind'] = 'CarbonDioxide'
        rec['model'] = 'reference correlation'
        return rec
    if ho['type'] != 'modified_Batschinski_Hildebrand':
        raise SystemExit(f'{name}: higher-order model {ho["type"]} not supported')
    w = f'{name} higher-order term'
    rec['hoTr'], rec['hoRhor'] = float(ho['T_reduce']), float(ho['rhomolar_reduce'])
    rec['hoS'] = [(float(a), quarters(dd, w), quarters(t, w), float(g), quarters(l, w))
                  for a, dd, t, g, l in zip(ho['a'], ho['d1'], ho['t1'], ho['gamma'], ho['l'], strict=True)]
    rec['hoF'] = [(float(f), quarters(dd, w), quarters(t, w)) for f, dd, t in zip(ho['f'], ho['d2'], ho['t2'], strict=True)]
    rec['hoG'] = [(float(g), 0, quarters(h, w)) for g, h in zip(ho['g'], ho['h'], strict=True)]
    rec['hoP'] = [(float(p), 0, quarters(q, w)) for p, q in zip(ho['p'], ho['q'], strict=True)]
    return rec


def span(out, ctype, var, values, fmt):
    if not values:
        return f'std::span<const {ctype}>()'
    out.append(f'constexpr {ctype} {var}[] = {{{", ".join(fmt(v) for v in values)}}};')
    return var


def terms(out, ctype, var, rows):
    if not rows:
        return f'std::span<const {ctype}>()'
    out.append(f'constexpr {ctype} {var}[] = {{')
    for r in rows:
        out.append('    {' + ', '.join(num(x) if isinstance(x, float) else str(x) for x in r) + '},')
    out.append('};')
    return var


def main():
    src = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, '..', 'shared', 'fluid-data')
    entries = bib_entries(open(os.path.join(src, 'references.bib'), encoding='utf-8').read())
    recs = [convert(os.path.join(src, 'fluids', f + '.json'), name, entries) for f, name, _ in FLUIDS]

    out = ['// Generated by scripts/transportdata.py from the CoolProp fluid files; do not edit.',
           '// The coefficients are those of the publications each record names.',
           '// Data: Copyright (c) 2012-2018 Ian H. Bell and other CoolProp developers;',
           '// MIT licence, see fluids/data/LICENSE.',
           '',
           '#include "transport.h"',
           '',
           'namespace lirvo::fluids::data {',
           'namespace {',
           '']
    table = []
    for r in recs:
        p = ident(r['fluid'])
        out.append(f'// {r["fluid"]}: {r["model"]}; {r["reference"]}')
        da = span(out, 'double', f'{p}_diluteA', r['diluteA'], num)
        dt = span(out, 'int', f'{p}_diluteT', r['diluteT'], str)
        rb = span(out, 'double', f'{p}_rfB', r['rfB'], num)
        rt = span(out, 'int', f'{p}_rfT', r['rfT'], str)
        hs = terms(out, 'ResidualViscosityTerm', f'{p}_hoS', r['hoS'])
        hf = terms(out, 'PowerSumTerm', f'{p}_hoF', r['hoF'])
        hg = terms(out, 'PowerSumTerm', f'{p}_hoG', r['hoG'])
        hp = terms(out, 'PowerSumTerm', f'{p}_hoP', r['hoP'])
        pa = span(out, 'double', f'{p}_psiA', r['psiA'], num)
        pt = span(out, 'int', f'{p}_psiT', r['psiT'], str)
        out.append('')
        arr = lambda v: '{' + ', '.join(num(x) for x in v) + '}'  # noqa: E731
        table.append(
            f'    {{{cxx_string(r["fluid"])}, ViscosityKind::{r["kind"]}, {cxx_string(r["model"])},\n'
            f'     {cxx_string(r["reference"])},\n'
            f'     {"true" if r["estimated"] else "false"}, {num(r["eps"])}, {num(r["sigma"])},\n'
            f'     DiluteKind::{r["dilute"]}, {num(r["diluteC"])}, {num(r["diluteM"])}, {da}, {dt}, {rb}, {rt},\n'
            f'     {num(r["hoTr"])}, {num(r["hoRhor"])}, {hs}, {hf}, {hg}, {hp},\n'
            f'     {cxx_string(r["refFluid"])}, {num(r["psiRhor"])}, {pa}, {pt},\n'
            f'     {num(r["esC"])}, {num(r["esRhoSr"])}, {num(r["esX"])}, {arr(r["esLiq"])}, {arr(r["esVap"])},\n'
            f'     {num(r["ljEps"])}, {num(r["ljSigma"])}, {cxx_string(r["ljReference"])}}},')
    out.append('constexpr ViscosityData kViscosity[] = {')
    out += table
    out.append('};')
    out.append('')
    out.append('} // namespace')
    out.append('')
    out.append('std::span<const ViscosityData> allViscosityData() noexcept { return kViscosity; }')
    out.append('')
    out.append('} // namespace lirvo::fluids::data')
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with open(OUT, 'w', encoding='utf-8') as f:
        f.write('\n'.join(out) + '\n')


if __name__ == '__main__':
    main()
