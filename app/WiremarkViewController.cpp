#include "app/WiremarkViewController.h"

#include "model/DataManager.h"
#include "model/StateManager.h"

namespace wm {

void WiremarkViewController::awakeFromNib() {
    stateMgr = std::make_shared<StateManager>();
    dataMgr = std::make_shared<DataManager>();
    tempPageOrder.clear();
}

}  // namespace wm
