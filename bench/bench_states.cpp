// Speed over the public reference states (tests/data): the figures the
// library's speed targets are stated in, medians of each kind of call over
// every state of that kind, warm (the fluid's first use done before).
//   blends:  bubble and dew points at T or p within 8 us, (T, p) within 6,
//            (p, h) and (p, s) within 25, a blend's first use within 2 ms;
//   pure fluids: every kind of state within 2 us.
//
//   bench_states                  the medians, and each blend's first use
//   bench_states --count GROUP    each state of GROUP once, for
//     valgrind --tool=callgrind --collect-atstart=no bench/bench_states --count blend-tp
//   which counts the instructions of that loop alone (the warm-up is not
//   collected); divide by the number of states it prints.
// GROUP: blend-bubble, blend-dew, blend-tp, blend-tp-dome, blend-ph,
// blend-ps, pure-sat, pure-tp, pure-ph, pure-ps, or first-use (every
// blend's first state, counted per blend).

#include "fluids.h"
#include "mixture.h"

#include <nlohmann/json.hpp>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace lirvo::fluids;
using Clock = std::chrono::steady_clock;

constexpr double kT0 = 273.15;

struct Call {
    std::string group;
    std::function<void()> run;
};

// The group a reference row times, and the call that solves it; an empty
// group for a row of no group.
Call callFor(const nlohmann::json &j)
{
    const Fluid &f = fluid(j["fluid"].get<std::string>());
    const auto &in = j["in"];
    const std::string kind = j["kind"];
    const bool mixture = f.mixture() != nullptr;
    const std::string prefix = mixture ? "blend-" : "pure-";
    if (kind == "tq" || kind == "pq") {
        const bool bubble = in["q"].get<int>() == 0;
        const double v = kind == "tq" ? in["t"].get<double>() + kT0 : in["p"].get<double>() * 1e5;
        if (!mixture) {
            if (kind == "tq") return {"pure-sat", [&f, v] { saturationAtT(f, v); }};
            return {"pure-sat", [&f, v] { saturationAtP(f, v); }};
        }
        const Mixture &m = *f.mixture();
        const std::string group = bubble ? "blend-bubble" : "blend-dew";
        if (kind == "tq") return {group, [&m, v, bubble] { bubble ? bubbleAtT(m, v) : dewAtT(m, v); }};
        return {group, [&m, v, bubble] { bubble ? bubbleAtP(m, v) : dewAtP(m, v); }};
    }
    const double p = in["p"].get<double>() * 1e5;
    if (kind == "tp") {
        const double T = in["t"].get<double>() + kT0;
        if (mixture && !j["expect"]["q"].is_null())
            return {"blend-tp-dome", [&f, T, p] { flashTP(*f.mixture(), T, p); }};
        return {prefix + "tp", [&f, T, p] { stateTP(f, T, p); }};
    }
    if (kind == "ph") {
        const double h = in["h"].get<double>() * 1e3;
        return {prefix + "ph", [&f, p, h] { statePH(f, p, h); }};
    }
    const double s = in["s"].get<double>() * 1e3;
    return {prefix + "ps", [&f, p, s] { statePS(f, p, s); }};
}

std::vector<Call> load()
{
    std::vector<Call> calls;
    for (const char *file : {LIRVO_TEST_DATA "/blend-states.jsonl", LIRVO_TEST_DATA "/property-states.jsonl"}) {
        std::ifstream in(file);
        if (!in) {
            std::fprintf(stderr, "bench_states: cannot read %s\n", file);
            std::exit(1);
        }
        std::string line;
        while (std::getline(in, line)) calls.push_back(callFor(nlohmann::json::parse(line)));
    }
    return calls;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

// Microseconds per call of one state: the median of 7 runs, each repeated
// for at least 100 us so that the clock's resolution does not show.
double timeOne(const std::function<void()> &run)
{
    std::vector<double> runs;
    for (int r = 0; r < 7; ++r) {
        int reps = 0;
        const auto start = Clock::now();
        double elapsed = 0;
        do {
            run();
            ++reps;
            elapsed = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
        } while (elapsed < 100);
        runs.push_back(elapsed / reps);
    }
    return median(runs);
}

// Microseconds of each blend's first use: its critical point, its curves'
// table and its IIR offsets, all found by its first state.
void firstUse()
{
    std::vector<double> times;
    std::printf("%-16s %10s\n", "first use", "ms");
    for (const Mixture *m : allMixtures()) {
        const auto start = Clock::now();
        stateTP(*m, 300, 1e5);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        std::printf("  %-14s %10.2f\n", std::string(m->name()).c_str(), ms);
        times.push_back(ms);
    }
    std::printf("  %-14s %10.2f\n", "median", median(times));
}

} // namespace

int main(int argc, char **argv)
{
    const std::string count = argc == 3 && std::string(argv[1]) == "--count" ? argv[2] : "";
    if (argc != 1 && count.empty()) {
        std::fprintf(stderr, "usage: bench_states [--count GROUP]\n");
        return 2;
    }
    if (count == "first-use") {
        CALLGRIND_TOGGLE_COLLECT;
        for (const Mixture *m : allMixtures()) stateTP(*m, 300, 1e5);
        CALLGRIND_TOGGLE_COLLECT;
        std::printf("first-use: %zu blends\n", allMixtures().size());
        return 0;
    }
    if (count.empty()) firstUse();
    const std::vector<Call> calls = load();
    // Warm: every fluid's first use, and each state once.
    for (const Call &c : calls) c.run();

    if (!count.empty()) {
        int n = 0;
        CALLGRIND_TOGGLE_COLLECT;
        for (const Call &c : calls)
            if (c.group == count) {
                c.run();
                ++n;
            }
        CALLGRIND_TOGGLE_COLLECT;
        std::printf("%s: %d states\n", count.c_str(), n);
        return n > 0 ? 0 : 1;
    }

    std::map<std::string, std::vector<double>> times;
    for (const Call &c : calls) times[c.group].push_back(timeOne(c.run));
    std::printf("%-16s %6s %10s %10s\n", "group", "states", "median us", "max us");
    for (const auto &[group, t] : times)
        std::printf("%-16s %6zu %10.2f %10.2f\n", group.c_str(), t.size(), median(t), *std::max_element(t.begin(), t.end()));
    return 0;
}
