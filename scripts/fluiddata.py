#!/usr/bin/env python3
"""Converts the CoolProp fluid files into fluids/data/fluiddata.cpp.

    scripts/fluiddata.py [FLUID-DATA-DIR]

FLUID-DATA-DIR holds fluids/*.json and references.bib (the CoolProp project's
files, MIT licence). The output is committed, so building needs neither this
script nor the files; run it again only when the data changes.

Every coefficient is written with Python's repr, which reads back as the same
double. The ideal-gas part is reduced to ln(delta), a ln(tau) coefficient,
power terms n tau^t and Planck-Einstein terms; constants and terms linear in
tau are dropped because the library fixes h and s by the IIR reference.
"""

import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
OUT = os.path.join(ROOT, 'fluids', 'data', 'fluiddata.cpp')

# File name -> (ASHRAE name, extra aliases). The file's own aliases are added.
FLUIDS = [
    ('R22', 'R22', []),
    ('R134a', 'R134a', []),
    ('R32', 'R32', []),
    ('R125', 'R125', []),
    ('R143a', 'R143a', []),
    ('R152A', 'R152a', []),
    ('R1234yf', 'R1234yf', []),
    ('R1234ze(E)', 'R1234ze(E)', []),
    ('R1233zd(E)', 'R1233zd(E)', []),
    ('R245fa', 'R245fa', []),
    ('n-Propane', 'R290', ['propane']),
    ('IsoButane', 'R600a', ['isobutane']),
    ('Propylene', 'R1270', ['propylene', 'propene']),
    ('Ammonia', 'R717', ['ammonia', 'NH3']),
    ('CarbonDioxide', 'R744', ['carbon dioxide', 'CO2']),
    ('R404A', 'R404A', []),
    ('R407C', 'R407C', []),
    ('R410A', 'R410A', []),
    ('R507A', 'R507A', []),
]


def num(x):
    return repr(float(x))


def ident(name):
    return re.sub(r'[^A-Za-z0-9]', '_', name)


def bib_entries(text):
    entries = {}
    for m in re.finditer(r'@\w+\{([^,]+),(.*?)\n\}', text, re.S):
        key, body = m.group(1).strip(), m.group(2)
        fields = {}
        for f in re.finditer(r'(\w+)\s*=\s*\{(.*?)\},?\s*$', body, re.M | re.S):
            fields[f.group(1).lower()] = re.sub(r'\s+', ' ', f.group(2).replace('{', '').replace('}', '')).strip()
        entries[key] = fields
    return entries


LATEX = [(r'\"u', 'ü'), (r'\"o', 'ö'), (r'\"a', 'ä'), (r"\'e", 'é'), (r'\c c', 'ç'), (r'\c{c}', 'ç'),
         ('\\', '')]


def plain(s):
    for a, b in LATEX:
        s = s.replace(a, b)
    return s


def cite(entries, key):
    """'Tillner-Roth & Baehr, J. Phys. Chem. Ref. Data 23, 657-729 (1994)'."""
    e = entries.get(key)
    if e is None:
        raise SystemExit(f'no BibTeX entry {key}')
    authors = [a.strip() for a in plain(e.get('author', '')).split(' and ')]
    last = [a.split(',')[0] if ',' in a else a.split()[-1] for a in authors if a]
    if len(last) > 2:
        who = last[0] + ' et al.'
    else:
        who = ' & '.join(last)
    where = plain(e.get('journal') or e.get('booktitle') or e.get('publisher') or '')
    if not where:  # unpublished: its title says what it is
        where = plain(e.get('title', '')) + ', unpublished'
    vol = e.get('volume')
    pages = e.get('pages', '').replace('--', '-')
    year = e.get('year', '')
    text = f'{who}, {where}'
    if vol:
        text += f' {vol}'
    if pages:
        text += f', {pages}'
    if year:
        text += f' ({year})'
    return text


def cp0_terms(term, Tr):
    """cp0/R = sum c T^t -> (logTau, [(n, t)]) in tau = Tr / T, up to
    constants and linear terms."""
    log_tau = 0.0
    power = []
    if float(term['Tc']) != Tr:
        raise SystemExit('a cp0 term reduced by another temperature than the equation')
    if term['type'] == 'IdealGasHelmholtzCP0Constant':
        cs, ts = [float(term['cp_over_R'])], [0.0]
    else:
        cs, ts = [float(c) for c in term['c']], [float(t) for t in term['t']]
    for c, t in zip(cs, ts):
        if t == 0:
            # alpha0 = c (1 - ln(T/T0)) ... -> c ln tau in the term's own tau;
            # ln(Tc/T) and ln(Tr/T) differ by a constant.
            log_tau += c
        elif t == -1:
            raise SystemExit('cp0 term with t = -1 is not supported')
        else:
            # alpha0 = -c T^t / (t (t + 1)) with T = Tc / tau_term = Tc * tau / Tr...
            # T = Tr / tau, so c T^t = c Tr^t tau^-t.
            power.append((-c * Tr ** t / (t * (t + 1)), -t))
    return log_tau, power


def ancillary(a):
    kind = {'pL': 'Exponential', 'pV': 'Exponential', 'rhoV': 'Exponential',
            'rhoLnoexp': 'NoExp'}[a['type']]
    return dict(kind=kind, usingTauR=bool(a.get('using_tau_r', False)), Tr=float(a['T_r']),
                reducing=float(a['reducing_value']), Tmin=float(a['Tmin']), Tmax=float(a['Tmax']),
                n=[float(x) for x in a['n']], t=[float(x) for x in a['t']])


def convert(path, name, extra_aliases, entries):
    d = json.load(open(path))
    e = d['EOS'][0]
    red = e['STATES']['reducing']
    Tr, rhor = float(red['T']), float(red['rhomolar'])
    rec = dict(name=name, pseudo=bool(e.get('pseudo_pure', False)), M=float(e['molar_mass']),
               R=float(e['gas_constant']), Tr=Tr, rhor=rhor, Tc=Tr, pc=float(red['p']), rhoc=rhor,
               Tmin=float(e['Ttriple']), Tmax=float(e['T_max']), pmax=float(e['p_max']),
               acentric=float(e.get('acentric', 0.0)), eos=cite(entries, e['BibTeX_EOS']))
    aliases = []
    for a in [d['INFO']['NAME']] + list(d['INFO'].get('ALIASES', [])) + extra_aliases:
        if a.lower() != name.lower() and a.lower() not in [x.lower() for x in aliases]:
            aliases.append(a)
    rec['aliases'] = aliases

    log_tau, ipower, planck = 0.0, [], []
    for t in e['alpha0']:
        ty = t['type']
        if ty in ('IdealGasHelmholtzLead', 'IdealGasHelmholtzEnthalpyEntropyOffset'):
            pass
        elif ty == 'IdealGasHelmholtzLogTau':
            log_tau += float(t['a'])
        elif ty == 'IdealGasHelmholtzPower':
            ipower += [(float(n), float(tt)) for n, tt in zip(t['n'], t['t'])]
        elif ty == 'IdealGasHelmholtzPlanckEinstein':
            planck += [(float(n), float(tt)) for n, tt in zip(t['n'], t['t'])]
        elif ty in ('IdealGasHelmholtzCP0PolyT', 'IdealGasHelmholtzCP0Constant'):
            lt, pw = cp0_terms(t, Tr)
            log_tau += lt
            ipower += pw
        else:
            raise SystemExit(f'{path}: ideal-gas term {ty} not supported')
    # A power term with t = 0 or 1 is a constant or linear term.
    ipower = [(n, t) for n, t in ipower if t not in (0.0, 1.0)]
    rec.update(logTau=log_tau, ipower=ipower, planck=planck)

    power, gauss, gaob, nonan = [], [], [], []
    for t in e['alphar']:
        ty = t['type']
        if ty == 'ResidualHelmholtzPower':
            power += [(n, dd, tt, l, 0.0) for n, dd, tt, l in zip(t['n'], t['d'], t['t'], t['l'])]
        elif ty == 'ResidualHelmholtzLemmon2005':
            power += [(n, dd, tt, l, m) for n, dd, tt, l, m in zip(t['n'], t['d'], t['t'], t['l'], t['m'])]
        elif ty == 'ResidualHelmholtzGaussian':
            gauss += list(zip(t['n'], t['d'], t['t'], t['eta'], t['epsilon'], t['beta'], t['gamma']))
        elif ty == 'ResidualHelmholtzGaoB':
            gaob += list(zip(t['n'], t['d'], t['t'], t['eta'], t['epsilon'], t['beta'], t['gamma'], t['b']))
        elif ty == 'ResidualHelmholtzNonAnalytic':
            nonan += list(zip(t['n'], t['a'], t['b'], t['beta'], t['A'], t['B'], t['C'], t['D']))
        else:
            raise SystemExit(f'{path}: residual term {ty} not supported')
    rec.update(power=power, gauss=gauss, gaob=gaob, nonan=nonan)

    anc = d['ANCILLARIES']
    if rec['pseudo']:
        rec['pL'], rec['pV'] = ancillary(anc['pL']), ancillary(anc['pV'])
    else:
        rec['pL'] = rec['pV'] = ancillary(anc['pS'])
    rec['rhoL'], rec['rhoV'] = ancillary(anc['rhoL']), ancillary(anc['rhoV'])
    return rec


def cxx_string(s):
    return '"' + s.replace('\\', '\\\\').replace('"', '\\"') + '"'


def emit_rows(out, ctype, var, rows):
    if not rows:
        return f'std::span<const {ctype}>()'
    out.append(f'constexpr {ctype} {var}[] = {{')
    for r in rows:
        out.append('    {' + ', '.join(num(x) for x in r) + '},')
    out.append('};')
    return var


def emit_anc(out, prefix, a):
    out.append(f'constexpr double {prefix}_n[] = {{{", ".join(num(x) for x in a["n"])}}};')
    out.append(f'constexpr double {prefix}_t[] = {{{", ".join(num(x) for x in a["t"])}}};')
    return (f'{{Ancillary::Kind::{a["kind"]}, {"true" if a["usingTauR"] else "false"}, {num(a["Tr"])}, '
            f'{num(a["reducing"])}, {num(a["Tmin"])}, {num(a["Tmax"])}, {prefix}_n, {prefix}_t}}')


def main():
    src = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, '..', 'shared', 'fluid-data')
    entries = bib_entries(open(os.path.join(src, 'references.bib'), encoding='utf-8').read())
    recs = [convert(os.path.join(src, 'fluids', f + '.json'), name, extra, entries) for f, name, extra in FLUIDS]

    out = ['// Generated by scripts/fluiddata.py from the CoolProp fluid files; do not edit.',
           '// The coefficients are those of the publications each record names.',
           '// Data: Copyright (c) 2012-2018 Ian H. Bell and other CoolProp developers;',
           '// MIT licence, see fluids/data/LICENSE.',
           '',
           '#include "fluiddata.h"',
           '',
           'namespace lirvo::fluids::data {',
           'namespace {',
           '']
    table = []
    for r in recs:
        p = ident(r['name'])
        out.append(f'// {r["name"]}: {r["eos"]}')
        if r['aliases']:
            out.append(f'constexpr std::string_view {p}_aliases[] = {{{", ".join(cxx_string(a) for a in r["aliases"])}}};')
            aliases = f'{p}_aliases'
        else:
            aliases = 'std::span<const std::string_view>()'
        ip = emit_rows(out, 'IdealPowerTerm', f'{p}_ipower', r['ipower'])
        pe = emit_rows(out, 'PlanckEinsteinTerm', f'{p}_planck', r['planck'])
        pw = emit_rows(out, 'PowerTerm', f'{p}_power', r['power'])
        ga = emit_rows(out, 'GaussianTerm', f'{p}_gauss', r['gauss'])
        gb = emit_rows(out, 'GaoBTerm', f'{p}_gaob', r['gaob'])
        na = emit_rows(out, 'NonAnalyticTerm', f'{p}_nonan', r['nonan'])
        pl = emit_anc(out, f'{p}_pL', r['pL'])
        pv = pl if not r['pseudo'] else emit_anc(out, f'{p}_pV', r['pV'])
        rl = emit_anc(out, f'{p}_rhoL', r['rhoL'])
        rv = emit_anc(out, f'{p}_rhoV', r['rhoV'])
        out.append('')
        table.append(
            f'    {{{cxx_string(r["name"])}, {aliases}, {cxx_string(r["eos"])}, {"true" if r["pseudo"] else "false"},\n'
            f'     {num(r["M"])}, {num(r["R"])}, {num(r["Tr"])}, {num(r["rhor"])},\n'
            f'     {num(r["Tc"])}, {num(r["pc"])}, {num(r["rhoc"])}, {num(r["Tmin"])}, {num(r["Tmax"])}, {num(r["pmax"])}, {num(r["acentric"])},\n'
            f'     {num(r["logTau"])}, {ip}, {pe}, {pw}, {ga}, {gb}, {na},\n'
            f'     {pl},\n     {pv},\n     {rl},\n     {rv}}},')
    out.append('constexpr FluidData kFluids[] = {')
    out += table
    out.append('};')
    out.append('')
    out.append('} // namespace')
    out.append('')
    out.append('std::span<const FluidData> allFluidData() noexcept { return kFluids; }')
    out.append('')
    out.append('} // namespace lirvo::fluids::data')
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with open(OUT, 'w', encoding='utf-8') as f:
        f.write('\n'.join(out) + '\n')


if __name__ == '__main__':
    main()
