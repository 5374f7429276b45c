/*
 * Shows alerts one at a time over a dimmed window and reports the chosen button to a delegate.
 * show() puts an alert in a queue, and showWaitingAlerts() moves the front one into the shown slot
 * when that is free and a window is available. present() then builds the panel and lays it over
 * the window. A tap or a dismissal by code goes through finish(), which empties the slot, takes
 * the views down, calls the delegate and only then brings up the next alert.
 */
#include "platform/views/AlertView.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "platform/views/Application.h"
#include "platform/views/DialogButton.h"
#include "platform/views/Label.h"
#include "platform/views/OverlayStack.h"
#include "platform/views/Screen.h"
#include "platform/views/Window.h"

namespace ui {

namespace {

constexpr float kPadding = 16;
constexpr float kGap = 8;
constexpr float kButtonHeight = 44;
const Color kPanelColor = Color::white(0.97f);
const Color kLineColor = Color::white(0.78f);
const Color kButtonText = Color::rgba(0, 0.42f, 0.9f, 1);
const Color kHighlight = Color::white(0.85f);

// An alert is in at most one of the two places: on screen in shown, or in line in waiting. Both
// own their alerts, so a caller may let go of its pointer after show().
struct Alerts {
    std::shared_ptr<AlertView> shown;
    std::deque<std::shared_ptr<AlertView>> waiting;
};

Alerts& alerts() {
    static Alerts all;
    return all;
}

// Alerts show on the main screen: the key window when it is there, else another shown there.
std::shared_ptr<Window> alertWindow() {
    auto onMain = [](const std::shared_ptr<Window>& w) {
        return w && !w->hidden() && w->screen() == Screen::mainScreen();
    };
    auto key = Application::shared().keyWindow();
    if (onMain(key)) return key;
    for (const auto& w : Application::shared().windows()) {
        if (onMain(w)) return w;
    }
    return nullptr;
}

std::shared_ptr<Label> textLabel(const std::string& text, const Font& font, float width, float y) {
    auto label = std::make_shared<Label>();
    label->setText(text);
    label->setFont(font);
    label->setNumberOfLines(0);
    label->setLineBreakMode(LineBreakMode::WordWrap);
    label->setTextAlignment(TextAlignment::Center);
    label->setBackgroundColor(Color::clear());
    // Rounded up so that a fractional text height does not cut off the last line.
    float h = std::ceil(measureText(text, font, {width, 0}).height);
    label->setFrame({kPadding, y, width, h});
    return label;
}

std::shared_ptr<View> hairline(Rect frame) {
    auto line = std::make_shared<View>(frame);
    line->setBackgroundColor(kLineColor);
    line->userInteractionEnabled = false;
    return line;
}

}  // namespace

AlertView::AlertView() {
    setBackgroundColor(kPanelColor);
    layer()->setCornerRadius(12);
    setClipsToBounds(true);
    // With all four margins flexible, the panel stays centred when the dimming view changes size.
    autoresizingMask = AutoresizingFlexibleLeftMargin | AutoresizingFlexibleRightMargin |
                       AutoresizingFlexibleTopMargin | AutoresizingFlexibleBottomMargin;
}

AlertView::AlertView(std::string title, std::string message, AlertViewDelegate* delegate,
                     const std::string& cancelButtonTitle, const std::vector<std::string>& otherButtonTitles)
    : AlertView() {
    this->title = std::move(title);
    this->message = std::move(message);
    this->delegate = delegate;
    // The cancel button is added first, so it gets index 0 and the others follow from 1. With an
    // empty cancel title the others start at 0. This differs from ActionSheet, where the cancel
    // button comes last.
    if (!cancelButtonTitle.empty()) cancelButtonIndex = addButtonWithTitle(cancelButtonTitle);
    for (const auto& t : otherButtonTitles) addButtonWithTitle(t);
}

int AlertView::addButtonWithTitle(const std::string& title) {
    buttons_.push_back(title);
    return numberOfButtons() - 1;
}

std::string AlertView::buttonTitleAtIndex(int buttonIndex) const {
    if (buttonIndex < 0 || buttonIndex >= numberOfButtons()) return {};
    return buttons_[static_cast<size_t>(buttonIndex)];
}

// Returns the lowest index that is not the cancel button: 1 when cancel is 0 and another button
// exists, -1 when there is no other.
int AlertView::firstOtherButtonIndex() const {
    for (int i = 0; i < numberOfButtons(); ++i) {
        if (i != cancelButtonIndex) return i;
    }
    return -1;
}

bool AlertView::isVisible() const { return alerts().shown.get() == this; }

std::shared_ptr<AlertView> AlertView::visibleAlert() { return alerts().shown; }

std::vector<std::shared_ptr<AlertView>> AlertView::waitingAlerts() {
    return {alerts().waiting.begin(), alerts().waiting.end()};
}

void AlertView::show() {
    auto self = std::static_pointer_cast<AlertView>(sharedView());
    auto& all = alerts();
    // Showing an alert again while it is on screen or in line does nothing, so it cannot be queued
    // twice.
    if (all.shown == self || std::find(all.waiting.begin(), all.waiting.end(), self) != all.waiting.end())
        return;
    all.waiting.push_back(self);
    showWaitingAlerts();
}

void AlertView::showWaitingAlerts() {
    auto& all = alerts();
    if (all.shown || all.waiting.empty()) return;
    // With no visible window on the main screen the alert stays in the queue, and is tried again
    // at the next call to this method.
    if (!alertWindow()) return;
    // The slot is filled before present() runs, so the alert already counts as visible while it is
    // being put up.
    all.shown = all.waiting.front();
    all.waiting.pop_front();
    all.shown->present();
}

void AlertView::discardAll() {
    auto& all = alerts();
    // The local pointer keeps the alert alive for takeDown() after the slot is emptied. No
    // delegate is told, neither for this alert nor for those waiting.
    auto shown = std::move(all.shown);
    all.shown.reset();
    all.waiting.clear();
    if (shown) shown->takeDown();
}

void AlertView::takeDown() {
    // The dimming view holds this alert as its subview: both links go.
    removeFromSuperview();
    if (dimming_) dimming_->removeFromSuperview();
    dimming_.reset();
}

// Needs a window from alertWindow(); showWaitingAlerts() checks for one just before calling.
void AlertView::present() {
    auto window = alertWindow();
    // build() sets the panel's size, which the centring below reads from frame().
    build();
    Rect b = window->bounds();
    Rect f = frame();
    // Rounded to keep the panel on whole coordinates: a panel 151 high in a window 1024 high would
    // start at 512 - 75.5 = 436.5, which becomes 437.
    setFrame(
        {std::round(b.midX() - f.width() / 2), std::round(b.midY() - f.height() / 2), f.width(), f.height()});
    dimming_ = std::make_shared<View>(b);
    dimming_->setBackgroundColor(Color::white(0, 0.35f));
    dimming_->autoresizingMask = AutoresizingFlexibleWidth | AutoresizingFlexibleHeight;
    // The alert becomes a child of the dimming view, so adding that one view to the overlay stack
    // shows both.
    dimming_->addSubview(sharedView());
    OverlayStack::add(*window, dimming_, OverlayLevel::Alert);
}

// Gives the button indexes in the order they are laid out, each exactly once. With cancel at 0,
// two buttons keep index order (0, 1), three become 1, 2, 0, and a lone cancel button gives just
// 0.
std::vector<int> AlertView::buttonOrder() const {
    std::vector<int> order;
    for (int i = 0; i < numberOfButtons(); ++i) {
        if (i != cancelButtonIndex || numberOfButtons() == 2) order.push_back(i);
    }
    // Stacked, the cancel button comes last.
    if (numberOfButtons() != 2 && cancelButtonIndex >= 0 && cancelButtonIndex < numberOfButtons())
        order.push_back(cancelButtonIndex);
    return order;
}

void AlertView::build() {
    // An alert can be shown again after it closed, so the views of the last showing are cleared
    // first.
    while (!subviews().empty()) {
        auto last = subviews().back();
        last->removeFromSuperview();
    }
    const float inner = kWidth - 2 * kPadding;
    float y = kPadding + 4;
    if (!title.empty()) {
        auto label = textLabel(title, Font::boldSystemFont(17), inner, y);
        addSubview(label);
        y = label->frame().maxY() + kGap;
    }
    if (!message.empty()) {
        auto label = textLabel(message, Font::systemFont(15), inner, y);
        addSubview(label);
        y = label->frame().maxY() + kGap;
    }
    // The last label already left kGap below it, so this makes the space before the buttons 20 in
    // all. With neither title nor message, y goes from 20 to 32.
    y += kPadding - kGap + 4;
    std::vector<int> order = buttonOrder();
    bool sideBySide = order.size() == 2;
    // The handlers live in buttons that the alert owns; a strong pointer there would keep the
    // alert alive for good.
    std::weak_ptr<View> weak = sharedView();
    for (size_t k = 0; k < order.size(); ++k) {
        int index = order[k];
        Font font = index == cancelButtonIndex ? Font::boldSystemFont(17) : Font::systemFont(17);
        auto button = std::make_shared<DialogButton>(buttons_[static_cast<size_t>(index)], font, kButtonText,
                                                     kHighlight);
        // The tag is the button's index, not its place k in the layout, so a button moved to the
        // end still reports the right choice.
        button->tag = index;
        button->onTap = [weak, index] {
            if (auto self = std::static_pointer_cast<AlertView>(weak.lock())) self->buttonTapped(index);
        };
        // Two buttons share one row, each half the width; any other number is stacked from y
        // downward.
        Rect frame = sideBySide ? Rect{k * kWidth / 2, y, kWidth / 2, kButtonHeight}
                                : Rect{0, y + k * kButtonHeight, kWidth, kButtonHeight};
        button->setFrame(frame);
        addSubview(button);
        // Lines are added after their button so that they are drawn over it. The one at the second
        // button's left edge below parts the two halves of a row.
        addSubview(hairline({frame.minX(), frame.minY(), frame.width(), 1}));
        if (sideBySide && k == 1) addSubview(hairline({frame.minX(), frame.minY(), 1, frame.height()}));
    }
    // A row counts one button height, a stack one for each: three stacked buttons take 132.
    float buttonsHeight = sideBySide ? kButtonHeight : kButtonHeight * static_cast<float>(order.size());
    setFrame({0, 0, kWidth, y + buttonsHeight});
}

void AlertView::buttonTapped(int buttonIndex) {
    // Ignores a tap on an alert that is no longer the one on screen, which would otherwise empty
    // the slot of another.
    if (!isVisible()) return;
    finish(buttonIndex, true);
}

void AlertView::dismissWithClickedButtonIndex(int buttonIndex, bool animated) {
    (void)animated;
    auto self = std::static_pointer_cast<AlertView>(sharedView());
    auto& waiting = alerts().waiting;
    auto it = std::find(waiting.begin(), waiting.end(), self);
    // An alert still in line has no views on screen to take down, so it just leaves the queue and
    // its delegate hears of the dismissal. The alert on show is untouched.
    if (it != waiting.end()) {
        waiting.erase(it);
        if (delegate) delegate->alertViewDidDismissWithButtonIndex(this, buttonIndex);
        return;
    }
    if (isVisible()) finish(buttonIndex, false);
}

void AlertView::finish(int buttonIndex, bool tapped) {
    // The slot may be the last owner, so this pointer keeps the alert alive until the delegate
    // calls are done.
    auto self = std::static_pointer_cast<AlertView>(sharedView());
    // Emptied before the delegate is called, so isVisible() is already false there and a handler
    // can show another alert at once. Such an alert joins the end of the queue, so any that were
    // waiting go first.
    alerts().shown.reset();
    takeDown();
    if (tapped && delegate) delegate->alertViewClickedButtonAtIndex(this, buttonIndex);
    if (delegate) delegate->alertViewDidDismissWithButtonIndex(this, buttonIndex);
    // Does nothing when a handler's own show() has already filled the slot.
    showWaitingAlerts();
}

}  // namespace ui
