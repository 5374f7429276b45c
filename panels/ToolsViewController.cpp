/*
 * Stacks seven buttons in a fixed-size panel and passes each tap on to the editor. The constructor
 * creates the buttons and binds their actions, so they exist before any view does; loadView later
 * puts them into the root view. Each tap goes through forward, which closes the shared popover and
 * then runs one member function of mainViewController. That pointer must be set before a tap can
 * have an effect, but the panel can be built and laid out without it.
 */
#include "panels/ToolsViewController.h"

#include <string>

#include "model/ElementHost.h"
#include "platform/views/PopoverController.h"

namespace wm {

namespace {

// Seven rows fill the panel's 282 points.
constexpr float kButtonHeight = 40;

// Row 0 starts at y = 1 and row 6 at 1 + 40 * 6 = 241, ending at 281, so one point stays free
// above and below the stack.
std::shared_ptr<ui::Button> panelButton(int row, const std::string& title) {
    auto button =
        std::make_shared<ui::Button>(ui::Rect{0, 1 + kButtonHeight * static_cast<float>(row),
                                              ToolsViewController::kPopoverSize.width, kButtonHeight},
                                     ui::ButtonType::RoundedRect);
    button->setTitle(title);
    return button;
}

}  // namespace

ToolsViewController::ToolsViewController() {
    const auto wire = [this](const std::shared_ptr<ui::Button>& button,
                             void (ToolsViewController::*action)()) {
        button->addTarget(
            this, [this, action](ui::Control&, const ui::Event*) { (this->*action)(); },
            ui::ControlEventTouchUpInside);
    };
    registerButton = panelButton(0, "Newsletter");
    wire(registerButton, &ToolsViewController::registerButtonClicked);
    // Fills rows 1 and 2, which the rows numbered here leave open.
    buildExportButtons();
    tutorialsButton = panelButton(3, "Tutorials");
    wire(tutorialsButton, &ToolsViewController::tutorialsButtonClicked);
    deleteButton = panelButton(4, "Delete Page");
    wire(deleteButton, &ToolsViewController::deleteButtonClicked);
    themeButton = panelButton(5, "Theme");
    wire(themeButton, &ToolsViewController::themeButtonClicked);
    helpButton = panelButton(6, "Help");
    wire(helpButton, &ToolsViewController::helpButtonClicked);
}

// The order is written out by hand and has to follow the row numbers given to panelButton.
std::vector<std::shared_ptr<ui::Button>> ToolsViewController::buttons() const {
    return {registerButton, exportProjectButton, exportButton, tutorialsButton,
            deleteButton,   themeButton,         helpButton};
}

void ToolsViewController::loadView() {
    auto root = std::make_shared<ui::View>(ui::Rect{{0, 0}, kPopoverSize});
    root->addSubview(registerButton);
    addExportButtons(*root);
    for (const auto& button : {tutorialsButton, deleteButton, themeButton, helpButton})
        root->addSubview(button);
    setView(root);
}

// Uses the same constant as the root view in loadView, so the popover and its content agree in
// size.
void ToolsViewController::setPopoverSize(ui::PopoverController& popover) const {
    popover.setPopoverContentSize(kPopoverSize, false);
}

void ToolsViewController::dismissPopover() {
    ui::PopoverController* popover = mainViewController ? mainViewController->sharedPopover() : nullptr;
    if (popover) popover->dismissPopoverAnimated(true);
}

// The editor pointer is copied to a local first, because closing the popover may release this
// panel. After dismissPopover no member is read, so the command can still run. With no editor set,
// both steps do nothing.
void ToolsViewController::forward(void (ElementHost::*command)()) {
    ElementHost* editor = mainViewController;
    dismissPopover();
    if (editor) (editor->*command)();
}

void ToolsViewController::registerButtonClicked() { forward(&ElementHost::showSplashScreen); }

// ---- Export: the two export menus ----

void ToolsViewController::buildExportButtons() {
    exportProjectButton = panelButton(1, "Export Project");
    exportButton = panelButton(2, "Export Page");
    exportProjectButton->addTarget(
        this, [this](ui::Control&, const ui::Event*) { exportProjectButtonClicked(); },
        ui::ControlEventTouchUpInside);
    exportButton->addTarget(
        this, [this](ui::Control&, const ui::Event*) { exportButtonClicked(); },
        ui::ControlEventTouchUpInside);
}

void ToolsViewController::addExportButtons(ui::View& root) {
    root.addSubview(exportProjectButton);
    root.addSubview(exportButton);
}

// The popover closes first: the menu then shows over the editor alone.
void ToolsViewController::exportProjectButtonClicked() { forward(&ElementHost::exportProjectButtonClicked); }

void ToolsViewController::exportButtonClicked() { forward(&ElementHost::exportPageButtonClicked); }

// ---- end of export ----

void ToolsViewController::tutorialsButtonClicked() { forward(&ElementHost::tutorialsButtonClicked); }

void ToolsViewController::deleteButtonClicked() { forward(&ElementHost::deletePageButtonClick); }

void ToolsViewController::themeButtonClicked() { forward(&ElementHost::themeButtonClicked); }

void ToolsViewController::helpButtonClicked() { forward(&ElementHost::helpButtonClicked); }

}  // namespace wm
