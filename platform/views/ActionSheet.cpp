/*
 * Shows a list of buttons in a popover and reports the choice to a delegate. The show methods all
 * lead to present(), which closes any other sheet, builds the button views and hands the sheet to
 * a popover as a view controller's view. A single static slot holds the sheet on show; it decides
 * isVisible() and keeps the sheet alive. Button taps, dismissal by code and dismissal by the
 * popover all end in close(), which empties the slot before the delegate is called.
 */
#include "platform/views/ActionSheet.h"

#include <cmath>

#include "platform/base/Log.h"
#include "platform/views/DialogButton.h"
#include "platform/views/Label.h"
#include "platform/views/PopoverController.h"
#include "platform/views/ViewController.h"

namespace ui {

namespace {

constexpr float kTitlePadding = 12;
const Color kSheetColor = Color::white(0.97f);
const Color kLineColor = Color::white(0.8f);
const Color kButtonText = Color::rgba(0, 0.42f, 0.9f, 1);
const Color kDestructiveText = Color::rgba(0.9f, 0.1f, 0.1f, 1);
const Color kHighlight = Color::white(0.85f);

// Being a static inside a function, the slot is created on first use. Whoever empties it may drop
// the last owner of the sheet, so callers hold their own pointer while they still work on it.
std::shared_ptr<ActionSheet>& shownSheet() {
    static std::shared_ptr<ActionSheet> sheet;
    return sheet;
}

}  // namespace

ActionSheet::ActionSheet() { setBackgroundColor(kSheetColor); }

ActionSheet::ActionSheet(std::string title, ActionSheetDelegate* delegate,
                         const std::string& cancelButtonTitle, const std::string& destructiveButtonTitle,
                         const std::vector<std::string>& otherButtonTitles)
    : ActionSheet() {
    this->title = std::move(title);
    this->delegate = delegate;
    // The order of these calls fixes the indexes: with "Delete", one other button "Copy" and
    // "Cancel" they are 0, 1 and 2. An empty title adds no button and leaves its index at -1.
    if (!destructiveButtonTitle.empty()) destructiveButtonIndex = addButtonWithTitle(destructiveButtonTitle);
    for (const auto& t : otherButtonTitles) addButtonWithTitle(t);
    if (!cancelButtonTitle.empty()) cancelButtonIndex = addButtonWithTitle(cancelButtonTitle);
}

ActionSheet::~ActionSheet() {
    // The popover holds a plain pointer to this sheet as its delegate, which must not outlast the
    // sheet.
    if (popover_) popover_->delegate = nullptr;
}

int ActionSheet::addButtonWithTitle(const std::string& title) {
    buttons_.push_back(title);
    return numberOfButtons() - 1;
}

std::string ActionSheet::buttonTitleAtIndex(int buttonIndex) const {
    if (buttonIndex < 0 || buttonIndex >= numberOfButtons()) return {};
    return buttons_[static_cast<size_t>(buttonIndex)];
}

// Returns the lowest index that is neither cancel nor destructive, or -1 when there are no others.
// With "Delete", "Copy" and "Cancel" it is 1.
int ActionSheet::firstOtherButtonIndex() const {
    for (int i = 0; i < numberOfButtons(); ++i) {
        if (i != cancelButtonIndex && i != destructiveButtonIndex) return i;
    }
    return -1;
}

bool ActionSheet::isVisible() const { return shownSheet().get() == this; }

std::shared_ptr<ActionSheet> ActionSheet::visibleActionSheet() { return shownSheet(); }

void ActionSheet::discardAll() {
    auto sheet = std::move(shownSheet());
    shownSheet().reset();
    if (!sheet || !sheet->popover_) return;
    auto popover = std::move(sheet->popover_);
    // Cleared before the dismissal so that the popover cannot call back into close() and reach the
    // sheet's delegate. The local pointer keeps the sheet alive meanwhile.
    popover->delegate = nullptr;
    popover->dismissPopoverAnimated(false);
}

void ActionSheet::showInView(View* view) {
    if (!view) return;
    // The whole view is the anchor rectangle, and an arrow mask of 0 allows no arrow direction.
    present(view->bounds(), view, 0, true);
}

void ActionSheet::showFromRect(Rect rect, View* inView, bool animated) {
    present(rect, inView, PopoverArrowDirectionAny, animated);
}

void ActionSheet::showFromBarButtonItem(const PopoverAnchor& item, bool animated) {
    View* bar = item.anchorView();
    present(item.anchorRect(), bar, PopoverArrowDirectionAny, animated);
    // present() has done the checks, built the buttons and filled the slot; the popover is then
    // presented again with the item itself as its anchor. The visibility test skips this when
    // present() refused to show the sheet.
    if (isVisible() && bar)
        popover_->presentPopoverFromBarButtonItem(item, PopoverArrowDirectionAny, animated);
}

void ActionSheet::present(Rect rect, View* inView, unsigned arrows, bool animated) {
    if (!inView || !inView->window()) {
        log("ActionSheet: cannot show in a view that is in no window");
        return;
    }
    auto self = std::static_pointer_cast<ActionSheet>(sharedView());
    if (isVisible()) return;
    // The old sheet leaves first, so its delegate hears the dismissal, with its own cancel index,
    // before the new sheet takes the slot.
    if (auto other = shownSheet()) other->close(other->cancelButtonIndex, false);
    build();
    auto holder = std::make_shared<ViewController>();
    holder->setView(self);
    popover_ = std::make_shared<PopoverController>(holder);
    popover_->delegate = this;
    // The size comes from the frame that build() has just set, so build() must run first.
    popover_->setPopoverContentSize(bounds().size, false);
    shownSheet() = self;
    popover_->presentPopoverFromRect(rect, inView, arrows, animated);
}

void ActionSheet::build() {
    // Buttons and title may have changed since the last showing, so the views are made anew each
    // time. The copied pointer keeps the view alive while it is being removed.
    while (!subviews().empty()) {
        auto last = subviews().back();
        last->removeFromSuperview();
    }
    float y = 0;
    if (!title.empty()) {
        auto label = std::make_shared<Label>();
        Font font = Font::systemFont(13);
        float inner = kWidth - 2 * kTitlePadding;
        label->setText(title);
        label->setFont(font);
        label->setTextColor(Color::white(0.45f));
        label->setNumberOfLines(0);
        label->setLineBreakMode(LineBreakMode::WordWrap);
        label->setTextAlignment(TextAlignment::Center);
        label->setBackgroundColor(Color::clear());
        float h = std::ceil(measureText(title, font, {inner, 0}).height);
        label->setFrame({kTitlePadding, kTitlePadding, inner, h});
        addSubview(label);
        // A title 16 high gives y = 16 + 24 = 40; three buttons then bring the sheet to 40 + 132 =
        // 172. Without a title the buttons start at 0.
        y = h + 2 * kTitlePadding;
    }
    // The buttons belong to the sheet, so a strong pointer in their handlers would make a cycle
    // and the sheet would never be freed.
    std::weak_ptr<View> weak = sharedView();
    for (int i = 0; i < numberOfButtons(); ++i) {
        bool destructive = i == destructiveButtonIndex;
        Font font = i == cancelButtonIndex ? Font::boldSystemFont(18) : Font::systemFont(18);
        auto button = std::make_shared<DialogButton>(
            buttons_[static_cast<size_t>(i)], font, destructive ? kDestructiveText : kButtonText, kHighlight);
        button->tag = i;
        button->onTap = [weak, i] {
            if (auto self = std::static_pointer_cast<ActionSheet>(weak.lock())) self->buttonTapped(i);
        };
        button->setFrame({0, y, kWidth, kButtonHeight});
        // A button at the very top needs no line above it. Elsewhere the line is added after the
        // button, to be drawn over its top edge, and takes no touches.
        if (y > 0) {
            auto line = std::make_shared<View>(Rect{0, y, kWidth, 1});
            line->setBackgroundColor(kLineColor);
            line->userInteractionEnabled = false;
            addSubview(button);
            addSubview(line);
        } else {
            addSubview(button);
        }
        y += kButtonHeight;
    }
    setFrame({0, 0, kWidth, y});
}

void ActionSheet::buttonTapped(int buttonIndex) {
    // A tap that arrives once the sheet has closed is dropped, so the delegate is not told twice.
    if (isVisible()) close(buttonIndex, true);
}

void ActionSheet::dismissWithClickedButtonIndex(int buttonIndex, bool animated) {
    (void)animated;
    if (isVisible()) close(buttonIndex, false);
}

// The sheet is gone before its delegate hears of it, so a handler may show another.
void ActionSheet::close(int buttonIndex, bool tapped) {
    // Emptying the slot may release the last owner; this pointer keeps the sheet alive through the
    // delegate calls.
    auto self = std::static_pointer_cast<ActionSheet>(sharedView());
    if (shownSheet() == self) shownSheet().reset();
    if (auto popover = std::move(popover_)) {
        // Without this the popover could report its own dismissal and the delegate would hear of
        // it twice.
        popover->delegate = nullptr;
        popover->dismissPopoverAnimated(false);
    }
    if (tapped && delegate) delegate->actionSheetClickedButtonAtIndex(this, buttonIndex);
    // The delegate is read again here, so one that cleared itself while handling the tap gets no
    // second call.
    if (delegate) delegate->actionSheetDidDismissWithButtonIndex(this, buttonIndex);
}

bool ActionSheet::popoverControllerShouldDismissPopover(PopoverController* popoverController) {
    (void)popoverController;
    return true;
}

void ActionSheet::popoverControllerDidDismissPopover(PopoverController* popoverController) {
    (void)popoverController;
    // The popover was dismissed without a button being chosen, so only the dismissal is reported,
    // with the cancel index.
    close(cancelButtonIndex, false);
}

}  // namespace ui
