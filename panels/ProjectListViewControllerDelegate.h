#pragma once
// What the project list asks of its delegate, the main controller.

#include <string>

namespace wm {

class ProjectListViewControllerDelegate {
  public:
    virtual ~ProjectListViewControllerDelegate() = default;
    virtual void projectSelected(const std::string& projectId) = 0;
    virtual void projectViewSelected() = 0;
};

}  // namespace wm
