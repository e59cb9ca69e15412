// The web page's engine run natively on the example circuit (or a circuit
// file given as the argument): one JSON line with the median microseconds of
// a design and of a whole lirvo_design call, as web/bench.mjs gets them from
// the WebAssembly build in the browser. Not a Google Benchmark: the two sides
// must time exactly the same loop.

#include "circuitfile.h"
#include "engine.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

int main(int argc, char **argv)
{
    std::string text;
    if (argc > 1) {
        std::ifstream in(argv[1], std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "bench_webengine: cannot open %s\n", argv[1]);
            return 1;
        }
        std::ostringstream s;
        s << in.rdbuf();
        text = s.str();
    } else {
        text = lirvo::circuitfile::WriteCircuit(lirvo::circuitfile::ExampleCircuit());
    }
    const int iterations = argc > 2 ? std::stoi(argv[2]) : 2000;
    lirvo_bench(text.c_str(), 200);   // warm-up, as the browser's run has its own
    std::printf("%s\n", lirvo_bench(text.c_str(), iterations));
    return 0;
}
