#pragma once
// A named, ordered list of pages (page number n is pages[n - 1]) with the project id, which is
// also its file name in the Documents folder.

#include <memory>
#include <string>
#include <vector>

#include "model/Page.h"
#include "platform/storage/Codable.h"

namespace ui {
class Decoder;
}

namespace wm {

class ElementHost;

class Project : public ui::Codable {
  public:
    // The page strip adds and duplicates no page beyond this many.
    static constexpr int kMaximumPages = 20;

    // Empty, as reading starts.
    Project() = default;
    // No pages yet; the id from the name and the time now, unique among the known projects.
    explicit Project(std::string name, const std::vector<std::string>& knownProjectIds = {});

    std::string name;
    std::vector<PagePtr> pages;
    std::string projectId;
    // The editor that has the project open, linked to its pages and elements; none outside one.
    ElementHost* host = nullptr;

    // Links the project, its pages and every element (members too) to the editor.
    void linkTo(ElementHost* editor);
    // The same without the elements, for a reader that links them itself.
    void linkPagesTo(ElementHost* editor);

    // A new default page appended, linked to the project's editor.
    PagePtr addNewPage();
    // Removes the page (0-based) and renumbers the page links: links to later pages move down
    // by one, links to the deleted page become 0. Answers the old page numbers in their new
    // order (empty for an index out of range).
    std::vector<int> deletePage(int index);
    // Every link of every element, in groups too, becomes the 1-based position of its old page
    // number in tempPageOrder (the old numbers in their new order), or 0 when it is not there.
    void updatePageLinks(const std::vector<int>& tempPageOrder);
    // Renames the project and its file: the project is written under its new id first and only
    // then renamed in memory, in the editor's store and state, and the old file deleted. On a
    // failed write nothing changes, an alert says so, and the answer is false.
    bool changeName(const std::string& newName);

    std::string className() const override { return "Project"; }
    std::vector<std::string> classChain() const override { return {"Project", "NSObject"}; }
    void encodeWithCoder(ui::Coder& coder) const override;
    void initWithCoder(ui::Decoder& decoder);
};

using ProjectPtr = std::shared_ptr<Project>;

}  // namespace wm
