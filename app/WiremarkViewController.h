#pragma once
// The start of the main view controller: the managers and the lists that the document model
// reaches through the application delegate. The start-up code completes it with its views,
// panels, popovers and recognizers.

#include <memory>
#include <vector>

#include "platform/views/BarButtonItem.h"
#include "platform/views/ViewController.h"

namespace wm {

class AlignmentGuideManager;
class DataManager;
class Element;
class HistoryManager;
class StateManager;

class WiremarkViewController : public ui::ViewController {
  public:
    std::shared_ptr<StateManager> stateMgr;
    std::shared_ptr<DataManager> dataMgr;
    std::shared_ptr<HistoryManager> historyMgr;
    std::shared_ptr<AlignmentGuideManager> alignGuideMgr;
    std::shared_ptr<ui::BarButtonItem> undoButton;
    std::shared_ptr<ui::BarButtonItem> redoButton;
    std::vector<std::shared_ptr<Element>> selectedElements;
    // The old 1-based page numbers in their new order while pages are reordered or deleted.
    std::vector<int> tempPageOrder;

    // Creates the managers in their order: the state first, because the project store reads it
    // (through the application delegate) while it is being built.
    virtual void awakeFromNib();
};

}  // namespace wm
