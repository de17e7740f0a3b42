#include "shared/MappedCopy.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// A file of Pages pages mapped for writing, as the record files are.
struct TMappedFile
{
    QTemporaryDir dir;
    int fd = -1;
    std::size_t length = 0;
    char* map = nullptr;

    explicit TMappedFile(std::size_t pages)
    {
        length = pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
        fd = ::open(dir.filePath(QStringLiteral("Birthday.fic")).toLocal8Bit().constData(), O_RDWR | O_CREAT,
                    0600);
        if (fd < 0 || ::ftruncate(fd, static_cast<off_t>(length)) != 0) return;
        void* m = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        if (m != MAP_FAILED) map = static_cast<char*>(m);
    }
    ~TMappedFile()
    {
        if (map) ::munmap(map, length);
        if (fd >= 0) ::close(fd);
    }
};

} // namespace

TEST(CopyIntoMapping, EveryPieceOfAFileThatStaysWhole)
{
    TMappedFile file(3);
    ASSERT_NE(file.map, nullptr);
    const std::string bytes(100, 'x');
    const std::size_t page = file.length / 3;
    const std::size_t copied = CopyIntoMapping(
        3, [&](std::size_t i) { std::memcpy(file.map + i * page, bytes.data(), bytes.size()); });
    EXPECT_EQ(copied, 3u);
    char back[100];
    ASSERT_EQ(::pread(file.fd, back, sizeof back, static_cast<off_t>(2 * page)), 100);
    EXPECT_EQ(std::string(back, 100), bytes);
}

TEST(CopyIntoMapping, AFileShortenedDuringTheCopyEndsItAndNotTheProgram)
{
    TMappedFile file(4);
    ASSERT_NE(file.map, nullptr);
    const std::size_t page = file.length / 4;
    struct sigaction before = {};
    ASSERT_EQ(::sigaction(SIGBUS, nullptr, &before), 0);
    // The other program empties the file while the second piece is copied.
    const std::size_t copied = CopyIntoMapping(4, [&](std::size_t i) {
        if (i == 1) {
            ASSERT_EQ(::ftruncate(file.fd, 0), 0);
        }
        std::memset(file.map + (i + 1) * page, 'y', page);
    });
    EXPECT_EQ(copied, 1u);
    // The handler that was there before is back.
    struct sigaction after = {};
    ASSERT_EQ(::sigaction(SIGBUS, nullptr, &after), 0);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
    // A second copy into the shortened file faults again and is caught again.
    EXPECT_EQ(CopyIntoMapping(1, [&](std::size_t) { file.map[0] = 'z'; }), 0u);
}
