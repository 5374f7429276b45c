#include "panels/ProjectListViewController.h"

#include <algorithm>

#include "model/DataManager.h"

namespace wm {

ui::Size ProjectListViewController::getPopoverSize() const {
    const float count = dataMgr ? static_cast<float>(dataMgr->projectIds.size()) : 0;
    return {300, std::min(count * 44 + 62, 480.0f)};
}

}  // namespace wm
