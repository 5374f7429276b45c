#pragma once
// Answers to the service screens, for tests: the mail sheet's Send and Cancel tapped as a
// person would, a picture handed to the image picker, and a way to wait for work that other
// threads post back to the main run loop.

#include <functional>
#include <memory>

#include "platform/graphics/Image.h"

namespace ui {
class ImagePickerController;
class MailComposeViewController;
}  // namespace ui

namespace ui::testing {

// The frontmost mail sheet in the key window, or nullptr.
std::shared_ptr<MailComposeViewController> visibleMailSheet();
// Taps the sheet's button with the touch driver; false when no sheet shows.
bool tapMailSend();
bool tapMailCancel();

// The frontmost image picker in the key window, or nullptr.
std::shared_ptr<ImagePickerController> visibleImagePicker();
// The picker showing takes image as the person's pick, or is cancelled; false when none shows.
bool pickImage(ImagePtr image);
bool cancelPicker();

// Runs the main run loop until done() answers true or realSeconds of real time have passed;
// true when done. For replies that worker threads post back (the virtual clock does not wait).
bool runUntil(const std::function<bool()>& done, double realSeconds = 20);

}  // namespace ui::testing
