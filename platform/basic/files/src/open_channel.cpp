/*
 * Ties a table's channel to an object's lifetime.
 */
#include "basic/open_channel.h"

namespace basic {

OpenChannel::OpenChannel(std::string_view path, OpenMode mode, FileTable& table)
    : table_(table), number_(table.freeFile()) {
    table_.open(path, mode, number_);
    open_ = true;
}

OpenChannel::~OpenChannel() {
    if (!open_) return;
    try {
        table_.close(number_);
    } catch (...) {
    }
}

void OpenChannel::close() {
    if (!open_) return;
    // Cleared first, so that the destructor does not close the channel again when this close
    // raises.
    open_ = false;
    table_.close(number_);
}

}  // namespace basic
