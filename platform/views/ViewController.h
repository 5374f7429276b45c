#pragma once
// Looks after one screenful: its view (made on first use by loadView, then viewDidLoad), the
// appearance calls, the interface orientation and rotation, and modal presentation.
//
// Rotation: when the device turns, the window's root controller (else the controller of the
// window's first subview that has one) is asked shouldAutorotateToInterfaceOrientation; if it
// accepts: willRotateToInterfaceOrientation, then, inside an animation of the rotation's length,
// its view takes the screen's new bounds and willAnimateRotationToInterfaceOrientation runs, and
// didRotateFromInterfaceOrientation runs when that animation ends. A controller starts in
// portrait (1), so the first window it shows in turns it to the device's orientation.

#include <memory>
#include <string>

#include "platform/base/Geometry.h"
#include "platform/views/Responder.h"

namespace ui {

class View;

enum class ModalPresentationStyle { FullScreen = 0, PageSheet = 1, FormSheet = 2 };

class ViewController : public Responder {
  public:
    ViewController();
    ~ViewController() override;

    std::string title;
    int interfaceOrientation = 1;
    ModalPresentationStyle modalPresentationStyle = ModalPresentationStyle::FullScreen;
    // The size a popover gives this controller's view unless the popover's own size is set.
    Size contentSizeForViewInPopover{320, 1100};

    // Loads the view on first use.
    std::shared_ptr<View> view();
    bool isViewLoaded() const { return view_ != nullptr; }
    // The view when it has been made; never makes it.
    View* viewIfLoaded() const { return view_.get(); }
    void setView(std::shared_ptr<View> view);

    // Makes the view; the default is a plain view of the main screen's bounds.
    virtual void loadView();
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool animated) { (void)animated; }
    virtual void viewDidAppear(bool animated) { (void)animated; }
    virtual void viewWillDisappear(bool animated) { (void)animated; }
    virtual void viewDidDisappear(bool animated) { (void)animated; }
    virtual void didReceiveMemoryWarning() {}

    // The default accepts portrait only.
    virtual bool shouldAutorotateToInterfaceOrientation(int orientation) { return orientation == 1; }
    virtual void willRotateToInterfaceOrientation(int orientation, double duration) {
        (void)orientation, (void)duration;
    }
    virtual void willAnimateRotationToInterfaceOrientation(int orientation, double duration) {
        (void)orientation, (void)duration;
    }
    virtual void didRotateFromInterfaceOrientation(int fromOrientation) { (void)fromOrientation; }

    // Shows the controller's view over this one's window (full screen, or centred as a sheet over
    // a dimmed screen that takes the touches); the presented controller is kept until dismissed.
    void presentModalViewController(std::shared_ptr<ViewController> controller, bool animated);
    // Dismisses what this controller presents, or, called on the presented one, itself.
    void dismissModalViewControllerAnimated(bool animated);
    std::shared_ptr<ViewController> modalViewController() const { return modal_; }
    ViewController* parentViewController() const { return parent_; }

    Responder* nextResponder() const override;

    // Every controller that exists, for memory warnings.
    static void sendMemoryWarningToAll();

  private:
    friend class Window;
    void rotate(int orientation, double duration);

    std::shared_ptr<View> view_;
    std::shared_ptr<ViewController> modal_;
    std::shared_ptr<View> modalDimmingView_;
    ViewController* parent_ = nullptr;
};

using ViewControllerPtr = std::shared_ptr<ViewController>;

}  // namespace ui
