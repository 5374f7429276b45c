#pragma once
// A key window in a headless application, with the touch driver at hand, for driving controls
// as a person would.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/testing/AppHarness.h"
#include "platform/views/Control.h"
#include "platform/views/Window.h"

namespace controls_test {

using Log = std::vector<std::string>;

class ControlsFixture : public ::testing::Test {
  protected:
    ui::testing::AppHarness harness;
    std::shared_ptr<ui::Window> window = std::make_shared<ui::Window>(ui::Rect{0, 0, 1024, 768});
    ui::testing::TouchDriver& touches = harness.touches;

    void SetUp() override { window->makeKeyAndVisible(); }

    template <class T>
    std::shared_ptr<T> add(std::shared_ptr<T> view) {
        window->addSubview(view);
        return view;
    }
};

// Adds an action per event that writes "name:event" to the log.
inline void recordEvents(ui::Control& control, Log& log, const std::string& name,
                         const void* target = nullptr) {
    static const std::vector<std::pair<unsigned, const char*>> events{
        {ui::ControlEventTouchDown, "down"},
        {ui::ControlEventTouchDragInside, "dragInside"},
        {ui::ControlEventTouchDragOutside, "dragOutside"},
        {ui::ControlEventTouchUpInside, "upInside"},
        {ui::ControlEventTouchUpOutside, "upOutside"},
        {ui::ControlEventTouchCancel, "cancel"},
        {ui::ControlEventValueChanged, "valueChanged"},
    };
    for (const auto& [bit, word] : events) {
        std::string entry = name + ":" + word;
        control.addTarget(
            target, [&log, entry](ui::Control&, const ui::Event*) { log.push_back(entry); }, bit);
    }
}

// The log without repeated neighbours, for event runs such as many drags.
inline Log collapsed(const Log& log) {
    Log out;
    for (const auto& e : log) {
        if (out.empty() || out.back() != e) out.push_back(e);
    }
    return out;
}

}  // namespace controls_test
