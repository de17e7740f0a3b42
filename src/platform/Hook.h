#pragma once

#include <functional>
#include <utility>

namespace platform {

// One replaceable call into the system: the Linux implementation unless a
// test (or another front end) installs its own, so that no test opens a
// browser, starts a mail program or plays a sound.
template <class Sig> class THook
{
public:
    using Function = std::function<Sig>;

    explicit THook(Function system) : m_system(std::move(system)) {}
    THook(const THook&) = delete;
    THook& operator=(const THook&) = delete;

    template <class... Args> decltype(auto) operator()(Args&&... args) const
    {
        return (m_override ? m_override : m_system)(std::forward<Args>(args)...);
    }

    // Installs Fn in place of the system's call; an empty Fn restores it.
    // Returns the previous replacement.
    Function Replace(Function fn) { return std::exchange(m_override, std::move(fn)); }

private:
    Function m_system;
    Function m_override;
};

// Replaces a hook for the lifetime of a scope.
template <class Sig> class TScopedHook
{
public:
    TScopedHook(THook<Sig>& hook, typename THook<Sig>::Function fn)
        : m_hook(hook), m_previous(hook.Replace(std::move(fn)))
    {
    }
    ~TScopedHook() { m_hook.Replace(std::move(m_previous)); }
    TScopedHook(const TScopedHook&) = delete;
    TScopedHook& operator=(const TScopedHook&) = delete;

private:
    THook<Sig>& m_hook;
    typename THook<Sig>::Function m_previous;
};

} // namespace platform
