#pragma once
// The start of the main view controller: the managers and the lists that the document model
// reaches through the application delegate. The start-up code completes it with its views,
// panels, popovers and recognizers.

#include <memory>
#include <vector>

#include "platform/views/ViewController.h"

namespace wm {

class DataManager;
class StateManager;

class WiremarkViewController : public ui::ViewController {
  public:
    std::shared_ptr<StateManager> stateMgr;
    std::shared_ptr<DataManager> dataMgr;
    // The old 1-based page numbers in their new order while pages are reordered or deleted.
    std::vector<int> tempPageOrder;

    // Creates the managers in their order: the state first, because the project store reads it
    // (through the application delegate) while it is being built.
    virtual void awakeFromNib();
};

}  // namespace wm
