// Any bytes as a text: the page count, counted in steps of several sizes, finds the pages where
// reading every page in turn finds them; the settings line reader and the text decoding take the
// bytes without failing other than by a Basic error.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "dos/error.h"
#include "reader/page_index.h"
#include "reader/pagination.h"
#include "reader/reader_settings.h"
#include "reader/text_decoding.h"

using namespace kvml::reader;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const int fd = ::memfd_create("text", 0);
    if (fd < 0) std::abort();
    if (size > 0 && ::write(fd, data, size) != static_cast<ssize_t>(size)) std::abort();

    std::vector<std::int64_t> starts{0};
    std::int64_t breaks = 0;
    LineInput in(fd, 0);
    for (;;) {
        const Page page = readPage(in);
        if (page.end == PageEnd::None) break;
        breaks += page.end == PageEnd::Break;
        starts.push_back(page.next);
    }
    for (const std::int64_t step : {std::int64_t{1}, std::int64_t{3}, std::int64_t{67}, std::int64_t{1} << 20}) {
        PageCounter counter(fd);
        while (!counter.step(step)) {
        }
        const PageCount count = counter.count();
        if (count.pages != static_cast<std::int64_t>(starts.size()) || count.breaks != breaks) std::abort();
        for (std::size_t n = 1; n <= starts.size(); ++n)
            if (counter.nearestStart(static_cast<std::int64_t>(n)) != std::make_pair(static_cast<std::int64_t>(n), starts[n - 1]))
                std::abort();
    }
    ::close(fd);

    try {
        (void)parseLook(bytes);
    } catch (const dos::BasicError&) {
    }
    (void)decodeText(bytes);
    return 0;
}
