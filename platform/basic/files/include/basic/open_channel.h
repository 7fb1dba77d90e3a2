// Open, use, close: a file channel open for as long as the object lives. The channel is the next
// free one; it is closed whatever the use raises, so no error leaves a channel open behind it.
#pragma once

#include <string>
#include <string_view>

#include "basic/file_channels.h"

namespace basic {

class OpenChannel {
public:
    // Open path For mode As #FreeFile; the open's errors are raised and nothing stays open.
    OpenChannel(std::string_view path, OpenMode mode, FileTable& table = files());
    // Closes the channel unless close() has; an error of this close is lost, because the channel
    // goes either after close() or while another error is on its way.
    ~OpenChannel();
    OpenChannel(const OpenChannel&) = delete;
    OpenChannel& operator=(const OpenChannel&) = delete;

    // Closes the channel now and raises the close's error (a failed final write, 61).
    void close();

    int number() const { return number_; }
    FileTable& table() const { return table_; }

    // The channel's statements (file_channels.h).
    bool eof() { return table_.eof(number_); }
    std::string lineInput() { return table_.lineInput(number_); }
    std::string input() { return table_.input(number_); }
    void print(std::string_view text) { table_.print(number_, text); }

private:
    FileTable& table_;
    int number_;
    bool open_ = false;
};

}  // namespace basic
