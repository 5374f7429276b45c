#pragma once
// The classes a project file may hold, by stored name: the closed allow-list of every reader of
// project files. Project, Page, GroupedElement, the element classes of ElementClassTable, the
// platform's lists, strings and data, images ("UIImage") and image views ("UIImageView", kept
// whole; the reader allows them only as an image element's "imageArea"). Anything else fails
// the whole read.
//
// While a ProjectReadSession exists the readers also count what they make and fail the read
// before a hostile file can make too much: more than kMaxPages pages, kMaxElements elements, or
// groups nested deeper than kMaxGroupDepth.

#include <string>

#include "model/ElementClassTable.h"
#include "platform/storage/ClassRegistry.h"

namespace wm {

constexpr int kMaxPages = 20;
constexpr int kMaxElements = 10000;
constexpr int kMaxGroupDepth = 32;

const ui::ClassRegistry& projectClassRegistry();

// Reads the stored class with reader from now on (tests stand in classes); an empty reader goes
// back to the table's.
void setElementReader(const std::string& storedName, ElementReader reader);

class ProjectReadSession {
  public:
    ProjectReadSession();
    ~ProjectReadSession();
    ProjectReadSession(const ProjectReadSession&) = delete;
    ProjectReadSession& operator=(const ProjectReadSession&) = delete;

    int pages = 0;
    int elements = 0;
    int groupDepth = 0;

    // The innermost session, or nullptr.
    static ProjectReadSession* current();

  private:
    ProjectReadSession* outer_ = nullptr;
};

}  // namespace wm
