// solvers_floor FILE: the least any solver must do with its input: read the file and
// turn its text into integers, no more. It reads the file in windows as the solvers do,
// parses every token as a plain decimal integer with an optional sign, checks nothing,
// and prints how many integers there were and their sum, so that none of the work can be
// left out. The whole programs are timed against it.
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: solvers_floor FILE\n");
        return 2;
    }
    const int fd = ::open(argv[1], O_RDONLY);
    if (fd < 0) {
        std::perror(argv[1]);
        return 1;
    }
    const std::size_t capacity = 1 << 17;
    std::unique_ptr<char[]> buffer(new char[capacity]);
    std::uint64_t count = 0, sum = 0, value = 0;
    bool negative = false, intoken = false;
    for (;;) {
        const ssize_t got = ::read(fd, buffer.get(), capacity);
        if (got <= 0) break;
        for (const char* p = buffer.get(); p < buffer.get() + got; ++p) {
            const unsigned digit = static_cast<unsigned char>(*p - '0');
            if (digit < 10) {
                value = value * 10 + digit;
                intoken = true;
            } else if (*p == '-' || *p == '+') {
                negative = *p == '-';
                intoken = true;
            } else if (intoken) {
                sum += negative ? 0 - value : value;
                ++count;
                value = 0;
                negative = intoken = false;
            }
        }
    }
    if (intoken) {
        sum += negative ? 0 - value : value;
        ++count;
    }
    ::close(fd);
    std::printf("%llu integers, sum %llu\n", static_cast<unsigned long long>(count),
                static_cast<unsigned long long>(sum));
    return 0;
}
