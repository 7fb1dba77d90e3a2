// Any bytes as a text, and the same repeated into long lines: the page count, counted in steps of
// several sizes, finds the pages where reading every page in turn finds them; the settings line reader and the text decoding take the
// bytes without failing other than by a Basic error.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "dos/error.h"
#include "reader/page_index.h"
#include "reader/pagination.h"
#include "reader/reader_settings.h"
#include "reader/text_decoding.h"

using namespace kvml::reader;

namespace {

// The pages of the text in `fd` read in turn against the count in steps of each size.
void checkCount(int fd, std::initializer_list<std::int64_t> steps) {
    std::vector<std::int64_t> starts{0};
    std::int64_t breaks = 0;
    LineInput in(fd, 0);
    for (;;) {
        const Page page = readPage(in);
        if (page.end == PageEnd::None) break;
        breaks += page.end == PageEnd::Break;
        starts.push_back(page.next);
    }
    for (const std::int64_t step : steps) {
        PageCounter counter(fd);
        while (!counter.step(step)) {
        }
        const PageCount count = counter.count();
        if (count.pages != static_cast<std::int64_t>(starts.size()) || count.breaks != breaks) std::abort();
        for (std::size_t n = 1; n <= starts.size(); ++n)
            if (counter.nearestStart(static_cast<std::int64_t>(n)) != std::make_pair(static_cast<std::int64_t>(n), starts[n - 1]))
                std::abort();
    }
}

int textFile(const std::uint8_t* data, std::size_t size) {
    const int fd = ::memfd_create("text", 0);
    if (fd < 0) std::abort();
    if (size > 0 && ::write(fd, data, size) != static_cast<ssize_t>(size)) std::abort();
    return fd;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const int fd = textFile(data, size);
    checkCount(fd, {1, 3, 67, std::int64_t{1} << 20});
    ::close(fd);

    // The input repeated past twice the cap, when its first byte is odd: lines longer than a page
    // (cut into pieces, some before a UTF-8 character) and pages that end at the cap.
    if (size > 1 && (data[0] & 1) != 0) {
        std::vector<std::uint8_t> longer;
        while (longer.size() <= 2 * static_cast<std::size_t>(kPageCap) + 64) longer.insert(longer.end(), data + 1, data + size);
        const int big = textFile(longer.data(), longer.size());
        checkCount(big, {61, 4099, std::int64_t{1} << 20});
        ::close(big);
    }

    try {
        (void)parseLook(bytes);
    } catch (const dos::BasicError&) {
    }
    (void)decodeText(bytes);
    return 0;
}
