#pragma once
// The project list of the Projects toolbar button. So far only what start-up needs: the
// controller makes it with its delegate and store, and sizes its popover by it.

#include "platform/base/Geometry.h"
#include "platform/views/ViewController.h"

namespace wm {

class DataManager;
class ProjectListViewControllerDelegate;

class ProjectListViewController : public ui::ViewController {
  public:
    ProjectListViewControllerDelegate* delegate = nullptr;  // not owned
    DataManager* dataMgr = nullptr;                         // not owned

    // 300 wide, 44 per project and 62 for the head, at most 480 high.
    ui::Size getPopoverSize() const;
};

}  // namespace wm
