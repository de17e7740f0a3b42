// k5_peakmem <result file> <program> [arguments...]
//
// Runs the program with the arguments, in this process's environment and
// with its standard streams, and writes the program's peak resident memory
// (kilobytes) into the result file; ends with the program's exit status.
//
// A benchmark program cannot take this from the rusage of a child it starts
// itself: the kernel counts, in the child's peak, the memory of the process
// it was forked (or vforked) from until its exec, and a benchmark holds its
// data. Started from this small process, the program's peak is its own.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: k5_peakmem <result file> <program> [arguments...]\n");
        return 2;
    }
    const pid_t pid = ::fork();
    if (pid < 0) {
        std::perror("k5_peakmem: fork");
        return 127;
    }
    if (pid == 0) {
        ::execv(argv[2], argv + 2);
        std::fprintf(stderr, "k5_peakmem: cannot start %s: %s\n", argv[2], std::strerror(errno));
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    pid_t waited = 0;
    do {
        waited = ::wait4(pid, &status, 0, &usage);
    } while (waited < 0 && errno == EINTR);
    if (waited != pid) {
        std::perror("k5_peakmem: wait4");
        return 127;
    }
    std::FILE* out = std::fopen(argv[1], "w");
    // ru_maxrss is in kilobytes on Linux.
    if (out == nullptr || std::fprintf(out, "%ld\n", usage.ru_maxrss) < 0 || std::fclose(out) != 0) {
        std::fprintf(stderr, "k5_peakmem: cannot write %s\n", argv[1]);
        return 127;
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}
