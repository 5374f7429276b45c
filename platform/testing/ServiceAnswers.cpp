/*
 * Finds the mail sheet or image picker on show by searching the key window's view tree, then
 * answers it. The mail sheet's buttons are touched on screen, while the picker is told its result
 * by a direct call. Each answer looks the screen up afresh, so no state is kept between calls.
 */
#include "platform/testing/ServiceAnswers.h"

#include <chrono>
#include <thread>

#include "platform/base/RunLoop.h"
#include "platform/services/ImagePickerController.h"
#include "platform/services/MailComposeViewController.h"
#include "platform/services/ServiceButton.h"
#include "platform/testing/TouchDriver.h"
#include "platform/views/Application.h"
#include "platform/views/Window.h"

namespace ui::testing {

namespace {

// The controller of type T whose view is frontmost in the tree, depth first, last drawn last.
template <typename T>
std::shared_ptr<T> frontmost(View& view) {
    // Subviews are searched from last to first, and children before the view itself, so a screen
    // drawn over or nested in another wins. A hidden subview rules out its whole subtree.
    const auto& subviews = view.subviews();
    for (auto it = subviews.rbegin(); it != subviews.rend(); ++it) {
        if ((*it)->hidden()) continue;
        if (auto found = frontmost<T>(**it)) return found;
    }
    if (auto* controller = dynamic_cast<T*>(view.viewController())) {
        return std::static_pointer_cast<T>(controller->shared_from_this());
    }
    return nullptr;
}

template <typename T>
std::shared_ptr<T> frontmostInKeyWindow() {
    auto window = Application::shared().keyWindow();
    return window ? frontmost<T>(*window) : nullptr;
}

bool tap(const std::shared_ptr<ServiceButton>& button) {
    if (!button || !button->window()) return false;
    const Rect b = button->bounds();
    const Point centre =
        button->convertPointTo({b.origin.x + b.size.width / 2, b.origin.y + b.size.height / 2}, nullptr);
    // No window is passed, so the touch goes to the key window, the one the sheet was found in.
    TouchDriver().tap(centre);
    return true;
}

}  // namespace

std::shared_ptr<MailComposeViewController> visibleMailSheet() {
    return frontmostInKeyWindow<MailComposeViewController>();
}

bool tapMailSend() {
    auto sheet = visibleMailSheet();
    return sheet && tap(sheet->sendButton());
}

bool tapMailCancel() {
    auto sheet = visibleMailSheet();
    return sheet && tap(sheet->cancelButton());
}

std::shared_ptr<ImagePickerController> visibleImagePicker() {
    return frontmostInKeyWindow<ImagePickerController>();
}

bool pickImage(ImagePtr image) {
    auto picker = visibleImagePicker();
    if (!picker) return false;
    picker->choose(std::move(image));
    return true;
}

bool cancelPicker() {
    auto picker = visibleImagePicker();
    if (!picker) return false;
    picker->cancel();
    return true;
}

bool runUntil(const std::function<bool()>& done, double realSeconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    for (;;) {
        // The loop runs before the first test of done(), so even a limit of zero gets one pass.
        RunLoop::main().runFor(0.01);
        if (done()) return true;
        // Checked after done(), so work that finishes in the last pass still counts.
        if (std::chrono::steady_clock::now() >= deadline) return false;
        // The run loop's clock is virtual; this pause gives worker threads real time to post their
        // replies.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

}  // namespace ui::testing
