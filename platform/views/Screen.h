#pragma once
// The screens: the main screen (1024 x 768 points in landscape, 768 x 1024 in portrait) and any
// further screens a host or a test connects, each with its modes. Observers hear of screens
// connected and disconnected.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/base/Geometry.h"

namespace ui {

struct ScreenMode {
    Size size;
    float pixelAspectRatio = 1;
    bool operator==(const ScreenMode&) const = default;
};

enum class ScreenNotification { DidConnect, DidDisconnect };

class Screen {
  public:
    using Observer = std::function<void(ScreenNotification, const std::shared_ptr<Screen>&)>;
    using ObserverId = std::uint64_t;

    explicit Screen(std::vector<ScreenMode> modes);

    static std::shared_ptr<Screen> mainScreen();
    // The main screen first, then the connected ones in the order they came.
    static std::vector<std::shared_ptr<Screen>> screens();
    static void connect(std::shared_ptr<Screen> screen);
    static void disconnect(const std::shared_ptr<Screen>& screen);
    static ObserverId addObserver(Observer observer);
    static void removeObserver(ObserverId id);
    // Back to the main screen alone, landscape, without observers (between tests).
    static void reset();

    const std::vector<ScreenMode>& availableModes() const { return modes_; }
    const std::optional<ScreenMode>& currentMode() const { return currentMode_; }
    // A mode the screen does not offer is refused.
    bool setCurrentMode(const ScreenMode& mode);
    float scale = 1;

    // (0, 0, current mode's size); the main screen's follows the interface orientation.
    Rect bounds() const;
    Rect applicationFrame() const { return bounds(); }

    // The interface orientation (1 to 4; 3 and 4 landscape); the application sets it on rotation.
    int interfaceOrientation() const { return orientation_; }
    void setInterfaceOrientation(int orientation) { orientation_ = orientation; }

  private:
    std::vector<ScreenMode> modes_;
    std::optional<ScreenMode> currentMode_;
    int orientation_ = 3;
};

using ScreenPtr = std::shared_ptr<Screen>;

}  // namespace ui
