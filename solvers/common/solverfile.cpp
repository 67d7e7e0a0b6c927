#include "solverfile.h"

#include "intreader.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace solvers {

namespace {

// Writes all of `bytes` to `fd`; false with errno set if that fails.
bool writeall(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t done = ::write(fd, bytes.data(), bytes.size());
        if (done < 0 && errno == EINTR) continue;
        if (done == 0) errno = EIO;
        if (done <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(done));
    }
    return true;
}

// Permission bits for the new file: those of the file it replaces, or what a plain
// create would give.
mode_t outputmode(const std::string& path) {
    struct stat old;
    if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) return old.st_mode & 07777;
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

bool readfile(const std::string& path, std::string& text, std::string& error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    text.clear();
    struct stat info;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode))
        text.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[1 << 16];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            error = std::strerror(errno);
            ::close(fd);
            return false;
        }
        if (got == 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return true;
}

bool writefile(const std::string& path, std::string_view bytes, std::string& error) {
    std::string temporary = path + ".XXXXXX";
    int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    bool ok = ::fchmod(fd, outputmode(path)) == 0 && writeall(fd, bytes) && ::fsync(fd) == 0;
    if (!ok) error = std::strerror(errno);
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = std::strerror(errno);
    }
    if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) {
        ok = false;
        error = std::strerror(errno);
    }
    if (!ok) ::unlink(temporary.c_str());
    return ok;
}

int runsolver(const char* program, const char* infile, const char* outfile,
              std::string (*solve)(std::string_view text)) {
    std::string output;
    std::string error;
    try {
        std::string text;
        if (!readfile(infile, text, error)) {
            std::fprintf(stderr, "%s: cannot read %s: %s\n", program, infile, error.c_str());
            return 1;
        }
        output = solve(text);
    } catch (const badinput& bad) {
        std::fprintf(stderr, "%s:%lld:%lld: %s\n", infile, static_cast<long long>(bad.line),
                     static_cast<long long>(bad.column), bad.message.c_str());
        return 1;
    } catch (const std::bad_alloc&) {
        error = "not enough memory";
    } catch (const std::length_error&) {
        error = "not enough memory";
    }
    if (!error.empty()) {
        std::fprintf(stderr, "%s: %s for the data in %s\n", program, error.c_str(), infile);
        return 1;
    }
    if (!writefile(outfile, output, error)) {
        std::fprintf(stderr, "%s: cannot write %s: %s\n", program, outfile, error.c_str());
        return 1;
    }
    return 0;
}

} // namespace solvers
