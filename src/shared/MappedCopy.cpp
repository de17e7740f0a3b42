#include "shared/MappedCopy.h"

#include <csetjmp>
#include <csignal>

namespace {

// Where the copy of this thread goes back to when it faults; null outside one.
thread_local sigjmp_buf* t_copyFault = nullptr;
struct sigaction g_previous;

void OnBusError(int signal, siginfo_t* info, void* context)
{
    if (sigjmp_buf* back = t_copyFault) siglongjmp(*back, 1);
    // A fault elsewhere: the handler there was before takes it when the
    // faulting instruction runs again.
    (void)signal;
    (void)info;
    (void)context;
    ::sigaction(SIGBUS, &g_previous, nullptr);
}

} // namespace

std::size_t CopyIntoMapping(std::size_t count, const std::function<void(std::size_t)>& copyPiece)
{
    // Not blocked while handled, so that leaving the handler by the jump
    // leaves the signal mask as it was without saving it.
    struct sigaction handler = {};
    handler.sa_sigaction = OnBusError;
    handler.sa_flags = SA_SIGINFO | SA_NODEFER;
    sigemptyset(&handler.sa_mask);
    struct sigaction previous = {};
    if (::sigaction(SIGBUS, &handler, &previous) != 0) return 0;
    if (previous.sa_sigaction != OnBusError) g_previous = previous;

    sigjmp_buf back;
    volatile std::size_t done = 0;
    if (sigsetjmp(back, 0) == 0) {
        t_copyFault = &back;
        while (done < count) {
            copyPiece(done);
            const std::size_t next = done + 1;
            done = next;
        }
    }
    t_copyFault = nullptr;
    ::sigaction(SIGBUS, &g_previous, nullptr);
    return done;
}
