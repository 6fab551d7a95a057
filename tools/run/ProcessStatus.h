#pragma once

#include <cstdint>
#include <optional>
#include <sys/types.h>

namespace run {

/// What the system tells of a process's signals (/proc/<pid>/status): those pending for it,
/// those it ignores and those it has a handler for.
struct ProcessStatus {
    /// Nothing when the process is gone (or has ended and waits to be collected).
    static std::optional<ProcessStatus> of(pid_t pid);

    bool isPending(int signal) const { return has(pending, signal); }
    bool ignores(int signal) const { return has(ignored, signal); }
    bool catches(int signal) const { return has(caught, signal); }

    std::uint64_t pending = 0;
    std::uint64_t ignored = 0;
    std::uint64_t caught = 0;

private:
    static bool has(std::uint64_t mask, int signal) { return (mask >> (signal - 1)) & 1U; }
};

} // namespace run
