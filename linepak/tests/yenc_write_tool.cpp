// linepak_yenc_write IN OUT NAME: writes IN as a single-part yEnc file named NAME into OUT, with the
// tests' writer; the benchmark makes its yEnc text with it.
#include "yenc_writer.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs("usage: linepak_yenc_write IN OUT NAME\n", stderr);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.eof() && in.fail()) return 1;
    std::ofstream out(argv[2], std::ios::binary);
    out << linepak::test::yencSingle(argv[3], bytes);
    return out.good() ? 0 : 1;
}
