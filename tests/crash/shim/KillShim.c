/* Loaded before the C library into a process under test (LD_PRELOAD): once
 * armed, it counts the calls that change a file (a file made or cut, bytes
 * written, a rename, a link, a removal, a folder made or removed, a sync)
 * and kills the process with SIGKILL just before the one whose number
 * K5_KILL_AT gives, as a crash or a kill would stop it there. Without
 * K5_KILL_AT it only counts, and at the end writes the count into the file
 * K5_KILL_COUNT names. The process arms it by calling k5_kill_arm(), found
 * with dlsym: what it does before (its own set-up) is not counted. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

static int g_armed = 0;
static long g_calls = 0;
static long g_killAt = -1;

void k5_kill_arm(void)
{
    const char* at = getenv("K5_KILL_AT");
    g_killAt = at ? atol(at) : -1;
    g_calls = 0;
    g_armed = 1;
}

static void Step(void)
{
    if (!g_armed) return;
    ++g_calls;
    if (g_calls == g_killAt) raise(SIGKILL);
}

/* Only calls on files and folders count: not the program's pipes, sockets
 * and terminal. */
static int IsFile(int fd)
{
    struct stat st;
    if (fd <= 2 || fstat(fd, &st) != 0) return 0;
    return S_ISREG(st.st_mode) || S_ISDIR(st.st_mode);
}

__attribute__((destructor)) static void WriteCount(void)
{
    const char* path = getenv("K5_KILL_COUNT");
    if (!path || !g_armed) return;
    FILE* out = fopen(path, "w");
    if (!out) return;
    fprintf(out, "%ld\n", g_calls);
    fclose(out);
}

#define REAL(name) static __typeof__(name)* real_##name; if (!real_##name) real_##name = (__typeof__(name)*)dlsym(RTLD_NEXT, #name)

static int Changes(int flags)
{
    return (flags & (O_CREAT | O_TRUNC)) != 0;
}

/* The calls that open a file: counted when they make or cut one. */
#define OPEN_MODE(flags, mode)                                                                                   \
    mode_t mode = 0;                                                                                             \
    if ((flags) & (O_CREAT | O_TMPFILE)) {                                                                       \
        va_list ap;                                                                                              \
        va_start(ap, flags);                                                                                     \
        mode = va_arg(ap, mode_t);                                                                               \
        va_end(ap);                                                                                              \
    }                                                                                                            \
    if (Changes(flags)) Step();

int open(const char* path, int flags, ...)
{
    REAL(open);
    OPEN_MODE(flags, mode)
    return real_open(path, flags, mode);
}

int open64(const char* path, int flags, ...)
{
    REAL(open64);
    OPEN_MODE(flags, mode)
    return real_open64(path, flags, mode);
}

int openat(int dirfd, const char* path, int flags, ...)
{
    REAL(openat);
    OPEN_MODE(flags, mode)
    return real_openat(dirfd, path, flags, mode);
}

int openat64(int dirfd, const char* path, int flags, ...)
{
    REAL(openat64);
    OPEN_MODE(flags, mode)
    return real_openat64(dirfd, path, flags, mode);
}

int creat(const char* path, mode_t mode)
{
    REAL(creat);
    Step();
    return real_creat(path, mode);
}

ssize_t write(int fd, const void* buf, size_t n)
{
    REAL(write);
    if (IsFile(fd)) Step();
    return real_write(fd, buf, n);
}

ssize_t writev(int fd, const struct iovec* iov, int count)
{
    REAL(writev);
    if (IsFile(fd)) Step();
    return real_writev(fd, iov, count);
}

ssize_t pwrite(int fd, const void* buf, size_t n, off_t offset)
{
    REAL(pwrite);
    if (IsFile(fd)) Step();
    return real_pwrite(fd, buf, n, offset);
}

ssize_t pwrite64(int fd, const void* buf, size_t n, off64_t offset)
{
    REAL(pwrite64);
    if (IsFile(fd)) Step();
    return real_pwrite64(fd, buf, n, offset);
}

int ftruncate(int fd, off_t length)
{
    REAL(ftruncate);
    if (IsFile(fd)) Step();
    return real_ftruncate(fd, length);
}

int ftruncate64(int fd, off64_t length)
{
    REAL(ftruncate64);
    if (IsFile(fd)) Step();
    return real_ftruncate64(fd, length);
}

int fsync(int fd)
{
    REAL(fsync);
    if (IsFile(fd)) Step();
    return real_fsync(fd);
}

int fdatasync(int fd)
{
    REAL(fdatasync);
    if (IsFile(fd)) Step();
    return real_fdatasync(fd);
}

int msync(void* addr, size_t length, int flags)
{
    REAL(msync);
    Step();
    return real_msync(addr, length, flags);
}

int rename(const char* from, const char* to)
{
    REAL(rename);
    Step();
    return real_rename(from, to);
}

int renameat(int fromDir, const char* from, int toDir, const char* to)
{
    REAL(renameat);
    Step();
    return real_renameat(fromDir, from, toDir, to);
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned int flags)
{
    REAL(renameat2);
    Step();
    return real_renameat2(fromDir, from, toDir, to, flags);
}

int link(const char* from, const char* to)
{
    REAL(link);
    Step();
    return real_link(from, to);
}

int linkat(int fromDir, const char* from, int toDir, const char* to, int flags)
{
    REAL(linkat);
    Step();
    return real_linkat(fromDir, from, toDir, to, flags);
}

int unlink(const char* path)
{
    REAL(unlink);
    Step();
    return real_unlink(path);
}

int unlinkat(int dir, const char* path, int flags)
{
    REAL(unlinkat);
    Step();
    return real_unlinkat(dir, path, flags);
}

int mkdir(const char* path, mode_t mode)
{
    REAL(mkdir);
    Step();
    return real_mkdir(path, mode);
}

int mkdirat(int dir, const char* path, mode_t mode)
{
    REAL(mkdirat);
    Step();
    return real_mkdirat(dir, path, mode);
}

int rmdir(const char* path)
{
    REAL(rmdir);
    Step();
    return real_rmdir(path);
}
