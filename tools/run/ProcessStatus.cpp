#include "ProcessStatus.h"

#include <fstream>
#include <sstream>
#include <string>

namespace run {

std::optional<ProcessStatus> ProcessStatus::of(pid_t pid) {
    // Read whole at once: the system writes the file afresh at each read, and lines read one by
    // one could come from two different moments.
    std::ifstream file("/proc/" + std::to_string(pid) + "/status");
    std::stringstream whole;
    whole << file.rdbuf();
    ProcessStatus status;
    bool alive = false;
    std::string line;
    while (std::getline(whole, line)) {
        const auto colon = line.find(':');
        if (colon == std::string::npos) {
            continue;
        }
        const std::string key = line.substr(0, colon);
        const std::string value = line.substr(colon + 1);
        if (key == "State") {
            alive = value.find('Z') == std::string::npos && value.find('X') == std::string::npos;
        } else if (key == "SigPnd" || key == "ShdPnd") {
            status.pending |= std::stoull(value, nullptr, 16);
        } else if (key == "SigIgn") {
            status.ignored = std::stoull(value, nullptr, 16);
        } else if (key == "SigCgt") {
            status.caught = std::stoull(value, nullptr, 16);
        }
    }
    if (!alive) {
        return std::nullopt;
    }
    return status;
}

} // namespace run
