// The mail tools' readers of outside data on arbitrary bytes: the piece header and the piece
// check, the UUE-part, text and MIME merges and the extraction from a log. The input is cut into
// up to three files at 0xFF bytes, and the merges run over them in a scratch directory. A 0xFE byte
// stands for a run of bytes longer than any line the tools act on, so that lines too long to hold
// are met; with the first byte odd, a named pipe is listed last, which no tool may wait on.
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "mailtools/extraction.h"
#include "mailtools/mail_files.h"
#include "mailtools/merges.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fs::path dir = [] {
        std::string pattern = (fs::temp_directory_path() / "fuzz-mailtools-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        return fs::path(pattern);
    }();
    for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
    std::string input;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0xFE)
            input.append(mailtools::kLongestLine + 10, 'M');
        else
            input += static_cast<char>(data[i]);
    }
    mailtools::Names names;
    std::size_t from = 0;
    while (names.size() < 3) {
        const std::size_t cut = input.find('\xFF', from);
        const std::string name = "part" + std::to_string(names.size() + 1);
        std::ofstream(dir / name, std::ios::binary) << input.substr(from, cut == std::string::npos ? cut : cut - from);
        names.push_back(name);
        if (cut == std::string::npos) break;
        from = cut + 1;
    }
    if (size > 0 && (data[0] & 1) != 0) {
        if (::mkfifo((dir / "pipe").c_str(), 0600) != 0) std::abort();
        names.push_back("pipe");
    }
    (void)mailtools::pieceProblems(dir, names);
    if (const auto source = mailtools::pieceSource(dir, names.front()))
        mailtools::mergePieces(dir, mailtools::inNumberOrder(dir, names), *source);
    mailtools::mergeUueParts(dir, names);
    mailtools::mergeText(dir, names);
    mailtools::mergeMime(dir, names);
    mailtools::extractFromLog(dir / names.front(), dir);
    (void)mailtools::firstBeginItem(dir / names.front());
    return 0;
}
