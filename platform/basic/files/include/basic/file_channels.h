// File channels as Basic has them: Open path For mode As #n, then read or write by channel
// number, then Close. Paths are DOS paths (dos/current_dir.h); failures raise dos::BasicError.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace basic {

enum class OpenMode {
    Input,   // read text; the file must exist
    Output,  // write text; creates or empties the file
    Append,  // write text at the end; creates the file
    Binary,  // read and write bytes anywhere; creates the file (read-only when it may not be written)
};

class FileTable {
public:
    FileTable();
    ~FileTable();
    FileTable(const FileTable&) = delete;
    FileTable& operator=(const FileTable&) = delete;

    // Open path For mode As #channel. 52 for a channel outside 1 to 255, 55 when the channel is in
    // use or the file is open on another channel and either of them writes text; 53 for a missing
    // file to read (76 when its directory is missing), 76 for a missing directory to create in,
    // 75 for a directory.
    void open(std::string_view path, OpenMode mode, int channel);

    // FreeFile: the lowest unused channel number; 67 when all are in use.
    int freeFile() const;

    // Close #channel (an unused channel is no error) and Close (all). Errors of the final
    // write, such as 61, are raised after every channel is closed.
    void close(int channel);
    void closeAll();

    // EOF(channel): whether no byte is left to read.
    bool eof(int channel);

    // LOF(channel): the file's length in bytes.
    std::int64_t lof(int channel);

    // Line Input #channel: the next whole line without its LF or CR LF. 62 at the end.
    std::string lineInput(int channel);

    // Input #channel: the next field (basic/field_reader.h). 62 at the end.
    std::string input(int channel);

    // Print #channel, text: writes the text and CR LF.
    void print(int channel, std::string_view text);

    // Reads up to `count` bytes (fewer at the end of the file), in Input or Binary mode.
    std::string get(int channel, std::size_t count);

    // Writes bytes at the current position, in Binary mode.
    void put(int channel, std::string_view bytes);

    // Seek(channel): the position of the next byte, the first byte being 1. Seek #channel, p
    // moves there; 63 for a position below 1.
    std::int64_t seek(int channel);
    void seek(int channel, std::int64_t position);

    // Every operation on a channel that is not open raises 52; reading a channel opened for
    // writing or the other way round raises 54.

private:
    struct Channel;
    Channel& channel(int number);
    std::map<int, std::unique_ptr<Channel>> channels_;
};

// The program's channels.
FileTable& files();

}  // namespace basic
