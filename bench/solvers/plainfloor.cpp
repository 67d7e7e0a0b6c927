// solvers_plainfloor FILE: the ordinary way to read a file of integers, the yardstick the
// solvers' goals are set against: the file read whole into memory, then for each number
// the bytes skipped up to a digit and its digits accumulated, nothing checked. It prints
// how many numbers there were and their sum, so that none of the work can be left out.
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: solvers_plainfloor FILE\n");
        return 2;
    }
    const int fd = ::open(argv[1], O_RDONLY);
    struct stat info;
    if (fd < 0 || ::fstat(fd, &info) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    std::vector<char> text(static_cast<std::size_t>(info.st_size));
    for (std::size_t have = 0; have < text.size();) {
        const ssize_t got = ::read(fd, text.data() + have, text.size() - have);
        if (got <= 0) break;
        have += static_cast<std::size_t>(got);
    }
    ::close(fd);
    std::uint64_t count = 0, sum = 0;
    const char* p = text.data();
    const char* const end = p + text.size();
    for (;;) {
        while (p<end&& static_cast<unsigned char>(*p - '0')> 9) ++p;
        if (p == end) break;
        std::uint64_t value = 0;
        while (p < end && static_cast<unsigned char>(*p - '0') <= 9)
            value = value * 10 + (*p++ - '0');
        sum += value;
        ++count;
    }
    std::printf("%llu integers, sum %llu\n", static_cast<unsigned long long>(count),
                static_cast<unsigned long long>(sum));
    return 0;
}
