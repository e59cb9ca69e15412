#pragma once
// The engine behind the web page: the project's JSON contract as C functions,
// so that WebAssembly exports them with nothing between the page and the
// command-line tools' own code.
//
//   lirvo_design(text)   a circuit file's text -> exactly what
//                        `lirvo-design --json --all-sizes -` writes (for a
//                        plant file its plant design, "format":
//                        "lirvo-plant-design"), or
//                        {"error": the tool's message lines,
//                         "problems": [{"path", "line", "column", "message"}]}
//                        for a file that does not read, or
//                        {"error", "problems": [{"path", "message", "problem",
//                         "value", "limit"}]} for a design the library refuses
//                        ("problem" is problemName's word, "path" the
//                        circuit-file key, empty where none is at fault)
//   lirvo_props(fluid, name1, value1, name2, value2)
//                        -> exactly what `lirvo-props FLUID --NAME1 VALUE1
//                        --NAME2 VALUE2 --json` writes, or {"error": why}
//   lirvo_info()         -> {"version", "fluids": [...], "catalogues": [...],
//                        "example": the example circuit file's text,
//                        "example_transcritical": lirvo-design
//                        --example-transcritical's,
//                        "units": [{"quantity", "si", "ip", "ip_scale",
//                        "ip_decimals_extra"}]}
//   lirvo_bench(text, n) -> {"design_us": median of n designs of the circuit,
//                        its capacity walking through 64 values within ±5 %
//                        as bench_design's does, "contract_us": median of n
//                        lirvo_design calls}: the same figures from the
//                        native build (bench/bench_webengine) and from the
//                        browser (web/tests) compare the two
//
// Each returns a NUL-terminated UTF-8 text owned by the engine, valid until
// the next call; the page copies it at once. The engine is single-threaded,
// as the page's worker is.

extern "C" {
const char *lirvo_design(const char *circuitText);
const char *lirvo_props(const char *fluid, const char *name1, const char *value1, const char *name2,
                        const char *value2);
const char *lirvo_info();
const char *lirvo_bench(const char *circuitText, int iterations);
}
