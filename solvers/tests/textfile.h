// A text in a temporary file, for reading a window at a time as the solvers read their
// input files.
#pragma once

#include "intreader.h"

#include <cstdio>
#include <stdexcept>
#include <string_view>
#include <unistd.h>

class textfile {
  public:
    // With `sized` false, the reader is not told the file's size, as with a pipe.
    explicit textfile(std::string_view text, bool sized = true) : file(std::tmpfile()) {
        if (file == nullptr || std::fwrite(text.data(), 1, text.size(), file) != text.size() ||
            std::fflush(file) != 0)
            throw std::runtime_error("no temporary file for the text");
        from.fd = ::dup(::fileno(file));
        if (from.fd < 0 || ::lseek(from.fd, 0, SEEK_SET) != 0)
            throw std::runtime_error("the temporary file cannot be read");
        from.size = sized ? static_cast<std::int64_t>(text.size()) : -1;
        in.more = &from;
    }
    ~textfile() {
        if (from.fd >= 0) ::close(from.fd);
        if (file != nullptr) std::fclose(file);
    }
    textfile(const textfile&) = delete;
    textfile& operator=(const textfile&) = delete;

    // The reader over the file, from its start.
    solvers::intreader in;

  private:
    std::FILE* file;
    solvers::instream from;
};
