#include "solverfile.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace solvers {

namespace {

// The temporary file's name while it exists, for the signal handler to remove. Only the
// handler reads these, and the rest of the program changes them with the signals below
// blocked, so the handler never sees a name half written.
char pendingname[PATH_MAX];
volatile std::sig_atomic_t pending = 0;

// The signals that end a program by default and can come from outside while it writes.
const int endsignals[] = {SIGHUP,  SIGINT,  SIGQUIT, SIGTERM, SIGPIPE,   SIGALRM,
                          SIGUSR1, SIGUSR2, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF};

// Removes the temporary file, then lets the signal end the program as it would have, so
// that the exit status still tells which signal it was. Async-signal-safe calls only.
void onendsignal(int signal) {
    if (pending != 0) ::unlink(pendingname);
    struct sigaction plain {};
    plain.sa_handler = SIG_DFL;
    sigemptyset(&plain.sa_mask);
    ::sigaction(signal, &plain, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
    ::raise(signal);
}

// Hands the end signals to onendsignal, except those ignored from the start (a program
// run under nohup keeps ignoring hang-ups).
void catchendsignals() {
    static bool caught = false;
    if (caught) return;
    caught = true;
    for (const int signal : endsignals) {
        struct sigaction old {};
        if (::sigaction(signal, nullptr, &old) != 0 || old.sa_handler == SIG_IGN) continue;
        struct sigaction act {};
        act.sa_handler = onendsignal;
        sigfillset(&act.sa_mask);
        ::sigaction(signal, &act, nullptr);
    }
}

// Holds the end signals back while it lives.
struct endsignalsblocked {
    sigset_t old;
    endsignalsblocked() {
        sigset_t all;
        sigemptyset(&all);
        for (const int signal : endsignals) sigaddset(&all, signal);
        ::sigprocmask(SIG_BLOCK, &all, &old);
    }
    ~endsignalsblocked() { ::sigprocmask(SIG_SETMASK, &old, nullptr); }
    endsignalsblocked(const endsignalsblocked&) = delete;
    endsignalsblocked& operator=(const endsignalsblocked&) = delete;
};

// Bytes of output written between two requests to start writing them to the disk.
constexpr std::int64_t flushbytes = 1 << 22;

// Writes all of `bytes` to `fd`, or throws writefailure.
void writeall(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t done = ::write(fd, bytes.data(), bytes.size());
        if (done < 0 && errno == EINTR) continue;
        if (done < 0) throw writefailure{errno};
        if (done == 0) throw writefailure{EIO};
        bytes.remove_prefix(static_cast<std::size_t>(done));
    }
}

// Permission bits for the new file: the 0666 bits of the regular file it replaces, or
// what a plain create gives under the umask. A symbolic link is not followed: what it
// points to is not the output, and its bits say nothing about it.
mode_t outputmode(const std::string& path) {
    struct stat old;
    if (::lstat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) return old.st_mode & 0666;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The directory that holds the output.
std::string directoryof(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Where the system shows an open file by its descriptor, for linkat to give it a name.
std::string descriptorpath(int fd) {
    return "/proc/self/fd/" + std::to_string(fd);
}

// Makes the file the output is written to: a file without a name in the output's
// directory where the file system offers one, so that nothing is left behind whatever
// ends the program; otherwise a temporary file beside the output, removed on an error or
// an end signal.
void maketemporary(outfile& file) {
    const mode_t mode = outputmode(file.path);
    const int unnamed =
        ::open(directoryof(file.path).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (unnamed >= 0 && ::access(descriptorpath(unnamed).c_str(), F_OK) == 0) {
        file.fd = unnamed;
        file.unnamed = true;
    } else {
        if (unnamed >= 0) ::close(unnamed);
        const std::string name = file.path + ".XXXXXX";
        if (name.size() >= sizeof pendingname) throw writefailure{ENAMETOOLONG};
        catchendsignals();
        int error;
        {
            endsignalsblocked blocked;
            std::memcpy(pendingname, name.c_str(), name.size() + 1);
            file.fd = ::mkostemp(pendingname, O_CLOEXEC);
            error = errno;
            if (file.fd >= 0) pending = 1;
        }
        if (file.fd < 0) throw writefailure{error};
        file.temporary = pendingname;
    }
    if (::fchmod(file.fd, mode) != 0) throw writefailure{errno};
}

// Gives the file without a name a temporary one beside the output (under the end
// signals' watch, like any temporary file), for the rename.
void nameunnamed(outfile& file) {
    catchendsignals();
    for (unsigned attempt = 0;; ++attempt) {
        const std::string name =
            file.path + "." + std::to_string(::getpid()) + "." + std::to_string(attempt);
        if (name.size() >= sizeof pendingname) throw writefailure{ENAMETOOLONG};
        std::memcpy(pendingname, name.c_str(), name.size() + 1);
        if (::linkat(AT_FDCWD, descriptorpath(file.fd).c_str(), AT_FDCWD, pendingname,
                     AT_SYMLINK_FOLLOW) == 0)
            break;
        if (errno != EEXIST || attempt == 100) throw writefailure{errno};
    }
    pending = 1;
    file.temporary = pendingname;
}

// Writes the last bytes and puts the file in the output's place.
void complete(outfile& file, std::string& bytes) {
    spillto(file, bytes);
    if (file.fd < 0) maketemporary(file);
    if (::fsync(file.fd) != 0) throw writefailure{errno};
    endsignalsblocked blocked;
    if (file.unnamed) nameunnamed(file);
    const int fd = file.fd;
    file.fd = -1;
    if (::close(fd) != 0) throw writefailure{errno};
    if (::rename(file.temporary.c_str(), file.path.c_str()) != 0) throw writefailure{errno};
    pending = 0;
    file.temporary.clear();
}

// Removes the temporary file, if there is one.
void discard(outfile& file) {
    if (file.fd >= 0) ::close(file.fd);
    file.fd = -1;
    if (file.temporary.empty()) return;
    endsignalsblocked blocked;
    ::unlink(file.temporary.c_str());
    pending = 0;
    file.temporary.clear();
}

// The input file, open while it lives.
struct openinput {
    instream from;
    explicit openinput(const char* path) { from.fd = ::open(path, O_RDONLY | O_CLOEXEC); }
    ~openinput() {
        if (from.fd >= 0) ::close(from.fd);
    }
    openinput(const openinput&) = delete;
    openinput& operator=(const openinput&) = delete;
};

} // namespace

void spillto(outfile& file, std::string& bytes) {
    if (bytes.empty()) return;
    if (file.fd < 0) maketemporary(file);
    // Room taken on the disk for a piece before it is written saves the system finding
    // it page by page. Where the file system cannot, or the disk is full, the writes go
    // ahead without it, and report what is wrong themselves.
    if (file.allocate &&
        ::fallocate(file.fd, 0, file.written, static_cast<off_t>(bytes.size())) != 0)
        file.allocate = false;
    writeall(file.fd, bytes);
    file.written += static_cast<std::int64_t>(bytes.size());
    bytes.clear();
    // A long output starts on its way to the disk while the rest is made, so that the
    // final sync has little left to wait for.
    if (file.written - file.flushed >= flushbytes) {
        ::sync_file_range(file.fd, file.flushed, file.written - file.flushed,
                          SYNC_FILE_RANGE_WRITE);
        file.flushed = file.written;
    }
}

std::string solvetext(solver solve, std::string_view input) {
    intreader in{input};
    output out;
    solve(in, out);
    return std::move(out.bytes);
}

int runsolver(const char* program, const char* infile, const char* outfilename, solver solve) {
    outfile file;
    file.path = outfilename;
    std::string error;
    try {
        openinput input(infile);
        if (input.from.fd < 0) throw readfailure{errno};
        struct stat info;
        if (::fstat(input.from.fd, &info) == 0 && S_ISREG(info.st_mode))
            input.from.size = static_cast<std::int64_t>(info.st_size);
        intreader in;
        in.more = &input.from;
        output out;
        out.file = &file;
        solve(in, out);
        complete(file, out.bytes);
        return 0;
    } catch (const readfailure& failure) {
        discard(file);
        std::fprintf(stderr, "%s: cannot read %s: %s\n", program, infile,
                     std::strerror(failure.error));
        return 1;
    } catch (const badinput& bad) {
        discard(file);
        std::fprintf(stderr, "%s:%lld:%lld: %s\n", infile, static_cast<long long>(bad.line),
                     static_cast<long long>(bad.column), bad.message.c_str());
        return 1;
    } catch (const writefailure& failure) {
        error = std::string("cannot write ") + outfilename + ": " + std::strerror(failure.error);
    } catch (const std::bad_alloc&) {
        error = std::string("not enough memory for the data in ") + infile;
    } catch (const std::length_error&) {
        error = std::string("not enough memory for the data in ") + infile;
    }
    discard(file);
    std::fprintf(stderr, "%s: %s\n", program, error.c_str());
    return 1;
}

} // namespace solvers
