/*
 * Builds a path from a local time stamp and random digits, and draws new digits while the name is
 * taken. The result is only a name: no file is created here, that is left to the caller.
 */
#include "platform/services/UniqueName.h"

#include <ctime>
#include <random>

#include "platform/storage/Files.h"

namespace ui {

std::string UniqueName::randomHex(int digits) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::random_device device;
    std::string out;
    while (static_cast<int>(out.size()) < digits) {
        // One draw gives up to eight digits, lowest four bits first; for 10 digits a second draw
        // supplies the last two.
        unsigned value = device();
        for (int i = 0; i < 8 && static_cast<int>(out.size()) < digits; ++i, value >>= 4)
            out += kHex[value & 15];
    }
    return out;
}

std::optional<std::string> UniqueName::freePath(const std::string& folder, const std::string& prefix,
                                                const std::string& suffix) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    for (int attempt = 0; attempt < 8; ++attempt) {
        std::string path = folder + "/" + prefix + stamp + "-" + randomHex(8) + suffix;
        if (!Files::fileExists(path)) return path;
    }
    return std::nullopt;
}

}  // namespace ui
